/*
 * Tests whether the ticked equations can fix the ticked unknowns, and how the findings are worded
 * for the user. The coal-gasifier tests share the constant table Traps: they read an example into
 * a fresh SessionBench, edit ListV and ListE through Apply, and compare flags and exact text.
 * CheckSpecification runs the input check itself and leaves the case alone, while CheckStructure
 * and IsStructurallyRegular take the case as it stands, so the tests first put it in the state
 * they want. The reaction tests need no example file and tick equilibria on an initialized case.
 * The last tests cover the hook of RunCase and the names that the messages are built from.
 */
#include "solver/Structure.h"
#include "equations/EquationFixtures.h"
#include "files/SimulationFile.h"
#include "properties/EquilibriumConstants.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include "streams/StreamRoutines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace korvix {
namespace {

using test::FirstStreamDifference;
using test::SessionBench;

// Climbs from tests/solver/ to the folder that holds both tests and examples: the three
// parent_path calls drop the file name, solver and tests. Moving this source to another depth
// breaks the path, and a relative __FILE__ is resolved against the working directory of the test
// run.
std::string ExamplePath(const std::string& name)
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / name).string();
}

// Returns void because ASSERT_TRUE needs that. A failed read leaves only this helper, so the
// calling test goes on and its later failures follow from the first one.
void ReadExample(SessionBench& b, const std::string& name)
{
    ResetAll(b.sim, b.frontend);
    std::string path = ExamplePath(name);
    ASSERT_TRUE(ReadSimulationFile(b.session, path, "")) << path;
    // Drops what the reading reported, so that a test looking at the calls sees only those of the
    // step it examines.
    b.frontend.calls.clear();
}

// Removes one entry from a list that counts from 1: slot 0 is skipped and the live entries are 1
// to n. The later entries move up in their old order, so {22, 25, 34} without 25 becomes {22, 34}
// and n drops from 3 to 2. Slots beyond n keep leftovers that nothing may read.
void Untick(std::array<int, MaxListEntries + 1>& list, int& n, int entry)
{
    auto* first = list.begin() + 1;
    auto* end = std::remove(first, first + n, entry);
    // Exactly one match must go. An entry that is not in the list gives end - first == n, which
    // fails here and leaves n as it was, so a trap cannot silently test the unchanged example.
    ASSERT_EQ(end - first, n - 1) << entry << " is not ticked";
    n = static_cast<int>(end - first);
}

// What the user changed in the ticks of a case.
struct Change {
    // Unknowns are written as 100 times the stream plus a position within it: 524 is the ratio of
    // stream 5 (Product 1), 125 the heat of stream 1 (Feed 1). Equations are plain target function
    // numbers.
    std::vector<int> untickUnknowns, tickUnknowns, untickEquations, tickEquations;
};

// Unticks before it ticks, within each list. New entries go to the end, so a replacement does not
// take the place of the entry it replaces. The increment comes before the write because slot n
// holds the last live entry.
void Apply(SimulationCase& sim, const Change& c)
{
    for (const int v : c.untickUnknowns) Untick(sim.ListV, sim.nV, v);
    for (const int v : c.tickUnknowns) sim.ListV[static_cast<std::size_t>(++sim.nV)] = v;
    for (const int q : c.untickEquations) Untick(sim.ListE, sim.nE, q);
    for (const int q : c.tickEquations) sim.ListE[static_cast<std::size_t>(++sim.nE)] = q;
}

// One edit of the coal gasifier with all that CheckSpecification must say about it. Other tests
// pick Traps[3] and Traps[4] by position, so new rows belong at the end.
struct Trap {
    const char* name;
    Change change;
    // Result of the input check. CheckMoreVariables still lets the structure be analysed, so such
    // a row can expect lines as well; CheckListEntry stops before the analysis.
    int checkResult;
    bool square, regular, dependent;  // dependent: relations that depend on one another whatever the values
    // Compared as a whole, so number, order and wording all count. Warnings stand here too, though
    // they do not make a case unsolvable.
    std::vector<std::string> lines;
};

