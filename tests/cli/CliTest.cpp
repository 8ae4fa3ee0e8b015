// Runs korvix-cli itself, as a script would: on the example cases, on broken cases built here,
// and with wrong command lines. Each test works in a folder of its own.
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "streams/StreamRoutines.h"
#include "support/CaseEditor.h"
#include "support/CliRun.h"
#include "support/RecordingFrontend.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = KORVIX_EXAMPLES;

using Result = test::ProgramResult;
using test::CaseEditor;
using test::Lines;
using test::ShellQuoted;
using test::Slurp;

class Cli : public test::ScratchTest {
protected:
    Cli() : test::ScratchTest("korvix-cli") {}

    void SetUp() override { WriteSettings(50); }

    // korvix.ini with the iteration settings real cases need (and a chosen MAXIT).
    void WriteSettings(int maxit) { ASSERT_TRUE(test::WriteRunSettings(dir, "Vertical", maxit)); }

    // korvix-cli with the arguments, run in the test's folder (run and sweep with its settings file).
    // environment, when given, is put in front of the program ("HOME=/x XDG_CONFIG_HOME=/y").
    Result Run(std::vector<std::string> args, bool withSettings = true, const std::string& environment = "")
    {
        if (withSettings && !args.empty() && (args[0] == "run" || args[0] == "sweep" || args[0] == "validate"))
            args.insert(args.end(), {"--settings", "korvix.ini"});
        return RunIn(dir, KORVIX_CLI, args, environment.empty() ? "" : "env " + environment);
    }
};

// The value after "label :" on a summary line.
std::string Field(const std::string& out, const std::string& label)
{
    for (const auto& l : Lines(out))
        if (l.rfind(label, 0) == 0) {
            const auto colon = l.find(':');
            if (colon == std::string::npos) return "";
            const auto first = l.find_first_not_of(' ', colon + 1);
            return first == std::string::npos ? "" : l.substr(first);
        }
    return "";
}

// The number that follows an unknown's label ("P 1 Temp") in the summary.
double UnknownValue(const std::string& out, const std::string& label)
{
    for (const auto& l : Lines(out))
        if (l.rfind("  " + label, 0) == 0) return std::strtod(l.c_str() + 2 + label.size(), nullptr);
    ADD_FAILURE() << "no unknown " << label << " in\n" << out;
    return NAN;
}

