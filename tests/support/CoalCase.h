// A real gasification case for tests, benchmarks and the batch program: an oxygen-blown,
// steam-moderated entrained-flow gasifier on a bituminous coal.
//
//   Feed 1  coal, proximate and ultimate analysis as received, 1 kmol at 25 °C and 30 bar
//   Feed 2  oxygen 95 % (N2 2 %, Ar 3 %) at 25 °C and 30 bar
//   Feed 3  steam at 300 °C and 30 bar
//   Product 1  raw gas at 30 bar: fractions of CO2, CO, H2, CH4, N2, Ar, NH3, HCN, H2S, COS and
//              H2O, its temperature and its ratio unknown; 40 MJ heat loss (about 2 % of the coal's heating value)
//   Product 2  the ash at 1400 °C, its ratio unknown
//
// 14 unknowns against 14 target functions: the Ar and ash component balances, the five element
// balances, the sum of Product 1's fractions, the heat balance, the CO-shift and steam-reforming
// equilibria and the NH3, HCN and COS formation. The start values are rounded values of the
// solution, as a case file saved after a run holds them. The solution: 6.88 kmol of raw gas at
// 1406 °C with CO 55.1 %, H2 31.2 %, CO2 4.0 %, H2O 7.4 %, CH4 0.012 %; 0.088 kmol of ash.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "streams/FuelCalculation.h"
#include "streams/StreamRoutines.h"

namespace korvix::test {

// The settings the example cases run with: MAXIT 50, TOLABS 1E-10, TOLREL 0.01.
inline ProgramSettings CoalCaseSettings()
{
    ProgramSettings settings;
    settings.MAXIT = 50;
    settings.TOLABS = 1E-10;
    settings.TOLREL = 0.01;
    settings.EXPORT = "Vertical";
    return settings;
}

// Replaces sim by the coal gasification case, with its ticks and list vectors (not yet checked:
// CheckInput builds ListC and the component counts).
inline void BuildCoalCase(SimulationCase& sim)
{
    sim = SimulationCase{};
    InitializeCase(sim);

    // Bituminous coal, as received. The ultimate analysis includes the moisture's H and O.
    FuelProperties& fuel = sim.fuel;
    fuel.fuelType = "Coal";
    const double proximate[5] = {0, 0.50, 0.30, 0.08, 0.12};                   // FC, VM, moisture, ash
    const double ultimate[7] = {0, 0.669, 0.140, 0.050, 0.012, 0.009, 0.120};  // C, O, H, N, S, ash
    for (int i = 1; i <= 4; ++i) fuel.proximate[i][BasisEntered] = proximate[i];
    for (int i = 1; i <= 6; ++i) fuel.ultimate[i][BasisEntered] = ultimate[i];
    sim.proximateBasis = BasisAR;
    sim.ultimateBasis = BasisAR;
    SilentFrontend quiet;
    TransferCoal(sim, 1, quiet);

    auto conditions = [&](int s, double celsius, double bar, double ratio) {
        sim.stream[s].T = ToKelvin(celsius);
        sim.stream[s].P = bar;
        sim.stream[s].ratio = ratio;
    };
    conditions(1, 25.0, 30.0, 1.0);

    Stream& oxygen = sim.stream[2];
    oxygen.x[CompO2] = 0.95;
    oxygen.x[CompN2] = 0.02;
    oxygen.x[CompAr] = 0.03;
    conditions(2, 25.0, 30.0, 1.74);
    MoleToMassFractions(sim, 2);

    sim.stream[3].x[CompH2O] = 1.0;
    conditions(3, 300.0, 30.0, 0.9);
    MoleToMassFractions(sim, 3);

    // Raw gas near the solution.
    Stream& gas = sim.stream[Product1];
    struct Start {
        int c;
        double x;
    };
    const Start raw[] = {{CompCO2, 0.040},  {CompCO, 0.55},    {CompH2, 0.31},    {CompCH4, 0.0001},
                         {CompN2, 0.007},   {CompAr, 0.0076},  {CompNH3, 0.0027}, {CompHCN, 0.0027},
                         {CompH2S, 0.0027}, {CompCOS, 0.0003}, {CompH2O, 0.074}};
    for (const Start& r : raw) gas.x[r.c] = r.x;
    conditions(Product1, 1400.0, 30.0, 6.9);
    gas.Q = 40.0;
    MoleToMassFractions(sim, Product1);

    Stream& ash = sim.stream[6];
    ash.x[CompAsh] = 1.0;
    conditions(6, 1400.0, 30.0, 0.088);
    MoleToMassFractions(sim, 6);

    // Unknowns: Product 1's fractions, temperature and ratio; Product 2's ratio.
    for (const Start& r : raw) sim.ticks[Product1].fraction[r.c] = true;
    sim.ticks[Product1].condition[CondTemperature] = true;
    sim.ticks[Product1].condition[CondRatio] = true;
    sim.ticks[6].condition[CondRatio] = true;

    const int equations[] = {CompAr,    CompAsh,          22, 23, 24, 25, 26, EqFirstSum + Product1 - 1, EqHeatBalance,
                             EqCOShift, EqSteamReforming, 41, 42, 43};
    for (const int e : equations) sim.equationTick[e] = true;
    GetListV(sim);
    GetListE(sim);
}

}  // namespace korvix::test
