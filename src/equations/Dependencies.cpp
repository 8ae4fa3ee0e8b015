#include "equations/Dependencies.h"
#include <algorithm>

namespace korvix {

namespace {

constexpr int FirstProduct = FeedCount + 1;  // stream 5

int ListCount(int n) { return std::clamp(n, 0, MaxListEntries); }

bool ValidComponent(int c) { return c >= 1 && c <= ComponentCount; }

bool InUse(const SimulationCase& sim, int s) { return sim.stream[s].componentCount > 0; }

bool IsSolidOrLiquidFuel(const SimulationCase& sim)
{
    return sim.fuel.fuelType == "Oil" || sim.fuel.fuelType == "Coal";
}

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

bool AnyListComponentCarries(const SimulationCase& sim, int e)
{
    const int nC = ListCount(sim.nC);
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (ValidComponent(c) && CarriesElement(sim, c, e)) return true;
    }
    return false;
}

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

bool ComponentBalanceReads(const SimulationCase& sim, int k, int s, int item)
{
    if (!InUse(sim, s)) return false;
    return item == k || item == ItemRatio;
}

bool ElementBalanceReads(const SimulationCase& sim, int e, int s, int item)
{
    if (!InUse(sim, s)) return false;
    if (item >= 1 && item <= ComponentCount) return InListC(sim, item) && CarriesElement(sim, item, e);
    return item == ItemRatio && AnyListComponentCarries(sim, e);
}

// Each stream's heat enters always; its enthalpy flow x·(N·H(c, T, x·P)) only when it is in
// use. The enthalpy reads the partial pressure only to tell liquid water from steam.
bool HeatBalanceReads(const SimulationCase& sim, int s, int item)
{
    if (item == ItemHeat) return true;
    if (!InUse(sim, s)) return false;
    if (item >= 1 && item <= ComponentCount) return InListC(sim, item);
    if (item == ItemTemperature || item == ItemRatio) return AnyValidListComponent(sim);
    if (item == ItemPressure) return InListC(sim, CompH2O);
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
    if (item >= 1 && item <= ComponentCount) return InListC(sim, item) && EquilibriumReads(r, item);
    return item == ItemRatio && ListCount(sim.nC) > 0;
}

// Feed 1's fractions choose the components and weigh the isentropic temperature; Product 1's
// fractions weigh the heat capacities of the chosen components.
bool CompressionReads(const SimulationCase& sim, int s, int item)
{
    if (s != 1 && s != Product1) return false;
    if (item == ItemTemperature || item == ItemPressure) return true;
    if (item < 1 || item > ComponentCount) return false;
    if (s == 1) return true;
    return sim.stream[1].x[item] != 0.0 || IsUnknown(sim, 100 + item);
}

// For a coal or oil: the fuel fed with all four feeds (its total also decides whether the
// relation has a value) against the component in all three products. Otherwise the component
// balance over all seven streams. Neither tests whether a stream is in use.
bool FormationReads(const SimulationCase& sim, int q, int s, int item)
{
    const int c = FormationComponent(q);
    const bool amountOrComponent = item == ItemRatio || item == c;
    if (!IsSolidOrLiquidFuel(sim)) return amountOrComponent;
    if (s >= FirstProduct) return amountOrComponent;
    return item == ItemRatio || item == CompFuel;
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
