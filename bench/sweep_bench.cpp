// The sweep engine on one thread: points per second of example 1's oxygen × steam grid (the rows
// made as korvix-cli makes them, handed to a sink that keeps only their count), and the cost of
// reading the case file, the reading a batch run starts with.
#include "batch/Sweep.h"
#include "casemodel/Clock.h"
#include "files/SimulationFile.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace korvix;

// Both times are constants, so nothing the session does with its clock depends on the moment of
// the run.
class NoClock : public Clock {
public:
    double SecondsOfDay() override { return 0.0; }
    DateTime Now() override { return DateTime{2026, 1, 1, 0, 0, 0}; }
};

class CountingSink : public batch::SweepSink {
public:
    std::size_t rows = 0, bytes = 0;
    void Note(const std::string&) override {}
    void Row(const batch::PointRow& row) override
    {
        ++rows;
        bytes += row.csv.size();
    }
    bool BlockDone() override { return true; }
    void Progress(std::size_t, std::size_t) override {}
};

struct Example {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    SilentFrontend frontend;
    NoClock clock;
    // Declared after the five members it is built from, because members are initialised in the
    // order of declaration. Reading through the session fills sim, which the benchmark then hands
    // to the sweep.
    Session session{sim, settings, regional, frontend, clock};
    bool read = false;

    Example()
    {
        settings.MAXIT = 50;
        settings.TOLABS = 1E-10;
        settings.TOLREL = 0.01;
        ResetAll(sim, frontend);
        std::string path = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";
        read = ReadSimulationFile(session, path, "");
    }
};

batch::VaryRange Range(int id, double from, double to, double step)
{
    batch::VaryRange r;
    r.id = id;
    r.from = from;
    r.to = to;
    r.step = step;
    return r;
}

// 21 × 16 points: oxygen 1.5..2.5 kmol in steps of 0.05, steam 0.2..0.575 in steps of 0.025.
void BM_SweepPointsOneThread(benchmark::State& state)
{
    // Built before the loop, so the reset and the reading of the file stay out of the measured
    // time.
    Example example;
    if (!example.read) {
        state.SkipWithError("example 1 could not be read");
        return;
    }
    const Regional fileRegional = FileRegional(example.regional);
    // The members are filled by position, so the values must keep the order in which SweepSetup
    // declares them. The two ranges span 21 × 16 = 336 points.
    const batch::SweepSetup setup{example.sim,
                                  {Range(224, 1.5, 2.5, 0.05), Range(324, 0.2, 0.575, 0.025)},
                                  example.settings,
                                  example.regional,
                                  fileRegional,
                                  1,
                                  0,
                                  0,
                                  nullptr,
                                  "",
                                  {}};
    std::size_t points = 0;
    for (auto _ : state) {
        // A new sink for each pass starts at zero rows, so adding its count below takes each pass
        // once.
        CountingSink sink;
        const batch::SweepTotals totals = batch::RunSweep(setup, sink);
        // One point that does not converge ends the benchmark with an error, before the rows of
        // that pass are added.
        if (totals.converged != totals.points) {
            state.SkipWithError("a point of the grid did not converge");
            break;
        }
        points += sink.rows;
    }
    // kIsRate divides the total by the measured time, which UseRealTime below makes wall-clock
    // time: 3360 rows in 2 s show as 1680 points/s.
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SweepPointsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadExampleCase(benchmark::State& state)
{
    Example example;
    std::string path = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";
    for (auto _ : state) {
        // The case is not reset between passes: each one reads over the case the constructor or
        // the pass before has filled.
        if (!ReadSimulationFile(example.session, path, "")) {
            state.SkipWithError("example 1 could not be read");
            break;
        }
    }
}
BENCHMARK(BM_ReadExampleCase)->Unit(benchmark::kMicrosecond);

}  // namespace
