// A session for the simulation-report, simulation-file and CSV tests: a case, the settings, the
// regional values a test chooses, a recording frontend and a clock stopped at a fixed time.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/Session.h"
#include "support/RecordingFrontend.h"
#include "support/UniqueFolder.h"
#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvix::simtest {

class StoppedClock : public Clock {
public:
    DateTime now{2024, 3, 5, 14, 7, 9};
    double seconds = 50829;
    double SecondsOfDay() override { return seconds; }
    DateTime Now() override { return now; }
};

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

// Everything a Session refers to, owned together so a test can hold several (one writes under a
// decimal comma, another reads under a decimal point).
struct SessionParts {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    test::RecordingFrontend frontend;
    StoppedClock clock;
    Session session{sim, settings, regional, frontend, clock};

    explicit SessionParts(Regional r = PointRegional()) : regional(std::move(r)) { InitializeCase(sim); }
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvix-sim-XXXXXX").string();
        if (korvix::test::MakeUniqueFolder(pattern)) m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace korvix::simtest
