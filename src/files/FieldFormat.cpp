/*
 * Fits numbers and texts into fixed-width fields and supplies the names used in messages about
 * them. FitRight tries the given pattern, then fewer decimals, then exponent form, and reports
 * through reduced that digits were lost; PrecisionNotes gathers such cases into one message.
 * FileRegional prepares the separator and month names that file text is written with. Widths count
 * characters rather than UTF-8 bytes.
 */
#include "files/FieldFormat.h"
#include "casemodel/Constants.h"
#include "casemodel/TextFile.h"
#include <algorithm>
#include <cmath>

namespace korvix {

namespace {

// The parts of a format pattern that a shorter form is built from: leading blanks, the
// placeholders before the point, the number of decimals and the exponent part ("E+00").
struct PatternParts {
    std::string blanks;
    std::string integerPart;
    int decimals = 0;
    std::string exponentPart;
};

// Splits " ##0.00E+00" into the blank, "##0", 2 decimals and "E+00". Without a point the whole
// mantissa is the integer part and decimals stays 0.
PatternParts SplitPattern(const std::string& pattern)
{
    PatternParts parts;
    std::size_t i = 0;
    while (i < pattern.size() && pattern[i] == ' ') parts.blanks += pattern[i++];
    const std::size_t e = pattern.find_first_of("Ee", i);
    const std::string mantissa = pattern.substr(i, e == std::string::npos ? std::string::npos : e - i);
    if (e != std::string::npos) parts.exponentPart = pattern.substr(e);
    const std::size_t point = mantissa.find('.');
    parts.integerPart = mantissa.substr(0, point);
    if (point != std::string::npos) parts.decimals = static_cast<int>(mantissa.size() - point - 1);
    return parts;
}

std::string RightAligned(const std::string& text, int width)
{
    const int length = CharCount(text);
    if (length >= width) return text;
    return std::string(static_cast<std::size_t>(width - length), ' ') + text;
}

}  // namespace

std::string FitRight(double value, const std::string& pattern, const Regional& regional, bool* reduced)
{
    // One character more than the pattern: "###0.0" gives a field of 7.
    const int width = static_cast<int>(pattern.size()) + 1;
    if (reduced) *reduced = false;
    // Handled before any number formatting; reduced stays false, as no digits were lost. PadChars
    // cuts the word if the field is narrower.
    if (!std::isfinite(value)) {
        const std::string word = std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
        return PadChars(RightAligned(word, width), width);
    }

    std::string text = FormatNumber(value, pattern, regional);
    if (CharCount(text) <= width) return RightAligned(text, width);
    if (reduced) *reduced = true;

    // Fewer decimals first: they keep the most digits of a large value.
    const PatternParts parts = SplitPattern(pattern);
    // An exponent pattern keeps at least one decimal here; the loop further down covers the form
    // without any.
    const int fewest = parts.exponentPart.empty() ? 0 : 1;
    // For 123456.7 under "###0.0" the text has 8 characters and the field 7, so k = 0 leaves
    // "###0" and the result is " 123457".
    for (int k = parts.decimals - 1; k >= fewest; --k) {
        std::string shorter = parts.blanks + parts.integerPart;
        if (k > 0) {
            shorter += '.';
            shorter.append(static_cast<std::size_t>(k), '0');
        }
        shorter += parts.exponentPart;
        text = FormatNumber(value, shorter, regional);
        if (CharCount(text) <= width) return RightAligned(text, width);
    }

    // Then the exponent form with as many mantissa digits as the field holds, down to none at
    // all: "-2E+120" still fits an 8-character column that "-1.5E+120" overflows.
    for (int m = std::min(width, 14); m >= 0; --m) {
        // Going down from the longest mantissa makes the first text that fits the most precise
        // one.
        const std::string mantissa = m > 0 ? "0." + std::string(static_cast<std::size_t>(m), '0') : "0";
        text = FormatNumber(value, mantissa + "E+00", regional);
        if (CharCount(text) <= width) return RightAligned(text, width);
    }
    return std::string(static_cast<std::size_t>(width), '*');
}

std::string PrecisionNotes::Message(const std::string& fileName) const
{
    // With 8 items, six are named and the text ends in "and 2 more". Callers should check empty()
    // first, as the sentence assumes at least one item.
    constexpr std::size_t Named = 6;
    std::string text = "Some values were too wide for their columns and were written to " + fileName +
                       " with fewer digits: ";
    for (std::size_t i = 0; i < m_items.size() && i < Named; ++i) {
        if (i > 0) text += ", ";
        text += m_items[i];
    }
    if (m_items.size() > Named) text += " and " + std::to_string(m_items.size() - Named) + " more";
    return text + ".";
}

Regional FileRegional(const Regional& regional)
{
    // A character the code page lacks does not come back from the round trip unchanged.
    const auto survives = [](const std::string& text) { return Cp1252ToUtf8(Utf8ToCp1252(text)) == text; };
    Regional file = regional;
    const std::string separator = NumberSeparator(regional);
    // Digits, signs, exponent letters, blanks and tabs are refused as separators because they
    // would make a written number ambiguous to read.
    const bool usable = CharCount(separator) == 1 && survives(separator) &&
                        separator.find_first_of("0123456789+-EeDd \t") == std::string::npos;
    file.DecimalSeparator = usable ? separator : std::string(".");
    const Regional english;
    for (std::size_t m = 0; m < file.MonthNames.size(); ++m)
        if (!survives(file.MonthNames[m])) file.MonthNames[m] = english.MonthNames[m];
    return file;
}

std::string PadChars(const std::string& text, int width)
{
    const int length = CharCount(text);
    if (length >= width) return Chars(text, 1, width);
    return text + std::string(static_cast<std::size_t>(width - length), ' ');
}

std::string LabelName(const std::string& label)
{
    std::string name;
    for (char c : label) {
        // Drops a blank at the start or after another blank, so "CO2     " keeps one trailing
        // blank, which the loop below removes.
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
    return name;
}

std::string StreamCaption(int s)
{
    if (s >= 1 && s <= FeedCount) return "Feed " + std::to_string(s);
    if (s > FeedCount && s <= StreamCount) return "Product " + std::to_string(s - FeedCount);
    return "";
}

}  // namespace korvix
