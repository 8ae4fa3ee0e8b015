// A session for tests: a case, the settings real cases run with, the regional values a test
// chooses (those of a "." machine unless it says), a recording frontend and a clock that stands
// still; example cases are read from the source tree.
#pragma once
#include "casemodel/Session.h"
#include "files/SimulationFile.h"
#include "solver/RunDriver.h"
#include "support/CoalCase.h"
#include "support/FakeClock.h"
#include "support/RecordingFrontend.h"
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace korvix::test {

// A file of the source tree (KORVIX_SOURCE_DIR, which CTest sets), or of the working folder.
inline std::string SourcePath(const std::string& relative)
{
    const char* root = std::getenv("KORVIX_SOURCE_DIR");
    return std::string(root && *root ? root : ".") + "/" + relative;
}

// The regional values of a machine with the given decimal separator and English month names.
inline Regional WithDecimal(const std::string& decimal)
{
    Regional r;
    r.DecimalSeparator = decimal;
    r.ThousandsSeparator = decimal == "," ? "." : ",";
    return r;
}

struct SessionBench {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    RecordingFrontend frontend;
    FakeClock clock;
    Session session{sim, settings, regional, frontend, clock};

    explicit SessionBench(Regional r = Regional{}, ProgramSettings s = CoalCaseSettings())
            : settings(std::move(s)), regional(std::move(r))
    {
        InitializeCase(sim);
    }
    SessionBench(const SessionBench&) = delete;
    SessionBench& operator=(const SessionBench&) = delete;

    // Reads a case file as the file dialog does; false when it cannot be read whole.
    bool Open(const std::string& path)
    {
        ResetAll(sim, frontend);
        sim.fileName = path;
        std::string name = path;
        return ReadSimulationFile(session, name, "");
    }
    bool OpenExample(const std::string& example) { return Open(SourcePath("examples/" + example)); }
    // Runs the case without autosaves; true when it finished solved.
    bool Run() { return RunCase(session, RunOptions{false, ""}).Finished(); }

    // Sets the list vectors directly, as the main window builds them from the ticks.
    void Lists(const std::vector<int>& variables, const std::vector<int>& equations)
    {
        sim.nV = static_cast<int>(variables.size());
        sim.nE = static_cast<int>(equations.size());
        for (std::size_t i = 0; i < variables.size(); ++i) sim.ListV[i + 1] = variables[i];
        for (std::size_t i = 0; i < equations.size(); ++i) sim.ListE[i + 1] = equations[i];
    }
    // The calls of the frontend in order, as "kind number text" lines.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> out;
        for (const auto& c : frontend.calls) out.push_back(c.kind + " " + std::to_string(c.number) + " " + c.text);
        return out;
    }
};

}  // namespace korvix::test
