#include "casemodel/Interrupt.h"

#include <atomic>
#include <csignal>
#include <windows.h>

namespace korvix {

namespace {

std::atomic<void (*)(int)> interruptHandler{nullptr};

// Runs on a thread the system starts for the event. TRUE: handled, the program goes on and
// ends itself once the run or sweep has stopped; a closed window or a logoff ends it as usual.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (const auto handler = interruptHandler.load()) handler(SIGINT);
    return TRUE;
}

}  // namespace

void InstallInterruptHandler(void (*handler)(int))
{
    interruptHandler.store(handler);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace korvix
