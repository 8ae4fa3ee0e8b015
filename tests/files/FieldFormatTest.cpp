// Number fields of the files: a value that fits is written as FormatRight writes it; a wider one
// is written with fewer digits but never cut, so it reads back as the number the field shows.
#include "casemodel/NumberText.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

namespace korvix {
namespace {

// The thousands separator is always the other one of point and comma, so the two never coincide:
// "," gets "." for thousands, and "." gets ",".
Regional WithSeparator(const std::string& separator)
{
    Regional r;
    r.DecimalSeparator = separator;
    r.ThousandsSeparator = std::string(separator == "," ? "." : ",");
    return r;
}

// Half a unit of the last digit the field shows: 123456.500 -> 0.0005, 1.23E+08 -> 5E+05.
double HalfUnitShown(const std::string& field)
{
    std::string mantissa = field;
    int exponent = 0;
    const std::size_t e = field.find('E');
    if (e != std::string::npos) {
        mantissa = field.substr(0, e);
        // std::stoi takes the sign and the leading zero, so "+08" becomes 8.
        exponent = std::stoi(field.substr(e + 1));
    }
    // Decimals are counted from the separator to the end, so blanks in front of a right-aligned
    // number do not matter. "123456.500" has its point at index 6 of 10 characters: 10 - 6 - 1 = 3
    // decimals.
    const std::size_t point = mantissa.find_first_of(".,");
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

double ReadBack(std::string field)
{
    // PlainValue is given a point whatever separator the field was written with; the parameter is
    // a copy, so the caller's text stays as it was.
    for (char& c : field)
        if (c == ',') c = '.';
    return PlainValue(field);
}

TEST(FitRight, WritesFittingValuesAsFormatRightDoes)
{
    struct Case {
        double value;
        const char* pattern;
    };
    const Case cases[] = {{12.35, "###0.00"},
                          {0.5, "###.0"},
                          {-1.5, "#0.00"},
                          {0, "#"},
                          {298.15 - 273.15, "0.000000E+00"},
                          {1e-15, "0.0E+00"},
                          {99999.4, "######0"},
                          {0.25, "##0.0000"},
                          {-0.004, "###0.00"}};
    for (const char* separator : {".", ","}) {
        const Regional regional = WithSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pattern) + " " + separator);
            // Starts as true so that the check below proves FitRight clears the flag itself when
            // nothing was shortened.
            bool reduced = true;
            EXPECT_EQ(FitRight(c.value, c.pattern, regional, &reduced), FormatRight(c.value, c.pattern, regional));
            EXPECT_FALSE(reduced);
        }
    }
}

TEST(FitRight, WideValuesKeepTheirLeadingDigits)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;  // written by hand from the rule: fewer decimals, then exponent form
    };
    // The last two rows need a three-digit exponent. -1.5E+120 would take 9 characters, so the
    // mantissa rounds to -2. -9.99e99 rounds up to a mantissa of 10, which has to carry into the
    // exponent and gives -1E+100, not -10E+99.
    const Case cases[] = {
        {123456.5, "###0.0000", "123456.500"},  // FormatRight would leave "23456.5000"
        {-12345.5, "###0.0000", "-12345.500"},
        {1234.5678, "#0.0000", "1234.568"},  // a ratio of 1000 kmol in an 8-wide column
        {1234567.891, "####0.00", "1234567.9"},
        {123456789, "######0", "1.23E+08"},
        {-1.2345678e300, "0.000000E+00", "-1.23457E+300"},
        {12345.6789, "##0.0000", "12345.679"},
        {1e20, "###0.0000", "1.0000E+20"},
        {-1.5e120, "###0.00", "-2E+120"},  // no decimal of the mantissa fits an 8-wide column
        {-9.99e99, "#0.0000", "-1E+100"},
    };
    const Regional regional = WithSeparator(".");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        bool reduced = false;
        const std::string text = FitRight(c.value, c.pattern, regional, &reduced);
        EXPECT_TRUE(reduced);
        // A field is one character wider than its pattern: "###0.0000" has 9 characters and fills
        // 10. A shortened value must keep that width, or the columns after it would shift.
        ASSERT_EQ(CharCount(text), static_cast<int>(std::string(c.pattern).size()) + 1);
        EXPECT_EQ(text.substr(text.find_first_not_of(' ')), c.expected);
        // The factor leaves room for binary rounding when the error is exactly half a unit:
        // -1.5e120 shown as -2E+120 is off by 5e119, and half a unit there is also 5e119.
        EXPECT_LE(std::abs(ReadBack(text) - c.value), HalfUnitShown(text) * (1 + 1e-12));
    }
}

