// The simulation file: its layout, what a write and a read bring back, the header checks, the
// readings that stop early, values too wide for their fields and saves that fail.
#include "files/SimulationFile.h"
#include "casemodel/TextFile.h"
#include "files/SimulationReport.h"
#include "files/SimulationTestSupport.h"
#include "streams/StreamRoutines.h"
#include "support/CoalCase.h"
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tuple>

namespace korvix {
namespace {

using simtest::CommaRegional;
using simtest::PointRegional;
using test::ScratchFolder;
using test::SessionBench;

// The coal case with the values that test the columns: a negative temperature and heat, the
// component list as the input check would build it.
void BuildTestCase(SimulationCase& sim)
{
    test::BuildCoalCase(sim);
    sim.stream[4].T = ToKelvin(-10);
    sim.stream[4].P = 1.5;
    sim.stream[4].ratio = 0.0123;
    sim.stream[4].Q = -1234.56;
    sim.stream[4].x[CompCO2] = 0.25, sim.stream[4].x[CompN2] = 0.75;
    MoleToMassFractions(sim, 4);
    sim.nC = 3;
    sim.ListC[1] = CompCO2, sim.ListC[2] = CompH2O, sim.ListC[3] = CompAsh;
    sim.fuel.lhvEntered = 27123.45;
}

// Reads the lines into a fresh session with the given regional values.
std::unique_ptr<SessionBench> ReadBack(const std::vector<std::string>& lines, const Regional& regional)
{
    auto parts = std::make_unique<SessionBench>(regional);
    ResetAll(parts->sim, parts->frontend);
    parts->frontend.calls.clear();
    const ReadResult result = ReadSimulationText(parts->session, lines);
    EXPECT_TRUE(result.read);
    EXPECT_TRUE(result.complete) << "stopped at line " << result.stoppedAt;
    return parts;
}

TEST(SimulationFile, UnsolvedCaseLayout)
{
    SessionBench w;
    BuildTestCase(w.sim);
    const std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines[0], "KORVIX.kos 2.01d  case1.kos: 05.Mar.2024 14:07:09");
    EXPECT_EQ(lines[1], "Decimal = 1.0");
    EXPECT_EQ(lines[4], SimulationReportLine(w.sim, w.regional, 3));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8].substr(0, 27), "System (P1) :  Temperature:");
    EXPECT_EQ(Chars(lines[12], 1, 14), "Temp  (°C)  : ");
    EXPECT_EQ(Chars(lines[12], 38, 45), "  -10.00");
    EXPECT_EQ(Chars(lines[15], 38, 45), "-1234.56");
    EXPECT_EQ(lines[17], "************** Component Mole fractions *********************");
    EXPECT_EQ(lines[42], "************** Component Mass fractions **********************");
    EXPECT_EQ(lines[66], "");
    EXPECT_EQ(lines[67], "[Fuel Properties]");
    EXPECT_EQ(lines[68], "Fuel Type = Coal   ");
    EXPECT_EQ(lines[69], "Stream =  1 ");
    EXPECT_EQ(lines[70].substr(0, 27), "Proximate Analysis:     AR ");
    EXPECT_EQ(lines[96], "");
    EXPECT_EQ(lines[97], "Not Solved...");
    EXPECT_EQ(lines[98], "");
    EXPECT_TRUE(w.sim.fuelCalculated);  // the writer recalculated the fuel
}

TEST(SimulationFile, GasCaseHasNoFuelLinesAndAnyOtherTypeBecomesGas)
{
    SessionBench w;
    w.sim.fuel.fuelType = "Peat";
    const std::vector<std::string> lines = SimulationFileLines(w.session, "gas.kos");
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[67], "[Fuel Properties]");
    EXPECT_EQ(lines[68], "Fuel Type = Gas    ");
    EXPECT_EQ(lines[69], "Stream =  1 ");
    EXPECT_EQ(lines[70], "Not Solved...");
    EXPECT_EQ(lines[71], "");
    EXPECT_EQ(w.sim.fuel.fuelType, "Gas");
}

