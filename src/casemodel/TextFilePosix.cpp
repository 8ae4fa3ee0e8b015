// The file system calls of the text files on Linux (and other POSIX systems): unnamed files
// linked into place, a short-lived child that finishes a replacement, descriptors by name.
#include "casemodel/TextFile.h"
#include "casemodel/PathText.h"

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

}  // namespace

int SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    int error = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
    if (::close(dir) != 0 && error == 0) error = errno;
    return error;
}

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
        current = target.front() == '/' ? target : FolderOf(current, BareNameFolder::Current) + "/" + target;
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
        current = target.front() == '/' ? target : FolderOf(current, BareNameFolder::Current) + "/" + target;
    }
    return -1;
}

namespace {

std::string StraightErrorText(int error, const struct stat& node)
{
    if (error == ENXIO && S_ISFIFO(node.st_mode)) return "no program reads from this named pipe";
    return ErrorText(error);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, FileCheck& check)
{
    check = FileCheck{};
    // O_NONBLOCK: opening a named pipe must not wait for a writer; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        check.problem = errno == ENOENT || errno == ENOTDIR ? FileProblem::Missing
                        : errno == EISDIR                   ? FileProblem::Folder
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
    const std::string folder = FolderOf(path, BareNameFolder::Current);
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

}  // namespace korvix
