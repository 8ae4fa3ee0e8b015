#include "solver/Structure.h"
#include "casemodel/Trimmed.h"
#include "equations/Dependencies.h"
#include "equations/Jacobian.h"
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>

namespace korvix {

namespace {

using Index = std::size_t;
using Matrix = std::vector<std::vector<double>>;

// A row of the scaled Jacobian counts as a combination of others when its pivot in the
// column-pivoted factorisation falls below this fraction of the largest pivot. The rows are
// scaled to a largest entry of 1, and the difference quotients of the Jacobian are good to
// about 1e-6 of an entry; an exact dependence (the sulphur shares adding up to 1) leaves
// pivots near 1e-15.
constexpr double DependentPivot = 1e-9;
// A basis row takes part in a combination when its coefficient is at least this fraction of
// the largest coefficient.
constexpr double PartOfCombination = 1e-6;

const std::array<const char*, 6> ElementNames{"", "Carbon", "Oxygen", "Hydrogen", "Nitrogen", "Sulphur"};
const std::array<const char*, 6> EquilibriumNames{"",
                                                  "Water-gas equilibrium",
                                                  "Boudouard equilibrium",
                                                  "Methanation equilibrium",
                                                  "CO-shift equilibrium",
                                                  "Steam-reforming equilibrium"};
constexpr std::array<int, 5> FormationComponents{CompNH3, CompHCN, CompCOS, CompH2S, CompSO2};

std::string Formula(const SimulationCase& sim, int c) { return Trimmed(sim.Data[c].formula); }

std::string StreamName(int s)
{
    return s <= FeedCount ? "Feed " + std::to_string(s) : "Product " + std::to_string(s - FeedCount);
}

// "A", "A and B", "A, B and C".
std::string Sentence(const std::vector<std::string>& items)
{
    std::string text;
    for (Index i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// "A, B, C".
std::string List(const std::vector<std::string>& items)
{
    std::string text;
    for (Index i = 0; i < items.size(); ++i) text += (i > 0 ? ", " : "") + items[i];
    return text;
}

std::string Count(Index n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The distinct non-zero entries of list[1..n], in list order.
std::vector<int> Entries(const std::array<int, MaxListEntries + 1>& list, int n)
{
    std::vector<int> entries;
    for (int i = 1; i <= ListCount(n); ++i)
        if (list[i] != 0 && std::find(entries.begin(), entries.end(), list[i]) == entries.end())
            entries.push_back(list[i]);
    return entries;
}

bool Contains(const std::vector<int>& entries, int value)
{
    return std::find(entries.begin(), entries.end(), value) != entries.end();
}

// ---- Structure: maximum matching and Dulmage–Mendelsohn decomposition ----

// The bipartite graph of the system: rows are equations, columns unknowns, an edge where the
// equation can change with the unknown.
struct Graph {
    Index rows = 0, cols = 0;
    std::vector<std::vector<Index>> rowCols;  // columns of each row
    std::vector<std::vector<Index>> colRows;  // rows of each column
};

constexpr Index None = static_cast<Index>(-1);

struct Matching {
    std::vector<Index> colOfRow, rowOfCol;
};

// Augmenting paths from every row in turn; the systems have at most 46 rows.
Matching MaximumMatching(const Graph& g)
{
    Matching m{std::vector<Index>(g.rows, None), std::vector<Index>(g.cols, None)};
    std::vector<char> seen;
    std::function<bool(Index)> augment = [&](Index r) {
        for (const Index c : g.rowCols[r]) {
            if (seen[c]) continue;
            seen[c] = 1;
            if (m.rowOfCol[c] == None || augment(m.rowOfCol[c])) {
                m.rowOfCol[c] = r;
                m.colOfRow[r] = c;
                return true;
            }
        }
        return false;
    };
    for (Index r = 0; r < g.rows; ++r) {
        seen.assign(g.cols, 0);
        augment(r);
    }
    return m;
}

// A part of the decomposition: rows and columns that belong together.
struct Block {
    std::vector<Index> rows, cols;
};

// The over-determined part (rowSide) holds every row and column reachable from an unmatched
// row along alternating paths (row to any of its columns, column to its matched row); the
// under-determined part, likewise from an unmatched column. Each part is split into the
// pieces that share no row and no column.
std::vector<Block> SingularParts(const Graph& g, const Matching& m, bool rowSide)
{
    const Index n = rowSide ? g.rows : g.cols;  // the side the paths start from
    const Index other = rowSide ? g.cols : g.rows;
    const auto& edges = rowSide ? g.rowCols : g.colRows;
    const auto& partnerOfOther = rowSide ? m.rowOfCol : m.colOfRow;
    const auto& partner = rowSide ? m.colOfRow : m.rowOfCol;

    std::vector<char> inPart(n, 0), otherInPart(other, 0);
    std::vector<Index> queue;
    for (Index i = 0; i < n; ++i)
        if (partner[i] == None) {
            inPart[i] = 1;
            queue.push_back(i);
        }
    for (Index q = 0; q < queue.size(); ++q)
        for (const Index j : edges[queue[q]]) {
            if (otherInPart[j]) continue;
            otherInPart[j] = 1;
            const Index next = partnerOfOther[j];  // matched: reached from an unmatched start
            if (next != None && !inPart[next]) {
                inPart[next] = 1;
                queue.push_back(next);
            }
        }

    // Pieces: connected components over the part's own edges.
    std::vector<Index> piece(n, None);
    std::vector<Block> blocks;
    for (Index start = 0; start < n; ++start) {
        if (!inPart[start] || piece[start] != None) continue;
        Block b;
        std::vector<char> otherTaken(other, 0);
        std::vector<Index> stack{start};
        piece[start] = blocks.size();
        while (!stack.empty()) {
            const Index i = stack.back();
            stack.pop_back();
            (rowSide ? b.rows : b.cols).push_back(i);
            for (const Index j : edges[i]) {
                if (!otherInPart[j] || otherTaken[j]) continue;
                otherTaken[j] = 1;
                (rowSide ? b.cols : b.rows).push_back(j);
                const auto& back = rowSide ? g.colRows[j] : g.rowCols[j];
                for (const Index k : back)
                    if (inPart[k] && piece[k] == None) {
                        piece[k] = blocks.size();
                        stack.push_back(k);
                    }
            }
        }
        std::sort(b.rows.begin(), b.rows.end());
        std::sort(b.cols.begin(), b.cols.end());
        blocks.push_back(std::move(b));
    }
    return blocks;
}

// ---- Structure, the quick answer: regular or not, on a pattern of bits ----

using Columns = std::uint64_t;  // bit j for unknown j; a system has at most 46
static_assert(MaxListEntries <= 64);

// The distinct non-zero entries of list[1..n], in list order, as Entries gives them; returns
// their count.
int DistinctEntries(const std::array<int, MaxListEntries + 1>& list, int n, std::array<int, MaxListEntries>& entries)
{
    int count = 0;
    for (int i = 1; i <= ListCount(n); ++i) {
        if (list[i] == 0 || std::find(entries.begin(), entries.begin() + count, list[i]) != entries.begin() + count)
            continue;
        entries[static_cast<Index>(count++)] = list[i];
    }
    return count;
}

// An augmenting path from row r to a column not yet matched, through the columns not yet seen
// in this search; on success the path's rows take the columns along it.
bool Augment(const std::array<Columns, MaxListEntries>& rows, int r, Columns& seen,
             std::array<int, MaxListEntries>& rowOfCol)
{
    for (Columns open = rows[static_cast<Index>(r)] & ~seen; open != 0; open = rows[static_cast<Index>(r)] & ~seen) {
        const int c = std::countr_zero(open);
        seen |= Columns{1} << c;
        int& owner = rowOfCol[static_cast<Index>(c)];
        if (owner < 0 || Augment(rows, owner, seen, rowOfCol)) {
            owner = r;
            return true;
        }
    }
    return false;
}

// Square as Analyse counts it, and a matching that pairs every equation with an unknown of its
// own. A row that finds no augmenting path in its turn stays unmatched in every later one, so
// the first such row settles it.
bool RegularInStructure(const SimulationCase& sim)
{
    std::array<int, MaxListEntries> equations{}, unknowns{};
    const int n = DistinctEntries(sim.ListE, sim.nE, equations);
    if (n == 0 || DistinctEntries(sim.ListV, sim.nV, unknowns) != n || ListCount(sim.nE) != ListCount(sim.nV) ||
        sim.nE != sim.nV)
        return false;

    const DependencyFacts facts(sim);
    std::array<Columns, MaxListEntries> rows{};
    for (int i = 0; i < n; ++i) {
        rows[static_cast<Index>(i)] = facts.DependsOnEach(equations[static_cast<Index>(i)], unknowns.data(), n);
        if (rows[static_cast<Index>(i)] == 0) return false;
    }
    std::array<int, MaxListEntries> rowOfCol;
    rowOfCol.fill(-1);
    for (int r = 0; r < n; ++r) {
        Columns seen = 0;
        if (!Augment(rows, r, seen, rowOfCol)) return false;
    }
    return true;
}

// ---- Value: column-pivoted QR of the transposed, scaled Jacobian ----

// Householder QR with column pivoting of the columns `use` of a (m rows); returns the
// magnitudes of the diagonal of R in pivot order and the pivot order, and leaves R in r.
struct PivotedQR {
    std::vector<Index> order;  // columns of a in pivot order
    std::vector<double> diagonal;
    Matrix r;  // r[i][k]: row i of R, column k in pivot order
};

PivotedQR Factorise(const Matrix& a, const std::vector<Index>& use)
{
    const Index m = a.size();
    const Index n = use.size();
    Matrix w(m, std::vector<double>(n));
    for (Index i = 0; i < m; ++i)
        for (Index k = 0; k < n; ++k) w[i][k] = a[i][use[k]];
    PivotedQR qr;
    qr.order = use;
    const Index steps = std::min(m, n);
    for (Index k = 0; k < steps; ++k) {
        // The remaining column with the largest norm below row k comes next.
        Index best = k;
        double bestNorm = -1.0;
        for (Index j = k; j < n; ++j) {
            double norm = 0.0;
            for (Index i = k; i < m; ++i) norm += w[i][j] * w[i][j];
            if (norm > bestNorm) {
                bestNorm = norm;
                best = j;
            }
        }
        if (best != k) {
            for (Index i = 0; i < m; ++i) std::swap(w[i][k], w[i][best]);
            std::swap(qr.order[k], qr.order[best]);
        }
        const double alpha = std::sqrt(std::max(bestNorm, 0.0));
        qr.diagonal.push_back(alpha);
        if (alpha == 0.0) continue;
        // Reflect column k onto -sign·alpha·e_k and apply the reflection to the columns after it.
        const double sign = w[k][k] >= 0.0 ? 1.0 : -1.0;
        std::vector<double> v(m, 0.0);
        for (Index i = k; i < m; ++i) v[i] = w[i][k];
        v[k] += sign * alpha;
        double vv = 0.0;
        for (Index i = k; i < m; ++i) vv += v[i] * v[i];
        for (Index j = k; j < n; ++j) {
            double dot = 0.0;
            for (Index i = k; i < m; ++i) dot += v[i] * w[i][j];
            const double f = 2.0 * dot / vv;
            for (Index i = k; i < m; ++i) w[i][j] -= f * v[i];
        }
    }
    qr.r = std::move(w);
    return qr;
}

Index RankOf(const PivotedQR& qr, double threshold)
{
    Index rank = 0;
    while (rank < qr.diagonal.size() && qr.diagonal[rank] > threshold) ++rank;
    return rank;
}

// The rows of the square Jacobian j (scaled) that are combinations of others: for every row
// left out of a largest independent set, the smallest set of rows it forms a dependence with.
std::vector<std::vector<Index>> DependentRowSets(Matrix j)
{
    const Index n = j.size();
    // Scale rows, then columns, to a largest magnitude of 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& row : j) {
            double big = 0.0;
            for (const double x : row) big = std::max(big, std::fabs(x));
            if (big > 0.0)
                for (double& x : row) x /= big;
        }
        for (Index c = 0; c < n; ++c) {
            double big = 0.0;
            for (Index r = 0; r < n; ++r) big = std::max(big, std::fabs(j[r][c]));
            if (big > 0.0)
                for (Index r = 0; r < n; ++r) j[r][c] /= big;
        }
    }
    // Columns of the transpose are the rows of j, so the pivoting picks independent rows.
    Matrix t(n, std::vector<double>(n));
    for (Index r = 0; r < n; ++r)
        for (Index c = 0; c < n; ++c) t[c][r] = j[r][c];
    std::vector<Index> all(n);
    std::iota(all.begin(), all.end(), Index{0});
    const PivotedQR qr = Factorise(t, all);
    if (qr.diagonal.empty() || qr.diagonal[0] == 0.0) return {};
    const double threshold = DependentPivot * qr.diagonal[0];
    const Index rank = RankOf(qr, threshold);

    auto dependent = [&](const std::vector<Index>& rows) {
        return RankOf(Factorise(t, rows), threshold) < rows.size();
    };

    std::vector<std::vector<Index>> sets;
    for (Index k = rank; k < n; ++k) {
        // Coefficients of row order[k] in the basis rows order[0..rank): R11·c = R12[:, k].
        std::vector<double> coef(rank, 0.0);
        for (Index i = rank; i-- > 0;) {
            double s = qr.r[i][k];
            for (Index l = i + 1; l < rank; ++l) s -= qr.r[i][l] * coef[l];
            coef[i] = s / qr.r[i][i];
        }
        double biggest = 0.0;
        for (const double c : coef) biggest = std::max(biggest, std::fabs(c));
        std::vector<Index> set{qr.order[k]};
        for (Index i = 0; i < rank; ++i)
            if (std::fabs(coef[i]) >= PartOfCombination * biggest && biggest > 0.0) set.push_back(qr.order[i]);
        // Leave out every row without which the set is still dependent.
        for (Index i = set.size(); i-- > 1;) {
            std::vector<Index> fewer = set;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (dependent(fewer)) set = std::move(fewer);
        }
        std::sort(set.begin(), set.end());
        if (std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(std::move(set));
    }
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return sets;
}

// ---- Elements without a balance ----

bool Carries(const SimulationCase& sim, int c, int e) { return sim.Data[c].ElementCount[e] != 0.0; }

bool CarriesNoElement(const SimulationCase& sim, int c)
{
    for (int e = 1; e <= ElementTypes; ++e)
        if (Carries(sim, c, e)) return false;
    return true;
}

// The streams in use that hold component c: its fraction is not 0, or it is an unknown.
std::vector<int> StreamsHolding(const SimulationCase& sim, int c, const std::vector<int>& unknowns)
{
    std::vector<int> streams;
    for (int s = 1; s <= StreamCount; ++s)
        if (sim.stream[s].componentCount > 0 && (sim.stream[s].x[c] != 0.0 || Contains(unknowns, 100 * s + c)))
            streams.push_back(s);
    return streams;
}

// Component c has a balance of its own: its component balance, or for a gas its formation
// relation, which is then the component balance over all streams.
bool OwnBalance(const SimulationCase& sim, int c, const std::vector<int>& equations)
{
    if (Contains(equations, c)) return true;
    if (IsSolidOrLiquidFuel(sim.fuel.fuelType)) return false;
    for (Index f = 0; f < FormationComponents.size(); ++f)
        if (FormationComponents[f] == c && Contains(equations, EqFirstFormation + static_cast<int>(f))) return true;
    return false;
}

bool DependsOnAny(const DependencyFacts& facts, int equation, const std::vector<int>& unknowns)
{
    for (const int v : unknowns)
        if (facts.DependsOn(equation, v)) return true;
    return false;
}

std::string HoldersSentence(const std::vector<int>& streams)
{
    std::vector<std::string> names;
    names.reserve(streams.size());
    for (const int s : streams) names.push_back(StreamName(s));
    return Sentence(names);
}

// An element in the streams whose balance is not ticked, while that balance would read some
// unknown and not every species carrying the element has a balance of its own; an inert
// component (one without C, O, H, N or S: argon, ash) in the same way without its balance.
std::vector<SpecificationFinding> UnbalancedElements(const SimulationCase& sim, const DependencyFacts& facts,
                                                     const std::vector<int>& equations,
                                                     const std::vector<int>& unknowns)
{
    std::vector<SpecificationFinding> warnings;
    const std::vector<int> components = Entries(sim.ListC, sim.nC);
    for (int e = 1; e <= ElementTypes; ++e) {
        const int balance = EqFirstElement + e - 1;
        if (Contains(equations, balance) || !DependsOnAny(facts, balance, unknowns)) continue;
        std::vector<int> holders;
        bool covered = true;
        for (const int c : components) {
            if (c < 1 || c > ComponentCount || !Carries(sim, c, e)) continue;
            const std::vector<int> streams = StreamsHolding(sim, c, unknowns);
            if (streams.empty()) continue;
            if (!OwnBalance(sim, c, equations)) covered = false;
            for (const int s : streams)
                if (!Contains(holders, s)) holders.push_back(s);
        }
        if (covered || holders.empty()) continue;
        std::sort(holders.begin(), holders.end());
        warnings.push_back({std::string(ElementNames[static_cast<Index>(e)]) + " is in " + HoldersSentence(holders) +
                                " but its element balance is not ticked",
                            true});
    }
    for (const int c : components) {
        if (c < 1 || c > ComponentCount || !CarriesNoElement(sim, c) || OwnBalance(sim, c, equations)) continue;
        if (!DependsOnAny(facts, c, unknowns)) continue;
        const std::vector<int> streams = StreamsHolding(sim, c, unknowns);
        if (streams.empty()) continue;
        warnings.push_back(
            {Formula(sim, c) + " is in " + HoldersSentence(streams) + " but its component balance is not ticked",
             true});
    }
    return warnings;
}

// ---- The findings ----

// "These 4 equations contain only these 3 unknowns: ...".
std::string OverDetermined(const std::vector<std::string>& equations, const std::vector<std::string>& unknowns)
{
    const Index excess = equations.size() - unknowns.size();
    return "These " + Count(equations.size(), "equation", "equations") + " contain only " +
           (unknowns.size() == 1 ? std::string("one unknown")
                                 : "these " + Count(unknowns.size(), "unknown", "unknowns")) +
           ": " + List(equations) + "; " + List(unknowns) + " — " +
           (excess == 1 ? std::string("one equation is redundant, or an unknown is missing")
                        : std::to_string(excess) + " equations are redundant, or " + std::to_string(excess) +
                              " unknowns are missing");
}

// "These 2 unknowns are fixed by no equation of their own: ...".
std::string UnderDetermined(const std::vector<std::string>& unknowns, const std::vector<std::string>& equations)
{
    const Index excess = unknowns.size() - equations.size();
    return "These " + Count(unknowns.size(), "unknown", "unknowns") +
           " are fixed by no equation of their own: " + List(unknowns) + "; together they have only " +
           (equations.size() == 1 ? std::string("one equation") : Count(equations.size(), "equation", "equations")) +
           ": " + List(equations) + " — " +
           (excess == 1 ? std::string("one unknown is too many, or an equation is missing")
                        : std::to_string(excess) + " unknowns are too many, or " + std::to_string(excess) +
                              " equations are missing");
}

void AddStructureFindings(const SimulationCase& sim, const DependencyFacts& facts, const std::vector<int>& equations,
                          const std::vector<int>& unknowns, SpecificationFindings& out)
{
    std::vector<int> rowsUsed, colsUsed;  // equations and unknowns with at least one edge
    Graph g;
    std::vector<std::vector<bool>> depends(equations.size(), std::vector<bool>(unknowns.size()));
    for (Index i = 0; i < equations.size(); ++i)
        for (Index j = 0; j < unknowns.size(); ++j) depends[i][j] = facts.DependsOn(equations[i], unknowns[j]);

    for (Index j = 0; j < unknowns.size(); ++j) {
        bool any = false;
        for (Index i = 0; i < equations.size(); ++i) any = any || depends[i][j];
        if (any) colsUsed.push_back(static_cast<int>(j));
        else out.findings.push_back({VariableName(sim, unknowns[j]) + " appears in no ticked equation", false});
    }
    for (Index i = 0; i < equations.size(); ++i) {
        bool any = false;
        for (Index j = 0; j < unknowns.size(); ++j) any = any || depends[i][j];
        if (any) rowsUsed.push_back(static_cast<int>(i));
        else out.findings.push_back({EquationName(sim, equations[i]) + " does not depend on any unknown", false});
    }

    g.rows = rowsUsed.size();
    g.cols = colsUsed.size();
    g.rowCols.resize(g.rows);
    g.colRows.resize(g.cols);
    for (Index r = 0; r < g.rows; ++r)
        for (Index c = 0; c < g.cols; ++c)
            if (depends[static_cast<Index>(rowsUsed[r])][static_cast<Index>(colsUsed[c])]) {
                g.rowCols[r].push_back(c);
                g.colRows[c].push_back(r);
            }
    const Matching m = MaximumMatching(g);
    Index matched = 0;
    for (const Index c : m.colOfRow) matched += c != None;

    auto equationNames = [&](const std::vector<Index>& rows) {
        std::vector<std::string> names;
        names.reserve(rows.size());
        for (const Index r : rows) names.push_back(EquationName(sim, equations[static_cast<Index>(rowsUsed[r])]));
        return names;
    };
    auto unknownNames = [&](const std::vector<Index>& cols) {
        std::vector<std::string> names;
        names.reserve(cols.size());
        for (const Index c : cols) names.push_back(VariableName(sim, unknowns[static_cast<Index>(colsUsed[c])]));
        return names;
    };

    // A part that spans more than half of the system names no culprit: report it only when
    // nothing else explains why the system is singular, and never when the counts already do.
    const bool unequal = g.rows != g.cols || equations.size() != unknowns.size();
    const Index half = (g.rows + g.cols) / 2;
    std::vector<SpecificationFinding> small, large;
    for (const bool rowSide : {true, false})
        for (const Block& b : SingularParts(g, m, rowSide)) {
            SpecificationFinding f{rowSide ? OverDetermined(equationNames(b.rows), unknownNames(b.cols))
                                           : UnderDetermined(unknownNames(b.cols), equationNames(b.rows)),
                                   false};
            (b.rows.size() + b.cols.size() <= half ? small : large).push_back(std::move(f));
        }
    const bool explained = !out.findings.empty() || !small.empty() || unequal;
    out.findings.insert(out.findings.end(), small.begin(), small.end());
    if (!explained) out.findings.insert(out.findings.end(), large.begin(), large.end());

    out.structurallyRegular = out.square && matched == equations.size() && g.cols == unknowns.size();
}

// The relations that depend on one another whatever the values: the reactions of the ticked
// equilibria always, the balances and formation relations when the structure is regular (a
// singular structure already names the relations that share too few unknowns).
void AddDependenceFindings(const SimulationCase& sim, SpecificationFindings& out)
{
    out.dependences = ReactionDependences(sim);
    if (out.structurallyRegular) {
        const std::vector<RelationDependence> amounts = AmountDependences(sim);
        out.dependences.insert(out.dependences.end(), amounts.begin(), amounts.end());
    }
    for (const RelationDependence& d : out.dependences) {
        out.dependent = true;
        out.findings.push_back({DependenceText(sim, d), false});
        if (const std::string contradiction = ApproachContradictionText(sim, d); !contradiction.empty())
            out.findings.push_back({contradiction, false});
    }
}

// The EquationIds of the rows of a dependent set of the Jacobian, ascending.
std::vector<int> EquationsOf(const SimulationCase& sim, const std::vector<Index>& rows)
{
    std::vector<int> equations;
    equations.reserve(rows.size());
    for (const Index r : rows) equations.push_back(sim.ListE[static_cast<int>(r) + 1]);
    std::sort(equations.begin(), equations.end());
    return equations;
}

// Rows of the Jacobian at the values of the case (the start point, or where a run stopped), on
// a copy of the case, that are combinations of others, as warnings; a set that depends whatever
// the values has been named already. Only for a square system regular in structure whose lists
// are those of the case.
void AddValueFindings(const SimulationCase& sim, SpecificationFindings& out)
{
    SimulationCase work = sim;
    const int n = ListCount(work.nE);
    if (EvaluateJacobian(work, n) != EvaluationFault::None) return;
    Matrix j(static_cast<Index>(n), std::vector<double>(static_cast<Index>(n)));
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (!std::isfinite(work.J[r][c])) return;  // the iteration itself reports it
            j[static_cast<Index>(r - 1)][static_cast<Index>(c - 1)] = work.J[r][c];
        }
    const char* where = out.valuePoint == ValuePoint::Start ? "at the start values" : "where the run stopped";
    for (const auto& set : DependentRowSets(std::move(j))) {
        const std::vector<int> equations = EquationsOf(sim, set);
        if (std::any_of(out.dependences.begin(), out.dependences.end(),
                        [&](const RelationDependence& d) { return d.equations == equations; }))
            continue;
        out.dependentInValue = true;
        std::vector<std::string> names;
        names.reserve(equations.size());
        for (const int q : equations) names.push_back(EquationName(sim, q));
        if (names.size() == 1) out.findings.push_back({names[0] + " does not change with any unknown " + where, true});
        else out.findings.push_back({Sentence(names) + " are dependent " + where + ": untick one", true});
    }
}

SpecificationFindings Analyse(const SimulationCase& sim, bool valueTest, ValuePoint point = ValuePoint::Start)
{
    SpecificationFindings out;
    out.analysed = true;
    out.valuePoint = point;
    const std::vector<int> equations = Entries(sim.ListE, sim.nE);
    const std::vector<int> unknowns = Entries(sim.ListV, sim.nV);
    out.equations = static_cast<int>(equations.size());
    out.unknowns = static_cast<int>(unknowns.size());
    // Square as the input check counts the lists, and in distinct entries.
    out.square = !equations.empty() && equations.size() == unknowns.size() && ListCount(sim.nE) == ListCount(sim.nV) &&
                 sim.nE == sim.nV;

    const DependencyFacts facts(sim);
    AddStructureFindings(sim, facts, equations, unknowns, out);
    AddDependenceFindings(sim, out);
    // The Jacobian's rows and columns are the lists themselves, so they must hold no repeats.
    const bool listsClean = ListCount(sim.nE) == out.equations && ListCount(sim.nV) == out.unknowns;
    if (valueTest && out.structurallyRegular && listsClean) AddValueFindings(sim, out);

    if (const std::vector<int> carbon = CarbonAtUnitActivity(sim); !carbon.empty())
        out.findings.push_back({CarbonAtUnitActivityText(sim, carbon), true});
    const std::vector<SpecificationFinding> warnings = UnbalancedElements(sim, facts, equations, unknowns);
    out.findings.insert(out.findings.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

std::vector<std::string> SpecificationFindings::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& f : findings) lines.push_back((f.warning ? "Warning: " : "") + f.text);
    return lines;
}

std::string SystemText(const SpecificationFindings& f)
{
    // The input check's message says what to mend first.
    if (!f.analysed) return "not analysed until the input check passes its lists";
    std::string text = std::to_string(f.unknowns) + (f.unknowns == 1 ? " unknown, " : " unknowns, ") +
                       std::to_string(f.equations) + (f.equations == 1 ? " target function: " : " target functions: ");
    if (!f.square) return text + "not square";
    text += f.structurallyRegular ? "square, structurally regular" : "square, singular in structure";
    if (f.dependent) text += ", dependent whatever the values";
    if (f.dependentInValue)
        text += f.valuePoint == ValuePoint::Start ? ", dependent in value at the start values"
                                                  : ", dependent in value where the run stopped";
    return text;
}

std::string EquationName(const SimulationCase& sim, int EquationId)
{
    if (EquationId >= 1 && EquationId <= ComponentCount) return Formula(sim, EquationId) + " balance";
    if (EquationId >= EqFirstElement && EquationId < EqFirstSum)
        return std::string(ElementNames[static_cast<Index>(EquationId - 21)]) + " balance";
    if (EquationId >= EqFirstSum && EquationId < EqHeatBalance)
        return "Sum of fractions of " + StreamName(EquationId - (EqFirstSum - 1));
    if (EquationId == EqHeatBalance) return "Heat balance";
    if (EquationId >= EqFirstEquilibrium && EquationId < EqCompression)
        return EquilibriumNames[static_cast<Index>(EquationId - EqHeatBalance)];
    if (EquationId == EqCompression) return "Compression/expansion";
    if (EquationId >= EqFirstFormation && EquationId < EqDewPoint)
        return Formula(sim, FormationComponents[static_cast<Index>(EquationId - EqFirstFormation)]) + " formation";
    if (EquationId == EqDewPoint) return "Dew point of Product 1";
    return "Target function " + std::to_string(EquationId);
}

std::string VariableName(const SimulationCase& sim, int id)
{
    std::string label;
    for (const char ch : VariableLabel(sim, id)) {
        if (ch == ' ' && !label.empty() && label.back() == ' ') continue;
        label += ch;
    }
    label = Trimmed(label);
    return label.empty() ? std::to_string(id) : label;
}

SpecificationFindings CheckStructure(const SimulationCase& sim, bool valueTest, ValuePoint point)
{
    return Analyse(sim, valueTest, point);
}

bool IsStructurallyRegular(const SimulationCase& sim) { return RegularInStructure(sim); }

SpecificationFindings CheckSpecification(const Session& session)
{
    SimulationCase sim = session.sim;
    ProgramSettings settings = session.settings;
    SilentFrontend silent;
    Session work{sim, settings, session.regional, silent, session.clock, session.write};

    const int code = CheckInput(work);
    if (code == CheckMoreVariables || code == CheckFewerVariables) {
        // The check stops at the counts; the structure still needs the components present.
        sim.ListC.fill(0);
        sim.nC = 0;
        BuildComponentList(sim);
    }
    if (code == CheckPassed) PrepareCaseForFile(work);  // as the run does before it iterates

    const bool analysable = code != CheckListEntry && code != CheckListCount && code != CheckNothingTicked &&
                            code != CheckListQuantity;
    SpecificationFindings out = analysable ? Analyse(sim, code == CheckPassed) : SpecificationFindings{};
    if (!analysable) {
        out.equations = static_cast<int>(Entries(sim.ListE, sim.nE).size());
        out.unknowns = static_cast<int>(Entries(sim.ListV, sim.nV).size());
    }
    out.checkResult = code;
    out.checkMessage = code == CheckPassed ? CheckPassedMessage : CheckMessage(sim, session.regional, code);
    return out;
}

}  // namespace korvix
