// The Python module korvix._korvix: the case, its files and its run, sweeps, the fuel
// calculation and the property functions, on the same core and batch functions as korvix-cli.
// Everything the user passes is checked here before the core sees it, and every failure is a
// korvix.Error with the program's own message. Runs and sweeps release the GIL while the core
// solves; each case is guarded by its own lock, so threads may share one.
#include "batch/BatchFrontend.h"
#include "batch/BatchSettings.h"
#include "batch/CaseFiles.h"
#include "batch/Summary.h"
#include "batch/Sweep.h"
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/Trimmed.h"
#include "files/CaseCommands.h"
#include "files/CsvExport.h"
#include "files/FieldFormat.h"
#include "files/FuelFile.h"
#include "files/FuelReport.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include "solver/EquilibriumComparison.h"
#include "solver/InputCheck.h"
#include "solver/RunDriver.h"
#include "solver/Structure.h"
#include "streams/Balances.h"
#include "streams/FuelCalculation.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace korvix::python {

namespace {

// A failure the user is told about; raised in Python as korvix.Error.
class KorvixError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a branch of a function that returns a value, as in ComponentOf. It
// touches no Python object, so it may also be called while the GIL is released.
[[noreturn]] void Fail(const std::string& message) { throw KorvixError(message); }

// Entry 0 is a filler so that a stream number indexes its name directly: 5 is "Product 1".
const std::array<std::string, StreamCount + 1> StreamNames{"",          "Feed 1",    "Feed 2",   "Feed 3",
                                                           "Feed 4",    "Product 1", "Product 2", "Product 3"};

// The component table every case starts with, for the property functions.
const ComponentTable& BuiltInTable()
{
    // Filled once, on the first call, and only read afterwards, so calls from several threads can
    // share it. The property functions therefore do not depend on any case.
    static const ComponentTable table = [] {
        ComponentTable t;
        FillComponentTable(t);
        return t;
    }();
    return table;
}

// Blanks around the table's text are cut off, so that ComponentOf can compare it directly with
// what the user typed.
std::string Formula(const ComponentTable& Data, int c) { return Trimmed(Data[c].formula); }

void CheckComponent(int c)
{
    if (c < 1 || c > ComponentCount)
        Fail("component " + std::to_string(c) + " is no component; use 1.." + std::to_string(ComponentCount));
}

// A component by its number or its formula ("CO2").
int ComponentOf(const py::handle& item)
{
    // The comparison with the formulas is exact, so upper and lower case and blanks in the given
    // name matter. Anything but a string has to convert to an integer.
    if (py::isinstance<py::str>(item)) {
        const std::string name = item.cast<std::string>();
        for (int c = 1; c <= ComponentCount; ++c)
            if (Formula(BuiltInTable(), c) == name) return c;
        Fail("'" + name + "' is no component formula");
    }
    const int c = item.cast<int>();
    CheckComponent(c);
    return c;
}

void RequireKelvin(double T)
{
    // Infinity passes T > 0 and is stopped by isfinite; zero and negative values are stopped by
    // the second test.
    if (!std::isfinite(T) || !(T > 0)) Fail("a temperature above 0 K is needed");
}

// The one case of a Python Case object, with the session it runs in: settings as korvix-cli
// reads them, the machine's regional values, messages collected instead of shown.
class CaseHandle {
public:
    // The case is built in the initializer list, before m_session, whose initializer dereferences
    // m_sim. The body then fills the case and loads the default settings, so a handle is ready to
    // run once constructed.
    CaseHandle() : m_sim(std::make_unique<SimulationCase>())
    {
        InitializeCase(*m_sim);
        LoadSettings("");
    }

    // The batch settings from the file at path; "" for the desktop program's file when it exists.
    void LoadSettings(const std::string& path)
    {
        std::string file = path;
        if (!file.empty()) {
            // A file the user named must be readable, and this is settled before any setting is
            // touched, so a wrong path leaves the present settings as they are.
            if (const std::string unreadable = batch::UnreadableMessage(file, "the settings file ");
                !unreadable.empty())
                Fail(unreadable);
        } else {
            file = batch::FindBatchSettingsFile();
        }
        // Messages from earlier work are dropped first, because whatever the frontend holds after
        // loading is added to the notes of this file.
        m_frontend.ClearMessages();
        m_settingsNotes = batch::LoadBatchSettings(m_settings, file, m_regional, m_frontend);
        for (const auto& m : m_frontend.messages()) m_settingsNotes.push_back(m);
    }

