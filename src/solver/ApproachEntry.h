//! @file ApproachEntry.h
// What the window for the temperature approaches shows and how it writes what the user typed
// into the case: one row per equilibrium relation 35..39, its label and its approach in K.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <string>

namespace korvix {

inline const std::string ApproachWindowTitle = "Temperature approach";
inline const std::string ApproachWindowNote =
    "Each equilibrium relation may take its Kp at Product 1's temperature + dT (K), negative for an "
    "equilibrium reached at a lower temperature. Empty or 0: the relation as it is.";

// The row label of relation EquationId (35..39): "35 Water-gas" and so on.
std::string ApproachLabel(const SimulationCase& sim, int EquationId);
// The approach as the box shows it, with the regional separator; "" when none.
std::string ApproachText(const SimulationCase& sim, int EquationId, const Regional& regional);
// Sets the approach from the typed text: empty clears it, the text ApproachText shows keeps the
// value as it is. "" on success; otherwise the message to show, and the case unchanged.
std::string EnterApproach(SimulationCase& sim, int EquationId, const std::string& text, const Regional& regional);

}  // namespace korvix
