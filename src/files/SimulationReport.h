// The simulation report: solve settings, system conditions, the stream table, the mole and mass
// fractions of the seven streams and the material and heat balances, as numbered fixed-column
// lines. The simulation file is read back from these columns, so the layout is a file format.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include "files/FieldFormat.h"
#include <array>
#include <string>

namespace korvix {

// The fixed text of the lines the simulation-file reader takes values from, shared by writer
// and reader: the labels of the lists (lines 3..5) and of the stream conditions (9..12), the
// stream captions (7) and the captions of the two fraction tables (14, 38). Every label of the
// stream and fraction lines is 13 characters wide.
inline const std::array<std::string, 3> ListLabels{"Equations :", "Variables :", "Components:"};
inline const std::array<std::string, 4> ConditionLabels{
    "Temp  (\u00b0C)  :", "Press (bar) :", "Ratio (kmol):", "Heat  (MJ)  :"};
inline const std::string StreamCaptionLine = "Stream      :  Feed 1  Feed 2  Feed 3  Feed 4  Prod 1  Prod 2  Prod 3";
inline const std::string MoleFractionsCaption = "************** Component Mole fractions *********************";
inline const std::string MassFractionsCaption = "************** Component Mass fractions **********************";
inline constexpr int RowLabelWidth = 13;
// The fuel's row label is its formula in 8 characters and this; water's, when a stream holds
// liquid water, this and the number of the last such stream.
inline const std::string FuelRowSuffix = "(MAF)";
inline const std::string LiquidWaterLabel = "(H2O)(liq) F";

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

}  // namespace korvix
