/*
 * Reads the system's local time, waits, measures elapsed seconds and writes dates as text.
 * SystemClock takes the time of day and the date from LocalNow, while SecondsSince goes through
 * the Clock interface and so follows whichever clock it is given.
 */
#include "casemodel/Clock.h"
#include "casemodel/LocalTime.h"
#include "casemodel/NumberText.h"

#include <cerrno>
#include <ctime>

namespace korvix {

namespace {

// The local broken-down time of now, with the fraction of the second.
bool LocalNow(std::tm& local, double& fraction)
{
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    const std::time_t seconds = now.tv_sec;
    if (!LocalTime(seconds, local)) return false;
    fraction = static_cast<double>(now.tv_nsec) * 1e-9;
    return true;
}

std::string TwoDigits(int n)
{
    std::string text = std::to_string(n < 0 ? 0 : n);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

void Clock::Wait(double seconds)
{
    // The negated test also turns away NaN, which must not reach the conversion to time_t.
    if (!(seconds > 0)) return;
    // A longer wait is cut to a minute, so a caller that needs more has to call again.
    if (seconds > 60) seconds = 60;
    timespec rest{};
    rest.tv_sec = static_cast<std::time_t>(seconds);
    // 2.25 s becomes 2 s and 250000000 ns; nanosleep wants the nanoseconds below 1e9.
    rest.tv_nsec = static_cast<long>((seconds - static_cast<double>(rest.tv_sec)) * 1e9);
    // A signal ends the sleep early; it goes on for the time left.
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {}
}

double SystemClock::SecondsOfDay()
{
    std::tm local{};
    double fraction = 0;
    // A failed reading looks the same as midnight to the caller.
    if (!LocalNow(local, fraction)) return 0;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

DateTime SystemClock::Now()
{
    std::tm local{};
    double fraction = 0;
    if (!LocalNow(local, fraction)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatFileDate(const DateTime& when, const Regional& regional)
{
    // Keeps the index into MonthNames within 0..11 for a month out of range.
    const int month = (when.month >= 1 && when.month <= 12) ? when.month : 1;
    std::string year = std::to_string(when.year < 0 ? 0 : when.year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return TwoDigits(when.day) + "." + regional.MonthNames[static_cast<std::size_t>(month - 1)] + "." + year + " " +
           TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

double SecondsSince(double start, Clock& clock)
{
    constexpr double SecondsPerDay = 86400.0;
    double elapsed = clock.SecondsOfDay() - start;
    // From 86390 to 5 the difference is -86385, which becomes 15 s. Whole days are not counted.
    if (elapsed < 0.0) elapsed += SecondsPerDay;
    return elapsed;
}

}  // namespace korvix
