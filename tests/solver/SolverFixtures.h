// Cases of the input-check and Newton tests, built on a session bench (support/SessionBench.h).
#pragma once
#include "support/SessionBench.h"

namespace korvix::test {

// Methane and steam over a reformer at 900 °C and 20 bar: Product 1's CO2, CO, H2, CH4 and H2O
// fractions, its ratio and the heat put into Feed 1 unknown, against the C, O and H balances,
// the sum of Product 1's fractions, the heat balance and the CO-shift and steam-reforming
// equilibria. Start values are a rough guess of a reformed gas.
inline void BuildReformerCase(SessionBench& b)
{
    SimulationCase& sim = b.sim;
    auto conditions = [&](int s, double celsius, double bar, double ratio) {
        sim.stream[s].T = ToKelvin(celsius);
        sim.stream[s].P = bar;
        sim.stream[s].ratio = ratio;
    };
    sim.fuel.fuelType = "Gas";
    sim.stream[1].x[CompCH4] = 1.0;
    sim.stream[1].w[CompCH4] = 1.0;
    conditions(1, 400.0, 20.0, 1.0);
    sim.stream[3].x[CompH2O] = 1.0;
    sim.stream[3].w[CompH2O] = 1.0;
    conditions(3, 500.0, 20.0, 3.0);
    Stream& gas = sim.stream[Product1];
    gas.x[CompCO2] = 0.05;
    gas.x[CompCO] = 0.1;
    gas.x[CompH2] = 0.5;
    gas.x[CompCH4] = 0.05;
    gas.x[CompH2O] = 0.3;
    conditions(Product1, 900.0, 20.0, 5.0);
    b.Lists({501, 502, 503, 504, 518, 524, 125}, {22, 23, 24, 31, EqHeatBalance, EqCOShift, EqSteamReforming});
}

}  // namespace korvix::test
