// The regional separators and month names of the user's locale.
#pragma once
#include "casemodel/NumberText.h"

namespace korvix {

// Reads the decimal and thousands separators and the short month names of the user's locale
// (from LC_ALL / LC_NUMERIC / LC_TIME / LANG) on a private locale object; "xx" for a value the
// system cannot supply.
Regional ReadRegional();

} // namespace korvix
