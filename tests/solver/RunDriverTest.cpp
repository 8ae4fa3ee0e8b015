#include "solver/RunDriver.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include "properties/EquilibriumConstants.h"
#include "solver/CarbonActivity.h"
#include "solver/InputCheck.h"
#include "streams/StreamRoutines.h"
#include "support/ScratchFolder.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;
using test::RecordingFrontend;

std::string FileText(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return bytes ? *bytes : std::string("<missing>");
}

// Everything a run needs, with the settings a real case runs with, and a folder for its autosaves.
struct Bench : test::SessionBench {
    test::ScratchFolder folder{"korvix-run"};
    RunOptions options;

    Bench()
    {
        clock.seconds = 50000.0;
        sim.fuel.fuelType = "Gas";
        options.folder = folder.path().string();
    }

    // A stream with the given mole fractions and their mass fractions.
    void SetStream(int s, double T, double P, double ratio, const std::vector<std::pair<int, double>>& x)
    {
        Stream& st = sim.stream[s];
        st.T = T;
        st.P = P;
        st.ratio = ratio;
        for (const auto& [c, v] : x) st.x[c] = v;
        MoleToMassFractions(sim, s);
    }
    void SetLists(const std::vector<int>& V, const std::vector<int>& E) { Lists(V, E); }

    // 2 kmol of nitrogen in, Product 1's amount unknown, the nitrogen balance: linear, so the
    // first step lands on 2 kmol exactly and the second confirms it (2 iterations).
    void Mixer()
    {
        SetStream(1, 298.15, 1.0, 2.0, {{CompN2, 1.0}});
        SetStream(Product1, 1273.15, 1.0, 0.0, {{CompN2, 1.0}});
        SetLists({524}, {CompN2});
    }

    RunOutcome Run() { return RunCase(session, options); }

    // The case in a simulation file, read into a fresh case.
    SimulationCase ReadBack(const std::string& name)
    {
        test::SessionBench back(regional, settings);
        ResetAll(back.sim, back.frontend);
        std::string path = folder.File(name);
        EXPECT_TRUE(ReadSimulationFile(back.session, path, "previous.kos")) << name;
        return back.sim;
    }
};

bool HasLine(const std::string& path, const std::string& line)
{
    const auto lines = ReadTextLines(path);
    return lines && std::find(lines->begin(), lines->end(), line) != lines->end();
}

TEST(RunDriver, FailedCheckWritesNothingAndLeavesEarlierAutosaves)
{
    Bench b;
    b.Mixer();
    b.sim.stream[Product1].T = 0.0;  // Product 1 needs a temperature: check code 5
    b.sim.solved = true;             // a solved case from before must not stay solved
    for (const auto& name : {SaveAutosaveName, LastAutosaveName})
        ASSERT_TRUE(WriteFileAtomically(b.folder.File(name), "earlier " + name + "\r\n").ok);

    const RunOutcome out = b.Run();

    EXPECT_EQ(out.status, RunStatus::CheckFailed);
    EXPECT_EQ(out.checkResult, CheckTemperature);
    EXPECT_FALSE(out.Finished());
    EXPECT_FALSE(b.sim.solved);
    EXPECT_EQ(b.sim.iterationCount, 0) << "no iteration after a failed check";
    EXPECT_EQ(FileText(b.folder.File(SaveAutosaveName)), "earlier SAVE.kos\r\n");
    EXPECT_EQ(FileText(b.folder.File(LastAutosaveName)), "earlier LAST.kos\r\n");
    EXPECT_EQ(b.folder.Names(), (std::vector<std::string>{LastAutosaveName, SaveAutosaveName}));
    EXPECT_EQ(b.frontend.messages(), (std::vector<std::string>{CheckMessage(CheckTemperature)}));
    EXPECT_TRUE(b.frontend.callsOf("statusText").empty());
    EXPECT_TRUE(b.frontend.callsOf("redraw").empty());
    EXPECT_TRUE(out.display.results.variables.empty());
}

