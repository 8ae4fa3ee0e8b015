// Writes the example cases: each is built here as a user would enter it (streams, fuel,
// unknowns with start values near the answer, target functions) and saved with the program's
// own writers, so the files are exactly what the desktop program would save.
//
// Usage: generate-examples FOLDER [PREFIX]
// With a PREFIX ("07") only the examples whose file names start with it are written.
#include "casemodel/Clock.h"
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "solver/CaseTemplates.h"
#include "streams/FuelCalculation.h"
#include "streams/StreamRoutines.h"
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace korvix;

namespace {

// Prints every message, so that a fuel or file error shows while generating.
class PrintingFrontend : public Frontend {
public:
    void message(const std::string& text, const std::string&) override { std::cerr << "message: " << text << "\n"; }
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::No; }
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
    std::string only;  // write only the files whose names start with this

    bool Wanted(const std::string& name) const { return name.rfind(only, 0) == 0; }

    // An empty case: no fuel, every stream at 25 °C and 1.013 bar with nothing in it.
    void Reset() { case_builder::EmptyCase(sim, frontend); }

    void SetStream(int s, double celsius, double bar, double kmol, double MJ,
                   std::initializer_list<std::pair<int, double>> moleFractions)
    {
        case_builder::SetStream(sim, s, celsius, bar, kmol, MJ, moleFractions);
    }
    void Unknown(int id) { case_builder::Unknowns(sim, {id}); }
    void Unknowns(std::initializer_list<int> ids) { case_builder::Unknowns(sim, ids); }
    void Equations(std::initializer_list<int> ids) { case_builder::Equations(sim, ids); }

    void Save(const std::string& name)
    {
        if (!Wanted(name)) return;
        case_builder::MakeLists(sim);
        session.fileDialogMode = SaveSimulationMode;
        if (!WriteSimulationFile(session, name).ok) ok = false;
        std::cout << name << ": " << sim.nV << " unknowns, " << sim.nE << " target functions\n";
    }
};

void CoalGasifier(Generator& g, bool fixedOutletTemperature)
{
    case_builder::CoalGasifier(g.sim, g.frontend, fixedOutletTemperature);
    g.Save(fixedOutletTemperature ? "02-coal-gasifier-1400C.kos" : "01-coal-gasifier.kos");
}

void OilGasifier(Generator& g)
{
    case_builder::OilGasifier(g.sim, g.frontend);
    g.Save("03-oil-gasifier.kos");
}

void SteamReformer(Generator& g)
{
    case_builder::SteamReformer(g.sim, g.frontend);
    g.Save("04-steam-reformer.kos");
}

void AirCompressor(Generator& g)
{
    case_builder::AirCompressor(g.sim, g.frontend);
    g.Save("05-air-compressor.kos");
}

void FuelAndStreamFiles(Generator& g)
{
    if (!g.Wanted("06")) return;
    g.Reset();
    case_builder::EnterBituminousCoal(g.sim, g.frontend);
    if (!WriteFuelFile(g.session, "06-bituminous-coal.kof").ok) g.ok = false;
    case_builder::OxygenFeed(g.sim, 2, 25, 30, 1.0);
    if (!WriteStreamFile(g.session, 2, "06-oxygen-95.kog").ok) g.ok = false;
    case_builder::SteamFeed(g.sim, 3, 350, 30, 1.0);
    if (!WriteStreamFile(g.session, 3, "06-steam-30bar-350C.kog").ok) g.ok = false;
    std::cout << "06-bituminous-coal.kof, 06-oxygen-95.kog, 06-steam-30bar-350C.kog\n";
}

// Texaco pilot run I-1 (Wen and Chaung, "Entrainment coal gasification modeling", Ind. Eng.
// Chem. Process Des. Dev. 18(4), 1979, 684-695), as transcribed in a public modelling
// repository; the figures should be checked against the paper before they are quoted. The case
// is on a basis of one hour of the run: a ratio of 1 kmol stands for 1 kmol/h, a heat of 1 MJ
// for 1 MJ/h.
namespace texaco {
constexpr double FuelGramsPerSecond = 76.66, OxygenGramsPerSecond = 66.36, SteamGramsPerSecond = 18.48;
constexpr double SecondsPerHour = 3600;
constexpr double FuelKelvin = 505, OxygenKelvin = 298, SteamKelvin = 697;
constexpr double OutletCelsius = 1370;
constexpr double PressureBar = 24 * 1.01325;  // 24 atm
constexpr double HeatingValueMF = 29800;      // HHV, dry [kJ/kg]
constexpr double HeatLossShare = 0.03;        // of the fuel's heating value
constexpr double CarbonConversion = 0.9864;
// Dry ultimate analysis [mass fractions]; the chlorine, 0.37 %, is counted with the ash.
constexpr double C = 0.7405, H = 0.0625, N = 0.0071, S = 0.0177, O = 0.0132, Ash = 0.1553 + 0.0037;
// The proximate analysis is not given: 30 % volatile matter on the dry basis (35.7 % MAF) is
// assumed, which sets only the heat capacity of the fuel.
constexpr double VolatileMF = 0.30;
}

