#include "cli/StreamedFile.h"
#include "casemodel/PathText.h"
#include "casemodel/TextFile.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace korvix::cli {

namespace {

// Bytes collected before they are handed to the file.
constexpr std::size_t BufferBytes = 1 << 16;

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace

StreamedFile::~StreamedFile() { Discard(); }

bool StreamedFile::Open(const std::string& path)
{
    if (path.empty()) {
        m_error = ErrorText(ENOENT);
        return false;
    }
    // An open stream of this program (--csv /dev/stdout) gets the rows after what it holds,
    // whether it is a terminal, a pipe or a file it was sent to; renaming a file over a file
    // that standard output was sent to would lose what the program printed before.
    if (const int stream = DescriptorNamed(path); stream >= 0) {
        m_direct = true;
        m_target = m_writing = path;
        m_fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0) {
            m_error = ErrorText(errno);
            return false;
        }
        return true;
    }
    // What the path names in the end, through any links: a device or pipe is opened as it is
    // (/dev/stdout names a pipe through two links), a regular file is replaced by a rename.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        m_error = ErrorText(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        m_direct = true;
        m_target = m_writing = path;
        m_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } else {
        m_target = LinkedFile(path);
        // Readable too, so that a file system that cannot name it in the end still gets its bytes.
        m_fd = ::open(FolderOf(m_target, BareNameFolder::Current).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        m_unnamed = m_fd >= 0;
        // No unnamed files here (an older kernel, a file system without them).
        if (!m_unnamed) m_fd = OpenPartialFile();
        // A file that is replaced keeps its permission bits.
        if (m_fd >= 0 && exists) (void)::fchmod(m_fd, old.st_mode & 07777);
    }
    if (m_fd < 0) {
        m_error = ErrorText(errno);
        return false;
    }
    return true;
}

int StreamedFile::OpenPartialFile()
{
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_writing = m_target + ".partial-" + std::to_string(::getpid()) +
                    (attempt > 0 ? "-" + std::to_string(attempt) : "");
        fd = ::open(m_writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) m_writing.clear();
    return fd;
}

int StreamedFile::MoveToPartialFile()
{
    const int partial = OpenPartialFile();
    if (partial < 0) return errno;
    struct stat unnamed {};
    if (::fstat(m_fd, &unnamed) == 0) (void)::fchmod(partial, unnamed.st_mode & 07777);
    std::string chunk(BufferBytes, '\0');
    int error = 0;
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(m_fd, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        error = WriteAll(partial, std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        if (error != 0) break;
        at += n;
    }
    if (error != 0) {
        ::close(partial);
        ::unlink(m_writing.c_str());
        m_writing.clear();
        return error;
    }
    ::close(m_fd);
    m_fd = partial;
    m_unnamed = false;
    return 0;
}

void StreamedFile::WriteLine(const std::string& line)
{
    m_buffer += Utf8ToCp1252(line);
    m_buffer += "\r\n";
    if (m_buffer.size() >= BufferBytes) Flush();
}

void StreamedFile::WriteBytes(const std::string& bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= BufferBytes) Flush();
}

bool StreamedFile::Flush()
{
    if (m_failed || m_fd < 0) {
        if (!m_failed && m_error.empty()) m_error = ErrorText(EBADF);
        m_failed = true;
        return false;
    }
    if (const int error = WriteAll(m_fd, m_buffer); error != 0) {
        m_error = ErrorText(error);
        m_failed = true;
        return false;
    }
    m_buffer.clear();
    return true;
}

bool StreamedFile::Commit()
{
    if (!Flush()) return false;
    int error = 0;
    bool placed = false;  // the new file holds the target's name
    if (m_unnamed) {
        bool named = false;
        error = PutUnnamedFileInPlace(m_fd, m_target, named);
        placed = named && error == 0;
        // A file system that cannot give the unnamed file a name: its bytes go the named way.
        if (error == 0 && !named) error = MoveToPartialFile();
    }
    // A device or pipe takes no fsync; EINVAL says so and is no failure.
    if (error == 0 && !m_unnamed && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    const int closed = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    // Once the file is in place a failing close changes nothing of it: the file is written.
    if (closed != 0 && error == 0 && placed) m_afterward = "closing it failed: " + ErrorText(closed);
    else if (closed != 0 && error == 0) error = closed;
    const bool partial = !m_direct && !m_unnamed;
    if (error == 0 && partial && ::rename(m_writing.c_str(), m_target.c_str()) != 0) error = errno;
    if (error != 0) {
        m_error = ErrorText(error);
        m_failed = true;
        if (partial && !m_writing.empty()) ::unlink(m_writing.c_str());
        m_writing.clear();
        return false;
    }
    if (!m_direct) {
        // Make the new name itself durable; a failure here no longer endangers the old content.
        if (const int synced = SyncFolder(FolderOf(m_target, BareNameFolder::Current));
            synced != 0 && m_afterward.empty())
            m_afterward = "making its name durable failed: " + ErrorText(synced);
    }
    m_writing.clear();
    return true;
}

void StreamedFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        // An unnamed file is gone with its descriptor; a named one is removed.
        if (!m_direct && !m_unnamed && !m_writing.empty()) ::unlink(m_writing.c_str());
    }
    m_writing.clear();
    m_buffer.clear();
}

}  // namespace korvix::cli
