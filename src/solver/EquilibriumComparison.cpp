#include "solver/EquilibriumComparison.h"
#include "equations/Jacobian.h"
#include "files/FieldFormat.h"
#include "solver/DenseElimination.h"
#include "streams/Labels.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace korvix {

namespace {

// A species counts as away from equilibrium when its ln(Q/K) exceeds this; the relations of a
// converged case hold to far less.
constexpr double LnQKTolerance = 1e-6;
// A main species of the gas is a reference species only above this mole fraction.
constexpr double MainSpeciesFraction = 1e-6;
// A species the solved gas lacks is worth a line when equilibrium gives it at least this
// mole fraction (what the comparison shows with six decimals).
constexpr double ShownFraction = 5e-7;

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Ticked(const SimulationCase& sim, int eq) { return ListContains(sim.ListE, sim.nE, eq); }
bool IsUnknown(const SimulationCase& sim, int id) { return ListContains(sim.ListV, sim.nV, id); }
bool InCase(const SimulationCase& sim, int c) { return ListContains(sim.ListC, sim.nC, c); }

bool InUse(const SimulationCase& sim, int s) { return sim.stream[static_cast<std::size_t>(s)].componentCount > 0; }

// "Formation reaction : 30% N --> NH3 (equation 41)".
std::string Equation(const SimulationCase& sim, int eq)
{
    return LabelName(EquationLabel(sim, eq)) + " (equation " + std::to_string(eq) + ")";
}

// The equilibrium relations ticked among eqs, named, or "" when none is.
std::string TickedRelations(const SimulationCase& sim, std::initializer_list<int> eqs)
{
    std::string text;
    for (int eq : eqs)
        if (Ticked(sim, eq)) text += (text.empty() ? "" : "; ") + Equation(sim, eq);
    return text;
}

// What in the case fixes the amount of component c in Product 1.
std::string HeldBy(const SimulationCase& sim, int c, bool mixedProducts)
{
    if (!InCase(sim, c)) return "not a component of the case";
    if (!IsUnknown(sim, 100 * Product1 + c)) return "its fraction in Product 1 is given";
    const std::string overAll = mixedProducts ? ", taken over all products in use" : "";
    switch (c) {
    case CompNH3:
        if (Ticked(sim, 41)) return Equation(sim, 41);
        break;
    case CompHCN:
        if (Ticked(sim, 42)) return Equation(sim, 42);
        break;
    case CompCOS:
        if (Ticked(sim, 43)) return Equation(sim, 43);
        break;
    case CompH2S:
        if (Ticked(sim, 44)) return Equation(sim, 44);
        break;
    case CompSO2:
        if (Ticked(sim, 45)) return Equation(sim, 45);
        break;
    case CompCH4: {
        const std::string r = TickedRelations(sim, {37, 39});
        if (r.empty()) return "no methanation or steam-reforming relation";
        return r + overAll;
    }
    case CompCO2: {
        const std::string r = TickedRelations(sim, {36, 38});
        if (r.empty()) return "no Boudouard or CO-shift relation";
        return r + overAll;
    }
    case CompC: {
        const std::string r = TickedRelations(sim, {35, 36, 37});
        if (r.empty()) return "no relation with carbon as a solid";
        return r + overAll;
    }
    default: break;
    }
    if (Ticked(sim, c)) return Equation(sim, c);
    return "the other equations of the case";
}

using Rows = std::vector<std::vector<double>>;

// Rank of a matrix given by its rows, by elimination with partial pivoting.
int Rank(Rows rows)
{
    if (rows.empty()) return 0;
    const std::size_t cols = rows[0].size();
    std::size_t rank = 0;
    for (std::size_t col = 0; col < cols && rank < rows.size(); ++col) {
        std::size_t p = rank;
        for (std::size_t i = rank; i < rows.size(); ++i)
            if (std::fabs(rows[i][col]) > std::fabs(rows[p][col])) p = i;
        if (std::fabs(rows[p][col]) < 1e-12) continue;
        std::swap(rows[p], rows[rank]);
        for (std::size_t i = rank + 1; i < rows.size(); ++i) {
            const double f = rows[i][col] / rows[rank][col];
            for (std::size_t j = col; j < cols; ++j) rows[i][j] -= f * rows[rank][j];
        }
        ++rank;
    }
    return static_cast<int>(rank);
}

// The atoms of element e in each of the components.
std::vector<double> AtomsOver(const ComponentTable& Data, int e, const std::vector<int>& comps)
{
    std::vector<double> row;
    row.reserve(comps.size());
    for (int c : comps) row.push_back(GibbsAtoms(Data, e, c));
    return row;
}

// The atoms of each element in component c.
std::vector<double> AtomsOf(const ComponentTable& Data, int c)
{
    std::vector<double> row;
    for (int e = 1; e <= GibbsElements; ++e) row.push_back(GibbsAtoms(Data, e, c));
    return row;
}

std::string Fraction(double x, const Regional& rg) { return FitRight(x, "##0.000000", rg); }

std::string Signed(double v, const Regional& rg) { return (v > 0 ? "+" : "") + FormatNumber(v, "0.000", rg); }

// The element totals of the solved Product 1 (its species and its fuel, not its ash), and the
// equilibrium's input from them.
GibbsInput SolvedGasAtoms(const SimulationCase& sim, const EquilibriumOptions& options, EquilibriumComparison& out)
{
    const Stream& p1 = sim.stream[Product1];
    const ComponentTable& Data = sim.Data;
    for (int c = 1; c <= CompFuel; ++c) {
        const double amount = p1.x[static_cast<std::size_t>(c)] * p1.ratio;
        for (int e = 1; e <= GibbsElements; ++e)
            out.elements[static_cast<std::size_t>(e)] += amount * GibbsAtoms(Data, e, c);
    }
    GibbsInput input;
    input.T = p1.T;
    input.P = p1.P;
    input.elements = out.elements;
    if (options.caseSpeciesOnly)
        for (int c = 1; c <= GibbsGraphite; ++c) input.allowed[static_cast<std::size_t>(c)] = InCase(sim, c);
    return input;
}

// Both compositions as fractions of Product 1; the ash (ash kmol) stays as it is in both.
void CompareCompositions(const Stream& p1, const ComponentTable& Data, double ash, EquilibriumComparison& out)
{
    out.equilibriumAmount = out.gibbs.gasAmount + out.gibbs.amount[GibbsGraphite] + ash;
    for (int c = 1; c <= ComponentCount; ++c) {
        const double solved = p1.x[static_cast<std::size_t>(c)];
        double amount = 0;
        if (c <= GibbsGraphite) amount = out.gibbs.amount[static_cast<std::size_t>(c)];
        if (c == CompAsh) amount = ash;
        const double equilibrium = amount / out.equilibriumAmount;
        if (solved == 0 && !(equilibrium >= 1e-12)) continue;
        out.rows.push_back({c, Data[c].formula, solved, equilibrium});
    }
}

// Reference species: the main species of a raw gas first, in this order, when the solved gas
// holds them in more than a trace, then the others by abundance; each taken when it adds an
// element. The species a case fixes by a relation of its own (CH4, NH3, COS, ...) are then
// not among them, so that each departure lands on the species whose relation causes it.
void ChooseReferenceSpecies(const Stream& p1, const ComponentTable& Data, const std::vector<int>& elements,
                            EquilibriumComparison& out)
{
    std::vector<int> candidates;
    for (int c : {CompCO, CompH2, CompH2O, CompCO2, CompN2, CompH2S, CompAr, CompO2})
        if (p1.x[static_cast<std::size_t>(c)] > MainSpeciesFraction) candidates.push_back(c);
    std::vector<int> others;
    for (int c = 1; c <= GibbsGraphite; ++c)
        if (p1.x[static_cast<std::size_t>(c)] > 0 &&
            std::find(candidates.begin(), candidates.end(), c) == candidates.end())
            others.push_back(c);
    std::stable_sort(others.begin(), others.end(), [&](int a, int b) {
        return p1.x[static_cast<std::size_t>(a)] > p1.x[static_cast<std::size_t>(b)];
    });
    candidates.insert(candidates.end(), others.begin(), others.end());
    Rows spanning;
    for (int c : candidates) {
        spanning.push_back(AtomsOf(Data, c));
        if (Rank(spanning) > static_cast<int>(out.referenceSpecies.size())) out.referenceSpecies.push_back(c);
        else spanning.pop_back();
        if (out.referenceSpecies.size() == elements.size()) break;
    }
}

// The formation of every species but the reference species from them, and the departures
// from equilibrium worth a line.
void FindDepartures(const SimulationCase& sim, const std::vector<int>& elements, bool mixedProducts,
                    EquilibriumComparison& out, const Regional& rg)
{
    const Stream& p1 = sim.stream[Product1];
    const ComponentTable& Data = sim.Data;
    // Chemical potentials μ/(R·T) of the solved gas: mole fractions of the gas alone.
    double gasFractions = 0;
    for (int c = 1; c <= GibbsLastGas; ++c) gasFractions += p1.x[static_cast<std::size_t>(c)];
    const double lnP = std::log(PressureInAtm(p1.P));
    auto mu = [&](int c) {
        if (c == GibbsGraphite) return StandardGibbsOverRT(Data, c, p1.T);
        return StandardGibbsOverRT(Data, c, p1.T) + std::log(p1.x[static_cast<std::size_t>(c)] / gasFractions) + lnP;
    };

    // The formation of every other species from the reference species: ν solves
    // Σ_r ν_r·atoms(e, r) = atoms(e, c), a square system on elements whose rows are independent.
    const std::size_t k = out.referenceSpecies.size();
    std::vector<int> equationElements;
    Rows m;
    for (int e : elements) {
        m.push_back(AtomsOver(Data, e, out.referenceSpecies));
        if (Rank(m) > static_cast<int>(equationElements.size())) equationElements.push_back(e);
        else m.pop_back();
        if (equationElements.size() == k) break;
    }

    for (int c = 1; c <= GibbsGraphite; ++c) {
        if (std::find(out.referenceSpecies.begin(), out.referenceSpecies.end(), c) != out.referenceSpecies.end())
            continue;
        const double x = p1.x[static_cast<std::size_t>(c)];
        const double xEq = out.gibbs.amount[static_cast<std::size_t>(c)] / out.equilibriumAmount;
        bool formed = true;
        for (int e = 1; e <= GibbsElements; ++e)
            if (GibbsAtoms(Data, e, c) != 0 && !(out.elements[static_cast<std::size_t>(e)] > 0)) formed = false;
        if (!formed) continue;  // an element it needs is absent: it cannot appear at all
        double lnQK = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> nu, rhs;
        for (int e : equationElements) rhs.push_back(GibbsAtoms(Data, e, c));
        // Formed when ν exists and also gives the atoms of the elements left out of m.
        bool spanned = equationElements.size() == k && SolveDenseSystem(m, rhs, nu, PlainElimination);
        if (spanned)
            for (int e = 1; e <= GibbsElements; ++e) {
                double sum = 0;
                for (std::size_t r = 0; r < k; ++r) sum += nu[r] * GibbsAtoms(Data, e, out.referenceSpecies[r]);
                if (std::fabs(sum - GibbsAtoms(Data, e, c)) > 1e-9) spanned = false;
            }
        if (spanned && x > 0) {
            lnQK = mu(c);
            for (std::size_t r = 0; r < k; ++r) lnQK -= nu[r] * mu(out.referenceSpecies[r]);
        } else if (spanned) {
            lnQK = -std::numeric_limits<double>::infinity();
        }

        // A species at zero is worth a line when equilibrium has it; a negative one always; a
        // present one when it is off equilibrium or cannot be formed from the reference species.
        const bool absent = !(x > 0);
        bool shown = std::isnan(lnQK) || std::fabs(lnQK) > LnQKTolerance;
        if (x == 0) shown = xEq >= ShownFraction;
        if (x < 0) shown = true;
        if (!shown) continue;
        EquilibriumDeparture d;
        d.comp = c;
        d.heldBy = HeldBy(sim, c, mixedProducts);
        d.lnQK = lnQK;
        std::string what;
        if (x < 0) what = "negative in the solved gas";
        else if (absent) what = "absent from the solved gas";
        else if (std::isnan(lnQK)) what = "not formed from the reference species";
        else
            what = "ln(Q/K) " + Signed(lnQK, rg) +
                   (lnQK > 0 ? ", more than at equilibrium" : ", less than at equilibrium");
        d.text = "  " + FixedWidth(Data[c].formula, 8) + " " + what + ": " + d.heldBy;
        out.departures.push_back(d);
    }
}

// What else makes the two compositions differ.
void AddNotes(const SimulationCase& sim, const EquilibriumOptions& options, double ash, bool mixedProducts,
              EquilibriumComparison& out)
{
    const Stream& p1 = sim.stream[Product1];
    if (options.caseSpeciesOnly) out.notes.push_back("Only the components of the case may appear at equilibrium.");
    if (mixedProducts && !TickedRelations(sim, {35, 36, 37, 38, 39}).empty())
        out.notes.push_back("The equilibrium relations of the case take all products in use as one gas; "
                            "Product 2 or 3 dilutes Product 1 in them.");
    if (ash > 0) out.notes.push_back("The ash of Product 1 takes no part and stays as it is.");
    if (p1.x[CompFuel] != 0)
        out.notes.push_back("The fuel in Product 1 is no species of the equilibrium; its atoms are.");
}

// The whole comparison as text.
void WriteComparisonLines(const Stream& p1, const ComponentTable& Data, EquilibriumComparison& out, const Regional& rg)
{
    auto& L = out.lines;
    L.push_back("Full equilibrium of Product 1 at " + FormatNumber(ToCelsius(p1.T), "0.00", rg) + " °C and " +
                FormatNumber(p1.P, "0.00", rg) + " bar, from the atoms of the solved gas [kmol]:");
    std::string atoms = " ";
    for (int e = 1; e <= GibbsElements; ++e)
        if (out.elements[static_cast<std::size_t>(e)] != 0)
            atoms += std::string(" ") + GibbsElementSymbol(e) + " " +
                     FormatNumber(out.elements[static_cast<std::size_t>(e)], "0.000000", rg);
    L.push_back(atoms);
    out.table.push_back({"Component", "    solved", "equilibrium", " difference"});
    for (const EquilibriumRow& r : out.rows)
        if (r.solved != 0 || r.equilibrium >= ShownFraction)
            out.table.push_back({FixedWidth(r.formula, 8), Fraction(r.solved, rg), Fraction(r.equilibrium, rg),
                                 Fraction(r.difference(), rg)});
    out.table.push_back({"kmol    ", Fraction(out.solvedAmount, rg), Fraction(out.equilibriumAmount, rg),
                         Fraction(out.equilibriumAmount - out.solvedAmount, rg)});
    out.tableLine = L.size();
    for (const auto& cells : out.table)
        L.push_back("  " + cells[0] + "  " + cells[1] + "  " + cells[2] + "  " + cells[3]);
    std::string refs;
    for (int c : out.referenceSpecies) refs += (refs.empty() ? "" : ", ") + Trim(Data[c].formula);
    L.push_back("Reference species: " + refs);
    if (out.departures.empty()) {
        L.push_back("Every species of Product 1 is at equilibrium with the reference species.");
    } else {
        L.push_back("Held away from equilibrium (ln(Q/K) of the formation from the reference species) by:");
        for (const auto& d : out.departures) L.push_back(d.text);
    }
    for (const auto& n : out.notes) L.push_back("Note: " + n);
}

}  // namespace

