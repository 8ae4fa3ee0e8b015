// The file a sweep writes its rows to as they come: a sweep killed outright (kill -9, as a power
// loss or a batch system's time limit would stop it) must leave its folder as it was, or with the
// whole new file in place, never a part of a file; and the file it replaces is replaced as a save
// replaces a file, through links and with its permission bits.
#include "support/CliRun.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

const std::string Gasifier = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// While it lives, this process takes in the orphans of the programs it starts, so that a helper
// process that outlives a killed program can be waited for as well.
class AdoptOrphans {
public:
    AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    AdoptOrphans(const AdoptOrphans&) = delete;
    AdoptOrphans& operator=(const AdoptOrphans&) = delete;
};

class SweepOutputFile : public ::testing::Test {
protected:
    test::ScratchFolder dir{"korvix-killed"};
    const fs::path csv = dir / "OUT.csv";

    void SetUp() override { ASSERT_TRUE(test::WriteRunSettings(dir.path(), "Vertical")); }

    // The sweep of Feed 2's ratio into file (OUT.csv when empty), its output thrown away so that
    // nothing else lands in the folder.
    pid_t Start(const fs::path& file = {})
    {
        std::vector<std::string> args{KORVIX_CLI,
                                      "sweep",
                                      Gasifier,
                                      "--vary",
                                      "224=1.7:2.0:0.01",
                                      "--csv",
                                      (file.empty() ? csv : file).string(),
                                      "--settings",
                                      (dir / "korvix.ini").string(),
                                      "--decimal",
                                      ".",
                                      "--no-autosave",
                                      "--jobs",
                                      "2"};
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, KORVIX_CLI, &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(failed, 0);
        return pid;
    }
    // Waits for every process started, and for any they left behind.
    static void WaitForAll()
    {
        int raw = 0;
        while (::waitpid(-1, &raw, 0) > 0 || errno == EINTR) {}
    }
    // The exit status of the sweep into file, run to its end.
    int Sweep(const fs::path& file = {})
    {
        const pid_t pid = Start(file);
        int raw = 0;
        if (pid <= 0 || ::waitpid(pid, &raw, 0) != pid) return -1;
        return test::ExitStatus(raw);
    }
};

TEST_F(SweepOutputFile, KilledAtAnyMomentLeavesTheFolderAsItWasOrTheWholeNewFile)
{
    AdoptOrphans adopt;
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(Sweep(), 0);
    const auto runTime = std::chrono::steady_clock::now() - began;
    const std::string whole = test::Slurp(csv);
    ASSERT_EQ(test::Lines(whole).back(), "End of export file");

    const std::string earlier = "An earlier file of the same name\r\n";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // From the start of the program to a little past the time a whole sweep takes.
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 12 / 10);

    int leftNew = 0, leftOld = 0;
    for (int round = 0; round < 36; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Half of the sweeps replace an earlier file, half make a new one.
        const bool replaces = round % 2 == 1;
        fs::remove(csv);
        if (replaces) std::ofstream(csv, std::ios::binary) << earlier;
        const auto before = Names(dir.path());

        const pid_t pid = Start();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        WaitForAll();

        auto after = Names(dir.path());
        after.erase("OUT.csv");
        auto expected = before;
        expected.erase("OUT.csv");
        EXPECT_EQ(after, expected);
        if (!fs::exists(csv)) {
            EXPECT_FALSE(replaces);
            ++leftOld;
            continue;
        }
        const std::string left = test::Slurp(csv);
        if (left == whole) {
            ++leftNew;
        } else {
            EXPECT_TRUE(replaces && left == earlier) << left.size() << " bytes left in OUT.csv";
            ++leftOld;
        }
    }
    // Most moments fall before the sweep's end; the ones past it let it finish.
    EXPECT_GT(leftOld, 0);
    RecordProperty("whole new files", leftNew);
}

TEST_F(SweepOutputFile, ReplacesTheLinkedFileAndKeepsItsPermissionBits)
{
    ASSERT_EQ(Sweep(), 0);
    const std::string whole = test::Slurp(csv);
    fs::remove(csv);
    const fs::path files = dir / "files";
    fs::create_directory(files);
    std::ofstream(files / "kept.csv", std::ios::binary) << "old\r\n";
    fs::permissions(files / "kept.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("files/kept.csv", dir / "old.csv");
    fs::create_symlink("files/new.csv", dir / "new.csv");  // a link to a file not there yet

    ASSERT_EQ(Sweep(dir / "old.csv"), 0);
    ASSERT_EQ(Sweep(dir / "new.csv"), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "old.csv"));
    EXPECT_TRUE(fs::is_symlink(dir / "new.csv"));
    EXPECT_EQ(test::Slurp(files / "kept.csv"), whole);
    EXPECT_EQ(test::Slurp(files / "new.csv"), whole);
    EXPECT_EQ((std::set<std::string>{"kept.csv", "new.csv"}), Names(files));
    EXPECT_EQ((std::set<std::string>{"files", "korvix.ini", "new.csv", "old.csv"}), Names(dir.path()));

    // The replaced file keeps its bits; a new one gets those of any new file of the program.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat kept {
    }, made{};
    ASSERT_EQ(::stat((files / "kept.csv").c_str(), &kept), 0);
    ASSERT_EQ(::stat((files / "new.csv").c_str(), &made), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0640u);
    EXPECT_EQ(made.st_mode & 07777, 0666u & ~mask);
}

}  // namespace
}  // namespace korvix