TEST(SimulationFile, SolvedCaseCarriesBalancesSolverAndComponentSections)
{
    SessionBench w;
    BuildTestCase(w.sim);
    ComputeStreamProperties(w.sim);
    w.sim.solved = true;
    w.sim.iterationCount = 2;
    w.sim.IterationHistory[1] = 0.1, w.sim.IterationHistory[2] = 1e-12;
    const std::vector<std::string> lines = SimulationFileLines(w.session, "LAST.kos");
    EXPECT_EQ(lines[67], SimulationReportLine(w.sim, w.regional, 62));
    EXPECT_EQ(lines[90], SimulationReportLine(w.sim, w.regional, 85));
    EXPECT_EQ(lines[91], "");
    EXPECT_EQ(lines[92], "[Fuel Properties]");
    EXPECT_EQ(lines[93], "Fuel Type = Coal   ");
    EXPECT_EQ(lines[122], "Independent variables: ");
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_LT(at("Total time used   :    0.00 sec."), at("Component basic data: "));
    EXPECT_EQ(at("Not Solved..."), static_cast<long>(lines.size()));
    EXPECT_EQ(lines.back(), "");

    // A solved file reads back as an unsolved case with the same inputs.
    auto r = ReadBack(lines, PointRegional());
    EXPECT_FALSE(r->sim.solved);
    EXPECT_EQ(r->sim.nE, w.sim.nE);
    EXPECT_NEAR(r->sim.stream[4].Q, -1234.56, 1e-9);
}

// Every input comes back to the digits the file shows, also when the file was written under a
// decimal comma and is read under a decimal point, and the other way round.
TEST(SimulationFile, RoundTripRestoresEveryInput)
{
    // A machine whose separator the file cannot hold writes a point file and reads it back.
    const std::tuple<Regional, Regional, std::string> pairs[] = {
        {PointRegional(), PointRegional(), "."},
        {CommaRegional(), PointRegional(), ","},
        {PointRegional(), CommaRegional(), "."},
        {simtest::ArabicRegional(), simtest::ArabicRegional(), "."}};
    for (const auto& [writeRegional, readRegional, fileSeparator] : pairs) {
        SCOPED_TRACE("written with " + writeRegional.DecimalSeparator + ", read with " + readRegional.DecimalSeparator);
        SessionBench w(writeRegional);
        BuildTestCase(w.sim);
        w.sim.Data.SetFormula(CompFuel, "Lignite");
        const std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
        EXPECT_EQ(lines[1], "Decimal = 1" + fileSeparator + "0");
        // The coal's moisture is liquid at 25 °C: the water rows carry the label that is not read.
        EXPECT_EQ(Chars(lines[35], 1, 13), "(H2O)(liq) F1");
        EXPECT_EQ(Chars(lines[60], 1, 13), "(H2O)(liq) F1");

        auto r = ReadBack(lines, readRegional);
        const SimulationCase& a = w.sim;
        const SimulationCase& b = r->sim;
        EXPECT_EQ(r->frontend.messages(), std::vector<std::string>{});
        ASSERT_EQ(b.nE, a.nE);
        ASSERT_EQ(b.nV, a.nV);
        ASSERT_EQ(b.nC, a.nC);
        for (int i = 1; i <= a.nE; ++i) EXPECT_EQ(b.ListE[i], a.ListE[i]);
        for (int i = 1; i <= a.nV; ++i) EXPECT_EQ(b.ListV[i], a.ListV[i]);
        for (int i = 1; i <= a.nC; ++i) EXPECT_EQ(b.ListC[i], a.ListC[i]);
        EXPECT_TRUE(b.ticks[Product1].condition[CondTemperature]);
        EXPECT_TRUE(b.equationTick[EqHeatBalance]);
        for (int j = 1; j <= StreamCount; ++j) {
            SCOPED_TRACE("stream " + std::to_string(j));
            EXPECT_NEAR(b.stream[j].T, a.stream[j].T, 0.005 + 1e-9);
            EXPECT_NEAR(b.stream[j].P, a.stream[j].P, 0.005 + 1e-9);
            EXPECT_NEAR(b.stream[j].ratio, a.stream[j].ratio, 0.00005 + 1e-12);
            EXPECT_NEAR(b.stream[j].Q, a.stream[j].Q, 0.005 + 1e-9);
            // Feed 1's fractions are recalculated from the fuel read; all others as written.
            for (int c = 1; c <= ComponentCount; ++c) {
                EXPECT_NEAR(b.stream[j].x[c], a.stream[j].x[c], 0.00005 + 1e-12) << "x " << c;
                if (j > 1) {
                    EXPECT_NEAR(b.stream[j].w[c], a.stream[j].w[c], 0.00005 + 1e-12) << "w " << c;
                }
            }
        }
        EXPECT_EQ(b.stream[4].T, ToKelvin(-10));
        EXPECT_EQ(b.Data[CompFuel].formula, "Lignite ");
        EXPECT_EQ(b.fuel.fuelType, "Coal");
        EXPECT_EQ(b.proximateBasis, BasisAR);
        EXPECT_EQ(b.ultimateBasis, BasisAR);
        for (int i = 1; i <= 4; ++i) EXPECT_NEAR(b.fuel.proximate[i][0], a.fuel.proximate[i][0], 0.00005 + 1e-12);
        for (int i = 1; i <= 6; ++i) EXPECT_NEAR(b.fuel.ultimate[i][0], a.fuel.ultimate[i][0], 0.00005 + 1e-12);
        EXPECT_NEAR(b.fuel.lhvEntered, 27123.45, 1e-9);
        EXPECT_TRUE(b.fuelCalculated);
        EXPECT_FALSE(b.solved);
    }
}

