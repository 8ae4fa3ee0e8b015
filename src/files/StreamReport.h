// The report lines of one stream: its conditions and its 21 mole fractions. They make up the
// stream file and the printed stream report.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include "files/FieldFormat.h"
#include <array>
#include <string>

namespace korvix {

// Lines 1..4: a 15-character label, then the value in characters 16..28; lines 6..26: the
// component formula in characters 1..8, then the mole fraction in 9..17.
inline constexpr int StreamValueFrom = 16, StreamFractionFrom = 8;
inline constexpr int StreamReportLines = 26;
// The 15-character labels of lines 1..4: temperature, pressure, ratio and heat.
inline const std::array<std::string, 4> StreamConditionLabels{"Temp [\u00b0C]      ", "Press [bar]    ",
                                                              "Ratio [Mol/Mol]", "Heat [MJ]      "};

// Stream report line n = 1..26 of stream s (1..7); "" for line 5, any other n or any other s.
// Temperatures in °C. A value too wide for its field is written shorter (see FitRight) and
// named in notes when given.
std::string StreamReportLine(const SimulationCase& sim, const Regional& regional, int s, int n,
                             PrecisionNotes* notes = nullptr);

}  // namespace korvix
