#include "solver/GibbsEquilibrium.h"
#include "casemodel/Constants.h"
#include "properties/HeatCapacity.h"
#include "solver/DenseElimination.h"
#include <algorithm>
#include <cmath>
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

} // namespace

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

    // The element totals, scaled to one kmol of atoms so that the start amounts fit any case.
    double atoms = 0;
    for (int e = 1; e <= GibbsElements; ++e) {
        const double b = input.elements[static_cast<std::size_t>(e)];
        if (!(b >= 0) || !std::isfinite(b))
            return fail(std::string("the amount of ") + GibbsElementSymbol(e) +
                        " is negative or not a number");
        atoms += b;
    }
    if (!(atoms > 0)) return fail("there are no atoms to distribute");
    std::vector<int> el;  // the elements present
    std::array<double, GibbsElements + 1> b{};
    for (int e = 1; e <= GibbsElements; ++e) {
        b[static_cast<std::size_t>(e)] = input.elements[static_cast<std::size_t>(e)] / atoms;
        if (b[static_cast<std::size_t>(e)] > 0) el.push_back(e);
    }
    auto present = [&b](int e) { return b[static_cast<std::size_t>(e)] > 0; };

    // The species that may appear: allowed, and made only of elements present.
    std::vector<int> gas;
    for (int c = 1; c <= GibbsLastGas; ++c) {
        if (!input.allowed[static_cast<std::size_t>(c)]) continue;
        bool possible = true, hasAtoms = false;
        for (int e = 1; e <= GibbsElements; ++e)
            if (GibbsAtoms(Data, e, c) != 0) {
                hasAtoms = true;
                if (!present(e)) possible = false;
            }
        if (possible && hasAtoms) gas.push_back(c);
    }
    const bool graphiteAllowed = input.allowed[GibbsGraphite] && present(1);
    if (gas.empty()) return fail("no gas species may appear");
    for (int e : el) {
        bool held = graphiteAllowed && GibbsAtoms(Data, e, GibbsGraphite) != 0;
        for (int c : gas) held = held || GibbsAtoms(Data, e, c) != 0;
        if (!held)
            return fail(std::string("no species that may appear holds ") + GibbsElementSymbol(e));
    }

    const double T = input.T;
    const double lnP = std::log(PressureInAtm(input.P));
    const std::size_t ng = gas.size(), K = el.size();
    std::vector<double> g(ng);
    for (std::size_t j = 0; j < ng; ++j) {
        g[j] = StandardGibbsOverRT(Data, gas[j], T);
        if (!std::isfinite(g[j])) return fail("the Gibbs energy of " + Data[gas[j]].formula + " is not a number");
    }
    const double gGraphite = StandardGibbsOverRT(Data, GibbsGraphite, T);
    // a[k][j]: atoms of element el[k] in gas species j; aGr[k] in graphite.
    std::vector<std::vector<double>> a(K, std::vector<double>(ng));
    std::vector<double> aGr(K);
    for (std::size_t k = 0; k < K; ++k) {
        for (std::size_t j = 0; j < ng; ++j) a[k][j] = GibbsAtoms(Data, el[k], gas[j]);
        aGr[k] = GibbsAtoms(Data, el[k], GibbsGraphite);
    }

    // Start: 0.1 kmol of gas shared evenly, no graphite.
    std::vector<double> lnn(ng, std::log(0.1 / static_cast<double>(ng)));
    double lnN = std::log(0.1);
    double nGr = 0;
    bool graphiteIn = false;
    int phaseChanges = 0, restarts = 0;
    std::vector<double> pi(K, 0.0), n(ng), mu(ng), dlnn(ng);

    for (;;) {
        int polished = 0;
        for (;;) {
            if (result.iterations >= MaxIterations)
                return fail("no convergence in " + std::to_string(MaxIterations) + " iterations");
            ++result.iterations;
            const double N = std::exp(lnN);
            double sumn = 0;
            for (std::size_t j = 0; j < ng; ++j) {
                n[j] = std::exp(lnn[j]);
                mu[j] = g[j] + lnn[j] - lnN + lnP;
                sumn += n[j];
            }
            // Unknowns: the K element potentials, the change of graphite while it is present,
            // the change of ln(gas amount).
            const std::size_t gr = K, last = K + (graphiteIn ? 1 : 0), m = last + 1;
            DenseMatrix A(m, std::vector<double>(m, 0.0));
            std::vector<double> rhs(m, 0.0);
            for (std::size_t k = 0; k < K; ++k) {
                // The atoms of the element in the gas, and their μ-weighted sum.
                double inGas = 0, muWeighted = 0;
                for (std::size_t j = 0; j < ng; ++j) {
                    if (a[k][j] == 0) continue;
                    inGas += a[k][j] * n[j];
                    muWeighted += a[k][j] * n[j] * mu[j];
                }
                const double held = inGas + (graphiteIn ? aGr[k] * nGr : 0.0);
                for (std::size_t i = 0; i < K; ++i) {
                    double sum = 0;
                    for (std::size_t j = 0; j < ng; ++j) sum += a[k][j] * a[i][j] * n[j];
                    A[k][i] = sum;
                }
                if (graphiteIn) A[k][gr] = aGr[k];
                A[k][last] = inGas;
                rhs[k] = b[static_cast<std::size_t>(el[k])] - held + muWeighted;
            }
            if (graphiteIn) {
                for (std::size_t i = 0; i < K; ++i) A[gr][i] = aGr[i];
                rhs[gr] = gGraphite;
            }
            double muTotal = 0;
            for (std::size_t i = 0; i < K; ++i) {
                double sum = 0;
                for (std::size_t j = 0; j < ng; ++j) sum += a[i][j] * n[j];
                A[last][i] = sum;
            }
            for (std::size_t j = 0; j < ng; ++j) muTotal += n[j] * mu[j];
            A[last][last] = sumn - N;
            rhs[last] = N - sumn + muTotal;

            std::vector<double> x;
            if (!SolveDenseSystem(A, rhs, x, ScaledElimination)) {
                // Without graphite the gas may be unable to hold the carbon (too little O and
                // H for it): the equations degenerate, and graphite is what is missing.
                if (!graphiteIn && graphiteAllowed) {
                    graphiteIn = true;
                    nGr = 0;
                    if (++phaseChanges > MaxPhaseChanges) return fail("graphite kept entering and leaving");
                    polished = 0;
                    continue;
                }
                // A step that emptied the species an element needs: bring every species back to
                // a share of the gas and go on from there, a few times at most.
                if (++restarts <= MaxRestarts) {
                    const double floor = lnN + std::log(RestartFraction / static_cast<double>(ng));
                    for (double& v : lnn) v = std::fmax(v, floor);
                    polished = 0;
                    continue;
                }
                return fail("the equations became singular in iteration " + std::to_string(result.iterations));
            }
            for (double v : x)
                if (!std::isfinite(v))
                    return fail("a value is not a number in iteration " + std::to_string(result.iterations));
            for (std::size_t k = 0; k < K; ++k) pi[k] = x[k];
            const double dGr = graphiteIn ? x[gr] : 0.0;
            const double dlnN = x[last];

            double change = std::fabs(N * dlnN), largestRise = 5 * std::fabs(dlnN), traceLimit = 1.0;
            change = std::fmax(change, std::fabs(dGr));
            for (std::size_t j = 0; j < ng; ++j) {
                double sum = -mu[j] + dlnN;
                for (std::size_t k = 0; k < K; ++k) sum += a[k][j] * pi[k];
                dlnn[j] = sum;
                change = std::fmax(change, n[j] * std::fabs(sum));
                const double lnx = lnn[j] - lnN;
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
            for (std::size_t j = 0; j < ng; ++j) lnn[j] += lambda * dlnn[j];
            lnN += lambda * dlnN;
            nGr += lambda * dGr;

            if (graphiteIn && !(nGr > 0)) {
                // Graphite leaves: the gas holds all the carbon.
                graphiteIn = false;
                nGr = 0;
                if (++phaseChanges > MaxPhaseChanges) return fail("graphite kept entering and leaving");
                polished = 0;
                continue;
            }
            if (change <= StepTolerance && ++polished > PolishingSteps) break;
        }
        // Graphite enters when its Gibbs energy lies below the carbon potential of the gas.
        if (!graphiteIn && graphiteAllowed) {
            std::size_t kC = K;
            for (std::size_t k = 0; k < K; ++k)
                if (el[k] == 1) kC = k;
            if (kC < K && gGraphite < pi[kC] - 1e-12) {
                graphiteIn = true;
                nGr = 0;
                if (++phaseChanges > MaxPhaseChanges) return fail("graphite kept entering and leaving");
                continue;
            }
        }
        break;
    }

    // The amounts in the units of the input, and a check that every element total is kept.
    double gasAmount = 0;
    for (std::size_t j = 0; j < ng; ++j) {
        const double amount = std::exp(lnn[j]) * atoms;
        result.amount[static_cast<std::size_t>(gas[j])] = amount;
        gasAmount += amount;
    }
    result.amount[GibbsGraphite] = graphiteIn ? nGr * atoms : 0.0;
    result.gasAmount = gasAmount;
    for (std::size_t k = 0; k < K; ++k) {
        const int e = el[k];
        double kept = GibbsAtoms(Data, e, GibbsGraphite) * result.amount[GibbsGraphite];
        for (int c = 1; c <= GibbsLastGas; ++c) kept += GibbsAtoms(Data, e, c) * result.amount[static_cast<std::size_t>(c)];
        const double given = input.elements[static_cast<std::size_t>(e)];
        if (!(std::fabs(kept - given) <= ElementTolerance * given))
            return fail(std::string("the total of ") + GibbsElementSymbol(e) + " is not kept");
        result.elementPotential[static_cast<std::size_t>(e)] = pi[k];
    }
    result.ok = true;
    return result;
}

} // namespace korvix
