#include "files/FileFields.h"
#include "casemodel/Clock.h"
#include "casemodel/Settings.h"
#include "casemodel/Trimmed.h"
#include <algorithm>
#include <cmath>

namespace korvix {

std::string FileHeader(const std::string& tag, const std::string& fileName, const Session& session)
{
    return tag + " " + ProgramVersion + "  " + fileName + ": " +
           FormatFileDate(session.clock.Now(), FileRegional(session.regional));
}

std::string DecimalLine(const Regional& regional) { return "Decimal =" + FormatRight(1, "0.0", regional); }

HeaderCheck CheckHeader(const std::string& line, const std::string& tag)
{
    if (Chars(line, 1, 10) != tag) return HeaderCheck::WrongKind;
    if (Chars(line, 1, 15) != tag + " " + ProgramVersion.substr(0, 4)) return HeaderCheck::WrongVersion;
    return HeaderCheck::Accepted;
}

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The field's text in a reason: quoted without its surrounding blanks, or "(blank)".
std::string Shown(const std::string& text)
{
    return IsBlank(text) ? std::string("(blank)") : "(\"" + QuotedInput(Trimmed(text)) + "\")";
}

// Blanks, an optional sign and up to nine digits, nothing else; right-aligned when asked.
bool ParseWhole(const std::string& text, bool rightAligned, int& out)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    const std::size_t digits = i;
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (i - digits >= 9) return false;  // no list entry or stream number is that long
        value = value * 10 + (text[i++] - '0');
    }
    if (i == digits) return false;
    if (rightAligned ? i != text.size() : text.find_first_not_of(' ', i) != std::string::npos) return false;
    out = static_cast<int>(negative ? -value : value);
    return true;
}

}  // namespace

std::string ColumnRange(int first, int last)
{
    if (first == last) return "column " + std::to_string(first);
    return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

std::string RefusedFileMessage(const std::string& fileName, const FileCheck& check)
{
    return "Cannot open " + fileName + ": " + check.Reason();
}

std::optional<std::vector<std::string>> ReadFileLines(const Session& session, const std::string& path)
{
    FileCheck check;
    auto lines = ReadTextLines(path, &check);
    if (check.problem == FileProblem::TooLarge || check.problem == FileProblem::LineTooLong)
        session.frontend.message(RefusedFileMessage(path, check));
    return lines;
}

std::string DamagedFileMessage(const std::string& fileName, const ReadResult& result)
{
    if (!result.damaged()) return "";
    std::string text = fileName + " is damaged at line " + std::to_string(result.stoppedAt);
    if (!result.reason.empty()) text += ": " + result.reason;
    return text;
}

FileFields::FileFields(const std::vector<std::string>& lines, const Session& session)
        : m_lines(lines), m_session(session), m_fileFormat(session.regional)
{
    // Files never hold thousands separators; a character no field contains keeps them out.
    m_fileFormat.ThousandsSeparator.assign(1, '\x1f');
}

bool FileFields::Ascii(int line) const
{
    const auto i = static_cast<std::size_t>(line - 1);
    if (m_ascii.size() != m_lines.size()) m_ascii.assign(m_lines.size(), 0);
    if (m_ascii[i] == 0) {
        const std::string& text = m_lines[i];
        m_ascii[i] = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })
                         ? 1
                         : -1;
    }
    return m_ascii[i] == 1;
}

int FileFields::Length(int line) const
{
    return Ascii(line) ? static_cast<int>(Line(line).size()) : CharCount(Line(line));
}

