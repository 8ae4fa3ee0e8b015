// korvix-cli: runs cases, prints reports and calculates fuels from the command line, on the same
// core functions as the desktop program.
#include "cli/CliFrontend.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace korvix::cli;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    std::string error;
    const auto options = ParseArguments(args, error);
    if (!options) {
        std::cerr << "korvix-cli: " << error << "\n"
                  << "Try 'korvix-cli --help'.\n";
        return ExitUsage;
    }
    if (options->command == "help") {
        std::cout << HelpText();
        return ExitConverged;
    }
    CliFrontend::CatchInterrupt();
    return RunCommand(*options, std::cout, std::cerr);
}
