// Equilibrium constants of the five gasification reactions (ReacNr 1 water gas, 2 Boudouard,
// 3 methanation, 4 CO shift, 5 steam reforming) from the component table. T in K.
#pragma once
#include "casemodel/ComponentTable.h"
#include <array>

namespace korvix {

// Σ ν·Data(component, column) over the reaction's components; 0 for ReacNr outside 1..5.
double Delta(const ComponentTable& Data, int ReacNr, int propnr);
// Antiderivative of the reaction's heat-capacity change [kJ/kmol].
double DeltaCpdT(const ComponentTable& Data, int ReacNr, double T);
// Temperature function of ln Kp (dimensionless).
double FUND(const ComponentTable& Data, int ReacNr, double T);
// ln Kp at 298.15 K = −ΔG0/(R·T0).
double LnKpref(const ComponentTable& Data, int ReacNr);
// Kp at T = exp(LnKpref + FUND(T) − FUND(298.15)); NaN for ReacNr outside 1..5 or T <= 0.
double Kp(const ComponentTable& Data, int ReacNr, double T);

// Stoichiometric coefficient ν of component Comp in reaction ReacNr (negative for a reactant,
// solid carbon as component 19); 0 when the reaction has no such term or ReacNr is outside 1..5.
double ReactionCoefficient(int ReacNr, int Comp);

// What FUND and Kp take from the component table for one reaction, worked out once: a caller
// that needs Kp at many temperatures keeps these and gets the same numbers, to the last bit, as
// the functions above.
struct ReactionConstants {
    int ReacNr = 0;
    double dH0 = 0;              // Delta of H0
    std::array<double, 9> dC{};  // Delta of C1..C8 in [1..8]
    double deltaCpdTRef = 0;     // DeltaCpdT(298.15)
    double lnKpref = 0;          // LnKpref
    double fundRef = 0;          // FUND(298.15)
};
ReactionConstants MakeReactionConstants(const ComponentTable& Data, int ReacNr);
double FUND(const ReactionConstants& r, double T);
double Kp(const ReactionConstants& r, double T);

}  // namespace korvix