TEST(RunDriver, ConvergedRunWritesBothAutosavesAndShowsTheResults)
{
    Bench b;
    b.Mixer();
    b.clock.seconds = 1000.0;
    const RunOutcome out = b.Run();

    ASSERT_EQ(out.status, RunStatus::Converged);
    EXPECT_TRUE(out.Finished());
    EXPECT_TRUE(b.sim.solved);
    EXPECT_FALSE(b.sim.RunAborted);
    EXPECT_EQ(out.iterations, 2);
    EXPECT_EQ(b.sim.stream[Product1].ratio, 2.0);
    EXPECT_DOUBLE_EQ(b.sim.runStartTime, 1000.0);
    EXPECT_TRUE(out.savedBefore);
    EXPECT_TRUE(out.savedAfter);
    EXPECT_TRUE(out.warnings.empty());

    // SAVE.kos holds the case as the iteration found it (the start value 0.1 of the unknown),
    // not solved; LAST.kos the solution with its results. Both name themselves in the header.
    const std::string save = b.folder.File(SaveAutosaveName), last = b.folder.File(LastAutosaveName);
    const auto saveLines = ReadTextLines(save), lastLines = ReadTextLines(last);
    ASSERT_TRUE(saveLines && lastLines);
    EXPECT_EQ(saveLines->front(), "KORVIX.kos 2.01d  SAVE.kos: 05.Mar.2024 14:07:09");
    EXPECT_EQ(lastLines->front(), "KORVIX.kos 2.01d  LAST.kos: 05.Mar.2024 14:07:09");
    EXPECT_TRUE(HasLine(save, "Not Solved..."));
    EXPECT_FALSE(HasLine(last, "Not Solved..."));
    EXPECT_GT(lastLines->size(), saveLines->size()) << "balances and solver sections";
    EXPECT_DOUBLE_EQ(b.ReadBack(SaveAutosaveName).stream[Product1].ratio, 0.1);
    EXPECT_DOUBLE_EQ(b.ReadBack(LastAutosaveName).stream[Product1].ratio, 2.0);
    EXPECT_EQ(b.folder.Names(), (std::vector<std::string>{LastAutosaveName, SaveAutosaveName}));

    // The Results page and the balances.
    const ResultsPage& page = out.display.results;
    ASSERT_EQ(page.variables.size(), 1u);
    ASSERT_EQ(page.functions.size(), 1u);
    EXPECT_EQ(page.Label(101), "P 1 Ratio   ");
    EXPECT_EQ(page.Label(201), "2.000000");
    EXPECT_EQ(page.Label(301), "Component balance    : N2      (Inert)");
    EXPECT_EQ(page.Label(401), "0.000E+00");
    EXPECT_EQ(page.Label(501), "2");
    EXPECT_EQ(page.Label(502), "0.00");
    EXPECT_EQ(page.Label(503), "1.000E-60") << "the residual floor";
    EXPECT_EQ(page.Label(102), "");
    EXPECT_DOUBLE_EQ(out.display.balances.value[8][1], 2.0) << "total feed, Mol";
    EXPECT_DOUBLE_EQ(out.display.balances.value[9][1], 2.0) << "total product, Mol";
    EXPECT_EQ(out.display.jacobian.Jac.size(), 2u);

    // The display: View Jacobian off first, the check, the iterations, then the redraw, page 1
    // and an empty status bar, in that order.
    const auto& calls = b.frontend.calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().kind, "enableViewJacobian");
    EXPECT_EQ(calls.front().number, 0);
    EXPECT_EQ(b.frontend.callsOf("enableViewJacobian").size(), 1u);
    const auto tail = std::vector<RecordingFrontend::Call>(calls.end() - 3, calls.end());
    EXPECT_EQ(tail[0].kind, "redraw");
    EXPECT_EQ(tail[1].kind, "setTopFrame");
    EXPECT_EQ(tail[1].number, 1);
    EXPECT_EQ(tail[2].kind, "statusText");
    EXPECT_EQ(tail[2].text, "");
    EXPECT_EQ(b.frontend.messages(), (std::vector<std::string>{CheckPassedMessage}));
}

