// Any text typed into a number field or read from a file field, and any double written by the
// program's patterns: no crash, exactly one message for a refused input, and number text that
// reads back.
#include "casemodel/Frontend.h"
#include "casemodel/NumberText.h"
#include "casemodel/TextFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Stays silent but counts the messages, so that CheckText can tell one refusal message from none
// or several.
class CountingFrontend : public korvix::SilentFrontend {
public:
    void message(const std::string&, const std::string&) override { ++messages; }
    int messages = 0;
};

// The first input byte picks an entry modulo the table's length, six, so byte 7 gives the second
// machine. Separators of two letters, a space and two-byte characters are here to try code that
// expects a single ASCII character.
const korvix::Regional Machines[] = {
    {".", ",", {}}, {",", ".", {}}, {"xx", "xx", {}}, {",", " ", {}}, {"\xD9\xAB", "\xD9\xAC", {}}, {"", "", {}}};

// Blanks at either end count as part of a pattern's width in CheckValue. Keep the patterns ASCII:
// their length is taken in bytes and compared with a count of characters.
const char* const Patterns[] = {"#",
                                "###",
                                "####",
                                "######",
                                "#############",
                                "#######0.0",
                                "######0",
                                "#####0.0",
                                "#####0.0000",
                                "####.0",
                                "####0.00",
                                "###.0",
                                "###0",
                                "###0.0",
                                "###0.00",
                                "###0.000",
                                "###0.0000",
                                "##0.0",
                                "##0.00",
                                "##0.000",
                                "##0.0000",
                                "##0.00000000",
                                "##0000",
                                "#0.0000",
                                "#0.00000",
                                "#0.000000",
                                "0",
                                "0.0",
                                "0.00",
                                "00",
                                "0.0E+00",
                                "0.000E+00",
                                "0.000000E+00",
                                "  0.0000E+0000",
                                "  ###",
                                "###  "};

void CheckText(const std::string& text, const korvix::Regional& regional)
{
    CountingFrontend frontend;
    // A marker value: a refused input must leave it untouched, which is checked below.
    double result = 12345;
    bool failed = false;
    korvix::CheckNumericInput(text, result, "Temperature", failed, regional, frontend);
    // The first test ties a refusal to exactly one message. An accepted text with two messages
    // would pass it, so the second test rules out more than one in either case.
    if (failed != (frontend.messages == 1) || frontend.messages > 1) std::abort();
    if (failed && result != 12345) std::abort();
    if (!failed && !std::isfinite(result)) std::abort();
    // A text the regional rules accept is accepted by the input check unless it has the other
    // separator in it.
    if (korvix::IsRegionalNumber(text, regional) && failed && text.find_first_of(".,") == std::string::npos)
        std::abort();
    // These readers have no way to refuse, so even a text CheckNumericInput turned down must give
    // a finite number.
    if (!std::isfinite(korvix::RegionalValue(text, regional))) std::abort();
    if (!std::isfinite(korvix::PlainValue(text))) std::abort();
    for (const char* separator : {"0", ".", ",", ";"}) {
        if (!std::isfinite(korvix::ReadFileNumber(separator, text, regional, frontend))) std::abort();
    }
    std::string copy = text;
    if (!std::isfinite(korvix::CommaToPoint(copy, regional, frontend))) std::abort();
}

void CheckValue(double value, const korvix::Regional& regional)
{
    // The width must hold for NaN and infinity too, so this comes before the return for values
    // that are not finite. "###0.00" has 7 characters, so its result must have 8.
    for (const char* pattern : Patterns) {
        const std::string right = korvix::FormatRight(value, pattern, regional);
        if (korvix::CharCount(right) != static_cast<int>(std::strlen(pattern)) + 1) std::abort();
    }
    if (!std::isfinite(value)) return;
    // The exponent form always reads back as a regional number, to its seven digits.
    const std::string exponent = korvix::FormatNumber(value, "0.000000E+00", regional);
    if (!korvix::IsRegionalNumber(exponent, regional)) std::abort();
    const double back = korvix::RegionalValue(exponent, regional);
    // Six decimals after a leading digit of at least 1 round by at most 5E-7 of the value; 6E-7
    // leaves a little room for the arithmetic. For zero the bound is zero, so it must read back
    // exactly.
    if (std::fabs(back - value) > std::fabs(value) * 6E-7) std::abort();
    // The general form keeps 15 significant digits.
    const double general = korvix::PlainValue(korvix::GeneralNumber(value, "."));
    // Rounding to 15 significant digits moves a value by at most 5E-15 of itself, half of what is
    // allowed here.
    if (std::fabs(general - value) > std::fabs(value) * 1E-14) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const korvix::Regional& regional = Machines[data[0] % (sizeof Machines / sizeof Machines[0])];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckText(text, regional);
    // The bytes just tried as text serve again as the bits of a double, so NaN, infinities and
    // denormals turn up as well. memcpy is used because the text need not be aligned for a double.
    if (text.size() >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, text.data(), sizeof value);
        CheckValue(value, regional);
    }
    return 0;
}
