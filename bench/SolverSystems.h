// The square systems the solver is measured and traced on: 5, 30 and 46 unknowns over the
// streams of a case in which every target function has a value and a derivative.
#pragma once
#include "casemodel/SimulationCase.h"
#include <cstddef>
#include <vector>

namespace korvix::bench {

// The unknowns and the equations of the case, in this order.
inline void SetLists(SimulationCase& sim, const std::vector<int>& variables, const std::vector<int>& equations)
{
    sim.nV = static_cast<int>(variables.size());
    sim.nE = static_cast<int>(equations.size());
    for (std::size_t i = 0; i < variables.size(); ++i) sim.ListV[i + 1] = variables[i];
    for (std::size_t i = 0; i < equations.size(); ++i) sim.ListE[i + 1] = equations[i];
}

// from, from + 1, ..., to.
inline std::vector<int> Range(int from, int to)
{
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lists of the system of 5 or 30 unknowns, or of all 46 for any other n.
inline void SetSystemOfSize(SimulationCase& sim, int n)
{
    switch (n) {
    case 5: SetLists(sim, {501, 502, 503, 518, 524}, {22, 23, 24, 31, EqCOShift}); break;
    case 30:
        SetLists(sim, Join(Range(501, 525), Range(601, 605)),
                 Join(Range(1, 26), {EqHeatBalance, EqCOShift, EqSteamReforming, EqDewPoint}));
        break;
    default: SetLists(sim, Join(Join({101, 201, 301, 401, 701}, Range(501, 525)), Range(601, 616)), Range(1, 46));
    }
}

}  // namespace korvix::bench
