// The CSV export for spreadsheets: the full material balance as a table with one column per
// stream ("Vertical"), or 44 selected values in one row under a caption row and a unit row
// ("Horizontal"), so that the rows of several runs can be collected one under the other.
#pragma once
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include <string>
#include <vector>

namespace korvix {

inline const std::string CsvVertical = "Vertical";
inline const std::string CsvHorizontal = "Horizontal";
inline constexpr int HorizontalCsvColumns = 44;

// "," under a decimal point, ";" under any other decimal separator.
std::string CsvSeparator(const Regional& regional);

// The cells of the horizontal layout's three rows: captions, units and the values of the case
// (right-aligned in their fields, regional separator; a value too wide is written shorter and
// named in notes).
const std::vector<std::string>& HorizontalCsvCaptions();
const std::vector<std::string>& HorizontalCsvUnits();
std::vector<std::string> HorizontalCsvValues(const SimulationCase& sim, const Regional& regional,
                                             PrecisionNotes* notes = nullptr);

// Cells joined by the separator, none before the first or after the last.
std::string JoinCsvCells(const std::vector<std::string>& cells, const std::string& separator);

// The lines of the export in mode "Vertical" or "Horizontal" (any other mode is vertical);
// fileName goes into the first vertical line unchanged.
std::vector<std::string> CsvExportLines(const Session& session, const std::string& fileName, const std::string& mode,
                                        PrecisionNotes* notes = nullptr);

// Writes the export atomically (Windows-1252, CR LF) with the bare file name in the first
// vertical line. A failed write shows a message naming the file and the reason and leaves an
// older file as it was; values written shorter are named in one message.
WriteResult ExportCsv(const Session& session, const std::string& path, const std::string& mode);

}  // namespace korvix