// The coal gasifier from start to end: 14 unknowns, closed element balances, both autosaves
// and a Results page with a row for every unknown and target function.
TEST(RunDriver, CoalCaseRunsToASolvedCase)
{
    Bench b;
    test::BuildCoalCase(b.sim);
    b.settings = test::CoalCaseSettings();
    const double startT = b.sim.stream[Product1].T;

    const RunOutcome out = b.Run();

    ASSERT_EQ(out.status, RunStatus::Converged) << ::testing::PrintToString(b.frontend.messages());
    EXPECT_TRUE(b.sim.solved);
    EXPECT_GE(out.iterations, 2);
    EXPECT_LT(out.iterations, 50);
    EXPECT_LT(out.Chi, 1E-10);
    ASSERT_EQ(b.sim.nV, 14);
    for (int i = 1; i <= b.sim.nE; ++i) {
        if (b.sim.ListE[i] >= 22 && b.sim.ListE[i] <= 26) {
            EXPECT_LT(std::fabs(b.sim.F[i]), 1E-9) << "element balance " << b.sim.ListE[i];
        }
    }

    // A gas of about 55 % CO and 4 % CO2 at 1400 °C is far from carbon deposition, and every
    // fraction and amount of the solution is positive.
    EXPECT_TRUE(out.warnings.empty()) << ::testing::PrintToString(out.warnings);

    const ResultsPage& page = out.display.results;
    EXPECT_EQ(page.variables.size(), 14u);
    EXPECT_EQ(page.functions.size(), 14u);
    EXPECT_EQ(page.Label(501), std::to_string(out.iterations));
    // Product 1's temperature is the 12th unknown in the sorted list (after its 11 fractions).
    EXPECT_EQ(b.sim.ListV[12], 522);
    EXPECT_EQ(page.Label(112), "P 1 Temp    ");
    EXPECT_NEAR(std::stod(page.Label(212)), b.sim.stream[Product1].T, 1E-6);
    // Mass is conserved: the feeds weigh what the products weigh, to the four or five digits of
    // the table's molar masses (they are not exact sums of atomic masses).
    const auto& mass = out.display.balances.value;
    EXPECT_NEAR(mass[8][2], mass[9][2], 1E-4 * mass[8][2]);

    ASSERT_TRUE(out.savedBefore && out.savedAfter);
    EXPECT_NEAR(b.ReadBack(SaveAutosaveName).stream[Product1].T, startT, 0.006);
    const SimulationCase last = b.ReadBack(LastAutosaveName);
    EXPECT_NEAR(last.stream[Product1].T, b.sim.stream[Product1].T, 0.006);
    EXPECT_NEAR(last.stream[6].ratio, b.sim.stream[6].ratio, 0.00006);
}

TEST(RunDriver, IterationLimitCountsAsFinished)
{
    Bench b;
    b.Mixer();
    b.settings.MAXIT = 1;
    const RunOutcome out = b.Run();

    EXPECT_EQ(out.status, RunStatus::IterationLimit);
    EXPECT_TRUE(b.sim.solved);
    EXPECT_EQ(out.iterations, 1);
    EXPECT_EQ(out.display.results.Label(501), "1");
    EXPECT_TRUE(out.savedAfter);
    EXPECT_FALSE(HasLine(b.folder.File(LastAutosaveName), "Not Solved..."));
    EXPECT_EQ(b.frontend.messages(), (std::vector<std::string>{CheckPassedMessage, MaxIterationsMessage}));
}

// The clock moves on while the run goes on: the Results page takes its elapsed time when it is
// filled, after the iteration has kept its run time for the reports, and both count from the
// start taken once the check has passed.
TEST(RunDriver, ElapsedTimeIsTakenWhenTheResultsAreFilled)
{
    Bench b;
    test::FakeClock clock(1000.75, 0.75);  // 1000 s, and 0.75 s on at every reading
    Session session{b.sim, b.settings, b.regional, b.frontend, clock};
    b.Mixer();

    const RunOutcome out = RunCase(session, b.options);

    ASSERT_EQ(out.status, RunStatus::Converged);
    EXPECT_GT(b.sim.runStartTime, 1000.0);
    EXPECT_GT(b.sim.runTime, 0.0);
    const double elapsed = std::stod(out.display.results.Label(502));
    EXPECT_GT(elapsed, b.sim.runTime) << "the page is filled after the run time was kept";
    EXPECT_LE(elapsed, clock.seconds - b.sim.runStartTime);
}