// The coal gasifier of example 1 with the mistakes an engineer makes when ticking it.
const Trap Traps[] = {
    {"N balance unticked",
     {{}, {}, {25}, {}},
     CheckMoreVariables,
     false,
     false,
     false,
     {"Warning: Nitrogen is in Feed 1, Feed 2 and Product 1 but its element balance is not ticked"}},
    {"N balance replaced by the N2 balance: the coal's N, NH3 and HCN have no balance of their own",
     {{}, {}, {25}, {CompN2}},
     CheckPassed,
     true,
     true,
     false,
     {"Warning: Nitrogen is in Feed 1, Feed 2 and Product 1 but its element balance is not ticked"}},
    {"ash balance unticked with Product 2's ratio unknown",
     {{}, {}, {CompAsh}, {}},
     CheckMoreVariables,
     false,
     false,
     false,
     {"Warning: Ash is in Feed 1 and Product 2 but its component balance is not ticked"}},
    {"CO shift replaced by the fraction sum of Feed 2, which no unknown changes",
     {{}, {}, {EqCOShift}, {28}},
     CheckPassed,
     true,
     false,
     false,
     {"Sum of fractions of Feed 2 does not depend on any unknown"}},
    {"H2S and SO2 formation ticked as well, with Product 1's SO2 and the oxygen unknown",
     {{}, {516, 224}, {}, {44, 45}},
     CheckPassed,
     true,
     true,
     true,
     {"Sulphur balance, COS formation, H2S formation and SO2 formation are dependent (Sulphur balance = COS "
      "formation + H2S formation + SO2 formation): untick one"}},
    {"COS formation replaced by the N2 balance: NH3, HCN and N2 all fixed beside the N balance",
     {{}, {}, {43}, {CompN2}},
     CheckPassed,
     true,
     true,
     true,
     {"N2 balance, Nitrogen balance, NH3 formation and HCN formation are dependent (Nitrogen balance = 2 N2 "
      "balance + NH3 formation + HCN formation): untick one"}},
    {"HCN and COS formation replaced by water gas and methanation, beside CO shift and steam reforming",
     {{}, {}, {42, 43}, {35, 37}},
     CheckPassed,
     true,
     true,
     true,
     {"Water-gas equilibrium, Methanation equilibrium and Steam-reforming equilibrium are dependent "
      "(Steam-reforming = Water-gas − Methanation): untick one",
      "Warning: Water-gas equilibrium and Methanation equilibrium take solid carbon at activity 1, but no product holds C: the gas is held where "
      "graphite just deposits, as if it left a bed of carbon"}},
    {"steam reforming and COS formation replaced by water gas and Boudouard, beside CO shift",
     {{}, {}, {39, 43}, {35, 36}},
     CheckPassed,
     true,
     true,
     true,
     {"Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium are dependent (CO-shift = "
      "Water-gas − Boudouard): untick one",
      "Warning: Water-gas equilibrium and Boudouard equilibrium take solid carbon at activity 1, but no product holds C: the gas is held where "
      "graphite just deposits, as if it left a bed of carbon"}},
    {"one unknown too many in Feed 4, which is not in use, one too few in Product 2",
     {{624}, {424}, {}, {}},
     CheckPassed,
     true,
     false,
     false,
     {"F 4 Ratio appears in no ticked equation", "Ash balance does not depend on any unknown"}},
    {"the heats of Feed 1 and Product 1 in place of Product 1's temperature and Product 2's ratio",
     {{522, 624}, {125, 525}, {}, {}},
     CheckPassed,
     true,
     false,
     false,
     {"Ash balance does not depend on any unknown",
      "These 2 unknowns are fixed by no equation of their own: F 1 Heat, P 1 Heat; together they have only one "
      "equation: Heat balance — one unknown is too many, or an equation is missing"}},
    {"NH3 balance in place of the Ar balance, the oxygen in place of the gas amount",
     {{524}, {224}, {CompAr}, {CompNH3}},
     CheckPassed,
     true,
     false,
     false,
     {"These 2 equations contain only one unknown: NH3 balance, NH3 formation; P 1 NH3 — one equation is "
      "redundant, or an unknown is missing",
      "Warning: Ar is in Feed 2 and Product 1 but its component balance is not ticked"}},
    {"an unknown ticked twice is left to the input check",
     {{}, {501}, {}, {34}},
     CheckListEntry,
     false,
     false,
     false,
     {}},
};

