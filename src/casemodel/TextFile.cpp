#include "casemodel/TextFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvix {

namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes the code page leaves undefined map
// to the C1 control character of the same number, so nothing is lost on a read-write cycle.
constexpr std::array<char32_t, 32> HighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98..0x9F
};

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length in bytes of the UTF-8 character starting at text[pos] and its code point; an invalid
// sequence (stray continuation byte, overlong form, surrogate, cut-off end) is one byte long and
// yields no code point.
struct Utf8Char {
    std::size_t length = 1;
    bool valid = false;
    char32_t cp = 0;
};

Utf8Char DecodeUtf8(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {1, true, b0};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {length, true, cp};
}

// Byte offset of character number index (0-based) of text; text.size() when it has fewer.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < text.size(); ++n) pos += DecodeUtf8(text, pos).length;
    return pos;
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Writes the bytes; a file that replaces another first gets its permission bits. 0 or the errno.
int Fill(int fd, const std::string& bytes, const mode_t* keepMode)
{
    if (keepMode) (void)::fchmod(fd, *keepMode & 07777);
    return WriteAll(fd, bytes);
}

// Flushes the written file to the disk. 0 or the errno.
int Sync(int fd)
{
    if (::fsync(fd) != 0 && errno != EINVAL) return errno;
    return 0;
}

// A name beside the target for a file on its way there; unique within this process, and the
// process number keeps it apart from other processes.
std::string TemporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The two ways to give the unnamed file fd a name: through /proc, which needs no privilege,
// and without /proc by the descriptor itself, which needs one. Both names are built before any
// link is made, so that the linking itself only makes system calls.
struct LinkSource {
    explicit LinkSource(int fd) : descriptor(fd), self("/proc/self/fd/" + std::to_string(fd)) {}
    int descriptor;
    std::string self;
};

