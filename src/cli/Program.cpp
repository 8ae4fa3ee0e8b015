/*
 * Turns the argument list into an exit status: it parses, then prints the error or the help, or
 * runs the command.
 */
#include "cli/Program.h"
#include "cli/CliFrontend.h"
#include "cli/Commands.h"
#include "cli/Options.h"

namespace korvix::cli {

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto options = ParseArguments(args, error);
    if (!options) {
        err << "korvix-cli: " << error << "\n"
            << "Try 'korvix-cli --help'.\n";
        return ExitUsage;
    }
    if (options->command == "help") {
        out << HelpText();
        return ExitConverged;
    }
    // Comes before RunCommand so that an interrupt is caught from the command's start.
    CliFrontend::CatchInterrupt();
    return RunCommand(*options, out, err);
}

}  // namespace korvix::cli
