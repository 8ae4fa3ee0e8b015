/*
 * Counts the set bits of the process affinity mask, else the machine's cores.
 */
#include "casemodel/Processor.h"

#include <algorithm>
#include <bit>
#include <thread>
#include <windows.h>

namespace korvix {

std::size_t ProcessorCores()
{
    DWORD_PTR process = 0, system = 0;
    // A mask of 0xF gives 4; an empty one falls through.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(process)));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace korvix
