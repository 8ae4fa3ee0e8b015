/*
 * Switches the console to UTF-8 for the run and takes the arguments from the wide command line.
 * The static code page carries the old value from PrepareConsole to the exit handler.
 */
#include "casemodel/Console.h"
#include "casemodel/WideText.h"

#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace korvix {

bool IsTerminal(int stream) { return ::_isatty(stream) != 0; }

namespace {

UINT consoleCodePage = 0;  // the console's own, given back when the program ends

void RestoreConsoleCodePage()
{
    if (consoleCodePage != 0) ::SetConsoleOutputCP(consoleCodePage);
}

}  // namespace

void PrepareConsole()
{
    consoleCodePage = ::GetConsoleOutputCP();
    // Zero means no code page could be read. The handler is registered only after a real switch.
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreConsoleCodePage);
    (void)::_setmode(StandardOutputStream, _O_BINARY);
    (void)::_setmode(StandardErrorStream, _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // If the split fails, argv still serves, in the encoding main received.
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(NarrowText(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

}  // namespace korvix
