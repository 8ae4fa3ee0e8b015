// What a sensitivity study looks at on the solved case of each point, and the case it starts
// from. The study runs on the sweep engine (Sweep.h) with StudyMeasure as its measuring function,
// so its points, statuses and CSV file are those of the batch program's sweep.
#pragma once
#include "batch/Sweep.h"
#include "batch/VaryRange.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/StudySettings.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvix::batch {

// The value of an output on a solved case, in the units of StudyOutputCaption: a temperature in
// °C, a pressure in bar, a ratio in kmol, a heat in MJ, fractions and ratios as mol/mol, the
// cold-gas efficiency as a fraction. NaN where the value is not defined (H2/CO without CO, a
// stream that is all water, no stream with both CO and CO2 for the carbon activity, no heat of
// combustion fed).
double MeasureStudyOutput(const SimulationCase& sim, const StudyOutput& output);

// The measuring function of a study's sweep: the outputs in their order.
std::function<std::vector<double>(const SimulationCase&)> StudyMeasure(std::vector<StudyOutput> outputs);

// What an output is called in the study window: "Product 1 Temperature [°C]", "Product 1 H2 dry
// [mol/mol]", "Product 1 H2/CO [mol/mol]", "Cold-gas efficiency [-]".
std::string StudyOutputCaption(const SimulationCase& sim, const StudyOutput& output);
// What an input is called: as the Conditions and fraction pages name it ("Feed 2 Ratio [kmol]",
// "Feed 1 CO2 [mol/mol]").
std::string StudyInputCaption(const SimulationCase& sim, int id);

// The outputs a study offers: for each stream its temperature, pressure, ratio and heat, its 21
// mole fractions wet and dry, H2/CO and CO + H2 (dry); then the cold-gas efficiency and the
// carbon activity.
std::vector<StudyOutput> StudyOutputChoices();
// The inputs a study can vary: each stream's four conditions and 21 mole fractions.
std::vector<int> StudyInputChoices();

// The ranges of the study's inputs as a sweep takes them ("ID=FROM:TO:STEP" as their text).
std::vector<VaryRange> StudyRanges(const StudySettings& study, const Regional& regional);

// Why the study's inputs cannot be swept ("" when they can): no input, more than two, the same
// input twice, a step of 0 or one that leads away from the end of the range, an input that is an
// unknown of the case, or more points than MaxStudyPoints.
std::string StudyInputProblem(const SimulationCase& sim, const StudySettings& study);
// The most points a study window runs and draws.
inline constexpr std::size_t MaxStudyPoints = 100000;

// A value as the study window shows it: six significant digits; "" for NaN.
std::string StudyValueText(double value, const Regional& regional);
// A number of a range as its box shows it, up to 15 significant digits ("0.35").
std::string StudyNumberText(double value, const Regional& regional);

// The varied values of point p of a sweep over ranges (the first range outermost), in the units
// typed.
std::vector<double> StudyPointValues(const std::vector<VaryRange>& ranges, std::size_t p);
// The name of the chart line of value k of the second input: "Feed 3 Ratio [kmol] = 0.35".
std::string StudyLineName(const SimulationCase& sim, const VaryRange& second, std::size_t k, const Regional& regional);

// The window's texts.
inline const std::string StudyWindowTitle = "Sensitivity study";
inline const std::string StudyNoInputCaption = "(none)";
inline const std::string StudyFailedCaption = "failed points";
inline const std::string StudyEfficiencyNote =
    "Cold-gas efficiency: the heat of combustion of Product 1 over that of the feeds, both as lower "
    "heating values at 25 °C (water as vapour); the fuel's is its lower heating value as the fuel "
    "data hold it. Values of a point that did not converge to a physical solution are left empty "
    "and marked on the lower edge of each chart.";
inline const std::string StudyNoOutputMessage = "Choose at least one output.";
inline const std::string StudyNothingToExportMessage = "There is no finished study to export: run one first.";
inline const std::string StudyNoThreadMessage = "The study could not start a thread; no point was run.";
// "Feed 2 Ratio [kmol]: "1,x" is not a number."
std::string StudyNumberMessage(const std::string& input, const std::string& typed);
// "Could not write PATH: REASON"
std::string StudyWriteFailedMessage(const std::string& path, const std::string& reason);
// How a study ended: "21 of 21 points done, 2 failed" or "Cancelled after 7 of 21 points, 1 failed".
std::string StudyEndText(const SweepTotals& totals, std::size_t failed);

// The case as korvix-cli reads it from the file the case would be saved to: the case written as
// a simulation file in memory and read back into a new case (the values with the digits the
// file holds, the fuel recomputed). The session's case is not changed. nullptr, with the reason
// in error, when it does not read back whole.
std::unique_ptr<SimulationCase> CaseAsSaved(const Session& session, std::string& error);

}  // namespace korvix::batch
