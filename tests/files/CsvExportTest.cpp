// The CSV export: both layouts, separators by locale, cells that are never empty.
#include "files/CsvExport.h"
#include "casemodel/TextFile.h"
#include "files/SimulationTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

using simtest::CommaRegional;
using test::SessionBench;

// A line with n separators gives n + 1 cells, so "a,,b" gives three with an empty one in the
// middle, and an empty line gives one empty cell. Quotes have no special meaning here.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        // The comma operator puts both the push and the clear under the if; as two statements they
        // would need braces.
        if (c == separator) cells.push_back(cell), cell.clear();
        else cell += c;
    }
    cells.push_back(cell);
    return cells;
}

void FillSomeValues(SimulationCase& sim)
{
    sim.stream[1].ratio = 1;
    // The case holds temperatures in kelvin and the export prints °C, so the 1400 set for stream 5
    // below has to come back as 1400.0.
    sim.stream[1].T = ToKelvin(25);
    sim.stream[1].P = 0.5;
    sim.stream[1].x[CompH2O] = 0.123456;
    sim.stream[5].T = ToKelvin(1400);
    sim.stream[5].P = 30;
    sim.stream[5].Q = 40;
    sim.stream[5].x[CompCO] = 0.55;
    sim.stream[7].ratio = 0.01234;
    sim.fuel.ultimate[1][BasisMAF] = 0.8;
}

TEST(CsvExport, VerticalLayoutUnderPointAndComma)
{
    for (const Regional& regional : {Regional{}, CommaRegional()}) {
        SessionBench p(regional);
        FillSomeValues(p.sim);
        // With a decimal comma the cells are parted by semicolons, otherwise every number would
        // fall apart into two cells.
        const std::string S = regional.DecimalSeparator == "." ? "," : ";";
        EXPECT_EQ(CsvSeparator(regional), S);
        const std::vector<std::string> lines = CsvExportLines(p.session, "results.csv", CsvVertical);
        ASSERT_EQ(lines.size(), 32u);
        const std::string month = regional.DecimalSeparator == "." ? "Mar" : "mrt";
        // Five separators after the file name put the date in the sixth cell. The month name
        // follows the regional settings as well.
        EXPECT_EQ(lines[0], "results.csv" + S + S + S + S + S + "05." + month + ".2024 14:07:09");
        EXPECT_EQ(lines[1], "Stream" + S + "1" + S + "2" + S + "3" + S + "4" + S + "5" + S + "6" + S + "7");
        // The row starts with an empty cell above the row labels. The blank before "Feed 3" is
        // part of the expected text, as the comparison is exact.
        EXPECT_EQ(lines[2], S + "Feed 1" + S + "Feed 2" + S + " Feed 3" + S + "Feed 4" + S + "Product 1" + S +
                                "Product 2" + S + "Product 3");
        EXPECT_EQ(lines[3], "");
        const std::string d = regional.DecimalSeparator;
        // The label is padded to eight characters and each fraction to nine: three blanks and
        // 0.0000.
        EXPECT_EQ(lines[4], "CO2     " + S + "   0" + d + "0000" + S + "   0" + d + "0000" + S + "   0" + d + "0000" +
                                S + "   0" + d + "0000" + S + "   0" + d + "0000" + S + "   0" + d + "0000" + S +
                                "   0" + d + "0000");
        // Cell 0 is the row label, so the index of a cell is also its stream number: 5 is the
        // first product.
        EXPECT_EQ(Split(lines[5], S[0]).at(5), "   0" + d + "5500");
        EXPECT_EQ(lines[25], "");
        // 26 characters are the label of 15, one separator and the number padded to 10.
        EXPECT_EQ(lines[26].substr(0, 26), "Ratio [Mol/Mol]" + S + "    1" + d + "0000");
        EXPECT_EQ(Split(lines[27], S[0]).at(0), "Pressure [bar]");
        EXPECT_EQ(Split(lines[29], S[0]).at(0), "Heat [MJ]");
        EXPECT_EQ(Split(lines[27], S[0]).at(1), "   0" + d + "5");   // "##0.0", 6 characters
        EXPECT_EQ(Split(lines[28], S[0]).at(5), " 1400" + d + "0");  // "###0.0", 7 characters
        EXPECT_EQ(Split(lines[28], S[0]).at(0), "Temperature [°C]");
        EXPECT_EQ(Split(lines[29], S[0]).at(5), "   40" + d + "0");
        EXPECT_EQ(lines[30], "");
        EXPECT_EQ(lines[31], "End of export file");
        // Every value cell holds a number, also in an empty stream.
        for (int n = 4; n <= 29; ++n) {
            // The empty line between the two blocks has one cell and no numbers.
            if (n == 25) continue;
            const std::vector<std::string> cells = Split(lines[static_cast<std::size_t>(n)], S[0]);
            ASSERT_EQ(cells.size(), 8u) << "line " << n + 1;
            for (int j = 1; j <= 7; ++j)
                EXPECT_TRUE(IsRegionalNumber(cells[static_cast<std::size_t>(j)], regional))
                    << cells[static_cast<std::size_t>(j)];
        }
    }
}

