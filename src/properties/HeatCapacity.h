// Heat capacity, its two integrals, the mean heat capacities and the molar enthalpy of the
// ideal-gas components. T in K, P in bar; Cp in kJ/(kmol·K), CpdT and enthalpies in kJ/kmol.
// Outside the domain (T <= 0, a non-positive base of Powerr) the results are NaN.
#pragma once
#include "casemodel/ComponentTable.h"
#include "properties/WaterVapour.h"
#include <cmath>
#include <limits>

namespace korvix {

// base^power for power 0..6, multiplied left to right; 1 for power 0, also for base 0; NaN for a
// negative power.
double Poweri(double base, int power);
// exp(power · ln base); NaN for base <= 0.
double Powerr(double base, double power);

// Cp(T) = C1 + C2·T + … + C6·T⁵ + C7/T + C8/T²  [kJ/(kmol·K)].
double Cp(const ComponentTable& Data, int Comp, double T);
// Antiderivative of Cp without a constant [kJ/kmol].
double CpdT(const ComponentTable& Data, int Comp, double T);
// Antiderivative of Cp/T without a constant [kJ/(kmol·K)].
double CpdivTdT(const ComponentTable& Data, int Comp, double T);
// Mean heat capacity for enthalpy between T1 and T2; 0 when T1 == T2.
double Cpmh(const ComponentTable& Data, int Comp, double T1, double T2);
// Mean heat capacity for entropy between T1 and T2; 0 when T1 == T2.
double Cpms(const ComponentTable& Data, int Comp, double T1, double T2);

// Cpmh and Cpms with the integral of the row taken from cpdT(T) or cpdivTdT(T), for a caller
// that keeps the integrals: the same checks and the same arithmetic.
template <class Integral>
double MeanCpForEnthalpy(int Comp, double T1, double T2, Integral cpdT)
{
    // Outside the domain first, so that equal temperatures at or below 0 K are not taken for a
    // valid zero-width interval.
    if (Comp < 0 || Comp >= TableRows || !(T1 > 0.0) || !(T2 > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    if (T2 == T1) return 0.0;  // zero-width interval: callers must not divide by this
    const double upper = cpdT(T2);
    return (upper - cpdT(T1)) / (T2 - T1);
}
template <class Integral>
double MeanCpForEntropy(int Comp, double T1, double T2, Integral cpdivTdT)
{
    if (Comp < 0 || Comp >= TableRows || !(T1 > 0.0) || !(T2 > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    if (T2 == T1) return 0.0;  // zero-width interval: callers must not divide by this
    const double upper = cpdivTdT(T2);
    return (upper - cpdivTdT(T1)) / std::log(T2 / T1);
}
// Molar enthalpy including the heat of formation [kJ/kmol]; water (Comp 18) uses the liquid
// row 22 when P, its partial pressure [bar], is strictly above DewP(T). NaN for a NaN P.
double Enthalpy(const ComponentTable& Data, int Comp, double T, double P);
// The table row Enthalpy takes for component Comp at T and its partial pressure P: the liquid
// row 22 for water that is liquid there, Comp otherwise.
inline int EnthalpyRow(int Comp, double T, double P)
{
    // Water whose partial pressure lies above its saturation pressure at T is liquid: it takes
    // the liquid row, and the heat of condensation enters through the two heats of formation.
    return Comp == CompH2O && WaterIsLiquid(T, P) ? CompH2OLiquid : Comp;
}
// H0 + CpdT(T) − cpdTRef of table row `row`, where cpdTRef is CpdT of that row at 298.15 K:
// Enthalpy once the row is chosen, with the reference integral passed in by a caller that keeps it.
double RowEnthalpy(const ComponentTable& Data, int row, double T, double cpdTRef);

}  // namespace korvix
