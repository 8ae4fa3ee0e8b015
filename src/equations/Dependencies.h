//! @file Dependencies.h
// Which quantities each target function reads, taken from the target functions themselves: the
// streams in use, the components of ListC, the element counts of the component table, the fuel
// type and the products' shared mole total in the equilibria. The answer holds for every value
// the unknowns can take; it never rests on a value that happens to be zero at a start point.
#pragma once
#include "casemodel/SimulationCase.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvix {

// True when target function `equation` (EquationId 1..46) can change when the quantity
// `variable` (VariableId 100·stream + item) changes, in this case: with its component counts,
// ListC and nC, component table, fuel type, ticked unknowns ListV[1..nV] and given values as
// they stand.
//
// False is exact: changing that quantity by any finite amount, the given values staying as they are
// and the unknowns at any values (finite, with no product of them overflowing), leaves
// TargetFunction(equation) bit for bit unchanged. A run changes only the unknowns, so the
// answer holds through a whole run.
//
// Given values count only where they are exactly 0: a term x·N of a balance whose fraction or
// ratio is a given 0 reads neither factor, and a fraction of Feed 1 that is a given 0 keeps
// Product 1's fraction of that component out of the compression relation 40.
//
// It describes the residual, not the closed forms of TargetFunctionDerivative: those give some
// entries where the residual does not change (a fraction of a stream not in use in the
// component balances, a component outside ListC in the element balances).
//
// An EquationId outside 1..46 or a VariableId that addresses nothing gives false.
bool EquationDependsOn(const SimulationCase& c, int equation, int variable);

// The answers of EquationDependsOn for one case, from what they rest on gathered once: the
// streams in use, which components ListC holds and which of those carry each element, the
// fractions and ratios that can be non-zero (a given value that is not 0, or an unknown) and
// the fuel type. Each answer is then a few bit operations, where EquationDependsOn searches the
// lists: for the many questions of a pattern or of the Jacobians of a run.
//
// The answers stay right while only the values of the unknowns change, as in a run; a change to
// the lists, the component table, the component counts, the fuel type or a given value needs
// new facts.
class DependencyFacts {
public:
    explicit DependencyFacts(const SimulationCase& sim);

    // EquationDependsOn(sim, equation, variable) for the case sim the facts were gathered from.
    bool DependsOn(int equation, int variable) const;
    // Bit j set when DependsOn(equation, variables[j]), for j = 0..count - 1 (count kept within
    // 0..64): a row of a pattern at once.
    std::uint64_t DependsOnEach(int equation, const int* variables, int count) const;

private:
    using Items = std::uint32_t;  // bit k for item k of a stream: component 1..21, T, P, ratio, Q

    // The items of stream s (1..7) that target function q reads.
    Items ItemsRead(int q, int s) const;
    Items TermItems(int s, Items components) const;

    std::uint32_t m_inUse = 0;                                    // bit s: stream s is in use
    std::uint32_t m_ratioCanBeNonZero = 0;                        // bit s: its ratio is not a given 0
    std::array<Items, StreamCount + 1> m_fractionCanBeNonZero{};  // [s]: its fractions that are not a given 0
    Items m_listC = 0;                                            // the components of ListC[1..nC]
    std::array<Items, ElementTypes + 1> m_carriers{};             // [e]: those of them that carry element e
    bool m_listCEmpty = true;                                     // nC (kept within 0..46) is 0
    bool m_solidOrLiquidFuel = false;                             // the fuel is a coal or an oil
};

// The pattern of the ticked system: pattern[i - 1][j - 1] = EquationDependsOn(ListE[i], ListV[j])
// for i = 1..nE and j = 1..nV (counts kept within 0..46).
std::vector<std::vector<bool>> DependencyPattern(const SimulationCase& c);

}  // namespace korvix
