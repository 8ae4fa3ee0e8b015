/*
 * Checks how the program's settings become the text of a file and how they are read back, found
 * and replaced on disk. The tests on text alone pair SettingsFileText with ReadSettingsLines;
 * those that need real files use the TempFolder fixture and go through WriteSettingsFile,
 * ReadSettingsFile and FindSettingsFile. Several reader tests take the lines of UsualLines, change
 * or cut some of them, and read the result over the marker values of Before, so that a field the
 * reader did not reach still shows its old value. Describe turns the outcome into one line that
 * can be compared as text.
 */
#include "casemodel/Settings.h"
#include "casemodel/NumberText.h"
#include "casemodel/TextFile.h"
#include "support/RecordingFrontend.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace korvix {
namespace {

namespace fs = std::filesystem;

// The two regions swap their separators: the decimal separator of one is the thousands separator
// of the other.
const Regional Point{".", ",", {}};
const Regional Comma{",", ".", {}};

// Ends each line with CR LF, the last one too, so an empty list gives an empty text. An element
// that itself holds "\r\n" becomes several lines of the file; the cases with many recent files use
// this to add lines.
std::string FileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The file the program writes with its usual settings and two recent files.
std::vector<std::string> UsualLines()
{
    return {"[korvix]",
            "VERSION  = 2.01d",
            "WRITEPROP= TRUE",
            "MAXIT    = 50 ",
            "TOLABS   = 1E-10 ",
            "TOLREL   = .01 ",
            "DECIMAL  = .",
            "PATH     = /home/eng/cases",
            "EXPORT   = Horizontal",
            "",
            "[recent files]",
            "/home/eng/a.kos",
            "/home/eng/b.kof",
            ""};
}

// Settings that a reader must visibly keep where it stops.
ProgramSettings Before()
{
    ProgramSettings s;
    // 7 is neither the value in UsualLines nor a default (50, 1E-10, 0.01), so a kept value can be
    // told from one that was read or reset.
    s.MAXIT = 7;
    s.TOLABS = 7;
    s.TOLREL = 7;
    s.PATH = "old path";
    s.EXPORT = "old export";
    // Entries count from 1; slot 0 stays empty and is not shown by Describe.
    s.recentFiles = {"", "old 1", "old 2", "", ""};
    return s;
}

// The stream writes doubles in its default form with six significant digits, so 1E-10 shows as
// 1e-10 and .01 as 0.01, as the expected texts have it. The window's place is left out and needs
// checks of its own.
std::string Describe(const ProgramSettings& s)
{
    std::ostringstream out;
    out << (s.WRITEPROP ? "TRUE" : "FALSE") << " | " << s.MAXIT << " | " << s.TOLABS << " | " << s.TOLREL << " | "
        << s.PATH << " | " << s.EXPORT << " |";
    for (int n = 1; n <= 4; ++n) out << " [" << s.recentFiles[static_cast<std::size_t>(n)] << "]";
    return out.str();
}

class TempFolder : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"korvix-settings"};
    // Must stay below scratch: members are initialised in the order of their declaration, and
    // folder takes its path from scratch.
    const fs::path folder = scratch.path();
    std::string Path(const std::string& name) const { return (folder / name).string(); }
};

