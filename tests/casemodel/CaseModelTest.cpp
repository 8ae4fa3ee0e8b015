/*
 * Pins down the data model of a case: the built-in component table, the resets of differing reach,
 * and the lists derived from ticks. Most reset tests start from FilledCase, where the run data,
 * streams and fuel hold non-zero values, call one reset and then check both what was cleared and
 * what had to stay. The lists are tested in both directions, from ticks to numbered variables and
 * back. Streams, components and list places count from 1.
 */
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "support/RecordingFrontend.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

// A case with every stream, tick, list and run value set to something non-zero.
SimulationCase FilledCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    for (int s = 1; s <= StreamCount; ++s) {
        Stream& st = sim.stream[s];
        for (int c = 1; c <= ComponentCount; ++c) st.x[c] = st.w[c] = 0.01 * c;
        // Temperatures differ by stream, 1003 for stream 3, so a reset that hits the wrong stream
        // shows.
        st.T = 1000 + s;
        st.P = 30;
        st.ratio = s;
        st.Q = -s;
        st.componentCount = 5;
        sim.ticks[s].fraction[3] = true;
        sim.ticks[s].condition[2] = true;
        sim.props[s].mass = 7;
    }
    for (int i = 1; i <= MaxListEntries; ++i) sim.ListV[i] = sim.ListE[i] = sim.ListC[i] = i;
    sim.nV = sim.nE = sim.nC = 46;
    sim.iterationCount = 12;
    for (int k = 1; k <= HistoryLength; ++k) sim.IterationHistory[k] = 1.0 / k;
    sim.equationTick[34] = true;
    sim.fuel.proximate[1][0] = 0.5;
    sim.fuel.ultimate[3][2] = 0.05;
    sim.fuel.lhvEntered = 30000;
    sim.fuel.fuelType = "Oil";
    sim.solved = true;
    // Differs from the start-up heating value 3325200, so a refill of the table can be told from a
    // table left alone.
    sim.Data[CompFuel].HV = 1;
    return sim;
}

TEST(ComponentTable, BuiltInValuesAndFixedWidths)
{
    SimulationCase sim;
    InitializeCase(sim);
    const ComponentTable& D = sim.Data;

    // Formulas are padded with blanks to 8 characters and full names to 20; the loop below holds
    // every row to that, the "Total" row 0 included.
    EXPECT_EQ(D[1].formula, "CO2     ");
    EXPECT_EQ(D[22].formula, "H2O l   ");
    EXPECT_EQ(D[0].formula, "Total   ");
    EXPECT_EQ(D[13].fullName, "Hydrogen Cyanide    ");
    EXPECT_EQ(D[20].fullName, "Fixed Carbon and VM ");
    for (int c = 0; c < TableRows; ++c) {
        EXPECT_EQ(D[c].formula.size(), 8u) << c;
        EXPECT_EQ(D[c].fullName.size(), 20u) << c;
    }

    // A few rows in full, and the column accessor over them.
    EXPECT_EQ(D[4].MW, 16.043);
    EXPECT_EQ(D[4].H0, -74922.8);
    EXPECT_EQ(D[4].S0, 186.229);
    EXPECT_EQ(D[4].HV, 802620);
    EXPECT_EQ(D[4].C[1], -35.8653);
    EXPECT_EQ(D[4].C[8], -514756);
    // Elements are counted in the order C, O, H, N, S: CH4 has 1 in place 1 and 4 in place 3, and
    // COS in row 15 has 1 in places 1, 2 and 5.
    EXPECT_EQ(D[4].ElementCount[1], 1);
    EXPECT_EQ(D[4].ElementCount[3], 4);
    EXPECT_EQ(D.Column(4, ColC1 + 6), 10486.3);  // C7
    EXPECT_EQ(D.Column(4, 13), 0);
    EXPECT_EQ(D[15].ElementCount[1], 1);
    EXPECT_EQ(D[15].ElementCount[2], 1);
    EXPECT_EQ(D[15].ElementCount[5], 1);
    EXPECT_EQ(D[13].ElementCount[4], 1);
    EXPECT_EQ(D[22].H0, -285840);
    EXPECT_EQ(D[22].C[7], 778852);
    EXPECT_EQ(D[10].C[1], 20.8084);
    EXPECT_EQ(D[0].MW, 0);

    // Start-up values of the fuel pseudo-component.
    EXPECT_EQ(D[20].formula, "Coal    ");
    EXPECT_EQ(D[20].MW, 100);
    EXPECT_EQ(D[20].H0, -43988.4);
    EXPECT_EQ(D[20].HV, 3325200);
    EXPECT_EQ(D[20].C[1], -14.9413);
    EXPECT_EQ(D[20].C[2], 0.481511);
    EXPECT_EQ(D[20].C[3], -0.000193167);
    EXPECT_EQ(D[20].C[4], 0);
}