TEST(SimulationFile, WrittenAsWindows1252WithCrLfAndTheRegionalMonth)
{
    ScratchFolder folder;
    SessionBench w(CommaRegional());
    BuildTestCase(w.sim);
    const std::string path = folder.File("case1.kos");
    ASSERT_TRUE(WriteSimulationFile(w.session, path).ok);
    const std::optional<std::string> bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 50), "KORVIX.kos 2.01d  case1.kos: 05.mrt.2024 14:07:09\r");
    EXPECT_NE(bytes->find("\r\nDecimal = 1,0\r\n"), std::string::npos);
    EXPECT_NE(bytes->find("\r\nTemp  (\xB0"
                          "C)  :"),
              std::string::npos);
    EXPECT_NE(bytes->find("A+BT+CT\xB2"), std::string::npos);
    EXPECT_EQ(bytes->find("\xC2"), std::string::npos);  // no UTF-8 on disk
    EXPECT_EQ(bytes->substr(bytes->size() - 17), "Not Solved...\r\n\r\n");

    SessionBench r;
    std::string name = path;
    EXPECT_TRUE(ReadSimulationFile(r.session, name, "old.kos"));
    EXPECT_EQ(name, path);
    EXPECT_NEAR(r.sim.stream[4].Q, -1234.56, 1e-9);
}

TEST(SimulationFile, HeaderChecks)
{
    struct Case {
        std::string header;
        std::string message;  // "" when accepted
    };
    const Case cases[] = {
        {"KORVIX.kos 2.01a  x.kos: 01.Jan.2020 00:00:00", ""},
        {"KORVIX.kos 2.00  x.kos: 01.Jan.2020 00:00:00", "This Korvix.kos file is not 2.01d format"},
        {"KORVIX.kog 2.01d  x.kog: 01.Jan.2020 00:00:00", "File is not Korvix.kos format"},
        {"", "File is not Korvix.kos format"},
    };
    SessionBench w;
    BuildTestCase(w.sim);
    std::vector<std::string> lines = SimulationFileLines(w.session, "x.kos");
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        lines[0] = c.header;
        const std::string path = folder.File("x.kos");
        ASSERT_TRUE(WriteTextLines(path, lines).ok);
        SessionBench r;
        std::string name = path;
        const bool read = ReadSimulationFile(r.session, name, "previous.kos");
        if (c.message.empty()) {
            EXPECT_TRUE(read);
            EXPECT_EQ(name, path);
            EXPECT_EQ(r.sim.nE, w.sim.nE);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(name, "previous.kos");
            EXPECT_EQ(r.frontend.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(r.sim.nE, 0);
        }
    }
}

