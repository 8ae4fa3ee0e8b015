// Writes the example cases: each is built here as a user would enter it (streams, fuel,
// unknowns with start values near the answer, target functions) and saved with the program's
// own writers, so the files are exactly what the desktop program would save.
//
// Usage: generate-examples FOLDER
#include "casemodel/Clock.h"
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "streams/FuelCalculation.h"
#include "streams/StreamRoutines.h"
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>

using namespace korvix;

namespace {

// Prints every message, so that a fuel or file error shows while generating.
class PrintingFrontend : public Frontend {
public:
    void message(const std::string& text, const std::string&) override { std::cerr << "message: " << text << "\n"; }
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// A clock fixed at one moment, so that regenerated files differ only where a case changed.
class FixedClock : public Clock {
public:
    double SecondsOfDay() override { return 12 * 3600.0; }
    DateTime Now() override { return {2026, 12, 30, 12, 0, 0}; }
};

struct Generator {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;  // decimal point: the examples are written with "."
    PrintingFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock, ""};
    bool ok = true;

    // An empty case: no fuel, every stream at 25 °C and 1.013 bar with nothing in it.
    void Reset()
    {
        ResetAll(sim, frontend);
        sim.fuel.fuelType = "Gas";
        for (int s = 1; s <= StreamCount; ++s) SetStream(s, 25, 1.013, 0, 0, {});
    }

    // Conditions as typed: temperature in °C, pressure in bar, ratio in kmol, heat in MJ.
    void SetStream(int s, double celsius, double bar, double kmol, double MJ,
                   std::initializer_list<std::pair<int, double>> moleFractions)
    {
        Stream& st = sim.stream[static_cast<std::size_t>(s)];
        st.T = ToKelvin(celsius);
        st.P = bar;
        st.ratio = kmol;
        st.Q = MJ;
        if (moleFractions.size() == 0) return;
        st.x.fill(0);
        for (const auto& [c, x] : moleFractions) st.x[static_cast<std::size_t>(c)] = x;
        MoleToMassFractions(sim, s);
    }

    void Unknown(int id)
    {
        const int s = StreamOf(id), item = ItemOf(id);
        if (item <= ComponentCount) sim.ticks[static_cast<std::size_t>(s)].fraction[static_cast<std::size_t>(item)] = true;
        else sim.ticks[static_cast<std::size_t>(s)].condition[static_cast<std::size_t>(item - ComponentCount)] = true;
    }
    void Unknowns(std::initializer_list<int> ids)
    {
        for (int id : ids) Unknown(id);
    }
    void Equations(std::initializer_list<int> ids)
    {
        for (int id : ids) sim.equationTick[static_cast<std::size_t>(id)] = true;
    }

