// The one case the program works on: seven streams, the user's choice of unknowns and target
// functions, the list vectors built from it, the fuel data and the results of the last run.
#pragma once
#include "casemodel/ComponentTable.h"
#include "casemodel/Constants.h"
#include "casemodel/StudySettings.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// Stream numbers 1..7: Feed 1..4, Product 1..3.
inline constexpr int Product1 = 5;

// Conditions of a stream, numbered as in the condition controls.
enum StreamCondition { CondTemperature = 1, CondPressure = 2, CondRatio = 3, CondHeat = 4 };

// Items of a VariableId = 100·stream + item.
inline constexpr int ItemTemperature = 22, ItemPressure = 23, ItemRatio = 24, ItemHeat = 25;

// Target functions by EquationId.
inline constexpr int EqFirstElement = 22, EqFirstSum = 27, EqHeatBalance = 34, EqFirstEquilibrium = 35, EqCOShift = 38,
                     EqSteamReforming = 39, EqCompression = 40, EqFirstFormation = 41, EqDewPoint = 46;

struct Stream {
    std::array<double, ComponentCount + 1> x{};  // mole fractions x[1..21]
    std::array<double, ComponentCount + 1> w{};  // mass fractions w[1..21]
    double T = 0;                                // temperature [K]
    double P = 0;                                // pressure [bar]
    double ratio = 0;                            // amount [kmol]
    double Q = 0;                                // heat put in (feeds) or taken out (products) [MJ]
    std::int16_t componentCount = 0;             // components present, set by the input check
};

// The user's ticks: which quantities are unknown and which target functions hold.
struct StreamTicks {
    std::array<bool, ComponentCount + 1> fraction{};  // [1..21] one tick for mole and mass fraction
    std::array<bool, 5> condition{};                  // [1..4] T, P, ratio, Q
};

// Derived per-stream values, written only by ComputeStreamProperties. The four heats are per
// unit of ratio [MJ/kmol].
struct StreamProperties {
    double fractionSum = 0;
    double amount = 0;
    double mass = 0;
    double enthalpy = 0;
    double combustionHeat = 0;
    double sensibleHeat = 0;
    double formationHeat = 0;
    double combustionPlusSensible = 0;
};

// Basis of a fuel analysis: 0 as entered, 1 MAF, 2 AF, 3 MF, 4 AR.
enum AnalysisBasis { BasisEntered = 0, BasisMAF = 1, BasisAF = 2, BasisMF = 3, BasisAR = 4 };

// What the case's fuel type text names. A coal or an oil enters Feed 1 as the fuel
// pseudo-component; any other text (a gas) leaves the streams as entered.
enum class FuelType { Coal, Oil, Gas };
FuelType FuelTypeOf(const std::string& fuelType);
// A coal or an oil: a fuel that is calculated from its analyses and fed as the pseudo-component.
bool IsSolidOrLiquidFuel(const std::string& fuelType);

// The one fuel of the case; it always belongs to Feed 1. Analyses are mass fractions.
struct FuelProperties {
    std::string fuelType = "Coal";  // "Coal", "Oil" or "Gas"; all but "Oil" is calculated as a coal
    // proximate[i][b]: i = 1 fixed carbon, 2 volatile matter, 3 moisture, 4 ash; 0 the sum of 1..4.
    std::array<std::array<double, 5>, 5> proximate{};
    // ultimate[i][b]: i = 1 C, 2 O, 3 H, 4 N, 5 S, 6 ash; 0 the sum of 1..6.
    std::array<std::array<double, 5>, 7> ultimate{};
    double lhvEntered = 0;       // given lower heating value, MAF basis [kJ/kg]; 0 when none
    double lhvCorrelation1 = 0;  // from the ultimate analysis [kJ/kg]
    double lhvCorrelation2 = 0;  // from the atomic ratios [kJ/kg]
};

// Reactions of the equilibrium relations 35..39 (ReacNr = EquationId − 34).
inline constexpr int ReactionCount = 5;
// Largest temperature approach a relation may take [K], either way.
inline constexpr double MaxApproach = 1000.0;