// Readings that end early keep what was read before and never index past a list.
TEST(SimulationFile, ReadingStopsAtBadCountsShortLinesAndUnknownFuel)
{
    SessionBench w;
    BuildTestCase(w.sim);
    const std::vector<std::string> good = SimulationFileLines(w.session, "x.kos");

    {  // a list count of 47
        std::vector<std::string> lines = good;
        lines[4] = "Equations :   47     27  34  35";
        SessionBench r;
        const ReadResult result = ReadSimulationText(r.session, lines);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.stoppedAt, 5);
        EXPECT_EQ(r.sim.nE, 0);
        EXPECT_EQ(r.sim.stream[5].P, 0);
    }
    {  // a negative count
        std::vector<std::string> lines = good;
        lines[5] = "Variables :   -1   ";
        SessionBench r;
        EXPECT_EQ(ReadSimulationText(r.session, lines).stoppedAt, 6);
        EXPECT_EQ(r.sim.nE, w.sim.nE);
        EXPECT_EQ(r.sim.nV, 0);
    }
    {  // a list shorter than its count
        std::vector<std::string> lines = good;
        lines[4] = "Equations :    3     27  34";
        SessionBench r;
        EXPECT_EQ(ReadSimulationText(r.session, lines).stoppedAt, 5);
        EXPECT_EQ(r.sim.ListE[2], 34);
    }
    {  // the pressure line cut after stream 3
        std::vector<std::string> lines = good;
        lines[13] = lines[13].substr(0, 13 + 3 * 8);
        SessionBench r;
        EXPECT_EQ(ReadSimulationText(r.session, lines).stoppedAt, 14);
        EXPECT_NEAR(r.sim.stream[1].P, 30, 1e-9);
        EXPECT_NEAR(r.sim.stream[3].P, 30, 1e-9);
        EXPECT_NEAR(r.sim.stream[4].T, ToKelvin(-10), 1e-9);
        EXPECT_EQ(r.sim.stream[4].P, 0);
    }
    {  // the file ends in the fractions
        std::vector<std::string> lines(good.begin(), good.begin() + 30);
        SessionBench r;
        EXPECT_EQ(ReadSimulationText(r.session, lines).stoppedAt, 31);
        EXPECT_NEAR(r.sim.stream[5].x[CompCO], 0.55, 1e-9);
    }
    {  // no fuel marker
        std::vector<std::string> lines(good.begin(), good.begin() + 67);
        SessionBench r;
        const ReadResult result = ReadSimulationText(r.session, lines);
        EXPECT_FALSE(result.complete);
        EXPECT_NEAR(r.sim.stream[6].x[CompAsh], 1, 1e-9);
    }
    {  // an unknown fuel type
        std::vector<std::string> lines = good;
        lines[68] = "Fuel Type = Peat   ";
        SessionBench r;
        EXPECT_FALSE(ReadSimulationText(r.session, lines).complete);
        EXPECT_EQ(r.frontend.messages(), std::vector<std::string>{"Unknown fuel type"});
        EXPECT_EQ(r.sim.fuel.fuelType, "Peat");
        EXPECT_EQ(r.sim.proximateBasis, 0);
    }
    {  // a gas ends the reading after the type
        std::vector<std::string> lines = good;
        lines[68] = "Fuel Type = Gas    ";
        SessionBench r;
        EXPECT_TRUE(ReadSimulationText(r.session, lines).complete);
        EXPECT_EQ(r.sim.fuel.fuelType, "Gas");
        EXPECT_EQ(r.sim.proximateBasis, 0);
    }
    {  // a proximate header without basis code
        std::vector<std::string> lines = good;
        lines[70] = "Proximate Analysis:               MAF       AF        MF        AR";
        SessionBench r;
        ReadSimulationText(r.session, lines);
        EXPECT_EQ(r.frontend.messages().at(0), "Analysis basis error");
        EXPECT_EQ(r.sim.proximateBasis, 0);
        EXPECT_EQ(r.sim.ultimateBasis, BasisAR);
    }
}

