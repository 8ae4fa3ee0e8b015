/*
 * Converts through localtime_r, which fills the caller's struct, not a shared one.
 */
#include "casemodel/LocalTime.h"

namespace korvix {

bool LocalTime(std::time_t seconds, std::tm& local) { return ::localtime_r(&seconds, &local) != nullptr; }

}  // namespace korvix
