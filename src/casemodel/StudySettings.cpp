/*
 * Converts a study output to the text it is kept under and back. Both directions share the same
 * prefixes and fixed texts, so what StudyOutputText writes for a valid output ParseStudyOutput
 * reads as the same output. Only the parser checks the number, against the ranges of streams and
 * items; the writer puts down whatever id it is given.
 */
#include "casemodel/StudySettings.h"
#include "casemodel/Constants.h"
#include <charconv>

namespace korvix {

namespace {

const std::string DryPrefix = "dry ", H2ToCOPrefix = "H2/CO ", COPlusH2Prefix = "CO+H2 ";
const std::string ColdGasEfficiencyText = "cold-gas efficiency", CarbonActivityText = "carbon activity";

// A whole number that is all of text, without sign or blanks.
std::optional<int> WholeNumber(const std::string& text)
{
    // Four characters hold at most 9999, so the value cannot overflow an int.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "52x" is caught by the end
    // test. It does accept a minus sign, which is why "-0" needs a test of its own.
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-') return std::nullopt;
    return value;
}

bool IsStreamQuantity(int id)
{
    // 522 gives stream 5 and item 22, its temperature; the last item is 21 + 4 = 25.
    const int s = id / 100, item = id % 100;
    return s >= 1 && s <= StreamCount && item >= 1 && item <= ComponentCount + 4;
}

bool IsFraction(int id) { return IsStreamQuantity(id) && id % 100 <= ComponentCount; }

}  // namespace

std::string StudyOutputText(const StudyOutput& output)
{
    switch (output.quantity) {
    case StudyQuantity::Variable: return std::to_string(output.id);
    case StudyQuantity::DryFraction: return DryPrefix + std::to_string(output.id);
    case StudyQuantity::H2ToCO: return H2ToCOPrefix + std::to_string(output.id);
    case StudyQuantity::COPlusH2: return COPlusH2Prefix + std::to_string(output.id);
    case StudyQuantity::ColdGasEfficiency: return ColdGasEfficiencyText;
    case StudyQuantity::CarbonActivity: return CarbonActivityText;
    }
    // Reached only by a value outside the enumeration; a new quantity needs a case here and a
    // branch in ParseStudyOutput.
    return "";
}

std::optional<StudyOutput> ParseStudyOutput(const std::string& text)
{
    if (text == ColdGasEfficiencyText) return StudyOutput{StudyQuantity::ColdGasEfficiency, 0};
    if (text == CarbonActivityText) return StudyOutput{StudyQuantity::CarbonActivity, 0};
    // The blank belongs to the prefix, so "dry 503" leaves "503", while a second blank would make
    // WholeNumber refuse the rest.
    const auto after = [&](const std::string& prefix) -> std::optional<int> {
        if (text.rfind(prefix, 0) != 0) return std::nullopt;
        return WholeNumber(text.substr(prefix.size()));
    };
    // "dry 522" ends here with nullopt, because item 22 is a temperature and not a fraction.
    if (const auto id = after(DryPrefix))
        return IsFraction(*id) ? std::optional(StudyOutput{StudyQuantity::DryFraction, *id}) : std::nullopt;
    for (const auto& [prefix, quantity] :
         {std::pair{H2ToCOPrefix, StudyQuantity::H2ToCO}, std::pair{COPlusH2Prefix, StudyQuantity::COPlusH2}})
        if (const auto s = after(prefix))
            return *s >= 1 && *s <= StreamCount ? std::optional(StudyOutput{quantity, *s}) : std::nullopt;
    if (const auto id = WholeNumber(text); id && IsStreamQuantity(*id))
        return StudyOutput{StudyQuantity::Variable, *id};
    return std::nullopt;
}

}  // namespace korvix
