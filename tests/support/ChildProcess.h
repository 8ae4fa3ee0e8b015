// Running korvix-cli as a child process with what a shell cannot give a test: its peak resident
// memory, an address-space limit, extra environment, and a standard output whose reader is gone.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace korvix::test {

struct ChildSetup {
    std::filesystem::path folder;                          // where it runs
    std::vector<std::pair<std::string, std::string>> env;  // set in the child
    rlim_t addressSpace = 0;                               // RLIMIT_AS in bytes; 0: none
    std::string stdoutPath;                                // "" : a file of the harness
    bool closedPipeOut = false;                            // standard output a pipe nobody reads
};

struct ChildResult {
    int exitCode = -1;   // -1 when it did not exit
    int signal = 0;      // the signal that ended it, or 0
    long peakRssKb = 0;  // its peak resident memory
    std::string out, err;
};

inline std::string ReadWhole(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs program with args as setup says and waits for it.
inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const ChildSetup& setup)
{
    const std::filesystem::path outFile = std::filesystem::temp_directory_path() /
                                          ("korvix-child-out-" + std::to_string(::getpid()));
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                          ("korvix-child-err-" + std::to_string(::getpid()));
    int pipeFds[2] = {-1, -1};
    if (setup.closedPipeOut && ::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!setup.folder.empty() && ::chdir(setup.folder.c_str()) != 0) ::_exit(126);
        for (const auto& [name, value] : setup.env) ::setenv(name.c_str(), value.c_str(), 1);
        if (setup.addressSpace != 0) {
            const rlimit limit{setup.addressSpace, setup.addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        int out = -1;
        if (setup.closedPipeOut) {
            out = pipeFds[1];
            ::close(pipeFds[0]);
        } else {
            const std::string path = setup.stdoutPath.empty() ? outFile.string() : setup.stdoutPath;
            out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::signal(SIGPIPE, SIG_IGN);  // the program itself must restore the usual ending
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (setup.closedPipeOut) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    }
    ChildResult r;
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.peakRssKb = usage.ru_maxrss;
    r.out = ReadWhole(outFile);
    r.err = ReadWhole(errFile);
    std::error_code ec;
    std::filesystem::remove(outFile, ec);
    std::filesystem::remove(errFile, ec);
    return r;
}

}  // namespace korvix::test
