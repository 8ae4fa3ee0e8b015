// korvix-cli stream: the stream report of a stream file, or of the streams of a case.
#include "casemodel/TextFile.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = KORVIX_EXAMPLES;

// The lines of the output (UTF-8), split as the files are.
std::vector<std::string> OutputLines(const std::string& text) { return SplitLines(Utf8ToCp1252(text)); }

using StreamCommand = test::ScratchTest;

// A stream file is its header, its decimal line and the stream report lines: printed, the report
// must be the file's own lines 3..28, as the program wrote them.
TEST_F(StreamCommand, PrintsTheReportLinesTheStreamFileHolds)
{
    for (const char* name : {"06-oxygen-95.kog", "06-steam-30bar-350C.kog"}) {
        SCOPED_TRACE(name);
        const auto file = ReadTextLines((Examples / name).string());
        ASSERT_TRUE(file && file->size() == 28u);
        const test::ProgramResult r = Run(KORVIX_CLI, {"stream", (Examples / name).string(), "--decimal", "."});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(OutputLines(r.out), std::vector<std::string>(file->begin() + 2, file->end()));
    }
    // 95 % oxygen at 25 °C and 30 bar, the figures as the guide describes the file; the stream
    // number changes which stream it is read into, not its report.
    const test::ProgramResult comma = Run(
        KORVIX_CLI, {"stream", (Examples / "06-oxygen-95.kog").string(), "--stream", "4", "--decimal", ","});
    ASSERT_EQ(comma.status, 0) << comma.err;
    const auto lines = OutputLines(comma.out);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "Temp [°C]       2,500000E+01");
    EXPECT_EQ(lines[1], "Press [bar]     3,000000E+01");
    EXPECT_EQ(lines[5 + 10], "O2         0,9500");
}

TEST_F(StreamCommand, OfACasePrintsTheStreamsInUseOrTheOneAskedFor)
{
    const std::string compressor = (Examples / "05-air-compressor.kos").string();
    const test::ProgramResult all = Run(KORVIX_CLI, {"stream", compressor, "--decimal", "."});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto lines = OutputLines(all.out);
    // Air in Feed 1 and out of Product 1; the other five streams are empty.
    ASSERT_EQ(lines.size(), 2u * 27u + 1u);
    EXPECT_EQ(lines[0], "Feed 1");
    EXPECT_EQ(lines[3], "Ratio [Mol/Mol] 1.000000E+00");
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28], "Product 1");
    EXPECT_EQ(lines[29], "Temp [°C]       2.000000E+02");

    const test::ProgramResult one = Run(KORVIX_CLI, {"stream", compressor, "--stream", "5", "--decimal", "."});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(OutputLines(one.out), std::vector<std::string>(lines.begin() + 29, lines.end()));
}

TEST_F(StreamCommand, RefusesWhatIsNoWholeStream)
{
    const std::string oxygen = test::Slurp(Examples / "06-oxygen-95.kog");
    std::ofstream(dir / "cut.kog", std::ios::binary) << oxygen.substr(0, oxygen.find("CO2"));
    std::string damaged = oxygen;
    damaged.replace(damaged.find("0.9500"), 6, "0.9x00");
    std::ofstream(dir / "damaged.kog", std::ios::binary) << damaged;

    struct Row {
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    const Row rows[] = {
        {{"stream", "cut.kog"}, 4, "cut.kog is damaged at line 8: the file ends before this line"},
        {{"stream", "damaged.kog"}, 4, "damaged.kog is damaged at line 18: no number in columns 9-17 (\"0.9x00\")"},
        {{"stream", (Examples / "06-bituminous-coal.kof").string()}, 4, "is not a Korvix stream file"},
        {{"stream", "none.kog"}, 4, "cannot read none.kog: no such file"},
        {{"stream", "cut.kog", "--stream", "8"}, 64, "--stream '8': use a stream number 1..7"},
        {{"stream", "cut.kog", "--stream", "2x"}, 64, "--stream '2x'"},
        {{"run", "cut.kog", "--stream", "2"}, 64, "--stream is an option of stream"},
        {{"stream"}, 64, "stream: no file given"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.back());
        const test::ProgramResult r = Run(KORVIX_CLI, row.args);
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        EXPECT_EQ(r.out, "") << "no report of a partly read stream";
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
}

TEST_F(StreamCommand, IsInTheHelp)
{
    const test::ProgramResult r = Run(KORVIX_CLI, {"--help"});
    for (const char* word : {"korvix-cli stream FILE.kog [--stream N]", "  stream  ", "--stream N"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace korvix
