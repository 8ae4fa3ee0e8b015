// The input check on what a hand-edited case file can hold: streams whose mole fractions do not
// add up, and list entries that name no quantity or no equation. The cases start from the coal
// gasifier of examples/01 and change one entry each.
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"
#include "solver/SolverFixtures.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace korvix {
namespace {

using test::SessionBench;

// Example 1 read into the bench as the desktop program opens it (CTest names the source tree).
bool ReadCoalGasifier(SessionBench& b)
{
    const char* source = std::getenv("KORVIX_SOURCE_DIR");
    if (source == nullptr) return false;
    std::string path = std::string(source) + "/examples/01-coal-gasifier.kos";
    ResetAll(b.sim, b.frontend);
    if (!ReadSimulationFile(b.session, path, "")) return false;
    b.frontend.calls.clear();
    return true;
}

void Replace(std::array<int, MaxListEntries + 1>& list, int from, int to)
{
    for (int& entry : list)
        if (entry == from) entry = to;
}

struct Case {
    const char* name;
    std::function<void(SimulationCase&)> edit;
    int code;             // 0: the check passes
    std::string message;  // of a failing check
    int page;
};

void ExpectCheck(const Case& c)
{
    SCOPED_TRACE(c.name);
    SessionBench b;
    ASSERT_TRUE(ReadCoalGasifier(b)) << "examples/01 under $KORVIX_SOURCE_DIR";
    c.edit(b.sim);
    EXPECT_EQ(CheckInput(b.session), c.code);
    const auto messages = b.frontend.messages();
    ASSERT_EQ(messages.size(), 1u);
    if (c.code == CheckPassed) {
        EXPECT_EQ(messages[0], CheckPassedMessage);
        return;
    }
    EXPECT_EQ(messages[0], c.message);
    const auto calls = b.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "setTopFrame " + std::to_string(c.page) + " ");
    EXPECT_EQ(calls.back(), "hideChecking 0 ");
    // The batch program words its summary from the case as the check left it.
    EXPECT_EQ(CheckMessage(b.sim, b.regional, c.code), c.message);
}

TEST(CaseEntriesCheck, StreamsThatCarryFlowMustHaveFractionsAddingUpToOne)
{
    // Example 1: Feed 2 is 0.95 O2, 0.01 N2, 0.04 Ar at 1.8 kmol; Product 2 is the ash
    // (x[Ash] = 1) with its ratio unknown; Product 1's fractions are unknowns; Feed 4 and
    // Product 3 are empty at 0 kmol.
    const std::vector<Case> cases = {
        {"the example as it is", [](SimulationCase&) {}, 0, "", 0},
        {"Feed 2's O2 typed as 1.05", [](SimulationCase& sim) { sim.stream[2].x[CompO2] = 1.05; }, CheckFractionSum,
         "Sum of mole fractions of Feed 2 is 1.100000 instead of 1", 2},
        {"Feed 2 just past the tolerance below", [](SimulationCase& sim) { sim.stream[2].x[CompO2] = 0.9489; },
         CheckFractionSum, "Sum of mole fractions of Feed 2 is 0.998900 instead of 1", 2},
        {"Feed 2 within the tolerance", [](SimulationCase& sim) { sim.stream[2].x[CompO2] = 0.9509; }, 0, "", 0},
        {"the ash product with half its fraction; an unknown ratio carries flow even at 0",
         [](SimulationCase& sim) {
             sim.stream[6].x[CompAsh] = 0.5;
             sim.stream[6].ratio = 0.0;
         },
         CheckFractionSum, "Sum of mole fractions of Product 2 is 0.500000 instead of 1", 2},
        {"the first stream that misses is named",
         [](SimulationCase& sim) {
             sim.stream[6].x[CompAsh] = 0.5;
             sim.stream[3].x[CompH2O] = 0.9;
         },
         CheckFractionSum, "Sum of mole fractions of Feed 3 is 0.900000 instead of 1", 2},
        {"a feed of 0 kmol carries nothing, whatever its fractions",
         [](SimulationCase& sim) { sim.stream[4].x[CompN2] = sim.stream[4].w[CompN2] = 0.5; }, 0, "", 0},
        {"a stream without any component is not in use, whatever its ratio",
         [](SimulationCase& sim) { sim.stream[7].ratio = 2.0; }, 0, "", 0},
        {"a feed of 0 kmol with its ratio unknown carries flow",
         [](SimulationCase& sim) {
             sim.stream[4].x[CompN2] = 0.5;
             Replace(sim.ListV, 624, 424);
         },
         CheckFractionSum, "Sum of mole fractions of Feed 4 is 0.500000 instead of 1", 2},
        {"a stream with a fraction unknown is exempt",
         [](SimulationCase& sim) { sim.stream[Product1].x[CompCO] = 1.5; }, 0, "", 0},
        {"a sum of 1E308 is shown short, not in its 309 digits",
         [](SimulationCase& sim) { sim.stream[2].x[CompO2] = -1e308; }, CheckFractionSum,
         "Sum of mole fractions of Feed 2 is -1E+308 instead of 1", 2},
        {"a sum that is not a number", [](SimulationCase& sim) { sim.stream[2].x[CompN2] = std::nan(""); },
         CheckFractionSum, "Sum of mole fractions of Feed 2 is NaN instead of 1", 2},
    };
    for (const Case& c : cases) ExpectCheck(c);
}

TEST(CaseEntriesCheck, ListEntriesMustNameAQuantityOfAStreamAndAnEquation)
{
    const auto variable = [](int id) {
        return "Variable " + std::to_string(id) +
               " in list vector is no quantity of a stream (stream 1..7, item 1..25)";
    };
    const auto equation = [](int id) { return "Equation " + std::to_string(id) + " in list vector is outside 1..46"; };
    const auto unknown = [](int id) { return [id](SimulationCase& sim) { Replace(sim.ListV, 624, id); }; };
    const auto function = [](int id) { return [id](SimulationCase& sim) { Replace(sim.ListE, 43, id); }; };
    const std::vector<Case> cases = {
        {"variable 999", unknown(999), CheckListQuantity, variable(999), 1},
        {"item 0 of a stream", unknown(300), CheckListQuantity, variable(300), 1},
        {"item 26", unknown(126), CheckListQuantity, variable(126), 1},
        {"stream 8", unknown(801), CheckListQuantity, variable(801), 1},
        {"a negative entry", unknown(-101), CheckListQuantity, variable(-101), 1},
        {"Product 3's heat, the last quantity", unknown(725), 0, "", 0},
        {"equation 47", function(47), CheckListQuantity, equation(47), 1},
        {"equation -3", function(-3), CheckListQuantity, equation(-3), 1},
        {"equation 46, the last one", function(46), 0, "", 0},
    };
    for (const Case& c : cases) ExpectCheck(c);
}

}  // namespace
}  // namespace korvix