    // Wait for this lock only with the GIL released, through LockCase or inside a
    // gil_scoped_release block. A thread that waits for it with the GIL can block the holder for
    // ever, if the holder needs the GIL to go on.
    std::mutex& lock() { return m_lock; }
    SimulationCase& sim() { return *m_sim; }
    ProgramSettings& settings() { return m_settings; }
    const Regional& regional() const { return m_regional; }
    Session& session() { return m_session; }
    batch::BatchFrontend& frontend() { return m_frontend; }
    const std::vector<std::string>& settingsNotes() const { return m_settingsNotes; }
    std::string path;  // the file the case was read from, as the summary names it

    // The messages shown since the last call, then cleared.
    std::vector<std::string> TakeMessages()
    {
        // The messages are copied out before the frontend is cleared. The text stream behind the
        // frontend is emptied as well, so its contents do not pile up over many runs.
        std::vector<std::string> messages = m_frontend.messages();
        m_frontend.ClearMessages();
        m_text.str("");
        return messages;
    }

    std::unique_ptr<CaseHandle> Copy()
    {
        // The guard is declared outside the inner block so that the lock is still held after the
        // GIL has been taken back; only the waiting happens without the GIL.
        std::unique_lock guard(m_lock, std::defer_lock);
        {
            const py::gil_scoped_release release;
            guard.lock();
        }
        // The new handle is complete, with a session tied to its own case and settings. Contents
        // are assigned into those objects rather than replacing them, so that session stays valid.
        // The settings its constructor loaded are overwritten by those of this case.
        auto copy = std::make_unique<CaseHandle>();
        copy->sim() = *m_sim;
        copy->m_settings = m_settings;
        copy->m_settingsNotes = m_settingsNotes;
        copy->path = path;
        return copy;
    }

private:
    std::mutex m_lock;
    std::unique_ptr<SimulationCase> m_sim;
    ProgramSettings m_settings;
    Regional m_regional = ReadRegional();
    std::ostringstream m_text;
    batch::BatchFrontend m_frontend{m_text};
    SystemClock m_clock;
    // Members are initialized in the order they are declared, so the session must stay below the
    // case, settings, regional values, frontend and clock it is given. For the same reason m_text
    // stands before m_frontend.
    Session m_session{*m_sim, m_settings, m_regional, m_frontend, m_clock};
    std::vector<std::string> m_settingsNotes;
};

// The case's lock, waited for without the GIL, so that other Python threads go on meanwhile.
std::unique_lock<std::mutex> LockCase(CaseHandle& h)
{
    // The returned lock is taken before the release object is destroyed, so the caller gets both
    // the lock and the GIL. For a moment the thread holds the lock while it waits for the GIL,
    // which is why no other thread may wait the other way round.
    const py::gil_scoped_release release;
    return std::unique_lock<std::mutex>(h.lock());
}

// The messages of a failed step, joined for the exception.
std::string Joined(const std::vector<std::string>& messages, const std::string& fallback)
{
    // Two messages "a" and "b" become "a / b"; the fallback is used only when no text came out at
    // all.
    std::string text;
    for (const auto& m : messages) text += (text.empty() ? "" : " / ") + m;
    return text.empty() ? fallback : text;
}

// A VariableId from an id or a (stream, item) pair; stream 1..7 or its name, item 1..21 or a
// formula, or "T", "P", "ratio", "Q".
int VariableIdOf(const py::handle& key)
{
    // Both forms end in the same number, 100 * stream + item: ("Product 1", "T") gives stream 5
    // and item 22, hence 522. Every caller gets an id whose stream and item have been checked.
    int id = 0;
    if (py::isinstance<py::tuple>(key)) {
        const py::tuple pair = key.cast<py::tuple>();
        if (pair.size() != 2) Fail("give a variable as an id (522) or as (stream, item)");
        int s = 0;
        if (py::isinstance<py::str>(pair[0])) {
            const std::string name = pair[0].cast<std::string>();
            for (int k = 1; k <= StreamCount; ++k)
                if (StreamNames[static_cast<std::size_t>(k)] == name) s = k;
            if (s == 0) Fail("'" + name + "' is no stream; use Feed 1..4 or Product 1..3");
        } else {
            s = pair[0].cast<int>();
        }
        int item = 0;
        if (py::isinstance<py::str>(pair[1])) {
            const std::string name = pair[1].cast<std::string>();
            // The four names of stream quantities are tried before the formulas; any other string
            // goes to ComponentOf, which fails if it is no formula.
            if (name == "T") item = ItemTemperature;
            else if (name == "P") item = ItemPressure;
            else if (name == "ratio") item = ItemRatio;
            else if (name == "Q") item = ItemHeat;
            else item = ComponentOf(pair[1]);
        } else {
            item = pair[1].cast<int>();
        }
        // The parts are checked before they are combined, since a bad pair can add up to a good
        // id: (1, 122) would give 222, the temperature of stream 2.
        if (s < 1 || s > StreamCount) Fail("stream " + std::to_string(s) + " is no stream; use 1..7");
        if (item < 1 || item > ItemHeat) Fail("item " + std::to_string(item) + " is no item; use 1..25");
        id = 100 * s + item;
    } else {
        id = key.cast<int>();
    }
    // This check is for plain ids, which have not been looked at yet: 730 names stream 7 but item
    // 30, beyond the last item, 25.
    const int s = StreamOf(id), item = ItemOf(id);
    if (s < 1 || s > StreamCount || item < 1 || item > ItemHeat)
        Fail(std::to_string(id) +
             " is no quantity; use 100*stream + item, stream 1..7, item 1..21 (mole fraction), 22 (temperature), "
             "23 (pressure), 24 (ratio), 25 (heat)");
    return id;
}

// The streams as arrays: x and w [7, 21], T [°C], P [bar], ratio [kmol], Q [MJ].
py::dict StreamArrays(const SimulationCase& sim)
{
    // The arrays are new and filled by copying, so they keep their values when the case changes
    // later. The caller must hold the GIL, as Python objects are made here, and the case's lock
    // while the streams are read.
    py::array_t<double> x({StreamCount, ComponentCount}), w({StreamCount, ComponentCount});
    py::array_t<double> T(StreamCount), P(StreamCount), ratio(StreamCount), Q(StreamCount);
    // Unchecked access skips the bounds test on each element, so the loops below must match the
    // shapes given above.
    auto xm = x.mutable_unchecked<2>();
    auto wm = w.mutable_unchecked<2>();
    auto Tm = T.mutable_unchecked<1>(), Pm = P.mutable_unchecked<1>(), rm = ratio.mutable_unchecked<1>(),
         Qm = Q.mutable_unchecked<1>();
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[static_cast<std::size_t>(s)];
        for (int c = 1; c <= ComponentCount; ++c) {
            // The core counts streams and components from 1 and leaves entry 0 unused, while the
            // arrays count from 0: component 1 of stream 5 lands in x[4, 0].
            xm(s - 1, c - 1) = st.x[static_cast<std::size_t>(c)];
            wm(s - 1, c - 1) = st.w[static_cast<std::size_t>(c)];
        }
        // The temperature is converted here; the other quantities are passed on as the case holds
        // them.
        Tm(s - 1) = ToCelsius(st.T);
        Pm(s - 1) = st.P;
        rm(s - 1) = st.ratio;
        Qm(s - 1) = st.Q;
    }
    py::dict d;
    d["x"] = x;
    d["w"] = w;
    d["T"] = T;
    d["P"] = P;
    d["ratio"] = ratio;
    d["Q"] = Q;
    return d;
}

