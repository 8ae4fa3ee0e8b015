// Speed of the solver: a whole Newton solve of the coal gasifier, one Jacobian with its
// inversion, and one whole Newton iteration (residuals, Jacobian, inversion, step, residuals) for
// systems of 5, 14, 30 and 46 unknowns.
#include "equations/Jacobian.h"
#include "equations/TargetFunctions.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "../tests/support/CoalCase.h"
#include "SolverSystems.h"
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <vector>

namespace {

using namespace korvix;

class StillClock : public Clock {
public:
    double SecondsOfDay() override { return 0.0; }
    DateTime Now() override { return {}; }
};

struct Run {
    ProgramSettings settings = test::CoalCaseSettings();
    Regional regional;
    SilentFrontend frontend;
    StillClock clock;
};

// The coal case after its input check, ready for NewtonSolve.
const SimulationCase& CheckedCoalCase()
{
    static const SimulationCase checked = [] {
        SimulationCase sim;
        test::BuildCoalCase(sim);
        Run run;
        Session session{sim, run.settings, run.regional, run.frontend, run.clock};
        if (CheckInput(session) != CheckPassed) throw std::runtime_error("coal case does not pass the check");
        return sim;
    }();
    return checked;
}

void NewtonSolveCoalCase(benchmark::State& state)
{
    Run run;
    SimulationCase sim;
    Session session{sim, run.settings, run.regional, run.frontend, run.clock};
    int iterations = 0;
    for (auto _ : state) {
        sim = CheckedCoalCase();  // the start values again (a copy of a few tens of kB)
        const NewtonResult r = NewtonSolve(session);
        if (r.status != NewtonStatus::Converged) state.SkipWithError("coal case did not converge");
        iterations = r.iterations;
        benchmark::DoNotOptimize(sim.Chi);
    }
    state.counters["newton_iterations"] = iterations;
    state.counters["per_iteration"] = benchmark::Counter(
        static_cast<double>(iterations), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(NewtonSolveCoalCase)->Unit(benchmark::kMicrosecond);

// Every stream in use with all 21 components, hot gas at different pressures, so that every
// target function has a value and a derivative.
SimulationCase WideCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    sim.fuel.fuelType = "Gas";
    for (int s = 1; s <= StreamCount; ++s) {
        Stream& st = sim.stream[s];
        for (int c = 1; c <= ComponentCount; ++c) st.x[c] = 1.0 / ComponentCount;
        st.T = 900.0 + 100.0 * s;
        st.P = 35.0 - s;
        st.ratio = 1.0 + 0.25 * s;
        st.Q = 1.0;
        st.componentCount = ComponentCount;
    }
    sim.nC = ComponentCount;
    for (int c = 1; c <= ComponentCount; ++c) sim.ListC[c] = c;
    return sim;
}

// A square system of n unknowns in which no row of the Jacobian is zero.
SimulationCase SystemOfSize(int n)
{
    if (n == 14) return CheckedCoalCase();
    SimulationCase sim = WideCase();
    bench::SetSystemOfSize(sim, n);
    return sim;
}

void JacobianAndInversion(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    SimulationCase sim = SystemOfSize(n);
    if (sim.nV != n) state.SkipWithError("system of the wrong size");
    for (auto _ : state) {
        EvaluateJacobian(sim, n);
        if (InvertJacobian(sim.J, n) != 0) state.SkipWithError("a Jacobian row is zero");
        benchmark::DoNotOptimize(sim.J[1][1]);
    }
}
BENCHMARK(JacobianAndInversion)->Arg(5)->Arg(14)->Arg(30)->Arg(46)->Unit(benchmark::kMicrosecond);

// NewtonSolve stopped after its first iteration, from the same start each time.
void NewtonIteration(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const SimulationCase start = SystemOfSize(n);
    Run run;
    run.settings.MAXIT = 1;
    SimulationCase sim;
    Session session{sim, run.settings, run.regional, run.frontend, run.clock};
    for (auto _ : state) {
        state.PauseTiming();
        sim = start;
        state.ResumeTiming();
        if (NewtonSolve(session).status != NewtonStatus::IterationLimit) state.SkipWithError("the iteration failed");
        benchmark::DoNotOptimize(sim.Chi);
    }
}
BENCHMARK(NewtonIteration)->Arg(5)->Arg(14)->Arg(30)->Arg(46)->Unit(benchmark::kMicrosecond);

}  // namespace
