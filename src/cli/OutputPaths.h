// Output paths of one call that would overwrite what the call reads or another of its outputs.
#pragma once
#include "cli/Options.h"
#include <string>

namespace korvix::cli {

// True when a and b name the same file: the same file on disk (also through a link or a hard
// link), or, for a file that does not exist yet, the same place once links and "." and ".."
// are resolved.
bool SameFile(const std::string& a, const std::string& b);

// The message when an output of the call (-o, --csv, the autosaves SAVE.kos and LAST.kos of the
// working folder) names the case, settings or shard file it reads or another of its outputs; ""
// when none does. Two outputs into one existing device or pipe (/dev/null) are no collision.
std::string OutputCollision(const Options& options);

}  // namespace korvix::cli
