// korvix-cli as a whole but for its standard output: the command line read, then the help text
// or the command run.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace korvix::cli {

// Reads the arguments after the program name; a line it refuses is told on err with a pointer
// to --help (ExitUsage), help goes to out, any other command runs with Ctrl+C caught. Returns
// the exit status.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
