// Small cases for the target-function and Jacobian tests, and a bitwise comparison of streams.
#pragma once
#include "casemodel/SimulationCase.h"
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace korvix::test {

inline SimulationCase EmptyCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    return sim;
}

// Sets ListC and its count directly, as the input check would leave them.
inline void SetListC(SimulationCase& sim, std::initializer_list<int> components)
{
    sim.nC = 0;
    for (const int c : components) sim.ListC[++sim.nC] = c;
}

inline void SetStream(SimulationCase& sim, int s, double T, double P, double ratio, int componentCount)
{
    sim.stream[s].T = T;
    sim.stream[s].P = P;
    sim.stream[s].ratio = ratio;
    sim.stream[s].componentCount = static_cast<std::int16_t>(componentCount);
}

inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The first stream value that differs bit for bit, as text; empty when all are identical.
inline std::string FirstStreamDifference(const SimulationCase& a, const SimulationCase& b)
{
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& x = a.stream[s];
        const Stream& y = b.stream[s];
        const std::string at = "stream " + std::to_string(s) + " ";
        for (int c = 1; c <= ComponentCount; ++c) {
            if (!SameBits(x.x[c], y.x[c])) return at + "x[" + std::to_string(c) + "]";
            if (!SameBits(x.w[c], y.w[c])) return at + "w[" + std::to_string(c) + "]";
        }
        if (!SameBits(x.T, y.T)) return at + "T";
        if (!SameBits(x.P, y.P)) return at + "P";
        if (!SameBits(x.ratio, y.ratio)) return at + "ratio";
        if (!SameBits(x.Q, y.Q)) return at + "Q";
        if (x.componentCount != y.componentCount) return at + "component count";
    }
    return "";
}

// A gas case with every stream of the balances in use: methane and steam in, a reformed gas out.
//   Feed 1: CH4 0.9, N2 0.1, 2 kmol, 700 K, 20 bar, Q 3 MJ
//   Feed 3: H2O 1, 3 kmol, 800 K, 20 bar
//   Product 1: CO2 0.05, CO 0.15, H2 0.45, CH4 0.05, N2 0.04, H2O 0.26, 7.5 kmol, 1100 K, 19 bar
//   Product 2: N2 0.3, H2O 0.7, 0.5 kmol, 900 K, 19 bar, Q 2 MJ
inline SimulationCase ReformerCase()
{
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompCO2, CompCO, CompH2, CompCH4, CompN2, CompH2O});
    SetStream(sim, 1, 700.0, 20.0, 2.0, 2);
    sim.stream[1].x[CompCH4] = 0.9;
    sim.stream[1].x[CompN2] = 0.1;
    sim.stream[1].Q = 3.0;
    SetStream(sim, 3, 800.0, 20.0, 3.0, 1);
    sim.stream[3].x[CompH2O] = 1.0;
    SetStream(sim, 5, 1100.0, 19.0, 7.5, 6);
    Stream& p1 = sim.stream[5];
    p1.x[CompCO2] = 0.05;
    p1.x[CompCO] = 0.15;
    p1.x[CompH2] = 0.45;
    p1.x[CompCH4] = 0.05;
    p1.x[CompN2] = 0.04;
    p1.x[CompH2O] = 0.26;
    SetStream(sim, 6, 900.0, 19.0, 0.5, 2);
    sim.stream[6].x[CompN2] = 0.3;
    sim.stream[6].x[CompH2O] = 0.7;
    sim.stream[6].Q = 2.0;
    return sim;
}

}  // namespace korvix::test