// The molar mass of every component of fixed formula [kg/kmol], as the component table of the
// program's documentation lists it, and each the sum of its atoms: C 12.011, O 15.9995 (half of
// O2's 31.999), H 1.008 (H2 2.016), N 14.008 (N2 28.016), S 32.066 (S2 64.132); the table rounds to
// three decimals, so the sums agree to 0.0015.
TEST(ComponentTable, MolarMassesAreThoseOfTheFormulas)
{
    struct Row {
        int comp;
        double MW;
    };
    const Row rows[] = {{CompCO2, 44.011}, {CompCO, 28.011},  {CompH2, 2.016},   {CompCH4, 16.043}, {5, 30.069},
                        {6, 44.096},       {7, 58.123},       {8, 72.15},        {CompN2, 28.016},  {CompAr, 39.948},
                        {CompO2, 31.999},  {CompNH3, 17.032}, {CompHCN, 27.027}, {CompH2S, 34.082}, {CompCOS, 60.077},
                        {CompSO2, 64.066}, {CompS2, 64.132},  {CompH2O, 18.016}, {CompC, 12.011},   {22, 18.016}};
    // Place 0 is unused, so that the index matches ElementCount. For CO2 the sum is 12.011 + 2 *
    // 15.9995 = 44.010 against 44.011 in the table, within the tolerance.
    const double atomMass[6] = {0, 12.011, 15.9995, 1.008, 14.008, 32.066};
    SimulationCase sim;
    InitializeCase(sim);
    for (const Row& r : rows) {
        const ComponentData& d = sim.Data[r.comp];
        EXPECT_EQ(d.MW, r.MW) << d.formula;
        double atoms = 0;
        for (int e = 1; e <= 5; ++e) atoms += d.ElementCount[static_cast<std::size_t>(e)] * atomMass[e];
        // Argon is made of none of the five elements, so its sum would not give its molar mass.
        if (r.comp != CompAr) {
            EXPECT_NEAR(d.MW, atoms, 0.0015) << d.formula;
        }
    }
}

TEST(ComponentTable, FixedWidthsCountCharactersNotBytes)
{
    // A formula read from a file may hold "°" or "Ö" (two bytes each inside the program); the
    // columns of reports and files count characters.
    ComponentTable D;
    // Nine characters go in and the last, "x", is cut. The eight that stay take 12 bytes, so a cut
    // at 8 bytes would lose two of the degree signs.
    D.SetFormula(CompFuel, "K\u00F6hle\u00B0\u00B0\u00B0x");
    EXPECT_EQ(D[CompFuel].formula, "K\u00F6hle\u00B0\u00B0\u00B0");
    // Two characters in three bytes: six blanks are added, where a count of bytes would add only
    // five.
    EXPECT_EQ(FixedWidth("\u00D6l", 8), "\u00D6l      ");
    EXPECT_EQ(CharCount(FixedWidth("\u00D6l", 8)), 8);
    D.SetFullName(CompFuel, "Fl\u00FCssig");
    EXPECT_EQ(CharCount(D[CompFuel].fullName), 20);
}

