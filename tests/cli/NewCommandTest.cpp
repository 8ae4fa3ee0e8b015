// korvix-cli new: a case from a template, its values and fuel file, and the mistakes refused.
#include "support/CaseEditor.h"
#include "support/CliRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

using Output = test::ProgramResult;

// Runs the new command in a scratch folder and judges it by exit status, error text and the case
// file it leaves behind. Accepted calls are checked through that file: compared with the shipped
// examples, loaded to inspect single values, or passed on to the check command. Refused calls must
// give the expected status and leave no x.kos. Relative output names land in the fixture's folder,
// which is why the tests look for them under dir.
class NewCommand : public test::ScratchTest {
protected:
    NewCommand() : test::ScratchTest("korvix-new") {}
    Output Cli(const std::vector<std::string>& args) { return Run(KORVIX_CLI, args); }

    // A file without its first line (the header names the file and the time it was written).
    static std::string AfterHeader(const fs::path& path)
    {
        const std::string text = test::Slurp(path);
        // Without a line break there is nothing after the header, and the result is an empty
        // string.
        const std::size_t end = text.find('\n');
        return end == std::string::npos ? "" : text.substr(end + 1);
    }
};

TEST_F(NewCommand, DefaultsAreTheExampleCases)
{
    const std::vector<std::pair<std::string, std::string>> pairs = {{"coal-oxygen", "01-coal-gasifier.kos"},
                                                                    {"coal-1400C", "02-coal-gasifier-1400C.kos"},
                                                                    {"oil-pox", "03-oil-gasifier.kos"},
                                                                    {"steam-reformer", "04-steam-reformer.kos"},
                                                                    {"air-compressor", "05-air-compressor.kos"}};
    // Every template writes to the same case.kos, so from the second pass on the command has to
    // replace an existing file. The fatal assertion on the status ends the test at a failed call,
    // before a case left by the previous template could be compared.
    for (const auto& [id, example] : pairs) {
        SCOPED_TRACE(id);
        const Output r = Cli({"new", id, "-o", "case.kos"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(AfterHeader(dir / "case.kos"), AfterHeader(fs::path(KORVIX_EXAMPLES) / example));
    }
}

TEST_F(NewCommand, SetValuesAndAFuelFileMakeACaseThatChecks)
{
    const std::string fuel = (fs::path(KORVIX_EXAMPLES) / "06-bituminous-coal.kof").string();
    // Each --set is a number=value pair and the option may be repeated. The checks below show
    // where the values arrive: 224 in the ratio of stream 2, 322 in the temperature of stream 3,
    // and 523 in the pressure of several streams.
    const Output r = Cli({"new", "coal-oxygen", "-o", "mine.kos", "--set", "224=1.9", "--set", "322=300", "--set",
                          "523=40", "--fuel", fuel});
    ASSERT_EQ(r.status, 0) << r.err;
    test::CaseEditor written(dir / "mine.kos");
    EXPECT_DOUBLE_EQ(written.sim.stream[2].ratio, 1.9);
    // The case holds kelvin: 300 + 273.15 = 573.15. The tolerance absorbs rounding in that
    // conversion.
    EXPECT_NEAR(written.sim.stream[3].T, 573.15, 1e-9);  // typed in °C
    // One setting, 523=40, has to reach all five of these streams; stream 4 is not checked.
    for (int s : {1, 2, 3, 5, 6}) EXPECT_DOUBLE_EQ(written.sim.stream[s].P, 40) << s;
    const Output check = Cli({"check", "mine.kos"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST_F(NewCommand, MistakesAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // The status tells the kinds of failure apart: 64 for a command line that is refused, 1 for
    // fuel data that fails its check, 4 for a fuel file that cannot be read and 5 for an output
    // that cannot be written. The test never creates f.kof, yet its rows expect 64 and not 4, so
    // those options must be refused before the fuel file is opened.
    const std::vector<Case> cases = {
        {{"new", "coal", "-o", "x.kos"}, 64},                                         // no such template
        {{"new", "coal-oxygen"}, 64},                                                 // no -o
        {{"new", "coal-oxygen", "-o", "x.kos", "--set", "224"}, 64},                  // no value
        {{"new", "coal-oxygen", "-o", "x.kos", "--set", "224=abc"}, 64},              // no number
        {{"new", "coal-1400C", "-o", "x.kos", "--set", "224=1.9"}, 64},               // an unknown of the template
        {{"new", "air-compressor", "-o", "x.kos", "--fuel", "f.kof"}, 64},            // takes no fuel
        {{"run", "x.kos", "--set", "224=1.9"}, 64},                                   // an option of new
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "ult.Q=0.1"}, 64},       // no such key
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "ult.S"}, 64},           // no value
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "ult.S=a"}, 64},         // no number
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "type=Gas"}, 64},        // no coal or oil
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "prox.basis=DAF"}, 64},  // no basis
        {{"new", "air-compressor", "-o", "x.kos", "--fuel-set", "LHV=1"}, 64},        // takes no fuel
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel", "f.kof", "--fuel-set", "LHV=1"}, 64},  // both
        {{"run", "x.kos", "--fuel-set", "LHV=1"}, 64},                                          // an option of new
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel-set", "ult.S=0.02"}, 1},                 // sums to 1.004
        {{"new", "coal-oxygen", "-o", "x.kos", "--fuel", "missing.kof"}, 4},                    // unreadable fuel
        {{"new", "coal-oxygen", "-o", "no/such/folder/x.kos"}, 5},                              // not written
    };
    for (const Case& c : cases) {
        // Rows share most of their arguments, so the trace joins the second and the last, for
        // example "coal-oxygen ult.S=0.02". Each row therefore needs at least two arguments.
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const Output r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 1) {
            EXPECT_NE(r.err.find("Ultimate analysis: sum of mass"), std::string::npos) << r.err;
        }
        // The folder is shared by all rows, so an x.kos left by one row would also fail the rows
        // after it.
        EXPECT_FALSE(fs::exists(dir / "x.kos"));
    }
    const Output list = Cli({"new", "--list"});
    EXPECT_EQ(list.status, 0);
    // The line break put in front of the list lets its first line match too, so each id must stand
    // at the start of a line.
    for (const char* id :
         {"coal-oxygen:", "coal-1400C:", "biomass-air:", "oil-pox:", "steam-reformer:", "air-compressor:"})
        EXPECT_NE(("\n" + list.out).find(std::string("\n") + id), std::string::npos) << id;
}

}  // namespace
}  // namespace korvix
