// Writing and reading the simulation file of the coal gasification case: the lines in memory,
// the file on disk (atomic write), and reading it back into a reset case.
#include "casemodel/Clock.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "files/CsvExport.h"
#include "files/SimulationFile.h"
#include "solver/RunDriver.h"
#include "support/CoalCase.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using namespace korvix;

class FixedClock : public Clock {
public:
    double SecondsOfDay() override { return 0; }
    DateTime Now() override { return {2024, 3, 5, 14, 7, 9}; }
};

// The coal case as LAST.kos holds it: solved, with balances, solver and component sections.
struct CoalSession {
    SimulationCase sim;
    ProgramSettings settings = test::CoalCaseSettings();
    Regional regional;
    SilentFrontend frontend;
    FixedClock clock;
    Session session{sim, settings, regional, frontend, clock, WriteOptions{true}};

    // Solved by the run itself (no autosaves), so the file holds what LAST.kos holds.
    CoalSession()
    {
        test::BuildCoalCase(sim);
        RunOptions options;
        options.autosave = false;
        RunCase(session, options);
    }
};

std::string BenchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_SimulationFileLines(benchmark::State& state)
{
    CoalSession s;
    if (!s.sim.solved) state.SkipWithError("the coal case did not solve");
    for (auto _ : state) benchmark::DoNotOptimize(SimulationFileLines(s.session, "LAST.kos"));
}
BENCHMARK(BM_SimulationFileLines);

void BM_WriteSimulationFile(benchmark::State& state)
{
    CoalSession s;
    const std::string path = BenchFile("korvix-bench-LAST.kos");
    for (auto _ : state) benchmark::DoNotOptimize(WriteSimulationFile(s.session, path));
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteSimulationFile);

void BM_ReadSimulationFile(benchmark::State& state)
{
    CoalSession writer;
    const std::string path = BenchFile("korvix-bench-read.kos");
    WriteSimulationFile(writer.session, path);
    CoalSession reader;
    for (auto _ : state) {
        ResetAll(reader.sim, reader.frontend);
        std::string name = path;
        benchmark::DoNotOptimize(ReadSimulationFile(reader.session, name, ""));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadSimulationFile);

void BM_HorizontalCsvRow(benchmark::State& state)
{
    CoalSession s;
    for (auto _ : state)
        benchmark::DoNotOptimize(JoinCsvCells(HorizontalCsvValues(s.sim, s.regional), CsvSeparator(s.regional)));
}
BENCHMARK(BM_HorizontalCsvRow);

}  // namespace