TEST(CsvExport, HorizontalLayoutHas44CellsInEachRow)
{
    for (const Regional& regional : {Regional{}, CommaRegional()}) {
        SessionBench p(regional);
        FillSomeValues(p.sim);
        const char S = regional.DecimalSeparator == "." ? ',' : ';';
        const std::vector<std::string> lines = CsvExportLines(p.session, "sweep.csv", CsvHorizontal);
        ASSERT_EQ(lines.size(), 4u);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(Split(lines[static_cast<std::size_t>(row)], S).size(), 44u);
        EXPECT_EQ(lines[3], "End of export file");

        const std::vector<std::string> captions = Split(lines[0], S);
        const std::vector<std::string> units = Split(lines[1], S);
        const std::vector<std::string> values = Split(lines[2], S);
        // Cutting the line up must give back the very cells the row was made from; a decimal
        // separator equal to the cell separator would shift them.
        EXPECT_EQ(values, HorizontalCsvValues(p.sim, regional));
        const std::string d = regional.DecimalSeparator;
        struct Column {
            int col;
            std::string caption, unit, value;
        };
        // Columns are counted from 1, as in the layout, and turned into an index in the loop
        // below. Column 5 shows the difference between the layouts: 0.5 bar has no leading zero
        // here, but has one in the vertical layout.
        const Column expected[] = {
            {1, "Gas. Temp.", "°C", " 1400" + d + "0"},    // "####.0", 7 characters
            {2, "Pressure", "bar", "  30" + d + "0"},      // "###.0", 6
            {3, "F1 Feed", "kmol", "  1" + d + "0000"},    // "#0.0000", 8
            {5, "Pressure", "bar", "    " + d + "5"},      // no zero before the separator
            {6, "H2O", "mol frac.", "  0" + d + "12346"},  // "#0.00000", 9
            {9, "Ult C", "wt frac.", "  0" + d + "80000"},      {17, "O2", "mol frac.", "  0" + d + "0000"},
            {23, "F4 Carrier Gas", "kmol", "  0" + d + "0000"}, {29, "Loss", "MJ", "   40" + d + "0"},
            {31, "CO", "mol frac.", "  0" + d + "55000"},       {43, "P2 Ash", "kmol", "  0" + d + "00000"},
            {44, "P3 Carbon", "kmol", "  0" + d + "01234"},
        };
        for (const Column& c : expected) {
            const auto i = static_cast<std::size_t>(c.col - 1);
            EXPECT_EQ(captions[i], c.caption) << "column " << c.col;
            EXPECT_EQ(units[i], c.unit) << "column " << c.col;
            EXPECT_EQ(values[i], c.value) << "column " << c.col;
        }
    }
}