TEST(RunDriver, FailedOrInterruptedIterationLeavesTheCaseNotSolved)
{
    struct Case {
        const char* name;
        bool zeroRow;             // a target function that no unknown influences
        int interruptAfterPolls;  // -1: never
        RunStatus status;
        double ratioReached;  // Product 1 amount the case keeps
    };
    const Case cases[] = {
        {"all-zero Jacobian row", true, -1, RunStatus::Aborted, 0.1},
        {"interrupted after the first iteration", false, 0, RunStatus::Interrupted, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.Mixer();
        if (c.zeroRow) b.SetLists({524, 322}, {CompN2, CompAr});  // no argon anywhere
        b.frontend.interruptAfterPolls = c.interruptAfterPolls;
        b.sim.solved = true;

        const RunOutcome out = b.Run();

        EXPECT_EQ(out.status, c.status);
        EXPECT_FALSE(out.Finished());
        EXPECT_FALSE(b.sim.solved);
        EXPECT_TRUE(b.sim.RunAborted);
        EXPECT_DOUBLE_EQ(b.sim.stream[Product1].ratio, c.ratioReached);
        EXPECT_TRUE(out.savedBefore);
        EXPECT_FALSE(out.savedAfter);
        EXPECT_EQ(b.folder.Names(), (std::vector<std::string>{SaveAutosaveName}));
        EXPECT_TRUE(out.display.results.variables.empty()) << "no results after a failed iteration";
        EXPECT_TRUE(out.warnings.empty());
        EXPECT_TRUE(b.frontend.callsOf("redraw").empty());
        // The pattern of the first Jacobian stays for View Jacobian.
        EXPECT_EQ(out.display.jacobian.Jac.size(), static_cast<std::size_t>(b.sim.nV + 1));
        const auto jac = b.frontend.callsOf("enableViewJacobian");
        ASSERT_FALSE(jac.empty());
        EXPECT_EQ(jac.back().number, c.zeroRow ? 1 : 0);
        const auto messages = b.frontend.messages();
        ASSERT_EQ(messages.size(), 2u);
        if (c.zeroRow) {
            EXPECT_EQ(messages[1], DivisionByZeroMessage);
        }
    }
}

TEST(RunDriver, FailedAutosaveIsReportedAndTheRunGoesOn)
{
    Bench b;
    b.Mixer();
    b.options.folder = b.folder.File("no such folder");

    const RunOutcome out = b.Run();

    EXPECT_EQ(out.status, RunStatus::Converged);
    EXPECT_TRUE(b.sim.solved);
    EXPECT_FALSE(out.savedBefore);
    EXPECT_FALSE(out.savedAfter);
    EXPECT_EQ(out.display.results.variables.size(), 1u);
    const auto messages = b.frontend.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], CheckPassedMessage);
    EXPECT_NE(messages[1].find(SaveAutosaveName), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find(LastAutosaveName), std::string::npos) << messages[2];
    EXPECT_TRUE(b.folder.Names().empty());
}

TEST(RunDriver, AutosavesCanBeTurnedOff)
{
    Bench b;
    b.Mixer();
    b.options.autosave = false;
    const RunOutcome out = b.Run();
    EXPECT_EQ(out.status, RunStatus::Converged);
    EXPECT_FALSE(out.savedBefore || out.savedAfter);
    EXPECT_TRUE(b.folder.Names().empty());
}

// Writing SAVE.kos recomputes the fuel from its analyses. A run without the file, turned off or
// failed, must solve the same system: here the fuel row was left stale before the run.
TEST(RunDriver, RunSolvesTheSameCaseWithOrWithoutItsAutosaves)
{
    const auto solve = [](int mode) {
        auto b = std::make_unique<Bench>();
        test::BuildCoalCase(b->sim);
        b->settings = test::CoalCaseSettings();
        b->sim.Data[CompFuel].H0 += 5000.0;  // stale, as after an edit the fuel was not recalculated for
        if (mode == 1) b->options.autosave = false;
        if (mode == 2) b->options.folder = b->folder.File("no such folder");
        const RunOutcome out = b->Run();
        EXPECT_EQ(out.status, RunStatus::Converged) << "mode " << mode;
        EXPECT_EQ(out.savedBefore, mode == 0) << "mode " << mode;
        return std::pair{b->sim.stream[Product1].T, b->sim.Data[CompFuel].H0};
    };
    const auto [T, H0] = solve(0);
    for (int mode : {1, 2}) {
        const auto [otherT, otherH0] = solve(mode);
        EXPECT_EQ(otherH0, H0) << "mode " << mode;
        EXPECT_EQ(otherT, T) << "mode " << mode;
    }
}

