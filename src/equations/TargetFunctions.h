//! @file TargetFunctions.h
// The residuals of the 46 target functions, their evaluation for the specified list ListE, and
// AddToVariable, the one way the iteration changes an independent variable.
//
// Residuals are unscaled, each in the unit of its family: component balances [kmol], element
// balances [kmol of atoms], sums of mole fractions [-], heat balance [kJ], equilibrium relations
// [-], compression/expansion [kJ/kmol], formation relations [kmol], dew point [K].
#pragma once
#include "casemodel/SimulationCase.h"
#include "properties/PropertyCache.h"
#include <string>

namespace korvix {

// Heat of a stream [MJ] in the heat balance [kJ].
inline constexpr double HeatUnitFactor = 1000.0;
// Isentropic efficiency of the compression/expansion relation 40.
inline constexpr double CompressorEfficiency = 0.87;
// Product 1 must be this much warmer than the dew point of its water vapour [K] (relation 46).
inline constexpr double DewPointMargin = 1.035;

// A condition under which a residual has no meaning and the run must end. The residual
// returned with it is NaN, so that no caller can take it for a number.
enum class EvaluationFault {
    None,
    NoFuelFed,  // formation relations 41..45 of a coal or oil while no feed carries the fuel
};

// What the user is told when the formation relations meet a coal or oil that no feed carries.
// The run ends; the program and the case stay.
inline const std::string NoFuelFedMessage = "No feed with ultimate analysis specified.";

// Residual of target function EquationId for the current case; 0 for an id outside 1..46. Reads
// the case and changes nothing. A fault, when met, is stored in *fault (left alone otherwise).
double TargetFunction(const SimulationCase& sim, int EquationId, EvaluationFault* fault = nullptr);
// The same, with the property values kept in a cache made for sim.Data.
double TargetFunction(const SimulationCase& sim, int EquationId, PropertyCache& properties,
                      EvaluationFault* fault = nullptr);

// ResidualVector F[i] = TargetFunction(ListE[i]) for i = 1..n (n is kept within 0..46).
// Returns the first fault met; the residuals after it are still evaluated.
EvaluationFault EvaluateTargetFunctions(SimulationCase& sim, int n);
EvaluationFault EvaluateTargetFunctions(SimulationCase& sim, int n, PropertyCache& properties);

// Adds delta to the case value that VariableId addresses: x[item] for items 1..21, T [K], P,
// ratio, Q for 22..25. Any other item or a stream outside 1..7 changes nothing; mass fractions
// are never touched.
void AddToVariable(SimulationCase& sim, int VariableId, double delta);

// The stored case value a VariableId addresses, for reading and writing in place; nullptr when
// it addresses nothing (another item, a stream outside 1..7).
double* VariableSlot(SimulationCase& sim, int VariableId);

// The equation label of a target function made fit for a sentence: blanks trimmed and
// collapsed, a trailing ":" dropped ("Heat balance", "Component balance : CO2 (Inert)").
// "Target function N" for an id without a label.
std::string TargetFunctionName(const SimulationCase& sim, int EquationId);

}  // namespace korvix
