#include "casemodel/TextFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class TextFileFolder : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"korvix-textfile"};
    const fs::path folder = scratch.path();
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    int Entries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST(Cp1252, ConvertsTheSignsOfReportsAndKeepsEveryByte)
{
    EXPECT_EQ(Cp1252ToUtf8("25 \xB0"
                           "C, m\xB2"),
              "25 °C, m²");
    EXPECT_EQ(Utf8ToCp1252("25 °C, m²"), "25 \xB0"
                                         "C, m\xB2");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9F"), "€Ÿ");
    EXPECT_EQ(Utf8ToCp1252("€Ÿ"), "\x80\x9F");

    // Every byte, the undefined ones included, survives a read and a write.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);

    // What the code page lacks, and broken UTF-8, becomes "?".
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x9C\x93"
                           "b"),
              "a?b");                                  // a check mark
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");  // a four-byte character
    EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");            // cut-off sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");         // overlong form
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");    // surrogate
}

TEST(SplitLines, AcceptsCrLfAndLf)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("\r\n"), Lines{""});
    EXPECT_EQ(SplitLines("\r\n\r\n"), (Lines{"", ""}));
    EXPECT_EQ(SplitLines("a\rb\n"), Lines{"a\rb"});        // a lone CR stays in its line
    EXPECT_EQ(SplitLines("a\r\nb\r"), (Lines{"a", "b"}));  // a file cut after the CR
    EXPECT_EQ(SplitLines("T = 25 \xB0"
                         "C\r\n"),
              Lines{"T = 25 °C"});
}

TEST(Columns, CountCharactersNotBytes)
{
    const std::string line = "T = 25 °C";  // ° is one character (one byte on disk)
    EXPECT_EQ(CharCount(line), 9);
    EXPECT_EQ(Chars(line, 8, 9), "°C");
    EXPECT_EQ(Chars(line, 8, 8), "°");
    EXPECT_EQ(From(line, 9), "C");
    EXPECT_EQ(LastChars(line, 2), "°C");
    EXPECT_EQ(LastChars(line, 20), line);
    EXPECT_EQ(LastChars(line, 0), "");
    // A short line gives what it has.
    EXPECT_EQ(Chars("abc", 2, 10), "bc");
    EXPECT_EQ(Chars("abc", 5, 10), "");
    EXPECT_EQ(Chars("abc", 0, 1), "a");
    EXPECT_EQ(Chars("abc", 3, 2), "");
    EXPECT_EQ(From("abc", 4), "");
    EXPECT_EQ(From("abc", 99), "");
    EXPECT_EQ(Chars("abc", 1, 2147483647), "abc");
    // A stray byte counts as one character.
    EXPECT_EQ(CharCount("a\xB0"
                        "b"),
              3);
    EXPECT_EQ(Chars("a\xB0"
                    "b",
                    3, 3),
              "b");
}

TEST(BareFileName, SplitsOnBothSeparators)
{
    EXPECT_EQ(BareFileName("C:\\cases\\gasifier.kos"), "gasifier.kos");
    EXPECT_EQ(BareFileName("/home/eng/cases/gasifier.kos"), "gasifier.kos");
    EXPECT_EQ(BareFileName("gasifier.kos"), "gasifier.kos");
    EXPECT_EQ(BareFileName("/home/eng/"), "");
}

TEST_F(TextFileFolder, WritesWindows1252WithCrLfAndReadsItBack)
{
    const std::vector<std::string> lines = {"Temperature [°C]", "", "Area [m²]"};
    ASSERT_TRUE(WriteTextLines(Path("a.txt"), lines).ok);
    EXPECT_EQ(ReadFileBytes(Path("a.txt")), std::optional<std::string>("Temperature [\xB0"
                                                                       "C]\r\n\r\nArea [m\xB2]\r\n"));
    EXPECT_EQ(ReadTextLines(Path("a.txt")), std::optional<std::vector<std::string>>(lines));

    // Replacing keeps the file's permission bits.
    ::chmod(Path("a.txt").c_str(), 0640);
    ASSERT_TRUE(WriteTextLines(Path("a.txt"), {"new"}).ok);
    struct stat info {};
    ASSERT_EQ(::stat(Path("a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), 1);
}

TEST_F(TextFileFolder, TellsMissingFromUnreadable)
{
    bool missing = false;
    EXPECT_FALSE(ReadFileBytes(Path("none.txt"), &missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(ReadTextLines(Path("none.txt")));

    fs::create_directory(folder / "dir");
    EXPECT_FALSE(ReadFileBytes(Path("dir"), &missing));
    EXPECT_FALSE(missing);

    // A named pipe without a writer must not hold the reader.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(Path("pipe"), &missing));
    EXPECT_FALSE(missing);
}

TEST_F(TextFileFolder, AWriteThatFailsHalfwayLeavesTheOldFile)
{
    ASSERT_TRUE(WriteFileAtomically(Path("case.kos"), "old content\r\n").ok);

    // A file size limit makes the write itself fail after some bytes, even for root.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = WriteFileAtomically(Path("case.kos"), std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadFileBytes(Path("case.kos")), std::optional<std::string>("old content\r\n"));
    EXPECT_EQ(Entries(), 1);  // the temporary file is gone
}

TEST_F(TextFileFolder, AWriteThroughALinkReplacesTheFileItNames)
{
    // A case kept in one folder and linked from another: saving through the link updates the
    // one file, and the link stays a link.
    fs::create_directory(folder / "store");
    ASSERT_TRUE(WriteFileAtomically(Path("store/case.kos"), "old\r\n").ok);
    fs::create_symlink(folder / "store" / "case.kos", folder / "case.kos");
    ASSERT_TRUE(WriteFileAtomically(Path("case.kos"), "new\r\n").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "case.kos"));
    EXPECT_EQ(ReadFileBytes(Path("store/case.kos")), std::optional<std::string>("new\r\n"));
    // A link that points nowhere yet gets its file.
    fs::create_symlink("store/later.kos", folder / "later.kos");
    ASSERT_TRUE(WriteFileAtomically(Path("later.kos"), "x\r\n").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "later.kos"));
    EXPECT_EQ(ReadFileBytes(Path("store/later.kos")), std::optional<std::string>("x\r\n"));
}

TEST_F(TextFileFolder, AWriteIntoAMissingFolderSaysWhy)
{
    const WriteResult result = WriteTextLines(Path("no/such/folder/a.kos"), {"x"});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "No such file or directory");
    EXPECT_FALSE(WriteFileAtomically("", "x").ok);
}


// Input in a message: a short prefix, control characters and bytes that are no UTF-8 escaped,
// other characters (°, €) as they are.
TEST(QuotedInput, IsShortAndEscaped)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"1E-10", "1E-10"},
        {"Temp  (\u00b0C)", "Temp  (\u00b0C)"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"\u009b2J\x7f", "\\u009b2J\\x7f"},
        {"\xff\xc3", "\\xff\\xc3"},
        {std::string(45, 'x'), std::string(40, 'x') + "..."},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(39, 'x') + "\u20ac\u20ac", std::string(39, 'x') + "\u20ac..."},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedInput(c.text), c.shown) << c.text;
    EXPECT_EQ(QuotedInput(std::string(10 << 20, '9')).size(), 43u);
}

