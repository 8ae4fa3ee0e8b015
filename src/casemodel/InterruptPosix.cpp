/*
 * Hands the handler straight to std::signal, replacing the earlier SIGINT action.
 */
#include "casemodel/Interrupt.h"

#include <csignal>

namespace korvix {

void InstallInterruptHandler(void (*handler)(int)) { std::signal(SIGINT, handler); }

}  // namespace korvix
