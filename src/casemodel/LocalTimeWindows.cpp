/*
 * Converts through localtime_s, which takes the struct first and returns zero on success.
 */
#include "casemodel/LocalTime.h"

namespace korvix {

bool LocalTime(std::time_t seconds, std::tm& local) { return ::localtime_s(&local, &seconds) == 0; }

}  // namespace korvix
