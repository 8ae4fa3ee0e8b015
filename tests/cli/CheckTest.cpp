// korvix-cli check, and the warnings of run, on the example cases and on cases ticked wrongly.
#include "casemodel/SimulationCase.h"
#include "support/CaseEditor.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

using Output = test::ProgramResult;

class CheckCommand : public test::ScratchTest {
protected:
    CheckCommand() : test::ScratchTest("korvix-check") {}

    void SetUp() override { ASSERT_TRUE(test::WriteRunSettings(dir)); }

    Output Cli(const std::vector<std::string>& args) { return Run(KORVIX_CLI, args); }

    // An example case with one target function replaced by another, written to the test's folder.
    fs::path Replaced(const std::string& example, int from, int to, const std::string& name)
    {
        test::CaseEditor edited(fs::path(KORVIX_EXAMPLES) / example);
        SimulationCase& sim = edited.sim;
        bool found = false;
        for (int i = 1; i <= sim.nE; ++i)
            if (sim.ListE[i] == from) {
                sim.ListE[i] = to;
                found = true;
            }
        EXPECT_TRUE(found) << from;
        if (to == 0) --sim.nE;  // dropped: it was the last entry
        fs::path out = dir / name;
        edited.Save(out);
        return out;
    }
};

TEST_F(CheckCommand, ExamplesPassWithoutFindings)
{
    for (const char* name :
         {"01-coal-gasifier.kos", "02-coal-gasifier-1400C.kos", "03-oil-gasifier.kos", "04-steam-reformer.kos",
          "05-air-compressor.kos", "07-texaco-run-I-1.kos", "07-texaco-run-I-1-1370C.kos"}) {
        SCOPED_TRACE(name);
        const Output r = Cli({"check", (fs::path(KORVIX_EXAMPLES) / name).string()});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("Input check : Checking of input complete, no errors found..."), std::string::npos);
        EXPECT_NE(r.out.find("target functions: square, structurally regular\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Findings    : none\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CheckCommand, SingularOrNotSquareExitsWithOne)
{
    // The compressor's relation replaced by the fraction sum of Feed 1, which no unknown changes.
    const fs::path zeroRow = Replaced("05-air-compressor.kos", EqCompression, EqFirstSum, "zero-row.kos");
    Output r = Cli({"check", zeroRow.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Case        : " + zeroRow.string() +
                         "\n"
                         "Input check : Checking of input complete, no errors found...\n"
                         "System      : 2 unknowns, 2 target functions: square, singular in structure\n"
                         "Findings    :\n"
                         "  Sum of fractions of Feed 1 does not depend on any unknown\n");

    // The run goes on as before: the warnings come before the iteration's own message.
    r = Cli({"run", zeroRow.string(), "--settings", "korvix.ini", "--no-autosave"});
    EXPECT_EQ(r.status, 2);
    const auto warning = r.err.find("korvix-cli: Warning: Sum of fractions of Feed 1 does not depend on any unknown\n");
    const auto aborted = r.err.find("Undefined input error will cause division by zero.");
    ASSERT_NE(warning, std::string::npos) << r.err;
    EXPECT_LT(warning, aborted) << r.err;

    // One target function dropped: the input check refuses the counts.
    const fs::path short1 = Replaced("05-air-compressor.kos", EqCompression, 0, "short.kos");
    r = Cli({"check", short1.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Input check : Number of variables > number of equations (code 1)\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("System      : 2 unknowns, 1 target function: not square\n"), std::string::npos) << r.out;

    r = Cli({"check", "no-such-file.kos"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("cannot read no-such-file.kos"), std::string::npos);
    r = Cli({"check"});
    EXPECT_EQ(r.status, 64);
}

// Dependences that hold whatever the values exit 1; run still runs such a case, and when its
// iteration fails it prints the findings where it stopped.
TEST_F(CheckCommand, DependentRelationsExitWithOne)
{
    // Steam reforming in place of the Boudouard-free set: water gas and Boudouard for steam
    // reforming and COS formation, beside the CO shift.
    test::CaseEditor edited(fs::path(KORVIX_EXAMPLES) / "01-coal-gasifier.kos");
    for (int i = 1; i <= edited.sim.nE; ++i) {
        if (edited.sim.ListE[i] == EqSteamReforming) edited.sim.ListE[i] = EqFirstEquilibrium;
        if (edited.sim.ListE[i] == EqFirstFormation + 2) edited.sim.ListE[i] = EqFirstEquilibrium + 1;
    }
    const fs::path path = dir / "water-gas.kos";
    edited.Save(path);
    const std::string finding = "Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium are dependent "
                                "(CO-shift = Water-gas − Boudouard): untick one";
    Output r = Cli({"check", path.string()});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("System      : 14 unknowns, 14 target functions: square, structurally regular, dependent "
                         "whatever the values\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  " + finding + "\n"), std::string::npos) << r.out;

    r = Cli({"run", path.string(), "--settings", "korvix.ini", "--no-autosave"});
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.err.find("korvix-cli: Warning: " + finding + "\n"), std::string::npos) << r.out << r.err;

    // Formation shares of COS, H2S and SO2 that add up to all of the coal's sulphur, beside the
    // sulphur balance.
    test::CaseEditor sulphur(fs::path(KORVIX_EXAMPLES) / "01-coal-gasifier.kos");
    SimulationCase& sim = sulphur.sim;
    sim.ListV[++sim.nV] = 516;
    sim.ListV[++sim.nV] = 224;
    sim.ListE[++sim.nE] = 44;
    sim.ListE[++sim.nE] = 45;
    sulphur.Save(dir / "sulphur.kos");
    r = Cli({"check", (dir / "sulphur.kos").string()});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("  Sulphur balance, COS formation, H2S formation and SO2 formation are dependent (Sulphur "
                         "balance = COS formation + H2S formation + SO2 formation): untick one\n"),
              std::string::npos)
        << r.out;
}

TEST_F(CheckCommand, RunOfARegularCaseWarnsOfNothing)
{
    const Output r = Cli({"run", (fs::path(KORVIX_EXAMPLES) / "05-air-compressor.kos").string(), "--settings",
                          "korvix.ini", "--no-autosave"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("Warning"), std::string::npos) << r.err;
}

TEST_F(CheckCommand, HelpNamesIt)
{
    const Output r = Cli({"--help"});
    EXPECT_NE(r.out.find("korvix-cli check CASE.kos"), std::string::npos);
    EXPECT_NE(r.out.find("  check   "), std::string::npos);
}

}  // namespace
}  // namespace korvix