// Dry H-coal liquefaction residue of an Illinois No. 6 coal: proximate and ultimate analysis
// moisture free. The lower heating value (MAF) is the dry HHV less the heat of condensation of
// the water its hydrogen forms, per kg of MAF fuel.
void EnterLiquefactionResidue(Generator& g)
{
    using namespace texaco;
    FuelProperties& f = g.sim.fuel;
    f.fuelType = "Coal";
    const double proximate[5] = {0, 1 - VolatileMF - Ash, VolatileMF, 0, Ash};
    const double ultimate[7] = {0, C, O, H, N, S, Ash};
    for (int i = 1; i <= 4; ++i) f.proximate[static_cast<std::size_t>(i)][0] = proximate[i];
    for (int i = 1; i <= 6; ++i) f.ultimate[static_cast<std::size_t>(i)][0] = ultimate[i];
    g.sim.proximateBasis = BasisMF;
    g.sim.ultimateBasis = BasisMF;
    const ComponentTable& D = g.sim.Data;
    const double condensation = (H / D[CompH2].MW) * (D[CompH2O].H0 - D[CompH2OLiquid].H0);  // kJ/kg dry
    f.lhvEntered = std::round((HeatingValueMF - condensation) / (1 - Ash));
    TransferCoal(g.sim, 1, g.frontend);
}

void TexacoRun(Generator& g, bool fixedOutletTemperature)
{
    using namespace texaco;
    g.Reset();
    EnterLiquefactionResidue(g);
    const double fuelKg = FuelGramsPerSecond * SecondsPerHour / 1000;
    double meanMW = 0;
    for (int c = 1; c <= ComponentCount; ++c) meanMW += g.sim.stream[1].x[static_cast<std::size_t>(c)] * g.sim.Data[c].MW;
    g.SetStream(1, ToCelsius(FuelKelvin), PressureBar, fuelKg / meanMW, 0, {});
    g.SetStream(2, ToCelsius(OxygenKelvin), PressureBar,
                OxygenGramsPerSecond * SecondsPerHour / 1000 / g.sim.Data[CompO2].MW, 0, {{CompO2, 1.0}});
    case_builder::SteamFeed(g.sim, 3, ToCelsius(SteamKelvin), PressureBar, SteamGramsPerSecond * SecondsPerHour / 1000 / g.sim.Data[CompH2O].MW);

    const double heatLossMJ = HeatLossShare * HeatingValueMF * fuelKg / 1000;
    // Start values: the measured dry gas with some steam.
    g.SetStream(Product1, OutletCelsius, PressureBar, 17.5, fixedOutletTemperature ? 250 : heatLossMJ,
                {{CompCO2, 0.0300}, {CompCO, 0.5400}, {CompH2, 0.3700}, {CompCH4, 0.0010}, {CompN2, 0.0020},
                 {CompH2O, 0.0460}, {CompH2S, 0.0080}, {CompCOS, 0.0008}, {CompNH3, 0.0011}, {CompHCN, 0.0011}});
    g.SetStream(6, OutletCelsius, PressureBar, 0.44, 0, {{CompAsh, 1.0}});  // the slag
    // The unconverted carbon, at the outlet temperature.
    const double carbonKmol = C * fuelKg / g.sim.Data[CompC].MW * (1 - CarbonConversion);
    g.SetStream(7, OutletCelsius, PressureBar, carbonKmol, 0, {{CompC, 1.0}});

    g.Unknowns({501, 502, 503, 504, 509, 518, 514, 515, 512, 513, 524, 624});
    g.Equations({21, 22, 23, 24, 25, 26, 31, 34, 38, 39, 41, 42, 43});
    if (fixedOutletTemperature) {
        g.Unknown(525);  // the heat loss that the measured outlet temperature implies
        g.Save("07-texaco-run-I-1-1370C.kos");
    } else {
        g.Unknown(522);  // the outlet temperature, by the heat balance with 3 % heat loss
        g.Save("07-texaco-run-I-1.kos");
    }
}