// The readers' bounds: a file over 1 MiB is refused by its size, a line over 64 KiB (its CR LF
// not counted) by its length; a file at the bounds reads.
TEST_F(TextFileFolder, ReadersRefuseFilesBeyondTheBounds)
{
    const std::string longest(MaxTextLineBytes, 'x');
    const struct {
        const char* name;
        std::string bytes;
        FileProblem problem;
        int line;
    } cases[] = {
        {"1 MiB", std::string(MaxTextFileBytes, '\n'), FileProblem::None, 0},
        {"1 MiB and a byte", std::string(MaxTextFileBytes + 1, '\n'), FileProblem::TooLarge, 0},
        {"the longest line, with CR LF", "a\r\n" + longest + "\r\nb\r\n", FileProblem::None, 0},
        {"the longest line at the end, without its line end", "a\n" + longest, FileProblem::None, 0},
        {"a byte longer, on line 3", "a\r\nb\r\n" + longest + "y\r\n", FileProblem::LineTooLong, 3},
        {"a byte longer, at the end", "a\n" + longest + "y", FileProblem::LineTooLong, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Path("f.txt"), std::ios::binary | std::ios::trunc) << c.bytes;
        FileCheck check;
        const auto lines = ReadTextLines(Path("f.txt"), &check);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.line, c.line);
        EXPECT_EQ(lines.has_value(), c.problem == FileProblem::None);
        EXPECT_EQ(CheckTextFile(Path("f.txt")).problem, c.problem);
    }
    // A sparse file of 8 GiB is refused at once, by its size.
    std::ofstream(Path("huge.txt")).close();
    std::filesystem::resize_file(Path("huge.txt"), std::uintmax_t{8} << 30);
    EXPECT_EQ(CheckTextFile(Path("huge.txt")).problem, FileProblem::TooLarge);
    EXPECT_EQ(CheckTextFile(Path("none.txt")).problem, FileProblem::Missing);
    std::filesystem::create_directory(Path("dir"));
    EXPECT_EQ(CheckTextFile(Path("dir")).problem, FileProblem::Folder);
}

// The line reader of the shards: lines of any file in order, CR LF or not, a line beyond the
// bound refused where it stands, also when the file ends without a line end.
TEST_F(TextFileFolder, LineReaderReadsBoundedLinesOfAnyFile)
{
    const std::string longest(MaxTextLineBytes, 'x');
    std::string many;
    for (int i = 0; i < 100000; ++i) many += std::to_string(i) + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<bool> ended;
        LineReader::Next last;
    } cases[] = {
        {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}, {true, false, false}, LineReader::Next::End},
        {"empty lines", "\r\n\n", {"", ""}, {true, false}, LineReader::Next::End},
        {"the longest line", longest + "\r\n", {longest}, {true}, LineReader::Next::End},
        {"a line too long", "a\r\n" + longest + "yy\r\nb\r\n", {"a"}, {true}, LineReader::Next::TooLong},
        {"a last line too long", "a\n" + longest + "y", {"a"}, {false}, LineReader::Next::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Path("s.csv"), std::ios::binary | std::ios::trunc) << c.bytes;
        LineReader in(Path("s.csv"));
        ASSERT_TRUE(in.opened());
        std::string line;
        bool ended = false;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_EQ(in.Read(line, ended), LineReader::Next::Line);
            EXPECT_EQ(line, c.lines[i]);
            EXPECT_EQ(ended, c.ended[i]);
        }
        EXPECT_EQ(in.Read(line, ended), c.last);
    }
    // Many chunks: every line once, in order.
    std::ofstream(Path("many.csv"), std::ios::binary | std::ios::trunc) << many;
    LineReader in(Path("many.csv"));
    std::string line, joined;
    bool ended = false;
    while (in.Read(line, ended) == LineReader::Next::Line) joined += line + "\r\n";
    EXPECT_EQ(joined, many);
    EXPECT_EQ(in.lineNumber(), 100000);
}

}  // namespace
}  // namespace korvix
