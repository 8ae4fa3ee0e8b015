// The printed reports as text: pages of lines, each printed at a horizontal position in
// millimetres from the left edge of the printable area, in one monospaced font. The printer
// only renders them; the same report lines are written to the files.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include <string>
#include <vector>

namespace korvix {

// One printed line; an empty text is a line break alone.
struct PrintLine {
    double marginMm = 0;
    std::string text;  // UTF-8 (° and ² occur)
    bool bold = false;
};

// One page of a report; the printer starts a new sheet between pages. A page longer than a
// sheet goes on to further sheets, each starting again with the page's first headerLines lines.
struct PrintPage {
    std::vector<PrintLine> lines;
    int headerLines = 0;

    void Add(double marginMm, std::string text, bool bold = false)
    {
        lines.push_back(PrintLine{marginMm, std::move(text), bold});
    }
    void AddEmpty() { lines.push_back(PrintLine{}); }
};

// One print job: the font for all its lines and its pages in order.
struct PrintDocument {
    std::string fontName = "Courier";
    double pointSize = 12;
    std::vector<PrintPage> pages;
};

// Shown for any failure of a print command (no printer, a failing job, no room for a header).
inline const std::string PrinterErrorMessage = "Printer error detected in Korvix";

// A number printed by a print command itself (run time, page number): a blank before a
// non-negative value, the number, one blank after it (1 prints as " 1 ").
std::string PlainPrintNumber(double value, const Regional& regional);

// The case's file name as the printed headers show it (without its folder).
std::string PrintFileName(const SimulationCase& sim);

// A numeric short date "dd.mm.yyyy", for callers that have no short date format of the system.
std::string NumericShortDate(const DateTime& when);

// The header line of the fuel and stream reports: "KORVIX v. " + version + "  " + file name +
// the short date + the run time of the last run, run together.
std::string ReportHeaderLine(const Session& session, const std::string& shortDate);

// The fuel report of fuel 1: Courier 12 point, the header in bold at 0 mm, then the fuel report
// lines at 25 mm.
PrintDocument FuelReportPrint(const Session& session, const std::string& shortDate);
// The report of stream s (1..7): Courier 12 point, the header at 0 mm, an empty line, then the
// stream report lines at 20 mm. A stream outside 1..7 gives the header and nothing else.
PrintDocument StreamReportPrint(const Session& session, int s, const std::string& shortDate);

}  // namespace korvix
