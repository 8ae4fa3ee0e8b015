#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include <cmath>
#include <limits>

namespace korvix {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Rows 0..22 of the table exist; any other index has no data.
bool IsRow(int Comp) { return Comp >= 0 && Comp < TableRows; }

}  // namespace

double Poweri(double base, int power)
{
    if (power < 0) return NaN;  // only non-negative powers have a meaning here
    if (power == 0) return 1.0;
    // base·base·…·base, left to right, so that every caller gets the same bits.
    double result = base;
    for (int i = 2; i <= power; ++i) result = result * base;
    return result;
}

double Powerr(double base, double power)
{
    if (!(base > 0.0)) return NaN;  // the logarithm of a non-positive base does not exist
    return std::exp(power * std::log(base));
}

double Cp(const ComponentTable& Data, int Comp, double T)
{
    if (!IsRow(Comp) || !(T > 0.0)) return NaN;  // no heat capacity at or below 0 K
    const auto& C = Data[Comp].C;
    double sum = 0.0;
    for (int i = 1; i <= 6; ++i) sum += C[i] * Poweri(T, i - 1);
    sum += C[7] / T;
    sum += C[8] / Poweri(T, 2);
    return sum;
}

double CpdT(const ComponentTable& Data, int Comp, double T)
{
    if (!IsRow(Comp) || !(T > 0.0)) return NaN;
    const auto& C = Data[Comp].C;
    double sum = 0.0;
    for (int i = 1; i <= 6; ++i) sum += C[i] * Poweri(T, i) / i;
    sum += C[7] * std::log(T);
    sum -= C[8] / T;
    return sum;
}

double CpdivTdT(const ComponentTable& Data, int Comp, double T)
{
    if (!IsRow(Comp) || !(T > 0.0)) return NaN;
    const auto& C = Data[Comp].C;
    double sum = C[1] * std::log(T);
    for (int i = 2; i <= 6; ++i) sum += C[i] * Poweri(T, i - 1) / (i - 1);
    sum -= C[7] / T;
    sum -= C[8] / (2.0 * Poweri(T, 2));
    return sum;
}

double Cpmh(const ComponentTable& Data, int Comp, double T1, double T2)
{
    return MeanCpForEnthalpy(Comp, T1, T2, [&](double T) { return CpdT(Data, Comp, T); });
}

double Cpms(const ComponentTable& Data, int Comp, double T1, double T2)
{
    return MeanCpForEntropy(Comp, T1, T2, [&](double T) { return CpdivTdT(Data, Comp, T); });
}

double RowEnthalpy(const ComponentTable& Data, int row, double T, double cpdTRef)
{
    return Data[row].H0 + CpdT(Data, row, T) - cpdTRef;
}

double Enthalpy(const ComponentTable& Data, int Comp, double T, double P)
{
    // A partial pressure that is not a number comes from a failed calculation upstream; the
    // gas row would hide it.
    if (!IsRow(Comp) || std::isnan(P)) return NaN;
    const int row = EnthalpyRow(Comp, T, P);
    return RowEnthalpy(Data, row, T, CpdT(Data, row, TRef));
}

}  // namespace korvix
