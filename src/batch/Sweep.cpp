// The sweep: one run per combination of the varied values, collected as rows of the horizontal
// CSV layout. The points are run in blocks, each block on a thread of its own with its own case;
// within a block each point starts from the solution of the point before it, and a point that
// fails from there is run once more from the case's own start values. The rows go to the sink
// in the order of the points as soon as the blocks before them are done.
#include "batch/Sweep.h"
#include "batch/BatchFrontend.h"
#include "batch/Summary.h"
#include "casemodel/Clock.h"
#include "casemodel/Session.h"
#include "casemodel/Trimmed.h"
#include "files/CsvExport.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

namespace korvix::batch {

namespace {

// Blocks a thread may run ahead of the file, per thread: enough to keep every thread busy while
// a slow block holds up the file, and a bound on the rows held in memory.
constexpr std::size_t BlocksAheadPerThread = 4;
// How often the file's side wakes up to redraw the progress line and look for Ctrl+C.
constexpr auto ProgressInterval = std::chrono::milliseconds(200);

std::string UnitOf(int id)
{
    switch (ItemOf(id)) {
    case ItemTemperature: return "°C";
    case ItemPressure: return "bar";
    case ItemRatio: return "kmol";
    case ItemHeat: return "MJ";
    default: return IsApproachVary(id) ? "K" : "mol frac.";
    }
}

// A text for one unquoted cell: no separator and no line break in it.
std::string CellText(std::string text, const std::string& separator)
{
    for (char& ch : text)
        if (ch == separator[0] || ch == '\r' || ch == '\n') ch = ' ';
    return text;
}

bool HasFractionUnknown(const SimulationCase& sim, int s)
{
    for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i) {
        const int id = sim.ListV[static_cast<std::size_t>(i)];
        if (StreamOf(id) == s && ItemOf(id) >= 1 && ItemOf(id) <= ComponentCount) return true;
    }
    return false;
}

}  // namespace

void SetVaried(SimulationCase& sim, int id, double typed)
{
    if (IsApproachVary(id)) {
        SetApproach(sim, id - ApproachVaryBase, typed);  // within ±1000 K, as --vary checked
        return;
    }
    const int item = ItemOf(id);
    SetVariable(sim, id, item == ItemTemperature ? ToKelvin(typed) : typed);
    if (item >= 1 && item <= ComponentCount && !HasFractionUnknown(sim, StreamOf(id)))
        MoleToMassFractions(sim, StreamOf(id));
}

