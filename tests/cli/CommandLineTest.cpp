// The batch program's command line, called in the program's library: what each command takes,
// the line that refuses anything else, the exit status of a refused line, and how a sweep's
// points fall into lines, blocks and shards.
#include "batch/SweepPlan.h"
#include "cli/Options.h"
#include "cli/Program.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace korvix::cli {
namespace {

using Args = std::vector<std::string>;

// Builds the label that SCOPED_TRACE prints with a failure, so a table row can be told from its
// neighbours. Each argument is followed by a space, so the text ends in one. An empty argument
// shows up only as a doubled space, and an empty list gives an empty label.
std::string Joined(const Args& args)
{
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

// Each row is a complete command line that ParseArguments must refuse, paired with the exact
// message it must leave in its error parameter. The wording is compared as a whole, so a change to
// a message in the parser needs the same change here.
TEST(ParseArguments, RefusesWhatNoCommandTakesWithItsReason)
{
    struct Case {
        Args args;
        const char* error;
    };
    // Where a second fault could hide the one under test, the row supplies what is missing: the
    // 'diagonal' layout comes with --csv, or the line could be refused because --layout needs
    // --csv. The two 2^53 rows differ in kind: 1:1E18:1 is too long by itself, since 2^53 is about
    // 9E15, while two ranges of 1E9 values each fit alone and only their product, 1E18, is too
    // large.
    const Case cases[] = {
        {{}, "no command given"},
        {{"run"}, "run: no file given"},
        {{"run", "a.kos", "b.kos"}, "run: one file only ('b.kos' is extra)"},
        {{"explode", "a.kos"}, "unknown command 'explode'"},
        {{"run", "a.kos", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"run", "a.kos", "-o"}, "-o needs a value"},
        {{"run", "a.kos", "--csv", ""}, "--csv needs a value"},
        {{"run", "a.kos", "--layout", "diagonal", "--csv", "s.csv"}, "--layout 'diagonal': use vertical or horizontal"},
        {{"run", "a.kos", "--layout", "vertical"}, "--layout needs --csv"},
        {{"run", "a.kos", "--decimal", ";"}, "--decimal ';': use , or ."},
        {{"stream", "a.kos", "--stream", "8"}, "--stream '8': use a stream number 1..7 (Feed 1..4, Product 1..3)"},
        {{"run", "a.kos", "--stream", "5"}, "--stream is an option of stream"},
        {{"report", "a.kos", "--no-autosave"}, "--no-autosave is an option of run, sweep and equilibrium"},
        {{"fuel", "f.kof", "--settings", "k.ini"}, "--settings is an option of run, sweep and equilibrium"},
        {{"check", "a.kos", "-o", "b.kos"}, "-o is an option of run"},
        {{"report", "a.kos", "--csv", "r.csv"}, "--csv is an option of run and sweep"},
        {{"run", "a.kos", "--vary", "224=1:2:1"}, "--vary is an option of sweep"},
        {{"run", "a.kos", "--jobs", "2"}, "--jobs is an option of sweep"},
        {{"run", "a.kos", "--shard", "1/2"}, "--shard is an option of sweep"},
        {{"run", "a.kos", "--approach", "34=10"}, "--approach '34=10': 34 is no equilibrium relation; use 35..39"},
        {{"run", "a.kos", "--approach", "39=1001"}, "--approach '39=1001': an approach stays within -1000..1000 K"},
        {{"run", "a.kos", "--approach", "39"}, "--approach '39': expected ID=DT, e.g. 39=-250 (kelvin)"},
        {{"check", "a.kos", "--approach", "39=10"}, "--approach is an option of run, sweep and validate"},
        {{"run", "a.kos", "--fit", "39"}, "--fit is an option of validate"},
        {{"run", "a.kos", "--set", "1=2"}, "--set is an option of new"},
        {{"run", "a.kos", "--list"}, "--list is an option of new"},
        {{"run", "a.kos", "--fuel-set", "type=Oil"}, "--fuel-set is an option of new"},
        // sweep
        {{"sweep", "a.kos", "--csv", "s.csv"}, "sweep needs at least one --vary ID=FROM:TO:STEP"},
        {{"sweep", "a.kos", "--vary", "224=1:2:1"}, "sweep needs --csv OUT.csv"},
        {{"sweep", "a.kos", "--vary", "224", "--csv", "s.csv"},
         "--vary '224': expected ID=FROM:TO:STEP, e.g. 522=1300:1500:50"},
        {{"sweep", "a.kos", "--vary", "224=1:2", "--csv", "s.csv"},
         "--vary '224=1:2': expected three numbers FROM:TO:STEP after '='"},
        {{"sweep", "a.kos", "--vary", "224=1:1E18:1", "--csv", "s.csv"},
         "--vary '224=1:1E18:1': more values than a sweep can number (2^53)"},
        {{"sweep", "a.kos", "--vary", "224=1:1E9:1", "--vary", "225=1:1E9:1", "--csv", "s.csv"},
         "sweep: the --vary ranges make more runs than a sweep can number (2^53)"},
        {{"sweep", "a.kos", "--vary", "224=1:2:1", "--vary", "224=3:4:1", "--csv", "s.csv"},
         "sweep: quantity 224 is varied twice"},
        {{"sweep", "a.kos", "--vary", "224=1:2:1", "--csv", "s.csv", "--layout", "vertical"},
         "--layout: a sweep always writes the horizontal layout"},
        {{"sweep", "a.kos", "--vary", "224=1:2:1", "--csv", "s.csv", "--jobs", "0"},
         "--jobs '0': give the number of threads, 1 or more"},
        {{"sweep", "a.kos", "--vary", "224=1:2:1", "--csv", "s.csv", "--shard", "3/2"},
         "--shard '3/2': expected K/N with 1 <= K <= N, e.g. 2/8"},
        // validate, kp, merge, new
        {{"validate", "--fit", "40"}, "--fit '40': use an equilibrium relation 35..39"},
        {{"validate", "a", "b"}, "validate: one folder only ('b' is extra)"},
        {{"validate", "--jobs", "2"}, "validate takes only FOLDER, --csv, --approach, --fit, --settings and --decimal"},
        {{"kp", "500:600:100", "3"}, "kp: one range only ('3' is extra)"},
        {{"kp", "--csv", "k.csv"}, "kp takes only FROM:TO:STEP and --decimal"},
        {{"kp", "500:2000"}, "kp '500:2000': expected FROM:TO:STEP in K, e.g. 500:2000:100"},
        {{"kp", "2000:500:100"}, "kp '2000:500:100': temperatures above 0 K, FROM up to TO, and a positive STEP"},
        {{"kp", "1:100000:1"}, "kp '1:100000:1': more than 10000 temperatures"},
        {{"merge", "out.csv"}, "merge: give the file to write and at least one shard: merge OUT.csv SHARD..."},
        {{"merge", "out.csv", "a.csv", "--jobs", "2"}, "merge takes no options ('--jobs')"},
        {{"new"}, "new: no template given (korvix-cli new --list shows them)"},
        {{"new", "nosuch", "-o", "x.kos"}, "new: 'nosuch' is no template (korvix-cli new --list shows them)"},
        {{"new", "coal-oxygen"}, "new needs -o CASE.kos"},
        {{"new", "coal-oxygen", "-o", "x.kos", "--set", "999=1"},
         "--set '999=1': 999 is no value of the template coal-oxygen (korvix-cli new --list shows them)"},
        {{"new", "--list", "coal-oxygen"}, "new --list takes nothing else"},
        {{"new", "coal-oxygen", "-o", "x.kos", "--csv", "x.csv"},
         "new takes only TEMPLATE, -o, --set, --fuel, --fuel-set, --decimal and --list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        // A fresh string for each row, so a message left by the row before cannot satisfy the
        // comparison.
        std::string error;
        // An empty optional is how ParseArguments reports refusal; the reason travels separately
        // through error.
        EXPECT_FALSE(ParseArguments(c.args, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

// Checks that accepted options land in the right fields of the result, and which defaults apply
// when they are left out. Each result is tested with ASSERT_TRUE before it is dereferenced,
// because reading an empty optional would be undefined behaviour.
TEST(ParseArguments, TakesEachCommandsOptions)
{
    // Shared by the calls below and read only as the failure text of their assertions.
    std::string error;
    const auto run = ParseArguments({"run", "a.kos", "-o", "b.kos", "--csv", "c.csv", "--layout", "horizontal",
                                     "--no-autosave", "--settings", "k.ini", "--decimal", ",", "--approach", "39=-250",
                                     "--approach", "35=10"},
                                    error);
    ASSERT_TRUE(run.has_value()) << error;
    EXPECT_EQ(run->command, "run");
    EXPECT_EQ(run->input, "a.kos");
    EXPECT_EQ(run->output, "b.kos");
    EXPECT_EQ(run->csv, "c.csv");
    // The option is typed in lower case, but the stored value is capitalised, so code that
    // compares layout must use this spelling.
    EXPECT_EQ(run->layout, "Horizontal");
    EXPECT_FALSE(run->autosave);
    EXPECT_EQ(run->settingsFile, "k.ini");
    EXPECT_EQ(run->decimal, ",");
    // --approach may be repeated, and the entries keep the order of the command line: 39 first,
    // then 35. The size is asserted first so that the indexing below stays within the vector.
    ASSERT_EQ(run->approach.size(), 2u);
    EXPECT_EQ(run->approach[0].id, 39);
    EXPECT_EQ(run->approach[0].dT, -250.0);
    EXPECT_EQ(run->approach[1].id, 35);

    const auto sweep = ParseArguments({"sweep", "a.kos", "--vary", "224=1.7:1.9:0.1", "--vary", "422=100:300:100",
                                       "--csv", "s.csv", "--jobs", "3", "--shard", "2/4"},
                                      error);
    ASSERT_TRUE(sweep.has_value()) << error;
    ASSERT_EQ(sweep->vary.size(), 2u);
    EXPECT_EQ(sweep->vary[0].id, 224);
    EXPECT_EQ(sweep->vary[1].id, 422);
    // Both ends of a range count: 100:300:100 gives 100, 200 and 300.
    EXPECT_EQ(sweep->vary[1].Count(), 3u);
    EXPECT_EQ(sweep->jobs, 3);
    // "2/4" is split in two: shard holds the 1-based number of this part, shards how many parts
    // there are.
    EXPECT_EQ(sweep->shard, 2);
    EXPECT_EQ(sweep->shards, 4);
    // Autosave is on unless --no-autosave is given, which this line leaves out.
    EXPECT_TRUE(sweep->autosave);

    // Without a range kp falls back to one that runs from 500 to 2000, so the range is optional
    // here although a malformed one is refused.
    const auto kpDefault = ParseArguments({"kp"}, error);
    ASSERT_TRUE(kpDefault.has_value()) << error;
    EXPECT_EQ(kpDefault->kpRange.from, 500.0);
    EXPECT_EQ(kpDefault->kpRange.to, 2000.0);
    const auto kp = ParseArguments({"kp", "1000:1500:50", "--decimal", ","}, error);
    ASSERT_TRUE(kp.has_value()) << error;
    EXPECT_EQ(kp->kpRange.from, 1000.0);
    EXPECT_EQ(kp->kpRange.step, 50.0);

    const auto merge = ParseArguments({"merge", "out.csv", "s2.csv", "s1.csv"}, error);
    ASSERT_TRUE(merge.has_value()) << error;
    // The first name after merge is the file to write, stored in the same csv field that --csv
    // fills for other commands.
    EXPECT_EQ(merge->csv, "out.csv");
    // The shard files stay in the order given and are not sorted: s2.csv remains ahead of s1.csv.
    EXPECT_EQ(merge->shardFiles, (std::vector<std::string>{"s2.csv", "s1.csv"}));

    const auto validate = ParseArguments({"validate"}, error);
    ASSERT_TRUE(validate.has_value()) << error;
    // With no folder named, validate works on the current directory.
    EXPECT_EQ(validate->input, ".");

    const auto stream = ParseArguments({"stream", "a.kos", "--stream", "5"}, error);
    ASSERT_TRUE(stream.has_value()) << error;
    EXPECT_EQ(stream->stream, 5);

    const auto made = ParseArguments({"new", "coal-oxygen", "-o", "x.kos", "--set", "224=1.8"}, error);
    ASSERT_TRUE(made.has_value()) << error;
    // For new, input carries the template name rather than a path to a case file.
    EXPECT_EQ(made->input, "coal-oxygen");
    ASSERT_EQ(made->templateValues.size(), 1u);
    EXPECT_EQ(made->templateValues[0], (std::pair<int, double>{224, 1.8}));

    // Help wins over whatever else the line holds, wherever it stands.
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"help"}, Args{"run", "a.kos", "-h", "--frobnicate"},
                             Args{"sweep", "--help", "a.kos"}}) {
        SCOPED_TRACE(Joined(args));
        // The row with --frobnicate would be refused as an unknown option without -h, so it shows
        // that help is decided before such errors are reported.
        const auto help = ParseArguments(args, error);
        ASSERT_TRUE(help.has_value()) << error;
        EXPECT_EQ(help->command, "help");
    }
}

// Runs the whole program in-process with string streams in place of standard output and standard
// error, so both the exit status and the text can be checked without starting a process.
TEST(RunProgram, ExitStatusOfRefusedLinesHelpAndUnreadableInput)
{
    struct Case {
        Args args;
        int status;
        const char* err;  // standard error as a whole; nullptr: not compared
    };
    // A refused line prints the parser's message after the program name, then a hint at --help.
    // Asking for help counts as success and leaves standard error empty. For the unreadable file
    // only the status is fixed, not the message.
    const Case cases[] = {
        {{"run"}, ExitUsage, "korvix-cli: run: no file given\nTry 'korvix-cli --help'.\n"},
        {{"sweep", "a.kos", "--csv", "s.csv"},
         ExitUsage,
         "korvix-cli: sweep needs at least one --vary ID=FROM:TO:STEP\nTry 'korvix-cli --help'.\n"},
        {{}, ExitUsage, "korvix-cli: no command given\nTry 'korvix-cli --help'.\n"},
        {{"--help"}, ExitConverged, ""},
        {{"report", "/nonexistent folder/no case.kos"}, ExitUnreadable, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        std::ostringstream out, err;
        EXPECT_EQ(RunProgram(c.args, out, err), c.status);
        // The guard is needed because comparing a std::string with a null char pointer is
        // undefined behaviour.
        if (c.err != nullptr) {
            EXPECT_EQ(err.str(), c.err);
        }
        // A refused line must leave standard output empty, so that a script capturing it never
        // takes an error for results.
        if (c.status == ExitUsage) {
            EXPECT_EQ(out.str(), "");
        }
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunProgram({"help"}, out, err), ExitConverged);
    EXPECT_EQ(out.str(), HelpText());
}

// Checks how a plan numbers its points and cuts them up. A line is one run through the last
// --vary; blocks hold at most 16 points in these cases and never cross from one line into the
// next; shards take whole blocks in turn.
TEST(SweepPlan, PointsRunAlongTheLastVaryInBlocksThatShardsShareOut)
{
    // Turns the text of one --vary into a range. The check is EXPECT because ASSERT cannot be used
    // in a function that returns a value; on a parse failure the default range is returned and the
    // test goes on, already marked as failed.
    auto range = [](const std::string& text) {
        std::string error;
        const auto r = ParseVary(text, error);
        EXPECT_TRUE(r.has_value()) << error;
        return r.value_or(VaryRange{});
    };
    struct Case {
        const char* name;
        std::vector<std::string> vary;
        std::size_t points, blocks;
        std::vector<batch::PointRange> firstBlocks;  // blocks 0, 1, ...
        // The length of this list also sets the number of shards the plan is split into.
        std::vector<std::size_t> shardPoints;        // of shards 1..n, n = its size
    };
    // In the forty-point case the blocks hold 16, 16, 8, 16, 16 and 8 points. Shard 1 of 2 takes
    // blocks 0, 2 and 4, shard 2 takes 1, 3 and 5, so each gets 40. With more shards than blocks
    // the last shard gets 0 points, which is valid. The range 1.7:1.9:0.1 must give three values
    // although (1.9 - 1.7) / 0.1 comes out just under 2 in doubles, where plain truncation would
    // lose the last one.
    const Case cases[] = {
        {"one short line", {"224=1.7:1.9:0.1"}, 3, 1, {{0, 3}}, {3}},
        {"three lines of three", {"224=1.7:1.9:0.1", "422=100:300:100"}, 9, 3, {{0, 3}, {3, 3}, {6, 3}}, {6, 3}},
        // 40 points a line: blocks of 16, 16 and 8, and the next line starts a block of its own.
        {"two lines of forty",
         {"224=1:2:1", "422=1:40:1"},
         80,
         6,
         {{0, 16}, {16, 16}, {32, 8}, {40, 16}},
         {16 + 8 + 16, 16 + 16 + 8}},
        {"more shards than blocks", {"422=1:20:1"}, 20, 2, {{0, 16}, {16, 4}}, {16, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VaryRange> vary;
        for (const std::string& text : c.vary) vary.push_back(range(text));
        const batch::SweepPlan plan(vary);
        EXPECT_EQ(plan.Points(), c.points);
        // Asserted, not expected, because the loop below asks for blocks by index and must not go
        // past the end.
        ASSERT_EQ(plan.Blocks(), c.blocks);
        // Only the listed blocks are compared: the forty-point case lists four of its six, the
        // fourth showing that the second line starts a new block at point 40.
        for (std::size_t b = 0; b < c.firstBlocks.size(); ++b) {
            EXPECT_EQ(plan.Block(b).first, c.firstBlocks[b].first) << "block " << b;
            EXPECT_EQ(plan.Block(b).count, c.firstBlocks[b].count) << "block " << b;
        }
        const int n = static_cast<int>(c.shardPoints.size());
        // Shards are numbered from 1, as in --shard K/N, hence the k - 1 when indexing the
        // expected counts.
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(plan.Layout().ShardPointCount(k, n), c.shardPoints[static_cast<std::size_t>(k - 1)])
                << "shard " << k;
    }

    // The first --vary is outermost: point 4 of three lines of three is the middle of the middle line.
    const batch::SweepPlan plan({range("224=1.7:1.9:0.1"), range("422=100:300:100")});
    const std::vector<double> values = plan.Values(4);
    ASSERT_EQ(values.size(), 2u);
    // Compared with a tolerance because 1.7 plus a step of 0.1 need not give exactly the double
    // nearest to 1.8.
    EXPECT_NEAR(values[0], 1.8, 1e-12);
    EXPECT_NEAR(values[1], 200.0, 1e-12);
}

}  // namespace
}  // namespace korvix::cli