// Separates what a new run must start without (lists, counts, history, component counts, stream
// properties) from the user's input, which has to survive: compositions, conditions, ticks and
// fuel entries.
TEST(InitializeCase, ClearsRunDataOnlyAndRefillsTheTable)
{
    SimulationCase sim = FilledCase();
    // Spoils a fixed row on purpose; 30.069 further down shows that the table was written anew.
    sim.Data[5].MW = 1;
    InitializeCase(sim);

    for (int s = 1; s <= StreamCount; ++s) {
        EXPECT_EQ(sim.stream[s].componentCount, 0);
        EXPECT_EQ(sim.props[s].mass, 0);
        EXPECT_EQ(sim.stream[s].x[4], 0.04);  // compositions and conditions stay
        EXPECT_EQ(sim.stream[s].T, 1000 + s);
        EXPECT_TRUE(sim.ticks[s].fraction[3]);
    }
    for (int i = 1; i <= MaxListEntries; ++i) {
        EXPECT_EQ(sim.ListV[i], 0);
        EXPECT_EQ(sim.ListE[i], 0);
        EXPECT_EQ(sim.ListC[i], 0);
    }
    EXPECT_EQ(sim.nV + sim.nE + sim.nC + sim.iterationCount, 0);
    for (int k = 1; k <= HistoryLength; ++k) EXPECT_EQ(sim.IterationHistory[k], 0);
    EXPECT_EQ(sim.Data[5].MW, 30.069);
    EXPECT_EQ(sim.Data[20].HV, 3325200);
    EXPECT_TRUE(sim.solved);  // not its business
    EXPECT_EQ(sim.fuel.lhvEntered, 30000);
    EXPECT_TRUE(sim.equationTick[34]);
}

TEST(ResetStream, EmptiesOneStreamOrRefusesANumberOutside1To7)
{
    // The nearest numbers on either side of the valid range. Each must give exactly one message
    // and leave the temperature of every stream as it was.
    for (int bad : {0, 8}) {
        SimulationCase sim = FilledCase();
        test::RecordingFrontend ui;
        ResetStream(sim, bad, ui);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], " 7 < Feed number < 1");
        for (int s = 1; s <= StreamCount; ++s) EXPECT_EQ(sim.stream[s].T, 1000 + s);
    }

    SimulationCase sim = FilledCase();
    test::RecordingFrontend ui;
    ResetStream(sim, 3, ui);
    // A valid number is handled without any call to the frontend.
    EXPECT_TRUE(ui.calls.empty());
    const Stream& st = sim.stream[3];
    for (int c = 1; c <= ComponentCount; ++c) {
        EXPECT_EQ(st.x[c], 0);
        EXPECT_EQ(st.w[c], 0);
    }
    EXPECT_EQ(st.T + st.P + st.ratio + st.Q, 0);
    EXPECT_EQ(st.componentCount, 0);
    EXPECT_EQ(sim.stream[2].T, 1002);
    EXPECT_TRUE(sim.ticks[3].fraction[3]);  // ticks belong to the menu command, not to the reset
}

// Unlike InitializeCase, which puts the start-up values back into the fuel row, this reset keeps
// only the molar mass of 100 and sets the other numbers to zero. The formula goes back to "Coal"
// while the fuel type stays "Oil", so the two can differ afterwards.
TEST(ResetFuelData, ClearsAnalysesAndFuelRowButNotTheType)
{
    SimulationCase sim = FilledCase();
    sim.Data.SetFormula(CompFuel, "Oil");
    ResetFuelData(sim);
    EXPECT_EQ(sim.fuel.proximate[1][0], 0);
    EXPECT_EQ(sim.fuel.ultimate[3][2], 0);
    EXPECT_EQ(sim.fuel.lhvEntered, 0);
    EXPECT_EQ(sim.fuel.fuelType, "Oil");
    const ComponentData& row = sim.Data[CompFuel];
    EXPECT_EQ(row.formula, "Coal    ");
    EXPECT_EQ(row.MW, 100);
    EXPECT_EQ(row.H0 + row.S0 + row.HV, 0);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(row.C[k], 0);
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(row.ElementCount[e], 0);
}

// The fuel row must end up cleared, with a heating value of 0 and not the start-up 3325200, while
// the fixed rows hold their built-in values. A refill of the table after the fuel reset would
// break this.
TEST(ResetAll, LeavesAnEmptyCaseWithTheClearedFuelRow)
{
    SimulationCase sim = FilledCase();
    test::RecordingFrontend ui;
    ResetAll(sim, ui);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_FALSE(sim.solved);
    EXPECT_EQ(sim.nV + sim.nE + sim.nC, 0);
    for (int s = 1; s <= StreamCount; ++s) {
        EXPECT_EQ(sim.stream[s].T, 0);
        EXPECT_EQ(sim.stream[s].x[4], 0);
        EXPECT_FALSE(sim.ticks[s].fraction[3]);
        EXPECT_FALSE(sim.ticks[s].condition[2]);
    }
    for (int e = 1; e <= EquationCount; ++e) EXPECT_FALSE(sim.equationTick[e]);
    EXPECT_EQ(sim.Data[CompFuel].MW, 100);
    EXPECT_EQ(sim.Data[CompFuel].HV, 0);
    EXPECT_EQ(sim.Data[CompFuel].C[1], 0);
    EXPECT_EQ(sim.Data[CompCO2].MW, 44.011);
}