TEST(CheckSpecification, TrapsOfTheCoalGasifierSayWhatIsWrong)
{
    for (const Trap& t : Traps) {
        SCOPED_TRACE(t.name);
        // A new bench for each trap, because Apply changes the lists and the next trap must start
        // from the unedited example.
        SessionBench b;
        ReadExample(b, "01-coal-gasifier.kos");
        Apply(b.sim, t.change);
        const SpecificationFindings f = CheckSpecification(b.session);
        EXPECT_EQ(f.checkResult, t.checkResult);
        // Only a bad list entry prevents the analysis. Too few equations do not, since the user
        // then needs the hint about the missing balance most.
        EXPECT_EQ(f.analysed, t.checkResult != CheckListEntry);
        EXPECT_EQ(f.checkMessage, t.checkResult == CheckPassed ? CheckPassedMessage : CheckMessage(t.checkResult));
        EXPECT_EQ(f.square, t.square);
        EXPECT_EQ(f.structurallyRegular, t.regular);
        EXPECT_EQ(f.dependent, t.dependent);
        EXPECT_FALSE(f.dependentInValue) << "a dependence whatever the values is named once";
        // All four conditions are needed. The row with the N2 balance in place of the N balance
        // meets them and is solvable although it has a warning line.
        EXPECT_EQ(f.Solvable(), t.checkResult == CheckPassed && t.square && t.regular && !t.dependent);
        EXPECT_EQ(f.Lines(), t.lines);
    }
}

TEST(CheckSpecification, EveryExampleIsRegularWithoutFindings)
{
    for (const char* name :
         {"01-coal-gasifier.kos", "02-coal-gasifier-1400C.kos", "03-oil-gasifier.kos", "04-steam-reformer.kos",
          "05-air-compressor.kos", "07-texaco-run-I-1.kos", "07-texaco-run-I-1-1370C.kos"}) {
        SCOPED_TRACE(name);
        SessionBench b;
        ReadExample(b, name);
        const SpecificationFindings f = CheckSpecification(b.session);
        EXPECT_TRUE(f.Solvable());
        EXPECT_FALSE(f.dependent);
        EXPECT_EQ(f.checkResult, CheckPassed);
        // Without this, a file read with nothing ticked would pass the next comparison as 0 == 0.
        EXPECT_GT(f.unknowns, 0);
        EXPECT_EQ(f.unknowns, f.equations);
        EXPECT_TRUE(f.square && f.structurallyRegular);
        EXPECT_FALSE(f.dependentInValue);
        EXPECT_EQ(f.Lines(), std::vector<std::string>{});
    }
}

