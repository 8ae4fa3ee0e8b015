//! @file Dependencies.h
// Which quantities each target function reads, taken from the target functions themselves: the
// streams in use, the components of ListC, the element counts of the component table, the fuel
// type and the products' shared mole total in the equilibria. The answer holds for every value
// the unknowns can take; it never rests on a value that happens to be zero at a start point.
#pragma once
#include "casemodel/SimulationCase.h"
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

// The pattern of the ticked system: pattern[i - 1][j - 1] = EquationDependsOn(ListE[i], ListV[j])
// for i = 1..nE and j = 1..nV (counts kept within 0..46).
std::vector<std::vector<bool>> DependencyPattern(const SimulationCase& c);

} // namespace korvix
