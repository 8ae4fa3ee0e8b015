/*
 * Builds the fuel and stream reports as print documents of one page each, without touching a
 * printer. Both builders place the shared header line first, set how many leading lines
 * continuation sheets repeat, then append the report lines. The caller supplies the date text, so
 * nothing here reads the clock.
 */
#include "files/PrintPages.h"
#include "casemodel/Settings.h"
#include "casemodel/TextFile.h"
#include "files/FuelReport.h"
#include "files/StreamReport.h"

namespace korvix {

namespace {

std::string TwoDigits(int value)
{
    // Pads with a single zero: 7 gives "07", while 12 stays "12".
    const std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string PlainPrintNumber(double value, const Regional& regional)
{
    return GeneralNumber(value, NumberSeparator(regional)) + " ";
}

std::string PrintFileName(const SimulationCase& sim) { return BareFileName(sim.fileName); }

std::string NumericShortDate(const DateTime& when)
{
    return TwoDigits(when.day) + "." + TwoDigits(when.month) + "." + std::to_string(when.year);
}

std::string ReportHeaderLine(const Session& session, const std::string& shortDate)
{
    return "KORVIX v. " + ProgramVersion + "  " + PrintFileName(session.sim) + shortDate +
           PlainPrintNumber(session.sim.runTime, session.regional);
}

PrintDocument FuelReportPrint(const Session& session, const std::string& shortDate)
{
    constexpr double Margin = 25;
    PrintDocument doc;
    doc.pointSize = 12;
    PrintPage page;
    page.Add(0, ReportHeaderLine(session, shortDate), true);
    page.headerLines = 1;
    const auto add = [&](int first, int last) {
        for (int n = first; n <= last; ++n) page.Add(Margin, FuelReportLine(session, n));
    };
    // These ranges give 5 + 7 + 9 = 21 lines; 6 to 8 and 16 to 29 stay out of the print.
    add(1, 5);
    add(9, 15);
    add(30, 38);
    doc.pages.push_back(std::move(page));
    return doc;
}

PrintDocument StreamReportPrint(const Session& session, int s, const std::string& shortDate)
{
    constexpr double Margin = 20;
    PrintDocument doc;
    doc.pointSize = 12;
    PrintPage page;
    page.Add(0, ReportHeaderLine(session, shortDate));
    page.AddEmpty();
    // Counts the empty line too, so the gap under the header is repeated on further sheets.
    page.headerLines = 2;
    // All 26 lines: the conditions and every component, water and the fuel included.
    if (s >= 1 && s <= StreamCount)
        for (int n = 1; n <= StreamReportLines; ++n)
            page.Add(Margin, StreamReportLine(session.sim, session.regional, s, n));
    doc.pages.push_back(std::move(page));
    return doc;
}

}  // namespace korvix
