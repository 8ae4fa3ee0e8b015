// The program's text files: Windows-1252 on disk with CR LF line ends, UTF-8 inside the program.
// The calls of the file system are in TextFilePosix.cpp and TextFileWindows.cpp (names UTF-8
// here, wide at Windows' calls).
// A write of a regular file never shows a half-written file: the new file is written unnamed
// and linked into place, or renamed over the file it replaces.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvix {

// Windows-1252 bytes to UTF-8 and back. Characters the code page lacks are written as "?".
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same number, so they survive a read and a write unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(const std::string& text);

// The largest file the readers of the case, fuel, stream and settings files take, and the
// longest line of any file they read. The largest files the program writes hold a few tens of
// kB and lines of a few hundred characters; anything far beyond is no file of the program, and
// is refused before it is read whole, so that no input makes the program hold much memory.
inline constexpr std::size_t MaxTextFileBytes = std::size_t{1} << 20;  // 1 MiB
inline constexpr std::size_t MaxTextLineBytes = std::size_t{1} << 16;  // 64 KiB

// What keeps a file from being read.
enum class FileProblem { None, Missing, Folder, NotRegular, NoAccess, TooLarge, LineTooLong };
struct FileCheck {
    FileProblem problem = FileProblem::None;
    int line = 0;  // LineTooLong: the first line that is too long, from 1

    bool ok() const { return problem == FileProblem::None; }
    // The reason for a message: "no such file", "it is a folder", "it is larger than 1 MiB, ...".
    std::string Reason() const;
};

// The bytes of a regular file of at most MaxTextFileBytes; nullopt when it cannot be opened or
// read (a folder, a pipe, no permission) or is larger (refused before it is read), with the
// reason in check. missing, when given, is set to true exactly when the file does not exist.
std::optional<std::string> ReadFileBytes(const std::string& path, FileCheck& check);
std::optional<std::string> ReadFileBytes(const std::string& path, bool* missing = nullptr);
// ReadFileBytes, and no line longer than MaxTextLineBytes.
std::optional<std::string> ReadTextBytes(const std::string& path, FileCheck& check);
// Whether ReadTextBytes would take the file.
FileCheck CheckTextFile(const std::string& path);
// The number (from 1) of the first line of bytes longer than MaxTextLineBytes (its line end
// not counted); 0 when there is none.
int FirstOverlongLine(std::string_view bytes);

// Reads the lines of a file (CR LF or LF), decoded to UTF-8; nullopt when it cannot be opened,
// is larger than MaxTextFileBytes or has a line longer than MaxTextLineBytes (check, when
// given, says which). A file that is not valid Windows-1252 still reads.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, FileCheck* check = nullptr);
// The same on file bytes in memory (for tests and fuzzing): decodes the Windows-1252 bytes and
// splits them at LF, dropping the CR of a CR LF. A last line without a line end counts; a line
// end at the very end does not start another line.
std::vector<std::string> SplitLines(const std::string& bytes);

struct WriteResult {
    WriteResult() = default;
    WriteResult(bool saved, std::string why, std::string after = "")
            : ok(saved), error(std::move(why)), afterward(std::move(after))
    {
    }

    bool ok = false;
    std::string error;  // reason, when not ok
    // ok, but a step after the new file was in place failed (closing it, making its name
    // durable): the reason, which the caller reports without calling the save failed.
    std::string afterward;
};
// Writes the lines (UTF-8), each encoded to Windows-1252 and ended by CR LF, atomically; the old
// file stays when it fails.
WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// Writes bytes as they are (already encoded), so that the target is always either the old file
// or the whole new one, also when the program is killed or the power fails during the save
// (on Windows through SafeSave, see casemodel/SafeSave.h; what follows is the Linux way):
// - a regular file (or none yet; through a symbolic link, the file it names): the bytes go to an
//   unnamed file in the target's folder, are flushed to disk, and the file is linked in under
//   the target's name, or renamed over the file it replaces. Its permission bits stay. Where the
//   system has no unnamed files, a temporary file beside the target is written and renamed.
//   A kill of the program leaves no other file in the folder; a failed write leaves none either.
// - an open stream of the program (/dev/stdout, /dev/fd/N): the bytes follow what it holds.
// - any other existing node (a device, a named pipe): written to as it is, never replaced; a
//   named pipe that nobody reads is refused instead of waited for.
// On failure the target is untouched and error holds the reason ("No such file or directory").
// Every step that can fail is made before the new file takes the target's name; a failure of a
// step after that (closing the descriptor) leaves the new file in place and is told in afterward.
WriteResult WriteFileAtomically(const std::string& name, const std::string& bytes);
// Puts a file written unnamed (opened with O_TMPFILE in the folder of path, a regular file or
// none yet, symbolic links already followed) in the place of path as WriteFileAtomically does:
// flushes it to disk, then links it in under path when path is new, or renames it over the file
// it replaces, so that a kill of the program at any moment leaves the old file or the whole new
// one and no other name. named tells whether the file got a name; when it did not (a file
// system that links no unnamed files), nothing has changed and the caller writes the file the
// named way. 0 or the errno.
int PutUnnamedFileInPlace(int fd, const std::string& path, bool& named);
// The descriptor a name stands for when it names an open stream of this process: /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N, also through links; -1 for any other name.
int DescriptorNamed(const std::string& name);
// Flushes the entries of a folder to the disk, so that a name just made in it lasts; 0 or the
// errno (a folder that cannot be opened counts as done).
int SyncFolder(const std::string& folder);
// Writes all of bytes to the open file fd, resuming after interrupted or partial writes; 0 or
// the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Reads a file a line at a time with the line bound of MaxTextLineBytes, in constant memory
// whatever the size of the file (the shard files of a sweep).
class LineReader {
public:
    explicit LineReader(const std::string& path);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    bool opened() const { return m_fd >= 0; }
    enum class Next { Line, End, TooLong, Failed };
    // The next line of bytes, without its LF and the CR before it; ended tells whether it had
    // its CR LF. TooLong for a line beyond the bound (reading stops there), Failed for a read error.
    Next Read(std::string& line, bool& ended);
    int lineNumber() const { return m_lineNumber; }  // of the line just read, from 1

private:
    bool Fill();
    int m_fd = -1;
    std::string m_buffer;
    std::size_t m_at = 0;
    bool m_end = false, m_failed = false;
    int m_lineNumber = 0;
};

// Input text as a message quotes it: at most maxChars characters (then "..."), control
// characters and bytes that are no UTF-8 shown escaped ("\t", "\x1b"), so that nothing a file
// or the command line holds can flood or steer the terminal or the message box.
std::string QuotedInput(std::string_view text, std::size_t maxChars = 40);

// Fixed-column fields in characters counted from 1, inclusive: "" on a short line.
std::string Chars(const std::string& line, int first, int last);
// From character first to the end of the line.
std::string From(const std::string& line, int first);
// Number of characters (not bytes) of a UTF-8 text; a byte that is not part of a valid UTF-8
// sequence counts as one character.
int CharCount(const std::string& text);
// The last count characters of text (all of it when it is shorter).
std::string LastChars(const std::string& text, int count);

// The file a path names: a symbolic link is followed, also to a file that does not exist yet,
// so that a write through the link replaces the linked file. A chain of links that does not end
// gives the path itself.
std::string LinkedFile(const std::string& path);

// The file name without its folder ("\" and "/" both separate folders).
std::string BareFileName(const std::string& path);

}  // namespace korvix