std::string FileFields::Slice(int line, int first, int last) const
{
    if (!Ascii(line)) return Chars(Line(line), first, last);
    if (first < 1) first = 1;
    const std::string& text = Line(line);
    if (last < first || static_cast<std::size_t>(first) > text.size()) return "";
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string FileFields::Rest(int line, int first) const
{
    if (!Ascii(line)) return From(Line(line), first);
    if (first < 1) first = 1;
    const std::string& text = Line(line);
    return static_cast<std::size_t>(first) > text.size() ? "" : text.substr(static_cast<std::size_t>(first - 1));
}

bool FileFields::ReadSeparator(int line)
{
    // "Decimal = 1.0": the text around the separator is fixed, the separator one character.
    if (!Fixed(line, 1, "Decimal = 1")) return false;
    std::string separator;
    if (!Text(line, 12, 12, separator)) return false;
    if (!Fixed(line, 13, "0") || !EndsAfter(line, 13)) return false;
    m_separator = separator;
    m_fileFormat.DecimalSeparator = separator;
    return true;
}

bool FileFields::Present(int line) { return Has(line) || Stop(line, "the file ends before this line"); }

bool FileFields::Text(int line, int first, int last, std::string& out)
{
    if (!Present(line)) return false;
    if (Length(line) < last) return Stop(line, "the line ends before column " + std::to_string(last));
    out = Slice(line, first, last);
    return true;
}

bool FileFields::Fixed(int line, int first, const std::string& text)
{
    if (!Present(line)) return false;
    const int last = first + CharCount(text) - 1;
    const std::string found = Slice(line, first, last);
    if (found == text) return true;
    // A line cut at its trailing blanks: what is there begins the text, and the rest is blanks.
    const int length = Length(line);
    if (length < last && length >= first - 1 && text.compare(0, found.size(), found) == 0 &&
        IsBlank(text.substr(found.size())))
        return true;
    if (IsBlank(text)) return Stop(line, "blanks expected in " + ColumnRange(first, last));
    return Stop(line, "\"" + Trimmed(text) + "\" expected in " + ColumnRange(first, last));
}

bool FileFields::EndsAfter(int line, int last)
{
    if (!Present(line)) return false;
    if (IsBlank(Rest(line, last + 1))) return true;
    return Stop(line, "text after column " + std::to_string(last));
}

bool FileFields::Number(int line, int first, int last, double& out)
{
    std::string text;
    if (!Text(line, first, last, text)) return false;
    if (!Convert(text, out)) return Stop(line, "no number in " + ColumnRange(first, last) + " " + Shown(text));
    if (text.back() == ' ' || text.back() == '\t')
        return Stop(line,
                    "the number in " + ColumnRange(first, last) + " does not end at column " + std::to_string(last));
    return true;
}

bool FileFields::IsNumberField(const std::string& text) const
{
    double value = 0;
    return !text.empty() && text.back() != ' ' && text.back() != '\t' && Convert(text, value);
}

bool FileFields::WholeNumber(int line, int first, int last, int& out)
{
    std::string text;
    if (!Text(line, first, last, text)) return false;
    if (ParseWhole(text, true, out)) return true;
    return Stop(line, "no whole number in " + ColumnRange(first, last) + " " + Shown(text));
}

bool FileFields::WholeNumberFrom(int line, int first, int& out)
{
    if (!Present(line)) return false;
    if (Length(line) < first) return Stop(line, "the line ends before column " + std::to_string(first));
    const std::string text = Rest(line, first);
    if (ParseWhole(text, false, out)) return true;
    return Stop(line, "no whole number from column " + std::to_string(first) + " on " + Shown(text));
}

bool FileFields::Convert(const std::string& text, double& out) const
{
    // A blank field, or one that is no number in the file's own format, is a conversion that
    // fails; ReadFileNumber then converts the field to the regional settings.
    if (IsBlank(text)) return false;
    // A file of this machine's own separator, as nearly every file is: the one conversion that
    // the two below would make twice. The character that keeps thousands separators out has a
    // meaning only in the first of them, so a field that holds it takes the long way.
    if (m_separator == NumberSeparator(m_session.regional) && text.find('\x1f') == std::string::npos) {
        double value = 0;
        if (!ConvertFileNumber(text, m_separator, value) || !std::isfinite(value)) return false;
        out = value;
        return true;
    }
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

bool FileFields::Stop(int line, const std::string& reason)
{
    if (m_stoppedAt == 0) {
        m_stoppedAt = line < 1 ? 1 : line;
        m_reason = reason;
    }
    return false;
}

ReadResult FileFields::Result() const
{
    ReadResult result;
    result.read = true;
    result.complete = m_stoppedAt == 0;
    result.stoppedAt = m_stoppedAt;
    result.reason = m_reason;
    return result;
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason)
{
    return "Could not save " + path + ": " + reason;
}

std::string SavedButMessage(const std::string& path, const std::string& afterward)
{
    return path + " is saved, but " + afterward;
}

WriteResult SaveLines(const Session& session, const std::string& path, const std::vector<std::string>& lines,
                      const PrecisionNotes& notes)
{
    WriteResult result = WriteTextLines(path, lines);
    if (!result.ok) session.frontend.message(SaveFailedMessage(path, result.error));
    else if (!result.afterward.empty()) session.frontend.message(SavedButMessage(path, result.afterward));
    else if (!notes.empty()) session.frontend.message(notes.Message(BareFileName(path)));
    return result;
}

}  // namespace korvix