    void Save(const std::string& name)
    {
        GetListV(sim);
        GetListE(sim);
        session.fileDialogMode = SaveSimulationMode;
        if (!WriteSimulationFile(session, name).ok) ok = false;
        std::cout << name << ": " << sim.nV << " unknowns, " << sim.nE << " target functions\n";
    }
};

// A bituminous coal, as received: 8 % moisture, 12 % ash; MAF 84 % C, 5.5 % H, 7 % O, 1.5 % N,
// 2 % S. The AR ultimate analysis carries the moisture's H and O.
void EnterBituminousCoal(Generator& g)
{
    FuelProperties& f = g.sim.fuel;
    f.fuelType = "Coal";
    const double proximate[5] = {0, 0.4500, 0.3500, 0.0800, 0.1200};  // FC, VM, moisture, ash
    const double ultimate[7] = {0, 0.6720, 0.1270, 0.0530, 0.0120, 0.0160, 0.1200};  // C, O, H, N, S, ash
    for (int i = 1; i <= 4; ++i) f.proximate[static_cast<std::size_t>(i)][0] = proximate[i];
    for (int i = 1; i <= 6; ++i) f.ultimate[static_cast<std::size_t>(i)][0] = ultimate[i];
    g.sim.proximateBasis = BasisAR;
    g.sim.ultimateBasis = BasisAR;
    f.lhvEntered = 34500;  // kJ/kg MAF
    TransferCoal(g.sim, 1, g.frontend);
}

// A heavy fuel oil: no moisture, no ash; 85.2 % C, 10.5 % H, 3.5 % S, 0.6 % N, 0.2 % O.
void EnterHeavyFuelOil(Generator& g)
{
    FuelProperties& f = g.sim.fuel;
    f.fuelType = "Oil";
    const double proximate[5] = {0, 0.1000, 0.9000, 0, 0};
    const double ultimate[7] = {0, 0.8520, 0.0020, 0.1050, 0.0060, 0.0350, 0};
    for (int i = 1; i <= 4; ++i) f.proximate[static_cast<std::size_t>(i)][0] = proximate[i];
    for (int i = 1; i <= 6; ++i) f.ultimate[static_cast<std::size_t>(i)][0] = ultimate[i];
    g.sim.proximateBasis = BasisAR;
    g.sim.ultimateBasis = BasisAR;
    f.lhvEntered = 40200;  // kJ/kg
    TransferCoal(g.sim, 1, g.frontend);
}

// 95 % oxygen from an air separation unit.
void OxygenFeed(Generator& g, int s, double celsius, double bar, double kmol)
{
    g.SetStream(s, celsius, bar, kmol, 0, {{CompO2, 0.9500}, {CompN2, 0.0100}, {CompAr, 0.0400}});
}

void SteamFeed(Generator& g, int s, double celsius, double bar, double kmol)
{
    g.SetStream(s, celsius, bar, kmol, 0, {{CompH2O, 1.0}});
}

// Start values of a raw gas from an oxygen-blown gasifier.
void RawGasStart(Generator& g, double celsius, double bar, double kmol, double lossMJ)
{
    g.SetStream(Product1, celsius, bar, kmol, lossMJ,
                {{CompCO2, 0.0500}, {CompCO, 0.5500}, {CompH2, 0.2800}, {CompCH4, 0.0010}, {CompN2, 0.0100},
                 {CompAr, 0.0100}, {CompH2O, 0.0925}, {CompH2S, 0.0050}, {CompCOS, 0.0005}, {CompNH3, 0.0005},
                 {CompHCN, 0.0005}});
}

// The unknown fractions of the raw gas and the target functions that fix them.
void RawGasSystem(Generator& g)
{
    g.Unknowns({501, 502, 503, 504, 509, 510, 518, 514, 515, 512, 513, 524});
    g.Equations({22, 23, 24, 25, 26, 10, 31, 34, 38, 39, 41, 42, 43});
}

void CoalGasifier(Generator& g, bool fixedOutletTemperature)
{
    g.Reset();
    EnterBituminousCoal(g);
    g.SetStream(1, 25, 30, 1.0, 0, {});
    OxygenFeed(g, 2, 25, 30, fixedOutletTemperature ? 1.9000 : 1.8000);
    SteamFeed(g, 3, 350, 30, 0.3500);
    RawGasStart(g, 1400, 30, 6.5, 40);
    g.SetStream(6, 1400, 30, 0.1, 0, {{CompAsh, 1.0}});  // the slag, at the gasifier temperature
    RawGasSystem(g);
    g.Unknown(624);   // ash ratio, by the ash balance
    g.Equations({21});
    if (fixedOutletTemperature) {
        g.Unknown(224);  // the oxygen that gives 1400 °C
        g.Save("02-coal-gasifier-1400C.kos");
    } else {
        g.Unknown(522);  // the outlet temperature, by the heat balance
        g.Save("01-coal-gasifier.kos");
    }
}

void OilGasifier(Generator& g)
{
    g.Reset();
    EnterHeavyFuelOil(g);
    g.SetStream(1, 150, 50, 1.0, 0, {});
    OxygenFeed(g, 2, 25, 50, 3.3000);
    SteamFeed(g, 3, 400, 50, 1.2000);
    RawGasStart(g, 1350, 50, 10, 40);
    RawGasSystem(g);
    g.Unknown(522);
    g.Save("03-oil-gasifier.kos");
}

void SteamReformer(Generator& g)
{
    g.Reset();
    g.SetStream(1, 500, 30, 1.0, 250,
                {{CompCH4, 0.9300}, {5, 0.0400}, {6, 0.0100}, {CompCO2, 0.0100}, {CompN2, 0.0100}});
    SteamFeed(g, 3, 500, 30, 3.1500);
    g.SetStream(Product1, 850, 28, 5.0, 0,
                {{CompCO2, 0.0500}, {CompCO, 0.0800}, {CompH2, 0.4500}, {CompCH4, 0.0300}, {CompN2, 0.0020},
                 {CompH2O, 0.3880}});
    g.Unknowns({501, 502, 503, 504, 509, 518, 524, 125});  // the raw gas and the reformer duty
    g.Equations({22, 23, 24, 9, 31, 34, 38, 39});
    g.Save("04-steam-reformer.kos");
}

void AirCompressor(Generator& g)
{
    g.Reset();
    const auto air = {std::pair{CompN2, 0.7808}, std::pair{CompO2, 0.2095}, std::pair{CompAr, 0.0093},
                      std::pair{CompCO2, 0.0004}};
    g.SetStream(1, 25, 1.013, 1.0, 5, air);
    g.SetStream(Product1, 200, 6, 1.0, 0, air);
    g.Unknowns({522, 125});  // outlet temperature and the work put in
    g.Equations({40, 34});
    g.Save("05-air-compressor.kos");
}

void FuelAndStreamFiles(Generator& g)
{
    g.Reset();
    EnterBituminousCoal(g);
    if (!WriteFuelFile(g.session, "06-bituminous-coal.kof").ok) g.ok = false;
    OxygenFeed(g, 2, 25, 30, 1.0);
    if (!WriteStreamFile(g.session, 2, "06-oxygen-95.kog").ok) g.ok = false;
    SteamFeed(g, 3, 350, 30, 1.0);
    if (!WriteStreamFile(g.session, 3, "06-steam-30bar-350C.kog").ok) g.ok = false;
    std::cout << "06-bituminous-coal.kof, 06-oxygen-95.kog, 06-steam-30bar-350C.kog\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: generate-examples FOLDER\n";
        return 64;
    }
    // The files name themselves in their headers, so they are written from inside the folder.
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        std::cerr << "generate-examples: cannot enter " << argv[1] << ": " << ec.message() << "\n";
        return 1;
    }
    Generator g;
    CoalGasifier(g, false);
    CoalGasifier(g, true);
    OilGasifier(g);
    SteamReformer(g);
    AirCompressor(g);
    FuelAndStreamFiles(g);
    return g.ok ? 0 : 1;
}
