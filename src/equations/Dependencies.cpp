#include "equations/Dependencies.h"
#include <algorithm>
#include <array>
#include <cstdint>

namespace korvix {

namespace {

constexpr int FirstProduct = FeedCount + 1;  // stream 5

using Items = std::uint32_t;

constexpr Items Bit(int k) { return Items{1} << k; }

constexpr Items Ratio = Bit(ItemRatio);

// The mole fractions y of the mixed products that equilibrium relation r (1..5) reads.
constexpr std::array<Items, 6> ReactionComponents{
    0,
    Bit(CompCO) | Bit(CompH2) | Bit(CompH2O),                 // water gas
    Bit(CompCO) | Bit(CompCO2),                               // Boudouard
    Bit(CompCH4) | Bit(CompH2),                               // methanation
    Bit(CompH2) | Bit(CompCO2) | Bit(CompCO) | Bit(CompH2O),  // CO shift
    Bit(CompCO) | Bit(CompH2) | Bit(CompCH4) | Bit(CompH2O),  // steam reforming
};

constexpr Items AllComponents = Bit(ComponentCount + 1) - Bit(1);

// The component each formation relation 41..45 sets.
int FormationComponent(int q)
{
    constexpr int components[] = {CompNH3, CompHCN, CompCOS, CompH2S, CompSO2};
    return components[q - EqFirstFormation];
}

std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

DependencyFacts::DependencyFacts(const SimulationCase& sim)
{
    std::array<Items, StreamCount + 1> unknownFractions{};
    std::uint32_t unknownRatios = 0;
    const int nV = ListCount(sim.nV);
    for (int i = 1; i <= nV; ++i) {
        const int s = StreamOf(sim.ListV[i]), item = ItemOf(sim.ListV[i]);
        if (s < 1 || s > StreamCount) continue;
        if (item >= 1 && item <= ComponentCount) unknownFractions[At(s)] |= Bit(item);
        if (item == ItemRatio) unknownRatios |= 1u << s;
    }
    // A term x_s[c]·N_s of a sum can be non-zero unless one of its factors is a given 0: a
    // fraction or ratio that is exactly 0 and no unknown stays 0 through a run and keeps the term 0.
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        if (st.componentCount > 0) m_inUse |= 1u << s;
        if (st.ratio != 0.0 || ((unknownRatios >> s) & 1u)) m_ratioCanBeNonZero |= 1u << s;
        Items fractions = unknownFractions[At(s)];
        for (int c = 1; c <= ComponentCount; ++c)
            if (st.x[At(c)] != 0.0) fractions |= Bit(c);
        m_fractionCanBeNonZero[At(s)] = fractions;
    }

    const int nC = ListCount(sim.nC);
    m_listCEmpty = nC == 0;
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (!ValidComponent(c)) continue;
        m_listC |= Bit(c);
        // A component carries element e when its element count is not zero: a term x·(N·0) adds
        // a zero and leaves the running total as it is. A count that is not a number counts.
        for (int e = 1; e <= ElementTypes; ++e)
            if (sim.Data[c].ElementCount[e] != 0.0) m_carriers[At(e)] |= Bit(c);
    }
    m_solidOrLiquidFuel = IsSolidOrLiquidFuel(sim.fuel.fuelType);
}

// What the terms x_s[c]·N_s of the given components read of stream s: the fraction of each
// when the ratio can be non-zero, the ratio when any of their fractions can be.
DependencyFacts::Items DependencyFacts::TermItems(int s, Items components) const
{
    Items read = (m_ratioCanBeNonZero >> s) & 1u ? components : 0;
    if ((components & m_fractionCanBeNonZero[At(s)]) != 0) read |= Ratio;
    return read;
}

