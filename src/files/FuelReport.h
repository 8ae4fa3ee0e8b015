// The fuel report lines of Feed 1's fuel, the fuel file (.kof) built from them, and the
// analysis-basis codes. The same lines make up the "[Fuel Properties]" section of a simulation
// file and the printed fuel report.
#pragma once
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "files/FileFields.h"
#include <string>
#include <vector>

namespace korvix {

// The file dialog's mode in which the user saves a simulation: while it is the mode of the
// dialog's last use, fuel report lines 9..14 carry the atomic ratios of the fuel.
inline const std::string SaveSimulationMode = "Save Simulation";

// Fuel report line n = 0..38 (empty for 27..29 and any other n). Analyses in five 10-character
// columns from character 21 on: as entered, MAF, AF, MF, AR. atomicRatios adds the element
// counts of row 20 to lines 9..14.
std::string FuelReportLine(const SimulationCase& sim, const Regional& regional, int n, bool atomicRatios,
                           PrecisionNotes* notes = nullptr);
// The same with the atomic ratios shown exactly while the file dialog's mode is "Save Simulation".
std::string FuelReportLine(const Session& session, int n, PrecisionNotes* notes = nullptr);

// "MAF" 1, "AF " 2, "MF " 3, "AR " 4, compared exactly (trailing blank included); any other
// text shows "Analysis basis error" and gives 0.
int ParseBasis(const std::string& code, Frontend& frontend);
// The three-character code of basis 1..4; "" for any other basis.
std::string BasisCode(int basis);

// The lines of the fuel file; fileName goes into the header. Never with atomic ratios.
std::vector<std::string> FuelFileLines(const Session& session, const std::string& fileName,
                                       PrecisionNotes* notes = nullptr);
// Writes the fuel file atomically with the bare file name in the header. A fuel type other than
// "Coal" or "Oil" gives "You cannot save a gas feed to a fuel file" and writes nothing.
WriteResult WriteFuelFile(Session& session, const std::string& path);

// Reads the entered analyses, bases, type and heating value of a fuel file into the fuel. s is
// the caller's stream; a value outside 0..1 is replaced by the file's stream number.
ReadResult ReadFuelLines(Session& session, int& s, const std::vector<std::string>& lines);
// The same on a file; path becomes previousName when the header is rejected.
ReadResult ReadFuelFile(Session& session, int& s, std::string& path, const std::string& previousName);

} // namespace korvix
