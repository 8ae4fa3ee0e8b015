//! @file Jacobian.h
// Derivatives of the target functions with respect to the independent variables: closed forms
// for the balances (1..34), central differences for the other relations, with a zero rule that
// spares the equilibrium relations 35..38 every variable they cannot depend on.
#pragma once
#include "casemodel/SimulationCase.h"
#include "equations/TargetFunctions.h"
#include <array>

namespace korvix {

// Absolute step of the central differences, in the unit of the variable (mole fraction, K, bar,
// kmol or MJ); the difference quotient divides by twice the step, written as 0.002.
inline constexpr double DerivativeStep = 0.001;
inline constexpr double DerivativeSpan = 0.002;

// ∂F_q/∂v for target function EquationId and independent variable VariableId. On return every
// stream value of the case is bit for bit what it was on entry. A fault met by a central
// difference is stored in *fault (left alone otherwise).
double TargetFunctionDerivative(SimulationCase& sim, int EquationId, int VariableId,
                                EvaluationFault* fault = nullptr);

// J[i][j] = TargetFunctionDerivative(ListE[i], ListV[j]) for i, j = 1..n (n kept within 0..46).
// Returns the first fault met.
EvaluationFault EvaluateJacobian(SimulationCase& sim, int n);

// True when value equals one of list[1..n] (n kept within 0..46).
bool ListContains(const std::array<int, MaxListEntries + 1>& list, int n, int value);

} // namespace korvix