TEST(RunDriver, AutosavePathJoinsTheFolder)
{
    RunOptions o;
    EXPECT_EQ(AutosavePath(o, "SAVE.kos"), "SAVE.kos");
    o.folder = "/tmp/cases";
    EXPECT_EQ(AutosavePath(o, "SAVE.kos"), "/tmp/cases/SAVE.kos");
    o.folder = "/tmp/cases/";
    EXPECT_EQ(AutosavePath(o, "LAST.kos"), "/tmp/cases/LAST.kos");
}

// Negative amounts and fractions of the streams in use, through a whole run: the warnings come
// after the iteration, at most once each, ratio first, and the case is still solved. A negative
// fraction makes the root not physical: the damped iteration cannot end there either, so the
// run ends as the Newton iteration left it, saved, with its status and message saying so.
TEST(RunDriver, NegativeRatiosAndFractionsAreWarnedAndTheRunFinishes)
{
    struct Case {
        const char* name;
        bool negativeRatio;     // Product 2 must carry -1 kmol of nitrogen
        bool negativeFraction;  // Product 1's argon closes its sum at -0.2
        bool idleNegative;      // a negative amount in a stream not in use: no warning
    };
    const Case cases[] = {
        {"nothing negative", false, false, true},
        {"ratio", true, false, false},
        {"fraction", false, true, false},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        std::vector<int> V, E;
        b.SetStream(1, 298.15, 1.0, 2.0, {{CompN2, 1.0}});
        if (c.negativeFraction) {
            b.SetStream(Product1, 1273.15, 1.0, 1.0, {{CompN2, 0.7}, {CompH2, 0.5}});
            V.push_back(510);
            E.push_back(EqFirstSum + Product1 - 1);
        } else {
            b.SetStream(Product1, 1273.15, 1.0, 1.0, {{CompN2, 1.0}});
        }
        // The nitrogen balance closes through Product 2: 2 - 0.7 or 2 - 1 kmol, or 3 too many.
        if (c.negativeRatio) b.sim.stream[Product1].ratio = 3.0 / b.sim.stream[Product1].x[CompN2];
        b.SetStream(6, 298.15, 1.0, 0.0, {{CompN2, 1.0}});
        V.push_back(624);
        E.push_back(CompN2);
        if (c.idleNegative) b.sim.stream[4].ratio = -5.0;
        b.SetLists(V, E);

        const RunOutcome out = b.Run();

        ASSERT_EQ(out.status, c.negativeFraction ? RunStatus::NotPhysical : RunStatus::Converged);
        EXPECT_EQ(out.method, SolveMethod::Newton);
        EXPECT_TRUE(b.sim.solved);
        EXPECT_EQ(b.sim.stream[6].ratio < 0.0, c.negativeRatio);
        if (c.negativeFraction) {
            EXPECT_NEAR(b.sim.stream[Product1].x[CompAr], -0.2, 1e-12);
        }
        std::vector<std::string> expected;
        if (c.negativeRatio) expected.push_back(NegativeRatioWarning);
        if (c.negativeFraction) expected.push_back(NegativeFractionWarning);
        EXPECT_EQ(out.warnings, expected);
        if (c.negativeFraction) expected.push_back(NotPhysicalMessage(b.sim));
        auto messages = b.frontend.messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.end()), expected);
        EXPECT_TRUE(out.savedAfter);
    }
}

