/*
 * Runs the input check on small cases built in memory and compares the code, the message, the page
 * brought forward and the state the case is left in. Most tests start from ShiftCase, which
 * passes, spoil one value and hand the session to ExpectFailure, which runs the check itself and
 * reads the end of the frontend's recorded calls. The check stops at its first fault, so several
 * cases carry two faults to pin the order of the steps. It also rewrites lists, counts and
 * starting values and adds to the recorded calls, so each run of the check needs a SessionBench of
 * its own.
 */
#include "solver/InputCheck.h"
#include "solver/SolverFixtures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace korvix {
namespace {

using test::SessionBench;

// A small case that passes every check: CO and H2O over a shift reactor, Product 1's fractions
// and ratio unknown.
void ShiftCase(SessionBench& b)
{
    // Fractions of the feeds are set in both x and w, since a component with a mole fraction but
    // no mass fraction is refused. A pure stream has 1.0 in both, so no conversion is needed.
    SimulationCase& sim = b.sim;
    sim.fuel.fuelType = "Gas";
    sim.stream[1].x[CompCO] = 1.0;
    sim.stream[1].w[CompCO] = 1.0;
    sim.stream[1].ratio = 1.0;
    sim.stream[1].T = 700.0;
    sim.stream[1].P = 10.0;
    sim.stream[3].x[CompH2O] = 1.0;
    sim.stream[3].w[CompH2O] = 1.0;
    sim.stream[3].ratio = 1.0;
    sim.stream[3].T = 700.0;
    sim.stream[3].P = 10.0;
    sim.stream[5].T = 700.0;
    sim.stream[5].P = 10.0;
    // Product 1 holds only 0.6 in total and no mass fractions. Neither is refused, because its
    // fractions are unknowns: the list below names them as items 1, 2, 3 and 18 of stream 5.
    sim.stream[5].x[CompCO2] = 0.3;
    sim.stream[5].x[CompH2] = 0.3;
    // CO and H2O of Product 1 start at 0; its ratio too.
    b.Lists({524, 502, 503, 501, 518}, {31, 38, 22, 24, 23});
}

// What a failing check must leave behind. The page decides whether a setTopFrame call is expected
// between the message and the hiding of the checking frame.
struct Expected {
    int code;
    std::string message;
    int page;  // 0: no page brought forward
};

// The check returns the code, stores it, and ends with the message, the page and the hidden frame.
void ExpectFailure(SessionBench& b, const Expected& e)
{
    // The check is run here, so callers must not run it beforehand: a second run would add its own
    // message and break the count at the end.
    EXPECT_EQ(CheckInput(b.session), e.code);
    EXPECT_EQ(b.sim.CheckResult, e.code);
    // Only the last two or three calls are compared. The showCheckingStep calls before them depend
    // on how far the check came, so they are left out.
    std::vector<std::string> tail;
    tail.push_back("message 0 " + e.message);
    if (e.page) tail.push_back("setTopFrame " + std::to_string(e.page) + " ");
    tail.push_back("hideChecking 0 ");
    const auto calls = b.Calls();
    // Without this the subtraction below would form an iterator before the start of the calls when
    // the check reported too little.
    ASSERT_GE(calls.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(tail.size()), calls.end()), tail);
    EXPECT_EQ(b.frontend.messages().size(), 1u);
}