void TexacoNotes(Generator& g)
{
    const std::string name = "07-texaco-run-I-1.txt";
    if (!g.Wanted(name)) return;
    const std::vector<std::string> lines = {
        "Examples 07: Texaco pilot run I-1",
        "",
        "Source: Wen and Chaung, \"Entrainment coal gasification modeling\",",
        "Ind. Eng. Chem. Process Des. Dev. 18(4) (1979) 684-695, run I-1, as transcribed in a",
        "public modelling repository. Check the figures against the paper before quoting them.",
        "",
        "Fuel: H-coal liquefaction residue of Illinois No. 6 coal, dry ultimate analysis",
        "C 74.05, H 6.25, N 0.71, S 1.77, O 1.32, ash 15.53, Cl 0.37 % (the Cl is counted with",
        "the ash: 15.90 %); HHV 29.8 MJ/kg dry, entered as the LHV of the MAF fuel (the dry HHV",
        "less the heat of condensation of the water its hydrogen forms, per kg MAF).",
        "The proximate analysis is not given: 30 % volatile matter (dry) is assumed; it sets only",
        "the heat capacity of the fuel.",
        "",
        "Run: fuel 76.66 g/s at 505 K, oxygen 66.36 g/s at 298 K (taken as pure O2), steam",
        "18.48 g/s at 697 K, 24 atm (24.32 bar); heat loss 3 % of the fuel's heating value (HHV);",
        "carbon conversion 98.64 %, the unconverted carbon as Product 3, the ash as Product 2.",
        "The cases are on a basis of one hour: 1 kmol stands for 1 kmol/h, 1 MJ for 1 MJ/h.",
        "",
        "Measured: outlet 1370 deg C; dry gas CO 57.57, H2 39.13, CO2 2.95, CH4 0.12, H2S 0.06,",
        "N2 0.12 %.",
        "",
        "07-texaco-run-I-1.kos        outlet temperature from the heat balance (3 % heat loss)",
        "07-texaco-run-I-1-1370C.kos  outlet temperature fixed at 1370 deg C; the heat loss that",
        "                             closes the heat balance is the unknown",
    };
    if (!WriteTextLines(name, lines).ok) g.ok = false;
    std::cout << name << "\n";
}


// The rubberwood downdraft gasifier of Jayah, Aye, Fuller and Stewart, "Computer simulation of a
// downdraft wood gasifier for tea drying", Biomass and Bioenergy 25(5) (2003) 459-469: nine runs,
// the figures as transcribed from the paper's tables by a third party; they should be checked
// against the paper before they are quoted. Each case is on a basis of 100 kg of dry wood.
namespace downdraft {
constexpr double DryWoodKg = 100;
// The dry wood is the biomass template's (case_builder::EnterDryWood): ultimate C 50.6, H 6.5,
// O 42.0 (by difference), N 0.2, ash 0.7, S 0; proximate VM 80.1, FC 19.2, ash 0.7.
constexpr double HeatingValueMF = 19600;  // HHV, dry [kJ/kg]
constexpr double HeatLossShare = 0.128;   // of the energy input, the wood's HHV
constexpr double AirKelvin = 300, OutletKelvin = 1150;
constexpr double PressureBar = 1.013;
// Air as 21 % O2 and 79 % N2: the measured N2 includes the argon.
constexpr double AirO2 = 0.21, AirN2 = 0.79;

struct Run {
    int number;
    double moisturePercentDry;  // kg water per 100 kg dry wood
    double airPerWetWood;       // kg air per kg wood as fed (wet)
    double CO, H2, CO2, CH4, N2;  // dry gas, vol %
};
constexpr Run Runs[] = {
    {1, 18.5, 2.03, 19.6, 17.2, 9.9, 1.4, 51.9}, {2, 16.0, 2.20, 20.2, 18.3, 9.7, 1.1, 50.7},
    {3, 14.7, 2.37, 19.4, 17.2, 9.7, 1.1, 52.6}, {4, 16.0, 1.96, 18.4, 17.0, 10.6, 1.3, 52.7},
    {5, 15.2, 2.12, 19.7, 13.2, 10.8, 1.3, 55.0}, {6, 14.0, 2.29, 18.9, 12.5, 8.5, 1.2, 59.1},
    {7, 14.7, 1.86, 19.1, 15.5, 11.4, 1.1, 52.9}, {8, 13.8, 2.04, 22.1, 12.7, 10.5, 1.3, 53.4},
    {9, 12.5, 2.36, 19.1, 13.0, 10.7, 1.2, 56.0},
};
const std::string Folder = "validation/downdraft-jayah-2003/";
} // namespace downdraft

