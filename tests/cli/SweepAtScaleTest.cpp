// Sweeps run as a script or a cluster would run them: on several threads, in shards put together
// again by merge, and stopped with Ctrl+C. Every way of running one sweep must give the same file.
#include "casemodel/NumberText.h"
#include "support/CliRun.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

const std::string Gasifier = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";

using test::Lines;
using test::Slurp;

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (char ch : line) {
        if (ch == ',') cells.emplace_back();
        else cells.back() += ch;
    }
    return cells;
}

// A sweep whose points all have values: converged, or some at MAXIT with the residual at its
// rounding floor, where the mean residual can alternate and never stall.
bool Solved(int status) { return status == 0 || status == 3; }

// Columns of a sweep over one quantity: the 44 values, the varied one, then these.
constexpr std::size_t StatusColumn = 45, MessageColumn = 48, StartColumn = 49;

class SweepAtScale : public ::testing::Test {
protected:
    test::ScratchFolder dir{"korvix-sweep"};

    void SetUp() override { ASSERT_TRUE(test::WriteRunSettings(dir.path(), "Vertical")); }

    // Starts korvix-cli with the arguments; standard output and error go to out.txt and err.txt.
    pid_t Start(std::vector<std::string> args)
    {
        args.insert(args.begin(), KORVIX_CLI);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, KORVIX_CLI, &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(failed, 0);
        return pid;
    }
    static int ExitStatus(pid_t pid)
    {
        int raw = 0;
        if (waitpid(pid, &raw, 0) != pid) return -1;
        return test::ExitStatus(raw);
    }
    int Run(const std::vector<std::string>& args) { return ExitStatus(Start(args)); }

