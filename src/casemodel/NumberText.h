// Number text: format patterns, right-aligned fields, numeric input, and numbers read back from
// the program's files, all with the regional decimal separator. Never goes through the C
// library's global locale.
#pragma once
#include <array>
#include <string>

namespace korvix {

class Frontend;

// The user's regional values, read once at start and handed to the core.
struct Regional {
    std::string DecimalSeparator = ".";
    std::string ThousandsSeparator = ",";
    std::array<std::string, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

// The value written by a pattern of "0", "#", ".", "E+0…" and blanks. The value is first
// written with 15 significant digits, then that text is rounded half away from zero. A negative
// value keeps its "-" even when it rounds to zero ("-0.00"). Not a number and infinities are
// written "NaN", "Inf" and "-Inf".
std::string FormatNumber(double value, const std::string& pattern, const Regional& regional);

// FormatNumber right-aligned in pattern length + 1 characters; a longer text keeps its last
// characters.
std::string FormatRight(double value, const std::string& pattern, const Regional& regional);

// The separator that number text uses: the regional decimal separator, or "." when the system
// supplied none (empty or the fallback "xx"), so that numbers never read "12xx5".
std::string NumberSeparator(const Regional& regional);

// The general number form: up to 15 significant digits, no zero before the separator, a blank in
// front of a non-negative value, exponent form below 1E-4 or from 1E15 on (" .01", " 1E-10",
// "-2.5", " 1E+15"). With "." as separator it is also the short form of labels and messages.
// Not a number and infinities read " NaN", " Inf" and "-Inf".
std::string GeneralNumber(double value, const std::string& decimalSeparator);
// The same with fewer significant digits (1..15), for fields of limited width.
std::string GeneralNumber(double value, const std::string& decimalSeparator, int significantDigits);
inline std::string ShortNumber(double value) { return GeneralNumber(value, "."); }

// True when text (blanks around it allowed) is a number in the regional format: sign, digits
// with optional thousands separators (each between two digits), optional separator and digits,
// optional exponent E or D (either case) with optional sign and digits. At least one digit is
// needed; a value beyond the range of double is no number.
bool IsRegionalNumber(const std::string& text, const Regional& regional);
// Converts a text that IsRegionalNumber accepts; 0 otherwise.
double RegionalValue(const std::string& text, const Regional& regional);
// A number as IsRegionalNumber reads it, with decimalSeparator and no thousands separator (the
// format of the fields of a file); false, value unchanged, for a text that is none.
bool ConvertFileNumber(const std::string& text, const std::string& decimalSeparator, double& value);

// True when text is no number yet but one more digit makes it one ("", "-", "1E", "1E-"): the
// start of a number while it is being typed.
bool IsIncompleteNumber(const std::string& text, const Regional& regional);

// Validates typed text, shows the message for a bad one; result is changed only on success.
void CheckNumericInput(const std::string& text, double& result, const std::string& label, bool& failed,
                       const Regional& regional, Frontend& frontend);

// A number field of a file written with fileSeparator ("0" for files that record none): a file
// of this machine's own separator (NumberSeparator) converts by the regional rules without
// thousands separators; a point file on a comma machine through PlainValue; a comma file on a
// point machine through CommaToPoint. A machine whose separator is neither still reads point and
// comma files; any other file separator gives 0.
double ReadFileNumber(const std::string& fileSeparator, const std::string& text, const Regional& regional,
                      Frontend& frontend);

// Replaces the first "," by "." in text, then converts; a message and 0 when it is no number.
double CommaToPoint(std::string& text, const Regional& regional, Frontend& frontend);

// Lenient conversion independent of the regional settings: blanks, tabs and line feeds ignored,
// "." the point, optional sign and exponent E or D, stops at the first character that cannot
// continue the number; 0 without a leading number, and 0 for a value beyond the range of double.
double PlainValue(const std::string& text);

}  // namespace korvix
