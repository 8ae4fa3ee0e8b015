// The one system call of the batch library: how many processor cores the process may use.
#include "batch/Sweep.h"
#include <algorithm>
#include <sched.h>
#include <thread>

namespace korvix::batch {

// Those a batch system or taskset gave the process, else all of the machine's.
std::size_t AvailableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace korvix::batch