TEST(SettingsFile, IsWrittenByteForByte)
{
    ProgramSettings s;
    s.MAXIT = 50;
    s.TOLABS = 1E-10;
    s.TOLREL = 0.01;
    s.EXPORT = "Vertical";
    // A number has a place for its sign in front and a blank behind it, hence "= 50 " with the
    // blank at the end. Without recent files the heading is followed directly by the closing empty
    // line.
    const std::string expected = "[korvix]\r\n"
                                 "VERSION  = 2.01d\r\n"
                                 "WRITEPROP= FALSE\r\n"
                                 "MAXIT    = 50 \r\n"
                                 "TOLABS   = 1E-10 \r\n"
                                 "TOLREL   = .01 \r\n"
                                 "DECIMAL  = .\r\n"
                                 "PATH     = \r\n"
                                 "EXPORT   = Vertical\r\n"
                                 "\r\n"
                                 "[recent files]\r\n"
                                 "\r\n";
    EXPECT_EQ(SettingsFileText(s, Point), expected);

    // The regional separator in the numbers and in DECIMAL, only non-empty recent entries, and
    // paths in Windows-1252.
    s.WRITEPROP = true;
    // 0.5 needs a separator, so the region shows in the number itself: ",5" without a leading
    // zero. The limit 50 and 1E-10 look the same in both regions.
    s.TOLREL = 0.5;
    s.PATH = "/home/eng/Lösungen";
    s.recentFiles = {"", "a.kos", "", "", "d.kog"};
    const std::string text = SettingsFileText(s, Comma);
    EXPECT_NE(text.find("WRITEPROP= TRUE\r\nMAXIT    = 50 \r\nTOLABS   = 1E-10 \r\nTOLREL   = ,5 \r\nDECIMAL  = ,\r\n"),
              std::string::npos);
    // The "ö" is two bytes in UTF-8 and the single byte F6 in the file.
    EXPECT_NE(text.find("PATH     = /home/eng/L\xF6sungen\r\n"), std::string::npos);
    // Slots 2 and 3 are empty and leave no gap: d.kog from slot 4 follows a.kos at once.
    EXPECT_NE(text.find("[recent files]\r\na.kos\r\nd.kog\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The window's place goes into a section of its own after the others, which stay as they are.
TEST(SettingsFile, TheWindowSectionFollowsTheOtherSectionsAndReadsBack)
{
    ProgramSettings s;
    s.MAXIT = 50;
    s.TOLABS = 1E-10;
    s.TOLREL = 0.01;
    s.EXPORT = "Vertical";
    s.recentFiles[1] = "a.kos";
    const std::string without = SettingsFileText(s, Point);
    s.window = WindowPlacement{40, 13, 1100, 720};
    const std::string with = SettingsFileText(s, Point);
    ASSERT_EQ(with.substr(0, without.size()), without);
    EXPECT_EQ(with.substr(without.size()),
              "[window]\r\nLEFT     = 40\r\nTOP      = 13\r\nWIDTH    = 1100\r\nHEIGHT   = 720\r\n\r\n");

    ProgramSettings back;
    // The two counts must agree, so the lines of the window section do not enter into the result.
    // Both readings fill the same object and C++ leaves their order open; the checks below
    // therefore need a text without the section to leave a place already read as it is.
    EXPECT_EQ(ReadSettingsLines(back, with, Point), ReadSettingsLines(back, without, Point));
    EXPECT_EQ(back.recentFiles[1], "a.kos");
    EXPECT_EQ(back.window.left, 40);
    EXPECT_EQ(back.window.height, 720);

    // A line of the section that cannot be used is passed over; the others count.
    std::string damaged = with;
    // Both replacements keep the length of the text. The first makes the value unreadable; the
    // second puts a blank where the "=" stood, so the line no longer has the form of an entry.
    damaged.replace(damaged.find("TOP      = 13"), 13, "TOP      = x3");
    damaged.replace(damaged.find("WIDTH    ="), 10, "WIDTH     ");
    ProgramSettings partly;
    SettingsStop stop;
    ReadSettingsLines(partly, damaged, Point, &stop);
    // Damage in this section does not count as a stop, unlike text in a number field of the first
    // section.
    EXPECT_EQ(stop.line, 0);
    EXPECT_EQ(partly.window.top, 0);
    EXPECT_EQ(partly.window.width, 0);
    EXPECT_EQ(partly.window.height, 720);
    // Height 720 was read, but with top and width still 0 the place does not count as known.
    EXPECT_FALSE(partly.window.known());

    // A file without the section leaves the place unknown.
    ProgramSettings none;
    ReadSettingsLines(none, without, Point);
    EXPECT_FALSE(none.window.known());
}

TEST(SettingsFile, NumbersStayWithinTheirColumnsAndReadBack)
{
    // The value near 1E-300 is the hard one for the width: with 15 significant digits it reads
    // 1.23456789012346E-300, which is 21 characters and with the blank behind it 22, one more than
    // the check allows. Some digits have to give way, never the exponent.
    for (const double tolerance : {1E-15, 0.01, 1.2345678901234567E-300, -2.5E-7, 123456.789, 3.0 / 7.0}) {
        ProgramSettings s = Before();
        s.TOLABS = tolerance;
        s.MAXIT = -12;
        const std::string text = SettingsFileText(s, Point);
        const auto lines = SplitLines(text);
        // Digits from column 12, at most 20 of them for a tolerance.
        EXPECT_LE(CharCount(From(lines[4], 12)), 21) << lines[4];
        ProgramSettings back;
        ReadSettingsLines(back, text, Point);
        // The margin is relative to the value, since any fixed margin would accept 0 for 1E-300.
        // 1E-13 leaves room for the digits cut to fit the column; the fabs keeps the margin
        // positive for -2.5E-7.
        EXPECT_NEAR(back.TOLABS, tolerance, std::fabs(tolerance) * 1E-13) << lines[4];
        EXPECT_EQ(back.MAXIT, -12);
    }
}

TEST(SettingsFile, AnIterationLimitOfFourOrFiveDigitsReadsBackWhole)
{
    ProgramSettings s = Before();
    s.PATH = "/cases";
    // A minus takes the place of the blank behind the "=", so the digits start in the same column
    // for both signs. 32767 and -32768 are the limits of the 16-bit MAXIT.
    for (const auto& [limit, line, back] :
         {std::tuple{1000, "MAXIT    = 1000 ", 1000}, std::tuple{32767, "MAXIT    = 32767 ", 32767},
          std::tuple{-1000, "MAXIT    =-1000 ", -1000}, std::tuple{-32768, "MAXIT    =-32768 ", -32768}}) {
        s.MAXIT = static_cast<std::int16_t>(limit);
        const std::string text = SettingsFileText(s, Point);
        EXPECT_EQ(SplitLines(text)[3], line);
        ProgramSettings read;
        ReadSettingsLines(read, text, Point);
        EXPECT_EQ(read.MAXIT, back) << line;
        // The fields behind MAXIT are checked as well: had its line been refused, reading would
        // have ended there and the fresh settings would hold their defaults instead of these
        // values.
        EXPECT_EQ(read.TOLABS, 7) << line;
        EXPECT_EQ(read.PATH, "/cases") << line;
        EXPECT_EQ(read.recentFiles[2], "old 2") << line;
    }
}

// Reading goes down the lines and ends at the first number field it cannot use; what was read
// before stays, and the rest keeps its earlier values. A file that merely ends early acts in the
// same way, except that one ending after PATH sets EXPORT to "Vertical". A PATH line too short to
// hold a value gives an empty path and does not end the reading.
TEST(SettingsFile, ReaderFollowsTheLayoutAndStopsAtDamage)
{
    struct Case {
        const char* what;
        // One change may bring in several lines, since FileText copies a "\r\n" inside it.
        std::vector<std::pair<int, std::string>> changes;  // line number 1.. and its new text
        // A negative number leaves a file without any lines.
        int keepLines;                                     // lines left in the file (0: all)
        std::string expected;
    };
    const std::string usual = "TRUE | 50 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] "
                              "[/home/eng/b.kof] [] []";
    // A number field has three outcomes. A usable number is taken, and 12.6 as MAXIT becomes 13. A
    // zero or nothing behind the "=" gives the default, which equals the usual value 50, 1e-10 or
    // 0.01 and not the earlier 7. Text or a value out of range ends the reading: with "abc" as
    // MAXIT, WRITEPROP is already TRUE while the three numbers stay 7.
    const std::vector<Case> cases = {
        {"the usual file", {}, 0, usual},
        {"true in lower case",
         {{3, "WRITEPROP= true"}},
         0,
         "FALSE | 50 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] [/home/eng/b.kof] [] []"},
        {"MAXIT 0", {{4, "MAXIT    = 0 "}}, 0, usual},
        {"MAXIT 1000 is read whole",
         {{4, "MAXIT    = 1000 "}},
         0,
         "TRUE | 1000 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] [/home/eng/b.kof] [] []"},
        {"MAXIT 12.6 is rounded",
         {{4, "MAXIT    = 12.6"}},
         0,
         "TRUE | 13 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] [/home/eng/b.kof] [] []"},
        // Three characters of it would be a number; the whole field is none.
        {"MAXIT followed by text",
         {{4, "MAXIT    = 50 iterations"}},
         0,
         "TRUE | 7 | 7 | 7 | old path | old export | [old 1] [old 2] [] []"},
        {"MAXIT 999",
         {{4, "MAXIT    = 999 "}},
         0,
         "TRUE | 999 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] [/home/eng/b.kof] [] []"},
        {"MAXIT with nothing behind the =", {{4, "MAXIT    ="}}, 0, usual},
        {"TOLABS with nothing behind the =", {{5, "TOLABS   ="}}, 0, usual},
        {"TOLABS 0", {{5, "TOLABS   = 0 "}}, 0, usual},
        {"TOLREL 0", {{6, "TOLREL   = 0"}}, 0, usual},
        // Read whole, the field would be 1.2E-20; its first 20 characters are 0.
        {"TOLABS field cut at 20 characters", {{5, "TOLABS   = 0.000000000000000000012"}}, 0, usual},
        // A number field that is text: reading stops there, the rest keeps its earlier values.
        {"text as MAXIT",
         {{4, "MAXIT    = abc"}},
         0,
         "TRUE | 7 | 7 | 7 | old path | old export | [old 1] [old 2] [] []"},
        {"text as TOLREL",
         {{6, "TOLREL   = .0x1"}},
         0,
         "TRUE | 50 | 1e-10 | 7 | old path | old export | [old 1] [old 2] [] []"},
        {"MAXIT beyond 16 bits",
         {{4, "MAXIT    = 9E9"}},
         0,
         "TRUE | 7 | 7 | 7 | old path | old export | [old 1] [old 2] [] []"},
        // Short files.
        {"no lines", {}, -1, "FALSE | 7 | 7 | 7 | old path | old export | [old 1] [old 2] [] []"},
        {"ends after TOLABS", {}, 5, "TRUE | 50 | 1e-10 | 7 | old path | old export | [old 1] [old 2] [] []"},
        {"ends after PATH", {}, 8, "TRUE | 50 | 1e-10 | 0.01 | /home/eng/cases | Vertical | [old 1] [old 2] [] []"},
        {"short PATH line",
         {{8, "PATH"}},
         0,
         "TRUE | 50 | 1e-10 | 0.01 |  | Horizontal | [/home/eng/a.kos] [/home/eng/b.kof] [] []"},
        {"no recent-files section",
         {{11, "[recent]"}},
         0,
         "TRUE | 50 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [old 1] [old 2] [] []"},
        {"a recent list without its closing empty line", {}, 13, usual},
        {"six recent files",
         {{13, "b\r\nc\r\nd\r\ne\r\nf"}},
         0,
         "TRUE | 50 | 1e-10 | 0.01 | /home/eng/cases | Horizontal | [/home/eng/a.kos] [b] [c] [d]"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = UsualLines();
        for (const auto& [n, text] : c.changes) lines[static_cast<std::size_t>(n - 1)] = text;
        // The cut comes after the changes, so their line numbers count in the full file.
        if (c.keepLines < 0) lines.clear();
        else if (c.keepLines > 0) lines.resize(static_cast<std::size_t>(c.keepLines));
        ProgramSettings s = Before();
        ReadSettingsLines(s, FileText(lines), Point);
        EXPECT_EQ(Describe(s), c.expected) << c.what;
    }
}

TEST(SettingsFile, ReadingNamesTheLineItCannotUse)
{
    struct Case {
        const char* what;
        int line;  // changed line (0: none)
        std::string text;
        int keepLines;  // lines left in the file (0: all)
        int stopLine;   // 0: reading did not stop at an unusable line
        std::string stopText;
    };
    const Case cases[] = {
        {"the usual file", 0, "", 0, 0, ""},
        {"text as MAXIT", 4, "MAXIT    = abc", 0, 4, "MAXIT    = abc"},
        {"MAXIT beyond 16 bits", 4, "MAXIT    = 9E9", 0, 4, "MAXIT    = 9E9"},
        {"text as TOLABS", 5, "TOLABS   = rubbish", 0, 5, "TOLABS   = rubbish"},
        {"text as TOLREL", 6, "TOLREL   = .0x1", 0, 6, "TOLREL   = .0x1"},
        {"a file that only ends early", 0, "", 5, 0, ""},
        {"a fifth recent file", 13, "b\r\nc\r\nd\r\ne", 0, 16, "e"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = UsualLines();
        if (c.line > 0) lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        if (c.keepLines > 0) lines.resize(static_cast<std::size_t>(c.keepLines));
        ProgramSettings s = Before();
        SettingsStop stop{99, "stale"};
        ReadSettingsLines(s, FileText(lines), Point, &stop);
        EXPECT_EQ(stop.line, c.stopLine) << c.what;
        EXPECT_EQ(stop.text, c.stopText) << c.what;
    }
}

TEST(SettingsFile, ReadingStopsAtTheFifthRecentFile)
{
    std::vector<std::string> lines = UsualLines();
    lines.insert(lines.end() - 1, {"c", "d", "e", "f"});
    ProgramSettings s;
    // Lines 1..11, four entries, and the fifth entry that ends the reading.
    EXPECT_EQ(ReadSettingsLines(s, FileText(lines), Point), 16);
    EXPECT_EQ(s.recentFiles[4], "d");
    lines.resize(15);
    lines.push_back("");
    EXPECT_EQ(ReadSettingsLines(s, FileText(lines), Point), 16);
}

TEST(SettingsFile, ReadsLinesEndedByLineFeedsAlone)
{
    std::string text;
    // Without any CR in the text, a reader that splits only at CR LF would see a single line.
    for (const auto& line : UsualLines()) text += line + "\n";
    ProgramSettings s;
    ReadSettingsLines(s, text, Point);
    EXPECT_EQ(s.EXPORT, "Horizontal");
    EXPECT_EQ(s.recentFiles[2], "/home/eng/b.kof");
}

TEST(SettingsFile, TolerancesOfAMachineWithTheOtherSeparatorReadBack)
{
    ProgramSettings written = Before();
    written.TOLABS = 1.5E-6;
    written.TOLREL = 0.25;
    ProgramSettings read;
    // The file holds "1,5E-06" and ",25", which are no plain numbers on a point machine. DECIMAL,
    // the line that names the file's separator, stands below both tolerances, so a reader going
    // strictly downward does not know it yet when it meets them.
    ReadSettingsLines(read, SettingsFileText(written, Comma), Point);
    EXPECT_DOUBLE_EQ(read.TOLABS, 1.5E-6);
    EXPECT_DOUBLE_EQ(read.TOLREL, 0.25);
    EXPECT_EQ(read.recentFiles[2], "old 2");

    // The other way round: the point is the thousands separator of this machine, so ".25" must not
    // be read by the machine's own rules.
    ProgramSettings back;
    ReadSettingsLines(back, SettingsFileText(written, Point), Comma);
    EXPECT_DOUBLE_EQ(back.TOLABS, 1.5E-6);
    EXPECT_DOUBLE_EQ(back.TOLREL, 0.25);
}

TEST(SettingsFile, AnyBytesReadWithoutHarm)
{
    std::string bytes;
    // A fixed formula gives the same bytes on every run, so a failure can be repeated.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + i / 13) % 256);
    ProgramSettings s = Before();
    ReadSettingsLines(s, bytes, Point);
    ReadSettingsLines(s, std::string(100000, '\r'), Point);
    ReadSettingsLines(s, std::string("\0\0\0\n\n\n\n\n\n\n\n\n[recent files]\n\0\n", 29), Point);
    EXPECT_EQ(s.recentFiles[1], std::string(1, '\0'));
    // A huge line stays one value.
    std::vector<std::string> lines = UsualLines();
    // Index 7 is the PATH line. ReadSettingsLines takes a line of this size; the limits of 1 MiB
    // for a file and 64 KiB for a line are met only through ReadSettingsFile.
    lines[7] = "PATH     = " + std::string(1 << 20, 'x');
    ReadSettingsLines(s, FileText(lines), Point);
    EXPECT_EQ(s.PATH.size(), std::size_t{1} << 20);
}

TEST_F(TempFolder, AMissingFileGivesTheMessageAndTheDefaults)
{
    test::RecordingFrontend frontend;
    ProgramSettings s;
    // 0 means that no line was read. The settings are fresh, so Describe below shows the defaults
    // themselves.
    EXPECT_EQ(ReadSettingsFile(s, Path("korvix.ini"), Point, frontend), 0);
    EXPECT_EQ(frontend.messages(), std::vector<std::string>{"    Korvix.ini not found.\rDefault values will be used."});
    EXPECT_EQ(Describe(s), "FALSE | 50 | 1e-10 | 0.01 |  |  | [] [] [] []");

    // On exit a complete file is written; its EXPORT stays empty on the next start.
    ASSERT_TRUE(WriteSettingsFile(s, Path("korvix.ini"), Point));
    const auto lines = ReadTextLines(Path("korvix.ini"));
    ASSERT_TRUE(lines);
    // Eleven lines up to the recent-files heading and the empty line that closes the empty list;
    // reading the file back returns the same 12.
    ASSERT_EQ(lines->size(), 12u);
    EXPECT_EQ((*lines)[8], "EXPORT   = ");
    EXPECT_EQ((*lines)[4], "TOLABS   = 1E-10 ");
    ProgramSettings next;
    test::RecordingFrontend quiet;
    EXPECT_EQ(ReadSettingsFile(next, Path("korvix.ini"), Point, quiet), 12);
    EXPECT_TRUE(quiet.calls.empty());
    // EXPORT is empty and not "Vertical": its line is there, only without a value.
    EXPECT_EQ(Describe(next), "FALSE | 50 | 1e-10 | 0.01 |  |  | [] [] [] []");
}

// A settings file that is there but no file the reader takes is no missing file: the message
// names it and why, and the program goes on with the iteration values of a damaged line.
TEST_F(TempFolder, AFileThatCannotBeReadIsSaidAndGivesTheDefaults)
{
    const std::string usual = FileText(UsualLines());
    const struct {
        const char* name;
        // One of the lambdas captures the usual text and the others capture nothing, so they
        // differ in type and need std::function to share an array.
        std::function<void(const fs::path&)> make;
        std::string reason;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
        {"over 1 MiB",
         [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << usual << std::string(1 << 20, '\n'); },
         "it is larger than 1 MiB, which no file of Korvix is"},
        {"a line over 64 KiB",
         [](const fs::path& p) {
             // 70000 digits exceed the 65536 bytes of a line while the file stays far below 1 MiB,
             // so only the line limit can refuse it.
             std::ofstream(p, std::ios::binary) << "[korvix]\r\nVERSION  = " << std::string(70000, '1') << "\r\n";
         },
         "its line 2 is longer than 64 KiB, which no line of a file of Korvix is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string("korvix-") + c.name + ".ini");
        c.make(path);
        test::RecordingFrontend frontend;
        ProgramSettings s = Before();
        EXPECT_EQ(ReadSettingsFile(s, path, Point, frontend), 0);
        EXPECT_EQ(frontend.messages(), std::vector<std::string>{"Cannot read the settings file " + path + ": " +
                                                                c.reason + ".\rDefault values will be used."});
        // Before had put 7 into all three, so the defaults were set by the failed reading and were
        // not simply left over.
        EXPECT_EQ(s.MAXIT, 50);
        EXPECT_EQ(s.TOLABS, 1E-10);
        EXPECT_EQ(s.TOLREL, 0.01);
    }
}

TEST_F(TempFolder, EmptyRecentEntriesCloseUpOnTheNextStart)
{
    ProgramSettings s = Before();
    // Only "one" and "four" are written, on two lines in a row, so "four" comes back in slot 2
    // instead of 4.
    s.recentFiles = {"", "one", "", "", "four"};
    ASSERT_TRUE(WriteSettingsFile(s, Path("k.ini"), Point));
    ProgramSettings next;
    test::RecordingFrontend frontend;
    ReadSettingsFile(next, Path("k.ini"), Point, frontend);
    EXPECT_EQ(next.recentFiles[1], "one");
    EXPECT_EQ(next.recentFiles[2], "four");
    EXPECT_EQ(next.recentFiles[3], "");
}

TEST_F(TempFolder, AFailedWriteKeepsTheOldFile)
{
    ProgramSettings s = Before();
    ASSERT_TRUE(WriteSettingsFile(s, Path("k.ini"), Point));
    // Kept in memory to show at the end that neither failed write touched the good file.
    const auto before = ReadFileBytes(Path("k.ini"));
    // A folder where the file should be: the rename fails.
    fs::create_directory(folder / "sub");
    fs::create_directory(folder / "sub" / "k.ini");
    // With something inside it, the check after the write also shows that the folder in the way
    // was not emptied or removed.
    fs::create_directory(folder / "sub" / "k.ini" / "x");
    EXPECT_FALSE(WriteSettingsFile(s, Path("sub/k.ini"), Point));
    EXPECT_TRUE(fs::is_directory(folder / "sub" / "k.ini" / "x"));
    // Below a plain file no folder can be made.
    EXPECT_FALSE(WriteSettingsFile(s, Path("k.ini/deeper/k.ini"), Point));
    EXPECT_EQ(ReadFileBytes(Path("k.ini")), before);
    // No temporary file is left behind.
    int entries = 0;
    // Only the number of entries matters, hence the unused name. The one allowed is the folder
    // k.ini itself.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder / "sub")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(TempFolder, AMissingPerUserFolderIsMadeOnWriting)
{
    ProgramSettings s = Before();
    // Neither config nor korvix exists yet, so two levels of folders have to be made.
    EXPECT_TRUE(WriteSettingsFile(s, Path("config/korvix/korvix.ini"), Point));
    EXPECT_TRUE(fs::is_regular_file(folder / "config" / "korvix" / "korvix.ini"));
}

TEST_F(TempFolder, TheFileLivesBesideTheProgramUnlessTheUserHasOne)
{
    const std::string program = Path("bin");
    fs::create_directory(program);
    const std::string config = Path("config");

    // The per-user folder does not exist yet and the program's folder can be written to, so both
    // paths lead beside the program.
    SettingsLocation where = FindSettingsFile(program, "korvix", config, "/home/nobody");
    EXPECT_EQ(where.readPath, program + "/korvix.ini");
    EXPECT_EQ(where.writePath, program + "/korvix.ini");

    // A per-user file wins for reading and writing.
    fs::create_directories(folder / "config" / "korvix");
    // The stream is a temporary and closes at the end of this statement, so the file is there when
    // it is looked for.
    std::ofstream(folder / "config" / "korvix" / "korvix.ini") << "[korvix]\r\n";
    where = FindSettingsFile(program, "korvix", config, "/home/nobody");
    EXPECT_EQ(where.readPath, config + "/korvix/korvix.ini");
    EXPECT_EQ(where.writePath, config + "/korvix/korvix.ini");

    // Without XDG_CONFIG_HOME the per-user folder is ~/.config; a folder that cannot be written
    // (here: one that does not exist) sends the file there.
    where = FindSettingsFile("/nonexistent/bin", "korvix", "", folder.string());
    EXPECT_EQ(where.writePath, folder.string() + "/.config/korvix/korvix.ini");
    // A relative XDG_CONFIG_HOME does not count.
    where = FindSettingsFile("/nonexistent/bin", "korvix", "relative", folder.string() + "/");
    // The home folder is passed with a closing slash this time and must not lead to a doubled one
    // in the path.
    EXPECT_EQ(where.writePath, folder.string() + "/.config/korvix/korvix.ini");
}

TEST(SettingsFilePath, JoinsFolderAndProgramName)
{
    EXPECT_EQ(SettingsFilePath("/opt/korvix", "korvix"), "/opt/korvix/korvix.ini");
    EXPECT_EQ(SettingsFilePath("/opt/korvix/", "Korvix"), "/opt/korvix/Korvix.ini");
    // A closing backslash counts as a separator too, so no slash is added behind it. An empty
    // folder gives the bare name, without a slash that would point to the root.
    EXPECT_EQ(SettingsFilePath("C:\\Korvix\\", "Korvix"), "C:\\Korvix\\Korvix.ini");
    EXPECT_EQ(SettingsFilePath("", "korvix"), "korvix.ini");
}

TEST(RecentFiles, NewestFirstAtMostFour)
{
    ProgramSettings s;
    // Each name goes in at the top, so the last one added, "d", comes first.
    for (const char* name : {"a", "b", "c", "d"}) AddToRecentFileList(s, name);
    // Cuts off the fields before the list. This works because path and export are empty here; a
    // "[" in either would move the cut.
    EXPECT_EQ(Describe(s).substr(Describe(s).find('[')), "[d] [c] [b] [a]");
    AddToRecentFileList(s, "d");  // already first: nothing changes
    EXPECT_EQ(Describe(s).substr(Describe(s).find('[')), "[d] [c] [b] [a]");
    AddToRecentFileList(s, "b");  // the third moves to the top
    EXPECT_EQ(Describe(s).substr(Describe(s).find('[')), "[b] [d] [c] [a]");
    AddToRecentFileList(s, "e");  // a fifth drops the oldest
    EXPECT_EQ(Describe(s).substr(Describe(s).find('[')), "[e] [b] [d] [c]");
}

}  // namespace
}  // namespace korvix
