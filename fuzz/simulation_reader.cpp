// Any bytes as a simulation file: the reader must neither crash, hang nor read past a list. In
// the round trip the case it leaves must write out again, and a file it read whole, once
// written, reads back whole as every file the program writes does. The first byte chooses the
// machine's separator and the round trip (see Choose).
#include "FuzzSession.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvix;
    const fuzz::Choice c = fuzz::Choose(data, size);
    static fuzz::Parts first;  // large; reset for every input
    fuzz::Configure(first, c.separator);
    ResetFuelData(first.sim);
    ResetAll(first.sim, first.frontend);

    const ReadResult result = ReadSimulationText(first.session, SplitLines(c.file));
    if (!result.read || !c.roundTrip) return 0;
    // Whatever was read must make a file again.
    const std::vector<std::string> lines = SimulationFileLines(first.session, "fuzz.kos");
    if (lines.size() < 67) __builtin_trap();
    if (!result.complete) return 0;
    static fuzz::Parts second;
    fuzz::Configure(second, c.separator);
    ResetFuelData(second.sim);
    ResetAll(second.sim, second.frontend);
    if (!ReadSimulationText(second.session, lines).complete) __builtin_trap();
    return 0;
}
