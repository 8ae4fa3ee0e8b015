#include "equations/Dependencies.h"
#include <algorithm>

namespace korvix {

namespace {

constexpr int FirstProduct = FeedCount + 1;  // stream 5

int ListCount(int n) { return std::clamp(n, 0, MaxListEntries); }

bool ValidComponent(int c) { return c >= 1 && c <= ComponentCount; }

bool InUse(const SimulationCase& sim, int s) { return sim.stream[s].componentCount > 0; }

// True when component k is one of ListC[1..nC]: the component sums of the element balances, the
// sums of mole fractions, the heat balance and the equilibria run over ListC only.
bool InListC(const SimulationCase& sim, int k)
{
    const int nC = ListCount(sim.nC);
    for (int j = 1; j <= nC; ++j)
        if (sim.ListC[j] == k) return true;
    return false;
}

bool IsUnknown(const SimulationCase& sim, int id)
{
    const int nV = ListCount(sim.nV);
    for (int i = 1; i <= nV; ++i)
        if (sim.ListV[i] == id) return true;
    return false;
}

// A component of ListC carries element e when its element count is not zero; a term
// x·(N·0) adds a zero and leaves the running total as it is. A count that is not a number
// counts as carried.
bool CarriesElement(const SimulationCase& sim, int c, int e) { return sim.Data[c].ElementCount[e] != 0.0; }

bool AnyValidListComponent(const SimulationCase& sim)
{
    const int nC = ListCount(sim.nC);
    for (int j = 1; j <= nC; ++j)
        if (ValidComponent(sim.ListC[j])) return true;
    return false;
}

// The mole fractions y of the mixed products that equilibrium relation r reads.
bool EquilibriumReads(int r, int c)
{
    switch (r) {
    case 1: return c == CompCO || c == CompH2 || c == CompH2O;                   // water gas
    case 2: return c == CompCO || c == CompCO2;                                  // Boudouard
    case 3: return c == CompCH4 || c == CompH2;                                  // methanation
    case 4: return c == CompH2 || c == CompCO2 || c == CompCO || c == CompH2O;   // CO shift
    case 5: return c == CompCO || c == CompH2 || c == CompCH4 || c == CompH2O;   // steam reforming
    default: return false;
    }
}

// The component each formation relation 41..45 sets.
int FormationComponent(int q)
{
    constexpr int components[] = {CompNH3, CompHCN, CompCOS, CompH2S, CompSO2};
    return components[q - EqFirstFormation];
}

// A term x_s[c]·N_s of a sum can be non-zero unless one of its factors is a given 0: a
// fraction or ratio that is exactly 0 and no unknown stays 0 through a run and keeps the term 0.
bool FractionCanBeNonZero(const SimulationCase& sim, int s, int c)
{
    return sim.stream[s].x[c] != 0.0 || IsUnknown(sim, 100 * s + c);
}

bool RatioCanBeNonZero(const SimulationCase& sim, int s)
{
    return sim.stream[s].ratio != 0.0 || IsUnknown(sim, 100 * s + ItemRatio);
}

// Whether the term x_s[c]·N_s (times a factor that does not vanish) reads the item of stream s.
bool TermReads(const SimulationCase& sim, int s, int c, int item)
{
    if (item == c) return RatioCanBeNonZero(sim, s);
    if (item == ItemRatio) return FractionCanBeNonZero(sim, s, c);
    return false;
}

bool ComponentBalanceReads(const SimulationCase& sim, int k, int s, int item)
{
    return InUse(sim, s) && TermReads(sim, s, k, item);
}

// The terms x·(N·E(c, e)) of the components of ListC that carry the element; a term with
// E(c, e) = 0 adds a zero and leaves the running total as it is.
bool ElementBalanceReads(const SimulationCase& sim, int e, int s, int item)
{
    if (!InUse(sim, s)) return false;
    const int nC = ListCount(sim.nC);
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (ValidComponent(c) && CarriesElement(sim, c, e) && TermReads(sim, s, c, item)) return true;
    }
    return false;
}

// Each stream's heat enters always; its enthalpy flow x·(N·H(c, T, x·P)) only when it is in
// use. The enthalpy reads the partial pressure only to tell liquid water from steam. The
// temperature counts whenever a component is listed: at or below 0 K the enthalpy is not a
// number, which even a term with a given factor 0 passes on.
bool HeatBalanceReads(const SimulationCase& sim, int s, int item)
{
    if (item == ItemHeat) return true;
    if (!InUse(sim, s)) return false;
    if (item == ItemTemperature) return AnyValidListComponent(sim);
    if (item == ItemPressure)
        return InListC(sim, CompH2O) && FractionCanBeNonZero(sim, s, CompH2O) && RatioCanBeNonZero(sim, s);
    const int nC = ListCount(sim.nC);
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (ValidComponent(c) && TermReads(sim, s, c, item)) return true;
    }
    return false;
}

