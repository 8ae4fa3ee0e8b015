#include "casemodel/SafeSave.h"
#include "casemodel/WideText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>
#include <windows.h>
#include <winternl.h>

namespace korvix {

namespace {

int LastErrno() { return ErrnoOfSystemError(::GetLastError()); }

// A new file beside target ("TARGET.tmpPID-N"), with flags (FILE_FLAG_DELETE_ON_CLOSE: the
// system removes it when its handle closes, also when the program is killed, from the moment it
// exists). nullptr with the system's error when none can be made.
HANDLE CreateTemporaryBeside(const std::wstring& target, DWORD flags, std::wstring& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL | flags, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (::GetLastError() != ERROR_FILE_EXISTS) return nullptr;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return nullptr;
}

// Copies what the file holds from its start into a kept file beside target and flushes it; 0 or
// the errno. The kept file is named in name, and removed again on failure.
int CopyToKeptFile(HANDLE from, const std::wstring& target, std::wstring& name)
{
    const HANDLE to = CreateTemporaryBeside(target, 0, name);
    if (!to) return LastErrno();
    LARGE_INTEGER start{};
    int error = ::SetFilePointerEx(from, start, nullptr, FILE_BEGIN) ? 0 : LastErrno();
    std::vector<char> chunk(1 << 16);
    while (error == 0) {
        DWORD got = 0;
        if (!::ReadFile(from, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) error = LastErrno();
        if (error != 0 || got == 0) break;
        DWORD written = 0;
        if (!::WriteFile(to, chunk.data(), got, &written, nullptr) || written != got) error = LastErrno();
    }
    if (error == 0 && !::FlushFileBuffers(to)) error = LastErrno();
    ::CloseHandle(to);
    if (error != 0) ::DeleteFileW(name.c_str());
    return error;
}

// Gives the open file the target's name as a second name, replacing the target in one step of
// the file system; the temporary name, still marked for removal, goes when the handle closes.
// Whenever the program is killed, the target is the old file or the new one, and no other name
// is left. False when the system cannot (the caller then moves the file).
bool LinkInPlace(HANDLE file, const std::wstring& target)
{
    using SetInformation = LONG(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
    static const auto setInformation = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
    if (!setInformation) return false;
    const DWORD n = ::GetFullPathNameW(target.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(target.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return false;
    full.resize(got);
    const std::wstring name = L"\\??\\" + full;
    std::vector<unsigned char> buffer(sizeof(FILE_LINK_INFORMATION) + name.size() * sizeof(wchar_t));
    auto* link = reinterpret_cast<FILE_LINK_INFORMATION*>(buffer.data());
    link->ReplaceIfExists = TRUE;
    link->RootDirectory = nullptr;
    link->FileNameLength = static_cast<ULONG>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), link->FileName);
    IO_STATUS_BLOCK status{};
    return setInformation(file, &status, link, static_cast<ULONG>(buffer.size()), FileLinkInformation) >= 0;
}

}  // namespace

int ErrnoOfSystemError(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
    }
}

SafeSave::~SafeSave()
{
    if (m_handle) ::CloseHandle(m_handle);  // opened to be removed on close: the file goes with it
}

int SafeSave::Open(const std::string& target)
{
    m_target = WideText(target);
    m_handle = CreateTemporaryBeside(m_target, FILE_FLAG_DELETE_ON_CLOSE, m_temporary);
    return m_handle ? 0 : LastErrno();
}

int SafeSave::Write(std::string_view bytes)
{
    if (!m_handle) return EBADF;
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(m_handle, bytes.data(), chunk, &written, nullptr)) return LastErrno();
        bytes.remove_prefix(written);
    }
    return 0;
}

int SafeSave::Commit()
{
    if (!m_handle) return EBADF;
    if (!::FlushFileBuffers(m_handle)) return LastErrno();  // the destructor removes the file
    const DWORD old = ::GetFileAttributesW(m_target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES) {
        if (old & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
        // Windows replaces no read-only file; the file stays as it is.
        if (old & FILE_ATTRIBUTE_READONLY) return EACCES;
        // The new file takes the attributes of the one it replaces (hidden, archive ...).
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = (old & ~FILE_ATTRIBUTE_NORMAL) ? old & ~FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL;
        (void)::SetFileInformationByHandle(m_handle, FileBasicInfo, &basic, sizeof basic);
    }
    if (LinkInPlace(m_handle, m_target)) {
        // The target's name now stands for the new file; closing takes only the temporary name.
        ::CloseHandle(m_handle);
        m_handle = nullptr;
        return 0;
    }
    // A file system without links (FAT, some network shares): the bytes go to a file that is
    // kept, which is moved over the target; a kill right then leaves that file too.
    std::wstring kept;
    const int copied = CopyToKeptFile(m_handle, m_target, kept);
    ::CloseHandle(m_handle);
    m_handle = nullptr;
    if (copied != 0) return copied;
    if (::MoveFileExW(kept.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const int error = LastErrno();
    ::DeleteFileW(kept.c_str());
    return error;
}

}  // namespace korvix
