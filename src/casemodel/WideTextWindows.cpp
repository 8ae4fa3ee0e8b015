/*
 * Converts text between UTF-8 and UTF-16, calling the system twice each way: first to measure,
 * then to fill a string of that size.
 */
#include "casemodel/WideText.h"

#include <windows.h>

namespace korvix {

std::wstring WideText(const std::string& text)
{
    // The conversion call rejects a length of zero, so empty text returns here.
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string NarrowText(const std::wstring& text)
{
    if (text.empty()) return {};
    // With the length passed explicitly, n counts no terminator: one U+00E9 gives 2 bytes.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

}  // namespace korvix
