// The clock, behind an interface so tests fix it.
#pragma once
#include <string>

namespace korvix {

struct Regional;

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual double SecondsOfDay() = 0;  // time of day [s]
    virtual DateTime Now() = 0;         // local date and time
    // Waits the given time [s]; a test clock overrides it to move its own time on instead.
    virtual void Wait(double seconds);
};

// Seconds from start (a time of day) to now by the clock, across midnight as well.
double SecondsSince(double start, Clock& clock);

class SystemClock : public Clock {
public:
    double SecondsOfDay() override;
    DateTime Now() override;
};

// "dd.mmm.yyyy hh:nn:ss" with the regional month abbreviation.
std::string FormatFileDate(const DateTime& when, const Regional& regional);

}  // namespace korvix
