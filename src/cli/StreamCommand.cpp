#include "cli/StreamCommand.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "files/StreamReport.h"
#include <algorithm>

namespace korvix::cli {

namespace {

const std::string SimulationFileTag = "KORVIX.kos";

void PrintStream(const Environment& env, int s, std::ostream& out)
{
    for (int n = 1; n <= StreamReportLines; ++n) out << StreamReportLine(env.sim, env.regional, s, n) << '\n';
}

// A stream with an amount or a component; the others are empty columns of the case.
bool InUse(const Stream& st)
{
    return st.ratio != 0.0 || std::any_of(st.x.begin() + 1, st.x.end(), [](double x) { return x != 0.0; });
}

int FromStreamFile(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    const int s = options.stream != 0 ? options.stream : 1;
    std::string name = options.input;
    const ReadResult read = ReadStreamFile(env.session, s, name, "");
    if (!read.read) {
        err << "korvix-cli: " << options.input << " is not a Korvix stream file\n";
        return ExitUnreadable;
    }
    // A stream read only up to its damage would pass for the file's own.
    if (!read.complete) {
        err << "korvix-cli: " << DamagedFileMessage(options.input, read) << "\n";
        return ExitUnreadable;
    }
    PrintStream(env, s, out);
    return ExitConverged;
}

int FromSimulationFile(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    if (options.stream != 0) {
        PrintStream(env, options.stream, out);
        return ExitConverged;
    }
    bool first = true;
    for (int s = 1; s <= StreamCount; ++s) {
        if (!InUse(env.sim.stream[static_cast<std::size_t>(s)])) continue;
        if (!first) out << '\n';
        first = false;
        out << StreamCaption(s) << '\n';
        PrintStream(env, s, out);
    }
    return ExitConverged;
}

}  // namespace

int StreamReport(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!Readable(options.input, "", err)) return ExitUnreadable;
    const auto lines = ReadTextLines(options.input);
    // The kind of file is told by its first line, whatever its extension.
    if (lines && !lines->empty() && Chars(lines->front(), 1, 10) == SimulationFileTag)
        return FromSimulationFile(env, options, out, err);
    return FromStreamFile(env, options, out, err);
}

}  // namespace korvix::cli
