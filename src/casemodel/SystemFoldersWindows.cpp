/*
 * Answers questions about the program's path and its folders through the wide Windows calls: paths
 * are widened for a call, and results come back narrowed with forward slashes. Failures give an
 * empty string or false, while MakeFolders drops its error.
 */
#include "casemodel/SystemFolders.h"
#include "casemodel/WideText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <windows.h>

namespace korvix {

namespace {

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

std::string ExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return "";
        // A path that does not fit gives n equal to the buffer size, so only a smaller n is a
        // whole path.
        if (n < buffer.size()) return WithSlashes(NarrowText(buffer.substr(0, n)));
        if (buffer.size() > (1u << 16)) return "";
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableStem(const std::string& fileName)
{
    const std::size_t n = fileName.size();
    // Setting bit 0x20 turns 'E' into 'e', so "Tool.EXE" gives "Tool"; n > 4 keeps a file named
    // just ".exe" whole.
    if (n > 4 && fileName[n - 4] == '.' && (fileName[n - 3] | 0x20) == 'e' && (fileName[n - 2] | 0x20) == 'x' &&
        (fileName[n - 1] | 0x20) == 'e')
        return fileName.substr(0, n - 4);
    return fileName;
}

std::string UserConfigFolder()
{
    // Without a buffer the call returns the size with the ending NUL, the second call the length
    // without it. A value that grew in between gives got >= n and is given up.
    const DWORD n = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (n == 0) return "";
    std::wstring value(n, L'\0');
    const DWORD got = ::GetEnvironmentVariableW(L"APPDATA", value.data(), n);
    if (got == 0 || got >= n) return "";
    value.resize(got);
    std::string folder = WithSlashes(NarrowText(value));
    if (folder.empty()) return "";
    return folder.back() == '/' ? folder : folder + "/";
}

bool PathExists(const std::string& path)
{
    return ::GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsWritableFolder(const std::string& folder)
{
    // Windows tells no write permission of a folder beforehand: a file made and removed at once.
    const std::wstring probe = WideText(folder + "/.korvix-write-test-" + std::to_string(::GetCurrentProcessId()));
    // CREATE_NEW refuses a name that exists, and closing the handle is what deletes the probe.
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

void MakeFolders(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(WideText(folder)), ec);
}

}  // namespace korvix
