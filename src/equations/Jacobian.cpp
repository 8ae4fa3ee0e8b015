#include "equations/Jacobian.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace korvix {

namespace {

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
double CentralDifference(SimulationCase& sim, int q, int v, PropertyCache& properties, EvaluationFault* fault)
{
    double* value = VariableSlot(sim, v);
    if (!value) return 0.0;  // a VariableId that addresses nothing changes no residual
    const double saved = *value;
    EvaluationFault plusFault = EvaluationFault::None, minusFault = EvaluationFault::None;
    AddToVariable(sim, v, DerivativeStep);
    const double Fplus = TargetFunction(sim, q, properties, &plusFault);
    AddToVariable(sim, v, -2.0 * DerivativeStep);
    const double Fminus = TargetFunction(sim, q, properties, &minusFault);
    *value = saved;
    if (plusFault == EvaluationFault::None && minusFault == EvaluationFault::None)
        return (Fplus - Fminus) / DerivativeSpan;

    // One side of the step took the fed fuel to exactly zero (a fuel ratio or fraction of 0.001),
    // where the formation relations have no value. When the case itself has a value, the
    // one-sided difference from it stands in: the step is not the user's fault.
    EvaluationFault baseFault = EvaluationFault::None;
    const double F = TargetFunction(sim, q, properties, &baseFault);
    if (baseFault == EvaluationFault::None) {
        if (plusFault == EvaluationFault::None) return (Fplus - F) / DerivativeStep;
        if (minusFault == EvaluationFault::None) return (F - Fminus) / DerivativeStep;
    }
    if (fault) *fault = baseFault != EvaluationFault::None ? baseFault : plusFault;
    return std::numeric_limits<double>::quiet_NaN();
}

// The entries that neither a closed form nor the zero rule of the equilibria 35..38 gives: the
// equilibria by the mole fractions of their components in Feed 4 and the products, and
// everything of relations 39..46.
bool IsCentralDifference(int q, int s, int item)
{
    if (q >= EqFirstEquilibrium && q <= EqCOShift) return s >= 4 && s <= StreamCount && IsEquilibriumComponent(item);
    return q >= EqSteamReforming && q <= EqDewPoint;
}

// Closed forms of the component and element balances 1..26 and the sums of mole fractions
// 27..33, for a variable of stream s (1..7).
double BalanceDerivative(const SimulationCase& sim, int q, int s, int item)
{
    const Stream& st = sim.stream[s];
    const bool fraction = item >= 1 && item <= ComponentCount;
    const double sigma = s <= FeedCount ? 1.0 : -1.0;  // feeds add, products subtract

    if (q >= EqFirstSum) return fraction && s == q - (EqFirstSum - 1) ? 1.0 : 0.0;
    if (q <= ComponentCount) {  // component balances 1..21
        if (item == q) return sigma * st.ratio;
        if (item == ItemRatio) return sigma * st.x[q];
        return 0.0;
    }
    // element balances 22..26
    const int e = q - (EqFirstElement - 1);
    if (fraction) return sigma * st.ratio * sim.Data[item].ElementCount[e];
    if (item != ItemRatio) return 0.0;
    const int nC = ListCount(sim.nC);
    double sum = 0.0;
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (ValidComponent(c)) sum += st.x[c] * sim.Data[c].ElementCount[e];
    }
    return sigma * sum;
}

// Closed forms of the heat balance 34, for a variable of stream s (1..7). The fraction rows
// ignore that the liquid-water switch depends on the partial pressure; the temperature row uses
// the gas heat capacity of every component.
double HeatBalanceDerivative(const SimulationCase& sim, int s, int item, PropertyCache& properties)
{
    const Stream& st = sim.stream[s];
    const double sigma = s <= FeedCount ? 1.0 : -1.0;
    const int nC = ListCount(sim.nC);
    PropertyCache::AtTemperature& at = properties.At(st.T);
    if (item >= 1 && item <= ComponentCount) return sigma * st.ratio * at.Enthalpy(item, st.x[item] * st.P);
    switch (item) {
    case ItemTemperature: {
        double sum = 0.0;
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (ValidComponent(c)) sum += st.x[c] * (st.ratio * at.Cp(c));
        }
        return sigma * sum;
    }
    case ItemRatio: {
        if (st.componentCount <= 0) return 0.0;
        double sum = 0.0;
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (ValidComponent(c)) sum += st.x[c] * at.Enthalpy(c, st.x[c] * st.P);
        }
        return sigma * sum;
    }
    case ItemHeat: return sigma * HeatUnitFactor;
    default: return 0.0;  // pressure
    }
}

