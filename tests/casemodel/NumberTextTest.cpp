#include "casemodel/NumberText.h"
#include "support/RecordingFrontend.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace korvix {
namespace {

const Regional Point{".", ",", {}};
const Regional Comma{",", ".", {}};
// What a system without regional values gives.
const Regional NoRegional{"xx", "xx", {}};

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatNumber, WritesEveryKindOfPattern)
{
    const std::vector<FormatCase> cases = {
        // "#" shows no leading zeros; a lone "#" turns 0 into nothing.
        {0, "#", ""},
        {7, "#", "7"},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {12345, "###", "12345"},  // the integer part always shows all its digits
        {0.5, "###.0", ".5"},
        {0.04, "####.0", ".0"},
        {-0.5, "###.0", "-.5"},
        // "0" always shows a digit.
        {0, "0", "0"},
        {5, "00", "05"},
        {12, "##0000", "0012"},
        {0, "###0", "0"},
        {1234.5678, "###0.00", "1234.57"},
        {0.001, "#0.000000", "0.001000"},
        {-1.5, "#0.00", "-1.50"},
        {99.996, "##0.00", "100.00"},  // a carry through every digit
        // The 15-digit text is rounded half away from zero: 2.675 lies just below 2.675 in binary.
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.125, "0.00", "0.13"},
        {1.0005, "0.000", "1.001"},
        // A negative value that rounds to zero keeps its sign.
        {-0.004, "0.00", "-0.00"},
        {-0.0, "0.00", "0.00"},
        // Scientific form: the exponent always with its sign and at least as many digits as "0"s.
        {1E-15, "0.0E+00", "1.0E-15"},
        {123.45, "0.000E+00", "1.235E+02"},
        {0, "0.000E+00", "0.000E+00"},
        {9.9996, "0.000E+00", "1.000E+01"},
        {-6.02214e23, "0.000000E+00", "-6.022140E+23"},
        {1E-200, "0.0E+00", "1.0E-200"},
        // Blanks are copied unchanged.
        {0.00123, "  0.0000E+0000", "  1.2300E-0003"},
        {12, "  ###", "  12"},
        {12, "###  ", "12  "},
        // Beyond 15 digits the integer part shows zeros, not noise.
        {1e20, "0", "100000000000000000000"},
        {123456789012345678.0, "0", "123456789012346000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern, Point), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

TEST(FormatNumber, PutsTheRegionalSeparatorInAndNeverTheFallback)
{
    EXPECT_EQ(FormatNumber(123.45, "0.000E+00", Comma), "1,235E+02");
    EXPECT_EQ(FormatNumber(1234.5, "###0.00", Comma), "1234,50");
    EXPECT_EQ(FormatNumber(0.5, "###.0", Comma), ",5");
    // "xx" means the system has no separator: numbers must not read "12xx5".
    EXPECT_EQ(FormatNumber(12.5, "0.0", NoRegional), "12.5");
    EXPECT_EQ(FormatNumber(12.5, "0.0", Regional{"", "", {}}), "12.5");
}

TEST(FormatNumber, NamesValuesThatAreNoNumbers)
{
    EXPECT_EQ(FormatNumber(std::nan(""), "0.00", Point), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "0.00", Point), "Inf");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.00", Point), "-Inf");
}

TEST(FormatRight, FillsPatternLengthPlusOneCharacters)
{
    const std::vector<FormatCase> cases = {
        {12.35, "###0.00", "   12.35"},
        {-1.5, "#0.00", " -1.50"},
        {0, "#", "  "},
        {0.5, "###.0", "    .5"},  // width 6 holds four blanks
        {7, "  ###", "     7"},
        // Too long: the leading characters are lost.
        {1234567.5, "###0.0", "34567.5"},
        {-123456, "###0", "23456"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatRight(c.value, c.pattern, Point);
        EXPECT_EQ(text, c.expected) << c.value << " with \"" << c.pattern << "\"";
        EXPECT_EQ(text.size(), std::string(c.pattern).size() + 1);
    }
    EXPECT_EQ(FormatRight(12.35, "###0.00", Comma), "   12,35");
}

TEST(FormatRight, CountsCharactersOfASeparatorWiderThanOneByte)
{
    // The Arabic decimal separator is two bytes in UTF-8 but one character in a column.
    const Regional arabic{"\xD9\xAB", "\xD9\xAC", {}};
    EXPECT_EQ(FormatRight(1.5, "##0.00", arabic), "   1\xD9\xAB"
                                                  "50");
}

struct GeneralCase {
    double value;
    const char* expected;
};

TEST(GeneralNumber, HasNoZeroBeforeThePointAndABlankForTheSign)
{
    const std::vector<GeneralCase> cases = {
        {50, " 50"},
        {0.01, " .01"},
        {1E-10, " 1E-10"},
        {0, " 0"},
        {-2.5, "-2.5"},
        {-0.5, "-.5"},
        {1, " 1"},
        {0.87, " .87"},
        {0.0001, " .0001"},  // the smallest magnitude in plain form
        {0.00001, " 1E-05"},
        {1.5E-7, " 1.5E-07"},
        {1E15, " 1E+15"},
        {999999999999999, " 999999999999999"},
        {123456789.125, " 123456789.125"},
        {0.1 + 0.2, " .3"},  // 15 significant digits hide the binary noise
        {-1.23456789012345678E-200, "-1.23456789012346E-200"},
        {1E100, " 1E+100"},
        // Rounded, the largest double would read 1.79769313486232E+308, beyond the range.
        {-1.7976931348623157E308, "-1.79769313486231E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralNumber(c.value, "."), c.expected) << c.value;
    EXPECT_EQ(GeneralNumber(0.01, ","), " ,01");
    EXPECT_EQ(GeneralNumber(0.01, "xx"), " .01");
    EXPECT_EQ(GeneralNumber(std::nan(""), "."), " NaN");
    EXPECT_EQ(GeneralNumber(-std::numeric_limits<double>::infinity(), "."), "-Inf");
}

TEST(GeneralNumber, WithFewerDigitsRoundsAndSwitchesToTheExponentEarlier)
{
    EXPECT_EQ(GeneralNumber(2.0 / 3.0, ".", 4), " .6667");
    EXPECT_EQ(GeneralNumber(123456, ".", 4), " 1.235E+05");
    EXPECT_EQ(GeneralNumber(9999.6, ".", 4), " 1E+04");
    EXPECT_EQ(GeneralNumber(1234, ".", 4), " 1234");
}

TEST(ShortNumber, ReservesTheSignPlaceInLabels)
{
    EXPECT_EQ(ShortNumber(3), " 3");
    EXPECT_EQ(ShortNumber(30), " 30");
    EXPECT_EQ(ShortNumber(0.87), " .87");
    EXPECT_EQ(ShortNumber(-1), "-1");
}

TEST(RegionalNumber, AcceptsTheRegionalFormOnly)
{
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const std::vector<Case> point = {
        {"1.5", true, 1.5},
        {"  -1.5  ", true, -1.5},
        {"+2", true, 2},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1,000", true, 1000},
        {"1,000,000.25", true, 1000000.25},
        {"1E3", true, 1000},
        {"1.5e-3", true, 0.0015},
        {"2D2", true, 200},
        {"1e+2", true, 100},
        {"", false, 0},
        {"   ", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"1,5,", false, 0},
        {",5", false, 0},
        {"1,,000", false, 0},
        {"1E", false, 0},
        {"1E+", false, 0},
        {"1.5.2", false, 0},
        {"12kg", false, 0},
        {"1 000", false, 0},
        {"1E400", false, 0},
        {"1E-400", true, 0},
        {"0E999999999999", true, 0},
    };
    for (const auto& c : point) {
        EXPECT_EQ(IsRegionalNumber(c.text, Point), c.number) << c.text;
        EXPECT_DOUBLE_EQ(RegionalValue(c.text, Point), c.value) << c.text;
    }
    EXPECT_TRUE(IsRegionalNumber("1.000,5", Comma));
    EXPECT_DOUBLE_EQ(RegionalValue("1.000,5", Comma), 1000.5);
    EXPECT_FALSE(IsRegionalNumber("1,000.5", Comma));
    // Blanks as thousands separators (as some locales have them).
    EXPECT_DOUBLE_EQ(RegionalValue("1 000,5", Regional{",", " ", {}}), 1000.5);
}

TEST(CheckNumericInput, NamesTheFaultAndKeepsTheOldValue)
{
    struct Case {
        Regional regional;
        const char* text;
        const char* message;  // "" when accepted
        double value;
    };
    const std::vector<Case> cases = {
        {Comma, "1,5", "", 1.5},
        // Accepted by the regional rules (a thousands point), still refused.
        {Comma, "1.5", "Use decimal comma, not decimal point in Temperature", 0},
        {Point, "1.5", "", 1.5},
        {Point, "1,000", "Use decimal point, not decimal comma in Temperature.  Do not use thousand separators", 0},
        {Point, "abc", "Value of Temperature is non-numeric", 0},
        {Point, "", "Value of Temperature is non-numeric", 0},
        {Comma, "1;5", "Value of Temperature is non-numeric", 0},
        {Point, " -12.5E2 ", "", -1250},
        // No separator checks without a "," or "." separator.
        {NoRegional, "2.5", "", 2.5},
    };
    for (const auto& c : cases) {
        test::RecordingFrontend frontend;
        double result = -99;
        bool failed = false;
        CheckNumericInput(c.text, result, "Temperature", failed, c.regional, frontend);
        const bool accepted = std::string(c.message).empty();
        EXPECT_EQ(failed, !accepted) << c.text;
        EXPECT_EQ(result, accepted ? c.value : -99) << c.text;
        if (accepted) {
            EXPECT_TRUE(frontend.calls.empty()) << c.text;
        } else {
            EXPECT_EQ(frontend.messages(), std::vector<std::string>{c.message}) << c.text;
        }
    }
}

TEST(PlainValue, IsLenientAndIgnoresTheRegion)
{
    const std::vector<GeneralCase> cases = {
        {2.5, "2.5"}, {12.5, "12.5kg"}, {1000, "1 000"}, {1, "1,5"},      {-3, "  -\t3"},   {0, ""},
        {0, "abc"},   {0, "-"},         {0.5, ".5"},     {1200, "1.2E3"}, {1200, "1.2d+3"}, {1, "1e"},
        {1, "1E+"},   {1.2, "1.2.3"},   {0, "1E999"},    {0, "1E-999"},   {15, "1\n5"},     {7, "+7"},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(PlainValue(c.expected), c.value) << c.expected;
}

TEST(ReadFileNumber, ConvertsFromTheSeparatorTheFileRecords)
{
    struct Case {
        Regional machine;
        const char* fileSeparator;
        const char* text;
        double value;
    };
    const std::vector<Case> cases = {
        {Point, ",", "1,5", 1.5},
        {Comma, ".", "1.5", 1.5},
        {Point, "0", "2.5", 2.5},
        {Comma, "0", "2.5", 2.5},
        {Comma, ",", "1,5", 1.5},
        {Point, ".", "1.5", 1.5},
        {Point, ".", " -1.5E-03", -0.0015},
        // Files hold no thousands separators: "1.234" from a comma file is not 1234.
        {Comma, ",", "1.234", 0},
        // Without regional values the machine writes "." and reads its own files and others.
        {NoRegional, ".", "1.5", 1.5},
        {NoRegional, ",", "1,5", 1.5},
        // A machine with another separator reads point and comma files; nothing else.
        {Regional{"\xD9\xAB", "", {}}, ".", "1.5", 1.5},
        {Regional{"\xD9\xAB", "", {}}, ",", "1,5", 1.5},
        {Regional{"\xD9\xAB", "", {}}, ";", "1;5", 0},
    };
    for (const auto& c : cases) {
        test::RecordingFrontend frontend;
        EXPECT_DOUBLE_EQ(ReadFileNumber(c.fileSeparator, c.text, c.machine, frontend), c.value)
            << c.text << " from a \"" << c.fileSeparator << "\" file";
        EXPECT_TRUE(frontend.calls.empty()) << c.text;
    }
}

TEST(CommaToPoint, ReplacesTheFirstCommaOrComplains)
{
    test::RecordingFrontend frontend;
    std::string text = "1,5";
    EXPECT_DOUBLE_EQ(CommaToPoint(text, Point, frontend), 1.5);
    EXPECT_EQ(text, "1.5");
    EXPECT_TRUE(frontend.calls.empty());

    std::string bad = "1,5,6x";
    EXPECT_EQ(CommaToPoint(bad, Point, frontend), 0);
    EXPECT_EQ(bad, "1.5,6x");
    EXPECT_EQ(frontend.messages(), std::vector<std::string>{"Error in converting decimal comma to decimal point"});

    // Reading a comma file on a point machine goes through it.
    test::RecordingFrontend reader;
    EXPECT_EQ(ReadFileNumber(",", "abc", Point, reader), 0);
    EXPECT_EQ(reader.messages().size(), 1u);
}

}  // namespace
}  // namespace korvix
