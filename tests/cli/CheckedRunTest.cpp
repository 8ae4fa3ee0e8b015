// What a script sees of a hand-edited case: a stream whose fractions do not add up or an unknown
// that names nothing stops at the input check with exit status 1, and a run that fails in its
// first iteration says so, instead of a converged wrong answer or a run that never started.
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "files/SimulationFile.h"
#include "support/CliRun.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class CheckedRun : public test::ScratchTest {
protected:
    void SetUp() override { ASSERT_TRUE(test::WriteRunSettings(dir)); }

    // Example 1 with one change, saved as name through the core, as the desktop program saves it.
    void SaveEdited(const std::string& name, const std::function<void(SimulationCase&)>& edit)
    {
        test::SessionBench b(ReadRegional(), ProgramSettings{});
        ASSERT_TRUE(b.Open((fs::path(KORVIX_EXAMPLES) / "01-coal-gasifier.kos").string()));
        edit(b.sim);
        ASSERT_TRUE(WriteSimulationFile(b.session, (dir / name).string()).ok);
    }

    test::ProgramResult RunCase(const std::string& name)
    {
        return Run(KORVIX_CLI, {"run", name, "--no-autosave", "--decimal", ".", "--settings", "korvix.ini"});
    }
};

// The first line of out that starts with label.
std::string Line(const std::string& out, const std::string& label)
{
    std::size_t at = out.rfind("\n" + label, std::string::npos);
    if (out.rfind(label, 0) == 0) at = 0;
    else if (at == std::string::npos) return "";
    else ++at;
    return out.substr(at, out.find('\n', at) - at);
}

TEST_F(CheckedRun, FaultsAHandEditCanLeaveStopAtTheCheck)
{
    // Feed 2's O2 edited from 0.95 to 1.05, which solved would give 1805.78 °C instead of 1456.69 °C.
    SaveEdited("o2.kos", [](SimulationCase& sim) { sim.stream[2].x[CompO2] = 1.05; });
    // An unknown that is no quantity, whose Jacobian column would be all zero.
    SaveEdited("v999.kos", [](SimulationCase& sim) {
        for (int i = 1; i <= sim.nV; ++i)
            if (sim.ListV[static_cast<std::size_t>(i)] == 624) sim.ListV[static_cast<std::size_t>(i)] = 999;
    });
    struct Row {
        const char* file;
        int code;
        std::string message;
    };
    const Row rows[] = {
        {"o2.kos", 11, "Sum of mole fractions of Feed 2 is 1.100000 instead of 1"},
        {"v999.kos", 15, "Variable 999 in list vector is no quantity of a stream (stream 1..7, item 1..25)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const test::ProgramResult r = RunCase(row.file);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_EQ(Line(r.out, "Result"),
                  "Result      : input check failed (code " + std::to_string(row.code) + ": " + row.message + ")");
        EXPECT_NE(r.err.find("korvix-cli: " + row.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Iterations"), std::string::npos);

        // The check command names it the same way.
        const test::ProgramResult check = Run(KORVIX_CLI, {"check", row.file, "--decimal", "."});
        EXPECT_EQ(check.status, 1) << check.out << check.err;
        EXPECT_EQ(Line(check.out, "Input check"),
                  "Input check : " + row.message + " (code " + std::to_string(row.code) + ")");
    }
}

TEST_F(CheckedRun, ImpossibleStreamValuesAreRefusedByTheCheckWithTheStreamNamed)
{
    // Steam fed at -300 °C, below absolute zero: the heat balance could have no value, so the
    // check refuses the case instead of letting the iteration fail on it.
    const std::string message = "Temperature of Feed 3 is -300.00 °C, at or below absolute zero";
    SaveEdited("cold.kos", [](SimulationCase& sim) { sim.stream[3].T = -300.0 + 273.15; });
    const test::ProgramResult r = RunCase("cold.kos");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(Line(r.out, "Result"), "Result      : input check failed (code 16: " + message + ")");
    EXPECT_EQ(r.out.find("Iterations"), std::string::npos);
    const test::ProgramResult check = Run(KORVIX_CLI, {"check", "cold.kos", "--decimal", "."});
    EXPECT_EQ(check.status, 1) << check.out << check.err;
    EXPECT_EQ(Line(check.out, "Input check"), "Input check : " + message + " (code 16)");
}

// A sweep over a fraction of a stream of given composition: each point names the stream whose
// sum no longer holds, and the point that restores it runs.
TEST_F(CheckedRun, SweepPointsNameTheStreamWhoseSumFails)
{
    const test::ProgramResult r = Run(KORVIX_CLI,
                                      {"sweep", (fs::path(KORVIX_EXAMPLES) / "01-coal-gasifier.kos").string(), "--vary",
                                       "211=0.90:0.95:0.05", "--csv", "o2.csv", "--no-autosave", "--decimal", ".",
                                       "--settings", "korvix.ini"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string csv = test::Slurp(dir / "o2.csv");
    EXPECT_NE(csv.find("input check failed,0,,Sum of mole fractions of Feed 2 is 0.950000 instead of 1"),
              std::string::npos)
        << csv;
    EXPECT_NE(r.out.find("point 2 of 2: 211=.95 -> converged"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace korvix
