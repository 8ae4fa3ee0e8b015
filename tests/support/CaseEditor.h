// A simulation case read from a file and written back after a change, through the core, as the
// desktop program reads and saves it.
#pragma once
#include "support/SessionBench.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace korvix::test {

struct CaseEditor : SessionBench {
    bool read = false;  // the file read whole

    explicit CaseEditor(const std::filesystem::path& from) : SessionBench(Regional{}, ProgramSettings{})
    {
        read = Open(from.string());
        EXPECT_TRUE(read) << from;
    }
    void Save(const std::filesystem::path& to) { ASSERT_TRUE(WriteSimulationFile(session, to.string()).ok) << to; }
};

}  // namespace korvix::test
