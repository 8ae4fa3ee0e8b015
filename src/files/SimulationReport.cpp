/*
 * Turns a case into the numbered fixed-column lines of the report, one line per call.
 * SimulationReportLine picks the line by its number and either returns fixed text or calls a
 * helper for that block of numbers; the helpers that print stream values collect their fields in a
 * LineBuilder. Tables and components are indexed by line number minus an offset, so inserting or
 * moving a line means changing the offsets too. Nothing is kept between calls: the values are
 * computed anew from the case, which is only read.
 */
#include "files/SimulationReport.h"
#include "properties/WaterVapour.h"
#include "streams/StreamRoutines.h"
#include <algorithm>
#include <array>
#include <functional>

namespace korvix {

namespace {

const std::string Asterisks(73, '*');

// One report line being built: fields are right-aligned by FitField, and a field that had to be
// written shorter is named "<label> of <stream>" in the notes.
class LineBuilder {
public:
    // m_text starts as a copy of m_label, which works because m_label is declared, and so
    // initialised, before it. The regional settings are held by reference and must outlive the
    // builder.
    LineBuilder(const Regional& regional, PrecisionNotes* notes, std::string label)
            : m_regional(regional), m_notes(notes), m_label(std::move(label)), m_text(m_label)
    {
    }

    void Field(double value, const std::string& pattern, const std::string& where)
    {
        // The note is built from m_label and not from m_text, which by now may hold earlier fields
        // of the line.
        m_text += FitField(value, pattern, m_regional, m_notes, [&] { return LabelName(m_label) + where; });
    }
    void StreamFields(const std::function<double(int)>& value, const std::string& pattern)
    {
        // A field is one character wider than its pattern, so seven 7-character patterns after a
        // 13-character label give the 69 columns of a stream line: 13 + 7 * 8.
        for (int j = 1; j <= StreamCount; ++j) Field(value(j), pattern, " of " + StreamCaption(j));
    }
    void Append(const std::string& text) { m_text += text; }
    const std::string& Text() const { return m_text; }

private:
    const Regional& m_regional;
    PrecisionNotes* m_notes;
    std::string m_label;
    std::string m_text;
};

std::string Formula(const SimulationCase& sim, int c) { return FixedWidth(sim.Data[c].formula, 8); }

// "Equations :    3     27  34  35": the count, three blanks and the entries.
std::string ListLine(const std::string& label, int count, const std::array<int, MaxListEntries + 1>& list,
                     const Regional& regional)
{
    // The list holds at most 46 entries; a count past them would make the file unreadable.
    count = std::clamp(count, 0, MaxListEntries);
    // The count takes 5 characters and an entry 4, so a line with three entries has 11 + 5 + 3 + 3
    // * 4 = 31. Entries are stored from index 1.
    std::string text = label + FitRight(count, "###0", regional) + "   ";
    for (int i = 1; i <= count; ++i) text += FitRight(list[i], "###", regional);
    return text;
}

// The material and heat balance lines: a value per stream, the feed total In, the product total
// Out and, where the line has one, Out / In. Without feeds (In = 0) such a line is only its label
// up to the colon and "   -----".
struct BalanceRow {
    const char* label;
    // Also decides whether feeds that add up to 0 turn the line into dashes.
    bool withRatio;
    // Gives the total for stream j, not a value per kmol; PerKgLine relies on this when it divides
    // by the mass.
    double (*value)(const SimulationCase& sim, int j);
};

double Amount(const SimulationCase& sim, int j) { return sim.props[j].amount; }
double Mass(const SimulationCase& sim, int j) { return sim.props[j].mass; }
// The heats in props are per kmol and need the stream's ratio to become totals, while amount, mass
// and Q are used as they are.
double Formation(const SimulationCase& sim, int j) { return sim.props[j].formationHeat * sim.stream[j].ratio; }
double Sensible(const SimulationCase& sim, int j) { return sim.props[j].sensibleHeat * sim.stream[j].ratio; }
double Indirect(const SimulationCase& sim, int j) { return sim.stream[j].Q; }
double TotalFSI(const SimulationCase& sim, int j)
{
    return sim.props[j].enthalpy * sim.stream[j].ratio + sim.stream[j].Q;
}
double Combustion(const SimulationCase& sim, int j) { return sim.stream[j].ratio * sim.props[j].combustionHeat; }
double CombustionPlusSensible(const SimulationCase& sim, int j)
{
    return (sim.props[j].sensibleHeat + sim.props[j].combustionHeat) * sim.stream[j].ratio;
}

// Lines 63..64 and 66..71.
const std::array<BalanceRow, 8> BalanceRows{{
    {"kmol      :  ", true, Amount},
    {"Mass (kg) :  ", true, Mass},
    {"Formation :  ", false, Formation},
    {"Sensible  :  ", false, Sensible},
    {"Indirect  :  ", false, Indirect},
    {"Total FSI :  ", true, TotalFSI},
    {"Combustion:  ", true, Combustion},
    {"Com + Sen :  ", true, CombustionPlusSensible},
}};

std::string BalanceLine(const SimulationCase& sim, const Regional& regional, PrecisionNotes* notes,
                        const BalanceRow& row)
{
    // Feeds are streams 1 to FeedCount and products are the rest, so each stream counts once, in
    // one of the two totals. A full line is 13 + 7 * 8 + 8 + 8 + 9 = 94 characters wide.
    double in = 0, out = 0;
    for (int j = 1; j <= FeedCount; ++j) in += row.value(sim, j);
    for (int j = FeedCount + 1; j <= StreamCount; ++j) out += row.value(sim, j);
    // An exact test that keeps the division for O/I from dividing by zero; it also catches feed
    // heats that cancel to 0. Rows without a ratio go on and print their zeros.
    if (row.withRatio && in == 0) {
        // The label up to its colon, then "   -----": "kmol      :   -----".
        const std::string label = row.label;
        return label.substr(0, label.find(':') + 1) + "   -----";
    }

    LineBuilder line(regional, notes, row.label);
    line.StreamFields([&](int j) { return row.value(sim, j); }, "###0.00");
    line.Field(in, "###0.00", " In");
    line.Field(out, "###0.00", " Out");
    if (row.withRatio) line.Field(out / in, "###0.000", " O/I");
    return line.Text();
}

// Lines 73..78: heats per kmol of the stream.
std::string PerKmolLine(const SimulationCase& sim, const Regional& regional, PrecisionNotes* notes, int n)
{
    static const std::array<const char*, 6> Labels{
        "Formation :  ", "Sensible  :  ", "Indirect  :  ", "Total FSI :  ", "Combustion:  ", "Com + Sen :  "};
    const int row = n - 73;
    LineBuilder line(regional, notes, Labels[static_cast<std::size_t>(row)]);
    line.StreamFields(
        [&](int j) {
            const StreamProperties& p = sim.props[j];
            const double ratio = sim.stream[j].ratio;
            // A stream with ratio 0 shows no indirect heat here even when its Q is set. With Q =
            // 10 and a ratio of 4 the field is 2.50.
            const double indirect = ratio != 0 ? sim.stream[j].Q / ratio : 0.0;
            switch (row) {
            case 0: return p.formationHeat;
            case 1: return p.sensibleHeat;
            case 2: return indirect;
            // Without flow the Q share is dropped, but the stream's enthalpy per kmol is still
            // shown.
            case 3: return ratio != 0 ? p.enthalpy + sim.stream[j].Q / ratio : p.enthalpy;
            case 4: return p.combustionHeat;
            default: return p.sensibleHeat + p.combustionHeat;
            }
        },
        "###0.00");
    return line.Text();
}

// Lines 80..85: the MJ figures of lines 66..71 per kg of the stream.
std::string PerKgLine(const SimulationCase& sim, const Regional& regional, PrecisionNotes* notes, int n)
{
    const BalanceRow& row = BalanceRows[static_cast<std::size_t>(n - 80 + 2)];
    LineBuilder line(regional, notes, row.label);
    line.StreamFields(
        [&](int j) {
            const double mass = sim.props[j].mass;
            // A stream without mass shows 0.00 in place of a division by zero; 500 MJ in 200 kg
            // gives 2.50.
            return mass != 0 ? row.value(sim, j) / mass : 0.0;
        },
        "###0.00");
    return line.Text();
}

std::string FractionLine(const SimulationCase& sim, const Regional& regional, PrecisionNotes* notes, int c, bool mass)
{
    LineBuilder line(regional, notes, ComponentRowLabel(sim, c));
    line.StreamFields([&](int j) { return mass ? sim.stream[j].w[c] : sim.stream[j].x[c]; }, "#0.0000");
    return line.Text();
}

}  // namespace

bool HoldsLiquidWater(const SimulationCase& sim, int j)
{
    const Stream& st = sim.stream[j];
    const double water = st.x[CompH2O];
    // The partial pressure is the mole fraction times the stream pressure: 0.2 at 30 bar gives 6
    // bar. A stream without water is answered before the dew point is looked at.
    return water != 0 && BelowDewPoint(st.T, water * st.P);
}

std::string ComponentRowLabel(const SimulationCase& sim, int c)
{
    if (c == CompFuel) return Formula(sim, c) + FuelRowSuffix;
    if (c == CompH2O) {
        // The loop does not stop at the first hit, so the highest stream number wins: liquid water
        // in streams 2 and 5 gives F5. One row serves all the streams, and the label's 12
        // characters leave room for a single digit within the 13.
        int last = 0;
        for (int j = 1; j <= StreamCount; ++j)
            if (HoldsLiquidWater(sim, j)) last = j;
        if (last > 0) return LiquidWaterLabel + std::to_string(last);
    }
    return Formula(sim, c) + "     ";
}

std::string SimulationReportLine(const SimulationCase& sim, const Regional& regional, int n, PrecisionNotes* notes)
{
    switch (n) {
    case 1: return "Solve Settings (component, equation & variable ID nr.): ";
    case 2:
    case 8: return Asterisks;
    case 3: return ListLine(ListLabels[0], sim.nE, sim.ListE, regional);
    case 4: return ListLine(ListLabels[1], sim.nV, sim.ListV, regional);
    case 5: return ListLine(ListLabels[2], sim.nC, sim.ListC, regional);
    case 6: {
        LineBuilder line(regional, notes, "System (P1) :  Temperature:");
        line.Field(ToCelsius(sim.stream[Product1].T), "####0.00", "");
        line.Append(" (°C), Pressure:");
        // The extra text tells this field's note apart from the temperature's, since both share
        // the line's label.
        line.Field(sim.stream[Product1].P, "####0.00", " (system pressure)");
        line.Append(" (bar)");
        return line.Text();
    }
    case 7: return StreamCaptionLine;
    case 9: {
        LineBuilder line(regional, notes, ConditionLabels[0]);
        line.StreamFields([&](int j) { return ToCelsius(sim.stream[j].T); }, "###0.00");
        return line.Text();
    }
    case 10: {
        LineBuilder line(regional, notes, ConditionLabels[1]);
        line.StreamFields([&](int j) { return sim.stream[j].P; }, "###0.00");
        return line.Text();
    }
    case 11: {
        LineBuilder line(regional, notes, ConditionLabels[2]);
        line.StreamFields([&](int j) { return sim.stream[j].ratio; }, "#0.0000");
        return line.Text();
    }
    case 12: {
        LineBuilder line(regional, notes, ConditionLabels[3]);
        line.StreamFields([&](int j) { return sim.stream[j].Q; }, "###0.00");
        return line.Text();
    }
    case 14: return MoleFractionsCaption;
    case 36: return "               ------  ------  ------  ------  ------  ------ ";
    case 37:
    case 61: {
        // Basis 1 belongs to the mole fraction table and basis 2 to the mass fraction table.
        const int basis = n == 37 ? 1 : 2;
        LineBuilder line(regional, notes, "Sum  :       ");
        line.StreamFields([&](int j) { return FractionSum(sim, j, basis); }, "#0.0000");
        return line.Text();
    }
    case 38: return MassFractionsCaption;
    case 60: return "               ------  ------  ------  ------  ------  ------";
    case 62: return "************** Material Balances ********************************* In *** Out *** O/I";
    case 65: return "************** Heat (MJ) ***************************************** In *** Out *** O/I";
    case 72: return "************** Heat (MJ/kmol) ***********************";
    case 79: return "************** Heat (MJ/kg) **************************";
    default: break;
    }
    if (n >= 15 && n <= 35) return FractionLine(sim, regional, notes, n - 14, false);
    if (n >= 39 && n <= 59) return FractionLine(sim, regional, notes, n - 38, true);
    if (n == 63 || n == 64) return BalanceLine(sim, regional, notes, BalanceRows[static_cast<std::size_t>(n - 63)]);
    if (n >= 66 && n <= 71) return BalanceLine(sim, regional, notes, BalanceRows[static_cast<std::size_t>(n - 64)]);
    if (n >= 73 && n <= 78) return PerKmolLine(sim, regional, notes, n);
    if (n >= 80 && n <= 85) return PerKgLine(sim, regional, notes, n);
    return "";
}

}  // namespace korvix
