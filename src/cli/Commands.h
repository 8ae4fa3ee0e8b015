// The commands of korvix-cli on one session: run, report, fuel, sweep and check.
#pragma once
#include "cli/Options.h"
#include <ostream>

namespace korvix::cli {

// Runs the command of options; the summary and reports go to out, messages to err. Returns the
// exit status.
int RunCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