TEST(FitRight, ShorterFormsUseTheRegionalSeparator)
{
    const std::string text = FitRight(123456.5, "###0.0000", WithSeparator(","));
    EXPECT_EQ(text, "123456,500");
}

TEST(FitRight, FieldsThatHoldNoFormOfTheValueAreStars)
{
    bool reduced = false;
    // "#" gives a field of two characters. 100 needs three and 1E+02 needs five, so stars fill the
    // field instead of a wrong number.
    EXPECT_EQ(FitRight(100, "#", WithSeparator("."), &reduced), "**");
    EXPECT_TRUE(reduced);
    EXPECT_EQ(ReadBack("**"), 0.0);  // no reader takes it for a number; PlainValue gives 0
}

TEST(FitRight, NonFiniteValuesAreNamed)
{
    const Regional regional = WithSeparator(".");
    EXPECT_EQ(FitRight(std::numeric_limits<double>::quiet_NaN(), "##0.0000", regional), "      NaN");
    EXPECT_EQ(FitRight(-std::numeric_limits<double>::infinity(), "##0.0000", regional), "     -Inf");
}

TEST(PrecisionNotes, OneMessageNamesTheFileAndTheValues)
{
    PrecisionNotes notes;
    EXPECT_TRUE(notes.empty());
    const Regional regional = WithSeparator(".");
    int described = 0;
    // Counts its calls, to show that a description is built only for a value that had to be
    // shortened.
    const auto name = [&] {
        ++described;
        return "Feed 1 ratio";
    };
    FitField(5.0, "#0.0000", regional, &notes, name);  // fits: not described, not noted
    EXPECT_EQ(described, 0);
    // 5000.0000 takes 9 characters in a field of 8. Dropping one zero loses nothing of the value,
    // yet it is still noted.
    FitField(5000.0, "#0.0000", regional, &notes, name);
    EXPECT_EQ(described, 1);
    EXPECT_EQ(notes.Message("case1.kos"), "Some values were too wide for their columns and were written to "
                                          "case1.kos with fewer digits: Feed 1 ratio.");
    for (int i = 0; i < 7; ++i) {
        std::string item(1, 'v');
        item += std::to_string(i);
        notes.Add(item);
    }
    // The notes now hold eight items: the feed ratio and v0 to v6. The message names the first
    // six, up to v4, and counts v5 and v6 as "2 more".
    EXPECT_NE(notes.Message("x").find("v4 and 2 more."), std::string::npos);
}

TEST(FieldHelpers, PadLabelAndCaption)
{
    EXPECT_EQ(PadChars("CO2", 8), "CO2     ");
    EXPECT_EQ(PadChars("Temp [\u00b0C]", 4), "Temp");
    // The degree sign takes two bytes in UTF-8, so padding must count characters; counting bytes
    // would leave the column one blank short.
    EXPECT_EQ(CharCount(PadChars("\u00b0C", 8)), 8);
    EXPECT_EQ(LabelName("Fixed Carbon        "), "Fixed Carbon");
    EXPECT_EQ(LabelName("MAF LHV given value    :    "), "MAF LHV given value");
    EXPECT_EQ(StreamCaption(4), "Feed 4");
    // Product numbers start again after the four feeds: 7 - 4 = 3. Numbers outside the streams,
    // such as 0 and 8, give an empty caption.
    EXPECT_EQ(StreamCaption(7), "Product 3");
    EXPECT_EQ(StreamCaption(8), "");
    EXPECT_EQ(StreamCaption(0), "");
}

}  // namespace
}  // namespace korvix