// The mixed product composition sums x·N over the products in use and divides by their shared
// total Ntot (taken once ListC is not empty); K reads Product 1's temperature and the pressure
// term Product 1's pressure, which the CO shift does not have.
bool EquilibriumReads(const SimulationCase& sim, int r, int s, int item)
{
    if (s == Product1 && item == ItemTemperature) return true;
    if (s == Product1 && item == ItemPressure) return r != 4;
    if (s < FirstProduct || !InUse(sim, s)) return false;
    if (item == ItemRatio) return ListCount(sim.nC) > 0;
    return item >= 1 && item <= ComponentCount && InListC(sim, item) && EquilibriumReads(r, item) &&
           RatioCanBeNonZero(sim, s);
}

// Feed 1's fractions choose the components and weigh the isentropic temperature; Product 1's
// fractions weigh the heat capacities of the chosen components.
bool CompressionReads(const SimulationCase& sim, int s, int item)
{
    if (s != 1 && s != Product1) return false;
    if (item == ItemTemperature || item == ItemPressure) return true;
    if (item < 1 || item > ComponentCount) return false;
    if (s == 1) return true;
    return FractionCanBeNonZero(sim, 1, item);
}

// For a coal or oil: the fuel fed with all four feeds (its total also decides whether the
// relation has a value) against the component in all three products. Otherwise the component
// balance over all seven streams. Neither tests whether a stream is in use.
bool FormationReads(const SimulationCase& sim, int q, int s, int item)
{
    const int c = FormationComponent(q);
    if (IsSolidOrLiquidFuel(sim.fuel.fuelType) && s < FirstProduct) return TermReads(sim, s, CompFuel, item);
    return TermReads(sim, s, c, item);
}

bool DewPointReads(int s, int item)
{
    return s == Product1 && (item == ItemTemperature || item == ItemPressure || item == CompH2O);
}

} // namespace

bool EquationDependsOn(const SimulationCase& c, int equation, int variable)
{
    const int q = equation;
    const int s = StreamOf(variable);
    const int item = ItemOf(variable);
    if (s < 1 || s > StreamCount || item < 1 || item > ItemHeat) return false;

    if (q >= 1 && q <= ComponentCount) return ComponentBalanceReads(c, q, s, item);
    if (q >= EqFirstElement && q < EqFirstSum) return ElementBalanceReads(c, q - (EqFirstElement - 1), s, item);
    if (q >= EqFirstSum && q < EqHeatBalance)
        return s == q - (EqFirstSum - 1) && item <= ComponentCount && InListC(c, item);
    if (q == EqHeatBalance) return HeatBalanceReads(c, s, item);
    if (q >= EqFirstEquilibrium && q < EqCompression) return EquilibriumReads(c, q - EqHeatBalance, s, item);
    if (q == EqCompression) return CompressionReads(c, s, item);
    if (q >= EqFirstFormation && q < EqDewPoint) return FormationReads(c, q, s, item);
    if (q == EqDewPoint) return DewPointReads(s, item);
    return false;
}

std::vector<std::vector<bool>> DependencyPattern(const SimulationCase& c)
{
    const int nE = ListCount(c.nE), nV = ListCount(c.nV);
    std::vector<std::vector<bool>> pattern(static_cast<std::size_t>(nE),
                                           std::vector<bool>(static_cast<std::size_t>(nV)));
    for (int i = 1; i <= nE; ++i)
        for (int j = 1; j <= nV; ++j)
            pattern[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] =
                EquationDependsOn(c, c.ListE[i], c.ListV[j]);
    return pattern;
}

} // namespace korvix