// Links the unnamed file under name. 0, or the errno when neither way can (EEXIST when the
// name is taken).
int LinkDescriptor(const LinkSource& source, const char* name)
{
    if (::linkat(AT_FDCWD, source.self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
    const int viaProc = errno;
    if (viaProc == EEXIST) return viaProc;
    if (::linkat(source.descriptor, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
    return errno == EEXIST ? EEXIST : viaProc;
}

// Links the unnamed file under temporary and renames that over path. -1 when the file could not
// be linked at all (the caller then writes the file the named way), else 0 or the errno of the
// rename, after which the temporary name is gone again.
int LinkAndRename(const LinkSource& source, const char* temporary, const char* path)
{
    const int linked = LinkDescriptor(source, temporary);
    if (linked == EEXIST) return EEXIST;
    if (linked != 0) return -1;
    if (::rename(temporary, path) == 0) {
        // A rename between two names of one file (the file was put in place already) keeps both.
        (void)::unlink(temporary);
        return 0;
    }
    const int error = errno;
    ::unlink(temporary);
    return error;
}

// LinkAndRename in a short-lived child process. Between the link and the rename the new file
// has a second name; a program killed right there (kill -9, which nothing can catch) would leave
// that name in the folder. The child finishes both steps even when this process dies meanwhile.
// The child shares the memory of this one until it ends (vfork), so it only makes system calls
// and reports through its exit status; signals stay blocked until then, so that no handler of
// this program runs in it. Without a child process the steps are made here.
int LinkAndRenameBeyondAKill(const LinkSource& source, const std::string& temporary, const std::string& path)
{
    sigset_t all, previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    const pid_t child = ::vfork();
    if (child == 0) {
        const int result = LinkAndRename(source, temporary.c_str(), path.c_str());
        ::_exit(result < 0 ? 255 : result);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (child < 0) return LinkAndRename(source, temporary.c_str(), path.c_str());

    // A program that ignores SIGCHLD has its children reaped unasked, and their status is lost:
    // the steps are then made once more here, which puts the same file in place again.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return LinkAndRename(source, temporary.c_str(), path.c_str());
    if (!WIFEXITED(status)) return EIO;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Puts the written unnamed file fd in the place of path. A new file is linked in under its own
// name, so that no other name ever shows. An existing file is replaced by rename, which needs a
// second name: the file is linked under a temporary name and at once renamed over the target
// (see LinkAndRenameBeyondAKill). named tells whether the file got a name at all; when it did
// not (a file system that links no unnamed files), nothing has changed and the caller writes the
// file the named way.
int PutInPlace(int fd, const std::string& path, bool& named)
{
    const LinkSource source(fd);
    named = false;
    const int direct = LinkDescriptor(source, path.c_str());
    if (direct == 0) {
        named = true;
        return 0;
    }
    if (direct != EEXIST) return 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int result = LinkAndRenameBeyondAKill(source, TemporaryName(path), path);
        if (result == EEXIST) continue;  // a name of another save; the next one is free
        if (result < 0) return 0;
        named = true;
        return result;
    }
    return EEXIST;
}

// The way without unnamed files: an exclusive temporary file beside the target, written,
// flushed and renamed over it. On failure the temporary file is removed. 0 or the errno.
int WriteThroughNamedTemporary(const std::string& path, const std::string& bytes, const mode_t* keepMode)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return errno;
    int error = Fill(fd, bytes, keepMode);
    if (error == 0) error = Sync(fd);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Writes the bytes into an existing node that is not a regular file (a device, a named pipe).
// A pipe that nobody reads would hold the program forever, so it is opened without waiting and
// refused then. 0 or the errno.
int WriteStraight(const std::string& name, const std::string& bytes)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    // From here on the writes wait for a slow reader as any write to a pipe does.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = WriteAll(fd, bytes);
    // Devices and pipes cannot be flushed to a disk (EINVAL); that is no failure.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

} // namespace

int SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    int error = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
    if (::close(dir) != 0 && error == 0) error = errno;
    return error;
}

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

int PutUnnamedFileInPlace(int fd, const std::string& path, bool& named)
{
    named = false;
    if (const int error = Sync(fd); error != 0) return error;
    return PutInPlace(fd, path, named);
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The file a path names: a symbolic link is followed (also one whose file does not exist yet),
// so that a save through a link replaces the linked file and leaves the link in place. A chain
// of links that does not end gives the path itself.
std::string LinkedFile(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return current;
        target.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder of the link.
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return path;
}

int DescriptorNamed(const std::string& name)
{
    const auto number = [](const std::string& text, const std::string& prefix) {
        if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size() || text.size() > prefix.size() + 6) return -1;
        int n = 0;
        for (std::size_t i = prefix.size(); i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    std::string current = name;
    for (int hop = 0; hop < 40; ++hop) {
        int fd = current == "/dev/stdout" ? 1 : current == "/dev/stderr" ? 2 : -1;
        if (fd < 0) fd = number(current, "/dev/fd/");
        if (fd < 0) fd = number(current, "/proc/self/fd/");
        if (fd >= 0) return ::fcntl(fd, F_GETFD) >= 0 ? fd : -1;
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return -1;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return -1;
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return -1;
}

namespace {

std::string StraightErrorText(int error, const struct stat& node)
{
    if (error == ENXIO && S_ISFIFO(node.st_mode)) return "no program reads from this named pipe";
    return ErrorText(error);
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // Most lines are plain ASCII, which is the same text in both: taken as it is.
    auto run = std::find_if(bytes.begin(), bytes.end(), high);
    if (run == bytes.end()) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.begin(), run);
    while (run != bytes.end()) {
        const auto b = static_cast<unsigned char>(*run++);
        if (b < 0xA0) AppendUtf8(out, HighControlRange[b - 0x80]);
        else AppendUtf8(out, b);  // 0xA0..0xFF are the code points of the same number
        const auto next = std::find_if(run, bytes.end(), high);
        out.append(run, next);
        run = next;
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char ch = DecodeUtf8(text, pos);
        pos += ch.length;
        if (!ch.valid) {
            out += '?';
        } else if (ch.cp < 0x80 || (ch.cp >= 0xA0 && ch.cp <= 0xFF)) {
            out += static_cast<char>(ch.cp);
        } else {
            char byte = '?';
            for (std::size_t i = 0; i < HighControlRange.size(); ++i)
                if (HighControlRange[i] == ch.cp) byte = static_cast<char>(0x80 + i);
            out += byte;
        }
    }
    return out;
}

std::string FileCheck::Reason() const
{
    switch (problem) {
    case FileProblem::None: return "";
    case FileProblem::Missing: return "no such file";
    case FileProblem::Folder: return "it is a folder";
    case FileProblem::NotRegular: return "it is not a regular file";
    case FileProblem::NoAccess: return "no permission to read it, or a read error";
    case FileProblem::TooLarge: return "it is larger than 1 MiB, which no file of Korvix is";
    case FileProblem::LineTooLong:
        return "its line " + std::to_string(line) + " is longer than 64 KiB, which no line of a file of Korvix is";
    }
    return "";
}

std::optional<std::string> ReadFileBytes(const std::string& path, FileCheck& check)
{
    check = FileCheck{};
    // O_NONBLOCK: opening a named pipe must not wait for a writer; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        check.problem = errno == ENOENT || errno == ENOTDIR ? FileProblem::Missing
                        : errno == EISDIR                  ? FileProblem::Folder
                                                           : FileProblem::NoAccess;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        check.problem = S_ISDIR(info.st_mode) ? FileProblem::Folder : FileProblem::NotRegular;
        ::close(fd);
        return std::nullopt;
    }
    // Refused by its size before anything is read; a file that grows meanwhile is cut off at
    // one byte beyond the limit, which refuses it as well.
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > MaxTextFileBytes) {
        check.problem = FileProblem::TooLarge;
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Filled by read() before any byte of it is used: not cleared first.
    std::array<char, 65536> buffer;
    for (;;) {
        const std::size_t room = MaxTextFileBytes + 1 - bytes.size();
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), room));
        if (n < 0) {
            if (errno == EINTR) continue;
            check.problem = FileProblem::NoAccess;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (bytes.size() > MaxTextFileBytes) {
            check.problem = FileProblem::TooLarge;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& path, bool* missing)
{
    FileCheck check;
    auto bytes = ReadFileBytes(path, check);
    if (missing) *missing = check.problem == FileProblem::Missing;
    return bytes;
}

int FirstOverlongLine(std::string_view bytes)
{
    int line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        if (length > MaxTextLineBytes) return line;
        start = end + 1;
    }
    return 0;
}

std::optional<std::string> ReadTextBytes(const std::string& path, FileCheck& check)
{
    auto bytes = ReadFileBytes(path, check);
    if (!bytes) return std::nullopt;
    if (const int line = FirstOverlongLine(*bytes); line != 0) {
        check.problem = FileProblem::LineTooLong;
        check.line = line;
        return std::nullopt;
    }
    return bytes;
}

FileCheck CheckTextFile(const std::string& path)
{
    FileCheck check;
    (void)ReadTextBytes(path, check);
    return check;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, FileCheck* check)
{
    FileCheck own;
    FileCheck& c = check ? *check : own;
    const auto bytes = ReadTextBytes(path, c);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    // One allocation for the list: a file of empty lines holds many more lines than bytes would
    // suggest, and a list grown by doubling would hold half as much again.
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = (end == std::string::npos) ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        // The CR of a CR LF, and a CR left at the very end of a file cut after it.
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, stop - start)));
        start = next;
    }
    return lines;
}

WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines) {
        bytes += Utf8ToCp1252(line);
        bytes += "\r\n";
    }
    return WriteFileAtomically(path, bytes);
}

WriteResult WriteFileAtomically(const std::string& name, const std::string& bytes)
{
    if (name.empty()) return {false, ErrorText(ENOENT)};
    // An open stream of this program (--csv /dev/stdout) gets the bytes after what it holds,
    // whether it is a terminal, a pipe or a file it was sent to.
    if (const int fd = DescriptorNamed(name); fd >= 0) {
        const int error = WriteAll(fd, bytes);
        return error == 0 ? WriteResult{true, ""} : WriteResult{false, ErrorText(error)};
    }
    // A device or a named pipe takes the bytes as they come; renaming a file over it would
    // replace the node with a regular file.
    struct stat target {};
    if (::stat(name.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        const int error = WriteStraight(name, bytes);
        return error == 0 ? WriteResult{true, ""} : WriteResult{false, StraightErrorText(error, target)};
    }

    const std::string path = LinkedFile(name);
    const std::string folder = FolderOf(path);
    // A file that is replaced keeps its permission bits.
    struct stat old {};
    const bool replaces = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t* keepMode = replaces ? &old.st_mode : nullptr;

    int error = 0;
    std::string afterward;
    if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); fd >= 0) {
        bool named = false;
        error = Fill(fd, bytes, keepMode);
        if (error == 0) error = PutUnnamedFileInPlace(fd, path, named);
        // Once the file is in place a failing close changes nothing of it: the file is saved.
        const int closed = ::close(fd) == 0 ? 0 : errno;
        if (closed != 0 && error == 0 && named) afterward = "closing it failed: " + ErrorText(closed);
        else if (closed != 0 && error == 0) error = closed;
        // A file system that cannot give the unnamed file a name: the named way below.
        if (!named && error == 0) error = WriteThroughNamedTemporary(path, bytes, keepMode);
    } else {
        // No unnamed files here (an older kernel, a file system without them).
        error = WriteThroughNamedTemporary(path, bytes, keepMode);
    }
    if (error != 0) return {false, ErrorText(error), ""};

    // Make the new name itself durable; a failure here no longer endangers the old content.
    if (const int synced = SyncFolder(folder); synced != 0 && afterward.empty())
        afterward = "making its name durable failed: " + ErrorText(synced);
    return {true, "", afterward};
}