// A file someone edited: a fuel name with a letter beyond ASCII (one byte on disk, more in the
// program), and trailing blanks trimmed from the lines. Both read and write back in full.
TEST(SimulationFile, EditedFilesWithAccentedFuelNameAndTrimmedLinesReadBack)
{
    ScratchFolder folder;
    SessionBench w;
    BuildTestCase(w.sim);
    w.sim.fuel.fuelType = "Oil";
    w.sim.Data.SetFormula(CompFuel, "Kohle\u00e9");
    const std::string path = folder.File("edited.kos");
    ASSERT_TRUE(WriteSimulationFile(w.session, path).ok);
    std::optional<std::vector<std::string>> lines = ReadTextLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(Chars((*lines)[37], 1, 13), "Kohle\u00e9  (MAF)");
    for (int line : {37, 62}) EXPECT_EQ(CharCount((*lines)[static_cast<std::size_t>(line)]), 69) << line;
    for (std::string& line : *lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_EQ((*lines)[68], "Fuel Type = Oil");

    auto r = ReadBack(*lines, PointRegional());
    EXPECT_EQ(r->sim.fuel.fuelType, "Oil");
    EXPECT_NEAR(r->sim.stream[6].w[CompAsh], 1, 1e-9);
    EXPECT_NEAR(r->sim.fuel.lhvEntered, 27123.45, 1e-9);
    const std::vector<std::string> again = SimulationFileLines(r->session, "edited.kos");
    EXPECT_EQ(CharCount(again[37]), 69);
}

TEST(SimulationFile, ValueTooWideSurvivesTheRoundTripAndIsReportedOnce)
{
    ScratchFolder folder;
    SessionBench w;
    BuildTestCase(w.sim);
    w.sim.stream[5].Q = 123456.78;  // 9 characters for an 8-character field
    w.sim.stream[2].ratio = 1234.5678;
    w.sim.stream[3].Q = -98765432.1;  // only the exponent form fits
    w.sim.stream[6].Q = -1.5e120;     // only the exponent form without decimals fits
    const std::string path = folder.File("wide.kos");
    ASSERT_TRUE(WriteSimulationFile(w.session, path).ok);
    const std::vector<std::string> messages = w.frontend.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("wide.kos"), std::string::npos);
    EXPECT_NE(messages[0].find("Heat (MJ) of Product 1"), std::string::npos);
    EXPECT_NE(messages[0].find("Ratio (kmol) of Feed 2"), std::string::npos);

    SessionBench r;
    std::string name = path;
    ASSERT_TRUE(ReadSimulationFile(r.session, name, ""));
    EXPECT_DOUBLE_EQ(r.sim.stream[5].Q, 123456.8);
    EXPECT_DOUBLE_EQ(r.sim.stream[2].ratio, 1234.568);
    EXPECT_NEAR(r.sim.stream[3].Q, -98765432.1, 0.01 * 98765432.1);
    EXPECT_LT(r.sim.stream[3].Q, -9e7);
    EXPECT_NEAR(r.sim.stream[5].P, 30, 1e-9);  // the fields after it still in place
    EXPECT_DOUBLE_EQ(r.sim.stream[6].Q, -2e120);
    EXPECT_NEAR(r.sim.stream[7].Q, w.sim.stream[7].Q, 0.005 + 1e-9);
    EXPECT_NEAR(r.sim.stream[6].x[CompAsh], 1, 1e-9);  // and the lines after it read
}

