// korvix-cli equilibrium and kp, run as a script would run them, each in a folder of its own.
#include "casemodel/SimulationCase.h"
#include "properties/EquilibriumConstants.h"
#include "support/CaseEditor.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

using Output = test::ProgramResult;
using test::Lines;

// The fractions of a table whose rows start with a component: name -> numbers after it.
std::map<std::string, std::vector<double>> Table(const std::string& out, const std::string& header)
{
    std::map<std::string, std::vector<double>> rows;
    bool in = false;
    for (const auto& l : Lines(out)) {
        if (l.rfind(header, 0) == 0) {
            in = true;
            continue;
        }
        if (!in) continue;
        if (l.rfind("  ", 0) != 0) break;
        std::istringstream fields(l);
        std::string name;
        fields >> name;
        std::vector<double> v;
        for (double x; fields >> x;) v.push_back(x);
        if (!v.empty()) rows[name] = v;
    }
    return rows;
}

class EquilibriumCli : public test::ScratchTest {
protected:
    const fs::path examples = KORVIX_EXAMPLES;

    EquilibriumCli() : test::ScratchTest("korvix-eq") {}

    void SetUp() override { ASSERT_TRUE(test::WriteRunSettings(dir, "Vertical")); }

    Output Run(const std::vector<std::string>& args) { return ScratchTest::Run(KORVIX_CLI, args); }
};

