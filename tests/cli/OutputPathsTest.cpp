// korvix-cli refuses, before it reads or runs anything, an output that names the case it reads,
// its settings file, another output of the same call or an autosave of the run.
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class OutputPaths : public test::ScratchTest {
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(KORVIX_EXAMPLES) / "05-air-compressor.kos", dir / "case.kos");
        ASSERT_TRUE(test::WriteRunSettings(dir));
        fs::create_directory(dir / "sub");
    }
};

TEST_F(OutputPaths, AnOutputNamingTheInputOrAnotherOutputIsRefusedBeforeAnythingRuns)
{
    const std::string original = test::Slurp(dir / "case.kos");
    const std::string settings = test::Slurp(dir / "korvix.ini");
    fs::create_symlink("case.kos", dir / "link.kos");
    fs::create_symlink("sub/new.csv", dir / "dangling.csv");  // a link to a file not yet there
    fs::create_hard_link(dir / "case.kos", dir / "hard.kos");

    struct Row {
        std::vector<std::string> args;
        const char* err;
    };
    const Row rows[] = {
        {{"run", "case.kos", "--csv", "case.kos"}, "--csv case.kos is the case file case.kos"},
        {{"run", "case.kos", "-o", "case.kos"}, "-o case.kos is the case file case.kos"},
        {{"run", "case.kos", "-o", "sub/../case.kos"}, "is the case file"},
        {{"run", "case.kos", "-o", (dir / "case.kos").string()}, "is the case file"},
        {{"run", "link.kos", "--csv", "case.kos"}, "--csv case.kos is the case file link.kos"},
        {{"run", "case.kos", "-o", "hard.kos"}, "-o hard.kos is the case file case.kos"},
        {{"run", "case.kos", "--csv", "korvix.ini"}, "is the settings file korvix.ini"},
        {{"run", "case.kos", "-o", "x", "--csv", "x"}, "-o x and --csv x name the same file"},
        {{"run", "case.kos", "-o", "dangling.csv", "--csv", "sub/new.csv"}, "name the same file"},
        {{"run", "case.kos", "--csv", "LAST.kos"}, "--csv LAST.kos is the autosave LAST.kos of the run"},
        {{"run", "case.kos", "-o", "./SAVE.kos"}, "is the autosave SAVE.kos"},
        {{"sweep", "case.kos", "--vary", "123=1:2:1", "--csv", "case.kos"}, "--csv case.kos is the case file"},
        {{"sweep", "case.kos", "--vary", "123=1:2:1", "--csv", "link.kos"}, "--csv link.kos is the case file"},
        {{"sweep", "case.kos", "--vary", "123=1:2:1", "--csv", "SAVE.kos"}, "is the autosave SAVE.kos"},
        {{"merge", "whole.csv", "part1.csv", "./whole.csv"}, "the merged file whole.csv is the shard file ./whole.csv"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = row.args;
        if (args[0] != "merge") args.insert(args.end(), {"--settings", "korvix.ini"});
        std::string text;
        for (const auto& a : args) text += a + " ";
        SCOPED_TRACE(text);
        const test::ProgramResult r = Run(KORVIX_CLI, args);
        EXPECT_EQ(r.status, 64) << r.out << r.err;
        EXPECT_NE(r.err.find("korvix-cli: "), std::string::npos);
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
        EXPECT_EQ(test::Slurp(dir / "case.kos"), original);
        EXPECT_EQ(test::Slurp(dir / "korvix.ini"), settings);
        for (const char* written : {"SAVE.kos", "LAST.kos", "x", "sub/new.csv"})
            EXPECT_FALSE(fs::exists(dir / written)) << written;
    }
}

TEST_F(OutputPaths, DistinctOutputsAndAnAutosaveLeftOutAreWritten)
{
    const test::ProgramResult apart = Run(
        KORVIX_CLI, {"run", "case.kos", "-o", "solved.kos", "--csv", "sub/solved.csv", "--settings", "korvix.ini"});
    EXPECT_EQ(apart.status, 0) << apart.err;
    EXPECT_TRUE(fs::exists(dir / "solved.kos"));
    EXPECT_TRUE(fs::exists(dir / "sub" / "solved.csv"));
    EXPECT_TRUE(fs::exists(dir / "LAST.kos"));

    // Without autosaves the names are free; and a case read from an autosave may be run again.
    const test::ProgramResult free = Run(
        KORVIX_CLI, {"run", "LAST.kos", "--csv", "SAVE.kos", "--no-autosave", "--settings", "korvix.ini"});
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_NE(test::Slurp(dir / "SAVE.kos").find("End of export file"), std::string::npos);
    const test::ProgramResult again = Run(KORVIX_CLI, {"run", "LAST.kos", "--settings", "korvix.ini"});
    EXPECT_EQ(again.status, 0) << again.err;

    // Two outputs into one pipe (or device) lose nothing, so the call goes on: here to the input
    // check, which refuses the case, so that nothing is written into the pipe.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string square = test::Slurp(dir / "case.kos");
    // One equation fewer: the count and the list line end after the first entry.
    const std::size_t equations = square.find("Equations :    2");
    square.replace(equations, square.find('\r', equations) - equations,
                   "Equations :    1" + square.substr(equations + 16, 7));
    std::ofstream(dir / "not-square.kos", std::ios::binary) << square;
    const test::ProgramResult piped = Run(KORVIX_CLI, {"run", "not-square.kos", "-o", "pipe", "--csv", "pipe",
                                                       "--no-autosave", "--settings", "korvix.ini"});
    EXPECT_EQ(piped.status, 1) << piped.err;
    EXPECT_EQ(piped.err.find("name the same file"), std::string::npos) << piped.err;
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

}  // namespace
}  // namespace korvix
