// Any bytes as a simulation file: the reader must neither crash, hang nor read past a list, and
// the case it leaves must write out again.
#include "casemodel/Clock.h"
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FixedClock : public korvix::Clock {
public:
    double SecondsOfDay() override { return 0; }
    korvix::DateTime Now() override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvix;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks the regional decimal separator, so both conversions are exercised.
    Regional regional;
    if (size > 0 && (data[0] & 1) != 0) {
        regional.DecimalSeparator = ",";
        regional.ThousandsSeparator = ".";
    }

    static SimulationCase sim;  // large; reset for every input
    InitializeCase(sim);
    ResetFuelData(sim);
    ProgramSettings settings;
    SilentFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock, ""};
    ResetAll(sim, frontend);

    const ReadResult result = ReadSimulationText(session, SplitLines(bytes));
    if (result.read) {
        // Whatever was read must make a file again.
        const std::vector<std::string> lines = SimulationFileLines(session, "fuzz.kos");
        if (lines.size() < 67) __builtin_trap();
    }
    return 0;
}
