/*
 * Builds the lines of the CSV export in one of two layouts and saves them. ExportCsv asks
 * CsvExportLines for the text, which comes either from VerticalLines, one row per quantity, or
 * from the Columns table, one cell per entry. Both layouts format numbers through FitField, which
 * collects the names of shortened values in the notes that ExportCsv hands to SaveLines with the
 * lines. Number format and cell separator have to come from the same FileRegional result.
 */
#include "files/CsvExport.h"
#include "files/FileFields.h"
#include <array>

namespace korvix {

namespace {

// One column of the horizontal layout: its caption, unit, pattern and value.
struct HorizontalColumn {
    const char* caption;
    const char* unit;
    const char* pattern;
    double (*value)(const SimulationCase& sim);
};

// The stream is a template argument, so each instance is a plain function of the case whose
// address fits HorizontalColumn::value. The case keeps temperatures in kelvin; the conversion
// happens only on output.
template <int S>
double Celsius(const SimulationCase& sim)
{
    return ToCelsius(sim.stream[S].T);
}
template <int S>
double Pressure(const SimulationCase& sim)
{
    return sim.stream[S].P;
}
template <int S>
double Ratio(const SimulationCase& sim)
{
    return sim.stream[S].ratio;
}
template <int S>
double Heat(const SimulationCase& sim)
{
    return sim.stream[S].Q;
}
template <int S, int C>
double Fraction(const SimulationCase& sim)
{
    return sim.stream[S].x[C];
}
template <int I>
double UltimateMaf(const SimulationCase& sim)
{
    return sim.fuel.ultimate[I][BasisMAF];
}

constexpr const char* Frac = "mol frac.";
constexpr const char* Wt = "wt frac.";
constexpr const char* TempPattern = "####.0";
constexpr const char* PressPattern = "###.0";
constexpr const char* RatioPattern = "#0.0000";
constexpr const char* FracPattern = "#0.00000";

// The order of the entries is the order of the cells in all three rows. HorizontalCsvColumns fixes
// the size: an entry too many does not compile, but one too few would leave a null value pointer
// for HorizontalCsvValues to call, so change the constant together with the table. Streams 1 to 4
// are the feeds and 5 to 7 the products, so the first two columns already belong to Product 1.
const std::array<HorizontalColumn, HorizontalCsvColumns> Columns{{
    {"Gas. Temp.", "°C", TempPattern, Celsius<5>},
    {"Pressure", "bar", PressPattern, Pressure<5>},
    {"F1 Feed", "kmol", RatioPattern, Ratio<1>},
    {"Temp.", "°C", TempPattern, Celsius<1>},
    {"Pressure", "bar", PressPattern, Pressure<1>},
    {"H2O", Frac, FracPattern, Fraction<1, CompH2O>},
    {"MAF Coal", Frac, FracPattern, Fraction<1, CompFuel>},
    {"Ash", Frac, FracPattern, Fraction<1, CompAsh>},
    {"Ult C", Wt, FracPattern, UltimateMaf<1>},
    {"Ult O", Wt, FracPattern, UltimateMaf<2>},
    {"Ult H", Wt, FracPattern, UltimateMaf<3>},
    {"Ult N", Wt, FracPattern, UltimateMaf<4>},
    {"Ult S", Wt, FracPattern, UltimateMaf<5>},
    {"F2 Oxygen", "kmol", RatioPattern, Ratio<2>},
    {"Temp.", "°C", TempPattern, Celsius<2>},
    {"Pressure", "bar", PressPattern, Pressure<2>},
    {"O2", Frac, RatioPattern, Fraction<2, CompO2>},
    {"N2", Frac, RatioPattern, Fraction<2, CompN2>},
    {"Ar", Frac, RatioPattern, Fraction<2, CompAr>},
    {"F3 Steam", "kmol", RatioPattern, Ratio<3>},
    {"Temp.", "°C", TempPattern, Celsius<3>},
    {"Pressure", "bar", PressPattern, Pressure<3>},
    {"F4 Carrier Gas", "kmol", RatioPattern, Ratio<4>},
    {"Temp.", "°C", TempPattern, Celsius<4>},
    {"Pressure", "bar", PressPattern, Pressure<4>},
    {"CO2", Frac, FracPattern, Fraction<4, CompCO2>},
    {"N2", Frac, FracPattern, Fraction<4, CompN2>},
    {"P1 Syngas", "kmol", RatioPattern, Ratio<5>},
    {"Loss", "MJ", "###0.0", Heat<5>},
    {"CO2", Frac, FracPattern, Fraction<5, CompCO2>},
    {"CO", Frac, FracPattern, Fraction<5, CompCO>},
    {"H2", Frac, FracPattern, Fraction<5, CompH2>},
    {"CH4", Frac, FracPattern, Fraction<5, CompCH4>},
    {"N2", Frac, FracPattern, Fraction<5, CompN2>},
    {"Ar", Frac, FracPattern, Fraction<5, CompAr>},
    {"O2", Frac, FracPattern, Fraction<5, CompO2>},
    {"NH3", Frac, FracPattern, Fraction<5, CompNH3>},
    {"HCN", Frac, FracPattern, Fraction<5, CompHCN>},
    {"H2S", Frac, FracPattern, Fraction<5, CompH2S>},
    {"COS", Frac, FracPattern, Fraction<5, CompCOS>},
    {"H2O", Frac, FracPattern, Fraction<5, CompH2O>},
    {"C", Frac, FracPattern, Fraction<5, CompC>},
    {"P2 Ash", "kmol", FracPattern, Ratio<6>},
    {"P3 Carbon", "kmol", FracPattern, Ratio<7>},
}};

// The pointer to member selects which text of each entry is taken, so captions and units come from
// one table and stay aligned with the values.
std::vector<std::string> ColumnTexts(const char* HorizontalColumn::*member)
{
    std::vector<std::string> texts;
    texts.reserve(Columns.size());
    for (const HorizontalColumn& column : Columns) texts.emplace_back(column.*member);
    return texts;
}

const std::string EndLine = "End of export file";

std::vector<std::string> VerticalLines(const Session& session, const std::string& fileName, PrecisionNotes* notes)
{
    const SimulationCase& sim = session.sim;
    // The cell separator must follow the decimal separator actually written, not the one of the
    // machine. Where FileRegional replaces an unusable separator by ".", the cells are split by
    // ","; asking CsvSeparator about session.regional would give ";" instead.
    const Regional regional = FileRegional(session.regional);
    const std::string S = CsvSeparator(regional);
    std::vector<std::string> lines;
    // Five separators put the date into the sixth column.
    lines.push_back(fileName + S + S + S + S + S + FormatFileDate(session.clock.Now(), regional));
    lines.push_back("Stream" + S + "1" + S + "2" + S + "3" + S + "4" + S + "5" + S + "6" + S + "7");
    lines.push_back(S + "Feed 1" + S + "Feed 2" + S + " Feed 3" + S + "Feed 4" + S + "Product 1" + S + "Product 2" + S +
                    "Product 3");
    lines.emplace_back();

    // A row label and one cell per stream.
    const auto row = [&](const std::string& label, const std::string& pattern, auto value) {
        std::string line = label;
        // Each cell brings its separator in front, so the label keeps the first column and stream
        // j lands in column j + 1. The inner lambda runs only when a value lost digits and names
        // the cell, for j = 5 as "Pressure [bar] of Product 1".
        for (int j = 1; j <= StreamCount; ++j)
            line += S + FitField(value(j), pattern, regional, notes,
                                 [&] { return LabelName(label) + " of " + StreamCaption(j); });
        lines.push_back(line);
    };
    for (int c = 1; c <= ComponentCount; ++c)
        row(FixedWidth(sim.Data[c].formula, 8), "##0.0000", [&](int j) { return sim.stream[j].x[c]; });
    lines.emplace_back();
    row("Ratio [Mol/Mol]", "###0.0000", [&](int j) { return sim.stream[j].ratio; });
    row("Pressure [bar]", "##0.0", [&](int j) { return sim.stream[j].P; });
    row("Temperature [°C]", "###0.0", [&](int j) { return ToCelsius(sim.stream[j].T); });
    row("Heat [MJ]", "###0.0", [&](int j) { return sim.stream[j].Q; });
    lines.emplace_back();
    lines.push_back(EndLine);
    return lines;
}

}  // namespace

// With a decimal comma, a cell separator of "," would break 0,25 into two cells.
std::string CsvSeparator(const Regional& regional) { return regional.DecimalSeparator == "." ? "," : ";"; }

const std::vector<std::string>& HorizontalCsvCaptions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> captions = ColumnTexts(&HorizontalColumn::caption);
    return captions;
}