namespace {

// The message of a point: what went wrong, or the warnings of a run that converged.
std::string PointMessage(const Session& session, const RunOutcome& outcome, const std::vector<std::string>& messages)
{
    if (const std::string note = StalledAtFloorNote(session, outcome); !note.empty())
        return MaxIterationsMessage + " / " + note;
    if (outcome.status == RunStatus::Converged) {
        std::string text;
        for (const auto& w : outcome.warnings) text += (text.empty() ? "" : " / ") + w;
        return text;
    }
    if (outcome.status == RunStatus::CheckFailed)
        return CheckMessage(session.sim, session.regional, outcome.checkResult);
    return RunMessages(messages);
}

// Where the run of a point started, and how; the text of the Start column.
enum class StartFrom { Case, PreviousPoint, CaseRetry, Continuation, Damped };

std::string StartText(StartFrom start)
{
    switch (start) {
    case StartFrom::Case: return "case";
    case StartFrom::PreviousPoint: return "previous point";
    case StartFrom::CaseRetry: return "case (retry)";
    case StartFrom::Continuation: return "continuation";
    case StartFrom::Damped: return "case (damped Newton)";
    }
    return "case";
}

// How the try from a start is described in the note of a point that another start solved.
std::string TryText(StartFrom start)
{
    switch (start) {
    case StartFrom::Case:
    case StartFrom::CaseRetry: return "from the case's start values";
    case StartFrom::PreviousPoint: return "from the previous point";
    case StartFrom::Continuation: return "by continuation from the case's solution";
    case StartFrom::Damped: return "damped Newton";
    }
    return "";
}

// Which of two runs of a point tells more: a converged run, then one at a root that is not
// physical, then one that finished at MAXIT.
int Rank(RunStatus status)
{
    switch (status) {
    case RunStatus::Converged: return 4;
    case RunStatus::NotPhysical: return 3;
    case RunStatus::IterationLimit: return 2;
    default: return 1;
    }
}

// The rows of one block; fewer than its points when the sweep was interrupted during it.
struct BlockResult {
    std::vector<PointRow> rows;
    bool finished = false;
};

// What every thread of the sweep reads and none changes.
struct SweepShared {
    const SweepPlan& plan;
    const SweepSetup& setup;
    const SimulationCase& start;  // the case as read: the start values of every block
    // The case solved with its own inputs (converged to a physical root), from which each block
    // reaches its first point by continuation; nullptr when the case does not solve so.
    const SimulationCase* solved;
    std::vector<double> caseValues;  // the varied quantities as the case gives them (°C for a temperature)
    const ProgramSettings& settings;
    const Regional& regional;      // of the summary on standard output
    const Regional& fileRegional;  // of the file
    std::string separator;
    std::atomic<bool> stop{false};  // the file failed: no further points
    std::atomic<std::size_t> done{0}, failed{0};
};

// The varied values as the summary line shows them: "224=1.8 522=1400".
std::string PointText(const SweepShared& shared, const std::vector<double>& point)
{
    std::string text;
    for (std::size_t k = 0; k < point.size(); ++k) {
        if (k > 0) text += ' ';
        text += std::to_string(shared.setup.vary[k].id);
        text += '=';
        text += Trimmed(GeneralNumber(point[k], NumberSeparator(shared.regional)));
    }
    return text;
}

// The row of a point the sweep did not get to run because it was interrupted.
PointRow NotRunRow(const SweepShared& shared, std::size_t p)
{
    const std::vector<double> point = shared.plan.Values(p);
    std::vector<std::string> cells(static_cast<std::size_t>(HorizontalCsvColumns));
    for (double v : point) cells.push_back(GeneralNumber(v, NumberSeparator(shared.fileRegional)));
    for (const char* cell : {"interrupted", "0", "", "interrupted before it ran", ""}) cells.push_back(cell);
    PointRow row;
    row.csv = JoinCsvCells(cells, shared.separator);
    row.report = "point " + std::to_string(p + 1) + " of " + std::to_string(shared.plan.Points()) + ": " +
                 PointText(shared, point) + " -> interrupted before it ran";
    row.cells = std::move(cells);
    return row;
}

// The case, the frontend and the session of one thread: no two threads share a case.
class PointRunner {
public:
    explicit PointRunner(SweepShared& shared)
            : m_shared(shared), m_settings(shared.settings), m_frontend(m_messages),
              m_sim(std::make_unique<SimulationCase>()),
              m_neighbour(std::make_unique<SimulationCase>()), m_session{*m_sim, m_settings, shared.regional,
                                                                         m_frontend, m_clock}
    {
        m_frontend.SetQuiet(true);
    }

    void RunBlock(PointRange block, BlockResult& result);

private:
    // One run of a point and what its row needs.
    struct Attempt {
        RunStatus status = RunStatus::Aborted;
        int iterations = 0;
        double Chi = 0;
        std::vector<std::string> values;  // the 44 cells of the horizontal layout
        std::vector<double> measured;     // of SweepSetup::measure
        std::string message;
    };

    Attempt Run(const SimulationCase& from, const std::vector<double>& point,
                SolveStrategy strategy = SolveStrategy::NewtonOnly);
    // The first point of a block, reached from the case's solution by continuation: the varied
    // values move from the case's towards the point's in steps, each solved from the solution
    // of the step before; a step that does not converge to a physical root is halved, down to
    // 1/64 of the way. Nothing when the case has no solution or a step got too short.
    std::optional<Attempt> Continue(const std::vector<double>& point);
    PointRow Row(std::size_t p, const std::vector<double>& point, const Attempt& a, StartFrom start,
                 const std::string& note, std::string messages) const;
    std::string TakeMessages()
    {
        std::string text = m_messages.str();
        m_messages.str("");
        return text;
    }

