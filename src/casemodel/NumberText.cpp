/*
 * Turns doubles into text and text into doubles with given separators, independent of the C
 * locale. For output, ToDigits gives decimal digits with an exponent; the fixed and scientific
 * formatters round and place them by a parsed pattern, while GeneralNumber lays them out by size.
 * For input, the strict ScanRegional or the lenient PlainValue splits the text into a
 * ScannedNumber, and ScannedValue makes the double. Nothing is kept between calls.
 * CheckNumericInput and CommaToPoint report bad text through the Frontend they are given.
 */
#include "casemodel/NumberText.h"
#include "casemodel/Frontend.h"
#include "casemodel/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace korvix {

namespace {

// A finite value as decimal digits: value = ±0.d1d2d3… × 10^(exponent + 1), that is, the first
// digit stands at the place 10^exponent. digits never starts with "0" unless the value is zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The value with 15 significant digits (or fewer), as text digits; the start of all number text.
DecimalDigits ToDigits(double value, int significant = 15)
{
    DecimalDigits d;
    // Negative zero compares equal to zero, so it gets no sign.
    d.negative = value < 0;
    if (value == 0) {
        d.digits.assign(1, '0');
        return d;
    }
    char buffer[64];
    // The sign is held apart, so only the magnitude is converted. 1234.5 becomes
    // "1.23450000000000e+03", which gives the digits 123450000000000 and the exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    // from_chars refuses a leading plus sign, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.exponent = exponent;
    return d;
}

// Rounds the digits half away from zero so that `count` digits remain (count may be 0 or
// negative: the value then rounds to zero or to one unit of the first dropped place).
void RoundToDigits(DecimalDigits& d, int count)
{
    if (d.digits == "0") return;
    const int have = static_cast<int>(d.digits.size());
    // Missing digits are not padded here; the formatters show '0' for places past the end.
    if (count >= have) return;
    // With a negative count the value is below a tenth of the rounding unit, so it can only become
    // zero: 0.09 without decimals has exponent -2 and count -2 + 1 = -1.
    if (count < 0) {
        d.digits.assign(1, '0');
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // Either every kept digit was 9 or none was kept. 9.996 to two decimals keeps 999,
            // which turns into 000 and then 1000 with exponent 1, read as 10.00. 0.6 without
            // decimals becomes 1 with exponent 0.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // No digit was kept and nothing carried, as for 0.4 without decimals.
    if (d.digits.empty()) {
        d.digits.assign(1, '0');
        d.exponent = 0;
    }
}

// The digit at place 10^place of the rounded digits ('0' outside them).
char DigitAt(const DecimalDigits& d, int place)
{
    // Index 0 is the leading digit. With exponent 3 the units (place 0) are at index 3 and the
    // first decimal (place -1) at index 4.
    const int index = d.exponent - place;
    if (index < 0 || index >= static_cast<int>(d.digits.size()) || d.digits == "0") return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// A format pattern taken apart: literal text before and after the number, the placeholders
// before the point, the decimals, and the exponent part.
struct Pattern {
    std::string before, after;
    int integerPlaces = 0;  // "0" and "#" before the point
    int integerZeros = 0;   // "0" before the point: the least number of integer digits shown
    bool point = false;
    int decimals = 0;
    bool scientific = false;
    bool exponentSignAlways = true;  // "E+" (else "E-": a sign only when negative)
    int exponentDigits = 0;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// Reads left to right: literal text, integer placeholders, point, decimals, exponent, and the rest
// as literal text. "0.00E+00" gives one integer place, two decimals and two exponent digits. Other
// characters have no meaning of their own: a "%" is copied and the value is not scaled.
Pattern ParsePattern(const std::string& pattern)
{
    Pattern p;
    std::size_t i = 0;
    while (i < pattern.size() && !IsPlaceholder(pattern[i]) && pattern[i] != '.') p.before += pattern[i++];
    for (; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) {
        ++p.integerPlaces;
        if (pattern[i] == '0') ++p.integerZeros;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        p.point = true;
        for (++i; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) ++p.decimals;
    }
    // An E starts an exponent only with a sign after it and a placeholder before it; otherwise it
    // stays in the literal text.
    if (i + 1 < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'e') &&
        (pattern[i + 1] == '+' || pattern[i + 1] == '-') && p.integerPlaces + p.decimals > 0) {
        p.scientific = true;
        p.exponentSignAlways = pattern[i + 1] == '+';
        for (i += 2; i < pattern.size() && IsPlaceholder(pattern[i]); ++i) ++p.exponentDigits;
    }
    p.after = pattern.substr(i);
    return p;
}

// Number output and regional input both use this, so they agree on the point as the fallback.
std::string EffectiveSeparator(const std::string& separator)
{
    return (separator.empty() || separator == "xx") ? std::string(".") : separator;
}

// Walks the places of ten instead of the digit indexes, so a carry that lengthens the digits needs
// no special case.
std::string FormatFixed(const DecimalDigits& value, const Pattern& p, const std::string& separator)
{
    DecimalDigits d = value;
    // exponent + 1 digits stand before the point: 1234.5 with one decimal keeps 3 + 1 + 1 = 5. For
    // small values the count may be zero or negative, which RoundToDigits handles.
    RoundToDigits(d, d.exponent + 1 + p.decimals);
    std::string integer;
    // Starting no lower than the units gives 0.5 the integer part "0". The trimming below keeps it
    // under "0.0" and drops it under "#.0", which leaves ".5".
    for (int place = std::max(d.exponent, 0); place >= 0; --place) integer += DigitAt(d, place);
    // Leading zeros go, down to the least number of digits the pattern asks for.
    const std::size_t keep = static_cast<std::size_t>(std::max(p.integerZeros, 0));
    std::size_t start = 0;
    while (start < integer.size() && integer[start] == '0' && integer.size() - start > keep) ++start;
    integer.erase(0, start);
    // 7 under "000" becomes "007".
    if (integer.size() < keep) integer.insert(0, keep - integer.size(), '0');
    std::string text = (d.negative ? "-" : "") + integer;
    if (p.point) {
        text += separator;
        for (int place = -1; place >= -p.decimals; --place) text += DigitAt(d, place);
    }
    return text;
}

std::string FormatScientific(const DecimalDigits& value, const Pattern& p, const std::string& separator)
{
    const int lead = std::max(p.integerPlaces, 1);
    DecimalDigits d = value;
    RoundToDigits(d, lead + p.decimals);
    const bool zero = d.digits == "0";
    // Taken after rounding, because a carry raises it: 9.996 under "0.00E+00" gives "1.00E+01".
    // More integer places lower it: 12345 under "00.0E+00" shows the digits 123 as 12.3 with
    // exponent 4 - 1 = 3, so "12.3E+03".
    const int exponent = zero ? 0 : d.exponent - (lead - 1);
    std::string text = d.negative ? "-" : "";
    for (int k = 0; k < lead; ++k)
        text += (zero || k >= static_cast<int>(d.digits.size())) ? '0' : d.digits[static_cast<std::size_t>(k)];
    if (p.point) {
        text += separator;
        for (int k = lead; k < lead + p.decimals; ++k)
            text += (zero || k >= static_cast<int>(d.digits.size())) ? '0' : d.digits[static_cast<std::size_t>(k)];
    }
    text += 'E';
    if (exponent < 0) text += '-';
    else if (p.exponentSignAlways) text += '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < p.exponentDigits)
        digits.insert(0, static_cast<std::size_t>(p.exponentDigits) - digits.size(), '0');
    return text + digits;
}

// A number text taken apart by the regional rules: the mantissa's digits with the place of the
// point, and the exponent. Used to check typed text and to convert it without the C locale.
struct ScannedNumber {
    // Set once the whole text has matched; early returns leave it false. ScannedValue does not
    // look at it, and PlainValue leaves it unset.
    bool ok = false;
    bool negative = false;
    std::string integerDigits, fractionDigits;
    long exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An empty part never matches, so an empty thousands separator means there is none. pos may equal
// the text's size but must not pass it, or substr throws.
bool StartsWith(std::string_view text, std::size_t pos, const std::string& part)
{
    return !part.empty() && text.substr(pos, part.size()) == part;
}

// Adds an exponent digit without overflow: beyond any double's range the value no longer matters.
void AddExponentDigit(long& exponent, char c)
{
    if (exponent < 100000) exponent = exponent * 10 + (c - '0');
}

// Accepts the whole trimmed text or nothing. Digits on one side of the decimal separator are
// enough, so with a point both "5." and ".5" pass. The exponent letter may be E or D in either
// case.
ScannedNumber ScanRegional(std::string_view text, const std::string& decimalSeparator,
                           const std::string& thousandsSeparator)
{
    ScannedNumber n;
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
    // A thousands separator equal to the decimal one would make the text ambiguous, and "xx" is
    // what a system without regional values gives: neither is used.
    const std::string thousands = (thousandsSeparator == decimalSeparator || thousandsSeparator == "xx")
                                      ? std::string()
                                      : thousandsSeparator;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            n.integerDigits += text[i++];
        } else if (!n.integerDigits.empty() && StartsWith(text, i, thousands) && i + thousands.size() < text.size() &&
                   IsDigit(text[i + thousands.size()])) {
            // A thousands separator counts only between two digits: with a comma "1,234" gives
            // 1234, while "1," fails. The length of the groups is not checked.
            i += thousands.size();
        } else {
            break;
        }
    }
    if (StartsWith(text, i, decimalSeparator)) {
        i += decimalSeparator.size();
        while (i < text.size() && IsDigit(text[i])) n.fractionDigits += text[i++];
    }
    if (n.integerDigits.empty() && n.fractionDigits.empty()) return n;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // "1E" and "1E-" are refused here. IsIncompleteNumber relies on that to recognise a number
        // still being typed.
        if (i >= text.size() || !IsDigit(text[i])) return n;
        while (i < text.size() && IsDigit(text[i])) AddExponentDigit(n.exponent, text[i++]);
        if (negativeExponent) n.exponent = -n.exponent;
    }
    // Leftover characters make the text invalid.
    n.ok = i == text.size();
    return n;
}

// The value of scanned digits; false beyond the range of double (a value too small for it is 0).
bool ScannedValue(const ScannedNumber& n, double& value)
{
    // The text is rebuilt in the form from_chars reads: a point whatever the region, and no plus
    // sign.
    std::string text = n.negative ? "-" : "";
    text += n.integerDigits.empty() ? "0" : n.integerDigits;
    if (!n.fractionDigits.empty()) {
        text += '.';
        text += n.fractionDigits;
    }
    text += 'e';
    text += std::to_string(n.exponent);
    double v = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    if (result.ec == std::errc::result_out_of_range) {
        // The place of the first significant digit tells overflow from underflow.
        const std::string all = n.integerDigits + n.fractionDigits;
        const std::size_t first = all.find_first_not_of('0');
        // With no digit other than zero the value is zero, whatever the exponent.
        if (first == std::string::npos) {
            value = 0;
            return true;
        }
        // 1E400 gives 1 - 0 + 400 = 401, an overflow. 0.001E-400 has its first significant digit
        // at index 3 and gives 1 - 3 - 400 = -402, an underflow.
        const long place = static_cast<long>(n.integerDigits.size()) - static_cast<long>(first) + n.exponent;
        if (place > 0) return false;
        value = n.negative ? -0.0 : 0.0;
        return true;
    }
    if (result.ec != std::errc()) return false;
    value = v;
    return true;
}

// Leaves value unchanged on failure. Text beyond the range of double counts as not a number.
bool ConvertRegional(const std::string& text, const std::string& decimalSeparator,
                     const std::string& thousandsSeparator, double& value)
{
    const ScannedNumber n = ScanRegional(text, decimalSeparator, thousandsSeparator);
    return n.ok && ScannedValue(n, value);
}

}  // namespace

