// A text without the blanks that pad it on either side (labels and formulas are fixed-width).
#pragma once
#include <string>

namespace korvix {

inline std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace korvix
