// Speed of the full Gibbs equilibrium: the raw gas of a coal gasifier (all six elements, no
// graphite) and a carbon-rich gas in which graphite enters during the iteration.
#include "casemodel/ComponentTable.h"
#include "solver/GibbsEquilibrium.h"
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using namespace korvix;

const ComponentTable& Table()
{
    static const ComponentTable table = [] {
        ComponentTable t;
        FillComponentTable(t);
        return t;
    }();
    return table;
}

void Solve(benchmark::State& state, double T, double bar, std::array<double, GibbsElements + 1> elements)
{
    GibbsInput input;
    input.T = T;
    input.P = bar;
    input.elements = elements;
    for (auto _ : state) {
        GibbsResult r = SolveGibbsEquilibrium(Table(), input);
        if (!r.ok) throw std::runtime_error(r.message);
        benchmark::DoNotOptimize(r);
    }
}

void RawCoalGas(benchmark::State& state)
{
    Solve(state, 1729.84, 30, {0, 4.101651, 4.351924, 4.554643, 0.098802, 0.036580, 0.072});
}
BENCHMARK(RawCoalGas);

void GraphiteEnters(benchmark::State& state) { Solve(state, 800, 1, {0, 1, 0.5, 1, 0, 0, 0}); }
BENCHMARK(GraphiteEnters);

}  // namespace