// The carbon lay-down test judges the gas by its carbon activity through the Boudouard
// equilibrium, a_C = p_CO² / (Kp · p_CO2) with partial pressures in atm: by hand, graphite
// deposits when x_CO² / x_CO2 > Kp(T5) · 1.01325 / P[bar]. At 30 bar the quotient of the
// fractions needs to reach only 1/30 of Kp.
TEST(PostRunWarnings, CarbonLayDownAtTheGasPressure)
{
    SimulationCase probe;
    InitializeCase(probe);
    struct Row {
        double T, P, factor;  // factor: x_CO² / x_CO2 against its threshold Kp · 1.01325 / P
        bool deposits;
    };
    const Row rows[] = {
        {1000.0, 1.0, 1.05, true}, {1000.0, 1.0, 0.95, false}, {1000.0, 30.0, 1.05, true}, {1000.0, 30.0, 0.95, false},
        {1300.0, 1.0, 1.02, true}, {1300.0, 1.0, 0.98, false}, {1300.0, 30.0, 1.02, true}, {1300.0, 30.0, 0.98, false},
        {900.0, 30.0, 3.0, true},  {900.0, 30.0, 0.2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.T) + " K, " + std::to_string(r.P) + " bar, factor " + std::to_string(r.factor));
        const double threshold = Kp(probe.Data, 2, r.T) * 1.01325 / r.P;
        ASSERT_TRUE(std::isfinite(threshold) && threshold > 0.0);
        // x_CO2 = 0.1 unless the CO fraction would exceed 0.8; then x_CO = 0.8 and CO2 follows.
        double xCO2 = 0.1, xCO = std::sqrt(r.factor * threshold * xCO2);
        if (xCO > 0.8) {
            xCO = 0.8;
            xCO2 = xCO * xCO / (r.factor * threshold);
        }
        Bench b;
        b.SetStream(Product1, r.T, r.P, 1.0, {{CompCO, xCO}, {CompCO2, xCO2}, {CompN2, 1.0 - xCO - xCO2}});
        b.sim.stream[Product1].componentCount = 3;
        b.sim.ListC[1] = CompCO2;
        b.sim.ListC[2] = CompCO;
        b.sim.ListC[3] = CompN2;
        b.sim.nC = 3;
        b.SetLists({501, 502, 524}, {34, EqCOShift, EqSteamReforming});

        const CarbonActivity a = JudgedCarbonActivity(b.sim);
        EXPECT_EQ(a.stream, Product1);
        EXPECT_TRUE(a.judged);
        EXPECT_NEAR(a.activity, r.factor, 1e-9 * r.factor);
        const auto expected = r.deposits ? std::vector<std::string>{CarbonLayDownWarning} : std::vector<std::string>{};
        EXPECT_EQ(PostRunWarnings(b.session), expected);
        EXPECT_EQ(b.frontend.messages(), expected);
    }
}