// The one test that compares the whole sequence of calls; the failing cases look only at its end.
TEST(CheckInput, PassingCaseShowsEveryStepAndSortedLists)
{
    SessionBench b;
    ShiftCase(b);
    EXPECT_EQ(CheckInput(b.session), CheckPassed);
    const std::vector<std::string> expected{
        "showCheckingStep 1 Check for number of variables & equations...",
        "showCheckingStep 2 Check for multiple or zero entries...",
        "showCheckingStep 3 Check on sum of molefractions...",
        "showCheckingStep 4 Fill in component List vector...",
        "showCheckingStep 5 Check Feed specifications...",
        "showCheckingStep 6 Check mass & mole fractions...",
        "showCheckingStep 7 Check compression/expansion specification...",
        "showCheckingStep 8 Sorting List vectors...",
        "showCheckingStep 9 ListV:  501  502  503  518  524",
        "showCheckingStep 10 ListE:   22   23   24   31   38",
        "showCheckingStep 11 ListC:    1    2    3   18",
        "message 0 Checking of input complete, no errors found...",
    };
    EXPECT_EQ(b.Calls(), expected) << "the frame stays visible for the run";

    // Four components are in use: CO from Feed 1, H2O from Feed 3, and CO2 and H2 through Product
    // 1. The entry after the last one is 0.
    const SimulationCase& sim = b.sim;
    EXPECT_EQ(sim.nC, 4);
    EXPECT_EQ(sim.ListC[5], 0);
    EXPECT_EQ(sim.stream[1].componentCount, 1);
    EXPECT_EQ(sim.stream[3].componentCount, 1);
    EXPECT_EQ(sim.stream[5].componentCount, 4) << "unknown fractions count as present";
    EXPECT_EQ(sim.stream[2].componentCount, 0);
    // Unknowns whose value was exactly 0 start at 0.1; a mole fraction without its mass fraction.
    EXPECT_EQ(sim.stream[5].x[CompCO], 0.1);
    EXPECT_EQ(sim.stream[5].x[CompH2O], 0.1);
    EXPECT_EQ(sim.stream[5].w[CompCO], 0.0);
    EXPECT_EQ(sim.stream[5].ratio, 0.1);
    EXPECT_EQ(sim.stream[5].x[CompCO2], 0.3) << "a non-zero unknown keeps its value";
}

// Each row is stopped by one rule on the lists. Two empty lists have equal counts and so pass the
// comparison of counts, which is why they get code 10 and page 4 instead of code 1 or 2.
// Duplicates and zeros are looked for in both lists.
TEST(CheckInput, CountsAndListEntries)
{
    struct Case {
        std::vector<int> variables, equations;
        Expected expected;
    };
    const Case cases[] = {
        {{}, {}, {10, "No equations specified", 4}},
        {{501, 502, 503}, {22, 23}, {1, "Number of variables > number of equations", 1}},
        {{501, 502}, {22, 23, 24}, {2, "Number of variables < number of equations", 1}},
        {{501, 501}, {22, 23}, {3, "Zero or multiple entry in list vector", 1}},
        {{501, 502}, {22, 0}, {3, "Zero or multiple entry in list vector", 1}},
        {{501, 502}, {24, 24}, {3, "Zero or multiple entry in list vector", 1}},
    };
    for (const Case& c : cases) {
        SessionBench b;
        ShiftCase(b);
        // Replaces the lists of ShiftCase, so the streams stay valid and only the lists can be at
        // fault.
        b.Lists(c.variables, c.equations);
        SCOPED_TRACE(c.expected.message);
        ExpectFailure(b, c.expected);
    }
}

TEST(CheckInput, DamagedCountsAreRefusedBeforeAnyListIsRead)
{
    // Both counts get the same value, since unequal ones are caught by the comparison first. 47 is
    // the first count above the range 0..46, and -1 the first below it.
    for (const int n : {47, 1000, -1}) {
        SessionBench b;
        ShiftCase(b);
        b.sim.nV = n;
        b.sim.nE = n;
        ExpectFailure(b, {4, "Number of variables or equations outside 0..46", 1});
    }
    // Unequal counts need no list to be read: they get the message of the count comparison.
    struct Counts {
        int nV, nE;
        Expected expected;
    };
    const Counts unequal[] = {
        {47, 5, {1, "Number of variables > number of equations", 1}},
        {3, 1000, {2, "Number of variables < number of equations", 1}},
        {-1, 0, {2, "Number of variables < number of equations", 1}},
    };
    for (const Counts& c : unequal) {
        SessionBench b;
        ShiftCase(b);
        b.sim.nV = c.nV;
        b.sim.nE = c.nE;
        SCOPED_TRACE(c.expected.message);
        ExpectFailure(b, c.expected);
    }
}