LineReader::LineReader(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
}

LineReader::~LineReader()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool LineReader::Fill()
{
    // What is left of the buffer moves to its front; then one more chunk is read behind it.
    m_buffer.erase(0, m_at);
    m_at = 0;
    constexpr std::size_t Chunk = 1 << 16;
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + Chunk);
    for (;;) {
        const ssize_t n = ::read(m_fd, m_buffer.data() + had, Chunk);
        if (n < 0 && errno == EINTR) continue;
        m_buffer.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n < 0) m_failed = true;
        if (n <= 0) m_end = true;
        return n > 0;
    }
}

LineReader::Next LineReader::Read(std::string& line, bool& ended)
{
    if (m_fd < 0 || m_failed) return Next::Failed;
    std::size_t searched = m_at;
    for (;;) {
        const std::size_t lf = m_buffer.find('\n', searched);
        if (lf != std::string::npos) {
            ++m_lineNumber;
            std::size_t stop = lf;
            ended = stop > m_at && m_buffer[stop - 1] == '\r';
            if (ended) --stop;
            if (stop - m_at > MaxTextLineBytes) return Next::TooLong;
            line.assign(m_buffer, m_at, stop - m_at);
            m_at = lf + 1;
            return Next::Line;
        }
        // The line so far, its CR not counted, is already beyond the bound: no need to read on.
        if (m_buffer.size() - m_at > MaxTextLineBytes + 1) {
            ++m_lineNumber;
            return Next::TooLong;
        }
        searched = m_buffer.size() - m_at;
        if (m_end || !Fill()) break;
    }
    if (m_failed) return Next::Failed;
    if (m_at == m_buffer.size()) return Next::End;
    // A last line without its LF.
    ++m_lineNumber;
    ended = false;
    if (m_buffer.size() - m_at > MaxTextLineBytes) return Next::TooLong;
    line.assign(m_buffer, m_at, std::string::npos);
    m_at = m_buffer.size();
    return Next::Line;
}

std::string QuotedInput(std::string_view text, std::size_t maxChars)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    std::size_t chars = 0, pos = 0;
    for (; pos < text.size() && chars < maxChars; ++chars) {
        const Utf8Char ch = DecodeUtf8(text, pos);
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (!ch.valid) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else if (ch.cp == '\t') {
            out += "\\t";
        } else if (ch.cp == '\r') {
            out += "\\r";
        } else if (ch.cp == '\n') {
            out += "\\n";
        } else if (ch.cp < 0x20 || ch.cp == 0x7F) {
            out += "\\x";
            out += Hex[ch.cp >> 4];
            out += Hex[ch.cp & 15];
        } else if (ch.cp >= 0x80 && ch.cp < 0xA0) {
            // The C1 controls, which terminals also obey.
            out += "\\u00";
            out += Hex[(ch.cp >> 4) & 15];
            out += Hex[ch.cp & 15];
        } else {
            out.append(text.substr(pos, ch.length));
        }
        pos += ch.length;
    }
    if (pos < text.size()) out += "...";
    return out;
}

std::string Chars(const std::string& line, int first, int last)
{
    if (first < 1) first = 1;
    if (last < first) return "";
    const std::size_t begin = ByteOffsetOfChar(line, static_cast<std::size_t>(first - 1));
    const std::size_t count = static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1;
    const std::size_t end = begin + ByteOffsetOfChar(std::string_view(line).substr(begin), count);
    return line.substr(begin, end - begin);
}

std::string From(const std::string& line, int first)
{
    if (first < 1) first = 1;
    return line.substr(ByteOffsetOfChar(line, static_cast<std::size_t>(first - 1)));
}

int CharCount(const std::string& text)
{
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++count;
    return count;
}

std::string LastChars(const std::string& text, int count)
{
    const int total = CharCount(text);
    if (count >= total) return text;
    if (count <= 0) return "";
    return text.substr(ByteOffsetOfChar(text, static_cast<std::size_t>(total - count)));
}

std::string BareFileName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace korvix
