// A complete run of the coal gasifier: input check, SAVE.kos, Newton iteration, warnings,
// Results page, balances and LAST.kos, as the Run button does it.
#include "solver/RunDriver.h"
#include "files/SimulationFile.h"
#include "../tests/support/CoalCase.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace korvix;

class NoClock : public Clock {
public:
    double SecondsOfDay() override { return 0.0; }
    DateTime Now() override { return DateTime{2024, 3, 5, 14, 7, 9}; }
};

// The autosaves go to a folder of their own, removed when the benchmark ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvix-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void RunCoalCase(benchmark::State& state, bool autosave)
{
    SimulationCase built;
    korvix::test::BuildCoalCase(built);
    SimulationCase sim;
    ProgramSettings settings = korvix::test::CoalCaseSettings();
    Regional regional;
    SilentFrontend frontend;
    NoClock clock;
    Session session{sim, settings, regional, frontend, clock};
    ScratchFolder folder;
    RunOptions options;
    options.autosave = autosave;
    options.folder = folder.path;

    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim = built;
        state.ResumeTiming();
        const RunOutcome out = RunCase(session, options);
        if (!out.Finished() || (autosave && !out.savedAfter)) {
            state.SkipWithError("the coal case did not run to a solved case");
            break;
        }
        iterations = out.iterations;
        benchmark::DoNotOptimize(sim.Chi);
    }
    state.counters["iterations"] = iterations;
}

void BM_RunCoalCase(benchmark::State& state) { RunCoalCase(state, true); }

// One autosave of the solved case on its own: most of a run's time with autosaves goes here,
// and most of that is the wait for the disk (the file is flushed before it replaces the old one).
void BM_WriteLastAutosave(benchmark::State& state)
{
    SimulationCase sim;
    korvix::test::BuildCoalCase(sim);
    ProgramSettings settings = korvix::test::CoalCaseSettings();
    Regional regional;
    SilentFrontend frontend;
    NoClock clock;
    Session session{sim, settings, regional, frontend, clock};
    ScratchFolder folder;
    RunOptions options;
    options.autosave = false;
    if (!RunCase(session, options).Finished()) {
        state.SkipWithError("the coal case did not run to a solved case");
        return;
    }
    options.folder = folder.path;
    const std::string path = AutosavePath(options, LastAutosaveName);
    for (auto _ : state) {
        if (!WriteSimulationFile(session, path).ok) {
            state.SkipWithError("LAST.kos could not be written");
            break;
        }
    }
}
void BM_RunCoalCaseNoAutosave(benchmark::State& state) { RunCoalCase(state, false); }

// Example 1 without autosaves, as it stands (range 0: the Newton iteration converges), and at
// 2.17 kmol of oxygen, 0.37 kmol of steam and 10.7 bar (range 1), where the Newton iteration
// ends at a root with negative fractions and the damped iteration solves it from the start.
void BM_RunExamplePoint(benchmark::State& state)
{
    SimulationCase read;
    ProgramSettings settings = korvix::test::CoalCaseSettings();
    Regional regional;
    SilentFrontend frontend;
    NoClock clock;
    Session reader{read, settings, regional, frontend, clock};
    ResetAll(read, frontend);
    std::string path = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";
    if (!ReadSimulationFile(reader, path, "")) {
        state.SkipWithError("example 1 could not be read");
        return;
    }
    if (state.range(0) == 1) {
        read.stream[2].ratio = 2.17;
        read.stream[3].ratio = 0.37;
        read.stream[Product1].P = 10.7;
    }
    SimulationCase sim;
    Session session{sim, settings, regional, frontend, clock};
    RunOptions options;
    options.autosave = false;
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim = read;
        state.ResumeTiming();
        const RunOutcome out = RunCase(session, options);
        if (out.status != RunStatus::Converged) {
            state.SkipWithError("the point did not converge");
            break;
        }
        iterations = out.iterations;
    }
    state.counters["iterations"] = iterations;
}

}  // namespace

BENCHMARK(BM_RunCoalCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunCoalCaseNoAutosave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteLastAutosave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunExamplePoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
