// The simulation file (.kos): a header, the decimal separator, the simulation report, the fuel
// section and the solver and component-data sections. Also the two autosaves of a run.
#pragma once
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "files/FileFields.h"
#include <string>
#include <vector>

namespace korvix {

// What writing the case changes in it: a fuel type other than "Oil"/"Coal" becomes "Gas", and
// the fuel of an oil or coal is recomputed from its analyses.
void PrepareCaseForFile(Session& session);

// The lines of the simulation file for the case; fileName goes into the header unchanged.
// Changes the case as PrepareCaseForFile does, after the report lines and before the fuel section.
std::vector<std::string> SimulationFileLines(Session& session, const std::string& fileName);
// The same, naming in notes every value that had to be written with fewer digits.
std::vector<std::string> SimulationFileLines(Session& session, const std::string& fileName, PrecisionNotes* notes);

// Writes the file at path atomically, with the bare file name in the header. A failure shows a
// message naming the file and the reason and leaves the old file and the case as they were.
WriteResult WriteSimulationFile(Session& session, const std::string& path);

// What a case goes on with once it has been written: an autosave changes the case as a save
// does (the fuel type, the recomputed fuel), whether or not the file reached the disk.
enum class CaseAfterFailedWrite { Restored, AsWritten };
WriteResult WriteSimulationFile(Session& session, const std::string& path, CaseAfterFailedWrite after);

// Reads a simulation file into the case (the caller has reset it). On a rejected header path is
// set to previousName. Returns false when the header was rejected or the file could not be
// opened; a damaged file (a line missing or out of place, a label or caption not where the
// writer puts it, a field that is no number or not in its column) is read up to the damaged
// line (true). details, when given, receives that line and what is wrong there.
bool ReadSimulationFile(Session& session, std::string& path, const std::string& previousName,
                        ReadResult* details = nullptr);
// The same on lines already in memory (tests, fuzzing), with the details: whether the header was
// accepted, whether the caller goes on with the previous name, and where an incomplete reading
// stopped. Afterwards the ticks follow the lists read and the case is not solved.
ReadResult ReadSimulationText(Session& session, const std::vector<std::string>& lines);

}  // namespace korvix
