#include "streams/Balances.h"
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

// Half nitrogen, half water in stream s, with the given conditions.
void WaterNitrogen(SimulationCase& sim, int s, double T, double P, double ratio, double Q)
{
    Stream& st = sim.stream[s];
    st.x[CompN2] = 0.5;
    st.x[CompH2O] = 0.5;
    st.T = T;
    st.P = P;
    st.ratio = ratio;
    st.Q = Q;
    st.componentCount = 2;
}

// Feed 1: ratio 2 of vapour and N2 at 400 K, 1 bar. Feed 2: the same with ratio 0 and Q 5.
// Feed 3: no component counted, ratio 3, Q −2. Product 1: ratio 1 at 300 K, 10 bar, where
// the water is condensed.
SimulationCase BalanceCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    WaterNitrogen(sim, 1, 400, 1, 2, 0);
    WaterNitrogen(sim, 2, 400, 1, 0, 5);
    sim.stream[3].x[CompN2] = 1;
    sim.stream[3].ratio = 3;
    sim.stream[3].Q = -2;
    WaterNitrogen(sim, 5, 300, 10, 1, 0);
    sim.ListC[1] = CompN2;
    sim.ListC[2] = CompH2O;
    sim.nC = 2;
    return sim;
}

// Per kmol, by hand from the table: vapour at 400 K formation −120.994 MJ/kmol (half of
// −241988 kJ), sensible 3.210144695, combustion 0; liquid at 300 K formation −142.92, sensible
// 0.100712990, combustion −21.926 (half of the −43852 kJ the liquid row gives).
constexpr double VapourFormation = -120.994, VapourSensible = 3.210144695;
constexpr double LiquidFormation = -142.92, LiquidSensible = 0.100712990, LiquidCombustion = -21.926;

TEST(UpdateBalanceTable, FillsStreamRowsFromTheStreamProperties)
{
    SimulationCase sim = BalanceCase();
    const BalanceTable t = UpdateBalanceTable(sim, Regional{});
    const auto& v = t.value;

    // Feed 1: amount 2, mass 2·(0.5·28.016 + 0.5·18.016), heats times the ratio 2.
    const double feed1[] = {0,
                            2,
                            46.032,
                            2 * VapourFormation,
                            2 * VapourSensible,
                            0,
                            2 * (VapourFormation + VapourSensible),
                            0,
                            2 * VapourSensible};
    // Product 1 with condensed water.
    const double product1[] = {0,
                               1,
                               23.016,
                               LiquidFormation,
                               LiquidSensible,
                               0,
                               LiquidFormation + LiquidSensible,
                               LiquidCombustion,
                               LiquidCombustion + LiquidSensible};
    for (int j = 1; j <= 8; ++j) {
        EXPECT_NEAR(v[1][j], feed1[j], 1e-8) << j;
        EXPECT_NEAR(v[5][j], product1[j], 1e-8) << j;
    }
    EXPECT_EQ(t.text[1][1], "   2.00");
    EXPECT_EQ(t.text[1][2], "  46.03");
    EXPECT_EQ(t.text[1][3], "-241.99");
    EXPECT_EQ(t.text[5][7], " -21.93");
    EXPECT_EQ(t.text[5][8], " -21.83");
    EXPECT_TRUE(sim.props[1].mass > 0) << "the stream properties are refreshed";
}

TEST(UpdateBalanceTable, RatioZeroAndNoComponentsShowOnlyAmountAndHeat)
{
    SimulationCase sim = BalanceCase();
    const BalanceTable t = UpdateBalanceTable(sim, Regional{});
    struct Case {
        int row;
        const char* amount;
        const char* heat;
    };
    // Feed 2: ratio 0, Q 5. Feed 3: component count 0, ratio 3, Q −2.
    for (const Case c : {Case{2, "   0.00", "   5.00"}, Case{3, "   3.00", "  -2.00"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t.text[c.row][1], c.amount);
        for (int j : {2, 3, 4, 7, 8}) EXPECT_EQ(t.text[c.row][j], "   0.00") << j;
        EXPECT_EQ(t.text[c.row][5], c.heat);
        EXPECT_EQ(t.text[c.row][6], c.heat);
    }
}

TEST(UpdateBalanceTable, TotalsAddFeedsAndProductsSeparately)
{
    SimulationCase sim = BalanceCase();
    const BalanceTable t = UpdateBalanceTable(sim, Regional{});
    const auto& v = t.value;
    for (int j = 1; j <= 8; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(v[8][j], v[1][j] + v[2][j] + v[3][j] + v[4][j]);
        EXPECT_EQ(v[9][j], v[5][j] + v[6][j] + v[7][j]);
    }
    EXPECT_EQ(t.text[8][1], "   5.00");
    EXPECT_EQ(t.text[9][1], "   1.00");
    EXPECT_EQ(t.text[8][5], "   3.00");
    // Total FSI is formation + sensible + indirect heat, in every row.
    for (int r = 1; r <= 9; ++r)
        EXPECT_NEAR(v[r][6], v[r][3] + v[r][4] + v[r][5], 1e-12 * (1 + std::abs(v[r][6]))) << r;
}

TEST(UpdateBalanceTable, TextsUseTheRegionalSeparatorInFieldsOfSeven)
{
    SimulationCase sim = BalanceCase();
    Regional comma;
    comma.DecimalSeparator = ",";
    comma.ThousandsSeparator = ".";
    const BalanceTable t = UpdateBalanceTable(sim, comma);
    EXPECT_EQ(t.text[1][2], "  46,03");
    for (int r = 1; r <= 9; ++r)
        for (int j = 1; j <= 8; ++j) EXPECT_EQ(t.text[r][j].size(), 7u) << r << " " << j;
}

TEST(UpdateBalanceTable, AValueTooWideForItsFieldIsShownWhole)
{
    // A ton of coal burns to some 33252 MJ: the seven-character field would keep only its last
    // characters ("3252.00", or "9999.99" for -9999.99, losing the sign).
    SimulationCase sim = BalanceCase();
    sim.stream[4].ratio = 0;
    sim.stream[4].Q = -9999.99;
    sim.stream[6].ratio = 0;
    sim.stream[6].Q = 33252.004;
    const BalanceTable t = UpdateBalanceTable(sim, Regional{});
    EXPECT_EQ(t.text[4][5], "-9999.99");
    EXPECT_EQ(t.text[6][5], "33252.00");
    EXPECT_EQ(t.text[6][6], "33252.00");
    EXPECT_EQ(t.text[4][1], "   0.00") << "a value that fits keeps its field of seven";
}

}  // namespace
}  // namespace korvix