// Every set of the five reactions: a set says one thing fewer than its count for each minimal
// dependent set found, and the reactions span at most three (six species, three elements), with
// water gas, Boudouard and CO shift, and water gas, methanation and steam reforming, the only
// dependent triples. Each combination found holds for the stoichiometry and for ln Kp.
TEST(ReactionDependences, EverySetOfTheFiveReactions)
{
    SimulationCase sim;
    // Kp reads sim.Data further down, so the case has to be initialized first.
    InitializeCase(sim);
    // Bit r - 1 of the mask ticks reaction r, which is equation EqHeatBalance + r. Mask 11 is
    // binary 01011, so reactions 1, 2 and 4 are ticked: equations 35, 36 and 38. Mask 0, the empty
    // set, is left out.
    for (int mask = 1; mask < 32; ++mask) {
        std::vector<int> ticked;
        for (int r = 1; r <= 5; ++r)
            if (mask & (1 << (r - 1))) ticked.push_back(EqHeatBalance + r);
        SCOPED_TRACE(::testing::PrintToString(ticked));
        sim.nE = static_cast<int>(ticked.size());
        for (std::size_t i = 0; i < ticked.size(); ++i) sim.ListE[i + 1] = ticked[i];
        const int n = static_cast<int>(ticked.size());
        // Comparing whole vectors works because the loop above adds the equations in rising order.
        const bool dependentTriple = ticked == std::vector<int>{35, 36, 38} || ticked == std::vector<int>{35, 37, 39};
        // One or two reactions are independent, so n - rank is 0. A dependent triple has rank 2
        // and gives one dependence, four reactions give 4 - 3 = 1 and all five give 5 - 3 = 2.
        const int rank = dependentTriple ? 2 : std::min(n, 3);

        const std::vector<RelationDependence> found = ReactionDependences(sim);
        EXPECT_EQ(static_cast<int>(found.size()), n - rank);
        for (const RelationDependence& d : found) {
            EXPECT_EQ(d.kind, RelationDependence::Kind::Reactions);
            // A dependence is stored as a sum that equals zero, solved for its last equation with
            // coefficient -1. CO-shift = Water-gas − Boudouard thus has the coefficients 1, -1, -1
            // for 35, 36, 38.
            EXPECT_EQ(d.expressed, d.equations.back());
            EXPECT_EQ(d.coefficients.back(), -1.0);
            // Each species must cancel out of the combination. For CO in water gas, Boudouard and
            // CO shift, with products counted positive: 1·1 - 1·2 - 1·(-1) = 0. The comparison is
            // exact because small whole numbers add without rounding.
            for (const int c : {CompC, CompCO2, CompCO, CompH2, CompCH4, CompH2O}) {
                double sum = 0.0;
                for (std::size_t k = 0; k < d.equations.size(); ++k)
                    sum += d.coefficients[k] * ReactionCoefficient(d.equations[k] - EqHeatBalance, c);
                EXPECT_EQ(sum, 0.0) << "component " << c;
            }
            // If the reactions add up to nothing, so do their ln Kp, at any temperature. Two
            // temperatures far apart show that the sum does not vanish by chance at one of them;
            // the tolerance takes up the rounding of the logarithms.
            for (const double T : {900.0, 1600.0}) {
                double lnK = 0.0;
                for (std::size_t k = 0; k < d.equations.size(); ++k)
                    lnK += d.coefficients[k] * std::log(Kp(sim.Data, d.equations[k] - EqHeatBalance, T));
                EXPECT_NEAR(lnK, 0.0, 1e-9) << T << " K";
            }
        }
    }
    // All five: CO shift and steam reforming, each from the first three.
    sim.nE = 5;
    for (int i = 1; i <= 5; ++i) sim.ListE[i] = EqHeatBalance + i;
    std::vector<std::string> texts;
    for (const RelationDependence& d : ReactionDependences(sim)) texts.push_back(DependenceText(sim, d));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium are dependent "
                         "(CO-shift = Water-gas − Boudouard): untick one",
                         "Water-gas equilibrium, Methanation equilibrium and Steam-reforming equilibrium are "
                         "dependent (Steam-reforming = Water-gas − Methanation): untick one"}));
    // Reactions 2 to 5, without water gas. Neither dependent triple is complete, yet four
    // reactions of rank 3 still leave one dependence, and it needs all four: putting Water-gas =
    // Boudouard + CO-shift into Steam-reforming = Water-gas − Methanation gives the text expected
    // below.
    sim.nE = 4;
    for (int i = 1; i <= 4; ++i) sim.ListE[i] = EqHeatBalance + 1 + i;
    ASSERT_EQ(ReactionDependences(sim).size(), 1u);
    EXPECT_EQ(DependenceText(sim, ReactionDependences(sim).front()),
              "Boudouard equilibrium, Methanation equilibrium, CO-shift equilibrium and Steam-reforming equilibrium "
              "are dependent (Steam-reforming = Boudouard − Methanation + CO-shift): untick one");
}

