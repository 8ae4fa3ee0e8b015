/*
 * Checks the coal heating-value and the coal and oil specific-heat correlations against values
 * worked out by hand. The coefficient functions write A0, A1 and A2 through their arguments, and
 * SpecificHeat evaluates the resulting quadratic at 300 K.
 */
#include "properties/FuelCorrelations.h"
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

// cp = A0 + A1·T + A2·T² [kJ/(kg·K)].
double SpecificHeat(double A0, double A1, double A2, double T) { return A0 + A1 * T + A2 * T * T; }

TEST(HvCoal1, FromTheAtomRatios)
{
    EXPECT_NEAR(HvCoal1(0.1, 0.2), 31775.12, 1e-9);  // 37454.1 − 1420.4 − 4258.58
    EXPECT_EQ(HvCoal1(0, 0), 37454.1);
    EXPECT_NEAR(HvCoal1(0, 1), 16161.2, 1e-9);  // the O/H term alone
}

// O and N share the factor −5153, so 0.08 + 0.015 = 0.095 gives the 489.535 in the first sum.
TEST(HvCoal2, FromTheUltimateAnalysis)
{
    // 2.3274·(10993.5 + 2843.9 + 29.4 − 62.51 − 489.535) = 2.3274·13314.755
    EXPECT_NEAR(HvCoal2(0.75, 0.08, 0.05, 0.015, 0.01, 0.095), 30988.7608, 5e-5);
    // Each fraction alone, to pin which factor belongs to which argument.
    struct Case {
        double C, O, H, N, S, ash, bracket;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 14658}, {0, 1, 0, 0, 0, 0, -5153}, {0, 0, 1, 0, 0, 0, 56878},
        {0, 0, 0, 1, 0, 0, -5153}, {0, 0, 0, 0, 1, 0, 2940},  {0, 0, 0, 0, 0, 1, -658},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(HvCoal2(c.C, c.O, c.H, c.N, c.S, c.ash), 2.3274 * c.bracket, 1e-9 * std::abs(c.bracket));
}

TEST(CpCoalCoeff, WorkedValues)
{
    double A0 = 0, A1 = 0, A2 = 0;
    CpCoalCoeff(0.35, A0, A1, A2);
    // Each tolerance here is half a unit in the last digit quoted.
    EXPECT_NEAR(A0, -0.154692, 5e-7);
    EXPECT_NEAR(A1, 0.00478779, 5e-9);
    EXPECT_NEAR(A2, -1.955948e-6, 5e-13);
    EXPECT_NEAR(SpecificHeat(A0, A1, A2, 300), 1.1056, 5e-5);

    // Without volatile matter only a_k + d_k/0.1 remain.
    CpCoalCoeff(0, A0, A1, A2);
    // The tolerances shrink with the coefficients to leave room only for rounding; 1e-15 is about
    // 18 ulps of 0.2958.
    EXPECT_NEAR(A0, -0.2958, 1e-15);    // −0.5943 + 0.2985
    EXPECT_NEAR(A1, 0.0038445, 1e-17);  // 0.009092 − 0.0052475
    EXPECT_NEAR(A2, -1.803e-6, 1e-20);  // −7.34e-6 + 5.537e-6
}

TEST(CpOilCoeff, OneCorrelationForEveryOil)
{
    // Starting from 1 shows that A2 = 0 is really written.
    double A0 = 1, A1 = 1, A2 = 1;
    CpOilCoeff(A0, A1, A2);
    EXPECT_EQ(A0, 0.68535);
    EXPECT_EQ(A1, 0.00385186);
    EXPECT_EQ(A2, 0.0);
    EXPECT_NEAR(SpecificHeat(A0, A1, A2, 300), 1.840908, 1e-12);
}

}  // namespace
}  // namespace korvix
