// The iteration settings of a run no one watches: the desktop program's settings file, found as
// that program finds it and never written, with the batch values for whatever it does not give.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"
#include <string>
#include <vector>

namespace korvix::batch {

// The settings file a batch run reads: $XDG_CONFIG_HOME/korvix/korvix.ini (default
// ~/.config/korvix/) when it exists, else korvix.ini in the program's folder when it exists
// (whatever it is: a folder of that name is found, and refused by the caller); "" when there
// is none.
std::string FindBatchSettingsFile();

// Reads the settings file at path ("" for none; one that can be read, see UnreadableMessage) into settings, read with the machine's own
// separator (systemRegional) as the desktop program wrote it. The batch values (MAXIT 50,
// TOLABS 1E-10, TOLREL 0.01, EXPORT Vertical) stand for what the file does not give or gives
// unusable. Returns the notes on what was used, one line each; the reader's own messages go to
// frontend.
std::vector<std::string> LoadBatchSettings(ProgramSettings& settings, const std::string& path,
                                           const Regional& systemRegional, Frontend& frontend);

}  // namespace korvix::batch
