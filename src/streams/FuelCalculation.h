// The fuel calculation: checks and converts the proximate and ultimate analyses between the
// four bases and turns the fuel into the pseudo-component of row 20 of the component table.
#pragma once
#include "casemodel/SimulationCase.h"

namespace korvix {

class Frontend;

// Refreshes the sums of the entered analyses (proximate[0][0], ultimate[0][0]) and of every basis.
void UpdateSums(SimulationCase& sim);

// Calculates the fuel of stream s from the bases stored in the case (proximateBasis,
// ultimateBasis). The first error found is shown and ends it: fuelCalculated false, the
// component table unchanged. Returns fuelCalculated.
bool CoalProperties(SimulationCase& sim, int s, Frontend& frontend);

// CoalProperties, then the fuel as moisture, fuel pseudo-component and ash into stream s.
void TransferCoal(SimulationCase& sim, int s, Frontend& frontend);

}  // namespace korvix
