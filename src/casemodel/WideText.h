// UTF-8 text inside the program, UTF-16 at the Windows system calls.
#pragma once
#include <string>

namespace korvix {

// A byte that is no UTF-8 becomes U+FFFD (such a name names no file the system has).
std::wstring WideText(const std::string& text);
std::string NarrowText(const std::wstring& text);

}  // namespace korvix