py::dict BalanceArrays(const BalanceTable& table)
{
    py::array_t<double> values({9, 8});
    auto v = values.mutable_unchecked<2>();
    // The table is read from index 1 in both directions and moved to index 0. The captions below
    // skip their first entry for the same reason, so that caption i belongs to row or column i of
    // the array.
    for (int r = 1; r <= 9; ++r)
        for (int j = 1; j <= 8; ++j) v(r - 1, j - 1) = table.value[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)];
    py::dict d;
    d["values"] = values;
    d["rows"] = std::vector<std::string>(BalanceRowCaptions.begin() + 1, BalanceRowCaptions.end());
    d["columns"] = std::vector<std::string>(BalanceColumnCaptions.begin() + 1, BalanceColumnCaptions.end());
    return d;
}

// Element closures [5, 2]: atoms of C, O, H, N, S fed and carried out [kmol].
py::array_t<double> ClosureArray(const SimulationCase& sim)
{
    const auto closures = batch::ElementClosures(sim);
    py::array_t<double> a({ElementTypes, 2});
    auto m = a.mutable_unchecked<2>();
    // Elements are numbered from 1 in the closures and from 0 in the array; column 0 is what goes
    // in and column 1 what comes out.
    for (int e = 1; e <= ElementTypes; ++e) {
        m(e - 1, 0) = closures[static_cast<std::size_t>(e)].in;
        m(e - 1, 1) = closures[static_cast<std::size_t>(e)].out;
    }
    return a;
}

std::vector<int> ListOf(const std::array<int, MaxListEntries + 1>& list, int n)
{
    std::vector<int> ids;
    // Entries start at 1, and the second condition keeps the loop inside the array whatever n
    // says. With n at 0 the result is an empty list.
    for (int i = 1; i <= n && i <= MaxListEntries; ++i) ids.push_back(list[static_cast<std::size_t>(i)]);
    return ids;
}

