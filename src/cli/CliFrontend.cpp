#include "cli/CliFrontend.h"
#include "casemodel/Interrupt.h"
#include "solver/InputCheck.h"
#include <atomic>
#include <csignal>

namespace korvix::cli {

namespace {

// Set by the signal handler, read by every thread of a sweep: a lock-free atomic is safe in both.
std::atomic<bool> interruptFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { interruptFlag.store(true, std::memory_order_relaxed); }

}  // namespace

CliFrontend::CliFrontend(std::ostream& err) : BatchFrontend(err, "korvix-cli: ", &interruptFlag) {}

bool CliFrontend::Interrupted() { return interruptFlag.load(std::memory_order_relaxed); }

const std::atomic<bool>* CliFrontend::InterruptFlag() { return &interruptFlag; }

void CliFrontend::CatchInterrupt() { InstallInterruptHandler(OnInterrupt); }

}  // namespace korvix::cli
