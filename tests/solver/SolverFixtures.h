// A session around a case for the input-check and Newton tests, with a recording frontend.
#pragma once
#include "casemodel/Session.h"
#include "support/CoalCase.h"
#include "support/RecordingFrontend.h"
#include <string>
#include <vector>

namespace korvix::test {

class StillClock : public Clock {
public:
    double seconds = 1000.0;
    double SecondsOfDay() override { return seconds; }
    DateTime Now() override { return {}; }
};

struct SolverBench {
    SimulationCase sim;
    ProgramSettings settings = CoalCaseSettings();
    Regional regional;
    RecordingFrontend frontend;
    StillClock clock;
    Session session{sim, settings, regional, frontend, clock};

    SolverBench() { InitializeCase(sim); }
    SolverBench(const SolverBench&) = delete;
    SolverBench& operator=(const SolverBench&) = delete;

    // Sets the list vectors directly, as the main window builds them from the ticks.
    void Lists(std::vector<int> variables, std::vector<int> equations)
    {
        sim.nV = static_cast<int>(variables.size());
        sim.nE = static_cast<int>(equations.size());
        for (std::size_t i = 0; i < variables.size(); ++i) sim.ListV[i + 1] = variables[i];
        for (std::size_t i = 0; i < equations.size(); ++i) sim.ListE[i + 1] = equations[i];
    }

    // The calls of the frontend in order, as "kind number text" lines.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> out;
        for (const auto& c : frontend.calls) out.push_back(c.kind + " " + std::to_string(c.number) + " " + c.text);
        return out;
    }
};

// Methane and steam over a reformer at 900 °C and 20 bar: Product 1's CO2, CO, H2, CH4 and H2O
// fractions, its ratio and the heat put into Feed 1 unknown, against the C, O and H balances,
// the sum of Product 1's fractions, the heat balance and the CO-shift and steam-reforming
// equilibria. Start values are a rough guess of a reformed gas.
inline void BuildReformerCase(SolverBench& b)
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

} // namespace korvix::test