py::dict Run(CaseHandle& h, bool autosave, const std::string& folder)
{
    // The run works in two steps: the core fills these plain C++ values without the GIL, then the
    // dictionary is built with it. They are declared outside the block because the second step
    // needs them.
    RunOutcome outcome;
    std::vector<std::string> messages, summary;
    {
        py::gil_scoped_release release;
        // Declared after the release object and so destroyed before it: the lock is given up
        // before the GIL is waited for. No Python object may be touched in this block.
        const std::lock_guard guard(h.lock());
        // Leftovers of earlier calls are thrown away, so that the messages taken after the run are
        // those of this run.
        h.TakeMessages();
        outcome = RunCase(h.session(), RunOptions{autosave, folder});
        messages = h.TakeMessages();
        // Made under the same lock as the run, since it reads the session and must describe the
        // case as the run left it.
        summary = batch::SummaryLines(h.session(), outcome, outcome.warnings, h.path, batch::RunMessages(messages));
    }
    py::dict d;
    d["status"] = batch::StatusText(outcome.status);
    d["status_text"] = RunStatusText(outcome.status, outcome.method);
    d["converged"] = outcome.status == RunStatus::Converged;
    d["finished"] = outcome.Finished();
    d["method"] = outcome.method == SolveMethod::DampedNewton ? "damped Newton" : "Newton";
    d["iterations"] = outcome.iterations;
    d["chi"] = outcome.Chi;
    d["check_result"] = outcome.checkResult;
    d["warnings"] = outcome.warnings;
    d["messages"] = messages;
    d["summary"] = summary;
    // Reading the streams needs the lock again, and building arrays needs the GIL, which the block
    // above did without.
    const auto guard = LockCase(h);
    d["streams"] = StreamArrays(h.sim());
    // The balances come from the outcome and not from the case; a run that did not finish has None
    // here. The cast gives both branches of the conditional one type.
    d["balances"] = outcome.Finished() ? py::object(BalanceArrays(outcome.display.balances)) : py::none();
    d["elements"] = ClosureArray(h.sim());
    return d;
}

py::dict Sweep(CaseHandle& h, const std::vector<std::string>& ranges, int jobs)
{
    // Every range is parsed before the case is touched, so one bad text fails the whole call with
    // the parser's own message.
    std::vector<batch::VaryRange> vary;
    for (const auto& text : ranges) {
        std::string error;
        const auto r = batch::ParseVary(text, error);
        if (!r) Fail(error);
        vary.push_back(*r);
    }
    if (vary.empty()) Fail("a sweep needs at least one range to vary");
    if (jobs < 0) Fail("jobs must be 0 (one per core) or more");
    // The product is taken in floating point because whole numbers could wrap round to a small
    // count. Three ranges of a million points each give 1E18, which is above 2^53 (about 9E15) and
    // is refused.
    double points = 1;
    for (const auto& r : vary) points *= static_cast<double>(r.Count());
    if (!(points <= batch::MaxSweepPoints)) Fail("more points than a sweep can number (2^53)");

    // The sweep runs on a copy of the case as it stands, so the case stays usable meanwhile.
    std::unique_ptr<SimulationCase> start;
    ProgramSettings settings;
    {
        py::gil_scoped_release release;
        // The lock is held only while the case and its settings are copied. Both are copied under
        // one lock, so they belong together.
        const std::lock_guard guard(h.lock());
        start = std::make_unique<SimulationCase>(h.sim());
        settings = h.settings();
    }
    // Asked of the copy, so it needs no lock and judges the same case the sweep will start from.
    if (const std::string unknown = batch::VariedUnknownMessage(*start, vary); !unknown.empty()) Fail(unknown);
    const Regional fileRegional = FileRegional(h.regional());

    // Collects the rows; while it waits, looks for Ctrl+C in Python and then stops the sweep.
    class Collector : public batch::SweepSink {
    public:
        // The flag is held by reference, because the sweep is given the address of the same flag
        // and must see what Progress writes to it.
        explicit Collector(std::atomic<bool>& interrupt) : m_interrupt(interrupt) {}
        void Note(const std::string& text) override { notes.push_back(text); }
        // The row is copied into the list, to be turned into Python objects only after the sweep,
        // when the GIL is held again.
        void Row(const batch::PointRow& row) override { rows.push_back(row); }
        bool BlockDone() override { return true; }
        void Progress(std::size_t, std::size_t) override
        {
            // RunSweep is called with the GIL released, so it must be taken back for the moment
            // Python is asked about signals.
            const py::gil_scoped_acquire acquire;
            if (PyErr_CheckSignals() != 0) {
                // Setting the flag asks the sweep to stop. The Python error is kept instead of
                // thrown, so that it does not travel through the core, and is raised once RunSweep
                // has returned.
                m_interrupt = true;
                signal = py::error_already_set();
            }
        }
        std::vector<batch::PointRow> rows;
        std::vector<std::string> notes;
        std::optional<py::error_already_set> signal;

    private:
        std::atomic<bool>& m_interrupt;
    };
    std::atomic<bool> interrupt{false};
    Collector collector(interrupt);
    batch::SweepTotals totals;
    {
        py::gil_scoped_release release;
        // The setup is given the copied case, the ranges and the address of the flag; all of them
        // are locals of this function and outlive the call. A jobs value of 0 means one per core.
        const batch::SweepSetup setup{*start, vary, settings, h.regional(), fileRegional, jobs, 0, 0, &interrupt, "", {}};
        totals = batch::RunSweep(setup, collector);
    }
    // An interrupt comes before everything else: the caller gets Python's own exception, such as
    // KeyboardInterrupt, and the rows collected so far are dropped.
    if (collector.signal) throw *collector.signal;
    if (totals.noThreads) Fail(Joined(collector.notes, "no thread could be started"));

    py::list cells, status, iterations, chi, messages;
    // Each row adds one entry to each of the five lists, so index i means the same point in all of
    // them.
    for (const auto& row : collector.rows) {
        cells.append(row.cells);
        status.append(batch::StatusText(row.status));
        iterations.append(row.iterations);
        // A point that did not finish gets NaN instead of being left out, which keeps this list as
        // long as the others.
        chi.append(batch::Finished(row.status) ? row.Chi : std::nan(""));
        messages.append(row.messages);
    }
    py::dict d;
    d["captions"] = batch::SweepCaptions(*start, vary);
    d["units"] = batch::SweepUnits(vary);
    d["varied"] = static_cast<int>(vary.size());
    d["decimal"] = NumberSeparator(fileRegional);
    d["cells"] = cells;
    d["status"] = status;
    d["iterations"] = iterations;
    d["chi"] = chi;
    d["messages"] = messages;
    d["notes"] = collector.notes;
    d["converged"] = totals.converged;
    return d;
}

