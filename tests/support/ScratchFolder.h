// A folder of its own for one test, made fresh and removed with everything in it at the end.
#pragma once
#include "support/UniqueFolder.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace korvix::test {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "korvix-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!MakeUniqueFolder(pattern)) throw std::runtime_error("cannot make a scratch folder");
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace korvix::test
