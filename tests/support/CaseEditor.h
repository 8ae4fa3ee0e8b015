// A simulation case read from a file and written back after a change, through the core, as the
// desktop program reads and saves it.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "files/SimulationFile.h"
#include "support/RecordingFrontend.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace korvix::test {

struct CaseEditor {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    RecordingFrontend frontend;
    SystemClock clock;
    Session session{sim, settings, regional, frontend, clock};
    bool read = false;  // the file read whole

    explicit CaseEditor(const std::filesystem::path& from)
    {
        ResetAll(sim, frontend);
        std::string name = from.string();
        read = ReadSimulationFile(session, name, "");
        EXPECT_TRUE(read) << name;
    }
    void Save(const std::filesystem::path& to) { ASSERT_TRUE(WriteSimulationFile(session, to.string()).ok) << to; }
};

} // namespace korvix::test
