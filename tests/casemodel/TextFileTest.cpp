#include "casemodel/TextFile.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class TextFileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("korvix-textfile-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    int Entries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
    fs::path folder;
};

TEST(Cp1252, ConvertsTheSignsOfReportsAndKeepsEveryByte)
{
    EXPECT_EQ(Cp1252ToUtf8("25 \xB0" "C, m\xB2"), "25 °C, m²");
    EXPECT_EQ(Utf8ToCp1252("25 °C, m²"), "25 \xB0" "C, m\xB2");
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9F"), "€Ÿ");
    EXPECT_EQ(Utf8ToCp1252("€Ÿ"), "\x80\x9F");

    // Every byte, the undefined ones included, survives a read and a write.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);

    // What the code page lacks, and broken UTF-8, becomes "?".
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x9C\x93" "b"), "a?b");        // a check mark
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");            // a four-byte character
    EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");                      // cut-off sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");                   // overlong form
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");              // surrogate
}

TEST(SplitLines, AcceptsCrLfAndLf)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("\r\n"), Lines{""});
    EXPECT_EQ(SplitLines("\r\n\r\n"), (Lines{"", ""}));
    EXPECT_EQ(SplitLines("a\rb\n"), Lines{"a\rb"});    // a lone CR stays in its line
    EXPECT_EQ(SplitLines("a\r\nb\r"), (Lines{"a", "b"}));  // a file cut after the CR
    EXPECT_EQ(SplitLines("T = 25 \xB0" "C\r\n"), Lines{"T = 25 °C"});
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
    EXPECT_EQ(CharCount("a\xB0" "b"), 3);
    EXPECT_EQ(Chars("a\xB0" "b", 3, 3), "b");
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
    EXPECT_EQ(ReadFileBytes(Path("a.txt")), std::optional<std::string>("Temperature [\xB0" "C]\r\n\r\nArea [m\xB2]\r\n"));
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

} // namespace
} // namespace korvix