// A variable's number is 100 * stream + item, where fractions are items 1 to 21 and conditions
// follow from 22: condition 1 of stream 5 is 500 + 21 + 1 = 522. The ticks are set out of order to
// show that the list is sorted by stream and then item.
TEST(ListVectors, BuiltFromTicksInStreamAndItemOrder)
{
    SimulationCase sim;
    InitializeCase(sim);
    sim.ListV[4] = 999;                // past the new count: kept as it was
    sim.ticks[5].condition[1] = true;  // 522
    sim.ticks[1].fraction[1] = true;   // 101
    sim.ticks[3].fraction[5] = true;   // 305
    sim.ticks[5].fraction[18] = true;  // 518
    // Four ticks fill four places, so the 999 in place 4 gives way to 522.
    GetListV(sim);
    ASSERT_EQ(sim.nV, 4);
    EXPECT_EQ(sim.ListV[1], 101);
    EXPECT_EQ(sim.ListV[2], 305);
    EXPECT_EQ(sim.ListV[3], 518);
    EXPECT_EQ(sim.ListV[4], 522);

    sim.equationTick[34] = sim.equationTick[1] = sim.equationTick[46] = true;
    GetListE(sim);
    ASSERT_EQ(sim.nE, 3);
    EXPECT_EQ(sim.ListE[1], 1);
    EXPECT_EQ(sim.ListE[2], 34);
    EXPECT_EQ(sim.ListE[3], 46);

    // Gets the lists and their counts but no ticks, so each tick found true below was set by
    // TicksFromLists.
    SimulationCase copy;
    copy.ListV = sim.ListV;
    copy.ListE = sim.ListE;
    copy.nV = sim.nV;
    copy.nE = sim.nE;
    TicksFromLists(copy);
    EXPECT_TRUE(copy.ticks[5].condition[1]);
    EXPECT_TRUE(copy.ticks[3].fraction[5]);
    EXPECT_TRUE(copy.equationTick[46]);
    EXPECT_FALSE(copy.equationTick[2]);
}

// More ticks than the list has places: all are counted, so that the count exceeds any number of
// equations; the list keeps the first 46.
TEST(ListVectors, TicksPastTheListAreCountedNotDropped)
{
    SimulationCase sim;
    InitializeCase(sim);
    // Two streams of 21 fractions make 42, and the four conditions and one fraction of stream 3
    // bring the count to 47, one more than the list holds. The last, 325, is counted but has no
    // place.
    for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= ComponentCount; ++j) sim.ticks[s].fraction[j] = true;
    for (int c = 1; c <= 4; ++c) sim.ticks[3].condition[c] = true;
    sim.ticks[3].fraction[1] = true;
    GetListV(sim);
    EXPECT_EQ(sim.nV, 2 * ComponentCount + 5);
    EXPECT_EQ(sim.ListV[MaxListEntries], 324);  // 42 fractions, 301, then 322..324
    // The count must not be capped at the list's length: with 46 the surplus variable would look
    // like a match for the 46 equations.
    EXPECT_GT(sim.nV, EquationCount);
}

TEST(VariableId, StreamAndItem)
{
    EXPECT_EQ(StreamOf(522), 5);
    EXPECT_EQ(ItemOf(522), 22);
    EXPECT_EQ(StreamOf(500), 5);
    EXPECT_EQ(ItemOf(500), 0);
    EXPECT_EQ(StreamOf(99), 0);
    EXPECT_EQ(StreamOf(-1), -1);
    // The division rounds down, not towards zero: -1 is -1 * 100 + 99. Plain integer division in
    // C++ would give stream 0 and item -1, and stream 0 is also what 99 gives.
    EXPECT_EQ(ItemOf(-1), 99);
}

}  // namespace
}  // namespace korvix
