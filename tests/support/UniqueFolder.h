// Makes a folder of a name no other has, from a pattern ending in "XXXXXX" (as mkdtemp does).
#pragma once
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <filesystem>
#include <random>
#include <system_error>
#endif

namespace korvix::test {

// Replaces the X's of pattern by the name made; false when no folder could be made.
inline bool MakeUniqueFolder(std::string& pattern)
{
#ifdef _WIN32
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    const std::size_t at = pattern.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = at; i < pattern.size(); ++i) pattern[i] = Letters[random() % 36];
        std::error_code ec;
        if (std::filesystem::create_directory(pattern, ec)) return true;
        if (ec) return false;
    }
    return false;
#else
    return ::mkdtemp(pattern.data()) != nullptr;
#endif
}

}  // namespace korvix::test
