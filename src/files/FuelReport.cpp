/*
 * Builds the fuel report one numbered line at a time from the case, keeping no state between
 * calls, so lines can be asked for in any order. The line number selects the layout, and numeric
 * fields go through LineBuilder, which also names each value for the precision notes. Labels,
 * captions and basis codes double as the marks by which the file reader recognises a line, so a
 * changed text, width or line number also changes which files can be read back.
 */
#include "files/FuelReport.h"
#include <array>

namespace korvix {

namespace {

constexpr const char* AnalysisPattern = "###0.0000";
constexpr const char* HeatingValuePattern = "####0.00";

// Column captions after the basis code of the header lines, the code standing at 25..27.
const std::string DashesLine = "                        ------    ------    ------    ------    ------";
const std::string Blank20(20, ' ');

// In the column order of an analysis row, entered values first; the names appear only in precision
// notes, not in the report.
const std::array<const char*, 5> ColumnNames{"as entered", "MAF", "AF", "MF", "AR"};
// Items count from 1, so entry 0 is a filler. Each label is padded to 20 characters, which puts
// the entered value at character 21, where the reader looks for it.
const std::array<std::string, 5> ProximateLabels{"", "Fixed Carbon        ", "Volatile matter     ",
                                                 "Moisture            ", "Ash                 "};
const std::array<std::string, 7> UltimateLabels{"",
                                                "Carbon              ",
                                                "Oxygen              ",
                                                "Hydrogen            ",
                                                "Nitrogen            ",
                                                "Sulphur             ",
                                                "Ash                 "};
// Same order as ultimate items 1 to 5; ash, item 6, has no element.
const std::array<const char*, 6> ElementNames{"", "C", "O", "H", "N", "S"};

// A quotient whose divisor is 0 is written as 0: a case without a calculated fuel has no
// heating value to relate to and no molar mass.
double Ratio(double numerator, double divisor) { return divisor == 0 ? 0.0 : numerator / divisor; }

// Borrows the regional settings and the notes, so it must not outlive the call that made it; notes
// may be null.
class LineBuilder {
public:
    LineBuilder(const Regional& regional, PrecisionNotes* notes) : m_regional(regional), m_notes(notes) {}

    std::string Field(double value, const char* pattern, const std::string& what) const
    {
        // The name is built in a callable that borrows what, so it is valid only during this call.
        // The MAF column of the proximate sums is named "fuel proximate sum (MAF)".
        return FitField(value, pattern, m_regional, m_notes, [&] { return "fuel " + what; });
    }

