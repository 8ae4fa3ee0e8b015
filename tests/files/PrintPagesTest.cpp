// The fuel and stream reports as printed pages: the header line, the report lines and their
// margins.
#include "files/FuelReport.h"
#include "files/PrintPages.h"
#include "files/StreamReport.h"
#include "support/ScratchFolder.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

using test::SessionBench;

TEST(PrintPages, PlainNumbersAndDates)
{
    Regional point;
    Regional comma;
    comma.DecimalSeparator = std::string(",");
    EXPECT_EQ(PlainPrintNumber(1, point), " 1 ");
    EXPECT_EQ(PlainPrintNumber(-2.5, point), "-2.5 ");
    EXPECT_EQ(PlainPrintNumber(0.25, comma), " ,25 ");
    EXPECT_EQ(NumericShortDate(DateTime{2024, 3, 5, 14, 7, 9}), "05.03.2024");
    SimulationCase sim;
    sim.fileName = "/home/user/cases/case1.kos";
    EXPECT_EQ(PrintFileName(sim), "case1.kos");
}

TEST(PrintPages, FuelReport)
{
    SessionBench p;
    p.sim.fileName = "case1.kos";
    p.sim.runTime = 1.5;
    p.sim.proximateBasis = BasisAR;
    p.sim.fuel.proximate[1][0] = 0.5;
    p.session.write.atomicRatios = true;
    const PrintDocument doc = FuelReportPrint(p.session, "05.03.2024");
    EXPECT_EQ(doc.fontName, "Courier");
    EXPECT_EQ(doc.pointSize, 12);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& lines = doc.pages[0].lines;
    ASSERT_EQ(lines.size(), 1u + 5 + 7 + 9);
    // File name and date stand together with no blank between them; the blank before 1.5 is the
    // number's own sign column.
    EXPECT_EQ(lines[0].text, "KORVIX v. 2.01d  case1.kos05.03.2024 1.5 ");
    EXPECT_EQ(lines[0].marginMm, 0);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(doc.pages[0].headerLines, 1);  // the bold line heads every further sheet
    std::size_t i = 1;
    for (int n : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 30, 31, 32, 33, 34, 35, 36, 37, 38}) {
        EXPECT_EQ(lines[i].text, FuelReportLine(p.session, n)) << n;
        EXPECT_EQ(lines[i].marginMm, 25);
        EXPECT_FALSE(lines[i].bold);
        ++i;
    }
    // The lines are made in the dialog's mode at the time of printing.
    EXPECT_NE(lines[6].text.find("atomic ratios"), std::string::npos);
}

TEST(PrintPages, StreamReportHasEveryComponent)
{
    SessionBench p;
    p.sim.fileName = "c.kos";
    p.sim.stream[5].x[CompH2O] = 1;
    const PrintDocument doc = StreamReportPrint(p.session, 5, "05.03.2024");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& lines = doc.pages[0].lines;
    ASSERT_EQ(lines.size(), 2u + 26);
    EXPECT_EQ(lines[0].text, "KORVIX v. 2.01d  c.kos05.03.2024 0 ");
    EXPECT_FALSE(lines[0].bold);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(doc.pages[0].headerLines, 2);
    for (int n = 1; n <= 26; ++n) {
        // The header and the empty line take indexes 0 and 1, so report line n sits at n + 1.
        EXPECT_EQ(lines[static_cast<std::size_t>(n + 1)].text, StreamReportLine(p.sim, p.regional, 5, n));
        EXPECT_EQ(lines[static_cast<std::size_t>(n + 1)].marginMm, 20);
    }
    EXPECT_EQ(lines[24].text, "H2O        1.0000");
    // For stream number 9 the page holds just its two heading lines, with no component rows.
    EXPECT_EQ(StreamReportPrint(p.session, 9, "d").pages[0].lines.size(), 2u);
}

}  // namespace
}  // namespace korvix
