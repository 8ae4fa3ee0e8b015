// What a reader fuzz target needs around it: a fresh case, settings, a fixed clock and the
// machine's decimal separator chosen by the input.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include <cstddef>
#include <cstdint>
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
    Session session{sim, settings, regional, frontend, clock};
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

// What one execution tests, taken from the first byte of the input; the rest is the file. One
// reading per execution: the separator, the stream and whether the round trip follows vary
// from input to input instead of all being tried on each.
struct Choice {
    int separator = 0;       // 0..SeparatorChoices - 1
    bool roundTrip = false;  // write what was read and read it back
    int stream = 0;          // 0..31, for the targets that read into a stream
    std::string file;
};

inline Choice Choose(const std::uint8_t* data, std::size_t size)
{
    Choice c;
    if (size == 0) return c;
    c.separator = data[0] % SeparatorChoices;
    c.roundTrip = (data[0] & 4) != 0;
    c.stream = data[0] >> 3;
    c.file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    return c;
}

// A file's lines without the header, which holds the date and no value.
inline std::vector<std::string> Body(std::vector<std::string> lines)
{
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

}  // namespace korvix::fuzz