    // A sweep of example 1 into file, with the settings file and without autosaves.
    int Sweep(const std::vector<std::string>& ranges, const std::string& file,
              const std::vector<std::string>& more = {})
    {
        std::vector<std::string> args{
            "sweep",     Gasifier, "--csv",        (dir / file).string(), "--settings", (dir / "korvix.ini").string(),
            "--decimal", ".",      "--no-autosave"};
        for (const auto& r : ranges) {
            args.push_back("--vary");
            args.push_back(r);
        }
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    int Merge(const std::string& file, const std::vector<std::string>& shards)
    {
        std::vector<std::string> args{"merge", (dir / file).string()};
        for (const auto& s : shards) args.push_back((dir / s).string());
        return Run(args);
    }
    std::string Out() const { return Slurp(dir / "out.txt"); }
    std::string Err() const { return Slurp(dir / "err.txt"); }
};

// Feed 4's temperature outermost, Feed 2's oxygen along the lines: 3 lines of 17 points, so each
// line has a full block that goes on from point to point and a block of one point.
const std::vector<std::string> Grid{"422=150:250:50", "224=1.6:2.0:0.025"};
constexpr std::size_t GridPoints = 3 * 17;

TEST_F(SweepAtScale, AnyNumberOfThreadsAndShardsGivesTheSameFile)
{
    const int status = Sweep(Grid, "one.csv", {"--jobs", "1"});
    ASSERT_TRUE(Solved(status)) << Out() << Err();
    const std::string reference = Slurp(dir / "one.csv");
    const auto lines = Lines(reference);
    ASSERT_EQ(lines.size(), 2 + GridPoints + 1);
    EXPECT_EQ(lines.back(), "End of export file");
    // The blocks start by continuation from the case's solution and go on from the previous
    // point where that converges.
    std::size_t fromContinuation = 0, fromPrevious = 0;
    for (std::size_t i = 2; i < 2 + GridPoints; ++i) {
        const auto cells = Cells(lines[i]);
        ASSERT_EQ(cells.size(), 44u + 2u + 5u) << lines[i];
        fromContinuation += cells.back() == "continuation";
        fromPrevious += cells.back() == "previous point";
    }
    EXPECT_EQ(fromContinuation, 6u);  // the two blocks of each line
    EXPECT_GT(fromPrevious, 20u);

    for (const char* jobs : {"2", "7"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        EXPECT_EQ(Sweep(Grid, "many.csv", {"--jobs", jobs}), status) << Err();
        EXPECT_EQ(Slurp(dir / "many.csv"), reference);
    }

    // Four shards for six blocks (one shard gets one block only), and one shard more than there
    // are blocks (two are empty): merged in any order, each gives the file of the whole sweep,
    // and the status the whole sweep exits with.
    for (int n : {4, 8}) {
        SCOPED_TRACE("shards: " + std::to_string(n));
        std::vector<std::string> shards;
        for (int k = n; k >= 1; --k) {
            const std::string name = "part" + std::to_string(k) + ".csv";
            const int s = Sweep(Grid, name, {"--shard", std::to_string(k) + "/" + std::to_string(n), "--jobs", "2"});
            EXPECT_TRUE(Solved(s)) << Err();
            shards.push_back(name);
        }
        EXPECT_EQ(Merge("merged.csv", shards), status) << Err();
        EXPECT_EQ(Slurp(dir / "merged.csv"), reference);
        for (auto& s : shards) fs::remove(dir / s);
    }
}

// The tries of a point in order: from the previous point, from the case's start values, then
// the damped iteration from them; the Start column names the one that solved it and the message
// the tries that failed. 2.1 kmol of oxygen from the solution at 1.7 ends at the iteration limit
// and converges from the case's start values; 1.5 kmol of coal from the solution at 1.0 and
// from the start values ends at the limit too, and the damped iteration solves it.
TEST_F(SweepAtScale, PointThatFailsFromItsNeighbourTriesTheCaseStartThenTheDampedIteration)
{
    struct Case {
        const char* range;
        std::size_t row;  // of the point that needs the later tries
        const char* start;
        std::vector<std::string> failedTries;
        const char* alone;  // the same point as a sweep of its own
    };
    const Case cases[] = {
        {"224=1.3:2.5:0.4", 2, "case (retry)", {"from the previous point: iteration limit"}, "224=2.1:2.1:1"},
        {"124=0.5:1.5:0.5",
         2,
         "case (damped Newton)",
         {"from the case's start values: iteration limit", "from the previous point: iteration limit"},
         "124=1.5:1.5:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        ASSERT_EQ(Sweep({c.range}, "jump.csv"), 0) << Out() << Err();
        const auto lines = Lines(Slurp(dir / "jump.csv"));
        ASSERT_GT(lines.size(), 2 + c.row + 1);
        EXPECT_EQ(Cells(lines[0])[StartColumn], "Start");
        EXPECT_EQ(Cells(lines[2])[StartColumn], "continuation");
        const auto row = Cells(lines[2 + c.row]);
        ASSERT_EQ(row.size(), 50u);
        EXPECT_EQ(row[StatusColumn], "converged");
        EXPECT_EQ(row[StartColumn], c.start);
        for (const auto& t : c.failedTries)
            EXPECT_NE(row[MessageColumn].find(t), std::string::npos) << lines[2 + c.row];

        // The same root as the point run alone, which its continuation from the case's solution
        // reaches with the Newton iteration: every value to the digits written.
        ASSERT_EQ(Sweep({c.alone}, "alone.csv"), 0) << Err();
        const auto alone = Cells(Lines(Slurp(dir / "alone.csv"))[2]);
        EXPECT_EQ(alone[StartColumn], "continuation");
        for (std::size_t k = 0; k <= 44; ++k) EXPECT_EQ(row[k], alone[k]) << "column " << k;
    }
}

TEST_F(SweepAtScale, MergeRefusesShardsThatDoNotMakeOneWholeSweep)
{
    // Two good shards of a sweep of 2 lines, and a shard of a sweep over other values.
    const std::vector<std::string> ranges{"422=150:250:100", "224=1.75:1.85:0.05"};
    for (int k : {1, 2})
        ASSERT_TRUE(Solved(Sweep(ranges, "s" + std::to_string(k) + ".csv", {"--shard", std::to_string(k) + "/2"})))
            << Err();
    ASSERT_TRUE(Solved(Sweep({"422=150:250:100", "224=1.75:1.8:0.05"}, "other.csv", {"--shard", "2/2"}))) << Err();
    const int status = Sweep(ranges, "whole.csv");
    ASSERT_TRUE(Solved(status)) << Err();
    const std::string second = Slurp(dir / "s2.csv");
    const auto lines = Lines(second);
    ASSERT_EQ(lines.size(), 1u + 2u + 3u + 1u);
    const auto write = [&](const std::string& name, const std::vector<std::string>& kept) {
        std::ofstream f(dir / name, std::ios::binary);
        for (const auto& l : kept) f << l << "\r\n";
    };
    std::vector<std::string> cut(lines.begin(), lines.end() - 2);  // a row and the end line missing
    write("cut.csv", cut);
    std::vector<std::string> interrupted(lines.begin(), lines.end() - 1);
    interrupted.push_back("Incomplete file: the sweep was interrupted after 3 of 3 points");
    write("interrupted.csv", interrupted);
    std::vector<std::string> damaged = lines;
    damaged[4].erase(damaged[4].find(','), 1);  // a row that lost a cell
    write("damaged.csv", damaged);
    std::ofstream(dir / "unended.csv", std::ios::binary) << second.substr(0, second.size() - 2);
    // The same rows under the first line a shard of an earlier Korvix had.
    std::vector<std::string> earlier = lines;
    earlier[0] = "Korvix sweep shard 2 of 2: 3 points from point 4 of 6, sweep " +
                 earlier[0].substr(earlier[0].find(", sweep ") + 8, 16) + ", layout 2";
    write("earlier.csv", earlier);

    struct Row {
        const char* what;
        std::vector<std::string> shards;
        const char* says;
    };
    const Row rows[] = {
        {"a shard missing", {"s1.csv"}, "shard 2 of 2 is missing"},
        {"a shard twice", {"s1.csv", "s2.csv", "s2.csv"}, "again"},
        {"a shard of another sweep", {"s1.csv", "other.csv"}, "belongs to another sweep"},
        {"a shard cut off", {"s1.csv", "cut.csv"}, "incomplete"},
        {"an interrupted shard", {"s1.csv", "interrupted.csv"}, "interrupted"},
        {"a damaged row", {"s1.csv", "damaged.csv"}, "damaged at line 5"},
        {"a last line without its end", {"s1.csv", "unended.csv"}, "cut off"},
        {"the file of the whole sweep", {"s1.csv", "whole.csv"}, "not a shard"},
        {"a shard of an earlier layout",
         {"s1.csv", "earlier.csv"},
         "written by an earlier Korvix (sweep rows layout 2"},
    };
    std::ofstream(dir / "merged.csv") << "an earlier file";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Merge("merged.csv", row.shards), 4);
        EXPECT_NE(Err().find(row.says), std::string::npos) << Err();
        EXPECT_EQ(Slurp(dir / "merged.csv"), "an earlier file");
    }
    EXPECT_EQ(Merge("merged.csv", {"s2.csv", "s1.csv"}), status) << Err();
    EXPECT_EQ(Slurp(dir / "merged.csv"), Slurp(dir / "whole.csv"));
}

// Ctrl+C in the middle of a long sweep: the rows done stay, in order and as an uninterrupted
// sweep writes them, the file says it is incomplete, and the exit status is 2.
TEST_F(SweepAtScale, InterruptedSweepKeepsItsRowsAndSaysItIsIncomplete)
{
    const std::string csv = (dir / "long.csv").string();
    // Lines of 3 points, far more lines than run before the signal; the values are whole numbers,
    // so a shorter sweep of the same lines runs the same points.
    const pid_t pid = Start({"sweep", Gasifier, "--vary", "422=100:100000:1", "--vary", "224=1.7:1.9:0.1", "--csv", csv,
                             "--settings", (dir / "korvix.ini").string(), "--decimal", ".", "--no-autosave", "--jobs",
                             "2"});
    ASSERT_GT(pid, 0);
    const auto rowsOnOutput = [&] {
        const std::string out = Out();
        std::size_t n = 0;
        for (std::size_t at = out.find("point "); at != std::string::npos; at = out.find("point ", at + 1)) ++n;
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (rowsOnOutput() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(kill(pid, SIGINT), 0);
    EXPECT_EQ(ExitStatus(pid), 2) << Err();
    EXPECT_NE(Err().find("interrupted"), std::string::npos) << Err();

    const auto lines = Lines(Slurp(csv));
    ASSERT_GE(lines.size(), 2u + 6u + 1u + 1u);
    EXPECT_EQ(lines.back().rfind("Incomplete file: the sweep was interrupted after ", 0), 0u) << lines.back();
    for (const auto& l : lines) EXPECT_NE(l, "End of export file");
    const std::size_t done = lines.size() - 2 - 1 - 1;
    EXPECT_NE(lines.back().find(" " + std::to_string(done) + " of 299703 points"), std::string::npos) << lines.back();
    const auto last = Cells(lines[lines.size() - 2]);
    ASSERT_EQ(last.size(), 51u);
    EXPECT_EQ(last[StatusColumn + 1], "interrupted");
    EXPECT_TRUE(fs::exists(csv) && !fs::exists(csv + ".partial-" + std::to_string(pid)));

    ASSERT_TRUE(Solved(Sweep({"422=100:104:1", "224=1.7:1.9:0.1"}, "short.csv"))) << Err();
    const auto whole = Lines(Slurp(dir / "short.csv"));
    for (std::size_t i = 0; i < 2 + std::min<std::size_t>(done, 15); ++i)
        EXPECT_EQ(lines[i], whole[i]) << "line " << i + 1;
}

TEST_F(SweepAtScale, WrongThreadAndShardNumbersStopWithAMessageAndHelpNamesThem)
{
    const std::vector<std::vector<std::string>> bad = {
        {"sweep", Gasifier, "--vary", "224=1.7:1.9:0.1", "--csv", "s.csv", "--jobs", "0"},
        {"sweep", Gasifier, "--vary", "224=1.7:1.9:0.1", "--csv", "s.csv", "--jobs", "two"},
        {"sweep", Gasifier, "--vary", "224=1.7:1.9:0.1", "--csv", "s.csv", "--shard", "3/2"},
        {"sweep", Gasifier, "--vary", "224=1.7:1.9:0.1", "--csv", "s.csv", "--shard", "0/2"},
        {"sweep", Gasifier, "--vary", "224=1.7:1.9:0.1", "--csv", "s.csv", "--shard", "1"},
        {"run", Gasifier, "--jobs", "2"},
        {"merge", "s.csv"},
        {"merge", "s.csv", "a.csv", "--decimal", "."},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), 64);
        EXPECT_EQ(Err().rfind("korvix-cli: ", 0), 0u) << Err();
    }
    ASSERT_EQ(Run({"--help"}), 0);
    for (const char* word : {"--jobs N", "--shard K/N", "merge OUT.csv", "interrupted", "Incomplete file", "Start"})
        EXPECT_NE(Out().find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace korvix
