//! @file GibbsEquilibrium.h
// Full chemical equilibrium of a gas at given temperature and pressure: the composition of least
// Gibbs energy for given element totals, over the gas components of the component table
// (CO2 … H2O, rows 1..18) and graphite (row 19) as a pure solid that enters and leaves the
// iteration as its activity requires.
//
// Method: element potentials with a damped Newton iteration on the logarithms of the species
// amounts (the reduced system of element potentials: one equation per element, one
// for the gas amount and one for graphite while it is present). The standard Gibbs energies
// come from the table's H0, S0 and heat capacities, the same data Kp is built from, so that a
// reaction among the species has the equilibrium constant Kp gives it. Partial pressures are in
// atm, as in the equilibrium relations of the case.
#pragma once
#include "casemodel/ComponentTable.h"
#include <array>
#include <string>

namespace korvix {

// Elements of the equilibrium: C, O, H, N, S as in the component table, and argon as an element
// of its own, since its one species has no atoms of the other five.
inline constexpr int GibbsElementAr = ElementTypes + 1;
inline constexpr int GibbsElements = ElementTypes + 1;
// The species an equilibrium may hold: the gas rows 1..18 and graphite, row 19.
inline constexpr int GibbsLastGas = CompH2O;
inline constexpr int GibbsGraphite = CompC;

// "C", "O", "H", "N", "S", "Ar" for e = 1..6; "" otherwise.
inline const char* GibbsElementSymbol(int e)
{
    constexpr const char* symbols[GibbsElements + 1] = {"", "C", "O", "H", "N", "S", "Ar"};
    return e >= 1 && e <= GibbsElements ? symbols[e] : "";
}

// [1..19] all true: every gas species and graphite may appear.
inline std::array<bool, GibbsGraphite + 1> AllGibbsSpecies()
{
    std::array<bool, GibbsGraphite + 1> all{};
    for (int c = 1; c <= GibbsGraphite; ++c) all[static_cast<std::size_t>(c)] = true;
    return all;
}

struct GibbsInput {
    double T = 0;  // temperature [K]
    double P = 0;  // pressure [bar]
    // Element totals [kmol of atoms], [1..5] C, O, H, N, S and [6] argon; [0] unused.
    std::array<double, GibbsElements + 1> elements{};
    // The species that may appear, [1..19]; the others are held at zero. All by default.
    std::array<bool, GibbsGraphite + 1> allowed = AllGibbsSpecies();
};

struct GibbsResult {
    bool ok = false;
    std::string message;  // why no equilibrium was found; "" when ok
    // Amounts at equilibrium [kmol], [1..18] the gas species, [19] graphite.
    std::array<double, GibbsGraphite + 1> amount{};
    double gasAmount = 0;  // kmol of gas, the sum of amount[1..18]
    // Element potentials λ/(R·T) of [1..6] (0 for an element that is absent): at equilibrium
    // every species present has μ/(R·T) = Σ over its atoms of these.
    std::array<double, GibbsElements + 1> elementPotential{};
    int iterations = 0;  // Newton steps over all passes
};

// Atoms of element e (1..6) in one molecule of component c.
double GibbsAtoms(const ComponentTable& Data, int e, int c);

// Standard Gibbs energy of component c at T over R·T (dimensionless):
// (H0 + CpdT(T) − CpdT(298.15)) / (R·T) − (S0 + CpdivTdT(T) − CpdivTdT(298.15)) / R.
double StandardGibbsOverRT(const ComponentTable& Data, int c, double T);

// The equilibrium for the element totals of input. A failure ("Full equilibrium not found: ...")
// leaves ok false and says why: a temperature or pressure that is not positive, a negative or
// missing element total, an element no allowed species holds, equations that became singular,
// no convergence, or graphite that kept entering and leaving.
GibbsResult SolveGibbsEquilibrium(const ComponentTable& Data, const GibbsInput& input);

}  // namespace korvix
