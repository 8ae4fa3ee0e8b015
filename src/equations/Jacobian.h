//! @file Jacobian.h
// Derivatives of the target functions with respect to the independent variables: closed forms
// for the balances (1..34), central differences for the other relations, with a zero rule that
// spares the equilibrium relations 35..38 every variable they cannot depend on.
#pragma once
#include "casemodel/SimulationCase.h"
#include "equations/Dependencies.h"
#include "equations/TargetFunctions.h"
#include "properties/PropertyCache.h"
#include <array>
#include <cstdint>
#include <optional>

namespace korvix {

// Absolute step of the central differences, in the unit of the variable (mole fraction, K, bar,
// kmol or MJ); the difference quotient divides by twice the step, written as 0.002.
inline constexpr double DerivativeStep = 0.001;
inline constexpr double DerivativeSpan = 0.002;

// ∂F_q/∂v for target function EquationId and independent variable VariableId. On return every
// stream value of the case is bit for bit what it was on entry. A fault met by a central
// difference is stored in *fault (left alone otherwise).
double TargetFunctionDerivative(SimulationCase& sim, int EquationId, int VariableId, EvaluationFault* fault = nullptr);

// What the Jacobians of one solve share. The iteration changes the values of the unknowns and
// nothing else: not the component table, the lists, the component counts or the fuel type. So
// the property values kept by temperature stay right from one Jacobian to the next, and so does
// which target function each unknown can change (EquationDependsOn).
class JacobianCache {
public:
    explicit JacobianCache(const SimulationCase& sim);
    PropertyCache properties;
    // EquationDependsOn(ListE[i], ListV[j]), asked once for each entry.
    bool DependsOn(const SimulationCase& sim, int i, int j);

private:
    static constexpr std::int8_t NotAsked = -1;
    std::array<std::int8_t, (MaxListEntries + 1) * (MaxListEntries + 1)> m_dependsOn;
    std::optional<DependencyFacts> m_facts;  // gathered at the first question
};

// J[i][j] = TargetFunctionDerivative(ListE[i], ListV[j]) for i, j = 1..n (n kept within 0..46).
// Returns the first fault met. A central difference of a target function that the unknown
// cannot change is 0 without an evaluation, as the difference itself would give.
EvaluationFault EvaluateJacobian(SimulationCase& sim, int n);
// The same, with what earlier Jacobians of the same solve kept.
EvaluationFault EvaluateJacobian(SimulationCase& sim, int n, JacobianCache& cache);

// True when value equals one of list[1..n] (n kept within 0..46).
bool ListContains(const std::array<int, MaxListEntries + 1>& list, int n, int value);

}  // namespace korvix
