// The machine the program runs on.
#pragma once
#include <cstddef>

namespace korvix {

// The processor cores this process may run on: those a batch system or taskset (a process
// affinity on Windows) gave it, else all of the machine's; at least 1.
std::size_t ProcessorCores();

}  // namespace korvix
