// Isentropic temperature of a gas stream taken from one stream's pressure to another's.
#pragma once
#include "casemodel/SimulationCase.h"
#include "properties/PropertyCache.h"

namespace korvix {

// Outlet temperature [K] of a reversible adiabatic change from Inlet's T, P and composition to
// Outlet's pressure. Equal pressures or an inlet without components return the inlet
// temperature; NaN for stream numbers outside 1..7, an inlet at or below 0 K (or NaN), a
// non-positive pressure ratio, or when 1000 passes do not meet the 0.001 K tolerance.
double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet);

// The same; passes, when given, receives the number of passes run (0 when none was needed).
double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet, int* passes);

// The same, with the heat capacities kept in a cache made for sim.Data.
double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet, PropertyCache& properties);

}  // namespace korvix
