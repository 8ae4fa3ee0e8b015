// The stream command: the stream report of a stream file, or of the streams of a case.
#pragma once
#include "cli/Environment.h"
#include <ostream>

namespace korvix::cli {

// Prints the 26 stream report lines. A stream file (.kog) is read into stream --stream (Feed 1
// when not given) and its one stream printed. Of a simulation file (.kos) --stream chooses the
// stream; without it every stream in use is printed, each after its name ("Feed 2"). Returns the
// exit status: 4 when the file cannot be read, is of another kind or is damaged.
int StreamReport(Environment& env, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