TEST(SimulationFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    ScratchFolder folder;
    const std::string path = folder.File("case1.kos");
    ASSERT_TRUE(WriteFileAtomically(path, "old content\r\n").ok);

    SessionBench w;
    BuildTestCase(w.sim);
    // A disk that takes no more than 1000 bytes per file.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1000;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = WriteSimulationFile(w.session, path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ReadFileBytes(path).value_or(""), "old content\r\n");
    ASSERT_EQ(w.frontend.messages().size(), 1u);
    EXPECT_EQ(w.frontend.messages()[0].rfind("Could not save " + path + ": ", 0), 0u) << w.frontend.messages()[0];

    // The case is as it was before the save, also the fuel type the writer would have changed.
    w.frontend.calls.clear();
    w.sim.fuel.fuelType = "Peat";
    const std::string missing = folder.File("no-such-folder/case1.kos");
    EXPECT_FALSE(WriteSimulationFile(w.session, missing).ok);
    EXPECT_EQ(w.frontend.messages(),
              std::vector<std::string>{"Could not save " + missing + ": No such file or directory"});
    EXPECT_EQ(w.sim.fuel.fuelType, "Peat");
}

TEST(SimulationFile, EmptyOrMissingFileNames)
{
    SessionBench r;
    std::string empty;
    EXPECT_FALSE(ReadSimulationFile(r.session, empty, "old.kos"));
    EXPECT_EQ(empty, "");
    std::string missing = "/nonexistent-folder/x.kos";
    EXPECT_FALSE(ReadSimulationFile(r.session, missing, "old.kos"));
    EXPECT_EQ(r.frontend.messages(), std::vector<std::string>{});
}

// A file of no bytes ends before its header: it says nothing and keeps the caller's name, as a
// fuel or stream file does. A file whose first line is empty has a header of the wrong kind.
TEST(SimulationFile, EmptyFileEndsBeforeItsHeader)
{
    ScratchFolder folder;
    struct Case {
        std::string bytes;
        std::vector<std::string> messages;
        bool nameGivenBack;
    };
    const Case cases[] = {{"", {}, false}, {"\r\n", {"File is not Korvix.kos format"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const std::string path = folder.File("empty.kos");
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes).ok);
        SessionBench r;
        std::string name = path;
        EXPECT_FALSE(ReadSimulationFile(r.session, name, "previous.kos"));
        EXPECT_EQ(r.frontend.messages(), c.messages);
        EXPECT_EQ(name, c.nameGivenBack ? "previous.kos" : path);
        EXPECT_FALSE(r.sim.solved);
    }
}

// The approaches of a case, as written and as read back.
void SetTestApproaches(SimulationCase& sim)
{
    SetApproach(sim, 38, 125.5);
    SetApproach(sim, 39, -296.0123456789);
    SetApproach(sim, 37, 0.1 + 0.2);  // 17 digits to read back as the same double
}

TEST(SimulationFile, AdditionsOnlyForACaseThatHasThem)
{
    SessionBench w;
    BuildTestCase(w.sim);
    const std::vector<std::string> none = SimulationFileLines(w.session, "case1.kos");
    // An approach of 0 is no approach: the same file, line for line.
    SetApproach(w.sim, 36, 0.0);
    EXPECT_EQ(SimulationFileLines(w.session, "case1.kos"), none);

    SetTestApproaches(w.sim);
    const std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
    ASSERT_EQ(lines.size(), none.size() + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(none.size())), none);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{"[Additions]", "Approach 37 = 0.30000000000000004", "Approach 38 = 125.5",
                                        "Approach 39 = -296.0123456789", ""}));
}

