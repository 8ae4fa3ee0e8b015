// Injected I/O failures for the tests of the batch program: loaded into korvix-cli with
// LD_PRELOAD, it lets one call of write, fsync, linkat, rename or close fail with the error the
// environment names, and passes every other call on to the system.
//   KORVIX_FAULT_CALL   the function ("write", "fsync", "linkat", "rename", "close")
//   KORVIX_FAULT_AT     which call of it fails, counted from 1 over the whole process
//   KORVIX_FAULT_ERRNO  "EIO" or "ENOSPC"
//   KORVIX_FAULT_FIRED  a file made when the failure was injected, so a test knows it happened
// KORVIX_NO_UNNAMED_FILES set makes every open of an unnamed file (O_TMPFILE) fail with
// EOPNOTSUPP, as on a file system that has none.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The count lives in memory the process shares with a vfork child, so a child's calls count too.
std::atomic<long> calls{0};

// The error to inject for this call of function, or 0 to let it through.
int Injected(const char* function)
{
    const char* which = std::getenv("KORVIX_FAULT_CALL");
    if (which == nullptr || std::strcmp(which, function) != 0) return 0;
    const char* at = std::getenv("KORVIX_FAULT_AT");
    if (at == nullptr || calls.fetch_add(1) + 1 != std::atol(at)) return 0;
    const char* error = std::getenv("KORVIX_FAULT_ERRNO");
    if (const char* fired = std::getenv("KORVIX_FAULT_FIRED")) {
        // Straight system calls: the wrapped functions must not count this file.
        const long fd = ::syscall(SYS_openat, AT_FDCWD, fired, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::syscall(SYS_close, fd);
    }
    return error != nullptr && std::strcmp(error, "ENOSPC") == 0 ? ENOSPC : EIO;
}

bool NoUnnamedFiles(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("KORVIX_NO_UNNAMED_FILES") != nullptr;
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The system's functions, looked up once when the library is loaded (never first in a vfork child).
ssize_t (*nextWrite)(int, const void*, size_t) = nullptr;
int (*nextFsync)(int) = nullptr;
int (*nextLinkat)(int, const char*, int, const char*, int) = nullptr;
int (*nextRename)(const char*, const char*) = nullptr;
int (*nextClose)(int) = nullptr;
int (*nextOpen)(const char*, int, ...) = nullptr;
int (*nextOpen64)(const char*, int, ...) = nullptr;

__attribute__((constructor)) void LookUp()
{
    nextWrite = Next<decltype(nextWrite)>("write");
    nextFsync = Next<decltype(nextFsync)>("fsync");
    nextLinkat = Next<decltype(nextLinkat)>("linkat");
    nextRename = Next<decltype(nextRename)>("rename");
    nextClose = Next<decltype(nextClose)>("close");
    nextOpen = Next<decltype(nextOpen)>("open");
    nextOpen64 = Next<decltype(nextOpen64)>("open64");
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;  // given only to an open that creates a file
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (NoUnnamedFiles(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (!nextOpen) LookUp();
    return nextOpen(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;  // given only to an open that creates a file
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (NoUnnamedFiles(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (!nextOpen64) LookUp();
    return nextOpen64(path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    if (const int error = Injected("write")) {
        errno = error;
        return -1;
    }
    if (!nextWrite) LookUp();
    return nextWrite(fd, buffer, count);
}

int fsync(int fd)
{
    if (const int error = Injected("fsync")) {
        errno = error;
        return -1;
    }
    if (!nextFsync) LookUp();
    return nextFsync(fd);
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags)
{
    if (const int error = Injected("linkat")) {
        errno = error;
        return -1;
    }
    if (!nextLinkat) LookUp();
    return nextLinkat(olddirfd, oldpath, newdirfd, newpath, flags);
}

int rename(const char* oldpath, const char* newpath)
{
    if (const int error = Injected("rename")) {
        errno = error;
        return -1;
    }
    if (!nextRename) LookUp();
    return nextRename(oldpath, newpath);
}

// A close that fails has still closed the descriptor, as on Linux: the error only reports.
int close(int fd)
{
    const int error = Injected("close");
    if (!nextClose) LookUp();
    const int result = nextClose(fd);
    if (error == 0) return result;
    errno = error;
    return -1;
}

}  // extern "C"
