// The printed simulation report: page headers, what each of the four pages holds, and the file
// name that has no room in the header.
#include "files/SimulationPrint.h"
#include "files/FuelReport.h"
#include "files/SimulationReport.h"
#include "files/SolverReport.h"
#include "files/SimulationTestSupport.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

using test::SessionBench;

std::vector<std::string> Texts(const PrintPage& page)
{
    std::vector<std::string> texts;
    for (const PrintLine& line : page.lines) texts.push_back(line.text);
    return texts;
}

TEST(SimulationPrint, FourPagesUnderTheirHeaders)
{
    SessionBench p;
    p.sim.fileName = "/home/user/cases/case1.kos";
    const std::optional<PrintDocument> doc = SimulationReportPrint(p.session);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->fontName, "Courier");
    EXPECT_EQ(doc->pointSize, 11);
    ASSERT_EQ(doc->pages.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const std::vector<std::string> t = Texts(doc->pages[static_cast<std::size_t>(n - 1)]);
        ASSERT_GE(t.size(), 3u);
        EXPECT_EQ(t[0], "KORVIX v.2.01d" + std::string(45, ' ') + "05.Mar.2024 14:07:09");
        EXPECT_EQ(t[1], "case1.kos" + std::string(61, ' ') + "Page  " + std::to_string(n) + " ");
        EXPECT_EQ(t[2], "");
        EXPECT_EQ(doc->pages[static_cast<std::size_t>(n - 1)].headerLines, 3);
        for (const PrintLine& line : doc->pages[static_cast<std::size_t>(n - 1)].lines) EXPECT_EQ(line.marginMm, 20);
    }

    // Page 1: the case lines as in the file, 3 header lines + 65 lines.
    const std::vector<std::string> one = Texts(doc->pages[0]);
    ASSERT_EQ(one.size(), 3u + 65u);
    EXPECT_EQ(one[3], SimulationReportLine(p.sim, p.regional, 1));
    EXPECT_EQ(one[67], "");

    // Page 2: balances of the unsolved case (zeros), then fuel lines 0..26.
    const std::vector<std::string> two = Texts(doc->pages[1]);
    ASSERT_EQ(two.size(), 3u + 24u + 1u + 27u + 1u);
    EXPECT_EQ(two[3], SimulationReportLine(p.sim, p.regional, 62));
    EXPECT_EQ(two[7], "Formation :      0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00    0.00");
    EXPECT_EQ(two[28], "[Fuel Properties]");
    EXPECT_EQ(two[54], FuelReportLine(p.session, 26));

    // Page 3 of an unsolved case.
    const std::vector<std::string> three = Texts(doc->pages[2]);
    EXPECT_EQ(std::vector<std::string>(three.begin() + 3, three.end()),
              (std::vector<std::string>{"Independent variables: ", std::string(73, '*'), "Not Solved...", ""}));
    // Page 4 is printed anyway: lines 1..4 and the empty line before the liquid-water blocks.
    EXPECT_EQ(Texts(doc->pages[3]).size(), 3u + 4u + 1u);
}

// The order of the report lines and the empty lines between them on pages 1 to 3, below the
// three header lines; 0 stands for an empty line.
TEST(SimulationPrint, PagesHoldTheReportLinesInOrder)
{
    SessionBench p;
    p.sim.fileName = "case1.kos";
    p.sim.solved = true;
    p.sim.nV = p.sim.nE = 1;
    p.sim.ListV[1] = 124;
    p.sim.ListE[1] = 35;
    p.sim.iterationCount = 2;
    p.sim.stream[5].T = 1273.15;
    const std::optional<PrintDocument> doc = SimulationReportPrint(p.session);
    ASSERT_TRUE(doc);
    const auto body = [&](int page) {
        const std::vector<std::string> t = Texts(doc->pages[static_cast<std::size_t>(page - 1)]);
        return std::vector<std::string>(t.begin() + 3, t.end());
    };
    const auto reportLines = [&](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<std::string> lines;
        for (const auto& [first, last] : ranges) {
            if (first == 0) lines.emplace_back();
            for (int n = first; first != 0 && n <= last; ++n)
                lines.push_back(SimulationReportLine(p.sim, p.regional, n));
        }
        return lines;
    };
    EXPECT_EQ(body(1),
              reportLines({{1, 5}, {0, 0}, {6, 6}, {0, 0}, {7, 12}, {0, 0}, {14, 37}, {0, 0}, {38, 61}, {0, 0}}));

    std::vector<std::string> two = reportLines({{62, 85}, {0, 0}});
    for (int n = 0; n <= 26; ++n) two.push_back(FuelReportLine(p.session, n));
    two.emplace_back();
    EXPECT_EQ(body(2), two);

    // A solved case: the whole solver section as the file has it, then an empty line.
    std::vector<std::string> three = SolverSectionLines(p.sim, p.regional);
    three.emplace_back();
    EXPECT_EQ(body(3), three);
    EXPECT_EQ(body(4), ComponentDataSectionLines(p.sim, p.regional, ComponentSectionForm::Print));

    // An approach adds its line after the solver section, and an empty line.
    SetApproach(p.sim, 35, 40.0);
    const std::optional<PrintDocument> withApproach = SimulationReportPrint(p.session);
    ASSERT_TRUE(withApproach);
    const std::vector<std::string> t = Texts(withApproach->pages[2]);
    std::vector<std::string> expected = SolverSectionLines(p.sim, p.regional);
    expected.emplace_back();
    expected.push_back(ApproachReportLines(p.sim, p.regional).at(0));
    expected.emplace_back();
    EXPECT_EQ(std::vector<std::string>(t.begin() + 3, t.end()), expected);
}

TEST(SimulationPrint, FileNameOf70CharactersFitsAnd71DoesNot)
{
    SessionBench p;
    p.sim.fileName = std::string(66, 'a') + ".kos";
    const std::optional<std::vector<PrintLine>> header = SimulationPageHeader(p.session, 20, 2);
    ASSERT_TRUE(header);
    EXPECT_EQ((*header)[1].text, p.sim.fileName + "Page  2 ");
    p.sim.fileName = std::string(67, 'a') + ".kos";
    EXPECT_FALSE(SimulationPageHeader(p.session, 20, 1));
    EXPECT_FALSE(SimulationReportPrint(p.session));

    // The room is counted in characters: "é" takes two bytes of UTF-8 but one place.
    p.sim.fileName = "/cases/" + std::string(65, 'a') + "\xC3\xA9.kos";
    const std::optional<std::vector<PrintLine>> wide = SimulationPageHeader(p.session, 20, 3);
    ASSERT_TRUE(wide);
    EXPECT_EQ((*wide)[1].text, std::string(65, 'a') + "\xC3\xA9.kosPage  3 ");
    p.sim.fileName = std::string(64, 'a') + "\xC3\xA9.kos";
    ASSERT_TRUE(SimulationPageHeader(p.session, 20, 3));
    EXPECT_EQ((*SimulationPageHeader(p.session, 20, 3))[1].text, std::string(64, 'a') + "\xC3\xA9.kos Page  3 ");
}

}  // namespace
}  // namespace korvix
