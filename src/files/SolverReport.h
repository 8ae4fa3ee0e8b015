// The solver report (independent variables, residuals, equilibrium constants, iteration history,
// iterations and run time) and the component-data report (data of every component present, its
// heat capacity and enthalpy in every stream that holds it, and liquid-water data where water
// condenses), with the order in which a simulation file and the printed report assemble them.
// Nothing of these sections is read back.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <string>
#include <vector>

namespace korvix {

// Solver report line n; k is the list position for n = 3 (ListV), 7 and 9 (ListE) and the
// iteration for n = 14. "" for any other n, a position outside its list or an iteration outside
// the history. Line 9 is "" unless ListE(k) is an equilibrium relation (35..39).
std::string SolverReportLine(const SimulationCase& sim, const Regional& regional, int n, int k = 0);

// Component-data line n = 1..16; m is the position in ListC (lines 5..9), j the stream (lines
// 8..11, 15, 16). "" for any other n or an m or j outside its range.
std::string ComponentDataLine(const SimulationCase& sim, const Regional& regional, int n, int m = 0, int j = 0);

// True when water in stream j condenses: its partial pressure is above the saturation pressure at
// the stream temperature.
bool HoldsCondensedWater(const SimulationCase& sim, int j);

// One line for each equilibrium relation that has a temperature approach, in relation order:
// its label, " approach (K) = " and the approach; none when no relation has one.
std::vector<std::string> ApproachReportLines(const SimulationCase& sim, const Regional& regional);

// The solver section of a solved case from line 3 on (variables, residuals, Kp lines, iteration
// history, iterations and time); what follows lines 1 and 2.
std::vector<std::string> SolverSectionBody(const SimulationCase& sim, const Regional& regional);
// The whole solver section: lines 1, 2 and the body for a solved case, "Not Solved..." alone
// otherwise.
std::vector<std::string> SolverSectionLines(const SimulationCase& sim, const Regional& regional);

// The component-data section. The file form ends every liquid-water block with an empty line;
// the printed form puts one more empty line before the liquid-water blocks and none after them.
enum class ComponentSectionForm { File, Print };
std::vector<std::string> ComponentDataSectionLines(const SimulationCase& sim, const Regional& regional,
                                                   ComponentSectionForm form = ComponentSectionForm::File);

}  // namespace korvix