    SweepShared& m_shared;
    ProgramSettings m_settings;
    std::ostringstream m_messages;
    BatchFrontend m_frontend;
    SystemClock m_clock;
    std::unique_ptr<SimulationCase> m_sim, m_neighbour;
    Session m_session;
};

PointRunner::Attempt PointRunner::Run(const SimulationCase& from, const std::vector<double>& point,
                                      SolveStrategy strategy)
{
    SimulationCase& sim = *m_sim;
    sim = from;
    for (std::size_t k = 0; k < point.size(); ++k) SetVaried(sim, m_shared.setup.vary[k].id, point[k]);
    m_frontend.ClearMessages();
    // No autosaves: their names are fixed, and the threads would write them over each other.
    const RunOutcome outcome = RunCase(m_session, RunOptions{false, "", strategy, false});
    Attempt a;
    a.status = outcome.status;
    a.iterations = outcome.iterations;
    a.Chi = outcome.Chi;
    a.message = PointMessage(m_session, outcome, m_frontend.messages());
    if (Finished(outcome.status)) a.values = HorizontalCsvValues(sim, m_shared.fileRegional);
    else a.values.assign(static_cast<std::size_t>(HorizontalCsvColumns), "");
    if (m_shared.setup.measure) {
        a.measured = m_shared.setup.measure(sim);
        // Only a physical solution is a value of the point.
        if (a.status != RunStatus::Converged) a.measured.assign(a.measured.size(), std::nan(""));
    }
    return a;
}

PointRow PointRunner::Row(std::size_t p, const std::vector<double>& point, const Attempt& a, StartFrom start,
                          const std::string& note, std::string messages) const
{
    const Regional& fileRegional = m_shared.fileRegional;
    std::string message = a.message;
    if (!note.empty()) message += (message.empty() ? "" : " / ") + note;

    std::vector<std::string> cells = a.values;
    for (double v : point) cells.push_back(GeneralNumber(v, NumberSeparator(fileRegional)));
    cells.push_back(StatusText(a.status));
    cells.push_back(std::to_string(a.iterations));
    cells.push_back(Finished(a.status) ? FormatNumber(a.Chi, "0.000E+00", fileRegional) : "");
    cells.push_back(CellText(message, m_shared.separator));
    cells.push_back(StartText(start));

    PointRow row;
    row.csv = JoinCsvCells(cells, m_shared.separator);
    row.report = "point " + std::to_string(p + 1) + " of " + std::to_string(m_shared.plan.Points()) + ": " +
                 PointText(m_shared, point) + " -> " + StatusText(a.status);
    if (a.status != RunStatus::CheckFailed)
        row.report += ", " + std::to_string(a.iterations) + " iterations, Chi " +
                      FormatNumber(a.Chi, "0.000E+00", m_shared.regional);
    if (!message.empty()) row.report += " (" + message + ")";
    row.messages = std::move(messages);
    row.cells = std::move(cells);
    row.status = a.status;
    row.iterations = a.iterations;
    row.Chi = a.Chi;
    row.measured = a.measured;
    return row;
}

std::optional<PointRunner::Attempt> PointRunner::Continue(const std::vector<double>& point)
{
    constexpr double ShortestStep = 1.0 / 64;
    if (m_shared.solved == nullptr) return std::nullopt;
    *m_neighbour = *m_shared.solved;
    const std::vector<double>& from = m_shared.caseValues;
    double t = 0, h = 1;
    while (h >= ShortestStep) {
        const double next = std::min(1.0, t + h);
        std::vector<double> values(point.size());
        for (std::size_t k = 0; k < point.size(); ++k)
            values[k] = next == 1.0 ? point[k] : from[k] + next * (point[k] - from[k]);
        Attempt a = Run(*m_neighbour, values);
        if (a.status == RunStatus::Interrupted) return a;
        // A way the input check refuses (a pressure through zero) is no way to the point.
        if (a.status == RunStatus::CheckFailed) return std::nullopt;
        if (a.status == RunStatus::Converged) {
            if (next == 1.0) return a;
            *m_neighbour = *m_sim;
            t = next;
            h = std::min(2 * h, 1.0);
        } else {
            h /= 2;
        }
    }
    return std::nullopt;
}

void PointRunner::RunBlock(PointRange block, BlockResult& result)
{
    const SimulationCase& start = m_shared.start;
    bool haveNeighbour = false;
    for (std::size_t p = block.first; p < block.first + block.count; ++p) {
        if (m_shared.stop || InterruptSet(m_shared.setup.interrupt)) break;
        const std::vector<double> point = m_shared.plan.Values(p);
        std::string messages;
        std::vector<std::string> notes;
        std::optional<Attempt> best;
        StartFrom from = StartFrom::Case;
        // Keeps the better of the tries; true when the point is solved or interrupted.
        const auto take = [&](std::optional<Attempt> a, StartFrom start) {
            messages += TakeMessages();
            if (!a) return false;
            // The input check of the case's own start values refuses the point whatever follows.
            const bool refused = a->status == RunStatus::CheckFailed &&
                                 (start == StartFrom::Case || start == StartFrom::CaseRetry);
            if (best && a->status != RunStatus::Interrupted && Rank(a->status) <= Rank(best->status)) {
                notes.push_back(TryText(start) + ": " + StatusText(a->status));
                return refused;
            }
            if (best) notes.push_back(TryText(from) + ": " + StatusText(best->status));
            best = std::move(a);
            from = start;
            return refused || best->status == RunStatus::Converged || best->status == RunStatus::Interrupted;
        };
        // The tries in order: the previous point's solution (the block's first point: its
        // continuation from the case's solution), the case's start values, then the damped
        // iteration from them. None depends on another block, so the file is the same for any
        // number of threads or shards.
        bool done = haveNeighbour ? take(Run(*m_neighbour, point), StartFrom::PreviousPoint)
                                  : take(Continue(point), StartFrom::Continuation);
        if (!done) done = take(Run(start, point), best ? StartFrom::CaseRetry : StartFrom::Case);
        if (!done) take(Run(start, point, SolveStrategy::DampedOnly), StartFrom::Damped);
        Attempt a = std::move(*best);
        // Only a point solved to a physical root leads on; the tries stop there, so its
        // solution is the case of the last run.
        if (a.status == RunStatus::Converged) {
            *m_neighbour = *m_sim;
            haveNeighbour = true;
        }
        std::string note;
        for (const auto& n : notes) note += (note.empty() ? "" : " / ") + n;
        result.rows.push_back(Row(p, point, a, from, note, std::move(messages)));
        if (a.status != RunStatus::Converged) ++m_shared.failed;
        ++m_shared.done;
        if (a.status == RunStatus::Interrupted) break;
    }
}

// Hands out the blocks in order to the threads and their results to the file.
class BlockQueue {
public:
    BlockQueue(PointRange blocks, std::size_t ahead)
            : m_next(blocks.first), m_end(blocks.first + blocks.count), m_written(blocks.first), m_ahead(ahead)
    {
    }

