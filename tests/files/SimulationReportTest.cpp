// The simulation report lines: fixed columns, the balance replacements and the row labels.
#include "files/SimulationReport.h"
#include "casemodel/TextFile.h"
#include "files/SimulationTestSupport.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

using simtest::PointRegional;

// Asks SimulationReportLine for single lines by number and compares the whole text, or a range of
// columns where only one field matters. SetUp initializes a new case for each test, and the test
// then changes only the fields that its lines depend on. Line() reads the shared sim and regional
// at the moment of the call, so a value set between two calls shows in the second. Columns count
// from 1 and in characters, since "°" takes two bytes of UTF-8 but one place.
class SimulationReportTest : public ::testing::Test {
protected:
    SimulationCase sim;
    Regional regional = PointRegional();

    void SetUp() override { InitializeCase(sim); }
    std::string Line(int n, PrecisionNotes* notes = nullptr) { return SimulationReportLine(sim, regional, n, notes); }
};

TEST_F(SimulationReportTest, ListLinesShowTheCountAndTheEntries)
{
    sim.nE = 3;
    sim.ListE[1] = 27, sim.ListE[2] = 34, sim.ListE[3] = 35;
    sim.ListE[4] = 99;  // past the count: never shown
    EXPECT_EQ(Line(3), "Equations :    3     27  34  35");
    // An empty list still leaves the three blanks that separate the count from the entries.
    EXPECT_EQ(Line(4), "Variables :    0   ");
    sim.nC = 2;
    sim.ListC[1] = 1, sim.ListC[2] = 21;
    EXPECT_EQ(Line(5), "Components:    2      1  21");

    // More ticks than the list holds: the line keeps a count the reader accepts.
    sim.nV = MaxListEntries + 4;
    for (int i = 1; i <= MaxListEntries; ++i) sim.ListV[i] = 100 + i;
    EXPECT_EQ(Line(4).substr(0, 20), "Variables :   46    ");
    // The label takes 11 characters, the count 5 and the gap 3, which makes 19; each entry adds 4.
    // With the full list of 46 entries that is 19 + 4 · 46 = 203.
    EXPECT_EQ(Line(4).size(), 19u + 4u * MaxListEntries);
}

TEST_F(SimulationReportTest, StreamLinesPutStreamJInColumns14Plus8J)
{
    // Element 0 is a filler, so that the index is the stream number.
    const double kelvin[8] = {0, 298.15, 393.15, 673.15, 298.15, 1673.15, 1673.15, 1673.15};
    for (int j = 1; j <= 7; ++j) sim.stream[j].T = kelvin[j];
    EXPECT_EQ(Line(9), "Temp  (°C)  :   25.00  120.00  400.00   25.00 1400.00 1400.00 1400.00");

    sim.stream[5].P = 30;
    sim.stream[5].T = 1673.15;
    EXPECT_EQ(Line(6), "System (P1) :  Temperature:  1400.00 (°C), Pressure:    30.00 (bar)");

    sim.stream[1].T = 263.15;
    sim.stream[3].Q = -1234.56;
    sim.stream[2].ratio = 0.45;
    // Stream 1 fills columns 14 to 21 and each further stream the next eight: 22 to 29 for stream
    // 2, 30 to 37 for stream 3.
    EXPECT_EQ(Chars(Line(9), 14, 21), "  -10.00");
    EXPECT_EQ(Chars(Line(12), 30, 37), "-1234.56");
    EXPECT_EQ(Chars(Line(11), 22, 29), "  0.4500");
    // A 13-character label and seven fields of 8 give 13 + 56 = 69.
    for (int n : {9, 10, 11, 12, 15, 35, 37, 39, 59, 61}) EXPECT_EQ(CharCount(Line(n)), 69) << "line " << n;
}

TEST_F(SimulationReportTest, BalanceLinesWithAndWithoutFeeds)
{
    const double amount[8] = {0, 1, 0.45, 0.3, 0.05, 2.1, 0.08, 0.02};
    // In is the sum of the feeds, 1 + 0.45 + 0.3 + 0.05 = 1.80, and Out that of the products, 2.1
    // + 0.08 + 0.02 = 2.20. O/I is then 2.20 / 1.80 = 1.222.
    for (int j = 1; j <= 7; ++j) sim.props[j].amount = amount[j];
    EXPECT_EQ(Line(63),
              "kmol      :      1.00    0.45    0.30    0.05    2.10    0.08    0.02    1.80    2.20    1.222");
    EXPECT_EQ(CharCount(Line(63)), 94);

    // No feeds: the lines with O/I become the label and "-----", lines 66..68 stay whole.
    for (int j = 1; j <= 4; ++j) sim.props[j].amount = 0;
    sim.stream[5].ratio = 2;
    sim.props[5].formationHeat = -100;
    EXPECT_EQ(Line(63), "kmol      :   -----");
    EXPECT_EQ(Line(64), "Mass (kg) :   -----");
    EXPECT_EQ(Line(69), "Total FSI :   -----");
    EXPECT_EQ(Line(70), "Combustion:   -----");
    EXPECT_EQ(Line(71), "Com + Sen :   -----");
    for (int n : {66, 67, 68}) EXPECT_EQ(CharCount(Line(n)), 85) << "line " << n;
    // Formation of Product 1 = -100 MJ/kmol · 2 kmol, In 0, Out -200.
    EXPECT_EQ(Line(66), "Formation :      0.00    0.00    0.00    0.00 -200.00    0.00    0.00    0.00 -200.00");
}