// Which gas is judged, and when: the last stream that carries both CO and CO2, at its own
// pressure and Product 1's temperature; a product over the products in use taken as one gas,
// as the equilibrium relations take them; only when CO shift and steam reforming are both
// among the first nV target functions.
TEST(PostRunWarnings, CarbonLayDownStreamAndCondition)
{
    SimulationCase probe;
    InitializeCase(probe);
    const double T5 = 1000.0, K = Kp(probe.Data, 2, T5);
    // a_C = factor at 1 atm (1.01325 bar) with x_CO2 = 0.1.
    auto xCO = [&](double factor) { return std::sqrt(factor * K * 0.1); };

    struct Case {
        const char* name;
        std::vector<int> E;
        int nV;
        std::vector<std::pair<int, double>> streams;  // stream, activity at 1 atm
        double T6;                                    // temperature of stream 6
        double P6;                                    // its pressure [bar]
        bool warned;
    };
    const Case cases[] = {
        {"above 1 with 38 and 39", {34, 38, 39}, 3, {{6, 2.0}}, T5, 1.01325, true},
        {"below 1", {34, 38, 39}, 3, {{6, 0.5}}, T5, 1.01325, false},
        {"only CO shift", {34, 38, 3}, 3, {{6, 2.0}}, T5, 1.01325, false},
        {"steam reforming beyond nV", {34, 38, 39}, 2, {{6, 2.0}}, T5, 1.01325, false},
        {"the last stream decides", {38, 39}, 2, {{2, 2.0}, {6, 0.5}}, T5, 1.01325, false},
        {"the last stream decides, above", {38, 39}, 2, {{2, 0.5}, {6, 2.0}}, T5, 1.01325, true},
        {"a feed, at its own fractions", {38, 39}, 2, {{2, 2.0}}, T5, 1.01325, true},
        // Stream 6 is much colder (its own K far smaller), but K is always that of Product 1.
        {"K at Product 1's temperature", {38, 39}, 2, {{6, 0.5}}, 600.0, 1.01325, false},
        {"at the stream's own pressure", {38, 39}, 2, {{6, 0.5}}, T5, 3.0 * 1.01325, true},
        {"no stream with CO and CO2", {38, 39}, 2, {}, T5, 1.01325, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.sim.stream[Product1].T = T5;
        b.sim.stream[6].T = c.T6;
        b.sim.stream[6].P = c.P6;
        b.sim.stream[2].P = 1.01325;
        for (std::size_t i = 0; i < c.E.size(); ++i) b.sim.ListE[i + 1] = c.E[i];
        b.sim.nV = b.sim.nE = c.nV;
        b.sim.ListC[1] = CompCO2;
        b.sim.ListC[2] = CompCO;
        b.sim.nC = 2;
        for (const auto& [s, factor] : c.streams) {
            b.sim.stream[s].x[CompCO2] = 0.1;
            b.sim.stream[s].x[CompCO] = xCO(factor);
            b.sim.stream[s].ratio = 1.0;
            b.sim.stream[s].componentCount = 2;
        }
        // A stream with CO only does not count as the last one.
        b.sim.stream[7].x[CompCO] += 0.3;

        const auto warnings = PostRunWarnings(b.session);

        const auto expected = c.warned ? std::vector<std::string>{CarbonLayDownWarning} : std::vector<std::string>{};
        EXPECT_EQ(warnings, expected);
        EXPECT_EQ(b.frontend.messages(), expected);
    }

    // Products taken as one gas: a second product of pure ash, as much as the gas, halves the
    // fractions the relations read, and with them a_C.
    Bench b;
    b.SetStream(Product1, T5, 1.01325, 1.0, {{CompCO, xCO(1.6)}, {CompCO2, 0.1}});
    b.SetStream(6, T5, 1.01325, 1.0, {{CompAsh, 1.0}});
    b.sim.stream[Product1].componentCount = b.sim.stream[6].componentCount = 3;
    b.sim.ListC[1] = CompCO2;
    b.sim.ListC[2] = CompCO;
    b.sim.ListC[3] = CompAsh;
    b.sim.nC = 3;
    b.SetLists({501, 502}, {EqCOShift, EqSteamReforming});
    EXPECT_NEAR(JudgedCarbonActivity(b.sim).activity, 0.8, 1e-12);
    EXPECT_TRUE(PostRunWarnings(b.session).empty());
}

// The Results page lists every unknown and target function, also beyond the 14 rows the page
// shows at once, with a temperature in kelvin and the time since the run started.
TEST(ShowResults, EveryVariableAndFunctionWithElapsedTime)
{
    Bench b;
    SimulationCase& sim = b.sim;
    const int n = 20;
    for (int i = 1; i <= n; ++i) {
        sim.ListV[i] = 500 + i;  // Product 1's mole fractions 1..20
        sim.ListE[i] = i;
        sim.stream[Product1].x[i] = 0.01 * i;
        sim.F[i] = -0.001234 * i;
    }
    sim.ListV[n] = 522;
    sim.stream[Product1].T = 1273.15;  // 1000 °C
    sim.nV = sim.nE = n;
    sim.iterationCount = 17;
    sim.Chi = 3.25E-12;
    sim.runStartTime = 86399.0;  // the run started one second before midnight
    b.clock.seconds = 1.5;

    const ResultsPage page = ShowResults(b.session);

    ASSERT_EQ(page.variables.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(page.functions.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(page.Label(101), "P 1 CO2     ");
    EXPECT_EQ(page.Label(201), "0.010000");
    EXPECT_EQ(page.Label(109), "P 1 N2      ");
    EXPECT_EQ(page.Label(115), "P 1 COS     ");
    EXPECT_EQ(page.Label(215), "0.150000");
    EXPECT_EQ(page.Label(120), "P 1 Temp    ");
    EXPECT_EQ(page.Label(220), "1273.150000");
    EXPECT_EQ(page.Label(302), "Component balance    : CO      (Inert)");
    EXPECT_EQ(page.Label(402), "-2.468E-03");
    EXPECT_EQ(page.Label(320), "Component balance    : Coal    (Inert)");
    EXPECT_EQ(page.Label(420), "-2.468E-02");
    EXPECT_EQ(page.Label(501), "17");
    EXPECT_EQ(page.Label(502), "2.50") << "across midnight";
    EXPECT_EQ(page.Label(503), "3.250E-12");
    for (int unused : {100, 121, 221, 321, 421, 500, 504, 0, -101}) EXPECT_EQ(page.Label(unused), "") << unused;
}

TEST(ShowResults, DamagedCountsStayWithinTheLists)
{
    Bench b;
    b.sim.nV = 200;
    b.sim.nE = -3;
    const ResultsPage page = ShowResults(b.session);
    EXPECT_EQ(page.variables.size(), static_cast<std::size_t>(MaxListEntries));
    EXPECT_TRUE(page.functions.empty());
}

}  // namespace
}  // namespace korvix