const std::vector<std::string>& HorizontalCsvUnits()
{
    static const std::vector<std::string> units = ColumnTexts(&HorizontalColumn::unit);
    return units;
}

std::vector<std::string> HorizontalCsvValues(const SimulationCase& sim, const Regional& regional, PrecisionNotes* notes)
{
    std::vector<std::string> cells;
    cells.reserve(Columns.size());
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const HorizontalColumn& column = Columns[i];
        // The column number goes into the note because captions repeat: "Temp." stands over
        // columns 4, 15, 21 and 24. Index 14 is thus reported as "column 15 (Temp.)". The caller
        // passes regional already adapted to the file, since it is used here as given.
        cells.push_back(FitField(column.value(sim), column.pattern, regional, notes,
                                 [&] { return "column " + std::to_string(i + 1) + " (" + column.caption + ")"; }));
    }
    return cells;
}

// Cells are joined as they are, without quoting, so a cell must not contain the separator.
std::string JoinCsvCells(const std::vector<std::string>& cells, const std::string& separator)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += cells[i];
    }
    return line;
}

std::vector<std::string> CsvExportLines(const Session& session, const std::string& fileName, const std::string& mode,
                                        PrecisionNotes* notes)
{
    // Only the exact text "Horizontal" selects the single row; an empty or differently spelled
    // mode gives the table. The file name appears in the vertical layout alone.
    if (mode != CsvHorizontal) return VerticalLines(session, fileName, notes);
    const Regional regional = FileRegional(session.regional);
    const std::string S = CsvSeparator(regional);
    return {JoinCsvCells(HorizontalCsvCaptions(), S), JoinCsvCells(HorizontalCsvUnits(), S),
            JoinCsvCells(HorizontalCsvValues(session.sim, regional, notes), S), EndLine};
}

WriteResult ExportCsv(const Session& session, const std::string& path, const std::string& mode)
{
    PrecisionNotes notes;
    // The lines must be complete before SaveLines is called, because building them is what fills
    // notes.
    const std::vector<std::string> lines = CsvExportLines(session, BareFileName(path), mode, &notes);
    return SaveLines(session, path, lines, notes);
}

}  // namespace korvix
