//! @file StudySettings.h
// A sensitivity study kept with the case: one or two inputs varied over a range each, and the
// outputs looked at. The study runs on copies of the case; the case itself only keeps these
// settings, so that the study can be run again when the case is opened later.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// A varied input: a quantity the case gives (VariableId 100·stream + item), from FROM to TO in
// steps of STEP, in the units the user types (°C for a temperature).
struct StudyInput {
    int id = 0;
    double from = 0, to = 0, step = 0;
    bool operator==(const StudyInput&) const = default;
};

// What an output measures on a solved case.
enum class StudyQuantity {
    Variable,           // a stream quantity by its VariableId: T [°C], P [bar], ratio [kmol], Q [MJ], mole fraction
    DryFraction,        // a mole fraction without the stream's water, by its VariableId
    H2ToCO,             // H2 over CO [mol/mol] of a stream
    COPlusH2,           // CO + H2, mole fraction without the water, of a stream
    ColdGasEfficiency,  // Product 1's heat of combustion over the feeds', both lower heating values
    CarbonActivity,     // the activity of graphite of the gas the carbon lay-down warning judges
};

struct StudyOutput {
    StudyQuantity quantity = StudyQuantity::Variable;
    int id = 0;  // Variable, DryFraction: the VariableId; H2ToCO, COPlusH2: the stream; else 0
    bool operator==(const StudyOutput&) const = default;
};

struct StudySettings {
    std::vector<StudyInput> inputs;  // at most MaxStudyInputs
    std::vector<StudyOutput> outputs;
    bool empty() const { return inputs.empty() && outputs.empty(); }
    bool operator==(const StudySettings&) const = default;
};

inline constexpr std::size_t MaxStudyInputs = 2;

// The text an output is kept under: "522" (a stream quantity), "dry 503", "H2/CO 5", "CO+H2 5",
// "cold-gas efficiency", "carbon activity".
std::string StudyOutputText(const StudyOutput& output);
// The output a text names; nullopt for a text that names none (an id outside the streams' quantities).
std::optional<StudyOutput> ParseStudyOutput(const std::string& text);

}  // namespace korvix