py::dict Check(CaseHandle& h)
{
    // Filled under the lock without the GIL; the dictionary is then built from this copy alone, so
    // the case is already free for other threads.
    SpecificationFindings f;
    {
        py::gil_scoped_release release;
        const std::lock_guard guard(h.lock());
        f = CheckSpecification(h.session());
    }
    py::dict d;
    // All three conditions are needed: a system with as many equations as unknowns can still be
    // structurally singular, and then ok is False although square is True.
    d["ok"] = f.checkResult == CheckPassed && f.square && f.structurallyRegular;
    d["check_result"] = f.checkResult;
    d["check_message"] = f.checkMessage;
    d["system"] = SystemText(f);
    d["unknowns"] = f.unknowns;
    d["equations"] = f.equations;
    d["square"] = f.square;
    d["structurally_regular"] = f.structurallyRegular;
    d["findings"] = f.Lines();
    return d;
}

py::dict Equilibrium(CaseHandle& h)
{
    EquilibriumComparison c;
    {
        py::gil_scoped_release release;
        const std::lock_guard guard(h.lock());
        // Throwing here is fine without the GIL: as the exception leaves the block, the lock is
        // given up and the GIL taken back before pybind11 turns it into a Python error.
        if (!h.sim().solved) Fail(NotSolvedForEquilibriumMessage);
        c = CompareWithFullEquilibrium(h.sim(), h.regional());
    }
    // The comparison reports its own failure in the result, and that text becomes the
    // korvix.Error.
    if (!c.ok) Fail(c.message);
    py::dict d;
    d["T"] = c.T;
    d["P"] = c.P;
    std::vector<std::string> formulas;
    std::vector<double> solved, equilibrium;
    for (const auto& r : c.rows) {
        formulas.push_back(Trimmed(r.formula));
        solved.push_back(r.solved);
        equilibrium.push_back(r.equilibrium);
    }
    d["components"] = formulas;
    // Given a size and a pointer without an owner, the array copies the numbers, so the local
    // vectors may go when the function returns.
    d["solved"] = py::array_t<double>(static_cast<py::ssize_t>(solved.size()), solved.data());
    d["equilibrium"] = py::array_t<double>(static_cast<py::ssize_t>(equilibrium.size()), equilibrium.data());
    std::vector<std::string> departures;
    for (const auto& dep : c.departures) departures.push_back(dep.text);
    d["departures"] = departures;
    d["notes"] = c.notes;
    d["lines"] = c.lines;
    return d;
}

