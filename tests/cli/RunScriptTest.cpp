// run.sh, on a copy of the script in a scratch tree whose build tools and programs are stand-ins
// that say how they were called: it builds, then starts the right program in the caller's
// folder, and keeps what the build prints off standard output.
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

const fs::path Repository = fs::path(KORVIX_EXAMPLES).parent_path();

void WriteScript(const fs::path& path, const std::string& body)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A program stand-in: its name, the folder it runs in, its arguments and which of them name
// files that exist there.
std::string StandIn(const std::string& name)
{
    return "echo \"" + name +
           " in $PWD:$*\"\n"
           "for a in \"$@\"; do [ -f \"$a\" ] && echo \"found $a\"; done\n"
           "exit 0\n";
}

class RunScript : public test::ScratchTest {
protected:
    fs::path tree, caller, tools;

    void SetUp() override
    {
        tree = dir / "korvix";
        caller = dir / "cases";
        tools = dir / "tools";
        fs::create_directories(tree / "examples");
        fs::create_directories(caller);
        fs::copy_file(Repository / "run.sh", tree / "run.sh");
        std::ofstream(tree / "examples" / "01-coal-gasifier.kos") << "case\n";
        std::ofstream(caller / "mycase.kos") << "case\n";
        // The build steps print to standard output, as the real ones do.
        WriteScript(tree / "scripts" / "install-deps.sh", "echo 'deps: nothing missing'\n");
        WriteScript(tools / "cmake", "echo \"cmake noise $*\"\n");
        WriteScript(tree / "build" / "release" / "korvix-cli", StandIn("cli"));
    }

    void BuildDesktopProgram() { WriteScript(tree / "build" / "release" / "korvix", StandIn("gui")); }

    // run.sh with args from the caller's folder; display is put into the environment
    // ("DISPLAY=:0"), which otherwise holds no display.
    test::ProgramResult RunFromCaller(const std::vector<std::string>& args, const std::string& display = "")
    {
        std::string prefix = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH=" +
                             test::ShellQuoted(tools.string()) + ":\"$PATH\"";
        if (!display.empty()) prefix += " " + display;
        return RunIn(caller, (tree / "run.sh").string(), args, prefix);
    }
};

TEST_F(RunScript, RunsTheBatchProgramInTheCallersFolderWithTheBuildOffStandardOutput)
{
    const test::ProgramResult r = RunFromCaller({"run", "mycase.kos", "--no-autosave"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "cli in " + caller.string() + ":run mycase.kos --no-autosave\nfound mycase.kos\n");
    EXPECT_NE(r.err.find("cmake noise --preset release -G Ninja"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cmake noise --build --preset release"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("deps: nothing missing"), std::string::npos) << r.err;
}

TEST_F(RunScript, ChoosesTheProgramByArgumentsDisplayAndWhatIsBuilt)
{
    const std::string example = (tree / "examples" / "01-coal-gasifier.kos").string();
    const std::string in = " in " + caller.string() + ":";
    struct Row {
        const char* what;
        bool desktopBuilt;
        std::string display;
        std::vector<std::string> args;
        std::string firstLine;  // of standard output
        const char* err;        // a text standard error must hold ("" for none)
    };
    const Row rows[] = {
        {"nothing built, no arguments",
         false,
         "",
         {},
         "cli" + in + "run " + example + " --no-autosave",
         "the desktop program is not built"},
        {"no display", true, "", {}, "cli" + in + "run " + example + " --no-autosave", "no display"},
        {"a display", true, "DISPLAY=:0", {}, "gui" + in, ""},
        {"a Wayland display", true, "WAYLAND_DISPLAY=wayland-0", {}, "gui" + in, ""},
        {"a platform plugin", true, "QT_QPA_PLATFORM=offscreen", {}, "gui" + in, ""},
        {"a file with a display", true, "DISPLAY=:0", {"mycase.kos"}, "gui" + in + "mycase.kos", ""},
        {"a command with a display",
         true,
         "DISPLAY=:0",
         {"report", "mycase.kos"},
         "cli" + in + "report mycase.kos",
         ""},
        {"an option with a display", true, "DISPLAY=:0", {"--help"}, "cli" + in + "--help", ""},
        {"merge with a display",
         true,
         "DISPLAY=:0",
         {"merge", "all.csv", "a.csv"},
         "cli" + in + "merge all.csv a.csv",
         ""},
        {"a case without a display", true, "", {"mycase.kos"}, "cli" + in + "run mycase.kos", "korvix-cli run"},
        {"a fuel without a display", false, "", {"coal.kof"}, "cli" + in + "fuel coal.kof", "korvix-cli fuel"},
        {"a stream without a display", false, "", {"o2.kog"}, "cli" + in + "stream o2.kog", "korvix-cli stream"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(tree / "build" / "release" / "korvix");
        if (row.desktopBuilt) BuildDesktopProgram();
        const test::ProgramResult r = RunFromCaller(row.args, row.display);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), row.firstLine) << r.out;
        if (*row.err != '\0') {
            EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        }
    }

    // What neither program can take without a display is refused with a hint.
    const test::ProgramResult odd = RunFromCaller({"notes.txt"});
    EXPECT_EQ(odd.status, 64);
    EXPECT_EQ(odd.out, "");
    EXPECT_NE(odd.err.find("./run.sh run CASE.kos"), std::string::npos) << odd.err;
}

TEST_F(RunScript, AFailedBuildStartsNothing)
{
    WriteScript(tools / "cmake", "echo 'cmake: error' >&2\nexit 1\n");
    const test::ProgramResult r = RunFromCaller({"run", "mycase.kos"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("run.sh: the build failed"), std::string::npos) << r.err;
}

// Runs started inside the repository leave their autosaves there; git must not offer them.
TEST(Repository, IgnoresAutosaves)
{
    const std::string git = "git -C " + test::ShellQuoted(Repository.string());
    if (std::system((git + " rev-parse --is-inside-work-tree >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "the sources are not a git work tree";
    for (const char* name : {"SAVE.kos", "LAST.kos", "examples/SAVE.kos", "build-x/LAST.kos"}) {
        const std::string cmd = git + " check-ignore -q " + test::ShellQuoted(name);
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
    }
    EXPECT_NE(std::system((git + " check-ignore -q examples/01-coal-gasifier.kos").c_str()), 0);
}

}  // namespace
}  // namespace korvix