// A dependent set repeats itself while its relations take Kp at one temperature; with different
// approaches the combination no longer holds and the relations contradict each other.
TEST(ReactionDependences, DifferentApproachesInADependentSetContradict)
{
    SimulationCase sim;
    InitializeCase(sim);
    sim.nE = 3;
    sim.ListE[1] = EqFirstEquilibrium;      // water gas
    sim.ListE[2] = EqFirstEquilibrium + 1;  // Boudouard
    sim.ListE[3] = EqCOShift;
    ASSERT_EQ(ReactionDependences(sim).size(), 1u);
    // A copy, taken once and used for all three states below. The answers differ because the
    // approaches are read from sim at each call, not because the dependence is found anew.
    const RelationDependence d = ReactionDependences(sim).front();
    // No approach has been set yet, so all three relations take Kp at the same temperature and
    // there is nothing to report.
    EXPECT_EQ(ApproachContradictionText(sim, d), "");
    // An empty string means the approach was accepted; ASSERT stops here, as the text below would
    // otherwise be compared for the wrong state.
    ASSERT_EQ(SetApproach(sim, EqCOShift, -50.0), "");
    EXPECT_EQ(ApproachContradictionText(sim, d),
              "Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium have different temperature "
              "approaches (Water-gas 0 K, Boudouard 0 K, CO-shift -50 K): with Kp at different temperatures they "
              "contradict each other; give them one approach or untick one");
    // The same approach for all three: they repeat one another again.
    ASSERT_EQ(SetApproach(sim, EqFirstEquilibrium, -50.0), "");
    ASSERT_EQ(SetApproach(sim, EqFirstEquilibrium + 1, -50.0), "");
    // Equal approaches are what counts, not zero ones: three times -50 K is as free of
    // contradiction as three times 0 K.
    EXPECT_EQ(ApproachContradictionText(sim, d), "");
}

// Two products of the same composition whose ratios are both unknown: the H2 and H2O balances
// then have proportional rows at these values (the given fractions make them so), which only
// the value test sees. It is a warning: check exits 0.
TEST(CheckSpecification, ADependenceSeenOnlyInTheValuesIsAWarning)
{
    SessionBench b;
    SimulationCase& sim = b.sim;
    sim.fuel.fuelType = "Gas";
    for (const int s : {1, Product1, 6}) {
        sim.stream[s].T = 500.0;
        sim.stream[s].P = 1.0;
        // The feed's ratio of 2 equals the 1 + 1 of the two products, so both balances close at
        // the start values.
        sim.stream[s].ratio = s == 1 ? 2.0 : 1.0;
        // With half H2 and half H2O in both products, each balance weighs the two unknown ratios
        // alike. The two rows are multiples of each other and the determinant is zero, although
        // every place in the 2 by 2 matrix is filled.
        sim.stream[s].x[CompH2] = sim.stream[s].x[CompH2O] = 0.5;
        MoleToMassFractions(sim, s);
    }
    b.Lists({524, 624}, {CompH2, CompH2O});
    const SpecificationFindings f = CheckSpecification(b.session);
    ASSERT_EQ(f.checkResult, CheckPassed) << f.checkMessage;
    // Each balance contains both ratios, so each unknown can be given an equation of its own. The
    // structure alone cannot show this dependence.
    EXPECT_TRUE(f.structurallyRegular);
    EXPECT_FALSE(f.dependent);
    EXPECT_TRUE(f.dependentInValue);
    // Unlike dependent, dependentInValue leaves the case solvable, because other values of the
    // fractions could remove it.
    EXPECT_TRUE(f.Solvable());
    EXPECT_EQ(f.Lines(), std::vector<std::string>{"Warning: H2 balance and H2O balance are dependent at the start "
                                                  "values: untick one"});
    EXPECT_EQ(SystemText(f), "2 unknowns, 2 target functions: square, structurally regular, dependent in value at "
                             "the start values");

    // The same test where a run stopped, on the case itself.
    ASSERT_EQ(CheckInput(b.session), CheckPassed);
    // No run has taken place; ValuePoint::RunEnd makes the texts say where the run stopped instead
    // of naming the start values. The input check above was needed on the case itself, because
    // CheckSpecification had worked on a copy.
    const SpecificationFindings after = CheckStructure(sim, true, ValuePoint::RunEnd);
    EXPECT_EQ(after.Lines(), std::vector<std::string>{"Warning: H2 balance and H2O balance are dependent where the "
                                                      "run stopped: untick one"});
    EXPECT_EQ(SystemText(after), "2 unknowns, 2 target functions: square, structurally regular, dependent in value "
                                 "where the run stopped");
}

