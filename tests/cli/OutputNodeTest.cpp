// korvix-cli writing its outputs onto what is not a regular file: copies of /dev/null and
// /dev/full made in a scratch folder stay device nodes, and --csv /dev/stdout puts the export
// after the summary on standard output.
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CliOutputNode : public korvix::test::ScratchTest {
protected:
    CliOutputNode() : korvix::test::ScratchTest("korvix-node") {}

    // Runs example 01 with the extra arguments in the scratch folder, with no settings file of
    // this machine in reach; the exit status, standard output and error.
    int Run(const std::string& arguments, std::string& out, std::string& err) const
    {
        const std::string command = "cd '" + dir.string() + "' && env HOME=. XDG_CONFIG_HOME=. '" + KORVIX_CLI +
                                    "' run '" + KORVIX_EXAMPLES + "/01-coal-gasifier.kos' --no-autosave " + arguments +
                                    " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        out = korvix::test::Slurp(dir / "out.txt");
        err = korvix::test::Slurp(dir / "err.txt");
        return korvix::test::ExitStatus(raw);
    }
    bool IsCharacterDevice(const char* name) const
    {
        struct stat info {};
        return ::lstat((dir / name).c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    }
};

TEST_F(CliOutputNode, DeviceNodesAreWrittenToAndStay)
{
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0 ||
        ::mknod((dir / "full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
        GTEST_SKIP() << "device nodes need root";
    std::string out, err;
    EXPECT_EQ(Run("-o null", out, err), 0) << err;
    EXPECT_TRUE(IsCharacterDevice("null"));
    // The full device refuses the bytes: the write fails, and says so.
    EXPECT_EQ(Run("-o full", out, err), 5) << err;
    EXPECT_NE(err.find("Could not save full: No space left on device"), std::string::npos) << err;
    EXPECT_TRUE(IsCharacterDevice("full"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);  // and out.txt, err.txt
}

TEST_F(CliOutputNode, CsvToStandardOutputFollowsTheSummary)
{
    std::string out, err;
    ASSERT_EQ(Run("--csv /dev/stdout", out, err), 0) << err;
    const std::size_t summary = out.find("Result      : converged");
    const std::size_t csv = out.find("End of export file");
    ASSERT_NE(summary, std::string::npos) << out;
    ASSERT_NE(csv, std::string::npos) << out;
    EXPECT_LT(summary, csv);
}

// A sweep's rows go to the file standard output was sent to, after what it already holds: a
// rename over that file would drop what was printed there before.
TEST_F(CliOutputNode, SweepRowsToStandardOutputFollowWhatItHolds)
{
    const std::string command = "cd '" + dir.string() + "' && echo before >out.txt && env HOME=. XDG_CONFIG_HOME=. '" +
                                KORVIX_CLI + "' sweep '" + KORVIX_EXAMPLES +
                                "/01-coal-gasifier.kos' --no-autosave --vary 224=1.7:1.8:0.1 --csv /dev/stdout"
                                " >>out.txt 2>err.txt";
    ASSERT_EQ(korvix::test::ExitStatus(std::system(command.c_str())), 0) << korvix::test::Slurp(dir / "err.txt");
    const std::string out = korvix::test::Slurp(dir / "out.txt");
    EXPECT_EQ(out.rfind("before\n", 0), 0u) << out;
    EXPECT_NE(out.find("End of export file"), std::string::npos) << out;
}

}  // namespace
