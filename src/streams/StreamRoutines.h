// Small routines that look at a stream: fraction sums, mole/mass conversion, access to a case
// quantity by its VariableId, and the per-stream mixture properties.
#pragma once
#include "casemodel/SimulationCase.h"

namespace korvix {

// Σ x[1..21] (basis 1) or Σ w[1..21] (basis 2) of stream s, in component order.
double FractionSum(const SimulationCase& sim, int s, int basis);
// Mole fractions from mass fractions; all zero when the mass fractions miss 1 by 0.001 or more.
void MassToMoleFractions(SimulationCase& sim, int s);
// Mass fractions from mole fractions; all zero when the mole fractions miss 1 by 0.001 or more.
void MoleToMassFractions(SimulationCase& sim, int s);

// The case value a VariableId addresses (x[item], T in K, P, ratio, Q); 0 for any other item
// or a stream outside 1..7.
double GetVariable(const SimulationCase& sim, int id);
// Stores value unchanged; any other item or stream changes nothing.
void SetVariable(SimulationCase& sim, int id, double value);

// Row of the component table that holds component c's data in stream s: 22 for water whose
// partial pressure is above its saturation pressure, c otherwise.
int PropertyRow(const SimulationCase& sim, int s, int c);

// Recomputes the StreamProperties of all seven streams (and refreshes their mass fractions).
void ComputeStreamProperties(SimulationCase& sim);

}  // namespace korvix