std::string NumberSeparator(const Regional& regional) { return EffectiveSeparator(regional.DecimalSeparator); }

// NaN and the infinities bypass the pattern, so its literal text is not added to them. Other
// values are cut to 15 significant digits before the pattern rounds them, and places beyond those
// show zeros.
std::string FormatNumber(double value, const std::string& pattern, const Regional& regional)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    const Pattern p = ParsePattern(pattern);
    const std::string separator = NumberSeparator(regional);
    const DecimalDigits digits = ToDigits(value);
    const std::string number = p.scientific ? FormatScientific(digits, p, separator)
                                            : FormatFixed(digits, p, separator);
    return p.before + number + p.after;
}

// The width is the pattern's length in bytes plus one, which leaves room for a sign: 3.14159 under
// "0.00" gives " 3.14". Longer text keeps its right end, so columns stay aligned.
std::string FormatRight(double value, const std::string& pattern, const Regional& regional)
{
    const int width = static_cast<int>(pattern.size()) + 1;
    const std::string text = FormatNumber(value, pattern, regional);
    const int length = CharCount(text);
    if (length >= width) return LastChars(text, width);
    return std::string(static_cast<std::size_t>(width - length), ' ') + text;
}

std::string GeneralNumber(double value, const std::string& decimalSeparator)
{
    return GeneralNumber(value, decimalSeparator, 15);
}