// The check, the start values and the Jacobian of the value test all work on a copy.
TEST(CheckSpecification, LeavesTheCaseAndTheUserAlone)
{
    SessionBench b;
    ReadExample(b, "01-coal-gasifier.kos");
    // This trap ticks 516, the SO2 of Product 1, as an unknown. That makes the zero set on the
    // next line a start value the check would replace.
    Apply(b.sim, Traps[4].change);
    b.sim.stream[5].x[CompSO2] = 0.0;  // an unknown of value 0: the check would start it at 0.1
    const SimulationCase before = b.sim;
    const SpecificationFindings f = CheckSpecification(b.session);
    // Shows that the analysis really ran to its findings; an early return would leave the case
    // unchanged as well and prove nothing.
    ASSERT_TRUE(f.dependent);
    EXPECT_EQ(FirstStreamDifference(b.sim, before), "");
    EXPECT_EQ(b.sim.ListV, before.ListV);
    EXPECT_EQ(b.sim.ListE, before.ListE);
    // ListC and nC are filled by an input check on the case itself, so they would show at once if
    // the check had not worked on a copy.
    EXPECT_EQ(b.sim.ListC, before.ListC);
    EXPECT_EQ(b.sim.nC, before.nC);
    EXPECT_EQ(b.sim.CheckResult, before.CheckResult);
    EXPECT_EQ(b.sim.fuel.lhvCorrelation1, before.fuel.lhvCorrelation1);
    EXPECT_TRUE(b.frontend.calls.empty());
}

// After the division-by-zero message of a run, the case as it stands tells which row is empty.
TEST(CheckStructure, NamesTheEmptyRowAfterTheRunFailed)
{
    SessionBench b;
    ReadExample(b, "01-coal-gasifier.kos");
    // The counts stay equal in this trap, so the input check passes it and the run gets as far as
    // the equations. The fraction sum of Feed 2 then has a row of zeros.
    Apply(b.sim, Traps[3].change);
    const RunOutcome outcome = RunCase(b.session, {false, ""});
    ASSERT_EQ(outcome.status, RunStatus::Aborted);
    ASSERT_FALSE(b.frontend.calls.empty());
    // Searches all calls, as the message need not be the first or the last thing the run reported.
    EXPECT_NE(std::find_if(b.frontend.calls.begin(), b.frontend.calls.end(),
                           [](const auto& c) { return c.text == DivisionByZeroMessage; }),
              b.frontend.calls.end());

    // Needs no input check of its own: RunCase works on b.sim itself and has already checked it.
    const SpecificationFindings f = CheckStructure(b.sim);
    EXPECT_FALSE(f.structurallyRegular);
    EXPECT_EQ(f.Lines(), std::vector<std::string>{"Sum of fractions of Feed 2 does not depend on any unknown"});
}

