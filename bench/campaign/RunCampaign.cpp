// Robustness campaign of a run of a case file, as `korvix-cli run` solves it: operating points
// drawn at random (seeded, reproducible) around examples 1 to 4, each read from the example's
// file, changed and run on its own with no neighbour to start from. Every point that the damped
// iteration solves is checked against the root that continuation from the example's own
// solution reaches with the Newton iteration alone (every mole fraction of Product 1 to 1e-6).
//
//     run-campaign EXAMPLES_FOLDER [points per example] [seed] [wide]
//
// Near the examples the feed ratio, and the oxidant and steam ratios per unit of feed, lie within
// 25 % of the example's and Product 1's pressure between 5 and 50 bar; "wide" draws from 50 % to
// 200 % and 1 to 80 bar.
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "files/SimulationFile.h"
#include "solver/RunDriver.h"
#include "streams/StreamRoutines.h"
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace korvix;
using Values = std::vector<std::pair<int, double>>;

class NoClock : public Clock {
public:
    double SecondsOfDay() override { return 0.0; }
    DateTime Now() override { return DateTime{2026, 1, 1, 0, 0, 0}; }
};

// A generator of its own, so that the points are the same with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Uniform(double lo, double hi)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return lo + (hi - lo) * static_cast<double>(m_state >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state;
};

struct Example {
    const char* file;
    Values given;  // the varied quantities the case gives, with the example's values
};

const Example Examples[] = {
    {"01-coal-gasifier.kos", {{124, 1.0}, {224, 1.8}, {324, 0.35}}},
    {"02-coal-gasifier-1400C.kos", {{124, 1.0}, {324, 0.35}}},
    {"03-oil-gasifier.kos", {{124, 1.0}, {224, 3.3}, {324, 1.2}}},
    {"04-steam-reformer.kos", {{124, 1.0}, {324, 3.15}}},
};
constexpr int GasifierPressure = 523;

struct Bench {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    SilentFrontend frontend;
    NoClock clock;
    Session session{sim, settings, regional, frontend, clock};

    Bench()
    {
        settings.MAXIT = 50;
        settings.TOLABS = 1E-10;
        settings.TOLREL = 0.01;
    }
    bool Read(const std::string& path)
    {
        ResetAll(sim, frontend);
        std::string name = path;
        return ReadSimulationFile(session, name, "");
    }
    RunOutcome Run(SolveStrategy strategy) { return RunCase(session, RunOptions{false, "", strategy}); }
};

// Product 1 from the example's solution, the values moved to the point's in 40 Newton-only
// steps; empty when a step does not converge to a physical root.
std::vector<double> ByContinuation(const std::string& path, const Values& to)
{
    Bench b;
    if (!b.Read(path)) return {};
    Values from = to;
    for (auto& [id, v] : from) v = GetVariable(b.sim, id);
    if (b.Run(SolveStrategy::NewtonOnly).status != RunStatus::Converged) return {};
    constexpr int Steps = 40;
    for (int k = 1; k <= Steps; ++k) {
        for (std::size_t i = 0; i < to.size(); ++i)
            SetVariable(b.sim, to[i].first, from[i].second + (to[i].second - from[i].second) * k / Steps);
        if (b.Run(SolveStrategy::NewtonOnly).status != RunStatus::Converged) return {};
    }
    return {b.sim.stream[Product1].x.begin() + 1, b.sim.stream[Product1].x.begin() + 1 + ComponentCount};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: run-campaign EXAMPLES_FOLDER [points] [seed] [wide]\n");
        return 64;
    }
    const std::string folder = argv[1];
    const int points = argc > 2 ? std::atoi(argv[2]) : 200;
    Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    const bool wide = argc > 4 && std::string(argv[4]) == "wide";
    const double lo = wide ? 0.5 : 0.75, hi = wide ? 2.0 : 1.25;
    const double plo = wide ? 1.0 : 5.0, phi = wide ? 80.0 : 50.0;

    int allPoints = 0, allPhysical = 0, falselyConverged = 0, notContinued = 0, differentRoot = 0;
    for (const Example& example : Examples) {
        const std::string path = folder + "/" + example.file;
        std::map<std::string, int> ends;
        double seconds = 0, dampedSeconds = 0;
        int damped = 0;
        for (int p = 0; p < points; ++p) {
            const double feed = random.Uniform(lo, hi);
            Values values;
            for (const auto& [id, v] : example.given)
                values.emplace_back(id, v * feed * (id == 124 ? 1.0 : random.Uniform(lo, hi)));
            values.emplace_back(GasifierPressure, random.Uniform(plo, phi));

            Bench b;
            if (!b.Read(path)) {
                std::fprintf(stderr, "%s cannot be read\n", path.c_str());
                return 4;
            }
            for (const auto& [id, v] : values) SetVariable(b.sim, id, v);
            const auto start = std::chrono::steady_clock::now();
            const RunOutcome out = b.Run(SolveStrategy::NewtonThenDamped);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += took;
            ++ends[RunStatusText(out.status, out.method)];
            ++allPoints;
            if (out.status == RunStatus::Converged && !IsPhysical(b.sim)) ++falselyConverged;
            if (out.status != RunStatus::Converged) continue;
            ++allPhysical;
            if (out.method != SolveMethod::DampedNewton) continue;
            ++damped;
            dampedSeconds += took;
            const std::vector<double> continued = ByContinuation(path, values);
            if (continued.empty()) {
                ++notContinued;
                continue;
            }
            for (int c = 1; c <= ComponentCount; ++c)
                if (std::fabs(b.sim.stream[Product1].x[c] - continued[static_cast<std::size_t>(c - 1)]) > 1e-6) {
                    ++differentRoot;
                    break;
                }
        }
        std::printf("%-28s %d points: ", example.file, points);
        for (const auto& [end, count] : ends) std::printf("%s %d; ", end.c_str(), count);
        std::printf("%.0f us a run", 1e6 * seconds / points);
        if (damped > 0) std::printf(", %.0f us a damped run", 1e6 * dampedSeconds / damped);
        std::printf("\n");
    }
    std::printf("all %d points: %.2f %% physical, %d falsely converged; of those the damped iteration solved, "
                "%d not reached by continuation, %d at another root than continuation's\n",
                allPoints, 100.0 * allPhysical / allPoints, falselyConverged, notContinued, differentRoot);
    return 0;
}
