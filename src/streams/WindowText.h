// What the windows show of the case, as text, and how a value typed into a window enters the
// case. The windows render these texts as they are; every pattern and unit conversion is here.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <array>
#include <string>

namespace korvix {

// The two fraction grids of the main window.
enum class FractionBasis { Mole = 1, Mass = 2 };

inline const std::array<std::string, 8> PageCaptions{"",          "Conditions", "Molar fractions", "Mass fractions",
                                                     "Functions", "Results",    "Balances",        "Jacobian"};
// The captions name the units the values have (the files keep their own captions).
inline const std::array<std::string, 5> ConditionCaptions{"", "Temperature [°C]", "Pressure [bar]", "Ratio [kmol]",
                                                          "Q [MJ]"};

// Caption of target function e (1..46) on the Functions page ("Component Balance: CO2" ..
// "Dew point Product 1"); "" for any other e.
std::string TargetFunctionCaption(const SimulationCase& sim, int e);

// Condition c (1..4) of stream s as the Conditions page shows it: the temperature in °C, each
// with its pattern, right-aligned; a stored value of exactly 0 shows as "0".
std::string ConditionText(const SimulationCase& sim, int s, int c, const Regional& regional);
// Fraction j (1..21) of stream s on the mole or mass page; "0" for exactly 0.
std::string FractionText(const SimulationCase& sim, int s, int j, FractionBasis basis, const Regional& regional);
// The stream's sum of the fractions of one basis.
std::string FractionSumText(const SimulationCase& sim, int s, FractionBasis basis, const Regional& regional);
// Component formula j (0 "Total", 1..21) in its 8-character field.
std::string ComponentCaption(const SimulationCase& sim, int j);

// A typed condition: a temperature is typed in °C and stored in K, the others as typed.
void EnterCondition(SimulationCase& sim, int s, int c, double typed);
// A typed fraction; the other basis of the stream follows from the typed one.
void EnterFraction(SimulationCase& sim, int s, int j, FractionBasis basis, double typed);

// One row of the component-data window.
struct ComponentDataRow {
    std::string formula;   // 8 characters
    std::string MW;        // molar mass, "###0.000"
    std::string H0;        // heat of formation, "#####0.0"
    std::string S0;        // entropy, "###0.00"
    std::string HV;        // heating value, "######0"
    std::string fullName;  // 20 characters
};
ComponentDataRow ComponentDataText(const ComponentTable& Data, int i, const Regional& regional);

// A tolerance as the settings dialog shows it ("1.0E-15").
std::string ToleranceText(double value, const Regional& regional);
// The iteration limit as the settings dialog shows it.
std::string IterationLimitText(int maxIterations);

// The iteration counter of the checking frame ("Number of iterations" and the count).
std::string IterationCounterText(int iteration);

}  // namespace korvix
