// Saves that are killed, and saves onto nodes that are not regular files: the old file or the
// new one stays whole, nothing else is left in the folder, and a device or pipe is written to,
// never replaced.
#include "casemodel/TextFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
protected:
    void MakeFolder(const fs::path& in)
    {
        scratch = std::make_unique<test::ScratchFolder>("korvix-atomic", in);
        folder = scratch->path();
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }
    std::unique_ptr<test::ScratchFolder> scratch = std::make_unique<test::ScratchFolder>("korvix-atomic");
    fs::path folder = scratch->path();
};

// Two contents of a case file's size that differ all through, so a mixed or cut file shows.
std::string Content(char first, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += std::string(1, static_cast<char>(first + i % 7)) + "\r\n";
    return text;
}

// A child process saves the two contents in turn, as fast as it can, and is killed with
// SIGKILL after a random time. Half of the rounds start without the file, so the first save
// creates it. After every kill the file is one of the two contents, byte for byte, or (when
// the first save had not finished) missing, and it is the only entry of the folder. A save
// finishes its rename in a process of its own; this test adopts such processes when their
// saver is killed and waits for them, as the system would.
TEST_F(AtomicWrite, ASaveKilledAnywhereLeavesOneWholeFileAndNothingElse)
{
    // In memory when the system has such a folder: a save then takes microseconds instead of
    // the milliseconds of a flush to disk, so a few hundred kills take a fraction of a second
    // and fall on every step of many saves.
    std::error_code noMemoryFolder;
    if (fs::is_directory("/dev/shm", noMemoryFolder) && ::access("/dev/shm", W_OK) == 0) {
        MakeFolder("/dev/shm");
    }
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct NoLongerSubreaper {
        ~NoLongerSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } reset;

    const std::string target = Path("LAST.kos");
    const std::string a = Content('a', 40000), b = Content('A', 42000);

    // How long one save takes here, so that the kills fall all over a save.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteFileAtomically(target, i % 2 ? a : b).ok);
    const auto perSave = (std::chrono::steady_clock::now() - start) / 20;
    // Kills up to the time of a few saves after the child has started (which takes a
    // fraction of a millisecond).
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(perSave * 4).count() + 500;

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(0, span);
    int killedInASave = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool fresh = round % 2 == 1;
        if (fresh) fs::remove(target);
        else ASSERT_TRUE(WriteFileAtomically(target, a).ok);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned n = 0;; ++n) (void)WriteFileAtomically(target, n % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {}

        const std::optional<std::string> left = ReadFileBytes(target);
        if (left) {
            ASSERT_TRUE(*left == a || *left == b) << "a file of " << left->size() << " bytes";
            if (fresh) ++killedInASave;
            ASSERT_EQ(Entries(), std::vector<std::string>{"LAST.kos"});
        } else {
            ASSERT_TRUE(fresh);
            ASSERT_TRUE(Entries().empty()) << Entries().front();
        }
    }
    // The kills did not all come before the first save of a fresh round was done.
    EXPECT_GT(killedInASave, 0);
}

// A program that ignores SIGCHLD (its children are reaped unasked) still replaces a file in
// full and leaves no second name of it.
TEST_F(AtomicWrite, ReplacingWhileChildrenAreReapedUnaskedLeavesOneFile)
{
    const auto previous = std::signal(SIGCHLD, SIG_IGN);
    const bool first = WriteFileAtomically(Path("case.kos"), "old\r\n").ok;
    const WriteResult second = WriteFileAtomically(Path("case.kos"), "new\r\n");
    std::signal(SIGCHLD, previous);
    ASSERT_TRUE(first);
    EXPECT_TRUE(second.ok) << second.error;
    EXPECT_EQ(ReadFileBytes(Path("case.kos")), std::optional<std::string>("new\r\n"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"case.kos"});
}

// A target that exists and is no regular file is written to and stays what it is: copies of
// /dev/null and /dev/full (made as root; skipped otherwise) and a named pipe, with and without a
// program reading it. No temporary file is left beside them.
TEST_F(AtomicWrite, ANodeThatIsNoRegularFileIsWrittenToAndStays)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Nobody reads the pipe: the write is refused at once instead of waiting.
    WriteResult result = WriteFileAtomically(Path("pipe"), "case\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no program reads from this named pipe");
    // A reader takes the bytes.
    const int reader = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileAtomically(Path("pipe"), "case\r\n").ok);
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "case\r\n");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));

    const bool devices = ::mknod(Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 &&
                         ::mknod(Path("full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0;
    if (devices) {
        EXPECT_TRUE(WriteFileAtomically(Path("null"), "case\r\n").ok);
        result = WriteFileAtomically(Path("full"), "case\r\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "No space left on device");
        for (const char* name : {"null", "full"}) {
            struct stat info {};
            ASSERT_EQ(::lstat(Path(name).c_str(), &info), 0);
            EXPECT_TRUE(S_ISCHR(info.st_mode)) << name;
        }
    }
    EXPECT_EQ(Entries().size(), devices ? 3u : 1u);
    if (!devices) GTEST_SKIP() << "device nodes need root; the named pipe was tested";
}

// A name that stands for an open stream of the program (/dev/stdout, /dev/fd/N) gets the bytes
// after what the stream already holds: through a pipe, and into a file the stream was sent to,
// which stays the same file.
TEST_F(AtomicWrite, AnOpenStreamGetsTheBytesAfterWhatItHolds)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_TRUE(WriteFileAtomically("/dev/fd/" + std::to_string(ends[1]), "csv\r\n").ok);
    ::close(ends[1]);
    char buffer[16] = {};
    EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer), "csv\r\n");
    ::close(ends[0]);

    const int out = ::open(Path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(out, 0);
    ASSERT_EQ(::write(out, "summary\n", 8), 8);
    struct stat before {};
    ASSERT_EQ(::fstat(out, &before), 0);
    EXPECT_TRUE(WriteFileAtomically("/proc/self/fd/" + std::to_string(out), "csv\r\n").ok);
    ::close(out);
    EXPECT_EQ(ReadFileBytes(Path("out.txt")), std::optional<std::string>("summary\ncsv\r\n"));
    struct stat after {};
    ASSERT_EQ(::stat(Path("out.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

}  // namespace
}  // namespace korvix