struct SimulationCase {
    ComponentTable Data;
    std::array<Stream, StreamCount + 1> stream{};           // [1..7]
    std::array<StreamTicks, StreamCount + 1> ticks{};       // [1..7]
    std::array<bool, EquationCount + 1> equationTick{};     // [1..46]
    std::array<StreamProperties, StreamCount + 1> props{};  // [1..7]

    // List vectors, 1-based, with their counts.
    std::array<int, MaxListEntries + 1> ListV{}, ListE{}, ListC{};
    int nV = 0, nE = 0, nC = 0;

    FuelProperties fuel;
    int proximateBasis = 0;  // 1..4, the basis the proximate analysis was entered on; 0 none
    int ultimateBasis = 0;
    bool fuelCalculated = false;

    // Temperature approach [K] of the equilibrium relation of reaction r = 1..5 (EquationId
    // 34 + r): the relation then uses Kp at Product 1's temperature + approach[r]. Empty: no
    // approach, the relation exactly as without one. Set through SetApproach, which never keeps 0.
    std::array<std::optional<double>, ReactionCount + 1> approach{};
    // Lines "Key = value" of the file's "[Additions]" section that this program does not read,
    // kept as they stood so that saving the case again does not lose them.
    std::vector<std::string> unknownAdditions;
    // The sensitivity study kept with the case (empty: none).
    StudySettings study;

    // Results of the last run.
    std::array<double, EquationCount + 1> F{};                                 // ResidualVector
    std::array<std::array<double, EquationCount + 1>, EquationCount + 1> J{};  // Jacobian
    std::array<double, HistoryLength + 1> IterationHistory{};                  // [1..100]
    int iterationCount = 0;
    double Chi = 0;
    double runStartTime = 0;  // clock seconds at the start of the last run
    double runTime = 0;       // duration of the last run [s]
    int CheckResult = 0;
    bool RunAborted = false;
    bool solved = false;

    std::string fileName;        // simulation file the case came from or went to; empty when new
    std::string simulationName;  // bare name shown in the main window's caption
    std::string fuelFileName;    // bare name of the last fuel file read or written
};

// Stream number and item of a VariableId (s = floor(id / 100), item = id − 100·s).
inline int StreamOf(int id) { return id >= 0 ? id / 100 : -((-id + 99) / 100); }
inline int ItemOf(int id) { return id - 100 * StreamOf(id); }

// The temperature [K] at which equilibrium relation EquationId (35..39) takes its Kp: Product 1's
// temperature plus the relation's approach when one is set, Product 1's temperature itself
// otherwise (bit for bit). Product 1's temperature for any other id.
double EquilibriumTemperature(const SimulationCase& sim, int EquationId);
// True when some equilibrium relation has an approach.
bool HasApproach(const SimulationCase& sim);
// Sets the approach of relation EquationId [K]; 0 clears it (an approach of 0 is no approach).
// "" on success, otherwise why not (an id outside 35..39, a value that is no number or beyond
// ±MaxApproach), and nothing changes.
std::string SetApproach(SimulationCase& sim, int EquationId, double dT);

// Clears the run data and refills the component table; streams, ticks and fuel analyses stay.
void InitializeCase(SimulationCase& sim);

class Frontend;
// Empties stream s (1..7); any other s gets a message and changes nothing.
void ResetStream(SimulationCase& sim, int s, Frontend& frontend);

// Clears the fuel analyses and derived values and row 20 of the table (MW 100, "Coal").
void ResetFuelData(SimulationCase& sim);

// Everything back to empty, before a simulation file is opened (approaches and kept additions too).
void ResetAll(SimulationCase& sim, Frontend& frontend);

// Rebuild ListV (streams 1..7; items 1..21 then 22..25) and ListE (1..46) from the ticks.
// Entries past the new count keep what they held.
void GetListV(SimulationCase& sim);
void GetListE(SimulationCase& sim);

// Sets the ticks from the list vectors (after a file was read): fractions and conditions of
// every ListV entry, and every non-zero ListE entry.
void TicksFromLists(SimulationCase& sim);

}  // namespace korvix
