#include "properties/Compression.h"
#include "properties/HeatCapacity.h"
#include <cmath>
#include <limits>

namespace korvix {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

constexpr double Tolerance = 0.001;  // [K] on the change of T between passes
constexpr double StartOffset = 10;   // [K] first guess away from the inlet temperature
constexpr int MaxPasses = 1000;      // a fixed-point iteration that has not settled by then never will

bool IsStream(int s) { return s >= 1 && s <= StreamCount; }

}  // namespace

namespace {

double Isentropic(const SimulationCase& sim, int Inlet, int Outlet, int* passes, PropertyCache& properties)
{
    if (passes) *passes = 0;
    if (!IsStream(Inlet) || !IsStream(Outlet)) return NaN;
    const Stream& in = sim.stream[Inlet];
    const double T1 = in.T;
    const double p1 = in.P;
    const double p2 = sim.stream[Outlet].P;
    if (!(T1 > 0.0)) return NaN;  // no gas at or below 0 K

    // No change of pressure, no change of temperature.
    if (p2 == p1) return T1;

    // Fixed-point form of ∫ cp/T dT from T1 to T = R·ln(p2/p1), with the mean heat capacity
    // over [T1, Told] of the previous pass.
    double T = p1 >= p2 ? T1 - StartOffset : T1 + StartOffset;
    for (int pass = 1; pass <= MaxPasses; ++pass) {
        if (passes) *passes = pass;
        const double Told = T;
        // After a pass that landed exactly on T1 the interval has zero width: Cpms gives 0 there,
        // while the mean's limit is Cp(T1). Stopping at T1 would report a cycle through T1 as
        // settled.
        const bool atInlet = Told == T1;
        double cp = 0.0;
        for (int c = 1; c <= ComponentCount; ++c)
            if (in.x[c] != 0.0) cp += in.x[c] * (atInlet ? properties.Cp(c, T1) : properties.Cpms(c, T1, Told));
        // No heat capacity (an inlet without components): R/cp would divide by zero, and the
        // inlet temperature is the only answer that does not invent one.
        if (cp == 0.0) return T1;
        T = Powerr(p2 / p1, GasConstant / cp) * T1;
        if (!std::isfinite(T)) return NaN;  // a non-positive pressure ratio or temperature
        if (std::fabs(T - Told) < Tolerance) return T;
    }
    return NaN;  // did not settle within the pass limit
}

}  // namespace

double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet)
{
    PropertyCache properties(sim.Data);
    return Isentropic(sim, Inlet, Outlet, nullptr, properties);
}

double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet, int* passes)
{
    PropertyCache properties(sim.Data);
    return Isentropic(sim, Inlet, Outlet, passes, properties);
}

double Tisentropic(const SimulationCase& sim, int Inlet, int Outlet, PropertyCache& properties)
{
    return Isentropic(sim, Inlet, Outlet, nullptr, properties);
}

}  // namespace korvix
