/*
 * Checks which texts count as a number still being typed: nothing at all, a lone sign, or an
 * exponent without digits.
 */
#include "casemodel/NumberText.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

TEST(IsIncompleteNumber, TheStartOfANumberBeingTyped)
{
    const Regional point;
    for (const char* text : {"", "-", "+", "1E", "1e-", " "}) EXPECT_TRUE(IsIncompleteNumber(text, point)) << text;
    // A complete number and a text that no further typing can mend both give false.
    for (const char* text : {"1", "-2.5", "1E5", "abc", "1..", "--", "1x"})
        EXPECT_FALSE(IsIncompleteNumber(text, point)) << text;
    Regional comma;
    comma.DecimalSeparator = ",";
    comma.ThousandsSeparator = ".";
    EXPECT_FALSE(IsIncompleteNumber("1,5", comma));
    EXPECT_TRUE(IsIncompleteNumber("-", comma));
}

}  // namespace
}  // namespace korvix
