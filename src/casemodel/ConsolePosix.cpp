/*
 * Restores the default action of SIGPIPE, tests streams for a terminal and copies the arguments
 * without the program name.
 */
#include "casemodel/Console.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace korvix {

static_assert(ClosedPipeExitCode == 128 + SIGPIPE);

bool IsTerminal(int stream) { return ::isatty(stream) == 1; }

void PrepareConsole()
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // A blocked signal mask is inherited too, so resetting the action alone could leave SIGPIPE
    // held back.
    pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

}  // namespace korvix
