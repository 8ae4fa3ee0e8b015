// What the open, save and clear commands do to the case, the same in both programs: the windows
// and the batch commands only ask for the names and show the outcome.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "files/FileFields.h"
#include <string>

namespace korvix {

// Reads the simulation file at path into an emptied copy of the case. The case takes the copy
// (with the name the reader settled on as its file name) only when the file was read, damaged or
// whole: a file that is not there or is no simulation file leaves the case as it was, so that a
// wrong choice never costs the case being worked on. details, when given, receives where a
// damaged file stopped.
bool OpenSimulation(Session& session, const std::string& path, const std::string& previousName,
                    ReadResult* details = nullptr);

// Empties the fuel (analyses, derived values, not calculated), then reads the fuel file at path
// into stream s as ReadFuelFile does.
ReadResult OpenFuel(Session& session, int& s, std::string& path, const std::string& previousName);

// Writes the case at path as a saved simulation: from now on the fuel lines of every simulation
// file written (autosaves included) carry the atomic ratios, until the option is set otherwise.
WriteResult SaveSimulation(Session& session, const std::string& path);

// Clear Simulation: the case, every stream, the fuel and every tick emptied, no file name.
void ClearSimulation(SimulationCase& sim, Frontend& frontend);
// Clear Stream: stream s and its ticks emptied; the unknowns follow.
void ClearStream(SimulationCase& sim, int s, Frontend& frontend);
// Clear Coal: the fuel and Feed 1 emptied (the fuel is Feed 1's).
void ClearFuel(SimulationCase& sim, Frontend& frontend);

}  // namespace korvix
