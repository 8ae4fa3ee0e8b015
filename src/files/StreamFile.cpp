/*
 * Turns one stream into the lines of its file and back, and asks which stream a command works on.
 * Writing puts a header and a decimal line in front of the report lines. Reading goes through the
 * same layout from top to bottom: header, separator, conditions, mole fractions. It stops at the
 * first line that does not fit, and values accepted before that line are already in the session's
 * stream.
 */
#include "files/StreamFile.h"
#include "casemodel/Settings.h"
#include "streams/StreamRoutines.h"
#include <array>
#include <cmath>

namespace korvix {

namespace {

// Line numbers of the stream file (from 1): conditions on 3..6, fractions from 8 on.
constexpr int HeaderLine = 1, DecimalLineNr = 2, FirstConditionLine = 3, FirstFractionLine = 8;
// The condition values stand in characters 16..28, the fractions in 9..17 after the formula.
constexpr int ValueLast = 28, FractionFirst = StreamFractionFrom + 1, FractionLast = 17;

// A value right-aligned in its field after the fixed label, nothing after it.
bool ReadLabelled(FileFields& file, int line, const std::string& label, int first, int last, double& out)
{
    // The checks run left to right and stop at the first failure, so a line with the wrong label
    // is not searched for a number.
    return file.Fixed(line, 1, label) && file.Number(line, first, last, out) && file.EndsAfter(line, last);
}

}  // namespace

std::vector<std::string> StreamFileLines(const Session& session, int s, const std::string& fileName,
                                         PrecisionNotes* notes)
{
    // The decimal line and all values are written with this one setting, so the file declares the
    // separator it uses.
    const Regional regional = FileRegional(session.regional);
    std::vector<std::string> lines;
    lines.push_back(FileHeader(StreamFileTag, fileName, session));
    lines.push_back(DecimalLine(regional));
    for (int n = 1; n <= StreamReportLines; ++n) lines.push_back(StreamReportLine(session.sim, regional, s, n, notes));
    return lines;
}

WriteResult WriteStreamFile(const Session& session, int s, const std::string& path)
{
    if (s < 1 || s > StreamCount) return WriteResult{false, "no such stream"};
    PrecisionNotes notes;
    const std::vector<std::string> lines = StreamFileLines(session, s, path, &notes);
    return SaveLines(session, path, lines, notes);
}

ReadResult ReadStreamLines(Session& session, int s, const std::vector<std::string>& lines)
{
    if (s < 1 || s > StreamCount) return ReadResult{};
    FileFields file(lines, session);
    Stream& st = session.sim.stream[static_cast<std::size_t>(s)];

    // Header: another kind of file is rejected, another version only reported.
    if (!file.Has(HeaderLine)) return ReadResult{};
    bool otherVersion = false;
    switch (CheckHeader(file.Line(HeaderLine), StreamFileTag)) {
    case HeaderCheck::WrongKind:
        session.frontend.message("File is not Korvix.kog format");
        return ReadResult{false, true, false, HeaderLine, ""};
    case HeaderCheck::WrongVersion:
        session.frontend.message("This Korvix.kog file is not " + ProgramVersion + " format");
        otherVersion = true;
        break;
    case HeaderCheck::Accepted: break;
    }

    // Exits after the header check go through here, so giveBackName is set for another version
    // even when a later line fails.
    const auto result = [&] {
        ReadResult r = file.Result();
        r.giveBackName = otherVersion;
        return r;
    };
    if (!file.ReadSeparator(DecimalLineNr)) return result();

    // Conditions: T (written in °C), P, ratio, Q.
    double value = 0;
    const std::array<double*, 4> conditions{&st.T, &st.P, &st.ratio, &st.Q};
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        const int line = FirstConditionLine + static_cast<int>(k);
        if (!ReadLabelled(file, line, StreamConditionLabels[k], StreamValueFrom, ValueLast, value)) return result();
        *conditions[k] = k == 0 ? ToKelvin(value) : value;
    }

    // Mole fractions of components 1..21, after the empty line, each behind its formula. The
    // fuel's formula is its name, which may differ between cases; any name is taken.
    for (int c = 1; c <= ComponentCount; ++c) {
        const int line = FirstFractionLine + c - 1;
        // The fuel's label is taken from the line itself, so the comparison with it succeeds for
        // whatever name stands there. Has comes first because the line is accessed before
        // ReadLabelled checks it.
        const std::string label = c == CompFuel && file.Has(line)
                                      ? Chars(file.Line(line), 1, StreamFractionFrom)
                                      : PadChars(session.sim.Data[c].formula, StreamFractionFrom);
        if (!ReadLabelled(file, line, label, FractionFirst, FractionLast, value)) return result();
        st.x[static_cast<std::size_t>(c)] = value;
    }
    // The file holds mole fractions only, so this waits until all of them are in the stream.
    MoleToMassFractions(session.sim, s);
    return result();
}

ReadResult ReadStreamFile(Session& session, int s, std::string& path, const std::string& previousName)
{
    if (path.empty()) return ReadResult{};
    const auto lines = ReadFileLines(session, path);
    if (!lines) return ReadResult{};
    ReadResult result = ReadStreamLines(session, s, *lines);
    // An empty path or an unreadable file has returned before this point and leaves path as it
    // was.
    if (result.giveBackName) path = previousName;
    return result;
}

int AskStreamNumber(Frontend& frontend, int max, int* currentStream)
{
    const std::string limits = "(1 -" + GeneralNumber(max, ".");
    for (;;) {
        const auto answer = frontend.inputBox("Enter Stream number " + limits + "):", "Stream number", "1");
        if (!answer || answer->empty()) {
            if (currentStream) *currentStream = 0;
            return 0;
        }
        const double number = PlainValue(*answer);
        // The limits apply before rounding down, so with max = 7 an answer of 7.5 is refused. The
        // negated form also refuses NaN.
        if (!(number >= 1 && number <= max)) {
            frontend.message("Stream number outside limits " + limits + ")");
            continue;
        }
        return static_cast<int>(std::floor(number));
    }
}

}  // namespace korvix
