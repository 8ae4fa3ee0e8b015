// The one system call of the batch library, behind the platform layer: how many processor
// cores the process may use.
#include "batch/Sweep.h"
#include "casemodel/Processor.h"

namespace korvix::batch {

// Those a batch system or taskset gave the process, else all of the machine's.
std::size_t AvailableCores() { return ProcessorCores(); }

}  // namespace korvix::batch
