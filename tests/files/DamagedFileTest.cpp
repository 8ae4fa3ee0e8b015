// Damaged copies of the example files: a line deleted, duplicated or swapped in each section, a
// label misspelt, a number moved by one column, a list entry with a typo. Each is reported as
// damaged at the line where it first differs from what the writer makes, with the reason the
// windows and the batch program show. And every file the program writes reads back whole, in
// either decimal separator.
#include "casemodel/TextFile.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/SimulationTestSupport.h"
#include "files/StreamFile.h"
#include "support/CoalCase.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvix {
namespace {

using simtest::CommaRegional;
using simtest::PointRegional;
using test::SessionBench;
using Lines = std::vector<std::string>;

std::string ExamplePath(const std::string& name)
{
    const char* source = std::getenv("KORVIX_SOURCE_DIR");
    return std::string(source ? source : ".") + "/examples/" + name;
}

Lines Example(const std::string& name)
{
    const auto lines = ReadTextLines(ExamplePath(name));
    EXPECT_TRUE(lines) << name;
    return lines ? *lines : Lines{};
}

// Edits on file lines numbered from 1.
using Edit = std::function<void(Lines&)>;
Edit Delete(int n)
{
    return [n](Lines& l) { l.erase(l.begin() + (n - 1)); };
}
Edit Duplicate(int n)
{
    return [n](Lines& l) { l.insert(l.begin() + (n - 1), l[static_cast<std::size_t>(n - 1)]); };
}
Edit Swap(int n, int m)
{
    return [n, m](Lines& l) { std::swap(l[static_cast<std::size_t>(n - 1)], l[static_cast<std::size_t>(m - 1)]); };
}
// The first text on line n after column `after` replaced by another of the same length.
Edit Replace(int n, const std::string& text, const std::string& by, std::size_t after = 0)
{
    return [=](Lines& l) {
        std::string& line = l[static_cast<std::size_t>(n - 1)];
        const std::size_t at = line.find(text, after);
        ASSERT_NE(at, std::string::npos) << text;
        line.replace(at, text.size(), by);
    };
}
// The first number text on line n after column `after` moved one column right (+1) or left
// (-1): the blank it moves into is taken away on the other side.
Edit Move(int n, const std::string& number, int by, std::size_t after = 13)
{
    return [=](Lines& l) {
        std::string& line = l[static_cast<std::size_t>(n - 1)];
        const std::size_t at = line.find(number, after);
        ASSERT_NE(at, std::string::npos) << number;
        if (by > 0) {
            const std::size_t end = at + number.size();
            if (end < line.size()) {
                ASSERT_EQ(line[end], ' ');
                line.erase(end, 1);
            }
            line.insert(at, " ");
        } else {
            ASSERT_EQ(line[at - 1], ' ');
            line.erase(at - 1, 1);
            line.insert(at - 1 + number.size(), " ");
        }
    };
}

struct Damage {
    const char* what;
    Edit edit;
    int line;            // where the damage is reported
    const char* reason;  // and why
};

void ExpectDamaged(const char* file, const Damage& damage, const ReadResult& result)
{
    EXPECT_TRUE(result.read);
    EXPECT_TRUE(result.damaged());
    EXPECT_EQ(result.stoppedAt, damage.line);
    EXPECT_EQ(DamagedFileMessage(file, result),
              std::string(file) + " is damaged at line " + std::to_string(damage.line) + ": " + damage.reason);
}

// Example 01, a coal case that is not solved: lists on lines 5..7, conditions 13..16, mole
// fractions 19..39 (water as "(H2O)(liq) F1"), mass fractions 44..64, the fuel section from
// line 68 with the given heating value on line 89.
TEST(DamagedFile, SimulationFile)
{
    const Lines good = Example("01-coal-gasifier.kos");
    ASSERT_EQ(good.size(), 99u);
    const Damage damages[] = {
        {"list line deleted", Delete(6), 6, "\"Variables :\" expected in columns 1-11"},
        {"list line duplicated", Duplicate(5), 6, "\"Variables :\" expected in columns 1-11"},
        {"equation with a typo", Replace(5, "  10  21", "  1x  21"), 5, "no whole number in columns 20-23 (\"1x\")"},
        {"variable with a typo", Replace(6, " 504", " 6z4"), 6, "no whole number in columns 32-35 (\"6z4\")"},
        {"count above the entries", Replace(5, "   14", "   15"), 5, "the line ends before column 79"},
        {"count below the entries", Replace(5, "   14", "   13"), 5, "text after column 71"},
        {"list entry moved", Move(6, "501", -1, 16), 6, "no whole number in columns 20-23 (\"501\")"},
        {"stream captions misspelt", Replace(11, "Prod 1", "Prod l"), 11,
         "\"Stream      :  Feed 1  Feed 2  Feed 3  Feed 4  Prod 1  Prod 2  Prod 3\" expected in columns 1-69"},
        {"condition lines swapped", Swap(13, 14), 13, "\"Temp  (\u00b0C)  :\" expected in columns 1-13"},
        {"condition label misspelt", Replace(14, "Press (bar)", "Pres  (bar)"), 14,
         "\"Press (bar) :\" expected in columns 1-13"},
        {"temperature moved right", Move(13, "350.00", 1), 13, "no number in columns 38-45 (\"0  25.00\")"},
        {"mole fraction moved left", Move(19, "0.0500", -1), 19,
         "the number in columns 46-53 does not end at column 53"},
        {"empty line before the mole fractions deleted", Delete(17), 18,
         "\"************** Component Mole fractions *********************\" expected in columns 1-61"},
        {"mole fraction line deleted", Delete(20), 20, "\"CO\" expected in columns 1-13"},
        {"liquid water line duplicated", Duplicate(36), 37, "\"C\" expected in columns 1-13"},
        {"mass fraction lines swapped", Swap(45, 46), 45, "\"CO\" expected in columns 1-13"},
        {"fuel row label cut", Replace(63, "(MAF)", "(MAF "), 63, "\"(MAF)\" expected in columns 9-13"},
        {"fuel type line deleted", Delete(69), 69, "\"Fuel Type =\" expected in columns 1-12"},
        {"proximate lines swapped", Swap(72, 73), 72, "\"Fixed Carbon\" expected in columns 1-20"},
        {"proximate label misspelt", Replace(73, "Volatile matter ", "Volatile mater  "), 73,
         "\"Volatile matter\" expected in columns 1-20"},
        {"entered fixed carbon moved right", Move(72, "0.4500", 1, 20), 72,
         "the number in columns 21-30 runs on into column 31"},
        {"ultimate line deleted", Delete(82), 82, "\"Hydrogen\" expected in columns 1-20"},
        {"ultimate header duplicated", Duplicate(79), 80, "\"Carbon\" expected in columns 1-20"},
        // The damage that used to take the first correlation's figure as the given heating value.
        {"empty line before the heating value deleted", Delete(88), 89,
         "\"MAF LHV given value    :\" expected in columns 1-28"},
        {"given heating value moved left", Move(89, "34500.00", -1, 20), 89,
         "the number in columns 29-37 does not end at column 37"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Lines lines = good;
        damage.edit(lines);
        SessionBench r;
        ResetAll(r.sim, r.frontend);
        const ReadResult result = ReadSimulationText(r.session, lines);
        ExpectDamaged("01.kos", damage, result);
        // Reading ended there: the fuel was never taken into Feed 1 from a damaged file, and no
        // figure of another line passed for the given heating value.
        EXPECT_NE(r.sim.fuel.lhvEntered, 33792.31);
        EXPECT_FALSE(r.sim.fuelCalculated);
    }
}

TEST(DamagedFile, FuelFile)
{
    const Lines good = Example("06-bituminous-coal.kof");
    const Damage damages[] = {
        {"decimal line misspelt", Replace(2, "Decimal =", "Decimal :"), 2, "\"Decimal = 1\" expected in columns 1-11"},
        {"stream line deleted", Delete(3), 3, "\"Stream =\" expected in columns 1-9"},
        {"proximate lines swapped", Swap(6, 7), 6, "\"Fixed Carbon\" expected in columns 1-20"},
        {"empty line before the ultimate analysis deleted", Delete(12), 13,
         "\"Ultimate Analysis:\" expected in columns 1-24"},
        {"ultimate label misspelt", Replace(18, "Sulphur", "Sulfur "), 18, "\"Sulphur\" expected in columns 1-20"},
        {"basis captions misspelt", Replace(13, "MF ", "MFx"), 13,
         "\"MAF       AF        MF        AR\" expected in columns 28-66"},
        {"empty line before the heating value duplicated", Duplicate(22), 23,
         "\"MAF LHV (kJ/kg):\" expected in columns 1-21"},
        {"heating value moved left", Move(23, "34500", -1, 20), 23,
         "the number in columns 22-29 does not end at column 29"},
        {"moisture no number", Replace(8, "0.0800", "0.08x0"), 8, "no number in columns 21-30 (\"0.08x0\")"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Lines lines = good;
        damage.edit(lines);
        SessionBench r;
        ResetAll(r.sim, r.frontend);
        int s = 1;
        const ReadResult result = ReadFuelLines(r.session, s, lines);
        ExpectDamaged("06.kof", damage, result);
        EXPECT_EQ(r.sim.fuel.lhvEntered, 0);
    }
}

TEST(DamagedFile, StreamFile)
{
    const Lines good = Example("06-oxygen-95.kog");
    const Damage damages[] = {
        {"pressure line deleted", Delete(4), 4, "\"Press [bar]\" expected in columns 1-15"},
        {"ratio label misspelt", Replace(5, "Mol/Mol", "mol/mol"), 5, "\"Ratio [Mol/Mol]\" expected in columns 1-15"},
        {"temperature moved right", Move(3, "2.500000E+01", 1), 3, "text after column 28"},
        {"empty line duplicated", Duplicate(7), 8, "\"CO2\" expected in columns 1-8"},
        {"fraction lines swapped", Swap(9, 10), 9, "\"CO\" expected in columns 1-8"},
        {"oxygen fraction moved left", Move(18, "0.9500", -1, 8), 18,
         "the number in columns 9-17 does not end at column 17"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Lines lines = good;
        damage.edit(lines);
        SessionBench r;
        ResetAll(r.sim, r.frontend);
        const ReadResult result = ReadStreamLines(r.session, 2, lines);
        ExpectDamaged("06.kog", damage, result);
        EXPECT_EQ(r.sim.stream[2].x[CompO2], 0);
    }
}

// Every example file, and the coal case of the tests solved and saved through the file dialog (with
// balances, solver report and atomic ratios), reads whole; written again under a decimal point
// and under a decimal comma, each reads whole under the other separator and writes the same
// lines again.
TEST(DamagedFile, EveryFileTheProgramWritesReadsBackWhole)
{
    struct Kind {
        const char* name;
        std::function<ReadResult(SessionBench&, const Lines&)> read;
        std::function<Lines(SessionBench&)> write;
    };
    const Kind simulation{"kos", [](SessionBench& p, const Lines& l) { return ReadSimulationText(p.session, l); },
                          [](SessionBench& p) { return SimulationFileLines(p.session, "x.kos"); }};
    const Kind fuel{"kof",
                    [](SessionBench& p, const Lines& l) {
                        int s = 1;
                        return ReadFuelLines(p.session, s, l);
                    },
                    [](SessionBench& p) { return FuelFileLines(p.session, "x.kof"); }};
    const Kind stream{"kog", [](SessionBench& p, const Lines& l) { return ReadStreamLines(p.session, 3, l); },
                      [](SessionBench& p) { return StreamFileLines(p.session, 3, "x.kog"); }};

    SessionBench solved;
    test::BuildCoalCase(solved.sim);
    solved.sim.solved = true;
    solved.session.write.atomicRatios = true;
    const Lines solvedLines = SimulationFileLines(solved.session, "solved.kos");

    std::vector<std::pair<const Kind*, Lines>> files{{&simulation, solvedLines}};
    for (const auto& entry : std::filesystem::directory_iterator(ExamplePath(""))) {
        const std::string extension = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        if (extension == ".kos") files.emplace_back(&simulation, Example(name));
        if (extension == ".kof") files.emplace_back(&fuel, Example(name));
        if (extension == ".kog") files.emplace_back(&stream, Example(name));
    }
    ASSERT_GE(files.size(), 9u);
    for (const auto& [kind, lines] : files) {
        SCOPED_TRACE(std::string(kind->name) + ": " + lines.front());
        SessionBench first;
        ResetAll(first.sim, first.frontend);
        const ReadResult read = kind->read(first, lines);
        ASSERT_TRUE(read.read && read.complete) << read.stoppedAt << " " << read.reason;
        for (const Regional& writer : {PointRegional(), CommaRegional()}) {
            const Regional reader = writer.DecimalSeparator == "." ? CommaRegional() : PointRegional();
            SessionBench w(writer);
            ResetAll(w.sim, w.frontend);
            ASSERT_TRUE(kind->read(w, lines).complete);
            const Lines written = kind->write(w);
            SessionBench r(reader);
            ResetAll(r.sim, r.frontend);
            const ReadResult again = kind->read(r, written);
            ASSERT_TRUE(again.complete) << writer.DecimalSeparator << " " << again.stoppedAt << " " << again.reason;
            EXPECT_TRUE(r.frontend.messages().empty());
            // Read under the other separator and written under the first one, the same lines.
            SessionBench back(writer);
            ResetAll(back.sim, back.frontend);
            ASSERT_TRUE(kind->read(back, kind->write(r)).complete);
            const Lines rewritten = kind->write(back);
            EXPECT_EQ(Lines(written.begin() + 1, written.end()), Lines(rewritten.begin() + 1, rewritten.end()));
        }
    }
}

}  // namespace
}  // namespace korvix
