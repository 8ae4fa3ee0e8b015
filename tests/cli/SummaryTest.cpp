// The summary the batch program prints after a run, taken from the batch library directly.
#include "batch/Summary.h"
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

// Product 1's composition in the summary: each component's wet mole fraction, and its fraction
// in the gas without its water (water itself "-"). Hand calculation for CO 0.4, H2 0.3, CO2 0.1
// and H2O 0.2: the dry gas is 0.8 of the wet, so CO 0.5, H2 0.375, CO2 0.125.
TEST(RunSummary, TheDryColumnIsTheFractionWithoutTheWater)
{
    test::SessionBench b;
    Stream& gas = b.sim.stream[Product1];
    gas.x[CompCO] = 0.4;
    gas.x[CompH2] = 0.3;
    gas.x[CompCO2] = 0.1;
    gas.x[CompH2O] = 0.2;
    gas.T = ToKelvin(1400);
    gas.P = 30;
    gas.ratio = 2;
    RunOutcome outcome;
    outcome.status = RunStatus::Converged;

    const std::vector<std::string> lines = batch::SummaryLines(b.session, outcome, {}, "case.kos");
    std::map<std::string, std::vector<std::string>> rows;  // component: wet, dry
    bool inTable = false;
    for (const std::string& line : lines) {
        if (line == "  Component      wet         dry") {
            inTable = true;
            continue;
        }
        if (inTable && line.rfind("  ", 0) != 0) break;
        if (!inTable) continue;
        std::istringstream fields(line);
        std::string formula, cell;
        fields >> formula;
        while (fields >> cell) rows[formula].push_back(cell);
    }
    const std::map<std::string, std::vector<std::string>> expected = {
        {"CO", {"0.400000", "0.500000"}},
        {"H2", {"0.300000", "0.375000"}},
        {"CO2", {"0.100000", "0.125000"}},
        {"H2O", {"0.200000", "-"}},
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace korvix
