#include "properties/FuelCorrelations.h"
#include "properties/HeatCapacity.h"

namespace korvix {

double HvCoal1(double OC, double OH) { return 37454.1 - 14204 * OC - 21292.9 * OH; }

namespace {

constexpr double KJPerKgPerBtuPerLb = 2.3274;  // [kJ/kg per Btu/lb]

}  // namespace

double HvCoal2(double C, double O, double H, double N, double S, double ash)
{
    // The bracket is a higher heating value in Btu/lb, written for mass fractions.
    return KJPerKgPerBtuPerLb * (14658 * C + 56878 * H + 2940 * S - 658 * ash - 5153 * (O + N));
}

namespace {

// Coal heat capacity: A_k = a_k + b_k·V + c_k·V² + d_k/(V + 0.1), V the MAF volatile matter.
struct CoalCpRow {
    double a, b, c, d;
};
constexpr CoalCpRow CoalCp[3] = {
    {-0.5943, 1.791, -2.07, 0.02985},
    {0.009092, -0.01507, 0.01744, -0.00052475},
    {-7.34e-6, 1.96e-5, -2.2093e-5, 5.537e-7},
};

double CoalCoefficient(const CoalCpRow& r, double V) { return r.a + r.b * V + r.c * Poweri(V, 2) + r.d / (V + 0.1); }

}  // namespace

void CpCoalCoeff(double MAFVM, double& A0, double& A1, double& A2)
{
    A0 = CoalCoefficient(CoalCp[0], MAFVM);
    A1 = CoalCoefficient(CoalCp[1], MAFVM);
    A2 = CoalCoefficient(CoalCp[2], MAFVM);
}

void CpOilCoeff(double& A0, double& A1, double& A2)
{
    // One correlation for every oil.
    A0 = 0.68535;
    A1 = 0.00385186;
    A2 = 0.0;
}

}  // namespace korvix