// The fuel calculation of a fuel file, as korvix-cli fuel gives it.
py::dict Fuel(const std::string& path)
{
    if (const std::string unreadable = batch::UnreadableMessage(path, ""); !unreadable.empty()) Fail(unreadable);
    // A handle of this call's own: no other thread can reach it, so no lock is taken, and no case
    // of the user is changed.
    CaseHandle h;
    SimulationCase& sim = h.sim();
    sim.fuelCalculated = false;
    // The fuel data are reset before the file is read, so that the calculation starts from a
    // defined state.
    ResetFuelData(sim);
    int s = 1;
    // The reader gets its own copy of the name; path stays as the user gave it for the messages
    // below.
    std::string name = path;
    const ReadResult read = ReadFuelFile(h.session(), s, name, "");
    // Two different failures: read is false when the file is not taken as a fuel file at all,
    // while a damaged one was recognised but is still refused, before anything is calculated from
    // it.
    if (!read.read) Fail(path + " is not a Korvix fuel file");
    if (read.damaged()) Fail(DamagedFileMessage(path, read));
    // Messages from reading are dropped, so that the dictionary does not mix them with those of
    // the calculation.
    h.TakeMessages();
    // A calculation that fails raises nothing: ok is False, and the messages and the report are
    // still returned.
    const bool ok = CoalProperties(sim, 1, h.frontend());
    std::vector<std::string> lines;
    // The report is made of two runs of line numbers, 1..26 and 30..38, with a different last
    // argument for each. The list has 26 + 9 = 35 lines without a gap, so an index in it is not a
    // line number.
    for (int n = 1; n <= 26; ++n) lines.push_back(FuelReportLine(sim, h.regional(), n, true));
    for (int n = 30; n <= 38; ++n) lines.push_back(FuelReportLine(sim, h.regional(), n, false));
    py::dict d;
    d["ok"] = ok;
    d["messages"] = h.TakeMessages();
    d["report"] = lines;
    d["fuel_type"] = sim.fuel.fuelType;
    d["lhv_entered"] = sim.fuel.lhvEntered;
    d["lhv_correlation1"] = sim.fuel.lhvCorrelation1;
    d["lhv_correlation2"] = sim.fuel.lhvCorrelation2;
    // Taken from the table of this case, not from the built-in one.
    d["molar_mass"] = sim.Data[CompFuel].MW;
    return d;
}

} // namespace

} // namespace korvix::python

