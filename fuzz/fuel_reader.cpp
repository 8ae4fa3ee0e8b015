// Any bytes as a fuel file: the reader must neither crash nor read past its lines, and what it
// read must write and read back to the same file text. The first byte chooses the machine's
// separator, the caller's stream (1 or none) and the round trip (see Choose).
#include "FuzzSession.h"
#include "casemodel/TextFile.h"
#include "files/FuelFile.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using korvix::fuzz::Body;
using korvix::fuzz::Configure;
using korvix::fuzz::Parts;

// One reading under one machine separator and one caller's stream.
void ReadOnce(const std::string& bytes, int selector, int s, bool roundTrip)
{
    Parts first;
    Configure(first, selector);
    const korvix::ReadResult result = korvix::ReadFuelLines(first.session, s, korvix::SplitLines(bytes));
    for (int n = -1; n <= 40; ++n) (void)korvix::FuelReportLine(first.session, n);
    if (!roundTrip || !result.complete || (first.sim.fuel.fuelType != "Coal" && first.sim.fuel.fuelType != "Oil"))
        return;

    // What was read, written and read again, must write the same text after one more round at
    // most (a value at a rounding boundary may settle once).
    const auto written = korvix::FuelFileLines(first.session, "f.kof");
    Parts second;
    Configure(second, selector);
    int s2 = 1;
    if (!korvix::ReadFuelLines(second.session, s2, written).complete) std::abort();
    const auto again = korvix::FuelFileLines(second.session, "f.kof");
    if (Body(again) == Body(written)) return;
    Parts third;
    Configure(third, selector);
    int s3 = 1;
    if (!korvix::ReadFuelLines(third.session, s3, again).complete) std::abort();
    if (Body(korvix::FuelFileLines(third.session, "f.kof")) != Body(again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const korvix::fuzz::Choice c = korvix::fuzz::Choose(data, size);
    ReadOnce(c.file, c.separator, c.stream % 2 == 0 ? 1 : -1, c.roundTrip);
    return 0;
}
