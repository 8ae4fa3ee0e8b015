// The carbon activity a run reports against the full equilibrium of Product 1's own atoms: where
// the activity is clearly above 1 the equilibrium holds graphite, where it is clearly below it
// holds none.
#include "solver/CarbonActivity.h"
#include "files/SimulationFile.h"
#include "solver/EquilibriumComparison.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace korvix {
namespace {

std::string ExamplePath(const std::string& name)
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / name).string();
}

TEST(CarbonActivity, FullEquilibriumLaysDownGraphiteWhereTheActivityIsAboveOne)
{
    struct Case {
        const char* example;
        double T5;  // Product 1's temperature [°C] where the case gives it; 0: as the file has it
    };
    // Cases that tick CO shift and steam reforming; the pilot gasifier with its outlet
    // temperature given is also run colder, where the gas leaves richer in CO.
    const Case cases[] = {
        {"01-coal-gasifier.kos", 0},          {"03-oil-gasifier.kos", 0},         {"04-steam-reformer.kos", 0},
        {"07-texaco-run-I-1.kos", 0},         {"07-texaco-run-I-1-1370C.kos", 0}, {"07-texaco-run-I-1-1370C.kos", 1150},
        {"07-texaco-run-I-1-1370C.kos", 900},
    };
    int deposits = 0, clean = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + std::to_string(c.T5));
        test::SessionBench b;
        ResetAll(b.sim, b.frontend);
        std::string path = ExamplePath(c.example);
        ASSERT_TRUE(ReadSimulationFile(b.session, path, ""));
        if (c.T5 != 0) b.sim.stream[Product1].T = ToKelvin(c.T5);
        const RunOutcome outcome = RunCase(b.session, {false, ""});
        ASSERT_EQ(outcome.status, RunStatus::Converged);

        const CarbonActivity a = JudgedCarbonActivity(b.sim);
        ASSERT_EQ(a.stream, Product1);
        ASSERT_TRUE(a.judged);
        const EquilibriumComparison full = CompareWithFullEquilibrium(b.sim, b.regional);
        ASSERT_TRUE(full.ok) << full.message;
        const double graphite = full.gibbs.amount[CompC] / b.sim.stream[Product1].ratio;
        if (a.activity > 1.05) {
            EXPECT_GT(graphite, 1e-3) << "a_C " << a.activity;
            ++deposits;
        } else if (a.activity < 0.95) {
            EXPECT_EQ(graphite, 0.0) << "a_C " << a.activity;
            ++clean;
        }
        EXPECT_EQ(outcome.warnings.size(), a.Deposits() ? 1u : 0u);
    }
    EXPECT_GE(deposits, 2);
    EXPECT_GE(clean, 3);
}

}  // namespace
}  // namespace korvix
