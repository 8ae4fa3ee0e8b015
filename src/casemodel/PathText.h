// File names as the program holds them (UTF-8) and as std::filesystem holds them, and the folder
// part of a path. A path made from a std::string takes it in the system's narrow code page,
// which on Windows is no UTF-8: PathOf and TextOf keep every character on every system (on
// Linux they change nothing).
#pragma once
#include <filesystem>
#include <string>

namespace korvix {

inline std::filesystem::path PathOf(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOf(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// What FolderOf gives for a bare name ("case.kos"), which has no folder in front of it.
enum class BareNameFolder {
    Current,  // "." : a folder that can be opened, as saving beside the file needs
    None,     // "" : nothing to put in front of the name, as a folder joined to a name needs
};

// The folder of a path: everything before its last '/' ("a/b/c.kos" gives "a/b", "a/b/" gives
// "a/b"), "/" for a name in the root folder, and the answer of bare for a bare name.
inline std::string FolderOf(const std::string& path, BareNameFolder bare)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return bare == BareNameFolder::Current ? "." : "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace korvix
