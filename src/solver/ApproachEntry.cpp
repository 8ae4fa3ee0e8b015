/*
 * Shows the temperature approach of an equilibrium relation as text and puts typed text back into
 * the case. EnterApproach compares the typed text with what ApproachText shows before it parses
 * anything, and labels its errors with ApproachLabel.
 */
#include "solver/ApproachEntry.h"
#include "casemodel/Trimmed.h"
#include "streams/Labels.h"

namespace korvix {

std::string ApproachLabel(const SimulationCase& sim, int EquationId)
{
    // "Equilibrium relation : Water-gas      " gives "Water-gas".
    const std::string label = EquationLabel(sim, EquationId);
    const std::size_t colon = label.find(':');
    return std::to_string(EquationId) + " " + Trimmed(colon == std::string::npos ? label : label.substr(colon + 1));
}

std::string ApproachText(const SimulationCase& sim, int EquationId, const Regional& regional)
{
    // Ids outside the equilibrium relations show no approach, and leaving here keeps the index
    // below in range.
    if (EquationId < EqFirstEquilibrium || EquationId > EqSteamReforming) return "";
    const auto& dT = sim.approach[static_cast<std::size_t>(EquationId - EqHeatBalance)];
    return dT ? Trimmed(GeneralNumber(*dT, NumberSeparator(regional))) : "";
}

std::string EnterApproach(SimulationCase& sim, int EquationId, const std::string& text, const Regional& regional)
{
    const std::string typed = Trimmed(text);
    // A box left as it was shown keeps the value, with all its digits.
    if (typed == ApproachText(sim, EquationId, regional)) return "";
    // A cleared box must be caught before the number check, which is meant for typed digits; it is
    // stored as 0.
    if (typed.empty()) return SetApproach(sim, EquationId, 0.0);
    if (!IsRegionalNumber(typed, regional))
        return "Approach of " + ApproachLabel(sim, EquationId) + ": \"" + typed + "\" is no number";
    const std::string error = SetApproach(sim, EquationId, RegionalValue(typed, regional));
    return error.empty() ? "" : "Approach of " + ApproachLabel(sim, EquationId) + ": " + error;
}

}  // namespace korvix