// The limits are open at the bottom and closed at the top: 4000.0 K and 1000.0 bar pass, 4000.5 K
// and 1000.5 bar do not, and 0 fails for both. With both values at 0 the temperature is reported,
// as it is looked at first.
TEST(CheckInput, Product1ConditionsOnly)
{
    struct Case {
        double T, P;
        int code;
    };
    const Case cases[] = {
        {0.0, 10.0, 5},  {-5.0, 10.0, 5},  {4000.5, 10.0, 5},  {273.15, 10.0, 0},  {4000.0, 10.0, 0},
        {700.0, 0.0, 6}, {700.0, -1.0, 6}, {700.0, 1000.5, 6}, {700.0, 1000.0, 0}, {0.0, 0.0, 5},
    };
    for (const Case& c : cases) {
        SessionBench b;
        ShiftCase(b);
        b.sim.stream[1].T = 5000.0;  // the feeds are not held to Product 1's limits
        b.sim.stream[5].T = c.T;
        b.sim.stream[5].P = c.P;
        SCOPED_TRACE(std::to_string(c.T) + " K, " + std::to_string(c.P) + " bar");
        if (c.code == 5) ExpectFailure(b, {5, "Temperature in stream  5 zero or invalid", 1});
        else if (c.code == 6) ExpectFailure(b, {6, "Pressure in stream  5 zero or invalid", 1});
        else EXPECT_EQ(CheckInput(b.session), CheckPassed);
    }
}

