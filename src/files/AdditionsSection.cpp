/*
 * Turns settings into the lines of the additions section and back again. Reading goes in steps:
 * FindAdditionsMarker gives the marker's line, ReadAdditionsSection collects the settings as text
 * together with their line numbers, and AdditionNumber later returns to such a line to convert one
 * value. UnknownAdditionsMessage words the report on settings handed to it as unknown.
 */
#include "files/AdditionsSection.h"
#include "casemodel/TextFile.h"
#include "casemodel/Trimmed.h"
#include <algorithm>

namespace korvix {

std::string AdditionLine(const AdditionSetting& setting) { return setting.key + AdditionSeparator + setting.value; }

std::vector<std::string> AdditionsSectionLines(const std::vector<AdditionSetting>& settings)
{
    if (settings.empty()) return {};
    std::vector<std::string> lines{AdditionsMarker};
    for (const AdditionSetting& setting : settings) lines.push_back(AdditionLine(setting));
    // The empty line is what ends the section for ReadAdditionsSection, should more text follow.
    lines.emplace_back();
    return lines;
}

int FindAdditionsMarker(const FileFields& fields, int from)
{
    for (int line = std::max(from, 1); fields.Has(line); ++line)
        if (fields.Line(line) == AdditionsMarker) return line;
    // Lines count from 1, so 0 cannot be mistaken for a place in the file.
    return 0;
}

bool ReadAdditionsSection(FileFields& fields, int marker, std::vector<AdditionSetting>& settings)
{
    for (int line = marker + 1; fields.Has(line) && !fields.Line(line).empty(); ++line) {
        const std::string& text = fields.Line(line);
        // The first separator splits the line, so a value may hold " = " itself: "A = B = C" gives
        // key "A" and value "B = C".
        const std::size_t at = text.find(AdditionSeparator);
        if (at == std::string::npos)
            return fields.Stop(line, "\"Key = value\" expected in the section " + AdditionsMarker);
        AdditionSetting setting{Trimmed(text.substr(0, at)), Trimmed(text.substr(at + AdditionSeparator.size())), line};
        if (setting.key.empty()) return fields.Stop(line, "a setting without a name");
        if (setting.value.empty()) return fields.Stop(line, "the setting \"" + setting.key + "\" has no value");
        settings.push_back(std::move(setting));
    }
    return true;
}

bool AdditionNumber(FileFields& fields, const AdditionSetting& setting, double& out)
{
    // The value, found again on its line, as a field from its first to its last character.
    const std::string& text = fields.Line(setting.line);
    const int length = CharCount(text);
    int last = length;
    while (last > 0 && Chars(text, last, last) == " ") --last;
    // Counted back from the last non-blank character, with positions from 1. For "Approach 38 =
    // 12.5" last is 18 and the value has 4 characters, so the field runs from 15 to 18.
    const int first = last - CharCount(setting.value) + 1;
    if (first < 1 || !fields.IsNumberField(Chars(text, first, last)))
        return fields.Stop(setting.line,
                           "the setting \"" + setting.key + "\" is no number (\"" + setting.value + "\")");
    return fields.Number(setting.line, first, last, out);
}

std::string UnknownAdditionsMessage(const std::vector<AdditionSetting>& unknown)
{
    std::string text;
    for (const AdditionSetting& setting : unknown) {
        if (!text.empty()) text += "\r";
        text += "unknown setting \"" + setting.key + "\" ignored";
    }
    return text;
}

}  // namespace korvix
