// Exit codes that tell the truth about outputs: an output not written is 5 whatever the run
// gave, standard output included; a reader that closed the pipe ends the program quietly; and
// under an I/O error injected at every write, fsync, link, rename and close of a save or a
// sweep, the target is the old file or the whole new one, nothing else is left in the folder,
// and the exit code says which.
#include "support/ChildProcess.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <set>

namespace korvix::test {
namespace {

namespace fs = std::filesystem;

const std::string Cli = KORVIX_CLI;
const std::string Shim = KORVIX_FAULT_SHIM;
const fs::path Examples = KORVIX_EXAMPLES;

constexpr int IterationLimitExit = 3, WriteFailedExit = 5;

// The environment of a run with the fault library. A sanitized program wants its runtime first
// among the libraries it loads; the fault library, built without the sanitizers, may go before.
std::vector<std::pair<std::string, std::string>> FaultEnvironment(const std::string& function, int n,
                                                                  const std::string& fired)
{
    std::vector<std::pair<std::string, std::string>> env{{"LD_PRELOAD", Shim},
                                                         {"KORVIX_FAULT_CALL", function},
                                                         {"KORVIX_FAULT_AT", std::to_string(n)},
                                                         {"KORVIX_FAULT_ERRNO", n % 2 == 1 ? "EIO" : "ENOSPC"},
                                                         {"KORVIX_FAULT_FIRED", fired}};
    if (KORVIX_SANITIZED != 0) {
        const char* options = std::getenv("ASAN_OPTIONS");
        env.emplace_back("ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0");
    }
    return env;
}

class WriteFailure : public ScratchTest {
protected:
    void SetUp() override
    {
        fs::copy_file(Examples / "01-coal-gasifier.kos", dir / "case.kos");
        // Two iterations: the run stops at MAXIT, exit 3, so a write failure must be told apart.
        ASSERT_TRUE(WriteRunSettings(dir, "", 2));
    }
    ChildResult Cli2(const std::vector<std::string>& args, const std::string& stdoutPath = "")
    {
        return RunChild(Cli, args, {dir, {}, 0, stdoutPath, false});
    }
    const std::vector<std::string> run{"run", "case.kos", "--settings", "korvix.ini", "--no-autosave"};
    const std::vector<std::string> sweep{"sweep",  "case.kos",    "--settings", "korvix.ini", "--no-autosave",
                                         "--vary", "122=20:30:5", "--jobs",     "1"};
};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(WriteFailure, AnOutputNotWrittenIsExit5OverTheRunsOwnStatus)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string stdoutPath;
        std::string says;
    } cases[] = {
        {"run, the case to a full disk", With(run, {"-o", "/dev/full"}), "", "Could not save /dev/full"},
        {"run, the CSV to a full disk", With(run, {"--csv", "/dev/full"}), "", "Could not save /dev/full"},
        {"run, the summary to a full disk", run, "/dev/full", "could not write standard output: No space left"},
        {"report to a full disk", {"report", "case.kos"}, "/dev/full", "could not write standard output"},
        {"sweep, the CSV to a full disk", With(sweep, {"--csv", "/dev/full"}), "", "could not write /dev/full"},
        {"sweep, the rows to a full disk", With(sweep, {"--csv", "o.csv"}), "/dev/full",
         "could not write standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult r = Cli2(c.args, c.stdoutPath);
        EXPECT_EQ(r.exitCode, WriteFailedExit) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The same runs with their outputs in place give the run's own status.
    EXPECT_EQ(Cli2(With(run, {"-o", "o.kos"})).exitCode, IterationLimitExit);
    EXPECT_EQ(Cli2(With(sweep, {"--csv", "o.csv"})).exitCode, IterationLimitExit);
}

TEST_F(WriteFailure, AClosedPipeEndsTheProgramQuietly)
{
    for (const auto& args : {With(sweep, {"--csv", "/dev/stdout"}), std::vector<std::string>{"report", "case.kos"}}) {
        SCOPED_TRACE(args[0]);
        const ChildResult r = RunChild(Cli, args, {dir, {}, 0, "", true});
        EXPECT_EQ(r.signal, SIGPIPE);
        EXPECT_EQ(r.err.find("could not"), std::string::npos) << r.err;
    }
}

// The lines of a file without its first, which holds the time it was written.
std::string WithoutHeader(const std::string& bytes)
{
    const auto end = bytes.find('\n');
    return end == std::string::npos ? "" : bytes.substr(end + 1);
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::string target;
    bool timeStamped;             // the file's first line holds the time of writing
    bool noUnnamedFiles = false;  // as on a file system without them: a named file, renamed into place
};

// The fault library without a fault, and what the scenario adds to every run's environment.
std::vector<std::pair<std::string, std::string>>
ScenarioEnvironment(const Scenario& s, std::vector<std::pair<std::string, std::string>> env)
{
    if (s.noUnnamedFiles) env.emplace_back("KORVIX_NO_UNNAMED_FILES", "1");
    return env;
}

// Every call of each function in turn fails, with EIO and ENOSPC by turns, until a run reaches
// no such call; the file is then either the old one (and the run said so with exit 5) or the
// whole new one (and the run gives its own status, or 5 when the failure hit standard output).
void InjectEverywhere(const fs::path& dir, const Scenario& s, bool oldFilePresent)
{
    const std::string oldBytes = "old file\r\n";
    const fs::path target = dir / s.target;
    fs::remove(target);
    const ChildResult clean = RunChild(Cli, s.args,
                                       {dir, ScenarioEnvironment(s, FaultEnvironment("none", 0, "")), 0, "", false});
    ASSERT_EQ(clean.exitCode, IterationLimitExit) << clean.err;
    const std::string newBytes = ReadWhole(target);
    ASSERT_FALSE(newBytes.empty());
    const auto isNew = [&](const std::string& bytes) {
        return s.timeStamped ? WithoutHeader(bytes) == WithoutHeader(newBytes) && bytes.rfind("KORVIX.kos", 0) == 0
                             : bytes == newBytes;
    };
    if (!oldFilePresent) fs::remove(target);
    const std::set<std::string> before = [&] {
        if (oldFilePresent) std::ofstream(target, std::ios::binary) << oldBytes;
        return Names(dir);
    }();
    const fs::path fired = fs::temp_directory_path() / ("korvix-fault-fired-" + std::to_string(::getpid()));

    for (const char* function : {"write", "fsync", "linkat", "rename", "close"}) {
        int injected = 0;
        for (int n = 1; n <= 400; ++n) {
            SCOPED_TRACE(std::string(s.name) + ", " + function + " call " + std::to_string(n) +
                         (oldFilePresent ? ", over an old file" : ", a new file"));
            if (oldFilePresent) std::ofstream(target, std::ios::binary) << oldBytes;
            else fs::remove(target);
            fs::remove(fired);
            const ChildResult r = RunChild(
                Cli, s.args,
                {dir, ScenarioEnvironment(s, FaultEnvironment(function, n, fired.string())), 0, "", false});
            if (!fs::exists(fired)) break;  // the run made fewer such calls
            ++injected;
            EXPECT_EQ(r.signal, 0);
            std::set<std::string> left = Names(dir);
            left.insert(s.target);
            std::set<std::string> expected = before;
            expected.insert(s.target);
            EXPECT_EQ(left, expected) << "a file was left behind";
            const bool present = fs::exists(target);
            const std::string bytes = present ? ReadWhole(target) : "";
            if (present && isNew(bytes)) {
                const bool stdoutLost = r.err.find("could not write standard output") != std::string::npos;
                EXPECT_EQ(r.exitCode, stdoutLost ? WriteFailedExit : IterationLimitExit) << r.err;
            } else {
                EXPECT_EQ(present, oldFilePresent);
                if (present) {
                    EXPECT_EQ(bytes, oldBytes);
                }
                EXPECT_EQ(r.exitCode, WriteFailedExit) << r.err;
                EXPECT_NE(r.err.find(s.target), std::string::npos) << r.err;
            }
        }
        fs::remove(fired);
        // Each function is called on the way of every save; a rename only to replace a file, or
        // to put the named file in place where there are no unnamed files, and then no link.
        const std::string called = function;
        if (s.noUnnamedFiles && called == "linkat") {
            EXPECT_EQ(injected, 0) << function;
        } else if (oldFilePresent || s.noUnnamedFiles || called != "rename") {
            EXPECT_GT(injected, 0) << function;
        }
    }
}

TEST_F(WriteFailure, InjectedIoErrorsLeaveTheOldOrTheNewFileAndSayWhich)
{
    const Scenario scenarios[] = {
        {"save", With(run, {"-o", "out.kos"}), "out.kos", true},
        {"sweep", With(sweep, {"--csv", "out.csv"}), "out.csv", false},
        {"sweep without unnamed files", With(sweep, {"--csv", "out.csv"}), "out.csv", false, true},
    };
    for (const Scenario& s : scenarios)
        for (const bool oldFile : {true, false}) InjectEverywhere(dir, s, oldFile);
}

}  // namespace
}  // namespace korvix::test