// The dry rubberwood, moisture free, as the biomass template enters it.
void EnterRubberwood(Generator& g) { case_builder::EnterDryWood(g.sim, g.frontend); }

// One run: the wood (Feed 1), the air (Feed 2) and the wood's moisture as liquid water (Feed 3),
// all at 300 K; the gas (Product 1) and the ash (Product 2). Every carbon atom of the wood leaves
// in the gas: the char is not modelled. The CO shift and steam reforming hold in the gas.
void DowndraftRun(Generator& g, const downdraft::Run& run, bool fixedOutletTemperature)
{
    using namespace downdraft;
    g.Reset();
    EnterRubberwood(g);
    const ComponentTable& D = g.sim.Data;
    double meanMW = 0;
    for (int c = 1; c <= ComponentCount; ++c) meanMW += g.sim.stream[1].x[static_cast<std::size_t>(c)] * D[c].MW;
    const double waterKg = DryWoodKg * run.moisturePercentDry / 100;
    const double airKmol = run.airPerWetWood * (DryWoodKg + waterKg) / (AirO2 * D[CompO2].MW + AirN2 * D[CompN2].MW);
    g.SetStream(1, ToCelsius(AirKelvin), PressureBar, DryWoodKg / meanMW, 0, {});
    g.SetStream(2, ToCelsius(AirKelvin), PressureBar, airKmol, 0, {{CompO2, AirO2}, {CompN2, AirN2}});
    g.SetStream(3, ToCelsius(AirKelvin), PressureBar, waterKg / D[CompH2O].MW, 0, {{CompH2O, 1.0}});

    const double heatLossMJ = HeatLossShare * HeatingValueMF * DryWoodKg / 1000;
    // Start values: a raw producer gas near equilibrium at the outlet temperature.
    const double gasKmol = airKmol * AirN2 / 0.45;
    g.SetStream(Product1, ToCelsius(OutletKelvin), PressureBar, gasKmol, heatLossMJ,
                {{CompCO2, 0.0900}, {CompCO, 0.2200}, {CompH2, 0.1900}, {CompCH4, 0.0010}, {CompN2, 0.4500},
                 {CompH2O, 0.0490}});
    g.SetStream(6, ToCelsius(OutletKelvin), PressureBar, 0.007, 0, {{CompAsh, 1.0}});  // the ash

    g.Unknowns({501, 502, 503, 504, 509, 518, 524, 624});
    g.Equations({21, 22, 23, 24, 25, 31, 34, 38, 39});
    const std::string name = Folder + "run-" + std::to_string(run.number);
    if (fixedOutletTemperature) {
        g.Unknown(525);  // the heat loss that the outlet temperature implies
        g.Save(name + "-1150K.kos");
    } else {
        g.Unknown(522);  // the outlet temperature, by the heat balance with 12.8 % heat loss
        g.Save(name + ".kos");
    }
}

// A number as a person writes it in a measured-values file: "." and at most the digits given.
std::string Measured(double value)
{
    std::string text = GeneralNumber(value, ".");
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!text.empty() && text[0] == '.') text.insert(0, "0");
    return text;
}

void DowndraftMeasured(Generator& g, const downdraft::Run& run)
{
    using namespace downdraft;
    const std::string base = "run-" + std::to_string(run.number);
    const std::string name = Folder + base + ".kvm";
    if (!g.Wanted(name)) return;
    const std::vector<std::string> lines = {
        "KORVIX measured values",
        "Run = Jayah et al. (2003), run " + std::to_string(run.number),
        "Basis = dry",
        "CO = " + Measured(run.CO),
        "H2 = " + Measured(run.H2),
        "CO2 = " + Measured(run.CO2),
        "CH4 = " + Measured(run.CH4),
        "N2 = " + Measured(run.N2),
        "Case = Downdraft heat balance | " + base + ".kos",
        "Case = Downdraft 1150 K | " + base + "-1150K.kos",
    };
    if (!WriteTextLines(name, lines).ok) g.ok = false;
    std::cout << name << "\n";
}