TEST(SimulationFile, AdditionsRoundTripWithPointAndComma)
{
    const std::tuple<Regional, Regional> pairs[] = {{PointRegional(), PointRegional()},
                                                    {CommaRegional(), PointRegional()},
                                                    {PointRegional(), CommaRegional()},
                                                    {CommaRegional(), CommaRegional()}};
    for (const auto& [writeRegional, readRegional] : pairs) {
        SCOPED_TRACE("written with " + writeRegional.DecimalSeparator + ", read with " + readRegional.DecimalSeparator);
        SessionBench w(writeRegional);
        BuildTestCase(w.sim);
        SetTestApproaches(w.sim);
        const std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
        EXPECT_EQ(lines[lines.size() - 2], "Approach 39 = -296" + writeRegional.DecimalSeparator + "0123456789");
        auto r = ReadBack(lines, readRegional);
        EXPECT_EQ(r->frontend.messages(), std::vector<std::string>{});
        for (int q = 35; q <= 39; ++q)
            EXPECT_EQ(r->sim.approach[static_cast<std::size_t>(q - 34)],
                      w.sim.approach[static_cast<std::size_t>(q - 34)])
                << q;
    }
    // A file without the section reads as no approach, also into a case that had some.
    SessionBench w;
    BuildTestCase(w.sim);
    const std::vector<std::string> plain = SimulationFileLines(w.session, "case1.kos");
    SessionBench r;
    SetTestApproaches(r.sim);
    r.sim.unknownAdditions = {"Study = 3"};
    EXPECT_TRUE(ReadSimulationText(r.session, plain).complete);
    EXPECT_FALSE(HasApproach(r.sim));
    EXPECT_TRUE(r.sim.unknownAdditions.empty());
}

TEST(SimulationFile, UnknownAdditionsAreReportedOnceAndKept)
{
    SessionBench w;
    BuildTestCase(w.sim);
    SetApproach(w.sim, 35, 10.0);
    std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
    lines.insert(lines.end() - 1, {"Study points = 12,5", "Colour = blue"});
    auto r = ReadBack(lines, PointRegional());
    EXPECT_EQ(r->frontend.messages(),
              std::vector<std::string>{"unknown setting \"Study points\" ignored\runknown setting \"Colour\" ignored"});
    EXPECT_EQ(r->sim.approach[1], 10.0);
    // Saved again, they stand after the approaches as they were.
    const std::vector<std::string> again = SimulationFileLines(r->session, "case1.kos");
    EXPECT_EQ(
        std::vector<std::string>(again.end() - 5, again.end()),
        (std::vector<std::string>{"[Additions]", "Approach 35 = 10", "Study points = 12,5", "Colour = blue", ""}));
}

TEST(SimulationFile, ADamagedAdditionLineIsADamagedFileAtThatLine)
{
    SessionBench w;
    BuildTestCase(w.sim);
    SetTestApproaches(w.sim);
    const std::vector<std::string> good = SimulationFileLines(w.session, "case1.kos");
    const int first = static_cast<int>(good.size()) - 2;  // file line of "Approach 38 = 125.5"
    const std::pair<std::string, std::string> damaged[] = {
        {"Approach 38 125.5", "Key = value"},   // no " = "
        {"Approach 38 = 12x5", "no number"},    // a value that is no number
        {"Approach 38 = 1500", "-1000..1000"},  // an approach out of range
        {" = 3", "without a name"},
        {"Approach 38 = ", "no value"},
    };
    for (const auto& [line, reason] : damaged) {
        SCOPED_TRACE(line);
        std::vector<std::string> lines = good;
        lines[static_cast<std::size_t>(first - 1)] = line;
        SessionBench r;
        const ReadResult result = ReadSimulationText(r.session, lines);
        EXPECT_TRUE(result.damaged());
        EXPECT_EQ(result.stoppedAt, first);
        EXPECT_NE(result.reason.find(reason), std::string::npos) << result.reason;
        EXPECT_EQ(r.sim.stream[4].T, ToKelvin(-10));  // what came before stays
    }
}