PYBIND11_MODULE(_korvix, m)
{
    using namespace korvix;
    using namespace korvix::python;
    m.doc() = "Korvix: gasification cases, their runs and sweeps, fuels and properties.";
    // From here on a KorvixError that leaves a bound function arrives in Python as korvix.Error;
    // other C++ exceptions follow pybind11's own translation.
    py::register_exception<KorvixError>(m, "Error");

    // Methods that use the case check their arguments first where they can and then take the lock,
    // so a bad argument is refused without waiting for a run in another thread.
    py::class_<CaseHandle>(m, "CaseHandle")
        .def(py::init<>())
        .def_static(
            "read",
            [](const std::string& path) {
                // The handle is not known to Python until it is returned, so reading needs no
                // lock; the GIL is released only for the reading itself.
                auto h = std::make_unique<CaseHandle>();
                std::string message;
                {
                    py::gil_scoped_release release;
                    message = batch::ReadCaseFile(h->session(), path);
                }
                // A non-empty message means the file was not read. The half-filled handle is then
                // destroyed, and Python never sees it.
                if (!message.empty()) Fail(message);
                h->path = path;
                h->TakeMessages();
                return h;
            })
        .def("copy", &CaseHandle::Copy)
        .def("load_settings", &CaseHandle::LoadSettings)
        .def_property_readonly("settings_notes", &CaseHandle::settingsNotes)
        .def_property_readonly("path", [](const CaseHandle& h) { return h.path; })
        .def_property(
            "max_iterations", [](CaseHandle& h) { return h.settings().MAXIT; },
            [](CaseHandle& h, int v) {
                // Checked before the lock is taken, so a refused value leaves the old limit in
                // place.
                if (v < 1) Fail("MAXIT must be 1 or more");
                const auto guard = LockCase(h);
                h.settings().MAXIT = v;
            })
        .def_property(
            "tol_abs", [](CaseHandle& h) { return h.settings().TOLABS; },
            [](CaseHandle& h, double v) {
                // NaN and infinity are refused by isfinite, zero and negative values by the second
                // test.
                if (!std::isfinite(v) || !(v > 0)) Fail("TOLABS must be a positive number");
                const auto guard = LockCase(h);
                h.settings().TOLABS = v;
            })
        .def_property(
            "tol_rel", [](CaseHandle& h) { return h.settings().TOLREL; },
            [](CaseHandle& h, double v) {
                if (!std::isfinite(v) || !(v > 0)) Fail("TOLREL must be a positive number");
                const auto guard = LockCase(h);
                h.settings().TOLREL = v;
            })
        .def("variable_id", [](CaseHandle&, const py::object& key) { return VariableIdOf(key); })
        .def("get",
             [](CaseHandle& h, const py::object& key) {
                 const int id = VariableIdOf(key);
                 const auto guard = LockCase(h);
                 const double v = GetVariable(h.sim(), id);
                 // Temperatures are given in °C, as in the T array of StreamArrays; other
                 // quantities are returned unchanged.
                 return ItemOf(id) == ItemTemperature ? ToCelsius(v) : v;
             })
        .def("set",
             [](CaseHandle& h, const py::object& key, double value) {
                 const int id = VariableIdOf(key);
                 if (!std::isfinite(value)) Fail("the value for " + std::to_string(id) + " is not a finite number");
                 const auto guard = LockCase(h);
                 // The value goes in through the same function that sets a varied quantity in a
                 // sweep, so set and sweep treat a number alike.
                 batch::SetVaried(h.sim(), id, value);
                 // The results no longer belong to the inputs. With this flag cleared, equilibrium
                 // and export_csv refuse until the case has been run again.
                 h.sim().solved = false;
             })
        .def("label",
             [](CaseHandle& h, const py::object& key) {
                 const int id = VariableIdOf(key);
                 const auto guard = LockCase(h);
                 return Trimmed(VariableLabel(h.sim(), id));
             })
        .def("unknowns",
             [](CaseHandle& h) {
                 const auto guard = LockCase(h);
                 // A copy of the first nV entries in their order; changing the list in Python does
                 // not change the case.
                 return ListOf(h.sim().ListV, h.sim().nV);
             })
        .def("equations",
             [](CaseHandle& h) {
                 const auto guard = LockCase(h);
                 return ListOf(h.sim().ListE, h.sim().nE);
             })
        .def("equation_label",
             [](CaseHandle& h, int eq) {
                 // EquationLabel gets only numbers of existing target functions, since this is
                 // checked first.
                 if (eq < 1 || eq > EquationCount) Fail("equation " + std::to_string(eq) + " is no target function; use 1..46");
                 const auto guard = LockCase(h);
                 return Trimmed(EquationLabel(h.sim(), eq));
             })
        .def("solved",
             [](CaseHandle& h) {
                 const auto guard = LockCase(h);
                 return h.sim().solved;
             })
        .def("streams",
             [](CaseHandle& h) {
                 const auto guard = LockCase(h);
                 return StreamArrays(h.sim());
             })
        .def("read_stream",
             [](CaseHandle& h, const std::string& path, int s) {
                 if (s < 1 || s > StreamCount) Fail("stream " + std::to_string(s) + " is no stream; use 1..7");
                 if (const std::string unreadable = batch::UnreadableMessage(path, ""); !unreadable.empty())
                     Fail(unreadable);
                 const auto guard = LockCase(h);
                 std::string name = path;
                 const ReadResult read = ReadStreamFile(h.session(), s, name, "");
                 // Taken while the lock is still held, so another thread cannot take or clear them
                 // before they are used in the error text.
                 const auto messages = h.TakeMessages();
                 if (!read.read) Fail(Joined(messages, path + " is not a Korvix stream file"));
                 if (read.damaged()) Fail(DamagedFileMessage(path, read));
                 // Reached only when the file was read undamaged; the new stream makes earlier
                 // results out of date.
                 h.sim().solved = false;
             })
        .def("approach",
             [](CaseHandle& h, int eq) -> std::optional<double> {
                 // The equilibrium relations are numbered in one block of ReactionCount, and the
                 // check keeps the index below, counted from EqHeatBalance, to their entries.
                 if (eq < EqFirstEquilibrium || eq >= EqFirstEquilibrium + ReactionCount)
                     Fail("relation " + std::to_string(eq) + " is no equilibrium relation; use 35..39");
                 const auto guard = LockCase(h);
                 // The result is optional: a relation without an approach gives None in Python.
                 return h.sim().approach[static_cast<std::size_t>(eq - EqHeatBalance)];
             })
        .def("set_approach",
             [](CaseHandle& h, int eq, double dT) {
                 const auto guard = LockCase(h);
                 // SetApproach judges both the relation and the value and returns a text when it
                 // refuses. The solved flag is cleared only after it has accepted them.
                 if (const std::string error = SetApproach(h.sim(), eq, dT); !error.empty()) Fail(error);
                 h.sim().solved = false;
             })
        .def("run", &Run, py::arg("autosave") = false, py::arg("folder") = "")
        .def("write",
             [](CaseHandle& h, const std::string& path) {
                 std::vector<std::string> messages;
                 WriteResult w;
                 {
                     py::gil_scoped_release release;
                     const std::lock_guard guard(h.lock());
                     // Emptied before saving, so that the messages returned, or joined into the
                     // error, are those of this save.
                     h.TakeMessages();
                     w = SaveSimulation(h.session(), path);
                     messages = h.TakeMessages();
                 }
                 // What the program said while saving comes first; the path and the error of the
                 // write are used only if it said nothing.
                 if (!w.ok) Fail(Joined(messages, "could not write " + path + ": " + w.error));
                 return messages;
             })
        .def("export_csv",
             [](CaseHandle& h, const std::string& path, const std::string& layout) {
                 // The two names must match exactly, capitals included; the text is passed on to
                 // ExportCsv as it is.
                 if (layout != "Vertical" && layout != "Horizontal") Fail("layout is 'Vertical' or 'Horizontal'");
                 std::vector<std::string> messages;
                 WriteResult w;
                 {
                     py::gil_scoped_release release;
                     const std::lock_guard guard(h.lock());
                     // Tested under the same lock as the export, so no other thread can change the
                     // case between the test and the writing.
                     if (!h.sim().solved) Fail("the case is not solved: run it before exporting its results");
                     h.TakeMessages();
                     w = ExportCsv(h.session(), path, layout);
                     messages = h.TakeMessages();
                 }
                 if (!w.ok) Fail(Joined(messages, "could not write " + path + ": " + w.error));
             })
        .def("check", &Check)
        .def("equilibrium", &Equilibrium)
        .def("sweep", &Sweep);

    m.def("fuel", &Fuel, py::arg("path"), "The fuel calculation of a fuel file, as korvix-cli fuel gives it.");
    m.def("components", [] {
        std::vector<std::string> names;
        // Component c stands at index c - 1 of the list, the same place as its column in the x and
        // w arrays.
        for (int c = 1; c <= ComponentCount; ++c) names.push_back(Formula(BuiltInTable(), c));
        return names;
    }, "The formulas of the 21 components, in the order of the mole fractions (component 1 first).");
    m.def("kp", [](int reaction, double T) {
        // The reaction and the temperature are both checked before Kp is called. A reaction of 0
        // or 6 is refused, not taken as the nearest one.
        if (reaction < 1 || reaction > 5) Fail("reaction " + std::to_string(reaction) + " is none of 1..5");
        RequireKelvin(T);
        return Kp(BuiltInTable(), reaction, T);
    }, py::arg("reaction"), py::arg("T"),
       "Kp of reaction 1..5 (water-gas, Boudouard, methanation, CO shift, steam reforming) at T [K],\n"
       "partial pressures in atm.");
    m.def("cp", [](const py::object& component, double T) {
        // The component is resolved first, so with both arguments wrong the error names the
        // component.
        const int c = ComponentOf(component);
        RequireKelvin(T);
        return Cp(BuiltInTable(), c, T);
    }, py::arg("component"), py::arg("T"),
       "Heat capacity [kJ/(kmol K)] of a component (1..21 or its formula) at T [K].");
    m.def("enthalpy", [](const py::object& component, double T, double P) {
        const int c = ComponentOf(component);
        RequireKelvin(T);
        // Zero is allowed here, unlike in dew_pressure's inverse below, because a component may
        // have no partial pressure at all.
        if (!std::isfinite(P) || P < 0) Fail("a pressure of 0 bar or more is needed");
        return Enthalpy(BuiltInTable(), c, T, P);
    }, py::arg("component"), py::arg("T"), py::arg("P"),
       "Molar enthalpy [kJ/kmol] with the heat of formation, of a component (1..21 or its formula) at\n"
       "T [K]; water is liquid when P, its partial pressure [bar], exceeds its dew pressure at T.");
    m.def("dew_pressure", [](double T) {
        RequireKelvin(T);
        return DewP(T);
    }, py::arg("T"), "Saturation pressure of water [bar] at T [K] (220.55 bar above the critical point).");
    m.def("dew_temperature", [](double P) {
        // There is no saturation temperature at zero pressure, so zero is refused along with
        // negative values, NaN and infinity.
        if (!std::isfinite(P) || !(P > 0)) Fail("a pressure above 0 bar is needed");
        return DewT(P);
    }, py::arg("P"), "Saturation temperature of water [K] at P [bar].");
}
