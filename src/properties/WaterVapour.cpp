#include "properties/WaterVapour.h"
#include "properties/HeatCapacity.h"
#include <array>
#include <cmath>
#include <limits>

namespace korvix {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The bisection for the saturation temperature stops once p/pc is met this closely, or after
// this many passes.
constexpr double DewTTolerance = 1e-15;  // on p/pc, dimensionless
constexpr int DewTMaxPasses = 100;

// Coefficients k1..k9 (index 0 unused, dimensionless) of the saturation line of water in the
// 1967 IFC formulation for industrial use, taken with the critical point WaterTc, WaterPc.
constexpr std::array<double, 10> k = {
    0.0, -7.691234565, -26.08023696, -168.1706546, 64.23285504, -118.9646225, 4.16711732, 20.9750676, 1e9, 6.0,
};

}  // namespace

double H2OFunc(double x, double Tr)
{
    if (!(Tr > 0.0)) return NaN;  // no saturation line at or below 0 K
    // Horner from k5 inward, then ·x, then ·(1/Tr): this order fixes the last bits.
    const double poly = (((k[5] * x + k[4]) * x + k[3]) * x + k[2]) * x + k[1];
    const double lnRatio = poly * x * (1.0 / Tr) / (1.0 + k[6] * x + k[7] * Poweri(x, 2)) -
                           x / (k[8] * Poweri(x, 2) + k[9]);
    return std::exp(lnRatio);
}

double DewP(double T)
{
    // Above the critical point, and for a temperature that is no temperature, water cannot
    // condense below the critical pressure.
    if (T > WaterTc || T <= 0.0) return WaterPc;
    const double Tr = T / WaterTc;
    return WaterPc * H2OFunc(1.0 - Tr, Tr);
}

double DewT(double Press, int* passes)
{
    if (passes) *passes = 0;
    if (std::isnan(Press)) return NaN;  // a failed calculation upstream stays visible
    if (Press > WaterPc || Press < 0.0) return WaterTc;

    // Bisection on the temperature between 0 K and the critical point; the tolerance is on
    // p/pc, so a tiny partial pressure stops as soon as p/pc comes within it.
    const double r = Press / WaterPc;
    double lower = 0.0;
    double upper = WaterTc;
    double T = 0.0;
    for (int pass = 1; pass <= DewTMaxPasses; ++pass) {
        T = 0.5 * (lower + upper);
        const double Tr = T / WaterTc;
        const double f = H2OFunc(1.0 - Tr, Tr);
        if (r < f) upper = T;
        else lower = T;
        if (passes) *passes = pass;
        if (std::fabs(r - f) < DewTTolerance) break;
    }
    return T;  // the midpoint of the last pass, not the bound it moved
}

bool WaterIsLiquid(double T, double partialPressure) { return partialPressure > DewP(T); }

bool BelowDewPoint(double T, double partialPressure) { return T < DewT(partialPressure); }

double Combust(const ComponentTable& Data, int Comp)
{
    if (Comp < 0 || Comp >= TableRows) return NaN;
    // The fuel's heating value comes from the fuel calculation.
    if (Comp == CompFuel) return Data[CompFuel].HV;
    // Lower heating value at 298.15 K: carbon burns to CO2, hydrogen to water vapour, sulphur
    // to SO2; nitrogen and oxygen leave as N2 and O2, which have no heat of formation.
    const auto& n = Data[Comp].ElementCount;
    const double nC = n[1], nH = n[3], nS = n[5];
    return Data[Comp].H0 - nC * Data[CompCO2].H0 - (nH / 2) * Data[CompH2O].H0 - nS * Data[CompSO2].H0;
}

}  // namespace korvix
