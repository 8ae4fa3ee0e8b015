// A clock for tests: it stands at the time a test gives it, moves on by a step at every reading
// when the test asks, and a wait moves its time on instead of sleeping.
#pragma once
#include "casemodel/Clock.h"
#include <vector>

namespace korvix::test {

class FakeClock : public Clock {
public:
    double seconds = 50829;              // time of day [s], 14:07:09
    DateTime now{2024, 3, 5, 14, 7, 9};  // date and time of the files written
    double step = 0;                     // [s] the time moves on after each reading, around midnight
    std::vector<double> waits;           // every wait asked of it [s]

    FakeClock() = default;
    FakeClock(double start, double stepPerReading) : seconds(start), step(stepPerReading) {}

    double SecondsOfDay() override
    {
        const double reading = seconds;
        MoveOn(step);
        return reading;
    }
    DateTime Now() override { return now; }
    void Wait(double wait) override
    {
        waits.push_back(wait);
        MoveOn(wait);
    }
    double Waited() const
    {
        double total = 0;
        for (const double w : waits) total += w;
        return total;
    }

private:
    void MoveOn(double by)
    {
        seconds += by;
        if (seconds >= 86400) seconds -= 86400;
    }
};

}  // namespace korvix::test
