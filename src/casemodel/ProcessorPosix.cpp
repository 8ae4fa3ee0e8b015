/*
 * Counts the cores in the calling thread's affinity mask, else the machine's.
 */
#include "casemodel/Processor.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace korvix {

std::size_t ProcessorCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
    // An unknown count, reported as 0, becomes 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace korvix