    // Called by each thread until it returns false.
    bool Take(std::size_t& b, BlockResult*& result)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopping || m_next >= m_end || m_next < m_written + m_ahead; });
        if (m_stopping || m_next >= m_end) return false;
        b = m_next++;
        result = &m_results[b];  // a map keeps its elements in place while others come and go
        return true;
    }
    void Done(BlockResult& result)
    {
        const std::lock_guard lock(m_mutex);
        result.finished = true;
        m_changed.notify_all();
    }

    // The result of block b once it is finished, waiting up to the interval; nullopt while it runs.
    std::optional<BlockResult> Wait(std::size_t b, std::chrono::milliseconds interval)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, interval, [&] { return Finished(b); });
        if (!Finished(b)) return std::nullopt;
        BlockResult result = std::move(m_results[b]);
        m_results.erase(b);
        m_written = b + 1;
        m_changed.notify_all();
        return result;
    }
    // No further blocks are handed out.
    void Stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_changed.notify_all();
    }

private:
    bool Finished(std::size_t b) const
    {
        const auto it = m_results.find(b);
        return it != m_results.end() && it->second.finished;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next, m_end, m_written, m_ahead;
    bool m_stopping = false;
    std::map<std::size_t, BlockResult> m_results;  // blocks handed out and not yet written
};

