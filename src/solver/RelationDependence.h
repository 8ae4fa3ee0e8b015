//! @file RelationDependence.h
// Ticked target functions that say one thing fewer than their count whatever values the
// unknowns take, found from what the relations are made of rather than from a Jacobian:
//
// - Equilibrium relations 35..39 whose reactions are linear combinations of one another
//   (water gas − Boudouard = CO shift, water gas − methanation = steam reforming, ...). They all
//   read the same gas at Product 1's temperature and pressure, and every Kp comes from the same
//   table data (ln Kp of a combination is that combination of ln Kp), so wherever the relations
//   of such a set hold, one of them holds by the others: the Jacobian is singular at the root,
//   though not at the start values.
// - Balances and formation relations (1..26, 41..45), which are linear in the component amounts
//   x·N of the streams: when their coefficients over the amounts that an unknown can change are
//   linearly dependent (the sulphur balance beside formation shares of COS, H2S and SO2 that add
//   up to all of the fuel's sulphur), their Jacobian rows are dependent at every point.
//
// Also the equilibrium relations that take solid carbon at activity 1 (water gas, Boudouard,
// methanation) in a case whose products hold no carbon.
#pragma once
#include "casemodel/SimulationCase.h"
#include <string>
#include <vector>

namespace korvix {

// One dependent set: Σ coefficients[k] · (relation equations[k]) = 0, over the reaction
// stoichiometry (and so over ln Kp) for equilibria, over the varying component amounts for
// balances and formation relations. The set is minimal: every coefficient is non-zero and no
// smaller subset is dependent. The coefficient of `expressed` is −1, so that relation equals the
// sum of the others with their coefficients.
struct RelationDependence {
    enum class Kind {
        Reactions,  // equilibrium relations 35..39
        Amounts,    // balances 1..26 and formation relations 41..45
    };
    Kind kind = Kind::Reactions;
    std::vector<int> equations;        // EquationIds, ascending
    std::vector<double> coefficients;  // [k] belongs to equations[k]
    int expressed = 0;                 // the relation written as the combination of the others
};

// The dependent sets among the ticked equilibrium relations (ListE[1..nE]), from the
// stoichiometry of their reactions alone; the highest EquationId of a set is expressed by the
// others.
std::vector<RelationDependence> ReactionDependences(const SimulationCase& sim);

// The dependent sets among the ticked balances and formation relations, over the component
// amounts x·N that an unknown fraction or ratio can change (a given fraction or ratio of 0
// keeps its amount at 0); the balance of highest EquationId in a set (an element balance before
// a component balance) is expressed by the others, or the first relation of a set without one.
std::vector<RelationDependence> AmountDependences(const SimulationCase& sim);

// "Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium are dependent
// (CO-shift = Water-gas − Boudouard): untick one", in the case's own names.
std::string DependenceText(const SimulationCase& sim, const RelationDependence& dependence);

// For a dependent set of equilibrium relations whose temperature approaches differ (no approach
// counting as 0 K): the relations then take their Kp at different temperatures, so the
// combination that made them repeat one another no longer holds and they contradict each other.
// "" for a set whose approaches are all the same, or for a set of balances.
std::string ApproachContradictionText(const SimulationCase& sim, const RelationDependence& dependence);

// The ticked equilibrium relations among 35 (water gas), 36 (Boudouard) and 37 (methanation),
// which take graphite at activity 1, when no product in use holds carbon (component 19 as a
// given fraction that is not 0, or as an unknown); empty otherwise.
std::vector<int> CarbonAtUnitActivity(const SimulationCase& sim);

// What those relations assume, as a sentence; "" for an empty list.
std::string CarbonAtUnitActivityText(const SimulationCase& sim, const std::vector<int>& relations);

}  // namespace korvix
