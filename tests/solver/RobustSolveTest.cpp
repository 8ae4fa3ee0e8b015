// Operating points near the examples where the Newton iteration fails from the case's start
// values: the run solves them with the damped iteration, at the root that continuation from the
// example's own solution reaches, and a point with no physical root says so.
#include "files/SimulationFile.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include "streams/StreamRoutines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace korvix {
namespace {

using test::SessionBench;
using Values = std::vector<std::pair<int, double>>;

// An example read as the desktop program opens it (CTest names the source tree).
bool ReadExample(SessionBench& b, const std::string& name)
{
    const char* source = std::getenv("KORVIX_SOURCE_DIR");
    if (source == nullptr) return false;
    ResetAll(b.sim, b.frontend);
    std::string path = std::string(source) + "/examples/" + name;
    if (!ReadSimulationFile(b.session, path, "")) return false;
    b.frontend.calls.clear();
    return true;
}

void Set(SimulationCase& sim, const Values& values)
{
    for (const auto& [id, v] : values) SetVariable(sim, id, v);
}

RunOutcome Solve(SessionBench& b, SolveStrategy strategy = SolveStrategy::NewtonThenDamped)
{
    return RunCase(b.session, RunOptions{false, "", strategy});
}

// Product 1 reached from the example's solution with the Newton iteration alone, the given
// values moved there in steps small enough for each to converge to a physical root.
std::vector<double> ByContinuation(const std::string& example, const Values& to)
{
    SessionBench b;
    EXPECT_TRUE(ReadExample(b, example));
    Values from = to;
    for (auto& [id, v] : from) v = GetVariable(b.sim, id);
    EXPECT_EQ(Solve(b, SolveStrategy::NewtonOnly).status, RunStatus::Converged);
    constexpr int Steps = 40;
    for (int k = 1; k <= Steps; ++k) {
        Values step = to;
        for (std::size_t i = 0; i < to.size(); ++i)
            step[i].second = from[i].second + (to[i].second - from[i].second) * k / Steps;
        Set(b.sim, step);
        const RunOutcome out = Solve(b, SolveStrategy::NewtonOnly);
        EXPECT_EQ(out.status, RunStatus::Converged) << "step " << k;
        if (out.status != RunStatus::Converged) break;
    }
    return {b.sim.stream[Product1].x.begin() + 1, b.sim.stream[Product1].x.begin() + 1 + ComponentCount};
}

TEST(RobustSolve, PointsTheNewtonIterationMissesConvergeWithTheDampedIterationAtTheContinuedRoot)
{
    struct Point {
        const char* example;
        Values values;
        RunStatus newtonAlone;  // how the Newton iteration alone ends, from the case's start values
    };
    const Point points[] = {
        // CH4 -0.12, CO2 and H2O slightly negative: a root no gas has.
        {"01-coal-gasifier.kos", {{224, 2.17}, {324, 0.37}, {523, 10.7}}, RunStatus::NotPhysical},
        // Less oxygen per coal: the iteration circles with negative fractions until MAXIT.
        {"01-coal-gasifier.kos",
         {{124, 1.1688}, {224, 1.8508}, {324, 0.3749}, {523, 13.37}},
         RunStatus::IterationLimit},
        // A step drives the heat balance to a value that is no number.
        {"01-coal-gasifier.kos", {{124, 0.7582}, {224, 1.1948}, {324, 0.2598}, {523, 22.23}}, RunStatus::Aborted},
        {"03-oil-gasifier.kos", {{124, 1.087}, {224, 4.4576}, {324, 1.1914}, {523, 29.47}}, RunStatus::IterationLimit},
        {"03-oil-gasifier.kos", {{124, 1.1531}, {224, 4.693}, {324, 1.1732}, {523, 11.8}}, RunStatus::NotPhysical},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(p.example) + " point " + std::to_string(&p - points));
        SessionBench alone;
        ASSERT_TRUE(ReadExample(alone, p.example));
        Set(alone.sim, p.values);
        EXPECT_EQ(Solve(alone, SolveStrategy::NewtonOnly).status, p.newtonAlone);

        SessionBench b;
        ASSERT_TRUE(ReadExample(b, p.example));
        Set(b.sim, p.values);
        const RunOutcome out = Solve(b);
        ASSERT_EQ(out.status, RunStatus::Converged);
        EXPECT_EQ(out.method, SolveMethod::DampedNewton);
        EXPECT_EQ(RunStatusText(out.status, out.method), "converged (damped Newton)");
        EXPECT_TRUE(IsPhysical(b.sim));
        EXPECT_TRUE(b.sim.solved);
        // The Newton iteration's failure is not shown once the damped iteration has mended it.
        for (const auto& m : b.frontend.messages()) {
            EXPECT_EQ(m.find("Maximum nr."), std::string::npos) << m;
            EXPECT_EQ(m.find("Calculation failed"), std::string::npos) << m;
        }
        // The history and the counter are those of the damped iteration.
        EXPECT_EQ(b.sim.iterationCount, out.iterations);
        EXPECT_EQ(b.sim.IterationHistory[static_cast<std::size_t>(out.iterations)], out.Chi);

        const std::vector<double> continued = ByContinuation(p.example, p.values);
        for (int c = 1; c <= ComponentCount; ++c)
            EXPECT_NEAR(b.sim.stream[Product1].x[c], continued[static_cast<std::size_t>(c - 1)], 1e-6)
                << "component " << c;
    }
}

// With too little oxygen for the heat balance, the gas at the temperature it reaches cannot hold
// the carbon fed: the equations have only roots with negative fractions. The run ends there, is
// saved, and says that it is not physical and why.
TEST(RobustSolve, PointWithoutAPhysicalRootSaysSoAndWhy)
{
    SessionBench b;
    ASSERT_TRUE(ReadExample(b, "01-coal-gasifier.kos"));
    Set(b.sim, {{224, 1.0}});
    const RunOutcome out = Solve(b);
    EXPECT_EQ(out.status, RunStatus::NotPhysical);
    EXPECT_EQ(RunStatusText(out.status, out.method), "not physical");
    EXPECT_FALSE(IsPhysical(b.sim));
    EXPECT_TRUE(b.sim.solved);  // kept and saved as the run left it
    EXPECT_LT(out.Chi, b.settings.TOLABS);
    const auto messages = b.frontend.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(std::find(messages.begin(), messages.end(), NegativeFractionWarning), messages.end());
    const std::string& last = messages.back();
    EXPECT_EQ(last.rfind("Not physical: ", 0), 0u) << last;
    EXPECT_NE(last.find("P 1 CO2 -"), std::string::npos) << last;
    EXPECT_NE(last.find("kmol of graphite: the gas cannot hold the carbon fed"), std::string::npos) << last;
}

// A fraction that rounding leaves just below zero is physical; a millionth below is not.
TEST(RobustSolve, OnlyFractionsBelowTheLimitMakeARootNotPhysical)
{
    SimulationCase sim;
    InitializeCase(sim);
    sim.stream[Product1].componentCount = 2;
    sim.stream[Product1].x[CompCO] = 1.0;
    sim.stream[Product1].x[CompCH4] = -1E-15;
    EXPECT_TRUE(IsPhysical(sim));
    sim.stream[Product1].x[CompCH4] = -1E-6;
    EXPECT_FALSE(IsPhysical(sim));
    sim.stream[Product1].componentCount = 0;  // a stream not in use is not looked at
    EXPECT_TRUE(IsPhysical(sim));
}

}  // namespace
}  // namespace korvix
