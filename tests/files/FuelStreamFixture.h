// A session for the fuel and stream file tests: a fresh case, default settings, injectable
// regional values, a recording frontend, a fixed clock and a scratch folder removed afterwards.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "support/RecordingFrontend.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace korvix::test {

class FixedClock : public Clock {
public:
    DateTime when{2024, 3, 5, 14, 7, 9};
    double SecondsOfDay() override { return 50829; }
    DateTime Now() override { return when; }
};

// Everything a file command needs, built fresh for each test.
struct SessionParts {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    RecordingFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock};

    explicit SessionParts(const std::string& decimalSeparator = ".")
    {
        InitializeCase(sim);
        regional.DecimalSeparator = decimalSeparator;
        regional.ThousandsSeparator = std::string(decimalSeparator == "," ? "." : ",");
    }
};

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("korvix-files1-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace korvix::test