// The solved column is the gas that run reports; the equilibrium column holds the same atoms
// and the departures name the case's formation relations. The autosaves follow run's rule.
TEST_F(EquilibriumCli, SolvesTheCaseAndPrintsItBesideFullEquilibrium)
{
    const std::string example = (examples / "01-coal-gasifier.kos").string();
    const Output run = Run({"run", example, "--settings", "korvix.ini", "--decimal", ".", "--no-autosave"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Output eq = Run({"equilibrium", example, "--settings", "korvix.ini", "--decimal", "."});
    ASSERT_EQ(eq.status, 0) << eq.out << eq.err;
    EXPECT_TRUE(fs::exists(dir / "SAVE.kos") && fs::exists(dir / "LAST.kos"));
    EXPECT_NE(eq.out.find("Result      : converged"), std::string::npos);
    EXPECT_EQ(eq.out.find("Unknowns"), std::string::npos) << "the comparison shows the gas itself";

    const auto wet = Table(run.out, "  Component      wet");
    const auto both = Table(eq.out, "  Component      solved  equilibrium   difference");
    ASSERT_GE(both.size(), 10u) << eq.out;
    for (const auto& [name, v] : wet) {
        if (name == "kmol") continue;
        ASSERT_TRUE(both.count(name)) << name;
        EXPECT_DOUBLE_EQ(both.at(name)[0], v[0]) << name;
    }
    double solved = 0, equilibrium = 0;
    for (const auto& [name, v] : both) {
        ASSERT_EQ(v.size(), 3u) << name;
        EXPECT_NEAR(v[2], v[1] - v[0], 1.5e-6) << name;
        if (name == "kmol") continue;
        solved += v[0];
        equilibrium += v[1];
    }
    EXPECT_NEAR(solved, 1.0, 1e-5);
    EXPECT_NEAR(equilibrium, 1.0, 1e-5);
    for (const char* held : {"(equation 41)", "(equation 42)", "(equation 43)"})
        EXPECT_NE(eq.out.find(held), std::string::npos) << held;

    fs::remove(dir / "SAVE.kos");
    fs::remove(dir / "LAST.kos");
    EXPECT_EQ(Run({"equilibrium", example, "--settings", "korvix.ini", "--no-autosave"}).status, 0);
    EXPECT_FALSE(fs::exists(dir / "SAVE.kos") || fs::exists(dir / "LAST.kos"));
}

// A case the input check refuses is not solved: its status, and the message on standard error.
TEST_F(EquilibriumCli, CaseThatIsNotSolvedGetsAClearMessage)
{
    test::CaseEditor edited(examples / "05-air-compressor.kos");
    ASSERT_TRUE(edited.read);
    edited.sim.nE = 1;  // two unknowns, one target function
    ASSERT_NO_FATAL_FAILURE(edited.Save(dir / "short.kos"));

    const Output r = Run({"equilibrium", "short.kos", "--settings", "korvix.ini", "--no-autosave"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("input check failed"), std::string::npos) << r.out;
    EXPECT_NE(
        r.err.find("korvix-cli: The case is not solved: run it before comparing Product 1 with full equilibrium."),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("Full equilibrium"), std::string::npos);
}

// The Texaco pilot run I-1 at its measured outlet temperature: the equilibrium gas against the
// measured dry gas (CO 57.57, H2 39.13, CO2 2.95, CH4 0.12 %). The bounds hold the present
// agreement (CO +0.6, H2 -0.8, CO2 -0.5 points; CH4 0.03 %): an equilibrium model at the outlet
// temperature misses the methane a real reactor quenches before it reforms.
TEST_F(EquilibriumCli, TexacoRunAtItsMeasuredTemperatureGivesTheMeasuredDryGas)
{
    const Output r = Run({"run", (examples / "07-texaco-run-I-1-1370C.kos").string(), "--settings", "korvix.ini",
                          "--decimal", ".", "--no-autosave"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto gas = Table(r.out, "  Component      wet");
    struct Measured {
        const char* name;
        double percent, within;
    };
    for (const Measured& m : {Measured{"CO", 57.57, 0.8}, Measured{"H2", 39.13, 1.0}, Measured{"CO2", 2.95, 0.6},
                              Measured{"CH4", 0.12, 0.1}}) {
        ASSERT_TRUE(gas.count(m.name) && gas.at(m.name).size() == 2) << m.name;
        EXPECT_NEAR(100 * gas.at(m.name)[1], m.percent, m.within) << m.name << " dry";
    }
}

TEST_F(EquilibriumCli, KpPrintsTheCoreConstantsOverTheRange)
{
    const Output r = Run({"kp", "--decimal", "."});
    ASSERT_EQ(r.status, 0) << r.err;
    ComponentTable data;
    FillComponentTable(data);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u + 16u) << r.out;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        double T = 0, celsius = 0;
        ASSERT_TRUE(fields >> T >> celsius) << lines[i];
        EXPECT_EQ(T, 500.0 + 100.0 * static_cast<double>(i - 2));
        EXPECT_NEAR(celsius, T - 273.15, 0.005);
        for (int reaction = 1; reaction <= 5; ++reaction) {
            double printed = 0;
            ASSERT_TRUE(fields >> printed) << lines[i];
            EXPECT_NEAR(printed, std::log10(Kp(data, reaction, T)), 0.5e-5) << reaction << " at " << T;
        }
    }
    EXPECT_EQ(Lines(Run({"kp", "1000:1200:100"}).out).size(), 2u + 3u);
    // FROM up to TO: a range of one temperature is one row.
    const Output one = Run({"kp", "1000:1000:100", "--decimal", "."});
    ASSERT_EQ(one.status, 0) << one.err;
    const auto oneLines = Lines(one.out);
    ASSERT_EQ(oneLines.size(), 2u + 1u) << one.out;
    double T = 0;
    EXPECT_TRUE(std::istringstream(oneLines[2]) >> T) << oneLines[2];
    EXPECT_EQ(T, 1000.0);
}

TEST_F(EquilibriumCli, BadCommandLinesStopWithAMessage)
{
    const std::string example = (examples / "01-coal-gasifier.kos").string();
    const std::vector<std::vector<std::string>> bad = {
        {"equilibrium"},
        {"equilibrium", example, "-o", "x.kos"},
        {"equilibrium", example, "--csv", "x.csv"},
        {"kp", "500:2000"},
        {"kp", "2000:500:100"},
        {"kp", "0:500:100"},
        {"kp", "500:2000:-1"},
        {"kp", "500:2000:100", "600:700:10"},
        {"kp", "--settings", "korvix.ini"},
    };
    for (const auto& args : bad) {
        std::string text;
        for (const auto& a : args) text += a + " ";
        const Output r = Run(args);
        EXPECT_EQ(r.status, 64) << text << r.out << r.err;
        EXPECT_EQ(r.err.rfind("korvix-cli: ", 0), 0u) << text;
        EXPECT_FALSE(fs::exists(dir / "SAVE.kos")) << text;
    }
}

}  // namespace
}  // namespace korvix
