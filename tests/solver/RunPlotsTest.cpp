// What the plots draw: the iteration history of a solved case and the wet and dry gas.
#include "solver/RunDriver.h"
#include "solver/RunPlots.h"
#include "solver/SolverFixtures.h"
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

TEST(RunPlots, SolvedCoalCaseGivesOnePointPerIterationAndTheDryGas)
{
    test::SessionBench b;
    test::BuildCoalCase(b.sim);
    EXPECT_TRUE(ConvergenceHistory(b.sim, b.settings).points.empty());
    EXPECT_TRUE(StreamComposition(b.sim, Product1).empty());

    const RunOutcome out = RunCase(b.session, RunOptions{false, ""});
    ASSERT_EQ(out.status, RunStatus::Converged);

    const ConvergenceSeries series = ConvergenceHistory(b.sim, b.settings);
    ASSERT_EQ(static_cast<int>(series.points.size()), out.iterations);
    EXPECT_EQ(series.tolAbs, 1E-10);
    for (std::size_t k = 0; k < series.points.size(); ++k) {
        EXPECT_EQ(series.points[k].iteration, static_cast<int>(k) + 1);
        EXPECT_GT(series.points[k].chi, 0);  // a logarithmic axis needs positive values
    }
    EXPECT_EQ(series.points.back().chi, out.Chi);
    EXPECT_LT(series.points.back().chi, series.points.front().chi);

    // Every component of the raw gas once; the wet fractions and the dry ones each sum to 1.
    const auto bars = StreamComposition(b.sim, Product1);
    double wet = 0, dry = 0;
    int previous = 0;
    for (const CompositionBar& bar : bars) {
        EXPECT_GT(bar.component, previous);
        previous = bar.component;
        EXPECT_NE(bar.wet, 0);
        EXPECT_EQ(bar.formula, b.sim.Data[bar.component].formula);
        wet += bar.wet;
        dry += bar.dry;
        if (bar.component == CompH2O) EXPECT_EQ(bar.dry, 0);
        else EXPECT_GT(bar.dry, bar.wet);  // the gas holds water, so every dry share is larger
    }
    EXPECT_EQ(bars.size(), 11u);  // CO2, CO, H2, CH4, N2, Ar, NH3, HCN, H2S, COS, H2O
    EXPECT_NEAR(wet, 1.0, 1e-9);
    EXPECT_NEAR(dry, 1.0, 1e-9);

    // An edit marks the case not solved: both plots are empty again.
    b.sim.solved = false;
    EXPECT_TRUE(ConvergenceHistory(b.sim, b.settings).points.empty());
    EXPECT_TRUE(StreamComposition(b.sim, Product1).empty());
}

TEST(RunPlots, HistoryStopsAtItsHundredEntriesAndTolAbsFallsBackToItsDefault)
{
    SimulationCase sim;
    ProgramSettings settings;
    settings.TOLABS = 0;
    sim.solved = true;
    sim.iterationCount = 150;
    for (int k = 1; k <= HistoryLength; ++k) sim.IterationHistory[static_cast<std::size_t>(k)] = 1.0 / k;
    const ConvergenceSeries series = ConvergenceHistory(sim, settings);
    EXPECT_EQ(series.points.size(), 100u);
    EXPECT_EQ(series.tolAbs, 1E-10);

    // A stream of pure steam has no dry gas.
    sim.stream[Product1].x[CompH2O] = 1.0;
    const auto bars = StreamComposition(sim, Product1);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].dry, 0);
}

}  // namespace
}  // namespace korvix
