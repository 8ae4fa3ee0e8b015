#include "solver/GibbsEquilibrium.h"
#include "casemodel/Constants.h"
#include "casemodel/Status.h"
#include "properties/HeatCapacity.h"
#include "solver/DenseElimination.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvix {

namespace {

// Trace species: a mole fraction below 1e-8 (ln 1e-8) does not limit the step by its own
// change, but may rise in one step to at most 1e-4 (ln 1e-4).
constexpr double LnTraceFraction = -18.420681;
constexpr double LnTraceCeiling = -9.2103404;
// Converged when no amount changes by more than this share of the gas amount in a step; two
// further full steps then take the amounts to the rounding floor.
constexpr double StepTolerance = 1e-11;
constexpr int PolishingSteps = 2;
constexpr int MaxIterations = 500;
// Graphite entering and leaving more often than this is a cycle, not a solution.
constexpr int MaxPhaseChanges = 10;
// After singular equations every species restarts at no less than this share of the gas.
constexpr int MaxRestarts = 5;
constexpr double RestartFraction = 0.01;
// An element total is kept when it deviates by less than this share of itself.
constexpr double ElementTolerance = 1e-10;

}  // namespace

double GibbsAtoms(const ComponentTable& Data, int e, int c)
{
    if (e == GibbsElementAr) return c == CompAr ? 1.0 : 0.0;
    if (e < 1 || e > ElementTypes) return 0.0;
    return Data[c].ElementCount[static_cast<std::size_t>(e)];
}

double StandardGibbsOverRT(const ComponentTable& Data, int c, double T)
{
    const double H = Data[c].H0 + CpdT(Data, c, T) - CpdT(Data, c, TRef);
    const double S = Data[c].S0 + CpdivTdT(Data, c, T) - CpdivTdT(Data, c, TRef);
    return H / (GasConstant * T) - S / GasConstant;
}

namespace {

// What the iteration works on: the elements present with their totals scaled to one kmol of
// atoms, the species that may appear, their standard Gibbs energies and their atoms.
struct GibbsSystem {
    double atoms = 0;                           // kmol of atoms of the input
    std::array<double, GibbsElements + 1> b{};  // element totals per kmol of atoms
    std::vector<int> el;                        // the elements present
    std::vector<int> gas;                       // the gas species that may appear
    bool graphiteAllowed = false;
    double lnP = 0;                      // ln of the pressure in atm
    std::vector<double> g;               // μ°/(R·T) of each gas species
    double gGraphite = 0;                // μ°/(R·T) of graphite
    std::vector<std::vector<double>> a;  // a[k][j]: atoms of element el[k] in gas species j
    std::vector<double> aGr;             // aGr[k]: in graphite

