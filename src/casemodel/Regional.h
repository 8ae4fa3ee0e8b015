// The regional separators and month names of the user's locale.
#pragma once
#include "casemodel/NumberText.h"

namespace korvix {

// Reads the decimal and thousands separators and the short month names of the user's locale
// (from LC_ALL / LC_NUMERIC / LC_TIME / LANG) on a private locale object; "xx" for a value the
// system cannot supply.
// Month names the system cannot supply stay the English ones of Regional.
Regional ReadRegional();
// The same for a named locale ("" the user's, "C" the plain one); a locale the system does not
// have gives "xx" for both separators.
Regional ReadRegional(const std::string& localeName);

}  // namespace korvix