// After every other step: values that no stream carrying flow can have, named with their stream.
TEST(CheckInput, ImpossibleValuesOfStreamsThatCarryFlow)
{
    // Each change is a lambda without captures, which converts to a plain function pointer. The
    // temperatures are set in kelvin and reported in °C: -26.85 K gives -26.85 - 273.15 = -300.00
    // °C. NaN compares false with everything, so a plain test for "at or below 0" would miss it;
    // the row requires that it is refused too.
    struct Case {
        const char* what;
        void (*change)(SimulationCase&);
        const char* message;  // "" when the case passes
    };
    const Case cases[] = {
        {"feed below 0 K", [](SimulationCase& sim) { sim.stream[3].T = -26.85; },
         "Temperature of Feed 3 is -300.00 °C, at or below absolute zero"},
        {"feed at 0 K", [](SimulationCase& sim) { sim.stream[1].T = 0.0; },
         "Temperature of Feed 1 is -273.15 °C, at or below absolute zero"},
        {"pressure 0", [](SimulationCase& sim) { sim.stream[3].P = 0.0; },
         "Pressure of Feed 3 is 0.00 bar, at or below 0"},
        {"temperature not a number", [](SimulationCase& sim) { sim.stream[1].T = std::nan(""); },
         "Temperature of Feed 1 is NaN °C, at or below absolute zero"},
        {"negative ratio", [](SimulationCase& sim) { sim.stream[3].ratio = -0.5; },
         "Ratio of Feed 3 is -0.5000, below 0"},
        {"fraction above 1",
         [](SimulationCase& sim) {
             // The -0.5 of H2 keeps the sum at 1.0, and its mass fraction of 0.1 keeps the mole
             // and mass fractions matched, so the earlier steps pass and the range is what fails.
             // Both fractions are outside 0..1; the first in component order is named, here CO.
             sim.stream[1].x[CompCO] = 1.5;
             sim.stream[1].x[CompH2] = -0.5;
             sim.stream[1].w[CompH2] = 0.1;
         },
         "Mole fraction of CO in Feed 1 is 1.5000, outside 0..1"},
        {"fraction below 0",
         [](SimulationCase& sim) {
             // Again the sum stays at 1.0. H2 comes before H2O in component order, so -0.2 is
             // reported and not 1.2.
             sim.stream[3].x[CompH2O] = 1.2;
             sim.stream[3].x[CompH2] = -0.2;
             sim.stream[3].w[CompH2] = 0.1;
         },
         "Mole fraction of H2 in Feed 3 is -0.2000, outside 0..1"},
        // A stream without flow carries nothing, whatever its values say.
        {"no flow",
         [](SimulationCase& sim) {
             // Feed 2 keeps its ratio of 0. The mass fraction is still needed, because the
             // comparison of mole and mass fractions also looks at streams without flow.
             sim.stream[2].T = -500.0;
             sim.stream[2].P = -1.0;
             sim.stream[2].x[CompN2] = 2.0;
             sim.stream[2].w[CompN2] = 1.0;
         },
         ""},
        // Unknowns are no given values: Product 1's ratio starts at 0.1 whatever it held.
        {"unknown ratio", [](SimulationCase& sim) { sim.stream[5].ratio = -3.0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionBench b;
        ShiftCase(b);
        c.change(b.sim);
        if (*c.message) ExpectFailure(b, {CheckImpossibleValue, c.message, 1});
        else EXPECT_EQ(CheckInput(b.session), CheckPassed);
    }

    // Every earlier step keeps its own code and message.
    SessionBench earlier;
    // Two faults in one case show the order: Product 1's temperature is reported before Feed 3's.
    // Below, the fuel check also comes before the impossible values, and the coal fails there
    // because its analysis was never filled in.
    ShiftCase(earlier);
    earlier.sim.stream[3].T = -26.85;
    earlier.sim.stream[5].T = 0.0;
    ExpectFailure(earlier, {CheckTemperature, "Temperature in stream  5 zero or invalid", 1});
    SessionBench fuel;
    ShiftCase(fuel);
    fuel.sim.stream[3].T = -26.85;
    fuel.sim.fuel.fuelType = "Coal";
    EXPECT_EQ(CheckInput(fuel.session), CheckProximate);
}

TEST(CheckInput, MoleAndMassFractionsMustAgree)
{
    SessionBench b;
    ShiftCase(b);
    // The mass fraction stays 0, so CO is present by moles and absent by mass. The stream has no
    // flow and is checked all the same.
    b.sim.stream[2].x[CompCO] = 0.2;  // Feed 2 has no unknown fraction
    ExpectFailure(b, {7, "Mass and Mole fractions do not match", 2});

    // Product 1 has unknown fractions and is exempt.
    SessionBench exempt;
    ShiftCase(exempt);
    exempt.sim.stream[5].w[CompCO2] = 0.0;
    exempt.sim.stream[5].w[CompH2] = 0.7;
    EXPECT_EQ(CheckInput(exempt.session), CheckPassed);
}

TEST(CheckInput, CompressionNeedsATemperatureOrPressureUnknownAndEqualStreams)
{
    // Nitrogen from 1 bar to 3 bar with one unknown and the compression relation as the one
    // equation. Both streams are identical in composition, so only the ratio and the choice of
    // unknown vary.
    auto compressor = [](SessionBench& b, int unknown, double productRatio) {
        SimulationCase& sim = b.sim;
        sim.fuel.fuelType = "Gas";
        for (const int s : {1, 5}) {
            sim.stream[s].x[CompN2] = 1.0;
            sim.stream[s].w[CompN2] = 1.0;
            sim.stream[s].T = 300.0;
            sim.stream[s].P = 1.0 + (s == 5 ? 2.0 : 0.0);
        }
        sim.stream[1].ratio = 1.0;
        sim.stream[5].ratio = productRatio;
        b.Lists({unknown}, {EqCompression});
    };
    struct Case {
        int unknown;
        double productRatio;
        int code;
    };
    // Items 22 and 23 are temperature and pressure, accepted as the unknown in either stream; item
    // 25 is neither and gives code 8. The row {525, 2.0} breaks both rules and gets code 9, so the
    // streams are compared before the unknown is judged.
    const Case cases[] = {{522, 1.0, 0}, {122, 1.0, 0}, {123, 1.0, 0}, {523, 1.0, 0},
                          {525, 1.0, 8}, {525, 2.0, 9}, {522, 2.0, 9}};
    for (const Case& c : cases) {
        SessionBench b;
        compressor(b, c.unknown, c.productRatio);
        SCOPED_TRACE(c.unknown);
        if (c.code == 8) ExpectFailure(b, {8, "Temperature in stream 5 must be variable for compression", 1});
        else if (c.code == 9) ExpectFailure(b, {9, "Stream 5 must equal stream 1 for compression/expansion", 1});
        else EXPECT_EQ(CheckInput(b.session), CheckPassed);
    }
    // Different components in the two streams.
    SessionBench b;
    compressor(b, 522, 1.0);
    // Mole and mass fractions are equal and add up to 1.0, so the composition differs from Feed 1
    // without failing an earlier step.
    b.sim.stream[5].x[CompN2] = b.sim.stream[5].w[CompN2] = 0.9;
    b.sim.stream[5].x[CompO2] = b.sim.stream[5].w[CompO2] = 0.1;
    ExpectFailure(b, {9, "Stream 5 must equal stream 1 for compression/expansion", 1});
}

TEST(CheckInput, FuelAnalysesAndFeed)
{
    // Each analysis is split over two entries, the first fixed and the second taking the rest, so
    // the argument is the sum that the check sees. Feed 2 gets a flow, a temperature and a
    // pressure that pass, whatever amount of fuel it holds.
    auto coal = [](SessionBench& b, double proximateSum, double ultimateSum, double fuelFed) {
        ShiftCase(b);
        FuelProperties& f = b.sim.fuel;
        f.fuelType = "Coal";
        f.proximate[1][BasisMAF] = 0.6;
        f.proximate[2][BasisMAF] = proximateSum - 0.6;
        f.ultimate[1][BasisMAF] = 0.8;
        f.ultimate[2][BasisMAF] = ultimateSum - 0.8;
        b.sim.stream[2].x[CompFuel] = fuelFed;
        b.sim.stream[2].w[CompFuel] = fuelFed;
        b.sim.stream[2].ratio = 1.0;
        b.sim.stream[2].T = 298.15;
        b.sim.stream[2].P = 10.0;
    };
    const std::string proximate = "Proximate analysis error in stream  1: Sum of mass fractions >< 1 ";
    const std::string ultimate = "Ultimate analysis error in stream  1: Sum of mass fractions >< 1 ";
    const std::string noFeed = "No feed component with ultimate analysis specified.";
    struct Case {
        double proximateSum, ultimateSum, fuelFed;
        int code;
        const std::string* message;
    };
    // A deviation of 0.0005 from 1 passes and one of 0.002 does not, on either side for the
    // proximate analysis. The third row has all three faults and gets code 12: proximate analysis
    // first, then ultimate analysis, then the feed.
    const Case cases[] = {
        {0.9995, 1.0, 1.0, 0, nullptr}, {0.998, 1.0, 1.0, 12, &proximate}, {1.002, 0.5, 0.0, 12, &proximate},
        {1.0, 1.0005, 1.0, 0, nullptr}, {1.0, 0.998, 1.0, 13, &ultimate},  {1.0, 1.0, 0.0, 14, &noFeed},
    };
    for (const Case& c : cases) {
        SessionBench b;
        coal(b, c.proximateSum, c.ultimateSum, c.fuelFed);
        SCOPED_TRACE(c.code);
        // A null message marks a case that passes. Page 0 means these failures bring no page
        // forward.
        if (c.message) ExpectFailure(b, {c.code, *c.message, 0});
        else EXPECT_EQ(CheckInput(b.session), CheckPassed);
    }

    // An oil is checked the same way; a gas is not checked at all.
    SessionBench oil;
    coal(oil, 1.0, 1.0, 0.0);
    oil.sim.fuel.fuelType = "Oil";
    EXPECT_EQ(CheckInput(oil.session), CheckNoFuelFeed);
    SessionBench gas;
    coal(gas, 0.5, 0.5, 0.0);
    gas.sim.fuel.fuelType = "Gas";
    EXPECT_EQ(CheckInput(gas.session), CheckPassed);
}

TEST(CheckInput, LastingEffectsOfTheStepsReached)
{
    // Failing at the fuel check, after every other step: lists cleared, built, started, sorted.
    SessionBench late;
    ShiftCase(late);
    // Entries past the five in use, which the check has to clear even though no count reaches
    // them.
    late.sim.ListV[6] = 999;
    late.sim.ListE[7] = 999;
    late.sim.ListC[20] = 7;
    late.sim.fuel.fuelType = "Coal";
    EXPECT_EQ(CheckInput(late.session), CheckProximate);
    EXPECT_EQ(late.sim.ListV[6], 0);
    EXPECT_EQ(late.sim.ListE[7], 0);
    EXPECT_EQ(late.sim.ListC[20], 0);
    EXPECT_EQ(late.sim.nC, 4);
    // The list was given as 524, 502, 503, 501, 518; its first and last entries show that sorting
    // took place before the failure.
    EXPECT_EQ(late.sim.ListV[1], 501);
    EXPECT_EQ(late.sim.ListV[5], 524);
    EXPECT_EQ(late.sim.stream[5].ratio, 0.1);

    // Failing at Product 1's temperature: ListC and the counts are built, nothing started or sorted.
    SessionBench early;
    ShiftCase(early);
    // This fails in the fifth step, after the component list is built and before starting values
    // are set and lists sorted, so the ratio is still 0 and 524 still stands first.
    early.sim.stream[5].T = 0.0;
    EXPECT_EQ(CheckInput(early.session), CheckTemperature);
    EXPECT_EQ(early.sim.nC, 4);
    EXPECT_EQ(early.sim.ListC[1], 2) << "ListC in the order found, not yet sorted";
    EXPECT_EQ(early.sim.stream[5].componentCount, 4);
    EXPECT_EQ(early.sim.stream[5].ratio, 0.0);
    EXPECT_EQ(early.sim.ListV[1], 524);
}

}  // namespace
}  // namespace korvix