    bool Present(int e) const { return b[static_cast<std::size_t>(e)] > 0; }
};

// Where the iteration stands: the logarithms of the gas amounts and of their sum, graphite, and
// the element potentials of the last step.
struct GibbsState {
    std::vector<double> lnn;
    double lnN = 0;
    double nGr = 0;
    bool graphiteIn = false;
    int phaseChanges = 0, restarts = 0;
    std::vector<double> pi;
};

// The element totals, scaled to one kmol of atoms so that the start amounts fit any case.
Status ScaleElements(const GibbsInput& input, GibbsSystem& sys)
{
    for (int e = 1; e <= GibbsElements; ++e) {
        const double b = input.elements[static_cast<std::size_t>(e)];
        if (!(b >= 0) || !std::isfinite(b))
            return Status::Failed(std::string("the amount of ") + GibbsElementSymbol(e) +
                                  " is negative or not a number");
        sys.atoms += b;
    }
    if (!(sys.atoms > 0)) return Status::Failed("there are no atoms to distribute");
    for (int e = 1; e <= GibbsElements; ++e) {
        sys.b[static_cast<std::size_t>(e)] = input.elements[static_cast<std::size_t>(e)] / sys.atoms;
        if (sys.b[static_cast<std::size_t>(e)] > 0) sys.el.push_back(e);
    }
    return {};
}

// The species that may appear: allowed, and made only of elements present; every element
// present must be held by one of them.
Status ChooseSpecies(const ComponentTable& Data, const GibbsInput& input, GibbsSystem& sys)
{
    for (int c = 1; c <= GibbsLastGas; ++c) {
        if (!input.allowed[static_cast<std::size_t>(c)]) continue;
        bool possible = true, hasAtoms = false;
        for (int e = 1; e <= GibbsElements; ++e)
            if (GibbsAtoms(Data, e, c) != 0) {
                hasAtoms = true;
                if (!sys.Present(e)) possible = false;
            }
        if (possible && hasAtoms) sys.gas.push_back(c);
    }
    sys.graphiteAllowed = input.allowed[GibbsGraphite] && sys.Present(1);
    if (sys.gas.empty()) return Status::Failed("no gas species may appear");
    for (int e : sys.el) {
        bool held = sys.graphiteAllowed && GibbsAtoms(Data, e, GibbsGraphite) != 0;
        for (int c : sys.gas) held = held || GibbsAtoms(Data, e, c) != 0;
        if (!held) return Status::Failed(std::string("no species that may appear holds ") + GibbsElementSymbol(e));
    }
    return {};
}

// The standard Gibbs energies at T and the atoms of each species.
Status SpeciesData(const ComponentTable& Data, double T, double P, GibbsSystem& sys)
{
    sys.lnP = std::log(PressureInAtm(P));
    const std::size_t ng = sys.gas.size(), K = sys.el.size();
    sys.g.assign(ng, 0.0);
    for (std::size_t j = 0; j < ng; ++j) {
        sys.g[j] = StandardGibbsOverRT(Data, sys.gas[j], T);
        if (!std::isfinite(sys.g[j]))
            return Status::Failed("the Gibbs energy of " + Data[sys.gas[j]].formula + " is not a number");
    }
    sys.gGraphite = StandardGibbsOverRT(Data, GibbsGraphite, T);
    sys.a.assign(K, std::vector<double>(ng));
    sys.aGr.assign(K, 0.0);
    for (std::size_t k = 0; k < K; ++k) {
        for (std::size_t j = 0; j < ng; ++j) sys.a[k][j] = GibbsAtoms(Data, sys.el[k], sys.gas[j]);
        sys.aGr[k] = GibbsAtoms(Data, sys.el[k], GibbsGraphite);
    }
    return {};
}

// The Newton equations of one step at the amounts n (chemical potentials mu, sum sumn, gas
// amount N): for each element its balance, for graphite while present its equilibrium, and the
// gas amount. Unknowns: the K element potentials, the change of graphite, the change of ln N.
void NewtonEquations(const GibbsSystem& sys, const GibbsState& st, const std::vector<double>& n,
                     const std::vector<double>& mu, double sumn, double N, DenseMatrix& A, std::vector<double>& rhs)
{
    const std::size_t ng = sys.gas.size(), K = sys.el.size();
    const std::size_t gr = K, last = K + (st.graphiteIn ? 1 : 0), m = last + 1;
    A.assign(m, std::vector<double>(m, 0.0));
    rhs.assign(m, 0.0);
    for (std::size_t k = 0; k < K; ++k) {
        // The atoms of the element in the gas, and their μ-weighted sum.
        double inGas = 0, muWeighted = 0;
        for (std::size_t j = 0; j < ng; ++j) {
            if (sys.a[k][j] == 0) continue;
            inGas += sys.a[k][j] * n[j];
            muWeighted += sys.a[k][j] * n[j] * mu[j];
        }
        const double held = inGas + (st.graphiteIn ? sys.aGr[k] * st.nGr : 0.0);
        for (std::size_t i = 0; i < K; ++i) {
            double sum = 0;
            for (std::size_t j = 0; j < ng; ++j) sum += sys.a[k][j] * sys.a[i][j] * n[j];
            A[k][i] = sum;
        }
        if (st.graphiteIn) A[k][gr] = sys.aGr[k];
        A[k][last] = inGas;
        rhs[k] = sys.b[static_cast<std::size_t>(sys.el[k])] - held + muWeighted;
    }
    if (st.graphiteIn) {
        for (std::size_t i = 0; i < K; ++i) A[gr][i] = sys.aGr[i];
        rhs[gr] = sys.gGraphite;
    }
    double muTotal = 0;
    for (std::size_t i = 0; i < K; ++i) {
        double sum = 0;
        for (std::size_t j = 0; j < ng; ++j) sum += sys.a[i][j] * n[j];
        A[last][i] = sum;
    }
    for (std::size_t j = 0; j < ng; ++j) muTotal += n[j] * mu[j];
    A[last][last] = sumn - N;
    rhs[last] = N - sumn + muTotal;
}

// Graphite enters or leaves; false once it has done so too often to be a solution.
bool ChangePhase(GibbsState& st, bool in)
{
    st.graphiteIn = in;
    st.nGr = 0;
    return ++st.phaseChanges <= MaxPhaseChanges;
}

// The damped Newton iteration from 0.1 kmol of gas shared evenly, with graphite entering while
// its Gibbs energy lies below the carbon potential of the gas and leaving when it runs out.
Status Iterate(const GibbsSystem& sys, GibbsState& st, int& iterations)
{
    const std::size_t ng = sys.gas.size(), K = sys.el.size();
    st.lnn.assign(ng, std::log(0.1 / static_cast<double>(ng)));
    st.lnN = std::log(0.1);
    st.pi.assign(K, 0.0);
    std::vector<double> n(ng), mu(ng), dlnn(ng);
    DenseMatrix A;
    std::vector<double> rhs;
    const std::string cycling = "graphite kept entering and leaving";

    for (;;) {
        int polished = 0;
        for (;;) {
            if (iterations >= MaxIterations)
                return Status::Failed("no convergence in " + std::to_string(MaxIterations) + " iterations");
            ++iterations;
            const double N = std::exp(st.lnN);
            double sumn = 0;
            for (std::size_t j = 0; j < ng; ++j) {
                n[j] = std::exp(st.lnn[j]);
                mu[j] = sys.g[j] + st.lnn[j] - st.lnN + sys.lnP;
                sumn += n[j];
            }
            NewtonEquations(sys, st, n, mu, sumn, N, A, rhs);
            const std::size_t gr = K, last = A.size() - 1;

            std::vector<double> x;
            if (!SolveDenseSystem(A, rhs, x, ScaledElimination)) {
                // Without graphite the gas may be unable to hold the carbon (too little O and
                // H for it): the equations degenerate, and graphite is what is missing.
                if (!st.graphiteIn && sys.graphiteAllowed) {
                    if (!ChangePhase(st, true)) return Status::Failed(cycling);
                    polished = 0;
                    continue;
                }
                // A step that emptied the species an element needs: bring every species back to
                // a share of the gas and go on from there, a few times at most.
                if (++st.restarts <= MaxRestarts) {
                    const double floor = st.lnN + std::log(RestartFraction / static_cast<double>(ng));
                    for (double& v : st.lnn) v = std::fmax(v, floor);
                    polished = 0;
                    continue;
                }
                return Status::Failed("the equations became singular in iteration " + std::to_string(iterations));
            }
            for (double v : x)
                if (!std::isfinite(v))
                    return Status::Failed("a value is not a number in iteration " + std::to_string(iterations));
            for (std::size_t k = 0; k < K; ++k) st.pi[k] = x[k];
            const double dGr = st.graphiteIn ? x[gr] : 0.0;
            const double dlnN = x[last];

            double change = std::fabs(N * dlnN), largestRise = 5 * std::fabs(dlnN), traceLimit = 1.0;
            change = std::fmax(change, std::fabs(dGr));
            for (std::size_t j = 0; j < ng; ++j) {
                double sum = -mu[j] + dlnN;
                for (std::size_t k = 0; k < K; ++k) sum += sys.a[k][j] * st.pi[k];
                dlnn[j] = sum;
                change = std::fmax(change, n[j] * std::fabs(sum));
                const double lnx = st.lnn[j] - st.lnN;
                if (lnx > LnTraceFraction) {
                    if (sum > 0) largestRise = std::fmax(largestRise, sum);
                } else if (sum >= 0 && sum - dlnN > 0) {
                    traceLimit = std::fmin(traceLimit, std::fabs((-lnx + LnTraceCeiling) / (sum - dlnN)));
                }
            }
            change /= sumn;
            // The damping of the step: no amount of a major species grows more than e² times
            // (and the gas amount not more than e^0.4), no trace species past a fraction of 1e-4.
            double lambda = 1.0;
            if (largestRise > 2) lambda = 2 / largestRise;
            lambda = std::fmin(lambda, traceLimit);
            for (std::size_t j = 0; j < ng; ++j) st.lnn[j] += lambda * dlnn[j];
            st.lnN += lambda * dlnN;
            st.nGr += lambda * dGr;

            if (st.graphiteIn && !(st.nGr > 0)) {
                // Graphite leaves: the gas holds all the carbon.
                if (!ChangePhase(st, false)) return Status::Failed(cycling);
                polished = 0;
                continue;
            }
            if (change <= StepTolerance && ++polished > PolishingSteps) break;
        }
        // Graphite enters when its Gibbs energy lies below the carbon potential of the gas.
        if (!st.graphiteIn && sys.graphiteAllowed) {
            std::size_t kC = K;
            for (std::size_t k = 0; k < K; ++k)
                if (sys.el[k] == 1) kC = k;
            if (kC < K && sys.gGraphite < st.pi[kC] - 1e-12) {
                if (!ChangePhase(st, true)) return Status::Failed(cycling);
                continue;
            }
        }
        return {};
    }
}

// The amounts in the units of the input, and a check that every element total is kept.
Status Amounts(const ComponentTable& Data, const GibbsInput& input, const GibbsSystem& sys, const GibbsState& st,
               GibbsResult& result)
{
    double gasAmount = 0;
    for (std::size_t j = 0; j < sys.gas.size(); ++j) {
        const double amount = std::exp(st.lnn[j]) * sys.atoms;
        result.amount[static_cast<std::size_t>(sys.gas[j])] = amount;
        gasAmount += amount;
    }
    result.amount[GibbsGraphite] = st.graphiteIn ? st.nGr * sys.atoms : 0.0;
    result.gasAmount = gasAmount;
    for (std::size_t k = 0; k < sys.el.size(); ++k) {
        const int e = sys.el[k];
        double kept = GibbsAtoms(Data, e, GibbsGraphite) * result.amount[GibbsGraphite];
        for (int c = 1; c <= GibbsLastGas; ++c)
            kept += GibbsAtoms(Data, e, c) * result.amount[static_cast<std::size_t>(c)];
        const double given = input.elements[static_cast<std::size_t>(e)];
        if (!(std::fabs(kept - given) <= ElementTolerance * given))
            return Status::Failed(std::string("the total of ") + GibbsElementSymbol(e) + " is not kept");
        result.elementPotential[static_cast<std::size_t>(e)] = st.pi[k];
    }
    return {};
}

}  // namespace

GibbsResult SolveGibbsEquilibrium(const ComponentTable& Data, const GibbsInput& input)
{
    GibbsResult result;
    auto fail = [&result](const std::string& why) {
        result.ok = false;
        result.message = "Full equilibrium not found: " + why;
        result.amount.fill(0);
        result.gasAmount = 0;
        result.elementPotential.fill(0);
        return result;
    };
    if (!(input.T > 0) || !std::isfinite(input.T)) return fail("the temperature is not above 0 K");
    if (!(input.P > 0) || !std::isfinite(input.P)) return fail("the pressure is not above 0 bar");

    GibbsSystem sys;
    GibbsState st;
    Status step = ScaleElements(input, sys);
    if (step.ok) step = ChooseSpecies(Data, input, sys);
    if (step.ok) step = SpeciesData(Data, input.T, input.P, sys);
    if (step.ok) step = Iterate(sys, st, result.iterations);
    if (step.ok) step = Amounts(Data, input, sys, st, result);
    if (!step.ok) return fail(step.message);
    result.ok = true;
    return result;
}

}  // namespace korvix
