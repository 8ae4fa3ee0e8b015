#include "equations/TargetFunctions.h"
#include "properties/Compression.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/PropertyCache.h"
#include "properties/WaterVapour.h"
#include "streams/Labels.h"
#include <algorithm>
#include <array>
#include <limits>

namespace korvix {

namespace {

constexpr int FirstProduct = FeedCount + 1;  // stream 5
constexpr int ElementN = 4, ElementS = 5;

bool InUse(const Stream& st) { return st.componentCount > 0; }

// The gases whose mole fractions the equilibrium relations read.
bool IsEquilibriumGas(int c)
{
    switch (c) {
    case CompCO2:
    case CompCO:
    case CompH2:
    case CompCH4:
    case CompH2O: return true;
    default: return false;
    }
}

// Component balance of component k over the streams in use: feeds added, then products
// subtracted, one running total.
double ComponentBalance(const SimulationCase& sim, int k)
{
    double F = 0.0;
    for (int s = 1; s <= FeedCount; ++s)
        if (InUse(sim.stream[s])) F += sim.stream[s].x[k] * sim.stream[s].ratio;
    for (int s = FirstProduct; s <= StreamCount; ++s)
        if (InUse(sim.stream[s])) F -= sim.stream[s].x[k] * sim.stream[s].ratio;
    return F;
}

// Element balance of element e over the streams in use and the components of ListC [kmol of atoms].
double ElementBalance(const SimulationCase& sim, int e)
{
    const int nC = ListCount(sim.nC);
    double F = 0.0;
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        if (!InUse(st)) continue;
        const bool feed = s <= FeedCount;
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (!ValidComponent(c)) continue;
            const double term = st.x[c] * (st.ratio * sim.Data[c].ElementCount[e]);
            if (feed) F += term;
            else F -= term;
        }
    }
    return F;
}

// Σ of the mole fractions of stream s over ListC, minus 1; the component count is not consulted.
double FractionSumResidual(const SimulationCase& sim, int s)
{
    const int nC = ListCount(sim.nC);
    double sum = 0.0;
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (ValidComponent(c)) sum += sim.stream[s].x[c];
    }
    return sum - 1.0;
}

// Heat balance [kJ]: for every stream first its heat, then (in use only) its enthalpy flow, as
// separate totals in and out. A feed's Q is heat put into the process, a product's Q heat taken out.
double HeatBalance(const SimulationCase& sim, PropertyCache& properties)
{
    const int nC = ListCount(sim.nC);
    double in = 0.0, out = 0.0;
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        double& total = s <= FeedCount ? in : out;
        total += HeatUnitFactor * st.Q;
        if (!InUse(st)) continue;
        PropertyCache::AtTemperature& at = properties.At(st.T);
        for (int j = 1; j <= nC; ++j) {
            const int c = sim.ListC[j];
            if (!ValidComponent(c)) continue;
            // The enthalpy at the component's partial pressure switches water to liquid.
            total += st.x[c] * (st.ratio * at.Enthalpy(c, st.x[c] * st.P));
        }
    }
    return in - out;
}

// Equilibrium relation of reaction r = 1..5 over the mixed products in use, at Product 1's
// pressure and its temperature (plus the relation's approach); solid carbon has activity 1.
double EquilibriumRelation(const SimulationCase& sim, int r, PropertyCache& properties)
{
    // MixedProductComposition, formed for the five gases the relations read.
    constexpr std::array<int, 5> gases{CompCO2, CompCO, CompH2, CompCH4, CompH2O};
    const int nC = ListCount(sim.nC);
    std::array<double, ComponentCount + 1> y{};
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (!IsEquilibriumGas(c)) continue;
        for (int s = FirstProduct; s <= StreamCount; ++s)
            if (InUse(sim.stream[s])) y[c] = y[c] + sim.stream[s].x[c] * sim.stream[s].ratio;
    }
    double Ntot = 0.0;
    if (nC > 0)
        for (int s = FirstProduct; s <= StreamCount; ++s)
            if (InUse(sim.stream[s])) Ntot += sim.stream[s].ratio;
    if (Ntot != 0.0)
        for (const int c : gases) y[c] = y[c] / Ntot;

    // Product 1's temperature, raised or lowered by the relation's approach when it has one.
    const Stream& p1 = sim.stream[Product1];
    const double T = EquilibriumTemperature(sim, EqHeatBalance + r);
    const double P = PressureInAtm(p1.P);
    const double K = properties.Kp(r, T);

    const double yCO2 = y[CompCO2], yCO = y[CompCO], yH2 = y[CompH2], yCH4 = y[CompCH4], yH2O = y[CompH2O];
    switch (r) {
    case 1: return yCO * yH2 - K * yH2O / P;                             // C + H2O = CO + H2
    case 2: return yCO * yCO - K * yCO2 / P;                             // C + CO2 = 2 CO
    case 3: return yCH4 - K * (yH2 * yH2) * P;                           // C + 2 H2 = CH4
    case 4: return yH2 * yCO2 - K * yCO * yH2O;                          // CO + H2O = CO2 + H2
    case 5: return yCO * (yH2 * yH2 * yH2) - K * yCH4 * yH2O / (P * P);  // CH4 + H2O = CO + 3 H2
    default: return 0.0;
    }
}