// Every column of the horizontal layout against the quantity it holds, on a case where each of
// the 44 quantities has a value of its own: a column that reads a neighbour's quantity (Feed 2's
// Ar cell showing its O2 fraction) shows that neighbour's value.
TEST(CsvExport, EveryHorizontalColumnHoldsItsOwnQuantity)
{
    // The kind decides which field of the case a column is filled from and which value it gets, so
    // the layout table alone drives both the setup and the check.
    enum Kind { Temperature, Pressure, Amount, Fraction, Ultimate, Heat };
    struct Column {
        const char* caption;
        const char* unit;
        Kind kind;
        int stream;  // or the element of an ultimate analysis (1 C .. 5 S)
        int comp;    // of a fraction
        int decimals;
    };
    const char* frac = "mol frac.";
    // The expected layout is written out by hand and not taken from the exporter, so a wrong
    // column there cannot also change what is expected. Row k - 1 describes column k.
    const Column layout[HorizontalCsvColumns] = {
        {"Gas. Temp.", "°C", Temperature, 5, 0, 1},
        {"Pressure", "bar", Pressure, 5, 0, 1},
        {"F1 Feed", "kmol", Amount, 1, 0, 4},
        {"Temp.", "°C", Temperature, 1, 0, 1},
        {"Pressure", "bar", Pressure, 1, 0, 1},
        {"H2O", frac, Fraction, 1, CompH2O, 5},
        {"MAF Coal", frac, Fraction, 1, CompFuel, 5},
        {"Ash", frac, Fraction, 1, CompAsh, 5},
        {"Ult C", "wt frac.", Ultimate, 1, 0, 5},
        {"Ult O", "wt frac.", Ultimate, 2, 0, 5},
        {"Ult H", "wt frac.", Ultimate, 3, 0, 5},
        {"Ult N", "wt frac.", Ultimate, 4, 0, 5},
        {"Ult S", "wt frac.", Ultimate, 5, 0, 5},
        {"F2 Oxygen", "kmol", Amount, 2, 0, 4},
        {"Temp.", "°C", Temperature, 2, 0, 1},
        {"Pressure", "bar", Pressure, 2, 0, 1},
        {"O2", frac, Fraction, 2, CompO2, 4},
        {"N2", frac, Fraction, 2, CompN2, 4},
        {"Ar", frac, Fraction, 2, CompAr, 4},
        {"F3 Steam", "kmol", Amount, 3, 0, 4},
        {"Temp.", "°C", Temperature, 3, 0, 1},
        {"Pressure", "bar", Pressure, 3, 0, 1},
        {"F4 Carrier Gas", "kmol", Amount, 4, 0, 4},
        {"Temp.", "°C", Temperature, 4, 0, 1},
        {"Pressure", "bar", Pressure, 4, 0, 1},
        {"CO2", frac, Fraction, 4, CompCO2, 5},
        {"N2", frac, Fraction, 4, CompN2, 5},
        {"P1 Syngas", "kmol", Amount, 5, 0, 4},
        {"Loss", "MJ", Heat, 5, 0, 1},
        {"CO2", frac, Fraction, 5, CompCO2, 5},
        {"CO", frac, Fraction, 5, CompCO, 5},
        {"H2", frac, Fraction, 5, CompH2, 5},
        {"CH4", frac, Fraction, 5, CompCH4, 5},
        {"N2", frac, Fraction, 5, CompN2, 5},
        {"Ar", frac, Fraction, 5, CompAr, 5},
        {"O2", frac, Fraction, 5, CompO2, 5},
        {"NH3", frac, Fraction, 5, CompNH3, 5},
        {"HCN", frac, Fraction, 5, CompHCN, 5},
        {"H2S", frac, Fraction, 5, CompH2S, 5},
        {"COS", frac, Fraction, 5, CompCOS, 5},
        {"H2O", frac, Fraction, 5, CompH2O, 5},
        {"C", frac, Fraction, 5, CompC, 5},
        {"P2 Ash", "kmol", Amount, 6, 0, 5},
        {"P3 Carbon", "kmol", Amount, 7, 0, 5},
    };
    // Column k's quantity is set to a value no other column has: k + 200 °C, k + 0.5 bar,
    // k + 40 MJ, k / 1000 for amounts and fractions.
    auto valueOf = [](int k, Kind kind) {
        // Column 1 gets 201 °C, column 2 gets 2.5 bar, column 29 gets 69 MJ and column 31 gets
        // 0.031. Thousandths survive rounding even in the columns with four decimals, so
        // neighbouring quantities stay apart.
        switch (kind) {
        case Temperature: return k + 200.0;
        case Pressure: return k + 0.5;
        case Heat: return k + 40.0;
        default: return k / 1000.0;
        }
    };
    SessionBench p;
    SimulationCase& sim = p.sim;
    for (int k = 1; k <= HorizontalCsvColumns; ++k) {
        const Column& c = layout[k - 1];
        const double v = valueOf(k, c.kind);
        // For an ultimate analysis the stream field holds the element number, so it must not
        // choose a stream. Stream 1 only gives the reference something to bind to; the Ultimate
        // case below writes to the fuel instead.
        Stream& st = sim.stream[static_cast<std::size_t>(c.kind == Ultimate ? 1 : c.stream)];
        switch (c.kind) {
        case Temperature: st.T = ToKelvin(v); break;
        case Pressure: st.P = v; break;
        case Amount: st.ratio = v; break;
        case Heat: st.Q = v; break;
        case Fraction: st.x[static_cast<std::size_t>(c.comp)] = v; break;
        case Ultimate: sim.fuel.ultimate[static_cast<std::size_t>(c.stream)][BasisMAF] = v; break;
        }
    }
    const std::vector<std::string> lines = CsvExportLines(p.session, "sweep.csv", CsvHorizontal);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> captions = Split(lines[0], ',');
    const std::vector<std::string> units = Split(lines[1], ',');
    const std::vector<std::string> values = Split(lines[2], ',');
    ASSERT_EQ(values.size(), static_cast<std::size_t>(HorizontalCsvColumns));
    for (int k = 1; k <= HorizontalCsvColumns; ++k) {
        const Column& c = layout[k - 1];
        const auto i = static_cast<std::size_t>(k - 1);
        SCOPED_TRACE("column " + std::to_string(k) + " (" + c.caption + ")");
        EXPECT_EQ(captions[i], c.caption);
        EXPECT_EQ(units[i], c.unit);
        const std::string& cell = values[i];
        // The digits after the point are counted to check the format itself, since 0.0310 and
        // 0.03100 are the same number to the comparison below. The bench has a decimal point here,
        // so cells can be split at commas.
        const std::size_t point = cell.find('.');
        ASSERT_NE(point, std::string::npos) << cell;
        EXPECT_EQ(cell.size() - point - 1, static_cast<std::size_t>(c.decimals)) << cell;
        // The tolerance is half a unit of the last printed decimal: 0.05 for one decimal, 0.000005
        // for five. stod skips the blanks the cell is padded with.
        EXPECT_NEAR(std::stod(cell), valueOf(k, c.kind), 0.5 * std::pow(10.0, -c.decimals)) << cell;
    }
}

