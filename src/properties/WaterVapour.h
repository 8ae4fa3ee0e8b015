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
// Heat of combustion (lower, at 298.15 K) of one kmol of the component [kJ/kmol].
double Combust(const ComponentTable& Data, int Comp);

} // namespace korvix