// The case solved with its own inputs, where the continuation of every block begins; nullptr
// when it does not converge to a physical root.
std::unique_ptr<SimulationCase> SolvedCase(const SimulationCase& start, const ProgramSettings& settings,
                                           const Regional& regional, const std::atomic<bool>* interrupt)
{
    auto sim = std::make_unique<SimulationCase>(start);
    ProgramSettings runSettings = settings;
    std::ostringstream messages;
    BatchFrontend frontend(messages, "", interrupt);
    frontend.SetQuiet(true);
    SystemClock clock;
    Session session{*sim, runSettings, regional, frontend, clock};
    if (RunCase(session, RunOptions{false, "", SolveStrategy::NewtonThenDamped, false}).status != RunStatus::Converged)
        return nullptr;
    return sim;
}

// The varied quantities as the case gives them, in the units --vary takes.
std::vector<double> CaseValues(const SimulationCase& sim, const std::vector<VaryRange>& vary)
{
    std::vector<double> values;
    for (const auto& r : vary) {
        if (IsApproachVary(r.id)) {
            // No approach is an approach of 0 K.
            values.push_back(
                sim.approach[static_cast<std::size_t>(r.id - ApproachVaryBase - EqHeatBalance)].value_or(0.0));
            continue;
        }
        const double v = GetVariable(sim, r.id);
        values.push_back(ItemOf(r.id) == ItemTemperature ? ToCelsius(v) : v);
    }
    return values;
}

}  // namespace

std::vector<std::string> SweepCaptions(const SimulationCase& sim, const std::vector<VaryRange>& vary)
{
    std::vector<std::string> captions = HorizontalCsvCaptions();
    for (const auto& r : vary)
        captions.push_back(IsApproachVary(r.id) ? "Approach " + std::to_string(r.id - ApproachVaryBase)
                                                : Trimmed(VariableLabel(sim, r.id)));
    for (const char* extra : {"Status", "Iterations", "Chi", "Message", "Start"}) captions.push_back(extra);
    return captions;
}

namespace {

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string TimeLeftText(double seconds)
{
    const long long s = std::llround(std::max(0.0, seconds));
    if (s >= 3600) return "about " + std::to_string(s / 3600) + " h " + TwoDigits(s % 3600 / 60) + " min left";
    if (s >= 60) return "about " + std::to_string(s / 60) + " min " + TwoDigits(s % 60) + " s left";
    return "about " + std::to_string(s) + " s left";
}

std::string SweepProgressText(std::size_t done, std::size_t failed, std::size_t total, double elapsedSeconds)
{
    std::string line = std::to_string(done) + " of " + std::to_string(total) + " points done, " +
                       std::to_string(failed) + " failed, ";
    if (done == 0) return line + "time left not known yet";
    return line + TimeLeftText(elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done));
}

std::vector<std::string> SweepCsvHead(const SimulationCase& sim, const std::vector<VaryRange>& vary,
                                      const Regional& fileRegional)
{
    const std::string separator = CsvSeparator(fileRegional);
    return {JoinCsvCells(SweepCaptions(sim, vary), separator), JoinCsvCells(SweepUnits(vary), separator)};
}

std::string SweepCsvEnd(const SweepTotals& totals)
{
    return totals.interrupted ? IncompleteLine(totals.rowsDone, totals.points) : "End of export file";
}

std::vector<std::string> SweepUnits(const std::vector<VaryRange>& vary)
{
    std::vector<std::string> units = HorizontalCsvUnits();
    for (const auto& r : vary) units.push_back(UnitOf(r.id));
    for (int k = 0; k < 5; ++k) units.push_back("");
    return units;
}

