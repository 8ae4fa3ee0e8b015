// The file system calls of the text files on Windows: wide names at the system calls, a save
// through SafeSave, standard streams and devices written as they are.
#include "casemodel/TextFile.h"
#include "casemodel/SafeSave.h"
#include "casemodel/WideText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace korvix {

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

int OpenForReading(const std::string& path)
{
    return ::_wopen(WideText(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool IsRegular(int fd)
{
    struct _stat64 info {};
    return ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

// Writes the bytes into an existing node that is no file on a disk (NUL, CON, a named pipe).
int WriteStraight(const std::string& name, const std::string& bytes)
{
    const HANDLE node = ::CreateFileW(WideText(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (node == INVALID_HANDLE_VALUE) return ErrnoOfSystemError(::GetLastError());
    std::string_view rest(bytes);
    int error = 0;
    while (!rest.empty() && error == 0) {
        DWORD written = 0;
        const DWORD chunk = rest.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(rest.size());
        if (!::WriteFile(node, rest.data(), chunk, &written, nullptr)) error = ErrnoOfSystemError(::GetLastError());
        rest.remove_prefix(written);
    }
    ::CloseHandle(node);
    return error;
}

// What an existing name is: a file on a disk, a folder, another node (a device, a pipe), or
// nothing yet.
enum class NodeKind { None, File, Folder, Other };
NodeKind KindOf(const std::string& name)
{
    const std::wstring wide = WideText(name);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return NodeKind::Folder;
    const HANDLE node = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (node == INVALID_HANDLE_VALUE) return attributes == INVALID_FILE_ATTRIBUTES ? NodeKind::None : NodeKind::File;
    const DWORD type = ::GetFileType(node);
    ::CloseHandle(node);
    return type == FILE_TYPE_DISK ? NodeKind::File : NodeKind::Other;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, FileCheck& check)
{
    check = FileCheck{};
    const int fd = OpenForReading(path);
    if (fd < 0) {
        const DWORD attributes = ::GetFileAttributesW(WideText(path).c_str());
        check.problem = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                            ? FileProblem::Folder
                        : errno == ENOENT ? FileProblem::Missing
                                          : FileProblem::NoAccess;
        return std::nullopt;
    }
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        check.problem = (info.st_mode & _S_IFMT) == _S_IFDIR ? FileProblem::Folder : FileProblem::NotRegular;
        ::_close(fd);
        return std::nullopt;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > MaxTextFileBytes) {
        check.problem = FileProblem::TooLarge;
        ::_close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 65536> buffer{};
    for (;;) {
        const std::size_t room = MaxTextFileBytes + 1 - bytes.size();
        const int n = ::_read(fd, buffer.data(), static_cast<unsigned>(std::min(buffer.size(), room)));
        if (n < 0) {
            check.problem = FileProblem::NoAccess;
            ::_close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (bytes.size() > MaxTextFileBytes) {
            check.problem = FileProblem::TooLarge;
            ::_close(fd);
            return std::nullopt;
        }
    }
    ::_close(fd);
    return bytes;
}

WriteResult WriteFileAtomically(const std::string& name, const std::string& bytes)
{
    if (name.empty()) return {false, ErrorText(ENOENT)};
    if (const int fd = DescriptorNamed(name); fd >= 0) {
        const int error = WriteAll(fd, bytes);
        return error == 0 ? WriteResult{true, ""} : WriteResult{false, ErrorText(error)};
    }
    switch (KindOf(name)) {
    case NodeKind::Folder: return {false, ErrorText(EISDIR)};
    case NodeKind::Other: {
        const int error = WriteStraight(name, bytes);
        return error == 0 ? WriteResult{true, ""} : WriteResult{false, ErrorText(error)};
    }
    case NodeKind::None:
    case NodeKind::File: break;
    }
    SafeSave save;
    int error = save.Open(name);
    if (error == 0) error = save.Write(bytes);
    if (error == 0) error = save.Commit();
    if (error != 0) return {false, ErrorText(error), ""};
    return {true, "", ""};
}

// Windows has no unnamed files: nothing changes, the caller writes the file the named way.
int PutUnnamedFileInPlace(int, const std::string&, bool& named)
{
    named = false;
    return 0;
}

// The standard streams under the names a Linux user gives them.
int DescriptorNamed(const std::string& name)
{
    const int fd = name == "/dev/stdout" ? 1 : name == "/dev/stderr" ? 2 : -1;
    return fd >= 0 && ::_get_osfhandle(fd) != -1 ? fd : -1;
}

// A replaced file's name is written through to the disk by the replacement itself.
int SyncFolder(const std::string&) { return 0; }

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
        const int n = ::_write(fd, bytes.data(), chunk);
        if (n < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Links are rare on Windows and need a privilege to make; a save replaces the name it is given.
std::string LinkedFile(const std::string& path) { return path; }

LineReader::LineReader(const std::string& path)
{
    m_fd = OpenForReading(path);
    if (m_fd >= 0 && !IsRegular(m_fd)) {
        ::_close(m_fd);
        m_fd = -1;
    }
}

LineReader::~LineReader()
{
    if (m_fd >= 0) ::_close(m_fd);
}

bool LineReader::Fill()
{
    m_buffer.erase(0, m_at);
    m_at = 0;
    constexpr std::size_t Chunk = 1 << 16;
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + Chunk);
    const int n = ::_read(m_fd, m_buffer.data() + had, Chunk);
    m_buffer.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0) m_failed = true;
    if (n <= 0) m_end = true;
    return n > 0;
}

}  // namespace korvix
