// Running a program of the project from a test, in a scratch folder of the test's own, as a
// script would: arguments quoted for the shell, standard output and error kept apart.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace korvix::test {

struct ProgramResult {
    int status = -1;
    std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string ShellQuoted(const std::string& s)
{
    std::string q = "'";
    for (char ch : s) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// A folder of its own, removed afterwards; programs run in it.
class ScratchFolder : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvix-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // program with args, run in folder (the scratch folder when empty). prefix, when given, goes
    // in front of the program ("env A=1").
    ProgramResult RunIn(const std::filesystem::path& folder, const std::string& program,
                        const std::vector<std::string>& args, const std::string& prefix = "")
    {
        std::string cmd = "cd " + ShellQuoted(folder.string()) + " && ";
        if (!prefix.empty()) cmd += prefix + " ";
        cmd += ShellQuoted(program);
        for (const auto& a : args) cmd += " " + ShellQuoted(a);
        const std::filesystem::path out = dir / ".out", err = dir / ".err";
        cmd += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string()) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        ProgramResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return r;
    }
    ProgramResult Run(const std::string& program, const std::vector<std::string>& args)
    {
        return RunIn(dir, program, args);
    }
};

} // namespace korvix::test
