// The simulation report: solve settings, system conditions, the stream table, the mole and mass
// fractions of the seven streams and the material and heat balances, as numbered fixed-column
// lines. The simulation file is read back from these columns, so the layout is a file format.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include "files/FieldFormat.h"
#include <string>

namespace korvix {

// Report line n = 1..85; "" for 13 and any other n. Stream and fraction lines are 69
// characters, balance lines 94 with the O/I column and 85 without. A value too wide for its
// field is written shorter (see FitRight) and named in notes when given.
std::string SimulationReportLine(const SimulationCase& sim, const Regional& regional, int n,
                                 PrecisionNotes* notes = nullptr);

// The 13-character row label of component c (1..21) on the fraction lines: the formula and five
// blanks, the fuel as "<formula>(MAF)", and water as "(H2O)(liq) F<j>" when stream j is the last
// stream that holds liquid water.
std::string ComponentRowLabel(const SimulationCase& sim, int c);

// True when stream j holds liquid water by the report's test: some water, and the stream below
// the dew point of its water partial pressure.
bool HoldsLiquidWater(const SimulationCase& sim, int j);

} // namespace korvix
