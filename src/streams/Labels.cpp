/*
 * Turns the numeric ids of unknowns and target functions into readable text. An unknown's id is
 * split into stream and item, while an equation's id is matched against consecutive ranges, and
 * its offset in the range picks the text. ResultsEquationLabel rewords some of the equation
 * labels, and JacobianLabels joins ids and labels for the lists of the case. The texts are padded
 * to fixed widths so that columns line up.
 */
#include "streams/Labels.h"
#include "casemodel/NumberText.h"
#include "casemodel/Trimmed.h"
#include <algorithm>
#include <array>

namespace korvix {

namespace {

std::string Formula(const SimulationCase& sim, int c) { return FixedWidth(sim.Data[c].formula, 8); }

// Shares of nitrogen and sulphur that the formation relations 41..45 are labelled with; they
// are part of the label texts, not values read from the case.
struct FormationLabel {
    // Printed in front of text as a percentage.
    int share;
    const char* text;
};
// The order must follow the ids: relation 43 has offset 2 and reads "10% S --> COS". The share of
// 0 has one digit fewer than the others, which makes the label of 45 one character shorter.
constexpr std::array<FormationLabel, 5> FormationLabels{{
    {30, "% N --> NH3 "},
    {30, "% N --> HCN "},
    {10, "% S --> COS "},
    {90, "% S --> H2S "},
    {0, "% S --> SO2 "},
}};

// Labels 22..26 and 34..39, 46: fixed texts, each 38 characters.
const std::array<const char*, 5> ElementLabels{
    "Element   balance    : Carbon         ", "Element   balance    : Oxygen         ",
    "Element   balance    : Hydrogen       ", "Element   balance    : Nitrogen       ",
    "Element   balance    : Sulphur        "};
// Indexed by the offset from EqFirstEquilibrium, so the order here is the order of the ids.
const std::array<const char*, 5> EquilibriumLabels{
    "Equilibrium relation : Water-gas      ", "Equilibrium relation : Boudouard      ",
    "Equilibrium relation : Methanation    ", "Equilibrium relation : CO-Shift       ",
    "Equilibrium relation : Steam reforming"};

}  // namespace

std::string VariableLabel(const SimulationCase& sim, int id)
{
    const int s = StreamOf(id);
    const int item = ItemOf(id);
    if (s < 1 || s > StreamCount) return "";

    // "F 1".."F 4" for the feeds, "P 1".."P 3" for the products. Built by appending: the
    // expression "F" + text trips a false overlap warning of some compilers.
    std::string label(1, s < Product1 ? 'F' : 'P');
    // Products are counted from 1 again after the four feeds: stream 5 becomes "P 1".
    label += ShortNumber(s < Product1 ? s : s - FeedCount);
    if (item >= 1 && item <= ComponentCount) return label + " " + Formula(sim, item);
    switch (item) {
    case ItemTemperature: return label + " Temp    ";
    case ItemPressure: return label + " Pres    ";
    case ItemRatio: return label + " Ratio   ";
    case ItemHeat: return label + " Heat    ";
    // An unknown item still names its stream, without the padding to 12 characters.
    default: return label;
    }
}

std::string EquationLabel(const SimulationCase& sim, int id)
{
    // The widths add up to 38: 23 for the heading, 8 for the formula and 7 for "(Inert)".
    if (id >= 1 && id <= ComponentCount) return "Component balance    : " + Formula(sim, id) + "(Inert)";
    if (id >= EqFirstElement && id < EqFirstSum) return ElementLabels[static_cast<std::size_t>(id - EqFirstElement)];
    // Every stream is called a feed here, products included, so stream 5 reads "Feed 5".
    // ResultsEquationLabel replaces that wording.
    if (id >= EqFirstSum && id < EqHeatBalance)
        return "Sum of Molefractions : Feed " + ShortNumber(id - EqFirstSum + 1) + "        ";
    if (id == EqHeatBalance) return "Heat balance         :                ";
    if (id >= EqFirstEquilibrium && id < EqCompression)
        return EquilibriumLabels[static_cast<std::size_t>(id - EqFirstEquilibrium)];
    // The exponent is part of the fixed text and is not read from the case.
    if (id == EqCompression) return "Compression/Expansion: F1-->P1, n=" + ShortNumber(0.87);
    if (id >= EqFirstFormation && id < EqDewPoint) {
        const FormationLabel& f = FormationLabels[static_cast<std::size_t>(id - EqFirstFormation)];
        return "Formation reaction   : " + ShortNumber(f.share) + f.text;
    }
    if (id == EqDewPoint) return "Dewpoint Feed 4 (T or P)              ";
    return "";
}

JacobianNames JacobianLabels(const SimulationCase& sim)
{
    JacobianNames names;
    const auto named = [](int id, const std::string& label) { return std::to_string(id) + "  " + Trimmed(label); };
    // The lists count from 1 and the vectors from 0. Clamping gives no names for a negative count
    // and keeps a too large one inside the arrays. Entries are taken in list order, repeats
    // included, so positions stay matched to the matrix.
    for (int i = 1; i <= std::clamp(sim.nE, 0, MaxListEntries); ++i)
        names.rows.push_back(named(sim.ListE[i], ResultsEquationLabel(sim, sim.ListE[i])));
    for (int j = 1; j <= std::clamp(sim.nV, 0, MaxListEntries); ++j)
        names.columns.push_back(named(sim.ListV[j], VariableLabel(sim, sim.ListV[j])));
    return names;
}

std::string ResultsEquationLabel(const SimulationCase& sim, int id)
{
    std::string label = EquationLabel(sim, id);
    // Undoes the numbering of the sums to get the stream. Ids of other equations fall outside the
    // product range and keep their label.
    const int s = id - EqFirstSum + 1;
    if (s < Product1 || s > StreamCount) return label;
    std::string named = "Sum of Molefractions : Product " + std::to_string(s - FeedCount);
    // "Product 1" makes the text 32 characters long, so six blanks bring it back to the 38 of the
    // label it replaces.
    if (named.size() < label.size()) named.append(label.size() - named.size(), ' ');
    return named;
}

}  // namespace korvix