// Every entry that is not a central difference. The equilibrium relations 35..38 read only the
// products' mole fractions of the equilibrium components (Feed 4 is differenced and comes out 0);
// every other entry of theirs is 0.
double ClosedForm(const SimulationCase& sim, int q, int s, int item, PropertyCache& properties)
{
    if (q < 1 || q > EqHeatBalance || s < 1 || s > StreamCount) return 0.0;
    if (q < EqHeatBalance) return BalanceDerivative(sim, q, s, item);
    return HeatBalanceDerivative(sim, s, item, properties);
}

}  // namespace

double TargetFunctionDerivative(SimulationCase& sim, int EquationId, int VariableId, EvaluationFault* fault)
{
    PropertyCache properties(sim.Data);
    const int s = StreamOf(VariableId), item = ItemOf(VariableId);
    if (IsCentralDifference(EquationId, s, item))
        return CentralDifference(sim, EquationId, VariableId, properties, fault);
    return ClosedForm(sim, EquationId, s, item, properties);
}

JacobianCache::JacobianCache(const SimulationCase& sim) : properties(sim.Data) { m_dependsOn.fill(NotAsked); }

bool JacobianCache::DependsOn(const SimulationCase& sim, int i, int j)
{
    std::int8_t& known = m_dependsOn[static_cast<std::size_t>(i * (MaxListEntries + 1) + j)];
    if (known == NotAsked) {
        if (!m_facts) m_facts.emplace(sim);
        known = m_facts->DependsOn(sim.ListE[i], sim.ListV[j]) ? 1 : 0;
    }
    return known == 1;
}

EvaluationFault EvaluateJacobian(SimulationCase& sim, int n)
{
    JacobianCache cache(sim);
    return EvaluateJacobian(sim, n, cache);
}

EvaluationFault EvaluateJacobian(SimulationCase& sim, int n, JacobianCache& cache)
{
    EvaluationFault first = EvaluationFault::None;
    const int count = ListCount(n);
    std::array<int, MaxListEntries + 1> stream{}, item{};  // of each unknown ListV[j]
    for (int j = 1; j <= count; ++j) {
        stream[j] = StreamOf(sim.ListV[j]);
        item[j] = ItemOf(sim.ListV[j]);
    }
    for (int i = 1; i <= count; ++i) {
        const int q = sim.ListE[i];
        // A central difference of a residual that the unknown cannot change is (F − F)/2h, exactly
        // 0 when the residual at the case is a number: it is not evaluated then.
        std::optional<bool> residualIsNumber;
        auto unchanged = [&](int j) {
            if (cache.DependsOn(sim, i, j)) return false;
            if (!residualIsNumber) {
                EvaluationFault fault = EvaluationFault::None;
                const double F = TargetFunction(sim, q, cache.properties, &fault);
                residualIsNumber = fault == EvaluationFault::None && std::isfinite(F);
            }
            return *residualIsNumber;
        };
        for (int j = 1; j <= count; ++j) {
            if (!IsCentralDifference(q, stream[j], item[j])) {
                sim.J[i][j] = ClosedForm(sim, q, stream[j], item[j], cache.properties);
            } else if (unchanged(j)) {
                sim.J[i][j] = 0.0;
            } else {
                EvaluationFault fault = EvaluationFault::None;
                sim.J[i][j] = CentralDifference(sim, q, sim.ListV[j], cache.properties, &fault);
                if (first == EvaluationFault::None) first = fault;
            }
        }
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

}  // namespace korvix
