/*
 * Checks the texts shown for a case's values and the way typed values go back into it. Display
 * tests set stream fields directly and compare the formatted strings, while entry tests go through
 * EnterCondition and EnterFraction and then read the fields or texts. Temperatures are kelvin in
 * the case and Celsius in the text, so both directions convert. Separators come from the Regional
 * passed in, not from the case.
 */
#include "streams/StreamRoutines.h"
#include "streams/WindowText.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

SimulationCase TableCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    return sim;
}

TEST(WindowText, ConditionsInTheirPatternsWithTheTemperatureInCelsius)
{
    SimulationCase sim = TableCase();
    const Regional point;
    Regional comma;
    comma.DecimalSeparator = ",";
    comma.ThousandsSeparator = ".";
    // 1273.15 K less 273.15 gives 1000.00, which fills an eight-character pattern with one leading
    // blank.
    sim.stream[5].T = 1273.15;
    sim.stream[5].P = 30;
    sim.stream[5].ratio = 6.4597139;
    sim.stream[5].Q = -0.004;
    EXPECT_EQ(ConditionText(sim, 5, CondTemperature, point), " 1000.00");
    EXPECT_EQ(ConditionText(sim, 5, CondPressure, point), "   30.00");
    EXPECT_EQ(ConditionText(sim, 5, CondRatio, comma), "    6,4597");
    EXPECT_EQ(ConditionText(sim, 5, CondHeat, point), "   -0.00");  // negative, however small
    // Exactly zero shows as "0", also the empty temperature 0 K (not -273.15).
    for (int c = CondTemperature; c <= CondHeat; ++c) EXPECT_EQ(ConditionText(sim, 1, c, point), "0") << c;
    // There is no stream 8, and the result is an empty text, distinct from the "0" of an existing
    // stream.
    EXPECT_EQ(ConditionText(sim, 8, CondPressure, point), "");

    // A value wider than its box's pattern keeps its leading digits: the general number form,
    // which reads back as the same number (FormatRight would cut 1E30 °C to "00000.00").
    sim.stream[2].T = 1E30;
    // Needs 12 characters, more than the ten of the ratio pattern. The general form keeps the
    // comma as decimal separator but adds no thousands separators.
    sim.stream[2].ratio = 123456789.25;
    sim.stream[2].x[CompCO] = -12345.5;
    EXPECT_EQ(ConditionText(sim, 2, CondTemperature, point), "1E+30");
    EXPECT_EQ(ConditionText(sim, 2, CondRatio, comma), "123456789,25");
    EXPECT_EQ(FractionText(sim, 2, CompCO, FractionBasis::Mole, point), "-12345.5");
}

TEST(WindowText, TypedValuesEnterTheCaseInItsUnits)
{
    SimulationCase sim = TableCase();
    // Typed as Celsius and stored as 25 + 273.15 = 298.15 K; heat below is stored as typed.
    EnterCondition(sim, 5, CondTemperature, 25);
    EXPECT_NEAR(sim.stream[5].T, 298.15, 1e-12);
    EnterCondition(sim, 5, CondHeat, -12.5);
    EXPECT_EQ(sim.stream[5].Q, -12.5);

    // A typed fraction brings the other basis along: pure CO is 1 in both.
    EnterFraction(sim, 2, CompCO, FractionBasis::Mole, 1);
    EXPECT_EQ(sim.stream[2].x[CompCO], 1.0);
    EXPECT_NEAR(sim.stream[2].w[CompCO], 1.0, 1e-12);
    EXPECT_EQ(FractionText(sim, 2, CompCO, FractionBasis::Mass, Regional{}), "   1.0000");
    // A component with no share shows as a plain "0", without the padding and decimals of the
    // pattern.
    EXPECT_EQ(FractionText(sim, 2, CompH2, FractionBasis::Mass, Regional{}), "0");
    EXPECT_EQ(FractionSumText(sim, 2, FractionBasis::Mole, Regional{}), "   1.0000");
    EnterFraction(sim, 9, CompCO, FractionBasis::Mole, 1);  // no such stream: nothing
}

TEST(WindowText, TargetFunctionCaptionsFollowTheEquationList)
{
    const SimulationCase sim = TableCase();
    // Captions number the products separately, so equation 33, the seventh sum, is Product 3.
    // Numbers 0 and 47 lie just outside the list and give an empty caption.
    const struct {
        int e;
        const char* caption;
    } cases[] = {
        {1, "Component Balance: CO2"},
        {21, "Component Balance: Ash"},
        {22, "Element Balance: C"},
        {26, "Element Balance: S"},
        {27, "Sum of Molefractions: Feed 1"},
        {33, "Sum of Molefractions: Product 3"},
        {34, "Heat Balance"},
        {38, "Equilibrium: CO shift"},
        {41, "Formation: NH3"},
        {45, "Formation: SO2"},
        {46, "Dew point Product 1"},
        {0, ""},
        {47, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TargetFunctionCaption(sim, c.e), c.caption) << c.e;
    // Covers the equations the table leaves out, so none can lack a caption.
    for (int e = 1; e <= EquationCount; ++e) EXPECT_FALSE(TargetFunctionCaption(sim, e).empty()) << e;
}

TEST(WindowText, SettingsAndComponentData)
{
    const SimulationCase sim = TableCase();
    // Tolerances keep one decimal and a two-digit exponent, so 1e-15 does not round away to zero.
    EXPECT_EQ(ToleranceText(1e-15, Regional{}), "1.0E-15");
    EXPECT_EQ(ToleranceText(0.01, Regional{}), "1.0E-02");
    const ComponentDataRow co2 = ComponentDataText(sim.Data, CompCO2, Regional{});
    // Formula and name come padded with blanks to 8 and 20 characters, the numbers right-aligned
    // in 9.
    EXPECT_EQ(co2.formula, "CO2     ");
    EXPECT_EQ(co2.MW, "   44.011");
    EXPECT_EQ(co2.H0.size(), 9u);
    EXPECT_EQ(co2.fullName, "Carbon Dioxide      ");
}

}  // namespace
}  // namespace korvix
