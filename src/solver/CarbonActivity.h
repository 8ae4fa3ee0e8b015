//! @file CarbonActivity.h
// The activity of graphite that a gas sets through the Boudouard equilibrium C + CO2 = 2 CO:
// a_C = p_CO² / (Kp · p_CO2), partial pressures in atm as the equilibrium relations take them.
// a_C > 1: the gas holds more CO than graphite in contact with it allows, and carbon would
// deposit from it; a_C < 1: graphite would be gasified.
#pragma once
#include "casemodel/ComponentTable.h"
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <string>

namespace korvix {

// a_C of a gas at T [K] and P [bar] with the mole fractions xCO and xCO2; NaN for xCO2 = 0 or
// T <= 0.
double BoudouardCarbonActivity(const ComponentTable& Data, double T, double P, double xCO, double xCO2);

// The gas the carbon lay-down warning judges, and its activity.
struct CarbonActivity {
    int stream = 0;       // the last stream 1..7 with CO and CO2 fractions that are both not 0; 0: none
    double activity = 0;  // a_C of that gas; NaN when stream is 0
    bool judged = false;  // the warning looks at it: CO shift (38) and steam reforming (39) among ListE[1..nV]

    // Graphite would deposit: a_C > 1.
    bool Deposits() const { return stream != 0 && activity > 1.0; }
};

// The activity at Product 1's temperature and the stream's pressure. For a product, over the
// fractions the equilibrium relations read: the products in use taken as one gas (the
// components of ListC, divided by the products' total amount); for a feed, over its own
// fractions.
CarbonActivity JudgedCarbonActivity(const SimulationCase& sim);

// "1.840 in Product 1 (graphite would deposit)", "0.412 in Product 1 (no graphite)", "1.000 in
// Product 1 (at graphite saturation)" when it shows as 1.000; "" when no stream holds both CO
// and CO2.
std::string CarbonActivityText(const SimulationCase& sim, const Regional& regional);

}  // namespace korvix
