// The program's text files: Windows-1252 on disk with CR LF line ends, UTF-8 inside the program.
// Every write goes to a temporary file in the same folder and is renamed over the target.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// Windows-1252 bytes to UTF-8 and back. Characters the code page lacks are written as "?".
std::string Cp1252ToUtf8(const std::string& bytes);
std::string Utf8ToCp1252(const std::string& text);

// Reads the lines of a file (CR LF or LF); nullopt when it cannot be opened. A file that is
// not valid Windows-1252 still reads.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Splits decoded text into lines the same way (for tests and fuzzing on bytes in memory).
std::vector<std::string> SplitLines(const std::string& bytes);

struct WriteResult {
    bool ok = false;
    std::string error;  // reason, when not ok
};
// Writes the lines, each ended by CR LF, atomically; the old file stays when it fails.
WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// Writes bytes as they are (already encoded), atomically.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes);

// Fixed-column fields in characters counted from 1, inclusive: "" on a short line.
std::string Chars(const std::string& line, int first, int last);
// From character first to the end of the line.
std::string From(const std::string& line, int first);
// Number of characters (not bytes) of a UTF-8 text.
int CharCount(const std::string& text);

// The file name without its folder ("\" and "/" both separate folders).
std::string BareFileName(const std::string& path);

} // namespace korvix
