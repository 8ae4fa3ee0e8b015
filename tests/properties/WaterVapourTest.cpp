#include "properties/WaterVapour.h"
#include "BuiltInTable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace korvix {
namespace {

using test::BuiltInTable;

constexpr double Inf = std::numeric_limits<double>::infinity();

// Saturation pressures of the saturation line with the critical point 647.1 K / 220.55 bar,
// quoted to the digits given for them.
TEST(DewP, KnownSaturationPressures)
{
    struct Case {
        double T;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {298.15, 0.031741, 5e-7},
        {373.15, 1.01444, 5e-6},
        {500.0, 26.394, 5e-4},
    };
    for (const auto& c : cases) EXPECT_NEAR(DewP(c.T), c.expected, c.tol) << c.T << " K";
}

TEST(DewP, CriticalPointAndBeyond)
{
    // At Tc the formula itself gives x = 0, so ln(p/pc) = 0 and p = pc to the last bit.
    EXPECT_EQ(DewP(WaterTc), 220.55);
    for (double T : {std::nextafter(WaterTc, Inf), 700.0, 5000.0, Inf, 0.0, -1.0, -Inf})
        EXPECT_EQ(DewP(T), 220.55) << T;
    // Just below Tc the formula runs and gives slightly less.
    EXPECT_LT(DewP(647.0), 220.55);
    EXPECT_GT(DewP(647.0), 219.0);
}

TEST(DewP, RisesWithTemperature)
{
    double previous = 0;
    for (double T = 200; T <= 647.1; T += 7.5) {
        const double p = DewP(T);
        EXPECT_GT(p, previous) << T;
        previous = p;
    }
}

TEST(DewP, NotANumberStaysNotANumber)
{
    EXPECT_TRUE(std::isnan(DewP(std::nan(""))));
    EXPECT_TRUE(std::isnan(H2OFunc(0.5, 0.0)));
    EXPECT_TRUE(std::isnan(H2OFunc(1.5, -0.5)));
}

// The bisection returns the midpoint of the pass in which p/pc came within 1e-15 of the target.
TEST(DewT, PassCountsOfTheBisection)
{
    int passes = -1;
    EXPECT_NEAR(DewT(1.01325, &passes), 373.117, 5e-4);
    EXPECT_EQ(passes, 46);

    // At a partial pressure of 0 the third midpoint, 647.1/8, already gives p/pc below 1e-15.
    EXPECT_EQ(DewT(0.0, &passes), WaterTc / 8);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(DewT(0.0), 80.8875);

    // At the critical pressure itself the target p/pc = 1 is only approached: the pass limit ends it.
    const double Tc = DewT(220.55, &passes);
    EXPECT_EQ(passes, 100);
    EXPECT_LE(Tc, WaterTc);
    EXPECT_GT(Tc, WaterTc - 1e-9);
}

TEST(DewT, OutsideTheSaturationLine)
{
    for (double p : {std::nextafter(220.55, Inf), 300.0, Inf, -1e-300, -1.0, -Inf}) {
        int passes = -1;
        EXPECT_EQ(DewT(p, &passes), 647.1) << p;
        EXPECT_EQ(passes, 0) << p;
    }
    EXPECT_TRUE(std::isnan(DewT(std::nan(""))));
}

// DewP undoes DewT to the bisection's tolerance on p/pc, scaled by pc, plus the rounding of
// p/pc and of pc·(p/pc).
TEST(DewT, IsTheInverseOfDewP)
{
    for (double p : {1e-10, 1e-3, 0.031741, 1.01325, 26.394, 100.0, 220.0}) {
        SCOPED_TRACE(testing::Message() << p << " bar");
        int passes = 0;
        const double T = DewT(p, &passes);
        ASSERT_LT(passes, 100);
        EXPECT_NEAR(DewP(T), p, 220.55 * 1e-15 + test::Ulps(4, p));
    }
}

// Lower heating values at 298.15 K: carbon to CO2, hydrogen to water vapour, sulphur to SO2.
TEST(Combust, HeatsOfFormationOfTheBurntComponent)
{
    const ComponentTable& D = BuiltInTable();
    struct Case {
        int comp;
        double expected;
    };
    const Case cases[] = {
        {CompCO, 283170},     // −110615 + 393785
        {CompH2, 241988},     // −(−241988)
        {CompCH4, 802838.2},  // −74922.8 + 393785 + 2·241988
        {6, 2045460},         // C3H8: −103847 + 3·393785 + 4·241988
        {CompH2S, 518597.4},  // −20431.6 + 241988 + 297041
        {CompCOS, 552327},    // −138499 + 393785 + 297041
        {CompNH3, 317083.5},  // −45898.5 + 1.5·241988; nitrogen leaves as N2
        {CompHCN, 650013},    // 135234 + 393785 + 0.5·241988
        {CompS2, 723203},     // 129121 + 2·297041
        {CompC, 393785},      // graphite to CO2
        {CompFuel, 3325200},  // the fuel row's own heating value
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Combust(D, c.comp), c.expected, 1e-9 * std::fabs(c.expected)) << "comp " << c.comp;

    // Products of combustion and the inert gases release nothing.
    for (int comp : {CompCO2, CompH2O, CompSO2, CompN2, CompAr, CompO2, CompAsh})
        EXPECT_EQ(Combust(D, comp), 0.0) << "comp " << comp;
}

TEST(Combust, FuelRowIsReadFromTheTable)
{
    ComponentTable D = BuiltInTable();
    D[CompFuel].HV = 1234567.5;
    D[CompFuel].H0 = -1e6;  // not used for the fuel
    D[CompFuel].ElementCount[1] = 7;
    EXPECT_EQ(Combust(D, CompFuel), 1234567.5);
    EXPECT_TRUE(std::isnan(Combust(D, -1)));
    EXPECT_TRUE(std::isnan(Combust(D, TableRows)));
}

}  // namespace
}  // namespace korvix
