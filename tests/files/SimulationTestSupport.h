// The regional values the simulation-report, simulation-file and CSV tests write and read under;
// their session is support/SessionBench.h, their folder support/ScratchFolder.h.
#pragma once
#include "casemodel/NumberText.h"
#include "support/ScratchFolder.h"
#include "support/SessionBench.h"

namespace korvix::simtest {

inline Regional PointRegional() { return Regional{}; }
inline Regional CommaRegional()
{
    Regional r;
    r.DecimalSeparator = ",";
    r.ThousandsSeparator = ".";
    r.MonthNames = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
    return r;
}

// The Arabic decimal and thousands separators, which the files' code page lacks.
inline Regional ArabicRegional()
{
    Regional r;
    r.DecimalSeparator = "\u066b";
    r.ThousandsSeparator = "\u066c";
    return r;
}

}  // namespace korvix::simtest
