#include "solver/CarbonActivity.h"
#include "equations/Jacobian.h"
#include "properties/EquilibriumConstants.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace korvix {

namespace {

// The Boudouard equilibrium C + CO2 = 2 CO.
constexpr int BoudouardReaction = 2;
// An activity this close to 1 is shown as 1.000.
constexpr double SaturationShown = 5e-4;

// Mole fractions of CO and CO2 of the products in use taken as one gas, as the equilibrium
// relations form them: the components of ListC summed over the products, divided by the
// products' total amount (left undivided when that is 0).
std::pair<double, double> MixedProductCOAndCO2(const SimulationCase& sim)
{
    const int nC = std::clamp(sim.nC, 0, MaxListEntries);
    double yCO = 0.0, yCO2 = 0.0;
    for (int j = 1; j <= nC; ++j) {
        const int c = sim.ListC[j];
        if (c != CompCO && c != CompCO2) continue;
        double& y = c == CompCO ? yCO : yCO2;
        for (int s = Product1; s <= StreamCount; ++s)
            if (sim.stream[s].componentCount > 0) y = y + sim.stream[s].x[c] * sim.stream[s].ratio;
    }
    double Ntot = 0.0;
    if (nC > 0)
        for (int s = Product1; s <= StreamCount; ++s)
            if (sim.stream[s].componentCount > 0) Ntot += sim.stream[s].ratio;
    if (Ntot != 0.0) {
        yCO = yCO / Ntot;
        yCO2 = yCO2 / Ntot;
    }
    return {yCO, yCO2};
}

}  // namespace

double BoudouardCarbonActivity(const ComponentTable& Data, double T, double P, double xCO, double xCO2)
{
    if (xCO2 == 0.0 || !(T > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    return xCO * xCO * PressureInAtm(P) / (Kp(Data, BoudouardReaction, T) * xCO2);
}

CarbonActivity JudgedCarbonActivity(const SimulationCase& sim)
{
    CarbonActivity a;
    a.activity = std::numeric_limits<double>::quiet_NaN();
    for (int s = 1; s <= StreamCount; ++s)
        if (sim.stream[s].x[CompCO] != 0.0 && sim.stream[s].x[CompCO2] != 0.0) a.stream = s;
    // Looked for among the first nV entries of ListE, as the warning always has.
    a.judged = a.stream != 0 && ListContains(sim.ListE, sim.nV, EqCOShift) &&
               ListContains(sim.ListE, sim.nV, EqSteamReforming);
    if (a.stream == 0) return a;

    const Stream& gas = sim.stream[a.stream];
    const auto [xCO, xCO2] = a.stream >= Product1 ? MixedProductCOAndCO2(sim)
                                                  : std::pair{gas.x[CompCO], gas.x[CompCO2]};
    a.activity = BoudouardCarbonActivity(sim.Data, sim.stream[Product1].T, gas.P, xCO, xCO2);
    return a;
}

std::string CarbonActivityText(const SimulationCase& sim, const Regional& regional)
{
    const CarbonActivity a = JudgedCarbonActivity(sim);
    if (a.stream == 0) return "";
    const std::string where = a.stream <= FeedCount ? "Feed " + std::to_string(a.stream)
                                                    : "Product " + std::to_string(a.stream - FeedCount);
    if (!std::isfinite(a.activity) || a.activity < 0.0)
        return "not defined in " + where + " (a negative fraction of CO2, or no CO2 in the products)";
    const bool plain = a.activity >= 1e-3 && a.activity < 1e4;
    // A gas held at the Boudouard equilibrium shows 1.000 and lies on either side of 1 by rounding.
    const char* verdict = std::fabs(a.activity - 1.0) < SaturationShown ? " (at graphite saturation)"
                          : a.Deposits()                                ? " (graphite would deposit)"
                                                                        : " (no graphite)";
    return FormatNumber(a.activity, plain ? "0.000" : "0.000E+00", regional) + " in " + where + verdict;
}

}  // namespace korvix