// Compression or expansion from Feed 1 to Product 1 [kJ/kmol]: the actual enthalpy change
// against the isentropic one through the efficiency. Components are chosen by Feed 1's
// composition and weighted with Product 1's mole fractions.
double CompressionRelation(const SimulationCase& sim, PropertyCache& properties)
{
    const Stream& feed = sim.stream[1];
    const Stream& product = sim.stream[Product1];

    double cpa = 0.0;
    for (int c = 1; c <= ComponentCount; ++c)
        if (feed.x[c] != 0.0) cpa += properties.Cpmh(c, feed.T, product.T) * product.x[c];
    const double dH = (product.T - feed.T) * cpa;

    const double Tis = Tisentropic(sim, 1, Product1, properties);
    double cpb = 0.0;
    for (int c = 1; c <= ComponentCount; ++c)
        if (feed.x[c] != 0.0) cpb += properties.Cpmh(c, feed.T, Tis) * product.x[c];
    const double dHis = (Tis - feed.T) * cpb;

    if (feed.P < product.P) return dH - dHis / CompressorEfficiency;  // compression
    return dH - CompressorEfficiency * dHis;                          // expansion or equal pressures
}

struct Formation {
    int component;
    int element;
    double fraction;  // of the fuel's atoms of element that leave as component
};
constexpr std::array<Formation, 5> Formations{{
    {CompNH3, ElementN, 0.3},
    {CompHCN, ElementN, 0.3},
    {CompCOS, ElementS, 0.1},
    {CompH2S, ElementS, 0.9},
    {CompSO2, ElementS, 0.0},
}};

// Formation relation 41..45. For a coal or oil the products carry a fixed fraction of the fuel's
// nitrogen or sulphur as the component; otherwise it is the component balance over all seven
// streams without the in-use test.
double FormationRelation(const SimulationCase& sim, int EquationId, EvaluationFault* fault)
{
    const Formation& f = Formations[static_cast<std::size_t>(EquationId - EqFirstFormation)];
    const int c = f.component;
    if (IsSolidOrLiquidFuel(sim.fuel.fuelType)) {
        double Nf = 0.0;  // fuel fed with all four feeds, in use or not
        for (int s = 1; s <= FeedCount; ++s) Nf += sim.stream[s].x[CompFuel] * sim.stream[s].ratio;
        if (Nf == 0.0) {
            if (fault) *fault = EvaluationFault::NoFuelFed;
            return std::numeric_limits<double>::quiet_NaN();
        }
        double F = f.fraction * (sim.Data[CompFuel].ElementCount[f.element] * Nf);
        for (int s = FirstProduct; s <= StreamCount; ++s) F -= sim.stream[s].x[c] * sim.stream[s].ratio;
        return F;
    }
    double F = 0.0;
    for (int s = 1; s <= FeedCount; ++s) F += sim.stream[s].x[c] * sim.stream[s].ratio;
    for (int s = FirstProduct; s <= StreamCount; ++s) F -= sim.stream[s].x[c] * sim.stream[s].ratio;
    return F;
}

// Product 1 must be DewPointMargin warmer than the dew point of its water vapour [K].
double DewPointRelation(const SimulationCase& sim)
{
    const Stream& p1 = sim.stream[Product1];
    return p1.T - DewT(p1.x[CompH2O] * p1.P) - DewPointMargin;
}

}  // namespace

double TargetFunction(const SimulationCase& sim, int EquationId, EvaluationFault* fault)
{
    PropertyCache properties(sim.Data);
    return TargetFunction(sim, EquationId, properties, fault);
}

double TargetFunction(const SimulationCase& sim, int EquationId, PropertyCache& properties, EvaluationFault* fault)
{
    const int q = EquationId;
    if (q >= 1 && q <= ComponentCount) return ComponentBalance(sim, q);
    if (q >= EqFirstElement && q < EqFirstSum) return ElementBalance(sim, q - (EqFirstElement - 1));
    if (q >= EqFirstSum && q < EqHeatBalance) return FractionSumResidual(sim, q - (EqFirstSum - 1));
    if (q == EqHeatBalance) return HeatBalance(sim, properties);
    if (q >= EqFirstEquilibrium && q < EqCompression) return EquilibriumRelation(sim, q - EqHeatBalance, properties);
    if (q == EqCompression) return CompressionRelation(sim, properties);
    if (q >= EqFirstFormation && q < EqDewPoint) return FormationRelation(sim, q, fault);
    if (q == EqDewPoint) return DewPointRelation(sim);
    return 0.0;
}

EvaluationFault EvaluateTargetFunctions(SimulationCase& sim, int n)
{
    PropertyCache properties(sim.Data);
    return EvaluateTargetFunctions(sim, n, properties);
}

EvaluationFault EvaluateTargetFunctions(SimulationCase& sim, int n, PropertyCache& properties)
{
    EvaluationFault first = EvaluationFault::None;
    const int count = ListCount(n);
    for (int i = 1; i <= count; ++i) {
        EvaluationFault fault = EvaluationFault::None;
        sim.F[i] = TargetFunction(sim, sim.ListE[i], properties, &fault);
        if (first == EvaluationFault::None) first = fault;
    }
    return first;
}

double* VariableSlot(SimulationCase& sim, int VariableId)
{
    const int s = StreamOf(VariableId);
    const int item = ItemOf(VariableId);
    if (s < 1 || s > StreamCount) return nullptr;
    Stream& st = sim.stream[s];
    if (item >= 1 && item <= ComponentCount) return &st.x[item];
    switch (item) {
    case ItemTemperature: return &st.T;
    case ItemPressure: return &st.P;
    case ItemRatio: return &st.ratio;
    case ItemHeat: return &st.Q;
    default: return nullptr;
    }
}

void AddToVariable(SimulationCase& sim, int VariableId, double delta)
{
    if (double* value = VariableSlot(sim, VariableId)) *value = *value + delta;
}

std::string TargetFunctionName(const SimulationCase& sim, int EquationId)
{
    std::string name;
    for (const char ch : EquationLabel(sim, EquationId)) {
        if (ch == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += ch;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
    if (name.empty()) name = "Target function " + std::to_string(EquationId);
    return name;
}

}  // namespace korvix