TEST(CsvExport, WritesWindows1252AndReportsAFailedWrite)
{
    test::ScratchFolder folder;
    SessionBench p;
    FillSomeValues(p.sim);
    const std::string path = folder.File("results.csv");
    ASSERT_TRUE(ExportCsv(p.session, path, CsvVertical).ok);
    const std::string bytes = ReadFileBytes(path).value_or("");
    // 18 bytes are the file name of 11, five separators and the day of the month.
    EXPECT_EQ(bytes.substr(0, 18), "results.csv,,,,,05");
    // In Windows-1252 the degree sign is the single byte B0. The literal is split after it because
    // C is a hex digit too and would be read into the escape.
    EXPECT_NE(bytes.find("Temperature [\xB0"
                         "C],"),
              std::string::npos);
    // The closing text has 18 characters, and with the carriage return and line feed makes 20
    // bytes, so nothing may follow it.
    EXPECT_EQ(bytes.substr(bytes.size() - 20), "End of export file\r\n");
    // No message so far, so the one counted after the next export comes from the heat that does
    // not fit.
    EXPECT_EQ(p.frontend.messages(), std::vector<std::string>{});

    // A heat of 1E6 MJ does not fit "###0.0": written shorter and named once.
    p.sim.stream[5].Q = 1234567.89;
    // A number too wide for its format does not make the export fail: it is still ok, drops the
    // decimals and rounds 1234567.89 to 1234568.
    ASSERT_TRUE(ExportCsv(p.session, path, CsvHorizontal).ok);
    ASSERT_EQ(p.frontend.messages().size(), 1u);
    EXPECT_NE(p.frontend.messages()[0].find("column 29 (Loss)"), std::string::npos);
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(path).value_or(""));
    ASSERT_EQ(lines.size(), 4u);
    // Index 28 is column 29, the one the message names.
    EXPECT_EQ(Split(lines[2], ',').at(28), "1234568");

    // Forgets the message about the heat, so that the list compared below holds only the one from
    // the failed write.
    p.frontend.calls.clear();
    // The folder "none" was not made, so the file cannot be created and the system's reason ends
    // the message.
    const std::string missing = folder.File("none/results.csv");
    EXPECT_FALSE(ExportCsv(p.session, missing, CsvVertical).ok);
    EXPECT_EQ(p.frontend.messages(),
              std::vector<std::string>{"Could not save " + missing + ": No such file or directory"});
}

}  // namespace
}  // namespace korvix