EquilibriumComparison CompareWithFullEquilibrium(const SimulationCase& sim, const Regional& regional,
                                                 const EquilibriumOptions& options)
{
    EquilibriumComparison out;
    if (!sim.solved) {
        out.message = NotSolvedForEquilibriumMessage;
        out.lines = {out.message};
        return out;
    }
    const Stream& p1 = sim.stream[Product1];
    out.T = p1.T;
    out.P = p1.P;
    out.solvedAmount = p1.ratio;
    if (!InUse(sim, Product1) || !(p1.ratio > 0)) {
        out.message = NoProductGasMessage;
        out.lines = {out.message};
        return out;
    }

    out.gibbs = SolveGibbsEquilibrium(sim.Data, SolvedGasAtoms(sim, options, out));
    if (!out.gibbs.ok) {
        out.message = out.gibbs.message;
        out.lines = {out.message};
        return out;
    }
    const double ash = p1.x[CompAsh] * p1.ratio;
    CompareCompositions(p1, sim.Data, ash, out);

    std::vector<int> elements;
    for (int e = 1; e <= GibbsElements; ++e)
        if (out.elements[static_cast<std::size_t>(e)] > 0) elements.push_back(e);
    ChooseReferenceSpecies(p1, sim.Data, elements, out);
    bool mixedProducts = false;
    for (int s = Product1 + 1; s <= StreamCount; ++s) mixedProducts = mixedProducts || InUse(sim, s);
    FindDepartures(sim, elements, mixedProducts, out, regional);
    AddNotes(sim, options, ash, mixedProducts, out);
    WriteComparisonLines(p1, sim.Data, out, regional);
    out.ok = true;
    return out;
}

}  // namespace korvix
