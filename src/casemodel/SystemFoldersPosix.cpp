/*
 * Asks Linux for the program's own path and answers questions about folders with plain system
 * calls; failures come back as an empty string or false, while MakeFolders reports none.
 */
#include "casemodel/SystemFolders.h"
#include "casemodel/Settings.h"

#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace korvix {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string ExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return "";
        // readlink cuts a long path without an error, so a result that fills the buffer may be cut
        // and is read again at twice the size.
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() > (1u << 20)) return "";
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableStem(const std::string& fileName) { return fileName; }

std::string UserConfigFolder() { return UserConfigFolder(Environment("XDG_CONFIG_HOME"), Environment("HOME")); }

bool PathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsWritableFolder(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

void MakeFolders(const std::string& folder)
{
    // mkdir makes one level only, so "/a/b" is made as "/a", then "/a/b". Starting at 1 skips a
    // root slash; a level that exists merely fails.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty()) (void)::mkdir(part.c_str(), 0777);
        if (slash == std::string::npos) break;
    }
}

}  // namespace korvix