// The quick answer a run asks before it iterates agrees with the findings: on the examples, on
// the traps and on lists the input check would refuse (repeats, a zero, unequal counts).
TEST(IsStructurallyRegular, AgreesWithTheFindings)
{
    std::vector<std::pair<std::string, SimulationCase>> cases;
    auto checked = [](const std::string& name, const Change* change) {
        SessionBench b;
        ReadExample(b, name);
        if (change) Apply(b.sim, *change);
        // The result is ignored on purpose. Some traps fail the check, and the two answers must
        // agree for those cases too.
        CheckInput(b.session);
        return b.sim;
    };
    for (const char* name : {"01-coal-gasifier.kos", "02-coal-gasifier-1400C.kos", "03-oil-gasifier.kos",
                             "04-steam-reformer.kos", "05-air-compressor.kos"})
        cases.emplace_back(name, checked(name, nullptr));
    for (const Trap& t : Traps) cases.emplace_back(t.name, checked("01-coal-gasifier.kos", &t.change));

    // A copy, not a reference: edited appends to cases, which may move its elements while coal is
    // still in use.
    const SimulationCase coal = cases.front().second;
    // Edits the case after its check and does not check it again, so lists that the input check
    // would refuse reach both functions.
    auto edited = [&](const char* why, auto edit) {
        SimulationCase sim = coal;
        edit(sim);
        cases.emplace_back(why, sim);
    };
    edited("an unknown repeated", [](SimulationCase& sim) { sim.ListV[2] = sim.ListV[1]; });
    // Writes the repeats behind the last live entries before raising the counts. Both lists grow
    // by one and stay equally long, so comparing counts alone would not show the repeats.
    edited("a repeat in both lists, as many distinct entries", [](SimulationCase& sim) {
        sim.ListV[sim.nV + 1] = sim.ListV[1];
        sim.ListE[sim.nE + 1] = sim.ListE[1];
        ++sim.nV;
        ++sim.nE;
    });
    edited("a zero equation", [](SimulationCase& sim) { sim.ListE[3] = 0; });
    // Only agreement is asked for: counts larger than the lists must lead both functions to the
    // same answer.
    edited("counts beyond the lists", [](SimulationCase& sim) { sim.nE = sim.nV = 99; });
    edited("nothing ticked", [](SimulationCase& sim) { sim.nE = sim.nV = 0; });
    edited("an unknown of no stream", [](SimulationCase& sim) { sim.ListV[1] = 926; });

    int regular = 0;
    for (const auto& [why, sim] : cases) {
        const bool quick = IsStructurallyRegular(sim);
        // The findings are the reference and the quick function is measured against them; only
        // structural regularity is compared.
        EXPECT_EQ(quick, CheckStructure(sim, false).structurallyRegular) << why;
        regular += quick;
    }
    // Both answers must occur among the cases. Two functions that always said yes, or always no,
    // would agree everywhere and pass the loop.
    EXPECT_GT(regular, 0);
    EXPECT_LT(regular, static_cast<int>(cases.size()));
}

// The hook of a run sees the case the iteration starts from: checked, start values set.
TEST(RunCase, BeforeIterationSeesTheCheckedCase)
{
    SessionBench b;
    ReadExample(b, "05-air-compressor.kos");
    int calls = 0;
    RunCase(b.session, {false, ""}, [&](const SimulationCase& sim) {
        ++calls;
        EXPECT_EQ(sim.CheckResult, CheckPassed);
        // The check has filled the list by now, so the hook comes after the check and not merely
        // after the reading.
        EXPECT_GT(sim.nC, 0);
        EXPECT_EQ(&sim, &b.sim) << "the case itself, not a copy";
    });
    EXPECT_EQ(calls, 1);
    SessionBench refused;
    ReadExample(refused, "05-air-compressor.kos");
    // Leaves a single equation, so the counts no longer match and the check refuses the case
    // before any iteration.
    refused.sim.nE = 1;
    RunCase(refused.session, {false, ""}, [&](const SimulationCase&) { ++calls; });
    // The counter is shared by both runs, so staying at 1 means the second hook was not called.
    EXPECT_EQ(calls, 1) << "no call when the check refuses the case";
}

TEST(EquationName, ShortNamesOfTheTargetFunctions)
{
    SimulationCase sim;
    InitializeCase(sim);
    // A fraction sum is numbered 26 plus its stream: 27 for Feed 1, 31 for stream 5, which is
    // Product 1. Number 47 stands for those without a name of their own, which get the general
    // text with the number.
    const std::pair<int, const char*> names[] = {
        {CompAr, "Ar balance"},
        {CompAsh, "Ash balance"},
        {26, "Sulphur balance"},
        {31, "Sum of fractions of Product 1"},
        {27, "Sum of fractions of Feed 1"},
        {34, "Heat balance"},
        {38, "CO-shift equilibrium"},
        {40, "Compression/expansion"},
        {43, "COS formation"},
        {46, "Dew point of Product 1"},
        {47, "Target function 47"},
    };
    for (const auto& [q, name] : names) EXPECT_EQ(EquationName(sim, q), name);
    // 509 splits into stream 5 and position 9. The stream is shown by its kind and its number
    // within that kind, so stream 5 reads P 1 and not 5.
    EXPECT_EQ(VariableName(sim, 509), "P 1 N2");
    EXPECT_EQ(VariableName(sim, 125), "F 1 Heat");
}

}  // namespace
}  // namespace korvix
