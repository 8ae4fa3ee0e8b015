/*
 * Reads a case into plot data without changing it: the residual history with its convergence
 * bound, and one stream's composition, wet and dry. Neither function gives points or bars for an
 * unsolved case.
 */
#include "solver/RunPlots.h"
#include "solver/Newton.h"
#include <algorithm>

namespace korvix {

ConvergenceSeries ConvergenceHistory(const SimulationCase& sim, const ProgramSettings& settings)
{
    ConvergenceSeries series;
    // Set before the solved test, so the series of an unsolved case still carries its bound.
    series.tolAbs = settings.TOLABS > 0.0 ? settings.TOLABS : DefaultTolAbs;
    if (!sim.solved) return series;
    const int kept = std::min(sim.iterationCount, HistoryLength);
    for (int k = 1; k <= kept; ++k)
        series.points.push_back(ConvergencePoint{k, sim.IterationHistory[static_cast<std::size_t>(k)]});
    return series;
}

std::vector<CompositionBar> StreamComposition(const SimulationCase& sim, int s)
{
    std::vector<CompositionBar> bars;
    if (!sim.solved || s < 1 || s > StreamCount) return bars;
    const Stream& st = sim.stream[static_cast<std::size_t>(s)];
    // The dry gas is what is left once the water is taken out.
    const double dryBasis = 1.0 - st.x[CompH2O];
    for (int c = 1; c <= ComponentCount; ++c) {
        const double x = st.x[static_cast<std::size_t>(c)];
        if (x == 0) continue;
        // With 0.25 water, a fraction of 0.3 becomes 0.3 / 0.75 = 0.4; the test on dryBasis keeps
        // out a division by zero.
        const double dry = c == CompH2O || dryBasis <= 0 ? 0.0 : x / dryBasis;
        bars.push_back(CompositionBar{c, sim.Data[c].formula, x, dry});
    }
    return bars;
}

}  // namespace korvix
