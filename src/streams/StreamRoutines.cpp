#include "streams/StreamRoutines.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include <algorithm>
#include <cmath>

namespace korvix {

namespace {

bool ValidStream(int s) { return s >= 1 && s <= StreamCount; }

// Fractions that miss 1 by this much or more are not converted to the other basis.
constexpr double ConversionWindow = 0.001;

// to[c] = from[c]·factor(c), normalised to a sum of 1; all zero when from does not sum to 1
// within the window (or when the weighted sum vanishes, which no real table gives).
template <typename Factor>
void ConvertFractions(const std::array<double, ComponentCount + 1>& from, double fromSum,
                      std::array<double, ComponentCount + 1>& to, Factor factor)
{
    if (!(std::abs(fromSum - 1.0) < ConversionWindow)) {
        for (int c = 1; c <= ComponentCount; ++c) to[c] = 0;
        return;
    }
    double S = 0;
    for (int c = 1; c <= ComponentCount; ++c) {
        to[c] = factor(c, from[c]);
        S += to[c];
    }
    if (S == 0 || !std::isfinite(S)) {
        for (int c = 1; c <= ComponentCount; ++c) to[c] = 0;
        return;
    }
    for (int c = 1; c <= ComponentCount; ++c) to[c] = to[c] / S;
}

}  // namespace

double FractionSum(const SimulationCase& sim, int s, int basis)
{
    if (!ValidStream(s) || (basis != 1 && basis != 2)) return 0;
    const Stream& st = sim.stream[s];
    const auto& f = basis == 1 ? st.x : st.w;
    double sum = 0;
    for (int c = 1; c <= ComponentCount; ++c) sum += f[c];
    return sum;
}

void MassToMoleFractions(SimulationCase& sim, int s)
{
    if (!ValidStream(s)) return;
    Stream& st = sim.stream[s];
    ConvertFractions(st.w, FractionSum(sim, s, 2), st.x, [&](int c, double w) { return w / sim.Data[c].MW; });
}

void MoleToMassFractions(SimulationCase& sim, int s)
{
    if (!ValidStream(s)) return;
    Stream& st = sim.stream[s];
    ConvertFractions(st.x, FractionSum(sim, s, 1), st.w, [&](int c, double x) { return x * sim.Data[c].MW; });
}

double GetVariable(const SimulationCase& sim, int id)
{
    const int s = StreamOf(id);
    const int item = ItemOf(id);
    if (!ValidStream(s)) return 0;
    const Stream& st = sim.stream[s];
    if (item >= 1 && item <= ComponentCount) return st.x[item];
    switch (item) {
    case ItemTemperature: return st.T;
    case ItemPressure: return st.P;
    case ItemRatio: return st.ratio;
    case ItemHeat: return st.Q;
    default: return 0;
    }
}

void SetVariable(SimulationCase& sim, int id, double value)
{
    const int s = StreamOf(id);
    const int item = ItemOf(id);
    if (!ValidStream(s)) return;
    Stream& st = sim.stream[s];
    if (item >= 1 && item <= ComponentCount) {
        st.x[item] = value;
        return;
    }
    switch (item) {
    case ItemTemperature: st.T = value; break;
    case ItemPressure: st.P = value; break;
    case ItemRatio: st.ratio = value; break;
    case ItemHeat: st.Q = value; break;
    default: break;
    }
}

int PropertyRow(const SimulationCase& sim, int s, int c)
{
    if (c != CompH2O || !ValidStream(s)) return c;
    const Stream& st = sim.stream[s];
    // Water above its saturation pressure at the stream temperature is condensed.
    return WaterIsLiquid(st.T, st.x[CompH2O] * st.P) ? CompH2OLiquid : CompH2O;
}

void ComputeStreamProperties(SimulationCase& sim)
{
    const ComponentTable& Data = sim.Data;
    const int listCount = std::min(sim.nC, MaxListEntries);
    for (int s = 1; s <= StreamCount; ++s) {
        StreamProperties& SP = sim.props[s];
        SP = StreamProperties{};
        const Stream& st = sim.stream[s];

        // Sums per unit of ratio over the components present in the case, on each one's
        // property row; the enthalpy at the component's partial pressure.
        if (st.componentCount > 0) {
            for (int i = 1; i <= listCount; ++i) {
                const int c = sim.ListC[i];
                if (c < 1 || c > ComponentCount) continue;
                const int r = PropertyRow(sim, s, c);
                const double x = st.x[c];
                SP.mass += x * Data[r].MW;
                SP.combustionHeat += x * Combust(Data, r);
                SP.formationHeat += x * Data[r].H0;
                SP.enthalpy += x * Enthalpy(Data, r, st.T, x * st.P);
                SP.sensibleHeat += x * (CpdT(Data, r, st.T) - CpdT(Data, r, TRef));
            }
        }

        // The solver may have changed the mole fractions: bring the mass fractions along.
        MoleToMassFractions(sim, s);

        SP.fractionSum = FractionSum(sim, s, 1);
        SP.amount = st.ratio * SP.fractionSum;
        SP.mass = st.ratio * SP.mass;

        // kJ per kmol of the stream to the MJ scale of the balance table.
        SP.enthalpy *= 0.001;
        SP.combustionHeat *= 0.001;
        SP.formationHeat *= 0.001;
        SP.sensibleHeat *= 0.001;
        SP.combustionPlusSensible = SP.combustionHeat + SP.sensibleHeat;
    }
}

}  // namespace korvix