DependencyFacts::Items DependencyFacts::ItemsRead(int q, int s) const
{
    const bool inUse = (m_inUse >> s) & 1u;
    // Component balances: the term x[q]·N of each stream in use.
    if (q >= 1 && q <= ComponentCount) return inUse ? TermItems(s, Bit(q)) : 0;
    // Element balances: the terms x·(N·E(c, e)) of the components of ListC that carry the element.
    if (q >= EqFirstElement && q < EqFirstSum)
        return inUse ? TermItems(s, m_carriers[At(q - (EqFirstElement - 1))]) : 0;
    // The sum of the fractions of one stream over ListC.
    if (q >= EqFirstSum && q < EqHeatBalance) return s == q - (EqFirstSum - 1) ? m_listC : 0;
    if (q == EqHeatBalance) {
        // Each stream's heat enters always; its enthalpy flow x·(N·H(c, T, x·P)) only when it is
        // in use. The enthalpy reads the partial pressure only to tell liquid water from steam.
        // The temperature counts whenever a component is listed: at or below 0 K the enthalpy is
        // not a number, which even a term with a given factor 0 passes on.
        Items read = Bit(ItemHeat);
        if (!inUse) return read;
        read |= TermItems(s, m_listC);
        if (m_listC != 0) read |= Bit(ItemTemperature);
        const bool waterFlows = (((m_listC & m_fractionCanBeNonZero[At(s)]) >> CompH2O) & 1u) &&
                                ((m_ratioCanBeNonZero >> s) & 1u);
        if (waterFlows) read |= Bit(ItemPressure);
        return read;
    }
    if (q >= EqFirstEquilibrium && q < EqCompression) {
        // The mixed product composition sums x·N over the products in use and divides by their
        // shared total Ntot (taken once ListC is not empty); K reads Product 1's temperature and
        // the pressure term Product 1's pressure, which the CO shift does not have.
        const int r = q - EqHeatBalance;
        Items read = 0;
        if (s == Product1) read |= Bit(ItemTemperature) | (q != EqCOShift ? Bit(ItemPressure) : 0);
        if (s < FirstProduct || !inUse) return read;
        if (!m_listCEmpty) read |= Ratio;
        if ((m_ratioCanBeNonZero >> s) & 1u) read |= m_listC & ReactionComponents[At(r)];
        return read;
    }
    if (q == EqCompression) {
        // Feed 1's fractions choose the components and weigh the isentropic temperature; Product
        // 1's fractions weigh the heat capacities of the chosen components.
        if (s != 1 && s != Product1) return 0;
        const Items conditions = Bit(ItemTemperature) | Bit(ItemPressure);
        return conditions | (s == 1 ? AllComponents : m_fractionCanBeNonZero[1]);
    }
    if (q >= EqFirstFormation && q < EqDewPoint) {
        // For a coal or oil: the fuel fed with all four feeds (its total also decides whether the
        // relation has a value) against the component in all three products. Otherwise the
        // component balance over all seven streams. Neither tests whether a stream is in use.
        const int c = m_solidOrLiquidFuel && s < FirstProduct ? CompFuel : FormationComponent(q);
        return TermItems(s, Bit(c));
    }
    if (q == EqDewPoint) return s == Product1 ? Bit(ItemTemperature) | Bit(ItemPressure) | Bit(CompH2O) : 0;
    return 0;
}

bool DependencyFacts::DependsOn(int equation, int variable) const
{
    const int s = StreamOf(variable);
    const int item = ItemOf(variable);
    if (s < 1 || s > StreamCount || item < 1 || item > ItemHeat) return false;
    return (ItemsRead(equation, s) >> item) & 1u;
}

std::uint64_t DependencyFacts::DependsOnEach(int equation, const int* variables, int count) const
{
    std::array<Items, StreamCount + 1> read{};
    for (int s = 1; s <= StreamCount; ++s) read[At(s)] = ItemsRead(equation, s);
    std::uint64_t row = 0;
    for (int j = 0; j < std::clamp(count, 0, 64); ++j) {
        const int s = StreamOf(variables[j]);
        const int item = ItemOf(variables[j]);
        if (s >= 1 && s <= StreamCount && item >= 1 && item <= ItemHeat && ((read[At(s)] >> item) & 1u))
            row |= std::uint64_t{1} << j;
    }
    return row;
}

bool EquationDependsOn(const SimulationCase& c, int equation, int variable)
{
    return DependencyFacts(c).DependsOn(equation, variable);
}

std::vector<std::vector<bool>> DependencyPattern(const SimulationCase& c)
{
    const DependencyFacts facts(c);
    const int nE = ListCount(c.nE), nV = ListCount(c.nV);
    std::vector<std::vector<bool>> pattern(static_cast<std::size_t>(nE),
                                           std::vector<bool>(static_cast<std::size_t>(nV)));
    for (int i = 1; i <= nE; ++i)
        for (int j = 1; j <= nV; ++j)
            pattern[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = facts.DependsOn(c.ListE[i],
                                                                                                        c.ListV[j]);
    return pattern;
}

}  // namespace korvix
