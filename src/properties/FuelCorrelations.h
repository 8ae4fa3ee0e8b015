// Heating-value and heat-capacity correlations of solid and liquid fuels. Mass fractions, not
// percentages; heating values in kJ/kg; cp = A0 + A1·T + A2·T² in kJ/(kg·K), T in K.
#pragma once

namespace korvix {

// Heating value from the atom ratios O/C and O/H [kJ/kg].
double HvCoal1(double OC, double OH);
// Higher heating value from the ultimate analysis [kJ/kg].
double HvCoal2(double C, double O, double H, double N, double S, double ash);
// Heat-capacity coefficients of a coal from its MAF volatile matter.
void CpCoalCoeff(double MAFVM, double& A0, double& A1, double& A2);
// Heat-capacity coefficients of an oil.
void CpOilCoeff(double& A0, double& A1, double& A2);

}  // namespace korvix