void DowndraftNotes(Generator& g)
{
    using namespace downdraft;
    const std::string name = Folder + "README.txt";
    if (!g.Wanted(name)) return;
    const std::vector<std::string> lines = {
        "Downdraft gasifier for tea drying: nine runs with rubberwood",
        "",
        "Source: Jayah, Aye, Fuller and Stewart, \"Computer simulation of a downdraft wood",
        "gasifier for tea drying\", Biomass and Bioenergy 25(5) (2003) 459-469. The figures were",
        "transcribed from the paper's tables by a third party; check them against the paper",
        "before quoting them.",
        "",
        "Wood, dry basis: proximate VM 80.1, FC 19.2, ash 0.7 %; ultimate C 50.6, H 6.5,",
        "O 42.0 (by difference), N 0.2, ash 0.7, S 0 %; HHV 19.6 MJ/kg dry, entered as the LHV",
        "of the MAF wood: 19 600 less the heat of condensation of the water its hydrogen forms",
        "(1 419 kJ/kg dry), divided by 0.993 (the MAF share): 18 309 kJ/kg MAF.",
        "",
        "Each case is on a basis of 100 kg dry wood (Feed 1), with the run's moisture as liquid",
        "water (Feed 3) and air as 21 % O2, 79 % N2 (Feed 2), all at 300 K and 1.013 bar.",
        "Air/fuel: the tabulated ratio is taken as kg air per kg wood as fed (wet). On that basis",
        "the nitrogen-to-carbon ratio of the measured gases needs 82-101 % of the carbon gasified",
        "(mean 92 %); on a dry basis it would need 72-88 %, far more char than the trials' 0.7",
        "and 2.1 kg/h from 18.6 and 20.9 kg/h of dry wood. The trials' own 2.5-3.0 kg air per kg",
        "wood come from other runs and are not used.",
        "Char: all carbon is gasified (no carbon product).",
        "Heat loss: 12.8 % of the energy input (the wood's HHV), 250.88 MJ per 100 kg dry wood,",
        "taken out with Product 1 (its heat). On the MAF LHV basis Korvix holds it is",
        "250.88 MJ / (99.3 kg x 18.309 MJ/kg) = 13.8 % of the MAF wood's LHV.",
        "",
        "run-N.kos        outlet temperature from the heat balance (12.8 % heat loss)",
        "run-N-1150K.kos  outlet temperature fixed at 1150 K; the heat taken out with Product 1",
        "                 that closes the heat balance is the unknown",
        "run-N.kvm        the measured dry gas of run N and the two cases it belongs to",
    };
    if (!WriteTextLines(name, lines).ok) g.ok = false;
    std::cout << name << "\n";
}

void TexacoMeasured(Generator& g)
{
    const std::string name = "07-texaco-run-I-1.kvm";
    if (!g.Wanted(name)) return;
    const std::vector<std::string> lines = {
        "KORVIX measured values",
        "Run = Texaco pilot run I-1",
        "Basis = dry",
        "CO = 57.57",
        "H2 = 39.13",
        "CO2 = 2.95",
        "CH4 = 0.12",
        "H2S = 0.06",
        "N2 = 0.12",
        "Outlet temperature (K) = 1643.15",
        "Case = Texaco I-1 heat balance | 07-texaco-run-I-1.kos",
        "Case = Texaco I-1 1370 C | 07-texaco-run-I-1-1370C.kos",
    };
    if (!WriteTextLines(name, lines).ok) g.ok = false;
    std::cout << name << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: generate-examples FOLDER [PREFIX]\n";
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
    if (argc == 3) g.only = argv[2];
    CoalGasifier(g, false);
    CoalGasifier(g, true);
    OilGasifier(g);
    SteamReformer(g);
    AirCompressor(g);
    FuelAndStreamFiles(g);
    TexacoRun(g, false);
    TexacoRun(g, true);
    TexacoNotes(g);
    TexacoMeasured(g);
    std::filesystem::create_directories(downdraft::Folder, ec);
    for (const downdraft::Run& run : downdraft::Runs) {
        DowndraftRun(g, run, false);
        DowndraftRun(g, run, true);
        DowndraftMeasured(g, run);
    }
    DowndraftNotes(g);
    return g.ok ? 0 : 1;
}
