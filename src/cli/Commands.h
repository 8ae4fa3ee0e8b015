// The commands of korvix-cli on one session: run, report, fuel, sweep and check.
#pragma once
#include "cli/Options.h"
#include <ostream>
#include <string>

namespace korvix::cli {

// Runs the command of options; the summary and reports go to out, messages to err. Returns the
// exit status.
int RunCommand(const Options& options, std::ostream& out, std::ostream& err);

// The settings file the batch program reads: $XDG_CONFIG_HOME/korvix/korvix.ini (default
// ~/.config/korvix/) when it exists, else korvix.ini in the program's folder when it exists
// (whatever it is: a folder of that name is found, and refused by the caller); "" when there
// is none.
std::string FindSettingsFile();

} // namespace korvix::cli
