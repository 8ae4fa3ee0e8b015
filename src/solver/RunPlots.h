// The values the desktop program plots after a run: the mean residual of each iteration against
// the convergence bound, and the composition of Product 1 with and without its water.
#pragma once
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include <string>
#include <vector>

namespace korvix {

struct ConvergencePoint {
    int iteration = 0;
    double chi = 0;  // mean absolute residual after the iteration
};

// The iteration history of a solved case: one point per iteration kept (at most the first 100),
// and the TOLABS the iteration was held to (TOLABS <= 0 counts as 1E-10). No points when the
// case is not solved.
struct ConvergenceSeries {
    std::vector<ConvergencePoint> points;
    double tolAbs = 0;
};
ConvergenceSeries ConvergenceHistory(const SimulationCase& sim, const ProgramSettings& settings);

// One component of a stream: its mole fraction, and its mole fraction in the stream without its
// water ("dry"; 0 for water itself, and for every component of a stream that is all water).
struct CompositionBar {
    int component = 0;  // 1..21
    std::string formula;
    double wet = 0;
    double dry = 0;
};

// The components of stream s with a non-zero mole fraction, in component order, when the case is
// solved; nothing otherwise.
std::vector<CompositionBar> StreamComposition(const SimulationCase& sim, int s);

}  // namespace korvix
