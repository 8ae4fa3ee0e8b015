// What a reader fuzz target needs around it: a fresh case, settings, a fixed clock and the
// machine's decimal separator chosen by the input.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include <string>
#include <vector>

namespace korvix::fuzz {

class FixedClock : public Clock {
public:
    double SecondsOfDay() override { return 0; }
    DateTime Now() override { return {2024, 3, 5, 14, 7, 9}; }
};

struct Parts {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    SilentFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock, ""};
};

// A point, a comma, none the system had, and one the files' code page lacks (U+066B).
inline constexpr int SeparatorChoices = 4;

inline void Configure(Parts& p, int selector)
{
    static const char* separators[SeparatorChoices] = {".", ",", "xx", "\u066b"};
    static const char* thousands[SeparatorChoices] = {",", ".", ",", "\u066c"};
    p.regional.DecimalSeparator = separators[selector % SeparatorChoices];
    p.regional.ThousandsSeparator = thousands[selector % SeparatorChoices];
    InitializeCase(p.sim);
}

// A file's lines without the header, which holds the date and no value.
inline std::vector<std::string> Body(std::vector<std::string> lines)
{
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

} // namespace korvix::fuzz
