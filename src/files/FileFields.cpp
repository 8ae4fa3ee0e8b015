#include "files/FileFields.h"
#include "casemodel/Clock.h"
#include "casemodel/Settings.h"
#include <cmath>

namespace korvix {

std::string FileHeader(const std::string& tag, const std::string& fileName, const Session& session)
{
    return tag + " " + ProgramVersion + "  " + fileName + ": " + FormatFileDate(session.clock.Now(), FileRegional(session.regional));
}

std::string DecimalLine(const Regional& regional) { return "Decimal =" + FormatRight(1, "0.0", regional); }

HeaderCheck CheckHeader(const std::string& line, const std::string& tag)
{
    if (Chars(line, 1, 10) != tag) return HeaderCheck::WrongKind;
    if (Chars(line, 1, 15) != tag + " " + ProgramVersion.substr(0, 4)) return HeaderCheck::WrongVersion;
    return HeaderCheck::Accepted;
}

FileFields::FileFields(const std::vector<std::string>& lines, const Session& session)
    : m_lines(lines), m_session(session), m_fileFormat(session.regional)
{
    // Files never hold thousands separators; a character no field contains keeps them out.
    m_fileFormat.ThousandsSeparator.assign(1, '\x1f');
}

bool FileFields::ReadSeparator(int line)
{
    std::string separator;
    if (!Text(line, 12, 12, separator)) return false;
    m_separator = separator;
    m_fileFormat.DecimalSeparator = separator;
    return true;
}

bool FileFields::Text(int line, int first, int last, std::string& out)
{
    if (!Has(line) || CharCount(Line(line)) < last) return Stop(line);
    out = Chars(Line(line), first, last);
    return true;
}

bool FileFields::Number(int line, int first, int last, double& out)
{
    std::string text;
    return Text(line, first, last, text) && Converted(line, text, out);
}

bool FileFields::NumberFrom(int line, int first, double& out)
{
    if (!Has(line) || CharCount(Line(line)) < first) return Stop(line);
    return Converted(line, From(Line(line), first), out);
}

bool FileFields::Plain(int line, int first, int last, double& out)
{
    std::string text;
    if (!Text(line, first, last, text)) return false;
    const double value = PlainValue(text);
    if (!std::isfinite(value)) return Stop(line);
    out = value;
    return true;
}

bool FileFields::PlainFrom(int line, int first, double& out)
{
    if (!Has(line) || CharCount(Line(line)) < first) return Stop(line);
    const double value = PlainValue(From(Line(line), first));
    if (!std::isfinite(value)) return Stop(line);
    out = value;
    return true;
}

namespace {
// The integer part of a lenient field; values no list or stream number can have end the reading
// before they would overflow an int.
bool WholePart(double value, int& out)
{
    if (!(value > -1e9 && value < 1e9)) return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

bool FileFields::Whole(int line, int first, int last, int& out)
{
    double value = 0;
    if (!Plain(line, first, last, value)) return false;
    return WholePart(value, out) || Stop(line);
}

bool FileFields::WholeFrom(int line, int first, int& out)
{
    double value = 0;
    if (!PlainFrom(line, first, value)) return false;
    return WholePart(value, out) || Stop(line);
}

bool FileFields::TryNumberFrom(int line, int first, double& out) const
{
    return Has(line) && CharCount(Line(line)) >= first && Convert(From(Line(line), first), out);
}

bool FileFields::Converted(int line, const std::string& text, double& out)
{
    return Convert(text, out) || Stop(line);
}

bool FileFields::Convert(const std::string& text, double& out) const
{
    // A blank field, or one that is no number in the file's own format, is a conversion that
    // fails; ReadFileNumber then converts the field to the regional settings.
    if (text.find_first_not_of(" \t") == std::string::npos) return false;
    if (m_separator != "0" && !IsRegionalNumber(text, m_fileFormat)) return false;
    // This machine converts the fields of a point file, a comma file and a file of its own
    // separator. A file written with any other separator (a damaged decimal line, a separator
    // set by hand) would give 0 for every field, or a message for every field: it stops here.
    if (m_separator != "0" && m_separator != "." && m_separator != "," &&
        m_separator != NumberSeparator(m_session.regional))
        return false;
    const double value = ReadFileNumber(m_separator, text, m_session.regional, m_session.frontend);
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

bool FileFields::Stop(int line)
{
    if (m_stoppedAt == 0) m_stoppedAt = line < 1 ? 1 : line;
    return false;
}

ReadResult FileFields::Result() const
{
    ReadResult result;
    result.read = true;
    result.complete = m_stoppedAt == 0;
    result.stoppedAt = m_stoppedAt;
    return result;
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason)
{
    return "Could not save " + path + ": " + reason;
}

WriteResult SaveLines(const Session& session, const std::string& path, const std::vector<std::string>& lines,
                      const PrecisionNotes& notes)
{
    WriteResult result = WriteTextLines(path, lines);
    if (!result.ok) session.frontend.message(SaveFailedMessage(path, result.error));
    else if (!notes.empty()) session.frontend.message(notes.Message(BareFileName(path)));
    return result;
}

} // namespace korvix