std::string VariedUnknownMessage(const SimulationCase& sim, const std::vector<VaryRange>& vary)
{
    for (const auto& r : vary)
        for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i)
            if (sim.ListV[static_cast<std::size_t>(i)] == r.id)
                return "--vary " + r.text + ": " + std::to_string(r.id) + " (" + Trimmed(VariableLabel(sim, r.id)) +
                       ") is an unknown of the case; vary a quantity the case gives";
    return "";
}

SweepTotals RunSweep(const SweepSetup& setup, SweepSink& sink)
{
    const SimulationCase& sim = setup.start;
    const SweepPlan plan(setup.vary);
    // The blocks of the shard, numbered 0.. here; ShardBlock gives each its number in the sweep.
    const BlockLayout& layout = plan.Layout();
    const PointRange blocks{0, layout.ShardBlockCount(setup.shard, setup.shards)};
    const auto blockOf = [&](std::size_t i) { return plan.Block(layout.ShardBlock(setup.shard, setup.shards, i)); };
    SweepTotals totals;
    totals.points = layout.ShardPointCount(setup.shard, setup.shards);

    const std::unique_ptr<SimulationCase> solved = SolvedCase(sim, setup.settings, setup.regional, setup.interrupt);
    SweepShared shared{plan,
                       setup,
                       sim,
                       solved.get(),
                       CaseValues(sim, setup.vary),
                       setup.settings,
                       setup.regional,
                       setup.fileRegional,
                       CsvSeparator(setup.fileRegional)};
    std::size_t threads = setup.jobs > 0 ? static_cast<std::size_t>(setup.jobs) : AvailableCores();
    threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(blocks.count, 1));
    BlockQueue queue(blocks, BlocksAheadPerThread * threads);
    std::vector<std::thread> workers;
    try {
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back([&shared, &queue, &blockOf] {
                PointRunner runner(shared);
                std::size_t b = 0;
                BlockResult* result = nullptr;
                while (queue.Take(b, result)) {
                    runner.RunBlock(blockOf(b), *result);
                    queue.Done(*result);
                }
            });
    } catch (const std::system_error& e) {
        // The system gives no more threads (a --jobs far beyond the machine): go on with those
        // there are, which give the same file.
        sink.Note("--jobs " + std::to_string(threads) + ": only " + std::to_string(workers.size()) +
                  " threads could be started (" + e.what() + ")");
        if (workers.empty()) {
            totals.noThreads = true;
            return totals;
        }
    }

    bool interrupted = false;
    // Hands on the rows of a block in order; false after the row of a point that did not finish.
    const auto write = [&](const BlockResult& result, PointRange block) {
        for (const PointRow& row : result.rows) {
            sink.Row(row);
            if (row.status == RunStatus::Interrupted) return false;
            ++totals.rowsDone;
            if (row.status == RunStatus::Converged) ++totals.converged;
            else if (!totals.firstFailure) totals.firstFailure = row.status;
        }
        if (result.rows.size() < block.count) {
            sink.Row(NotRunRow(shared, block.first + result.rows.size()));
            return false;
        }
        return true;
    };

    std::size_t b = blocks.first;
    const std::size_t end = blocks.first + blocks.count;
    while (b < end && !interrupted && !shared.stop) {
        const std::optional<BlockResult> result = queue.Wait(b, ProgressInterval);
        if (!result) {
            if (InterruptSet(setup.interrupt)) break;
            sink.Progress(shared.done, shared.failed);
            continue;
        }
        interrupted = !write(*result, blockOf(b));
        if (!sink.BlockDone()) shared.stop = true;
        ++b;
        sink.Progress(shared.done, shared.failed);
    }
    queue.Stop();
    for (auto& w : workers) w.join();
    // Interrupted: the threads have finished the points they were running; the rows go on in
    // order up to the first point that did not finish.
    if (InterruptSet(setup.interrupt) && !interrupted && !shared.stop && b < end) {
        for (; b < end && !interrupted; ++b) {
            const std::optional<BlockResult> result = queue.Wait(b, std::chrono::milliseconds(0));
            interrupted = !write(result ? *result : BlockResult{}, blockOf(b));
        }
    }
    totals.interrupted = interrupted;
    totals.stopped = shared.stop;
    return totals;
}

}  // namespace korvix::batch
