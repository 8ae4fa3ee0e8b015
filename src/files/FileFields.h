// What the fuel, stream and simulation files share: the header and decimal lines, the outcome
// of a reader, reading fixed-column fields through the file's own decimal separator, and the
// atomic save with its messages.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// What a reader did. A reader stops at the first line that is not as the writer makes it: a
// missing line, a line too short for its field, a field that is no number or not in its column,
// or fixed text (a label, a caption) that is not where it belongs. The values read before that
// line stay in the case.
struct ReadResult {
    bool read = false;          // the header was accepted and reading began
    bool giveBackName = false;  // the header was rejected: the caller goes on with the previous name
    bool complete = false;      // every line and field the reader looks for was there and valid
    int stoppedAt = 0;          // the file line (from 1) where an incomplete reading stopped
    std::string reason;         // what is wrong on that line ("no number in columns 14-21 (\"2x.00\")")

    // The header was accepted but the reading stopped before the end: the file is damaged.
    bool damaged() const { return read && !complete; }
};

// "<file> is damaged at line <n>: <reason>", for a reading that stopped early; "" otherwise.
std::string DamagedFileMessage(const std::string& fileName, const ReadResult& result);

// "<tag> <version>  <file name>: dd.mmm.yyyy hh:nn:ss" with the clock's current time.
std::string FileHeader(const std::string& tag, const std::string& fileName, const Session& session);
// "Decimal = 1.0" with the regional decimal separator at character 12.
std::string DecimalLine(const Regional& regional);

// The first line of a file against its tag ("KORVIX.kos"): the tag must fill characters 1..10,
// and characters 1..15 must be the tag, a blank and the first four characters of the version.
enum class HeaderCheck { Accepted, WrongKind, WrongVersion };
HeaderCheck CheckHeader(const std::string& line, const std::string& tag);

// Fixed-column access to the lines of one file. Lines are numbered from 1 as in the file,
// columns from 1 in characters. Every accessor returns false, and records the line and the
// reason, when the line does not hold what the writer puts there; the reader then stops.
class FileFields {
public:
    FileFields(const std::vector<std::string>& lines, const Session& session);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    bool Has(int line) const { return line >= 1 && line <= lineCount(); }
    const std::string& Line(int line) const { return m_lines[static_cast<std::size_t>(line - 1)]; }

    // The decimal line "Decimal = 1.0": its character 12 is the file's decimal separator.
    bool ReadSeparator(int line);
    const std::string& separator() const { return m_separator; }

    // The line is there (false at the end of the file).
    bool Present(int line);
    // Characters first..last; the line must reach last.
    bool Text(int line, int first, int last, std::string& out);
    // The fixed text the writer puts at column first. Where the text would reach the end of the
    // line, the line may stop at its last non-blank character (a line whose trailing blanks an
    // editor removed).
    bool Fixed(int line, int first, const std::string& text);
    // Nothing but blanks after column last.
    bool EndsAfter(int line, int last);

    // A number field in the file's format, through ReadFileNumber. The writer right-aligns every
    // number in its field, so a field that ends in a blank holds a number moved out of its column.
    bool Number(int line, int first, int last, double& out);
    // True when text is a number in the file's format that ends in its last character; records
    // nothing (for a field the reader only looks at).
    bool IsNumberField(const std::string& text) const;
    // A whole number right-aligned in characters first..last (list counts and entries): blanks,
    // an optional sign and digits, nothing else.
    bool WholeNumber(int line, int first, int last, int& out);
    // A whole number alone from character first to the end of the line, blanks around it.
    bool WholeNumberFrom(int line, int first, int& out);

    // A ReadResult that ends where the first failure happened (complete when none did).
    ReadResult Result() const;
    // Marks the reading as stopped at line for reason (checks made by the reader itself).
    bool Stop(int line, const std::string& reason);

private:
    bool Convert(const std::string& text, double& out) const;
    // The line's length in characters, characters first..last and characters from first on. A
    // line of plain ASCII, as nearly every line is, is cut by bytes; whether it is one is found
    // once per line, not once per field.
    int Length(int line) const;
    std::string Slice(int line, int first, int last) const;
    std::string Rest(int line, int first) const;
    bool Ascii(int line) const;

    const std::vector<std::string>& m_lines;
    const Session& m_session;
    std::string m_separator = "0";
    Regional m_fileFormat;  // the file's separator and no thousands separator
    int m_stoppedAt = 0;
    std::string m_reason;
    mutable std::vector<signed char> m_ascii;  // per line: 0 not yet looked at, 1 ASCII, -1 not
};

// "Cannot open <file>: <reason>", for a file refused before it is read (too large, a line too
// long, no regular file).
std::string RefusedFileMessage(const std::string& fileName, const FileCheck& check);
// The lines of a file for a reader; nullopt when it cannot be read. A file refused for its size
// or a line's length is said in a message, so the user knows why nothing was read.
std::optional<std::vector<std::string>> ReadFileLines(const Session& session, const std::string& path);

// "columns 14-21", or "column 12" for a single one, for the reasons of a damaged line.
std::string ColumnRange(int first, int last);

// Writes the lines atomically. A failure shows "Could not save <path>: <reason>" and leaves the
// old file; a success with notes shows their one message about the values written shorter; a
// success with a failure after the file was in place shows SavedButMessage.
WriteResult SaveLines(const Session& session, const std::string& path, const std::vector<std::string>& lines,
                      const PrecisionNotes& notes);

// The text of a failed save, shown by SaveLines.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);
// The text of a save whose new file is in place although a step after that failed
// ("OUT.kos is saved, but closing it failed: Input/output error"), shown by SaveLines.
std::string SavedButMessage(const std::string& path, const std::string& afterward);

}  // namespace korvix
