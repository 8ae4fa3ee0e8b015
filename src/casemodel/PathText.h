// File names as the program holds them (UTF-8) and as std::filesystem holds them. A path made
// from a std::string takes it in the system's narrow code page, which on Windows is no UTF-8:
// these two keep every character on every system (on Linux they change nothing).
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

} // namespace korvix
