/*
 * Keeps the parts of a SimulationCase in step with one another: ticks and list vectors,
 * temperature approaches, and the cleared state. The user's choice lives in the ticks; GetListV
 * and GetListE derive the numbered lists from them, and TicksFromLists goes the other way. That
 * function only adds ticks, so old ones must be cleared first, as ResetAll does. ResetAll is built
 * from the narrower resets, whose order matters for the fuel row of the component table.
 */
#include "casemodel/SimulationCase.h"
#include "casemodel/Frontend.h"
#include <cmath>

namespace korvix {

// The match is exact and case-sensitive: "coal" gives Gas.
FuelType FuelTypeOf(const std::string& fuelType)
{
    if (fuelType == "Coal") return FuelType::Coal;
    if (fuelType == "Oil") return FuelType::Oil;
    return FuelType::Gas;
}

bool IsSolidOrLiquidFuel(const std::string& fuelType) { return FuelTypeOf(fuelType) != FuelType::Gas; }

double EquilibriumTemperature(const SimulationCase& sim, int EquationId)
{
    const double T = sim.stream[Product1].T;
    if (EquationId < EqFirstEquilibrium || EquationId > EqSteamReforming) return T;
    const std::optional<double>& dT = sim.approach[static_cast<std::size_t>(EquationId - EqHeatBalance)];
    // With Product 1 at 1200 K and an approach of -20 K on relation 38, entry 38 - 34 = 4 gives
    // 1180 K.
    return dT ? T + *dT : T;
}

bool HasApproach(const SimulationCase& sim)
{
    // Entry 0 is skipped because SetApproach turns away id 34 and so never fills it.
    for (int r = 1; r <= ReactionCount; ++r)
        if (sim.approach[static_cast<std::size_t>(r)]) return true;
    return false;
}

std::string SetApproach(SimulationCase& sim, int EquationId, double dT)
{
    if (EquationId < EqFirstEquilibrium || EquationId > EqSteamReforming)
        return "an approach belongs to an equilibrium relation 35..39, not to " + std::to_string(EquationId);
    // NaN needs the finite test, since its comparison with MaxApproach is false. Both checks come
    // before the slot is touched, so a refused call leaves the earlier approach in place.
    if (!std::isfinite(dT) || std::fabs(dT) > MaxApproach)
        return "an approach must be a number of kelvin within -1000..1000";
    std::optional<double>& slot = sim.approach[static_cast<std::size_t>(EquationId - EqHeatBalance)];
    if (dT == 0.0) slot.reset();
    else slot = dT;
    return "";
}

void InitializeCase(SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) sim.stream[s].componentCount = 0;
    for (int i = 1; i <= MaxListEntries; ++i) {
        sim.ListV[i] = 0;
        sim.ListE[i] = 0;
        sim.ListC[i] = 0;
    }
    sim.nV = sim.nE = sim.nC = 0;
    sim.iterationCount = 0;
    for (int k = 1; k <= HistoryLength; ++k) sim.IterationHistory[k] = 0;
    for (int s = 1; s <= StreamCount; ++s) sim.props[s] = StreamProperties{};
    FillComponentTable(sim.Data);
}

void ResetStream(SimulationCase& sim, int s, Frontend& frontend)
{
    if (s < 1 || s > StreamCount) {
        frontend.message(" 7 < Feed number < 1");
        return;
    }
    Stream& st = sim.stream[s];
    st.x.fill(0);
    st.w.fill(0);
    st.T = st.P = st.ratio = st.Q = 0;
    st.componentCount = 0;
}

void ResetFuelData(SimulationCase& sim)
{
    FuelProperties& f = sim.fuel;
    for (auto& row : f.proximate) row.fill(0);
    for (auto& row : f.ultimate) row.fill(0);
    f.lhvEntered = f.lhvCorrelation1 = f.lhvCorrelation2 = 0;

    // The fuel's table row is cleared with its analyses, so that nothing of the former fuel stays
    // in it; its MW ends at 100, not 0.
    ComponentData& fuelRow = sim.Data[CompFuel];
    fuelRow.MW = fuelRow.H0 = fuelRow.S0 = fuelRow.HV = 0;
    fuelRow.C.fill(0);
    fuelRow.ElementCount.fill(0);
    fuelRow.MW = 100;
    sim.Data.SetFormula(CompFuel, "Coal");
}

void ResetAll(SimulationCase& sim, Frontend& frontend)
{
    // This comes before ResetFuelData because it refills the whole component table, and the fuel
    // row set there has to stand afterwards. It leaves ticks, approaches and the solved flag
    // alone, so these are cleared separately below.
    InitializeCase(sim);
    for (int s = 1; s <= StreamCount; ++s) ResetStream(sim, s, frontend);
    ResetFuelData(sim);
    sim.solved = false;
    sim.equationTick.fill(false);
    for (auto& t : sim.ticks) t = StreamTicks{};
    sim.approach.fill(std::nullopt);
    sim.unknownAdditions.clear();
    sim.study = StudySettings{};
}

// Every tick counts, also past the 46 places of the list: with more unknowns than the system can
// have, the count exceeds every possible number of equations and the input check says so, instead
// of a silently shortened list being solved.
void GetListV(SimulationCase& sim)
{
    int n = 0;
    const auto add = [&](int id) {
        ++n;
        if (n <= MaxListEntries) sim.ListV[n] = id;
    };
    for (int s = 1; s <= StreamCount; ++s) {
        for (int j = 1; j <= ComponentCount; ++j)
            if (sim.ticks[s].fraction[j]) add(100 * s + j);
        // Conditions 1..4 follow the components as items 22..25: the temperature of stream 5
        // becomes 100 * 5 + 21 + 1 = 522.
        for (int c = 1; c <= 4; ++c)
            if (sim.ticks[s].condition[c]) add(100 * s + ComponentCount + c);
    }
    sim.nV = n;
}

void GetListE(SimulationCase& sim)
{
    int n = 0;
    // There are 46 target functions and 46 places in the list, so unlike GetListV this needs no
    // bound on n.
    for (int e = 1; e <= EquationCount; ++e)
        if (sim.equationTick[e]) sim.ListE[++n] = e;
    sim.nE = n;
}

void TicksFromLists(SimulationCase& sim)
{
    // nV can be larger than the list when GetListV counted too many ticks, hence the second bound.
    for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i) {
        const int s = StreamOf(sim.ListV[i]);
        const int item = ItemOf(sim.ListV[i]);
        // An entry 522 splits into stream 5 and item 22 and sets condition[1]; an entry 0 gives
        // stream 0 and is passed over.
        if (s < 1 || s > StreamCount) continue;
        if (item >= 1 && item <= ComponentCount) sim.ticks[s].fraction[item] = true;
        else if (item >= ItemTemperature && item <= ItemHeat) sim.ticks[s].condition[item - ComponentCount] = true;
    }
    for (int i = 1; i <= sim.nE && i <= MaxListEntries; ++i) {
        const int e = sim.ListE[i];
        if (e >= 1 && e <= EquationCount) sim.equationTick[e] = true;
    }
}

}  // namespace korvix
