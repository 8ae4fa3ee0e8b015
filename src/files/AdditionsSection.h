//! @file AdditionsSection.h
// The optional "[Additions]" section of a file: settings the fixed layout has no place for, after
// everything else the file holds. One line per setting, "Key = value", numbers with the file's
// decimal separator; the section ends at an empty line or the end of the file. A file without
// additions has no section at all, so it stays exactly as it was before there were any.
#pragma once
#include "files/FileFields.h"
#include <string>
#include <vector>

namespace korvix {

inline const std::string AdditionsMarker = "[Additions]";
inline const std::string AdditionSeparator = " = ";

struct AdditionSetting {
    std::string key;    // e.g. "Approach 38"
    std::string value;  // the value as written, numbers with the file's decimal separator
    int line = 0;       // file line it was read from (0 for one to be written)
};

// The section's lines: the marker and one line per setting, then an empty line; no line at all
// when there are no settings.
std::vector<std::string> AdditionsSectionLines(const std::vector<AdditionSetting>& settings);

// The line "Key = value" of one setting.
std::string AdditionLine(const AdditionSetting& setting);

// Reads the section whose marker is at line marker: every line up to an empty one or the end of
// the file. A line that is not "Key = value" (no " = ", an empty key or value) stops the reading
// there as a damaged file (FileFields::Stop); the settings before it stay in settings.
bool ReadAdditionsSection(FileFields& fields, int marker, std::vector<AdditionSetting>& settings);

// The first line at or after line from that is exactly the marker; 0 when there is none.
int FindAdditionsMarker(const FileFields& fields, int from);

// A number value of a setting read from the file, in the file's format: false and the reading
// stopped at the setting's line when it is none.
bool AdditionNumber(FileFields& fields, const AdditionSetting& setting, double& out);

// The text that reports settings no reader took, once per file: one line for each key,
// "unknown setting "<key>" ignored", lines joined by a carriage return; "" when none.
std::string UnknownAdditionsMessage(const std::vector<AdditionSetting>& unknown);

}  // namespace korvix
