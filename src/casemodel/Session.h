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

struct Session {
    SimulationCase& sim;
    ProgramSettings& settings;
    const Regional& regional;
    Frontend& frontend;
    Clock& clock;
    // Mode of the file dialog when it was last used ("Save Simulation", "Open Fuel", ...): the
    // fuel lines of a simulation file carry atomic ratios only while it is "Save Simulation".
    std::string fileDialogMode;
};

} // namespace korvix