TEST_F(SimulationReportTest, PerKmolAndPerKgLinesGuardTheirDivisions)
{
    // Stream 1: ratio 0, mass 0. Stream 2: 2 kmol of 40 kg carrying 10 MJ.
    sim.props[1].enthalpy = -5;
    sim.stream[1].Q = 7;
    sim.stream[2].ratio = 2;
    sim.stream[2].Q = 10;
    sim.props[2].mass = 40;
    sim.props[2].enthalpy = -3;
    sim.props[2].sensibleHeat = 4;
    sim.props[2].combustionHeat = 100;
    EXPECT_EQ(Chars(Line(75), 14, 29), "    0.00    5.00");  // 10 MJ / 2 kmol
    EXPECT_EQ(Chars(Line(76), 14, 29), "   -5.00    2.00");  // H alone; -3 + 5
    EXPECT_EQ(Chars(Line(78), 14, 29), "    0.00  104.00");
    // Stream 1 has no mass, so its per-kg fields are zero although its enthalpy and heat are not.
    for (int n = 80; n <= 85; ++n) EXPECT_EQ(Chars(Line(n), 14, 21), "    0.00") << "line " << n;
    EXPECT_EQ(Chars(Line(82), 22, 29), "    0.25");  // 10 MJ / 40 kg
    EXPECT_EQ(Chars(Line(83), 22, 29), "    0.10");  // (-3 · 2 + 10) / 40
    EXPECT_EQ(Chars(Line(85), 22, 29), "    5.20");  // (4 + 100) · 2 / 40
}

TEST_F(SimulationReportTest, RowLabelsNameFuelAndLiquidWater)
{
    std::string zeros;
    for (int j = 1; j <= 7; ++j) zeros += "  0.0000";
    EXPECT_EQ(Line(15), "CO2          " + zeros);
    EXPECT_EQ(Chars(Line(34), 1, 13), "Coal    (MAF)");
    sim.Data.SetFormula(CompFuel, "Oil");
    EXPECT_EQ(Chars(Line(58), 1, 13), "Oil     (MAF)");
    EXPECT_EQ(Chars(Line(32), 1, 13), "H2O          ");

    // Water at 3 bar partial pressure condenses below about 133.5 °C.
    auto wet = [&](int j, double celsius) {
        // A fraction of 0.1 at 30 bar is the 3 bar of partial pressure that the dew point above
        // belongs to.
        sim.stream[j].x[CompH2O] = 0.1;
        sim.stream[j].P = 30;
        sim.stream[j].T = ToKelvin(celsius);
    };
    wet(5, 100);
    wet(4, 200);  // water above its dew point
    EXPECT_EQ(Chars(Line(32), 1, 13), "(H2O)(liq) F5");
    EXPECT_EQ(Chars(Line(56), 1, 13), "(H2O)(liq) F5");
    // Streams 3, 5 and 6 now condense, but the label has room for one: it names the highest
    // number, 6.
    wet(3, 20);
    wet(6, 20);
    EXPECT_EQ(Chars(Line(32), 1, 13), "(H2O)(liq) F6");
}

TEST_F(SimulationReportTest, FixedLinesAndUnknownNumbers)
{
    // The headings are part of the file format, trailing blanks and column captions included.
    const struct {
        int n;
        const char* text;
    } headings[] = {
        {1, "Solve Settings (component, equation & variable ID nr.): "},
        {7, "Stream      :  Feed 1  Feed 2  Feed 3  Feed 4  Prod 1  Prod 2  Prod 3"},
        {14, "************** Component Mole fractions *********************"},
        {36, "               ------  ------  ------  ------  ------  ------ "},
        {38, "************** Component Mass fractions **********************"},
        {60, "               ------  ------  ------  ------  ------  ------"},
        {62, "************** Material Balances ********************************* In *** Out *** O/I"},
        {65, "************** Heat (MJ) ***************************************** In *** Out *** O/I"},
        {72, "************** Heat (MJ/kmol) ***********************"},
        {79, "************** Heat (MJ/kg) **************************"},
    };
    for (const auto& h : headings) EXPECT_EQ(Line(h.n), h.text) << "line " << h.n;
    // The sum lines: a 13-character label, then the seven sums.
    sim.stream[2].x[CompO2] = 1;
    sim.stream[2].w[CompO2] = 1;
    EXPECT_EQ(Line(37), "Sum  :         0.0000  1.0000  0.0000  0.0000  0.0000  0.0000  0.0000");
    EXPECT_EQ(Line(61), Line(37));

    EXPECT_EQ(Line(2), std::string(73, '*'));
    EXPECT_EQ(Line(8), Line(2));
    EXPECT_EQ(CharCount(Line(36)), 62);
    EXPECT_EQ(CharCount(Line(60)), 61);
    EXPECT_EQ(Line(36).back(), ' ');
    for (int n : {0, 13, 86, -5}) EXPECT_EQ(Line(n), "") << n;
}

TEST_F(SimulationReportTest, ValueTooWideIsWrittenShorterAndNamed)
{
    sim.stream[5].Q = 123456.78;  // "123456.78" has 9 characters, the field 8
    sim.stream[2].ratio = 1234.5678;
    // One list collects the notes of both calls, so the heat, asked for first, is item 0.
    PrecisionNotes notes;
    const std::string heat = Line(12, &notes);
    const std::string ratio = Line(11, &notes);
    EXPECT_EQ(Chars(heat, 46, 53), "123456.8");
    EXPECT_EQ(Chars(ratio, 22, 29), "1234.568");
    ASSERT_EQ(notes.items().size(), 2u);
    EXPECT_EQ(notes.items()[0], "Heat (MJ) of Product 1");
    EXPECT_EQ(notes.items()[1], "Ratio (kmol) of Feed 2");
    // Dropping a decimal keeps the field at 8 characters, and the streams after it stay in their
    // columns.
    EXPECT_EQ(CharCount(heat), 69);
}

}  // namespace
}  // namespace korvix
