// The batch program's side of the boundary to the user: the batch frontend with the program's
// name in front of each message on standard error. Ctrl+C asks a running iteration to stop
// between two steps.
#pragma once
#include "batch/BatchFrontend.h"
#include <atomic>
#include <ostream>

namespace korvix::cli {

using batch::OneLine;

class CliFrontend : public batch::BatchFrontend {
public:
    explicit CliFrontend(std::ostream& err);

    // Installs the Ctrl+C handler that interruptRequested() reports.
    static void CatchInterrupt();
    // True once Ctrl+C has been pressed; any thread may ask.
    static bool Interrupted();
    // The flag Ctrl+C sets, for the runs that poll it (a sweep's threads).
    static const std::atomic<bool>* InterruptFlag();
};

}  // namespace korvix::cli
