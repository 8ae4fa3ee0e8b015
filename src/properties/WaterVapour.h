// Water saturation pressure and temperature, and heats of combustion.
#pragma once
#include "casemodel/ComponentTable.h"

namespace korvix {

// p/pc on the saturation line for x = 1 − Tr, Tr = T/Tc.
double H2OFunc(double x, double Tr);
// Saturation pressure of water [bar] at T [K]; 220.55 for T > 647.1 or T <= 0.
double DewP(double T);
// Saturation temperature [K] at the water partial pressure Press [bar], by bisection;
// 647.1 for Press > 220.55 or Press < 0. passes, when given, receives the number of passes.
double DewT(double Press, int* passes = nullptr);
// Water at the partial pressure partialPressure [bar] and T [K] is liquid when that pressure
// lies strictly above the saturation pressure DewP(T): enthalpies and stream properties then take
// the liquid-water row.
bool WaterIsLiquid(double T, double partialPressure);
// The report's test for condensed water: T [K] below the dew point DewT of the partial pressure.
bool BelowDewPoint(double T, double partialPressure);
// Heat of combustion (lower, at 298.15 K) of one kmol of the component [kJ/kmol].
double Combust(const ComponentTable& Data, int Comp);

}  // namespace korvix