// The element rows of the summary: symbol -> {in, out, in - out}.
std::map<std::string, std::vector<double>> ElementRows(const std::string& out)
{
    std::map<std::string, std::vector<double>> rows;
    bool inTable = false;
    for (const auto& l : Lines(out)) {
        if (l.rfind("Element balances", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || l.size() < 3) continue;
        std::istringstream in(l);
        std::string symbol;
        double a, b, d;
        if (in >> symbol >> a >> b >> d) rows[symbol] = {a, b, d};
    }
    return rows;
}

struct ExampleCase {
    const char* file;
    const char* unknown;  // an unknown whose value must be physically sensible
    double low, high;     // the range it must fall in
    const char* carbon;   // the summary's carbon line ("" for none); graphite warns
};

// The ranges come from hand estimates: an oxygen-blown entrained-flow coal gasifier runs at
// 1300..1600 °C with about 0.9 kg of oxygen per kg of MAF coal (1.7..2.0 kmol of 95 % oxygen for
// the 58.6 kg of MAF coal in 1 kmol of Feed 1); an oil gasifier at 1150..1500 °C; a steam
// reformer at S/C 3 needs 150..350 MJ per kmol of natural gas; air from 1.01 to 6 bar (the file
// keeps two decimals) at an isentropic efficiency of 0.87 leaves at 298.15·(6/1.01)^0.2857 =
// 496.0 K isentropic, so 298.15 + 197.9/0.87 = 525.6 K (252 °C), within the range for a heat
// capacity that rises with T.
// The Texaco run I-1 at its measured 1370 °C: the fuel's 7849 MJ/h (LHV) less about 7270 MJ/h
// leaving as gas and carbon leaves some 580 MJ/h for about 1500 MJ/h of sensible heat and the
// 3 % loss, so some 900 MJ/h must be put in (Q near -700 MJ); with the 3 % loss instead, the
// heat balance leaves the gas several hundred kelvin colder.
// The carbon activities are a_C = p_CO² / (Kp · p_CO2) of the gas; that one of the pilot run at its
// computed 893 °C and 24 bar is above 1, and its full equilibrium holds graphite (10 % of the gas).
const ExampleCase ExampleCases[] = {
    {"01-coal-gasifier.kos", "P 1 Temp", 1300, 1600, "activity 0.086 in Product 1 (no graphite)"},
    {"02-coal-gasifier-1400C.kos", "F 2 Ratio", 1.7, 2.0, "activity 0.156 in Product 1 (no graphite)"},
    {"03-oil-gasifier.kos", "P 1 Temp", 1150, 1500, "activity 0.437 in Product 1 (no graphite)"},
    {"04-steam-reformer.kos", "F 1 Heat", 150, 350, "activity 0.213 in Product 1 (no graphite)"},
    {"05-air-compressor.kos", "P 1 Temp", 240, 262, ""},
    {"07-texaco-run-I-1.kos", "P 1 Temp", 750, 1050, "activity 1.978 in Product 1 (graphite would deposit)"},
    {"07-texaco-run-I-1-1370C.kos", "P 1 Heat", -900, -450, "activity 0.065 in Product 1 (no graphite)"},
};

TEST_F(Cli, EveryExampleConvergesWithClosedElementBalancesAndSensibleAnswer)
{
    std::size_t found = 0;
    for (const auto& entry : fs::directory_iterator(Examples))
        if (entry.path().extension() == ".kos") ++found;
    EXPECT_EQ(found, std::size(ExampleCases)) << "every example case needs its row here";

    for (const ExampleCase& ex : ExampleCases) {
        SCOPED_TRACE(ex.file);
        fs::remove(dir / "LAST.kos");
        const Result r = Run({"run", (Examples / ex.file).string(), "--decimal", "."});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(Field(r.out, "Result"), "converged");
        const auto rows = ElementRows(r.out);
        ASSERT_EQ(rows.size(), 5u) << r.out;
        for (const auto& [element, v] : rows) {
            EXPECT_NEAR(v[2], 0.0, 1e-6) << element;
            EXPECT_NEAR(v[0] - v[1], 0.0, 1e-6) << element;  // the printed totals agree too
        }
        const double value = UnknownValue(r.out, ex.unknown);
        EXPECT_GE(value, ex.low) << ex.unknown;
        EXPECT_LE(value, ex.high) << ex.unknown;
        EXPECT_EQ(Field(r.out, "Carbon"), ex.carbon);
        const bool graphite = std::string(ex.carbon).find("graphite would deposit") != std::string::npos;
        EXPECT_EQ(r.out.find("Warnings    : none\n") == std::string::npos, graphite) << r.out;
        EXPECT_EQ(r.out.find("  Warning: possible carbon lay down, try heterogeneous equations\n") != std::string::npos,
                  graphite)
            << r.out;
        EXPECT_TRUE(fs::exists(dir / "SAVE.kos"));
        EXPECT_TRUE(fs::exists(dir / "LAST.kos"));
    }
}

TEST_F(Cli, CoalGasifierGivesARawGasOfMostlyCarbonMonoxideAndHydrogen)
{
    const Result r = Run({"run", (Examples / "01-coal-gasifier.kos").string(), "--decimal", ".", "--no-autosave"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "SAVE.kos"));
    // Dry raw gas of an oxygen-blown coal gasifier: CO + H2 above 90 %, CO2 below 10 %.
    double co = 0, h2 = 0, co2 = 0;
    for (const auto& l : Lines(r.out)) {
        std::istringstream in(l);
        std::string name;
        double wet = 0, dry = 0;
        if (!(in >> name >> wet >> dry)) continue;
        if (name == "CO") co = dry;
        if (name == "H2") h2 = dry;
        if (name == "CO2") co2 = dry;
    }
    EXPECT_GT(co + h2, 0.90);
    EXPECT_LT(co2, 0.10);
    EXPECT_GT(co2, 0.0);
}

// A figure wider than its column of the summary keeps its leading digits (in exponent form);
// cut to its last characters it would read as a different number.
TEST_F(Cli, SummaryShowsAWideFigureAsTheSameNumber)
{
    CaseEditor air(Examples / "05-air-compressor.kos");
    air.sim.stream[1].ratio = air.sim.stream[5].ratio = 1e6;
    air.Save(dir / "big.kos");
    const Result r = Run({"run", "big.kos", "--decimal", ".", "--no-autosave"});
    // The heat balance of a million kmol may stall at its rounding floor above TOLABS.
    ASSERT_TRUE(r.status == 0 || r.status == 3) << r.out << r.err;
    const auto rows = ElementRows(r.out);
    ASSERT_EQ(rows.count("N"), 1u) << r.out;
    EXPECT_NEAR(rows.at("N")[0], 1.5616e6, 100) << r.out;
    EXPECT_NEAR(rows.at("N")[1], 1.5616e6, 100) << r.out;
    EXPECT_NEAR(std::strtod(Field(r.out, "Product 1").c_str(), nullptr), 249.57, 0.01);
}

// A run of a file has no neighbour to start from: the Newton iteration, then the damped one from
// the file's start values. The result names the method that solved it; a root that only has
// negative fractions is not physical, exit status 6, and the solved case is still written.
TEST_F(Cli, RunSaysWhichIterationSolvedItAndWhenTheRootIsNotPhysical)
{
    struct Case {
        double oxygen;  // Feed 2's ratio, with Product 1 at 10.7 bar and 0.37 kmol of steam
        int status;
        const char* result;
    };
    for (const Case c : {Case{2.17, 0, "converged (damped Newton)"}, Case{1.0, 6, "not physical"}}) {
        SCOPED_TRACE(c.result);
        CaseEditor edited(Examples / "01-coal-gasifier.kos");
        edited.sim.stream[2].ratio = c.oxygen;
        edited.sim.stream[3].ratio = 0.37;
        edited.sim.stream[Product1].P = 10.7;
        edited.Save(dir / "edited.kos");
        fs::remove(dir / "out.kos");
        const Result r = Run({"run", "edited.kos", "-o", "out.kos", "--decimal", ".", "--no-autosave"});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(Field(r.out, "Result"), c.result) << r.out;
        EXPECT_TRUE(fs::exists(dir / "out.kos"));
        const bool physical = c.status == 0;
        EXPECT_EQ(r.out.find("not physical; the values below solve the equations") == std::string::npos, physical);
        EXPECT_EQ(r.err.find("Not physical: the equations are solved") == std::string::npos, physical) << r.err;
        // The Newton iteration's own end is told only when nothing mended it.
        EXPECT_EQ(r.err.find("Maximum nr. of iterations reached"), std::string::npos) << r.err;
    }
}

TEST_F(Cli, RunWritesTheSolvedCaseAndTheCsvAndTheSolvedCaseRunsAgain)
{
    const Result r = Run({"run", (Examples / "05-air-compressor.kos").string(), "-o", "solved.kos", "--csv", "out.csv",
                          "--layout", "horizontal", "--decimal", ",", "--no-autosave"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto csv = Lines(Slurp(dir / "out.csv"));
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[3], "End of export file");
    EXPECT_EQ(std::count(csv[2].begin(), csv[2].end(), ';'), 43);  // 44 cells, ";" under a comma
    EXPECT_NE(csv[2].find(','), std::string::npos);
    EXPECT_NE(Field(r.out, "Chi").find(','), std::string::npos);  // the summary follows --decimal too

    const std::string solved = Slurp(dir / "solved.kos");
    EXPECT_EQ(solved.rfind("KORVIX.kos 2.01d  solved.kos: ", 0), 0u);
    EXPECT_NE(solved.find("Decimal = 1,0"), std::string::npos);
    EXPECT_EQ(solved.find("Not Solved..."), std::string::npos);
    const Result again = Run({"run", "solved.kos", "--no-autosave"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Field(again.out, "Result"), "converged");
}

TEST_F(Cli, ExitStatusTellsHowTheRunEnded)
{
    // Two unknowns and one target function: the input check refuses it.
    {
        CaseEditor e(Examples / "05-air-compressor.kos");
        e.sim.nE = 1;
        e.Save(dir / "not-square.kos");
    }
    // Compression replaced by the fraction sum of Feed 1, which no unknown changes: the
    // Jacobian gets an all-zero row and the iteration is aborted.
    {
        CaseEditor e(Examples / "05-air-compressor.kos");
        for (int i = 1; i <= e.sim.nE; ++i)
            if (e.sim.ListE[i] == EqCompression) e.sim.ListE[i] = EqFirstSum;
        e.Save(dir / "zero-row.kos");
    }
    std::ofstream(dir / "garbage.kos") << "not a case\r\n";

    fs::create_directory(dir / "folder.kos");

    struct Row {
        std::vector<std::string> args;
        int maxit;
        int status;
        const char* result;  // the Result line, "" when none is printed
        const char* chi;     // the Chi line, "" when none is printed or it is not checked
        const char* err;     // a text standard error must hold
    };
    const Row rows[] = {
        {{"run", (Examples / "01-coal-gasifier.kos").string()}, 50, 0, "converged", "", ""},
        {{"run", (Examples / "01-coal-gasifier.kos").string()},
         3,
         3,
         "iteration limit",
         "",
         "Maximum nr. of iterations reached"},
        {{"run", "not-square.kos"},
         50,
         1,
         "input check failed (code 1: Number of variables > number of equations)",
         "",
         "Number of variables > number of equations"},
        // A failed iteration has no mean residual: no "0.000E+00" that would read as solved.
        {{"run", "zero-row.kos"},
         50,
         2,
         "aborted (Undefined input error will cause division by zero. / Use Tools/View Jacobian to determine "
         "missing data.)",
         "-",
         "Undefined input error"},
        {{"run", "no-such-file.kos"}, 50, 4, "", "", "cannot read no-such-file.kos: no such file"},
        {{"run", "folder.kos"}, 50, 4, "", "", "cannot read folder.kos: it is a folder"},
        {{"run", "garbage.kos"}, 50, 4, "", "", "garbage.kos is not a Korvix simulation file"},
        {{"run", (Examples / "06-bituminous-coal.kof").string()}, 50, 4, "", "", "is not a Korvix simulation file"},
        {{"report", "no-such-file.kos"}, 50, 4, "", "", "no such file"},
        {{"fuel", "garbage.kos"}, 50, 4, "", "", "garbage.kos is not a Korvix fuel file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1] + " MAXIT " + std::to_string(row.maxit));
        WriteSettings(row.maxit);
        const Result r = Run(row.args);
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        EXPECT_EQ(Field(r.out, "Result"), row.result);
        if (*row.chi != '\0') {
            EXPECT_EQ(Field(r.out, "Chi"), row.chi);
        }
        EXPECT_NE(r.err.find("korvix-cli: "), std::string::npos);
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
    const Result missingSettings = Run({"run", (Examples / "05-air-compressor.kos").string(), "--settings", "none.ini"},
                                       false);
    EXPECT_EQ(missingSettings.status, 4);
    EXPECT_NE(missingSettings.err.find("none.ini"), std::string::npos);
}

TEST_F(Cli, SettingsComeFromTheDesktopFileWhichStaysUntouchedOrFromBatchDefaults)
{
    if (fs::exists(fs::path(KORVIX_CLI).parent_path() / "korvix.ini"))
        GTEST_SKIP() << "a korvix.ini beside the program would be read";
    const std::string example = (Examples / "01-coal-gasifier.kos").string();
    const fs::path home = dir / "home";
    fs::create_directories(home / "config" / "korvix");
    const std::string environment = "HOME=" + ShellQuoted(home.string()) +
                                    " XDG_CONFIG_HOME=" + ShellQuoted((home / "config").string());

    // No file anywhere: the defaults MAXIT 50, TOLABS 1E-10, TOLREL 0.01, which the case reaches.
    const Result defaults = Run({"run", example, "--no-autosave"}, false, environment);
    EXPECT_EQ(defaults.status, 0) << defaults.out << defaults.err;
    EXPECT_NE(defaults.err.find("no settings file korvix.ini found; using MAXIT 50, TOLABS 1E-10, TOLREL 0.01"),
              std::string::npos)
        << defaults.err;
    EXPECT_FALSE(fs::exists(home / "config" / "korvix" / "korvix.ini"));

    // The desktop program's file in the configuration folder, with an iteration limit of 3.
    WriteSettings(3);
    fs::copy_file(dir / "korvix.ini", home / "config" / "korvix" / "korvix.ini");
    const std::string before = Slurp(home / "config" / "korvix" / "korvix.ini");
    const Result fromFile = Run({"run", example, "--no-autosave"}, false, environment);
    EXPECT_EQ(fromFile.status, 3) << fromFile.out << fromFile.err;
    EXPECT_EQ(Field(fromFile.out, "Iterations"), "3");
    EXPECT_EQ(fromFile.err.find("no settings file"), std::string::npos);
    EXPECT_EQ(Slurp(home / "config" / "korvix" / "korvix.ini"), before);

    // A damaged file read up to its MAXIT: the batch tolerances stand for the rest (zeros
    // would make TOLREL 0, which no real case meets), and the user is told.
    std::ofstream(home / "config" / "korvix" / "korvix.ini", std::ios::binary)
        << "[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    = 40\r\nTOLABS   = rubbish\r\n";
    const Result damaged = Run({"run", example, "--no-autosave"}, false, environment);
    EXPECT_EQ(damaged.status, 0) << damaged.out << damaged.err;
    EXPECT_NE(damaged.err.find("korvix.ini: line 5 (TOLABS   = rubbish) cannot be used; MAXIT 40, TOLABS 1E-10, "
                               "TOLREL .01 used"),
              std::string::npos)
        << damaged.err;

    // Values a run cannot work with are named and replaced as well.
    std::ofstream(home / "config" / "korvix" / "korvix.ini", std::ios::binary)
        << "[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    =-5 \r\nTOLABS   = 1E-10 \r\n"
           "TOLREL   =-.01 \r\n";
    const Result negative = Run({"run", example, "--no-autosave"}, false, environment);
    EXPECT_EQ(negative.status, 0) << negative.out << negative.err;
    EXPECT_NE(negative.err.find("korvix.ini: MAXIT -5 cannot be used, TOLREL -.01 cannot be used; MAXIT 50, "
                                "TOLABS 1E-10, TOLREL .01 used"),
              std::string::npos)
        << negative.err;
}

TEST_F(Cli, BadCommandLinesStopWithAMessageAndWriteNothing)
{
    const std::string example = (Examples / "01-coal-gasifier.kos").string();
    const std::vector<std::vector<std::string>> bad = {
        {"sweep", example, "--vary", "224", "--csv", "s.csv"},
        {"sweep", example, "--vary", "x=1:2:1", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=1:2", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=1:2:0", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=2:1:0.5", "--csv", "s.csv"},
        {"sweep", example, "--vary", "999=1:2:1", "--csv", "s.csv"},
        {"sweep", example, "--vary", "826=1:2:1", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=1.7:a:0.1", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=1:1E18:1", "--csv", "s.csv"},
        {"sweep", example, "--vary", "224=1.7:1.9:0.1"},                      // no --csv
        {"sweep", example, "--vary", "522=1300:1500:100", "--csv", "s.csv"},  // an unknown of the case
        {"run", example, "--vary", "224=1:2:1"},
        {"run", example, "--layout", "diagonal", "--csv", "s.csv"},
        {"run", example, "--decimal", ";"},
        {"run", example, "--frobnicate"},
        {"run", example, "--approach", "34=10"},    // no equilibrium relation
        {"run", example, "--approach", "39=1001"},  // beyond 1000 K
        {"run", example, "--approach", "39"},
        {"check", example, "--approach", "39=10"},
        {"run", example, "--fit", "39"},  // an option of validate
        {"validate", "--fit", "40"},
        {"validate", "a", "b"},
        {"sweep", example, "--vary", "939=-1200:0:100", "--csv", "s.csv"},
        {"report", example, "--no-autosave"},
        {"fuel", (Examples / "06-bituminous-coal.kof").string(), "--settings", "korvix.ini"},
        {"run"},
        {"explode", example},
        {},
    };
    for (const auto& args : bad) {
        std::string text;
        for (const auto& a : args) text += a + " ";
        SCOPED_TRACE(text);
        const Result r = Run(args);
        EXPECT_EQ(r.status, 64) << r.out << r.err;
        EXPECT_NE(r.err.find("korvix-cli: "), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "s.csv"));
        EXPECT_FALSE(fs::exists(dir / "SAVE.kos"));
    }
}

TEST_F(Cli, HelpDocumentsEveryCommandOptionAndExitStatus)
{
    const Result r = Run({"--help"}, false);
    EXPECT_EQ(r.status, 0);
    for (const char* word :
         {"run", "report", "fuel", "sweep", "-o OUT.kos", "--csv", "--layout", "--vary", "--no-autosave", "--decimal",
          "--settings", "--help", "korvix.ini", "MAXIT 50", "TOLABS 1E-10", "TOLREL 0.01", "522"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    for (const char* status : {"  0 ", "  1 ", "  2 ", "  3 ", "  4 ", "  5 ", "  64 "})
        EXPECT_NE(r.out.find(status), std::string::npos) << "exit status" << status;
}

// One CSV row split into cells.
std::vector<std::string> Cells(const std::string& line, char sep)
{
    std::vector<std::string> cells;
    std::string cell;
    for (char ch : line) {
        if (ch == sep) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += ch;
        }
    }
    cells.push_back(cell);
    return cells;
}

TEST_F(Cli, SweepWritesOneRowPerValueEachFromTheLastSolution)
{
    const Result r = Run({"sweep", (Examples / "01-coal-gasifier.kos").string(), "--vary", "224=1.75:1.85:0.05",
                          "--csv", "sweep.csv", "--decimal", ".", "--no-autosave"});
    // A point may end at MAXIT with its residual at the rounding floor, where the mean residual
    // can alternate between two values and never stall; its values are solved all the same.
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.out << r.err;
    const auto csv = Lines(Slurp(dir / "sweep.csv"));
    ASSERT_EQ(csv.size(), 2u + 3u + 1u);
    EXPECT_EQ(csv.back(), "End of export file");
    const auto captions = Cells(csv[0], ',');
    ASSERT_EQ(captions.size(), 44u + 1u + 5u);
    EXPECT_EQ(captions[44], "F 2 Ratio");
    EXPECT_EQ(captions[45], "Status");

    const double oxygen[] = {1.75, 1.80, 1.85};
    double lastTemperature = 0;
    for (int i = 0; i < 3; ++i) {
        const auto cells = Cells(csv[static_cast<std::size_t>(2 + i)], ',');
        ASSERT_EQ(cells.size(), captions.size());
        EXPECT_TRUE(cells[45] == "converged" || cells[45] == "iteration limit") << cells[45];
        EXPECT_LT(std::strtod(cells[47].c_str(), nullptr), 1E-10);  // Chi
        EXPECT_NEAR(std::strtod(cells[44].c_str(), nullptr), oxygen[i], 1e-12);
        EXPECT_NEAR(std::strtod(cells[13].c_str(), nullptr), oxygen[i], 1e-4);  // "F2 Oxygen": the value was used
        // More oxygen burns more of the coal: the gasifier runs hotter.
        const double temperature = std::strtod(cells[0].c_str(), nullptr);
        EXPECT_GT(temperature, lastTemperature);
        lastTemperature = temperature;
    }
}

// On a machine whose decimal separator the files' code page lacks (Pashto uses U+066B), the
// sweep's file takes "." as the CSV export does; a "?" there would read as no number at all.
TEST_F(Cli, SweepFileOfAMachineWithoutACodePageSeparatorUsesAPoint)
{
    const std::string build = "localedef -i ps_AF -f UTF-8 " + ShellQuoted((dir / "ps_AF.UTF-8").string()) +
                              " >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0 || !fs::exists(dir / "ps_AF.UTF-8"))
        GTEST_SKIP() << "this machine cannot build the ps_AF locale (Debian package locales)";
    // The C library keeps the locale path it loaded from to the end; under the leak checker that
    // is no leak of this program's.
    std::ofstream(dir / "lsan.supp") << "leak:__argz_add_sep\n";
    const Result r = Run({"sweep", (Examples / "01-coal-gasifier.kos").string(), "--vary", "224=1.8:1.8:1", "--csv",
                          "sweep.csv", "--no-autosave"},
                         true,
                         "LOCPATH=" + ShellQuoted(dir.string()) + " LC_ALL=ps_AF.UTF-8 LSAN_OPTIONS=suppressions=" +
                             ShellQuoted((dir / "lsan.supp").string()));
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.out << r.err;
    EXPECT_NE(r.out.find("\u066b"), std::string::npos) << "the run did not take the locale:\n" << r.out;
    const auto csv = Lines(Slurp(dir / "sweep.csv"));
    ASSERT_EQ(csv.size(), 2u + 1u + 1u);
    EXPECT_EQ(csv[2].find('?'), std::string::npos) << csv[2];
    const auto cells = Cells(csv[2], ',');
    ASSERT_GT(cells.size(), 47u);
    EXPECT_GT(std::strtod(cells[0].c_str(), nullptr), 1300);  // the gas temperature, 1456.7
    EXPECT_EQ(cells[44], " 1.8");
}

TEST_F(Cli, SweepReportsAFailedPointAndGoesOn)
{
    // Product 1 at -10 bar is refused by the input check; 30 bar is the case as given.
    const Result r = Run({"sweep", (Examples / "01-coal-gasifier.kos").string(), "--vary", "523=-10:30:40", "--csv",
                          "sweep.csv", "--decimal", ".", "--no-autosave"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const auto csv = Lines(Slurp(dir / "sweep.csv"));
    ASSERT_EQ(csv.size(), 2u + 2u + 1u);
    const auto failed = Cells(csv[2], ',');
    const auto fine = Cells(csv[3], ',');
    ASSERT_EQ(failed.size(), 50u);
    ASSERT_EQ(fine.size(), 50u);
    EXPECT_EQ(failed[45], "input check failed");
    EXPECT_EQ(failed[48], "Pressure in stream  5 zero or invalid");
    EXPECT_EQ(failed[0], "");  // no values for a point that did not run
    EXPECT_EQ(fine[45], "converged");
    EXPECT_NE(r.out.find("point 1 of 2"), std::string::npos);
    EXPECT_NE(r.out.find("input check failed"), std::string::npos);

    // Three iterations from the start values at 1000 °C end far from the answer, with negative
    // amounts: the message names the limit as well as the warnings.
    WriteSettings(3);
    const Result limit = Run({"sweep", (Examples / "02-coal-gasifier-1400C.kos").string(), "--vary", "522=1000:1000:1",
                              "--csv", "limit.csv", "--decimal", ".", "--no-autosave"});
    EXPECT_EQ(limit.status, 3) << limit.out << limit.err;
    const auto rows = Lines(Slurp(dir / "limit.csv"));
    ASSERT_EQ(rows.size(), 2u + 1u + 1u);
    const auto cells = Cells(rows[2], ',');
    ASSERT_EQ(cells.size(), 50u);
    EXPECT_EQ(cells[45], "iteration limit");
    EXPECT_EQ(cells[48].rfind("Maximum nr. of iterations reached / Warning: Negative", 0), 0u) << cells[48];
}

// A damaged case or fuel file is refused with exit status 4 and a message naming the line: a
// report of the half-read case, or a run that still converges, would pass for the file's own.
// The runs keep their autosaves on, so a run that started would leave SAVE.kos behind.
TEST_F(Cli, DamagedCaseOrFuelExitsFourAndIsNotRun)
{
    const std::string whole = Slurp(Examples / "04-steam-reformer.kos");
    // Cut after the 40th line, in the mole fractions: the mass fractions are missing.
    std::size_t at = 0;
    for (int n = 0; n < 40; ++n) at = whole.find('\n', at) + 1;
    std::ofstream(dir / "cut.kos", std::ios::binary) << whole.substr(0, at);
    // The fuel-type line 69 of the gas case deleted: the case would still solve.
    const std::size_t type = whole.find("Fuel Type");
    ASSERT_NE(type, std::string::npos);
    std::ofstream(dir / "no-type.kos", std::ios::binary)
        << whole.substr(0, type) + whole.substr(whole.find('\n', type) + 1);
    // An equation number with a typo on line 5.
    std::string typo = Slurp(Examples / "01-coal-gasifier.kos");
    const std::size_t list = typo.find("  10  21");
    ASSERT_NE(list, std::string::npos);
    typo.replace(list, 8, "  1x  21");
    std::ofstream(dir / "typo.kos", std::ios::binary) << typo;
    // A fuel file whose moisture is no number.
    std::string fuel = Slurp(Examples / "06-bituminous-coal.kof");
    const std::size_t moisture = fuel.find("Moisture            ");
    ASSERT_NE(moisture, std::string::npos);
    fuel.replace(moisture + 20, 10, "    0.08x0");
    std::ofstream(dir / "bad.kof", std::ios::binary) << fuel;

    struct Row {
        std::vector<std::string> args;
        const char* err;
    };
    const Row rows[] = {
        {{"report", "cut.kos"}, "cut.kos is damaged at line 43: the file ends before this line"},
        {{"run", "cut.kos"}, "cut.kos is damaged at line 43"},
        {{"sweep", "cut.kos", "--vary", "113=20:30:10", "--csv", "s.csv"}, "cut.kos is damaged at line 43"},
        {{"run", "no-type.kos"}, "no-type.kos is damaged at line 69: \"Fuel Type =\" expected in columns 1-12"},
        {{"run", "typo.kos"}, "typo.kos is damaged at line 5: no whole number in columns 20-23 (\"1x\")"},
        {{"fuel", "bad.kof"}, "bad.kof is damaged at line 8: no number in columns 21-30 (\"0.08x0\")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        const Result r = Run(row.args);
        EXPECT_EQ(r.status, 4) << r.out << r.err;
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / "SAVE.kos"));
        EXPECT_FALSE(fs::exists(dir / "s.csv"));
    }
    // The whole file reads without the note.
    const Result intact = Run({"report", (Examples / "04-steam-reformer.kos").string()});
    EXPECT_EQ(intact.status, 0);
    EXPECT_EQ(intact.err.find("damaged"), std::string::npos) << intact.err;
}

TEST_F(Cli, FuelAndReportPrintTheirLines)
{
    const Result fuel = Run({"fuel", (Examples / "06-bituminous-coal.kof").string(), "--decimal", "."}, false);
    ASSERT_EQ(fuel.status, 0) << fuel.err;
    // The MAF carbon of 0.672 / (1 - 0.08 - 0.12) = 0.84.
    EXPECT_NE(fuel.out.find("Carbon                  0.6720    0.8400"), std::string::npos) << fuel.out;
    EXPECT_NE(fuel.out.find("Hypothetical MoleWeight (MAF)      :    100.00"), std::string::npos) << fuel.out;

    const Result report = Run({"report", (Examples / "01-coal-gasifier.kos").string(), "--decimal", "."}, false);
    ASSERT_EQ(report.status, 0) << report.err;
    const auto lines = Lines(report.out);
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(lines[0].rfind("KORVIX.kos 2.01d  01-coal-gasifier.kos: ", 0), 0u);
    EXPECT_NE(report.out.find("Not Solved..."), std::string::npos);
}

TEST(Examples, StreamFilesHoldWholeStreams)
{
    for (const char* name : {"06-oxygen-95.kog", "06-steam-30bar-350C.kog"}) {
        SCOPED_TRACE(name);
        test::SessionBench b(Regional{}, ProgramSettings{});
        const SimulationCase& sim = b.sim;
        ResetAll(b.sim, b.frontend);
        std::string path = (Examples / name).string();
        const ReadResult read = ReadStreamFile(b.session, 2, path, "");
        EXPECT_TRUE(read.complete);
        EXPECT_TRUE(b.frontend.messages().empty());
        EXPECT_NEAR(FractionSum(sim, 2, 1), 1.0, 1e-12);
        EXPECT_NEAR(FractionSum(sim, 2, 2), 1.0, 1e-9);
        EXPECT_EQ(sim.stream[2].P, 30.0);
    }
}

TEST_F(Cli, ValidateSolvesEveryCaseOfTheExamplesAndWritesTheTableAsCsv)
{
    const Result r = Run({"validate", Examples.string(), "--csv", "v.csv", "--decimal", "."});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const char* set : {"Set: Texaco I-1 heat balance (1 of 1 cases solved", "Set: Texaco I-1 1370 C (1 of 1",
                            "Set: Downdraft heat balance (9 of 9", "Set: Downdraft 1150 K (9 of 9"})
        EXPECT_NE(r.out.find(set), std::string::npos) << set;
    EXPECT_FALSE(fs::exists(dir / "SAVE.kos"));  // the cases run without autosaves

    // A row per case and species: 2 x 9 runs with five species, 2 Texaco cases with six; then
    // the mean absolute errors of the four sets, per species and over all.
    const auto csv = Lines(Slurp(dir / "v.csv"));
    ASSERT_EQ(csv.size(), 1u + 2 * 9 * 5 + 2 * 6 + 2 * (5 + 1) + 2 * (6 + 1));
    EXPECT_EQ(csv[0],
              "Set,Run,Case,Status,T out (K),T measured (K),Species,Measured (vol %),Computed (vol %),Difference");
    std::map<std::pair<std::string, std::string>, std::pair<double, int>> sums;  // (set, species) -> (sum |d|, n)
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const auto cells = Cells(csv[i], ',');
        ASSERT_EQ(cells.size(), 10u) << csv[i];
        const double difference = std::strtod(cells[9].c_str(), nullptr);
        if (cells[1] == "mean absolute error") {
            if (cells[6] == "all") continue;
            const auto [sum, n] = sums[{cells[0], cells[6]}];
            EXPECT_NEAR(difference, sum / n, 1e-3) << csv[i];
            continue;
        }
        EXPECT_EQ(cells[3], "converged") << csv[i];
        const double measured = std::strtod(cells[7].c_str(), nullptr),
                     computed = std::strtod(cells[8].c_str(), nullptr);
        EXPECT_NEAR(difference, computed - measured, 2e-4) << csv[i];
        auto& [sum, n] = sums[{cells[0], cells[6]}];
        sum += std::fabs(difference);
        ++n;
    }
}

TEST_F(Cli, RunAndSweepTakeTheApproachOfTheCommandLine)
{
    const std::string example = (Examples / "validation/downdraft-jayah-2003/run-1-1150K.kos").string();
    const Result plain = Run({"run", example, "--no-autosave", "--decimal", "."});
    const Result cooler = Run(
        {"run", example, "--no-autosave", "--decimal", ".", "--approach", "39=-300", "-o", "a.kos"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(cooler.status, 0) << cooler.err;
    // Steam reforming at 850 K leaves methane that 1150 K would reform.
    EXPECT_GT(UnknownValue(cooler.out, "P 1 CH4"), 100 * UnknownValue(plain.out, "P 1 CH4"));
    const auto file = Lines(Slurp(dir / "a.kos"));
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(file.end() - 3, file.end()),
              (std::vector<std::string>{"[Additions]", "Approach 39 = -300", ""}));

    const Result sweep = Run({"sweep", example, "--vary", "939=-300:0:150", "--csv", "s.csv", "--decimal", ".",
                              "--no-autosave", "--shard", "1/1"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto csv = Lines(Slurp(dir / "s.csv"));
    ASSERT_EQ(csv.size(), 1u + 2u + 3u + 1u);
    const auto captions = Cells(csv[1], ','), units = Cells(csv[2], ',');
    EXPECT_EQ(captions[44], "Approach 39");
    EXPECT_EQ(units[44], "K");
    const auto ch4 = std::find(captions.begin(), captions.end(), "CH4");  // Product 1's, the only CH4 column
    ASSERT_NE(ch4, captions.end());
    double lastMethane = 1;
    for (int i = 0; i < 3; ++i) {
        const auto cells = Cells(csv[static_cast<std::size_t>(3 + i)], ',');
        EXPECT_EQ(cells[45], "converged");
        const double methane = std::strtod(cells[static_cast<std::size_t>(ch4 - captions.begin())].c_str(), nullptr);
        EXPECT_LT(methane, lastMethane) << "approach " << cells[44];
        lastMethane = methane;
    }
    // The approaches of the command line decide the rows: they are part of the sweep's fingerprint.
    const Result shifted = Run({"sweep", example, "--vary", "939=-300:0:150", "--csv", "t.csv", "--decimal", ".",
                                "--no-autosave", "--shard", "1/1", "--approach", "38=50"});
    ASSERT_EQ(shifted.status, 0) << shifted.err;
    EXPECT_NE(Lines(Slurp(dir / "t.csv")).at(0), csv[0]);
}

}  // namespace
}  // namespace korvix
