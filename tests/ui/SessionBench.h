// A session for the window tests: a case, the settings real cases run with, the regional values
// of a "." machine, a recording frontend and a fixed clock; examples are read from the source tree.
#pragma once
#include "casemodel/Session.h"
#include "files/SimulationFile.h"
#include "solver/RunDriver.h"
#include "support/CoalCase.h"
#include "support/RecordingFrontend.h"
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

namespace korvix::test {

class FixedClock : public Clock {
public:
    double SecondsOfDay() override { return 43200.0; }
    DateTime Now() override { return DateTime{2026, 12, 30, 12, 0, 0}; }
};

inline std::string SourcePath(const std::string& relative)
{
    return qEnvironmentVariable("KORVIX_SOURCE_DIR").toStdString() + "/" + relative;
}

struct SessionBench {
    SimulationCase sim;
    ProgramSettings settings = CoalCaseSettings();
    Regional regional;
    RecordingFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock};

    SessionBench()
    {
        regional.DecimalSeparator = ".";
        regional.ThousandsSeparator = ",";
        ResetAll(sim, frontend);
    }
    SessionBench(const SessionBench&) = delete;
    SessionBench& operator=(const SessionBench&) = delete;

    // Reads an example case as the file dialog does; false when it cannot be read.
    bool Open(const std::string& example)
    {
        ResetAll(sim, frontend);
        std::string path = SourcePath("examples/" + example);
        sim.fileName = path;
        return ReadSimulationFile(session, path, "");
    }
    // Runs the case without autosaves; true when it finished solved.
    bool Run() { return RunCase(session, RunOptions{false, ""}).Finished(); }
};

} // namespace korvix::test
