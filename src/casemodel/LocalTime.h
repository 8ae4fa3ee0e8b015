// The local time as each system's C library gives it.
#pragma once
#include <ctime>

namespace korvix {

// The local broken-down time of seconds; false when the system cannot tell.
bool LocalTime(std::time_t seconds, std::tm& local);

}  // namespace korvix
