// Running a program of the project from a test as a script would, in a scratch folder of the
// test's own: arguments quoted for the shell, no input, standard output and error kept apart.
#pragma once
#include "casemodel/Regional.h"
#include "casemodel/Settings.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <cstdint>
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

// The bytes of a file; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// s as one word for the shell, whatever it holds.
inline std::string ShellQuoted(const std::string& s)
{
    std::string q = "'";
    for (char ch : s) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

// The lines of a text, without their LF or CR LF.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// The exit status in a wait status from system() or waitpid(); -1 when the program did not exit.
inline int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// korvix.ini in folder with the iteration settings the example cases are solved with: MAXIT
// maxit, TOLABS 1E-10, TOLREL 0.01, and EXPORT when a layout is given. False when not written.
inline bool WriteRunSettings(const std::filesystem::path& folder, const std::string& layout = "", int maxit = 50)
{
    ProgramSettings s;
    s.MAXIT = static_cast<std::int16_t>(maxit);
    s.TOLABS = 1E-10;
    s.TOLREL = 0.01;
    if (!layout.empty()) s.EXPORT = layout;
    return WriteSettingsFile(s, (folder / "korvix.ini").string(), ReadRegional());
}

// A test with a folder of its own, removed with everything in it afterwards; programs run in it.
class ScratchTest : public ::testing::Test {
    ScratchFolder m_folder;  // made before dir is set, removed after the test

protected:
    explicit ScratchTest(const std::string& prefix = "korvix-test") : m_folder(prefix), dir(m_folder.path()) {}

    const std::filesystem::path dir;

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
        ProgramResult r;
        r.status = ExitStatus(std::system(cmd.c_str()));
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

}  // namespace korvix::test
