// The user's interrupt of a run or a sweep.
#pragma once

namespace korvix {

// Makes handler run when the user interrupts the program: Ctrl+C (SIGINT) on Linux, Ctrl+C and
// Ctrl+Break on a Windows console. The handler gets SIGINT's number and may only set a flag
// (an atomic one): it runs as a signal handler, or on a thread of its own.
void InstallInterruptHandler(void (*handler)(int));

}  // namespace korvix