    // A label and the five columns of one analysis item.
    template <class Row>
    std::string Analysis(const std::string& label, const Row& row, const std::string& what) const
    {
        std::string line = label;
        for (std::size_t b = 0; b < row.size(); ++b)
            line += Field(row[b], AnalysisPattern, what + " (" + ColumnNames[b] + ")");
        return line;
    }

private:
    const Regional& m_regional;
    PrecisionNotes* m_notes;
};

std::string BasisHeader(const std::string& title, int basis)
{
    const std::string code = BasisCode(basis);
    // A basis without a code is written as three blanks, so the captions still start at character
    // 28.
    return title + (code.empty() ? std::string("   ") : code) + BasisColumnCaptions;
}

}  // namespace

// Unlike the plain indexing further down, at() throws for an index outside the table; 0 gives the
// empty filler.
const std::string& ProximateLabel(int i) { return ProximateLabels.at(static_cast<std::size_t>(i)); }
const std::string& UltimateLabel(int i) { return UltimateLabels.at(static_cast<std::size_t>(i)); }

std::string BasisCode(int basis)
{
    switch (basis) {
    case BasisMAF: return "MAF";
    // Two-letter codes carry a trailing blank because the reader cuts out three characters and
    // ParseBasis compares them exactly.
    case BasisAF: return "AF ";
    case BasisMF: return "MF ";
    case BasisAR: return "AR ";
    default: return "";
    }
}

AnalysisBasis ParseBasis(const std::string& code, Frontend& frontend)
{
    // Relies on the basis values from BasisMAF to BasisAR being consecutive. Three blanks match no
    // code, so they end in the message and BasisEntered.
    for (int b = BasisMAF; b <= BasisAR; ++b)
        if (code == BasisCode(b)) return static_cast<AnalysisBasis>(b);
    frontend.message("Analysis basis error");
    return BasisEntered;
}

std::string FuelReportLine(const SimulationCase& sim, const Regional& regional, int n, bool atomicRatios,
                           PrecisionNotes* notes)
{
    const FuelProperties& fuel = sim.fuel;
    const auto& P = fuel.proximate;
    const auto& U = fuel.ultimate;
    const ComponentData& row = sim.Data[CompFuel];
    const LineBuilder lb(regional, notes);

    if (n == 0) return "[Fuel Properties]";
    if (n == 1) return BasisHeader(ProximateTitle, sim.proximateBasis);
    if (n >= 2 && n <= 5) {
        const int i = n - 1;
        return lb.Analysis(ProximateLabels[static_cast<std::size_t>(i)], P[static_cast<std::size_t>(i)],
                           LabelName(ProximateLabels[static_cast<std::size_t>(i)]) + " (proximate)");
    }
    if (n == 6 || n == 16) return DashesLine;
    if (n == 7) {
        std::array<double, 5> sums{};
        // Adds the unrounded values of one basis, so the last printed digit can differ from a sum
        // of the printed figures.
        for (std::size_t b = 0; b < 5; ++b) sums[b] = P[1][b] + P[2][b] + P[3][b] + P[4][b];
        return lb.Analysis(Blank20, sums, "proximate sum");
    }
    if (n == 9) {
        std::string line = BasisHeader(UltimateTitle, sim.ultimateBasis);
        if (atomicRatios) line += AtomicRatiosCaption;
        return line;
    }
    if (n >= 10 && n <= 15) {
        const int i = n - 9;
        const std::string& label = UltimateLabels[static_cast<std::size_t>(i)];
        std::string line = lb.Analysis(label, U[static_cast<std::size_t>(i)], LabelName(label) + " (ultimate)");
        // ElementNames ends at index 5, so ElementTypes must not exceed that.
        if (atomicRatios && i <= ElementTypes)
            line += lb.Field(row.ElementCount[static_cast<std::size_t>(i)], "#####0.0000",
                             std::string("atomic ratio ") + ElementNames[static_cast<std::size_t>(i)]);
        return line;
    }
    if (n == 17) {
        std::array<double, 5> sums{};
        for (std::size_t b = 0; b < 5; ++b) sums[b] = U[1][b] + U[2][b] + U[3][b] + U[4][b] + U[5][b] + U[6][b];
        return lb.Analysis(Blank20, sums, "ultimate sum");
    }
    if (n >= 19 && n <= 21) {
        static const std::array<std::string, 3> labels{GivenHeatingValueLabel,
                                                       "MAF LHV correlation 1  :    ", "MAF LHV correlation 2  :    "};
        static const std::array<const char*, 3> names{"given LHV", "LHV correlation 1", "LHV correlation 2"};
        const std::array<double, 3> values{fuel.lhvEntered, fuel.lhvCorrelation1, fuel.lhvCorrelation2};
        const std::size_t k = static_cast<std::size_t>(n - 19);
        const double percent = n == 21 ? 100.0 : Ratio(values[k], fuel.lhvCorrelation2) * 100;
        return labels[k] + lb.Field(values[k], HeatingValuePattern, names[k]) + HeatingValueUnit +
               lb.Field(percent, HeatingValuePattern, std::string(names[k]) + " %") + " %";
    }
    if (n == 23)
        return "Hypothetical MoleWeight (MAF)      : " + lb.Field(row.MW, HeatingValuePattern, "mole weight") +
               " (kg/kmol)";
    // HV is held per kmol: 393000 kJ/kmol at a mole weight of 12 prints as 32750 kJ/kg and 393
    // MJ/kmol.
    if (n == 24)
        return "MAF Lower Heating value            : " +
               lb.Field(Ratio(row.HV, row.MW), HeatingValuePattern, "heating value (kJ/kg)") +
               " (kJ/kg) =" + lb.Field(row.HV * 0.001, HeatingValuePattern, "heating value (MJ/kmol)") + " (MJ/kmol)";
    if (n == 25)
        return "Standard Heat of formation         : " +
               lb.Field(Ratio(row.H0, row.MW), "#####0.0", "heat of formation (kJ/kg)") +
               " (kJ/kg) =" + lb.Field(row.H0 * 0.001, HeatingValuePattern, "heat of formation (MJ/kmol)") +
               " (MJ/kmol)";
    if (n == 26)
        return "Cp correlation A+BT+CT\u00b2 (kJ/kmol.K): " + lb.Field(row.C[1], "##0.00000000", "Cp A") +
               lb.Field(row.C[2], "##0.00000000", "Cp B") + lb.Field(row.C[3], "##0.00000000", "Cp C");
    if (n == 31) return FuelFileHeatingValueLabel + lb.Field(fuel.lhvEntered, "######0", "given LHV");
    if (n == 33) return "-  All values are mass fractions";
    if (n == 35) return "-  MAF = 'Moisture & Ash Free'";
    if (n == 36) return "   AF =  'Ash Free'";
    if (n == 37) return "   MF =  'Moisture Free'";
    if (n == 38) return "   AR =  'As Received'";
    // Numbers without a layout, such as 8, 18 and 30, are the report's empty lines.
    return "";
}

std::string FuelReportLine(const Session& session, int n, PrecisionNotes* notes)
{
    // Uses the session's own regional settings and atomic ratio choice, whereas the fuel file
    // passes FileRegional settings and no ratios.
    return FuelReportLine(session.sim, session.regional, n, session.write.atomicRatios, notes);
}

}  // namespace korvix
