// The component table as the program fills it at start-up, shared by the property tests.
#pragma once
#include "casemodel/ComponentTable.h"
#include <cmath>
#include <limits>

namespace korvix::test {

inline const ComponentTable& BuiltInTable()
{
    static const ComponentTable table = [] {
        ComponentTable t;
        FillComponentTable(t);
        return t;
    }();
    return table;
}

// Central difference of f at x with step h.
template <class F>
double CentralDifference(F f, double x, double h)
{
    return (f(x + h) - f(x - h)) / (2 * h);
}

// A few units in the last place of the larger of two magnitudes.
inline double Ulps(int n, double a, double b = 0.0)
{
    return n * std::numeric_limits<double>::epsilon() * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace korvix::test
