// The fuel report lines of Feed 1's fuel and the analysis-basis codes. The same lines make up the
// fuel file, the "[Fuel Properties]" section of a simulation file and the printed fuel report.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "files/FieldFormat.h"
#include <string>

namespace korvix {

// Character positions (from 1) of the analysis lines: a 20-character label, then five
// 10-character columns (as entered, MAF, AF, MF, AR); the basis code of the header lines.
inline constexpr int AnalysisFirstColumn = 21, AnalysisColumnWidth = 10;
inline constexpr int BasisCodeFirst = 25, BasisCodeLast = 27;

// The fixed text of the lines the fuel readers take values from, shared by writer and readers.
// The header lines: a 24-character title, the basis code, the column captions and, on the
// ultimate header of a saved simulation, the caption of the atomic ratios.
inline const std::string ProximateTitle = "Proximate Analysis:     ";
inline const std::string UltimateTitle = "Ultimate Analysis:      ";
inline const std::string BasisColumnCaptions = "       MAF       AF        MF        AR";
inline const std::string AtomicRatiosCaption = "    atomic ratios";
// The 20-character label of proximate item i = 1..4 (fixed carbon, volatile matter, moisture,
// ash) and of ultimate item i = 1..6 (carbon, oxygen, hydrogen, nitrogen, sulphur, ash).
const std::string& ProximateLabel(int i);
const std::string& UltimateLabel(int i);
// The given heating value: line 19 ("####0.00" in characters 29..37, then " (kJ/kg) ") and
// line 31 of the fuel file ("######0" in characters 22..29).
inline const std::string GivenHeatingValueLabel = "MAF LHV given value    :    ";
inline const std::string HeatingValueUnit = " (kJ/kg) ";
inline const std::string FuelFileHeatingValueLabel = "MAF LHV (kJ/kg):     ";

// Fuel report line n = 0..38 (empty for 27..29 and any other n). atomicRatios adds the
// element counts of row 20 to lines 9..14. Percentages and per-kg values whose divisor is 0
// (no fuel calculated) are written as 0. A value too wide for its field is written shorter
// (see FitRight) and named in notes when given.
std::string FuelReportLine(const SimulationCase& sim, const Regional& regional, int n, bool atomicRatios,
                           PrecisionNotes* notes = nullptr);
// The same with the atomic ratios shown exactly while the file dialog's mode is "Save Simulation".
std::string FuelReportLine(const Session& session, int n, PrecisionNotes* notes = nullptr);

// "MAF" 1, "AF " 2, "MF " 3, "AR " 4, compared exactly (trailing blank included); any other
// text shows "Analysis basis error" and gives 0.
AnalysisBasis ParseBasis(const std::string& code, Frontend& frontend);
// The three-character code of basis 1..4; "" for any other basis.
std::string BasisCode(int basis);

}  // namespace korvix
