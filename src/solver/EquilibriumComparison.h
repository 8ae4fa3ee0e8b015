//! @file EquilibriumComparison.h
// The solved Product 1 beside the full chemical equilibrium of its own elements at its own
// temperature and pressure, and which relations of the case hold the gas away from it.
//
// The case's equilibrium relations fix only some reactions; the others are fixed by what the
// engineer chose (formation shares of NH3, HCN, COS, H2S, SO2, components left out, a missing
// methanation). Each species of the solved gas outside a set of reference species (the most
// abundant ones that together hold every element) has one formation reaction from them; its
// ln(Q/K) is 0 at full equilibrium, above 0 when the solved gas holds more of the species than
// equilibrium with the reference species would, below 0 when less.
//
// For the desktop program: CompareWithFullEquilibrium returns the rows and the departures as
// data and, in lines, the same comparison as text (what the batch program prints).
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include "solver/GibbsEquilibrium.h"
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace korvix {

inline const std::string NotSolvedForEquilibriumMessage =
    "The case is not solved: run it before comparing Product 1 with full equilibrium.";
inline const std::string NoProductGasMessage = "Product 1 holds no gas to compare with full equilibrium.";

// One component of Product 1, solved and at full equilibrium, as mole fractions of Product 1.
// Ash stays as it is (it takes no part); a fuel pseudo-component is not a species of the
// equilibrium, its atoms are.
struct EquilibriumRow {
    int comp = 0;            // component index 1..21
    std::string formula;     // as in the component table, 8 characters
    double solved = 0;       // mole fraction in the solved Product 1
    double equilibrium = 0;  // mole fraction at full equilibrium
    double difference() const { return equilibrium - solved; }
};

// A species whose amount in the solved gas is not its equilibrium amount, and what holds it.
struct EquilibriumDeparture {
    int comp = 0;
    std::string heldBy;  // the case's equation or choice that fixes the species
    // ln(Q/K) of its formation from the reference species in the solved gas; -infinity when the
    // solved gas lacks it, NaN when the reference species cannot form it.
    double lnQK = 0;
    std::string text;  // the departure as one line
};

struct EquilibriumComparison {
    bool ok = false;
    std::string message;           // why there is no comparison; "" when ok
    double T = 0;                  // Product 1 [K]
    double P = 0;                  // Product 1 [bar]
    double solvedAmount = 0;       // Product 1 [kmol]
    double equilibriumAmount = 0;  // the same atoms at full equilibrium [kmol]
    // Element totals of the solved Product 1 [kmol of atoms], [1..5] C, O, H, N, S, [6] Ar.
    std::array<double, GibbsElements + 1> elements{};
    std::vector<EquilibriumRow> rows;   // components that either composition holds
    std::vector<int> referenceSpecies;  // components the formation reactions start from
    std::vector<EquilibriumDeparture> departures;
    std::vector<std::string> notes;  // what else makes the two differ
    GibbsResult gibbs;
    std::vector<std::string> lines;  // the whole comparison as text
    // The table of lines as cells (component, solved, equilibrium, difference), each as the
    // lines print it: the header, the rows shown, then the totals in kmol. The header is
    // lines[tableLine]; the rows and the totals follow it, one line each.
    std::vector<std::array<std::string, 4>> table;
    std::size_t tableLine = 0;
};

struct EquilibriumOptions {
    // Only the species among the case's components (ListC) may appear at equilibrium.
    bool caseSpeciesOnly = false;
};

// The comparison for the solved case; not ok, with a message, when the case is not solved,
// Product 1 is empty or the equilibrium is not found. Reads the case, changes nothing.
EquilibriumComparison CompareWithFullEquilibrium(const SimulationCase& sim, const Regional& regional,
                                                 const EquilibriumOptions& options = {});

}  // namespace korvix
