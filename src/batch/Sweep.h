// The sweep engine: one run per combination of the varied values, in blocks on threads of their
// own, each thread with its own case, the rows handed back in the order of the points. Every
// front end (the batch program, a study window, the Python module) runs sweeps through it.
#pragma once
#include "batch/SweepPlan.h"
#include "batch/VaryRange.h"
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "solver/RunDriver.h"
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvix::batch {

// What one point gives: its CSV row (also as cells), its line for the summary, and the messages
// of its runs (each line after the sweep's message prefix).
struct PointRow {
    std::string csv, report, messages;
    std::vector<std::string> cells;
    RunStatus status = RunStatus::Interrupted;
    int iterations = 0;
    double Chi = 0;
    // What SweepSetup::measure gave on the point's solved case, NaN for a point that did not
    // converge; empty when nothing was measured or the point did not run.
    std::vector<double> measured;
};

// What a sweep runs and how.
struct SweepSetup {
    const SimulationCase& start;  // the case as read: the start values of every block
    std::vector<VaryRange> vary;
    const ProgramSettings& settings;
    const Regional& regional;      // of the summary lines
    const Regional& fileRegional;  // of the CSV cells (see FileRegional)
    int jobs = 0;                  // threads; 0: one per processor core this process may use
    int shard = 0, shards = 0;     // part shard of shards; 0/0: the whole sweep
    // Set by the owner to stop the sweep: the points running finish their current iteration as
    // interrupted, no further point starts. nullptr: never.
    const std::atomic<bool>* interrupt = nullptr;
    std::string messagePrefix;  // in front of each message line of a point ("korvix-cli: ")
    // Measures what a front end looks at on the case of each point as its run left it, on the
    // point's own thread (so it must only read the case it is given). Empty: nothing is measured.
    std::function<std::vector<double>(const SimulationCase&)> measure;
};

// Where the rows of a sweep go. Every call comes from the thread that called RunSweep.
class SweepSink {
public:
    virtual ~SweepSink() = default;
    // A note on the sweep itself (fewer threads than asked for).
    virtual void Note(const std::string& text) = 0;
    // The row of a point, in the order of the points.
    virtual void Row(const PointRow& row) = 0;
    // After the rows of each block; false stops the sweep (an output failed).
    virtual bool BlockDone() = 0;
    // Points done and points that did not converge so far; a few times a second while waiting.
    virtual void Progress(std::size_t done, std::size_t failed) = 0;
};

// How a sweep ended.
struct SweepTotals {
    std::size_t points = 0;                 // of the part run
    std::size_t converged = 0;              // points converged to a physical root
    std::size_t rowsDone = 0;               // rows of points that finished, before the first that did not
    bool interrupted = false;               // the rows end at a point that did not finish (the last row says so)
    bool stopped = false;                   // the sink stopped the sweep
    bool noThreads = false;                 // not one thread could be started: no row was given
    std::optional<RunStatus> firstFailure;  // of the first point that did not converge
};

// Runs the sweep (or its part) and hands the rows to sink in order; the interrupted rows end at
// the first point that did not finish, followed by the row of the point not run after it.
SweepTotals RunSweep(const SweepSetup& setup, SweepSink& sink);

// The lines of a sweep's CSV file (not a shard's) around its rows: the captions and the units
// first, and last "End of export file", or after an interrupt the line that says the file is
// incomplete. The cells use the separators of fileRegional (see FileRegional).
std::vector<std::string> SweepCsvHead(const SimulationCase& sim, const std::vector<VaryRange>& vary,
                                      const Regional& fileRegional);
std::string SweepCsvEnd(const SweepTotals& totals);

// The progress of a sweep: "D of N points done, F failed, about 3 min 20 s left" (the time
// left from the time per point so far; "time left not known yet" before the first point).
std::string SweepProgressText(std::size_t done, std::size_t failed, std::size_t total, double elapsedSeconds);
// "about 1 h 05 min left", "about 3 min 20 s left", "about 12 s left".
std::string TimeLeftText(double seconds);

// The captions and units of the sweep's CSV columns: the horizontal layout's, the varied
// quantities', then Status, Iterations, Chi, Message and Start.
std::vector<std::string> SweepCaptions(const SimulationCase& sim, const std::vector<VaryRange>& vary);
std::vector<std::string> SweepUnits(const std::vector<VaryRange>& vary);

// Why a range cannot be swept: it varies an unknown of the case ("" when none does).
std::string VariedUnknownMessage(const SimulationCase& sim, const std::vector<VaryRange>& vary);

// Sets a varied quantity, typed in °C for a temperature. A mole fraction of a stream with fixed
// composition takes its mass fractions along, which the input check compares.
void SetVaried(SimulationCase& sim, int id, double typed);

// The processor cores this process may run on (see Cores.cpp).
std::size_t AvailableCores();

}  // namespace korvix::batch
