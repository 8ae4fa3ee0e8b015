// What the fuel, stream and simulation files share: the header and decimal lines, the outcome
// of a reader, reading fixed-column fields through the file's own decimal separator, and the
// atomic save with its messages.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include <string>
#include <vector>

namespace korvix {

// What a reader did. Readers stop silently at a missing line, a line too short for its field
// or a field that is no number; the values read before stay in the case.
struct ReadResult {
    bool read = false;          // the header was accepted and reading began
    bool giveBackName = false;  // the header was rejected: the caller goes on with the previous name
    bool complete = false;      // every line and field the reader looks for was there and valid
    int stoppedAt = 0;          // the file line (from 1) where an incomplete reading stopped
};

// "<tag> <version>  <file name>: dd.mmm.yyyy hh:nn:ss" with the clock's current time.
std::string FileHeader(const std::string& tag, const std::string& fileName, const Session& session);
// "Decimal = 1.0" with the regional decimal separator at character 12.
std::string DecimalLine(const Regional& regional);

// The first line of a file against its tag ("KORVIX.kos"): the tag must fill characters 1..10,
// and characters 1..15 must be the tag, a blank and the first four characters of the version.
enum class HeaderCheck { Accepted, WrongKind, WrongVersion };
HeaderCheck CheckHeader(const std::string& line, const std::string& tag);

// Fixed-column access to the lines of one file. Lines are numbered from 1 as in the file.
// Every accessor returns false, and records where, when the line is missing, too short for the
// field, or the field is not a number; the reader then stops.
class FileFields {
public:
    FileFields(const std::vector<std::string>& lines, const Session& session);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    bool Has(int line) const { return line >= 1 && line <= lineCount(); }
    const std::string& Line(int line) const { return m_lines[static_cast<std::size_t>(line - 1)]; }

    // The file's decimal separator, character 12 of the given line.
    bool ReadSeparator(int line);
    const std::string& separator() const { return m_separator; }

    // Characters first..last; the line must reach last.
    bool Text(int line, int first, int last, std::string& out);
    // A number field in the file's format, through ReadFileNumber.
    bool Number(int line, int first, int last, double& out);
    // The same from character first to the end of the line.
    bool NumberFrom(int line, int first, double& out);
    // NumberFrom that records nothing when it fails, for a field the reader may find elsewhere.
    bool TryNumberFrom(int line, int first, double& out) const;
    // A lenient PlainValue field (list counts and entries, stream numbers); a blank field is 0.
    bool Plain(int line, int first, int last, double& out);
    bool PlainFrom(int line, int first, double& out);
    // A lenient field as a whole number (its integer part); false beyond ±1E9.
    bool Whole(int line, int first, int last, int& out);
    bool WholeFrom(int line, int first, int& out);

    // A ReadResult that ends where the first failure happened (complete when none did).
    ReadResult Result() const;
    // Marks the reading as stopped at line (for checks made by the reader itself).
    bool Stop(int line);

private:
    bool Converted(int line, const std::string& text, double& out);
    bool Convert(const std::string& text, double& out) const;

    const std::vector<std::string>& m_lines;
    const Session& m_session;
    std::string m_separator = "0";
    Regional m_fileFormat;  // the file's separator and no thousands separator
    int m_stoppedAt = 0;
};

// Writes the lines atomically. A failure shows "Could not save <path>: <reason>" and leaves the
// old file; a success with notes shows their one message about the values written shorter.
WriteResult SaveLines(const Session& session, const std::string& path, const std::vector<std::string>& lines,
                      const PrecisionNotes& notes);

// The text of a failed save, shown by SaveLines.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);

} // namespace korvix
