/*
 * Lays out the case as four pages of text lines and leaves the printing itself to the caller.
 * SimulationReportPrint builds each page in the same way: the header from SimulationPageHeader
 * first, then the texts of the report line functions, all added at one margin. Both functions only
 * read the session, and a header that cannot be built ends the whole print with nullopt.
 */
#include "files/SimulationPrint.h"
#include "casemodel/TextFile.h"
#include "files/FuelReport.h"
#include "files/SimulationReport.h"
#include "files/SolverReport.h"

namespace korvix {

namespace {

constexpr double Margin = 20;
constexpr double PointSize = 11;

}  // namespace

std::optional<std::vector<PrintLine>> SimulationPageHeader(const Session& session, double marginMm, int page)
{
    const std::string name = PrintFileName(session.sim);
    const int length = CharCount(name);
    // A name of exactly 70 characters still fits, with no padding. The check also keeps the
    // unsigned cast below from turning a negative difference into a huge number of blanks.
    if (length > PrintHeaderNameWidth) return std::nullopt;
    const std::string date = FormatFileDate(session.clock.Now(), session.regional);
    return std::vector<PrintLine>{
        {marginMm, "KORVIX v." + ProgramVersion + std::string(45, ' ') + date, false},
        {marginMm,
         name + std::string(static_cast<std::size_t>(PrintHeaderNameWidth - length), ' ') + "Page " +
             PlainPrintNumber(page, session.regional),
         false},
        {marginMm, "", false},
    };
}

std::optional<PrintDocument> SimulationReportPrint(const Session& session)
{
    const SimulationCase& sim = session.sim;
    const Regional& regional = session.regional;
    PrintDocument document;
    document.pointSize = PointSize;

    for (int number = 1; number <= 4; ++number) {
        std::optional<std::vector<PrintLine>> header = SimulationPageHeader(session, Margin, number);
        if (!header) return std::nullopt;
        PrintPage page;
        page.lines = std::move(*header);
        // Counted before any report line is added, so it covers just the header: three lines with
        // the empty one.
        page.headerLines = static_cast<int>(page.lines.size());
        const auto report = [&](int first, int last) {
            for (int n = first; n <= last; ++n) page.Add(Margin, SimulationReportLine(sim, regional, n));
        };
        const auto addAll = [&](const std::vector<std::string>& lines) {
            for (const std::string& line : lines) page.Add(Margin, line);
        };
        switch (number) {
        case 1:
            report(1, 5), page.Add(Margin, "");
            report(6, 6), page.Add(Margin, "");
            report(7, 12), page.Add(Margin, "");
            report(14, 37), page.Add(Margin, "");
            report(38, 61), page.Add(Margin, "");
            break;
        case 2:
            report(62, 85), page.Add(Margin, "");
            for (int n = 0; n <= 26; ++n) page.Add(Margin, FuelReportLine(session, n));
            page.Add(Margin, "");
            break;
        case 3:
            page.Add(Margin, SolverReportLine(sim, regional, 1));
            page.Add(Margin, SolverReportLine(sim, regional, 2));
            if (sim.solved) addAll(SolverSectionBody(sim, regional));
            else page.Add(Margin, SolverReportLine(sim, regional, 20));
            page.Add(Margin, "");
            if (HasApproach(sim)) {
                addAll(ApproachReportLines(sim, regional));
                page.Add(Margin, "");
            }
            break;
        default: addAll(ComponentDataSectionLines(sim, regional, ComponentSectionForm::Print)); break;
        }
        document.pages.push_back(std::move(page));
    }
    return document;
}

}  // namespace korvix
