// The four-page printed simulation report as text: page 1 the stream table and fractions,
// page 2 the balances and the fuel, page 3 the solver report, page 4 the component data; every
// line at 20 mm in Courier 11 point, each page under a two-line header.
#pragma once
#include "casemodel/Session.h"
#include "files/PrintPages.h"
#include <optional>
#include <vector>

namespace korvix {

// Widest file name the second header line has room for.
inline constexpr int PrintHeaderNameWidth = 70;

// The header of page `page`: "KORVIX v." + version + 45 blanks + date and time; the file name
// padded to 70 characters + "Page" + the page number in plain print form; an empty line.
// nullopt when the file name is longer than 70 characters.
std::optional<std::vector<PrintLine>> SimulationPageHeader(const Session& session, double marginMm, int page);

// The report's four pages; nullopt when a header has no room for the file name, for which the
// caller shows PrinterErrorMessage and prints nothing.
std::optional<PrintDocument> SimulationReportPrint(const Session& session);

}  // namespace korvix
