#include "casemodel/TextFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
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

// Writes all of bytes to fd, resuming after interrupted or partial writes; 0 or the errno.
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

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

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

std::string Cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else if (b < 0xA0) AppendUtf8(out, HighControlRange[b - 0x80]);
        else AppendUtf8(out, b);  // 0xA0..0xFF are the code points of the same number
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

std::optional<std::string> ReadFileBytes(const std::string& path, bool* missing)
{
    if (missing) *missing = false;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (missing) *missing = (errno == ENOENT);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = (end == std::string::npos) ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        // The CR of a CR LF, and a CR left at the very end of a file cut after it.
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(Cp1252ToUtf8(bytes.substr(start, stop - start)));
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
    const std::string path = LinkedFile(name);

    // A name of our own beside the target: the rename then stays within one file system.
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, ErrorText(errno)};

    // A file that is replaced keeps its permission bits.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);

    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {false, ErrorText(error)};
    }

    // Make the new name itself durable; a failure here no longer endangers the old content.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return {true, ""};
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