// Writes the shortest form at the given precision, with a blank in the sign's place for values
// that are not negative and no zero before a leading separator. With 15 digits and a point, 1200
// gives " 1200", 0.5 gives " .5" and 1E15 gives " 1E+15".
std::string GeneralNumber(double value, const std::string& decimalSeparator, int significantDigits)
{
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
    const int significant = std::clamp(significantDigits, 1, 15);
    const std::string separator = EffectiveSeparator(decimalSeparator);
    const std::string sign = value < 0 ? "-" : " ";
    if (value == 0) return " 0";
    DecimalDigits d = ToDigits(value, significant);
    if (std::fabs(value) > 1.7976931348623E308) {
        // Rounded up, the largest values would read back beyond the range of double: cut instead.
        d = ToDigits(value, 17);
        // The largest double has the 17 digits 17976931348623157. Cut to 15 they end in 231 and
        // read back; rounded they would end in 232, beyond the range.
        d.digits.resize(static_cast<std::size_t>(significant));
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const std::string rest = d.digits.substr(1);
    // The upper limit follows the precision: with 3 digits, 1234 becomes " 1.23E+03". At the lower
    // end 0.0001 (exponent -4) stays " .0001", while 0.00001 becomes " 1E-05".
    if (d.exponent < -4 || d.exponent >= significant) {
        std::string text = sign + d.digits.substr(0, 1);
        if (!rest.empty()) text += separator + rest;
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        return text + "E" + (d.exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
    }
    if (d.exponent < 0)
        return sign + separator + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const std::size_t integerCount = static_cast<std::size_t>(d.exponent) + 1;
    // Trailing zeros were stripped above, so those before the separator are put back: 1200 has the
    // digits 12 and four integer places.
    if (d.digits.size() <= integerCount) return sign + d.digits + std::string(integerCount - d.digits.size(), '0');
    return sign + d.digits.substr(0, integerCount) + separator + d.digits.substr(integerCount);
}

bool IsRegionalNumber(const std::string& text, const Regional& regional)
{
    double value = 0;
    return ConvertRegional(text, NumberSeparator(regional), regional.ThousandsSeparator, value);
}

// Uses the separator as given, without the fallback to a point, and leaves value unchanged on
// failure.
bool ConvertFileNumber(const std::string& text, const std::string& decimalSeparator, double& value)
{
    double converted = 0;
    if (!ConvertRegional(text, decimalSeparator, "", converted)) return false;
    value = converted;
    return true;
}

// Zero also stands for text that is not a number; IsRegionalNumber tells the two apart.
double RegionalValue(const std::string& text, const Regional& regional)
{
    double value = 0;
    return ConvertRegional(text, NumberSeparator(regional), regional.ThousandsSeparator, value) ? value : 0;
}

// Tries one more digit: "-", "1E" and empty text become numbers when "0" is added, "abc" does not.
// Input checks can so let the user go on typing.
bool IsIncompleteNumber(const std::string& text, const Regional& regional)
{
    return !IsRegionalNumber(text, regional) && IsRegionalNumber(text + "0", regional);
}

// Sets failed on each call but writes result only when the text passes, so the caller keeps its
// old value after a message.
void CheckNumericInput(const std::string& text, double& result, const std::string& label, bool& failed,
                       const Regional& regional, Frontend& frontend)
{
    failed = false;
    double value = 0;
    if (!ConvertRegional(text, NumberSeparator(regional), regional.ThousandsSeparator, value)) {
        frontend.message("Value of " + label + " is non-numeric");
        failed = true;
    } else if (regional.DecimalSeparator == "," && text.find('.') != std::string::npos) {
        // Conversion alone would not catch this: with a point as thousands separator, "1.5" has
        // already been read as 15.
        frontend.message("Use decimal comma, not decimal point in " + label);
        failed = true;
    } else if (regional.DecimalSeparator == "." && text.find(',') != std::string::npos) {
        frontend.message("Use decimal point, not decimal comma in " + label + ".  Do not use thousand separators");
        failed = true;
    }
    if (!failed) result = value;
}

// Picks the reader by comparing the file's separator with this machine's. The order of the tests
// matters: equal separators are handled first, so the later branches deal with a file that
// differs.
double ReadFileNumber(const std::string& fileSeparator, const std::string& text, const Regional& regional,
                      Frontend& frontend)
{
    if (fileSeparator == "0") return PlainValue(text);
    // The separator this machine writes its files with ("." when the system supplied none), so
    // that a file written here always reads back here.
    const std::string own = NumberSeparator(regional);
    if (fileSeparator == own) {
        // Files hold no thousands separators.
        double value = 0;
        return ConvertRegional(text, own, "", value) ? value : 0;
    }
    // The file does not use this machine's comma, so its numbers are read with a point.
    if (own == ",") return PlainValue(text);
    if (own == ".") {
        // CommaToPoint edits its argument, so it gets a copy.
        std::string copy = text;
        return CommaToPoint(copy, regional, frontend);
    }
    // Neither "," nor "." here: a file of either kind still reads.
    if (fileSeparator == ".") return PlainValue(text);
    if (fileSeparator == ",") {
        std::string copy = text;
        return CommaToPoint(copy, regional, frontend);
    }
    return 0;
}

// Changes the first comma in the caller's text, and the change stays even when the conversion
// fails. The strict check decides whether a message is shown; the value itself comes from
// PlainValue.
double CommaToPoint(std::string& text, const Regional& regional, Frontend& frontend)
{
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    double value = 0;
    const std::string thousands = regional.ThousandsSeparator == "." ? std::string() : regional.ThousandsSeparator;
    if (ConvertRegional(text, ".", thousands, value)) return PlainValue(text);
    frontend.message("Error in converting decimal comma to decimal point");
    return 0;
}

// Reads as much of the text as forms a number with a decimal point and ignores the rest, without a
// message. The state tells which characters may come next, so a second sign or point ends the
// number.
double PlainValue(const std::string& text)
{
    std::string mantissa;
    long exponent = 0;
    bool negativeExponent = false;
    bool negative = false;
    enum { Start, Integer, Fraction, ExponentStart, ExponentSign, Exponent } state = Start;
    bool anyDigit = false;
    for (const char c : text) {
        // Blanks are skipped even between digits: "1 2" reads as 12.
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (state == Start && (c == '+' || c == '-')) {
            negative = c == '-';
            state = Integer;
        } else if ((state == Start || state == Integer || state == Fraction) && IsDigit(c)) {
            mantissa += c;
            anyDigit = true;
            if (state == Start) state = Integer;
        } else if ((state == Start || state == Integer) && c == '.') {
            mantissa += '.';
            state = Fraction;
        } else if ((state == Integer || state == Fraction) && anyDigit &&
                   (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
            // An exponent letter without digits after it leaves the exponent at 0, so "2E" reads
            // as 2.
            state = ExponentStart;
        } else if (state == ExponentStart && (c == '+' || c == '-')) {
            negativeExponent = c == '-';
            state = ExponentSign;
        } else if ((state == ExponentStart || state == ExponentSign || state == Exponent) && IsDigit(c)) {
            AddExponentDigit(exponent, c);
            state = Exponent;
        } else {
            // What was read so far counts: "12 kg" gives 12.
            break;
        }
    }
    if (!anyDigit) return 0;
    ScannedNumber n;
    n.negative = negative;
    const std::size_t point = mantissa.find('.');
    // Without a point, find returns npos and substr takes the whole mantissa.
    n.integerDigits = mantissa.substr(0, point);
    if (point != std::string::npos) n.fractionDigits = mantissa.substr(point + 1);
    n.exponent = negativeExponent ? -exponent : exponent;
    double value = 0;
    // A value too large for double gives 0, like text without digits.
    return ScannedValue(n, value) ? value : 0;
}

}  // namespace korvix
