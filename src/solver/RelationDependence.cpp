#include "solver/RelationDependence.h"
#include "casemodel/NumberText.h"
#include "casemodel/Trimmed.h"
#include "equations/Jacobian.h"
#include "properties/EquilibriumConstants.h"
#include "solver/Structure.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace korvix {

namespace {

using Index = std::size_t;
using Row = std::vector<double>;

// A row counts as a combination of the rows before it when what is left of it after the
// elimination is below this fraction of its own largest entry. The coefficients are small
// whole numbers, element counts and formation shares, so an exact dependence leaves rounding
// noise near 1e-15 and an independent row a remainder of order 1.
constexpr double DependentRemainder = 1e-9;
// A coefficient of a combination below this is rounding noise.
constexpr double NoCoefficient = 1e-9;

// The gases and the solid carbon the five reactions are written over.
constexpr std::array<int, 6> ReactionSpecies{CompC, CompCO2, CompCO, CompH2, CompCH4, CompH2O};

// Formation relations 41..45: component, element, share of the fuel's atoms of that element.
struct Formation {
    int component, element;
    double share;
};
constexpr std::array<Formation, 5> Formations{{
    {CompNH3, 4, 0.3},
    {CompHCN, 4, 0.3},
    {CompCOS, 5, 0.1},
    {CompH2S, 5, 0.9},
    {CompSO2, 5, 0.0},
}};

double Biggest(const Row& row)
{
    double big = 0.0;
    for (const double x : row) big = std::max(big, std::fabs(x));
    return big;
}

// The rows taken in order, each reduced by the independent rows before it. A row with nothing
// left is a combination of those: combination[k] is the coefficient of row k in
// Σ combination[k]·rows[k] = 0 (its own coefficient 1).
struct Elimination {
    std::vector<Row> basis;                 // what is left of the independent rows
    std::vector<Index> pivot;               // the column each of them is pivoted on
    std::vector<Row> basisCombination;      // each in terms of the rows
    std::vector<Index> dependentRows;       // rows that are combinations of earlier ones
    std::vector<Row> dependentCombination;  // and their combinations
};

Elimination Eliminate(const std::vector<Row>& rows)
{
    Elimination e;
    for (Index i = 0; i < rows.size(); ++i) {
        Row r = rows[i];
        Row combination(rows.size(), 0.0);
        combination[i] = 1.0;
        const double scale = Biggest(r);
        for (Index b = 0; b < e.basis.size(); ++b) {
            const double f = r[e.pivot[b]] / e.basis[b][e.pivot[b]];
            if (f == 0.0) continue;
            for (Index j = 0; j < r.size(); ++j) r[j] -= f * e.basis[b][j];
            for (Index k = 0; k < combination.size(); ++k) combination[k] -= f * e.basisCombination[b][k];
        }
        const double left = Biggest(r);
        if (scale == 0.0 || left <= DependentRemainder * scale) {
            e.dependentRows.push_back(i);
            e.dependentCombination.push_back(std::move(combination));
            continue;
        }
        Index p = 0;
        for (Index j = 1; j < r.size(); ++j)
            if (std::fabs(r[j]) > std::fabs(r[p])) p = j;
        e.basis.push_back(std::move(r));
        e.pivot.push_back(p);
        e.basisCombination.push_back(std::move(combination));
    }
    return e;
}

bool Dependent(const std::vector<Row>& rows, const std::vector<Index>& set)
{
    std::vector<Row> chosen;
    chosen.reserve(set.size());
    for (const Index k : set) chosen.push_back(rows[k]);
    return !Eliminate(chosen).dependentRows.empty();
}

// The minimal dependent sets among rows, each with its combination (over all rows, zero
// outside the set): for every row that is a combination of earlier ones, the rows of that
// combination, cut down to a set from which no row can be left out.
std::vector<std::pair<std::vector<Index>, Row>> MinimalDependentSets(const std::vector<Row>& rows)
{
    const Elimination all = Eliminate(rows);
    std::vector<std::pair<std::vector<Index>, Row>> sets;
    for (Index d = 0; d < all.dependentRows.size(); ++d) {
        const Row& combination = all.dependentCombination[d];
        const double big = Biggest(combination);
        std::vector<Index> set;
        for (Index k = 0; k < rows.size(); ++k)
            if (std::fabs(combination[k]) > NoCoefficient * big) set.push_back(k);
        // Leave out every row without which the set is still dependent; the row found
        // dependent stays last.
        for (Index i = set.size() - 1; i-- > 0;) {
            std::vector<Index> fewer = set;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (Dependent(rows, fewer)) set = std::move(fewer);
        }
        // A row of zeros alone: a relation that no unknown changes, which the structure names.
        if (set.size() < 2) continue;
        // The combination of a minimal set is unique up to a factor: eliminate its rows alone.
        std::vector<Row> chosen;
        chosen.reserve(set.size());
        for (const Index k : set) chosen.push_back(rows[k]);
        const Elimination own = Eliminate(chosen);
        if (own.dependentRows.empty()) continue;
        Row full(rows.size(), 0.0);
        for (Index k = 0; k < set.size(); ++k) full[set[k]] = own.dependentCombination.front()[k];
        if (std::none_of(sets.begin(), sets.end(), [&](const auto& s) { return s.first == set; }))
            sets.emplace_back(std::move(set), std::move(full));
    }
    return sets;
}

// In a set of equilibria the reaction of highest number is written as the combination of the
// others (CO shift and steam reforming are the differences of the first three); in a set of
// balances and formation relations the balance of highest EquationId (an element balance
// before component balances), or the first relation when the set holds no balance.
std::size_t Expressed(const std::vector<int>& equations, RelationDependence::Kind kind)
{
    if (kind == RelationDependence::Kind::Reactions) return equations.size() - 1;
    std::size_t e = 0;
    for (std::size_t k = 0; k < equations.size(); ++k)
        if (equations[k] < EqFirstSum) e = k;
    return e;
}

// The dependences among the relations `equations` with rows `rows`.
std::vector<RelationDependence> Dependences(const std::vector<int>& equations, const std::vector<Row>& rows,
                                            RelationDependence::Kind kind)
{
    std::vector<RelationDependence> out;
    for (const auto& [set, combination] : MinimalDependentSets(rows)) {
        RelationDependence d;
        d.kind = kind;
        for (const Index k : set) {
            d.equations.push_back(equations[k]);
            d.coefficients.push_back(combination[k]);
        }
        const Index e = Expressed(d.equations, kind);
        d.expressed = d.equations[e];
        const double scale = -1.0 / d.coefficients[e];
        for (double& c : d.coefficients) {
            c *= scale;
            // Whole numbers as whole numbers: the combination is exact.
            if (std::fabs(c - std::round(c)) < 1e-9 * std::max(1.0, std::fabs(c))) c = std::round(c);
        }
        out.push_back(std::move(d));
    }
    return out;
}

// The distinct ticked target functions, ascending.
std::vector<int> Ticked(const SimulationCase& sim)
{
    std::vector<int> equations;
    const int n = std::clamp(sim.nE, 0, MaxListEntries);
    for (int i = 1; i <= n; ++i)
        if (sim.ListE[i] >= 1 && sim.ListE[i] <= EquationCount) equations.push_back(sim.ListE[i]);
    std::sort(equations.begin(), equations.end());
    equations.erase(std::unique(equations.begin(), equations.end()), equations.end());
    return equations;
}

bool IsUnknown(const SimulationCase& sim, int id) { return ListContains(sim.ListV, sim.nV, id); }

bool InUse(const Stream& st) { return st.componentCount > 0; }

// Column of the amount of component c in stream s.
Index AmountColumn(int s, int c) { return static_cast<Index>((s - 1) * ComponentCount + (c - 1)); }
constexpr Index AmountColumns = static_cast<Index>(StreamCount * ComponentCount);

// The amount x·N of component c in stream s can change in a run: its fraction or its ratio is
// an unknown, and neither is a given 0.
bool AmountVaries(const SimulationCase& sim, int s, int c)
{
    const Stream& st = sim.stream[s];
    const bool xUnknown = IsUnknown(sim, 100 * s + c), nUnknown = IsUnknown(sim, 100 * s + ItemRatio);
    if (!xUnknown && !nUnknown) return false;
    if (!xUnknown && st.x[c] == 0.0) return false;
    if (!nUnknown && st.ratio == 0.0) return false;
    return true;
}

// The coefficients of balance or formation relation q over the amounts of the streams, as the
// target function adds them up (feeds +, products −).
Row AmountRow(const SimulationCase& sim, int q)
{
    Row row(AmountColumns, 0.0);
    auto add = [&](int s, int c, double coefficient) {
        row[AmountColumn(s, c)] += s <= FeedCount ? coefficient : -coefficient;
    };
    if (q >= 1 && q <= ComponentCount) {
        for (int s = 1; s <= StreamCount; ++s)
            if (InUse(sim.stream[s])) add(s, q, 1.0);
    } else if (q >= EqFirstElement && q < EqFirstSum) {
        const int e = q - EqFirstElement + 1;
        const int nC = std::clamp(sim.nC, 0, MaxListEntries);
        for (int s = 1; s <= StreamCount; ++s) {
            if (!InUse(sim.stream[s])) continue;
            for (int j = 1; j <= nC; ++j) {
                const int c = sim.ListC[j];
                if (c >= 1 && c <= ComponentCount) add(s, c, sim.Data[c].ElementCount[e]);
            }
        }
    } else if (q >= EqFirstFormation && q < EqDewPoint) {
        const Formation& f = Formations[static_cast<Index>(q - EqFirstFormation)];
        // For a coal or oil the products carry a share of the fuel's atoms; otherwise the
        // relation is the component balance over all seven streams.
        const bool fuel = IsSolidOrLiquidFuel(sim.fuel.fuelType);
        for (int s = 1; s <= StreamCount; ++s) {
            if (s > FeedCount || !fuel) add(s, f.component, 1.0);
            else add(s, CompFuel, f.share * sim.Data[CompFuel].ElementCount[f.element]);
        }
    }
    // Amounts that no unknown changes are constants of the relation.
    for (int s = 1; s <= StreamCount; ++s)
        for (int c = 1; c <= ComponentCount; ++c)
            if (!AmountVaries(sim, s, c)) row[AmountColumn(s, c)] = 0.0;
    return row;
}

bool IsAmountRelation(int q) { return (q >= 1 && q < EqFirstSum) || (q >= EqFirstFormation && q < EqDewPoint); }

// "Water-gas", "CO-shift" for the equilibria; the name of the target function otherwise.
std::string ShortName(const SimulationCase& sim, int q)
{
    std::string name = EquationName(sim, q);
    const std::string suffix = " equilibrium";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

// A coefficient in front of a name: "", "2 ", "0.3 ".
std::string Factor(double magnitude)
{
    if (magnitude == 1.0) return "";
    std::array<char, 32> text{};
    const auto r = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::general, 4);
    return std::string(text.data(), r.ptr) + " ";
}

std::string Sentence(const std::vector<std::string>& items)
{
    std::string text;
    for (Index i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::vector<RelationDependence> ReactionDependences(const SimulationCase& sim)
{
    std::vector<int> equations;
    std::vector<Row> rows;
    for (const int q : Ticked(sim)) {
        if (q < EqFirstEquilibrium || q >= EqCompression) continue;
        Row nu;
        for (const int c : ReactionSpecies) nu.push_back(ReactionCoefficient(q - EqHeatBalance, c));
        equations.push_back(q);
        rows.push_back(std::move(nu));
    }
    return Dependences(equations, rows, RelationDependence::Kind::Reactions);
}

std::vector<RelationDependence> AmountDependences(const SimulationCase& sim)
{
    std::vector<int> equations;
    std::vector<Row> rows;
    for (const int q : Ticked(sim)) {
        if (!IsAmountRelation(q)) continue;
        equations.push_back(q);
        rows.push_back(AmountRow(sim, q));
    }
    return Dependences(equations, rows, RelationDependence::Kind::Amounts);
}

std::string DependenceText(const SimulationCase& sim, const RelationDependence& d)
{
    std::vector<std::string> names;
    for (const int q : d.equations) names.push_back(EquationName(sim, q));
    std::string combination = ShortName(sim, d.expressed) + " =";
    bool first = true;
    for (Index k = 0; k < d.equations.size(); ++k) {
        if (d.equations[k] == d.expressed) continue;
        const double c = d.coefficients[k];
        combination += first ? (c < 0 ? " −" : " ") : (c < 0 ? " − " : " + ");
        combination += Factor(std::fabs(c)) + ShortName(sim, d.equations[k]);
        first = false;
    }
    return Sentence(names) + " are dependent (" + combination + "): untick one";
}

std::string ApproachContradictionText(const SimulationCase& sim, const RelationDependence& d)
{
    if (d.kind != RelationDependence::Kind::Reactions || d.equations.empty()) return "";
    const auto approachOf = [&](int q) {
        return sim.approach[static_cast<std::size_t>(q - EqHeatBalance)].value_or(0.0);
    };
    const double first = approachOf(d.equations.front());
    if (std::all_of(d.equations.begin(), d.equations.end(), [&](int q) { return approachOf(q) == first; })) return "";
    std::vector<std::string> names;
    std::string approaches;
    for (const int q : d.equations) {
        names.push_back(EquationName(sim, q));
        approaches += (approaches.empty() ? "" : ", ") + ShortName(sim, q) + " " +
                      Trimmed(GeneralNumber(approachOf(q), ".")) + " K";
    }
    return Sentence(names) + " have different temperature approaches (" + approaches +
           "): with Kp at different temperatures they contradict each other; give them one approach or untick one";
}

std::vector<int> CarbonAtUnitActivity(const SimulationCase& sim)
{
    for (int s = Product1; s <= StreamCount; ++s)
        if (InUse(sim.stream[s]) && (sim.stream[s].x[CompC] != 0.0 || IsUnknown(sim, 100 * s + CompC))) return {};
    std::vector<int> relations;
    for (const int q : Ticked(sim))
        if (q >= EqFirstEquilibrium && q <= EqFirstEquilibrium + 2) relations.push_back(q);
    return relations;
}

std::string CarbonAtUnitActivityText(const SimulationCase& sim, const std::vector<int>& relations)
{
    if (relations.empty()) return "";
    std::vector<std::string> names;
    names.reserve(relations.size());
    for (const int q : relations) names.push_back(EquationName(sim, q));
    return Sentence(names) + (relations.size() == 1 ? " takes" : " take") +
           " solid carbon at activity 1, but no product holds C: the gas is held where graphite just "
           "deposits, as if it left a bed of carbon";
}

}  // namespace korvix
