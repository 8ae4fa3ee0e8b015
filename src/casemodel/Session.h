// What a command of the program works with: the one case, the settings, the regional values,
// the user and the clock. Created once by the program (or a test) and passed by reference.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include <string>

namespace korvix {

// The choice the writers do not make themselves. The desktop program sets it each time its file
// dialog is used (the atomic ratios while it was last used to save a simulation); a simulation
// file the batch program writes carries them, as a saved simulation does.
struct WriteOptions {
    // Fuel report lines 9..14 carry the element counts of the fuel (its atomic ratios).
    bool atomicRatios = false;
};

struct Session {
    SimulationCase& sim;
    ProgramSettings& settings;
    const Regional& regional;
    Frontend& frontend;
    Clock& clock;
    // How the writers lay out what the file kind leaves open; every simulation file written
    // (autosaves included) and every printed fuel report follows it.
    WriteOptions write{};
};

}  // namespace korvix
