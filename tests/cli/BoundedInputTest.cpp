// Inputs far beyond any file of the program: every command refuses them with exit 4 and a short
// message, in little memory, also under an address-space limit. The huge files are sparse
// (their size costs no disk and no time), the others a little over the bounds.
#include "support/ChildProcess.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <functional>

namespace korvix::test {
namespace {

namespace fs = std::filesystem;

const std::string Cli = KORVIX_CLI;
const fs::path Examples = KORVIX_EXAMPLES;
constexpr bool Sanitized = KORVIX_SANITIZED != 0;

// No command may hold more than this, whatever it reads. A program built with the sanitizers
// holds their shadow memory and redzones besides (about twice its own, varying with the
// optimisation): it is given four times as much, which still catches a reader that takes the
// huge inputs whole.
constexpr long MaxPeakRssKb = (Sanitized ? 4 : 1) * 64 * 1024;
// The address space a run is given in the release build: far below what reading the huge
// inputs whole would take.
constexpr rlim_t LimitedAddressSpace = rlim_t{512} << 20;

void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
void Sparse(const fs::path& p, std::uintmax_t size)
{
    WriteBytes(p, "");
    fs::resize_file(p, size);
}
std::string SomeBytes(std::size_t n)
{
    std::string s(n, '\0');
    unsigned x = 12345;
    for (char& c : s) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
    return s;
}
std::string SettingsWithTolAbs(const std::string& value)
{
    return "[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    = 50 \r\nTOLABS   =" + value +
           "\r\nTOLREL   = .01 \r\n";
}

struct HugeInput {
    const char* name;
    std::function<void(const fs::path&)> make;  // makes the input in the folder
    std::vector<std::string> args;
    std::string says;  // part of the message
};

class BoundedInput : public ScratchTest {
protected:
    std::vector<HugeInput> Inputs() const
    {
        const std::string kos = (Examples / "01-coal-gasifier.kos").string();
        return {
            {"a case of 4 GiB",
             [](const fs::path& d) { Sparse(d / "big.kos", std::uintmax_t{4} << 30); },
             {"report", "big.kos"},
             "big.kos: it is larger than 1 MiB"},
            {"a case of newlines a little over 1 MiB",
             [](const fs::path& d) { WriteBytes(d / "nl.kos", std::string((1 << 20) + 1, '\n')); },
             {"run", "nl.kos", "--no-autosave"},
             "nl.kos: it is larger than 1 MiB"},
            {"a case of 1 MiB of newlines, the most lines a file can have",
             [](const fs::path& d) { WriteBytes(d / "nl.kos", std::string(1 << 20, '\n')); },
             {"report", "nl.kos"},
             "nl.kos is not a Korvix simulation file"},
            {"a stream file of one long line",
             [](const fs::path& d) { WriteBytes(d / "s.kog", std::string(70000, 'K')); },
             {"stream", "s.kog"},
             "s.kog: its line 1 is longer than 64 KiB"},
            {"a fuel file of random bytes over 1 MiB",
             [](const fs::path& d) { WriteBytes(d / "f.kof", SomeBytes((1 << 20) + 100)); },
             {"fuel", "f.kof"},
             "f.kof: it is larger than 1 MiB"},
            {"a settings file with a TOLABS line of 100 kB",
             [](const fs::path& d) { WriteBytes(d / "s.ini", SettingsWithTolAbs(std::string(100000, '1'))); },
             {"run", kos, "--settings", "s.ini", "--no-autosave"},
             "s.ini: its line 5 is longer than 64 KiB"},
            {"a settings file of 4 GiB",
             [](const fs::path& d) { Sparse(d / "s.ini", std::uintmax_t{4} << 30); },
             {"sweep", kos, "--settings", "s.ini", "--vary", "122=20:30:10", "--csv", "o.csv"},
             "s.ini: it is larger than 1 MiB"},
            {"a shard of 4 GiB without a line end",
             [](const fs::path& d) { Sparse(d / "shard.csv", std::uintmax_t{4} << 30); },
             {"merge", "out.csv", "shard.csv"},
             "shard.csv has a line longer than 64 KiB"},
        };
    }
};

TEST_F(BoundedInput, IsRefusedWithAShortMessageInLittleMemory)
{
    for (const HugeInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        input.make(dir);
        const ChildResult r = RunChild(Cli, input.args, {dir, {}, 0, "", false});
        EXPECT_EQ(r.exitCode, 4) << r.err;
        EXPECT_NE(r.err.find(input.says), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 1000u);
        EXPECT_LT(r.peakRssKb, MaxPeakRssKb);
        EXPECT_FALSE(fs::exists(dir / "out.csv") || fs::exists(dir / "o.csv"));
    }
}

// A program built with the sanitizers reserves terabytes of address space for its shadow
// memory, so no limit can be set on it; the release build runs under one.
TEST_F(BoundedInput, IsRefusedUnderAnAddressSpaceLimit)
{
    if (Sanitized) GTEST_SKIP() << "a sanitized program cannot run under an address-space limit";
    for (const HugeInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        input.make(dir);
        const ChildResult r = RunChild(Cli, input.args, {dir, {}, LimitedAddressSpace, "", false});
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 4) << r.err;
        EXPECT_NE(r.err.find(input.says), std::string::npos) << r.err;
    }
}

// A message that quotes a line of the input shows a short prefix with its control characters
// escaped: a terminal gets no escape sequence from a settings file.
TEST_F(BoundedInput, QuotedInputIsShortAndEscaped)
{
    WriteBytes(dir / "s.ini", SettingsWithTolAbs("\x1b]0;owned\x07\x1b[2J" + std::string(60000, '9')));
    const ChildResult r = RunChild(
        Cli, {"run", (Examples / "01-coal-gasifier.kos").string(), "--settings", "s.ini", "--no-autosave"},
        {dir, {}, 0, "", false});
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 5 (TOLABS   =\\x1b]0;owned\\x07\\x1b[2J999"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 2000u);
}

// A folder where the settings file is looked for is no missing settings file: refused as a
// folder named by --settings is, so that no run goes on with settings it did not expect.
TEST_F(BoundedInput, AFolderNamedLikeTheSettingsFileIsRefused)
{
    fs::create_directories(dir / "config" / "korvix" / "korvix.ini");
    const std::string kos = (Examples / "01-coal-gasifier.kos").string();
    for (const auto& args :
         {std::vector<std::string>{"run", kos, "--no-autosave"},
          std::vector<std::string>{"run", kos, "--no-autosave", "--settings", "config/korvix/korvix.ini"}}) {
        const ChildResult r = RunChild(Cli, args,
                                       {dir, {{"XDG_CONFIG_HOME", (dir / "config").string()}}, 0, "", false});
        EXPECT_EQ(r.exitCode, 4) << r.err;
        EXPECT_NE(r.err.find("korvix.ini: it is a folder"), std::string::npos) << r.err;
    }
}

// A --vary range from -1E308 to 1E308 has 21 values, although TO - FROM is beyond a double.
TEST_F(BoundedInput, ARangeAtTheEndsOfTheNumbersCountsItsValues)
{
    const ChildResult r = RunChild(Cli,
                                   {"sweep", (Examples / "01-coal-gasifier.kos").string(), "--no-autosave", "--vary",
                                    "224=-1e308:1e308:1e307", "--csv", "o.csv"},
                                   {dir, {}, 0, "", false});
    EXPECT_NE(r.out.find("of 21 points converged"), std::string::npos) << r.out << r.err;
    const std::string csv = ReadWhole(dir / "o.csv");
    EXPECT_NE(csv.find(" 1E+308,"), std::string::npos);
    EXPECT_NE(csv.find("-1E+308,"), std::string::npos);
}

}  // namespace
}  // namespace korvix::test
