#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include <cmath>
#include <limits>

namespace korvix {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Term {
    int comp;   // component index
    double nu;  // stoichiometric coefficient, negative for a reactant
};

struct Reaction {
    int count;  // terms used
    Term term[4];
};

// The five gasification reactions, reactants first; index 0 is unused.
constexpr Reaction Reactions[6] = {
    {0, {}},
    // 1 water gas: C + H2O <=> CO + H2
    {4, {{CompC, -1}, {CompH2O, -1}, {CompCO, 1}, {CompH2, 1}}},
    // 2 Boudouard: C + CO2 <=> 2 CO
    {3, {{CompC, -1}, {CompCO2, -1}, {CompCO, 2}}},
    // 3 methanation: C + 2 H2 <=> CH4
    {3, {{CompC, -1}, {CompH2, -2}, {CompCH4, 1}}},
    // 4 CO shift: CO + H2O <=> CO2 + H2
    {4, {{CompCO, -1}, {CompH2O, -1}, {CompCO2, 1}, {CompH2, 1}}},
    // 5 steam reforming: CH4 + H2O <=> CO + 3 H2
    {4, {{CompCH4, -1}, {CompH2O, -1}, {CompCO, 1}, {CompH2, 3}}},
};

bool IsReaction(int ReacNr) { return ReacNr >= 1 && ReacNr <= 5; }

// Column of the heat-capacity coefficient Ck.
int ColC(int k) { return ColC1 + k - 1; }

}  // namespace

double Delta(const ComponentTable& Data, int ReacNr, int propnr)
{
    if (!IsReaction(ReacNr)) return 0.0;
    const Reaction& r = Reactions[ReacNr];
    // One running sum in the order of the reaction's terms.
    double sum = r.term[0].nu * Data.Column(r.term[0].comp, propnr);
    for (int k = 1; k < r.count; ++k) sum += r.term[k].nu * Data.Column(r.term[k].comp, propnr);
    return sum;
}

double ReactionCoefficient(int ReacNr, int Comp)
{
    if (!IsReaction(ReacNr)) return 0.0;
    const Reaction& r = Reactions[ReacNr];
    for (int k = 0; k < r.count; ++k)
        if (r.term[k].comp == Comp) return r.term[k].nu;
    return 0.0;
}

namespace {

// DeltaCpdT from the reaction's changes of C1..C8.
double DeltaCpdT(const std::array<double, 9>& dC, double T)
{
    if (!(T > 0.0)) return NaN;
    double sum = 0.0;
    for (int a = 1; a <= 6; ++a) sum += (1.0 / a) * dC[a] * Poweri(T, a);
    sum += dC[7] * std::log(T);
    sum -= dC[8] / T;
    return sum;
}

std::array<double, 9> DeltaC(const ComponentTable& Data, int ReacNr)
{
    std::array<double, 9> dC{};
    for (int k = 1; k <= 8; ++k) dC[k] = Delta(Data, ReacNr, ColC(k));
    return dC;
}

}  // namespace

double DeltaCpdT(const ComponentTable& Data, int ReacNr, double T) { return DeltaCpdT(DeltaC(Data, ReacNr), T); }

double FUND(const ReactionConstants& r, double T)
{
    if (!(T > 0.0)) return NaN;
    const auto& dC = r.dC;
    const double L = std::log(T);

    // Antiderivative of ΔH(T)/(R·T²), with ΔH(T) = ΔH0 + DeltaCpdT(T) − DeltaCpdT(TRef).
    double sum = -r.dH0 / T;
    sum += r.deltaCpdTRef / T;
    sum += dC[1] * L;
    sum += dC[2] * T / 2;
    sum += dC[3] * Poweri(T, 2) / 6;
    sum += dC[4] * Poweri(T, 3) / 12;
    sum += dC[5] * Poweri(T, 4) / 20;
    sum += dC[6] * Poweri(T, 5) / 30;
    sum -= dC[7] * (L + 1) / T;
    sum += dC[8] / (2 * Poweri(T, 2));
    return sum / GasConstant;
}

double LnKpref(const ComponentTable& Data, int ReacNr)
{
    // −ΔG0/(R·T0) at the reference temperature.
    return -(Delta(Data, ReacNr, ColH0) - TRef * Delta(Data, ReacNr, ColS0)) / GasConstantTimesTRef;
}

ReactionConstants MakeReactionConstants(const ComponentTable& Data, int ReacNr)
{
    ReactionConstants r;
    r.ReacNr = ReacNr;
    r.dH0 = Delta(Data, ReacNr, ColH0);
    r.dC = DeltaC(Data, ReacNr);
    r.deltaCpdTRef = DeltaCpdT(r.dC, TRef);
    r.lnKpref = LnKpref(Data, ReacNr);
    r.fundRef = FUND(r, TRef);
    return r;
}

double FUND(const ComponentTable& Data, int ReacNr, double T) { return FUND(MakeReactionConstants(Data, ReacNr), T); }

double Kp(const ReactionConstants& r, double T)
{
    // An unknown reaction has no terms, and exp(0) = 1 would pass for a real constant.
    if (!IsReaction(r.ReacNr)) return NaN;
    return std::exp(r.lnKpref + FUND(r, T) - r.fundRef);
}

double Kp(const ComponentTable& Data, int ReacNr, double T) { return Kp(MakeReactionConstants(Data, ReacNr), T); }

}  // namespace korvix
