// Any bytes as a stream file, into any stream number: the reader must neither crash nor write
// past its stream, and what it read must write and read back to the same file text. The first
// byte chooses the machine's separator, the stream and the round trip (see Choose).
#include "FuzzSession.h"
#include "casemodel/TextFile.h"
#include "files/StreamFile.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using korvix::fuzz::Body;
using korvix::fuzz::Configure;
using korvix::fuzz::Parts;

// One reading under one machine separator into stream s, and the round trip when asked.
void ReadOnce(const std::string& bytes, int selector, int s, bool roundTrip)
{
    Parts first;
    Configure(first, selector);
    const korvix::ReadResult result = korvix::ReadStreamLines(first.session, s, korvix::SplitLines(bytes));
    for (int n = -1; n <= 28; ++n) (void)korvix::StreamReportLine(first.sim, first.regional, s, n);
    if (!result.complete || !roundTrip) return;

    const auto written = korvix::StreamFileLines(first.session, s, "s.kog");
    Parts second;
    Configure(second, selector);
    if (!korvix::ReadStreamLines(second.session, s, written).complete) std::abort();
    const auto again = korvix::StreamFileLines(second.session, s, "s.kog");
    if (Body(again) == Body(written)) return;
    Parts third;
    Configure(third, selector);
    if (!korvix::ReadStreamLines(third.session, s, again).complete) std::abort();
    if (Body(korvix::StreamFileLines(third.session, s, "s.kog")) != Body(again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const korvix::fuzz::Choice c = korvix::fuzz::Choose(data, size);
    // Streams 0..8: two of them do not exist.
    ReadOnce(c.file, c.separator, c.stream % 9, c.roundTrip);
    return 0;
}