// A study over Product 1's temperature and Feed 3's ratio, looking at one output of each kind.
StudySettings TestStudy()
{
    StudySettings study;
    study.inputs = {{522, 1300, 1450.5, 0.1 + 0.2}, {324, 0.35, 0.2, -0.05}};
    for (const char* text : {"522", "dry 503", "H2/CO 5", "CO+H2 5", "cold-gas efficiency", "carbon activity"})
        study.outputs.push_back(*ParseStudyOutput(text));
    return study;
}

TEST(SimulationFile, AStudyGoesAfterTheApproachesAndReadsBack)
{
    SessionBench w(CommaRegional());
    BuildTestCase(w.sim);
    SetApproach(w.sim, 38, 12.5);
    const std::vector<std::string> without = SimulationFileLines(w.session, "case1.kos");
    w.sim.study = TestStudy();
    const std::vector<std::string> lines = SimulationFileLines(w.session, "case1.kos");
    // The same file up to the section, and the study's lines after the approach.
    ASSERT_EQ(lines.size(), without.size() + 14);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 16),
              std::vector<std::string>(without.begin(), without.end() - 2));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 17, lines.end()),
              (std::vector<std::string>{
                  "[Additions]", "Approach 38 = 12,5", "Study input 1 = 522", "Study from 1 = 1300",
                  "Study to 1 = 1450,5", "Study step 1 = 0,30000000000000004", "Study input 2 = 324",
                  "Study from 2 = 0,35", "Study to 2 = 0,2", "Study step 2 = -0,05", "Study output 1 = 522",
                  "Study output 2 = dry 503", "Study output 3 = H2/CO 5", "Study output 4 = CO+H2 5",
                  "Study output 5 = cold-gas efficiency", "Study output 6 = carbon activity", ""}));
    for (const Regional& readRegional : {PointRegional(), CommaRegional()}) {
        auto r = ReadBack(lines, readRegional);
        EXPECT_EQ(r->frontend.messages(), std::vector<std::string>{});
        EXPECT_TRUE(r->sim.study == w.sim.study);
        // Written again under the same separator, the section is as it was.
        if (readRegional.DecimalSeparator == ",") {
            EXPECT_EQ(SimulationFileLines(r->session, "case1.kos"), lines);
        }
    }
    // Numbers of any size come back to the last bit, in the exponent form where they need it.
    w.sim.study.inputs[1] = {324, 1e-7, 2.5e300, -3.0000000000000004e-300};
    EXPECT_TRUE(ReadBack(SimulationFileLines(w.session, "case1.kos"), PointRegional())->sim.study == w.sim.study);
    // A case read from a file without a study has none, whatever the case held before.
    auto r = ReadBack(without, PointRegional());
    EXPECT_TRUE(r->sim.study.empty());
}

TEST(SimulationFile, AStudyLineThatCannotBeUsedIsADamagedFileAtThatLine)
{
    SessionBench w;
    BuildTestCase(w.sim);
    w.sim.study = TestStudy();
    const std::vector<std::string> good = SimulationFileLines(w.session, "case1.kos");
    const int input1 = static_cast<int>(good.size()) - 14;  // file line of "Study input 1 = 522"
    const struct {
        int line;
        std::string text, reason;
    } damaged[] = {
        {input1, "Study input 1 = 526", "cannot vary"},      // no stream quantity
        {input1, "Study input 1 = dry 503", "cannot vary"},  // no input
        {input1 + 1, "Study from 1 = 13x0", "no number"},
        {input1 + 3, "Study to 1 = 1450.5", "given twice"},      // in place of the step
        {input1 + 4, "Study output 9 = 324", "needs its four"},  // input 2 without its name
        {input1 + 8, "Study output 1 = H2/CO 8", "no output"},
        {input1 + 9, "Study output 1 = dry 503", "given twice"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines = good;
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        SessionBench r;
        const ReadResult result = ReadSimulationText(r.session, lines);
        EXPECT_TRUE(result.damaged());
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_TRUE(r.sim.study.empty());
    }
}

}  // namespace
}  // namespace korvix
