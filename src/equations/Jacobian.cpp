#include "equations/Jacobian.h"
#include "properties/HeatCapacity.h"
#include <algorithm>
#include <limits>

namespace korvix {

namespace {

int ListCount(int n) { return std::clamp(n, 0, MaxListEntries); }

bool ValidComponent(int c) { return c >= 1 && c <= ComponentCount; }

// The components an equilibrium relation can see: CO2, CO, H2, CH4, H2O, C and the fuel.
bool IsEquilibriumComponent(int item)
{
    switch (item) {
    case CompCO2:
    case CompCO:
    case CompH2:
    case CompCH4:
    case CompH2O:
    case CompC:
    case CompFuel: return true;
    default: return false;
    }
}

// (F(v + h) − F(v − h)) / 2h. Only the perturbed value can change (the residuals read the case
// and change nothing), so that value alone is saved, and it is put back from its copy rather
// than by adding h again: the case ends bit for bit as it was.
double CentralDifference(SimulationCase& sim, int q, int v, EvaluationFault* fault)
{
    double* value = VariableSlot(sim, v);
    if (!value) return 0.0;  // a VariableId that addresses nothing changes no residual
    const double saved = *value;
    EvaluationFault plusFault = EvaluationFault::None, minusFault = EvaluationFault::None;
    AddToVariable(sim, v, DerivativeStep);
    const double Fplus = TargetFunction(sim, q, &plusFault);
    AddToVariable(sim, v, -2.0 * DerivativeStep);
    const double Fminus = TargetFunction(sim, q, &minusFault);
    *value = saved;
    if (plusFault == EvaluationFault::None && minusFault == EvaluationFault::None)
        return (Fplus - Fminus) / DerivativeSpan;

    // One side of the step took the fed fuel to exactly zero (a fuel ratio or fraction of 0.001),
    // where the formation relations have no value. When the case itself has a value, the
    // one-sided difference from it stands in: the step is not the user's fault.
    EvaluationFault baseFault = EvaluationFault::None;
    const double F = TargetFunction(sim, q, &baseFault);
    if (baseFault == EvaluationFault::None) {
        if (plusFault == EvaluationFault::None) return (Fplus - F) / DerivativeStep;
        if (minusFault == EvaluationFault::None) return (F - Fminus) / DerivativeStep;
    }
    if (fault) *fault = baseFault != EvaluationFault::None ? baseFault : plusFault;
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double TargetFunctionDerivative(SimulationCase& sim, int EquationId, int VariableId, EvaluationFault* fault)
{
    const int q = EquationId;
    const int s = StreamOf(VariableId);
    const int item = ItemOf(VariableId);
    const bool validStream = s >= 1 && s <= StreamCount;
    const bool fraction = item >= 1 && item <= ComponentCount;

    if (q >= EqFirstSum && q < EqHeatBalance)  // sums of mole fractions 27..33
        return fraction && s == q - (EqFirstSum - 1) ? 1.0 : 0.0;
    if (q >= EqFirstEquilibrium && q <= 38) {
        // Equilibrium relations without full differences: they read only the products' mole
        // fractions of the equilibrium components (Feed 4 is differenced and comes out 0).
        if (!validStream || s <= 3 || !IsEquilibriumComponent(item)) return 0.0;
        return CentralDifference(sim, q, VariableId, fault);
    }
    if (q >= EqSteamReforming && q <= EqDewPoint) return CentralDifference(sim, q, VariableId, fault);
    if (q < 1 || q > EqHeatBalance || !validStream) return 0.0;

    const Stream& st = sim.stream[s];
    const double sigma = s <= FeedCount ? 1.0 : -1.0;  // feeds add, products subtract
    const int nC = ListCount(sim.nC);

    if (q <= ComponentCount) {  // component balances 1..21
        if (item == q) return sigma * st.ratio;
        if (item == ItemRatio) return sigma * st.x[q];
        return 0.0;
    }
    if (q < EqFirstSum) {  // element balances 22..26
        const int e = q - (EqFirstElement - 1);
        if (fraction) return sigma * st.ratio * sim.Data[item].ElementCount[e];
        if (item == ItemRatio) {
            double sum = 0.0;
            for (int j = 1; j <= nC; ++j) {
                const int c = sim.ListC[j];
                if (ValidComponent(c)) sum += st.x[c] * sim.Data[c].ElementCount[e];
            }
            return sigma * sum;
        }
        return 0.0;
    }

    // Heat balance 34. The fraction rows ignore that the liquid-water switch depends on the
    // partial pressure; the temperature row uses the gas heat capacity of every component.
    if (fraction) return sigma * st.ratio * Enthalpy(sim.Data, item, st.T, st.x[item] * st.P);
    switch (item) {
    case ItemTemperature: {
        double sum = 0.0;
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (ValidComponent(c)) sum += st.x[c] * (st.ratio * Cp(sim.Data, c, st.T));
        }
        return sigma * sum;
    }
    case ItemRatio: {
        if (st.componentCount <= 0) return 0.0;
        double sum = 0.0;
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (ValidComponent(c)) sum += st.x[c] * Enthalpy(sim.Data, c, st.T, st.x[c] * st.P);
        }
        return sigma * sum;
    }
    case ItemHeat: return sigma * HeatUnitFactor;
    default: return 0.0;  // pressure
    }
}

EvaluationFault EvaluateJacobian(SimulationCase& sim, int n)
{
    EvaluationFault first = EvaluationFault::None;
    const int count = ListCount(n);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            EvaluationFault fault = EvaluationFault::None;
            sim.J[i][j] = TargetFunctionDerivative(sim, sim.ListE[i], sim.ListV[j], &fault);
            if (first == EvaluationFault::None) first = fault;
        }
    return first;
}

bool ListContains(const std::array<int, MaxListEntries + 1>& list, int n, int value)
{
    const int count = ListCount(n);
    for (int i = 1; i <= count; ++i)
        if (list[i] == value) return true;
    return false;
}

} // namespace korvix
