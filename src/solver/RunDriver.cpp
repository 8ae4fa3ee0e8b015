#include "solver/RunDriver.h"
#include "casemodel/NumberText.h"
#include "files/SimulationFile.h"
#include "properties/EquilibriumConstants.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <algorithm>
#include <cstddef>
#include <utility>

namespace korvix {

namespace {

constexpr double SecondsPerDay = 86400.0;
// Reaction of the carbon lay-down test: the Boudouard equilibrium 2 CO = C + CO2.
constexpr int BoudouardReaction = 2;

// Label numbers of the Results page.
constexpr int VariableLabels = 100, VariableValues = 200, FunctionLabels = 300, FunctionValues = 400;
constexpr int IterationsLabel = 501, ElapsedLabel = 502, ChiLabel = 503;

// The clock gives the time of day, so a run across midnight adds a day.
double SecondsSince(double start, Clock& clock)
{
    double elapsed = clock.SecondsOfDay() - start;
    if (elapsed < 0.0) elapsed += SecondsPerDay;
    return elapsed;
}

// A list count from the case, kept within the lists so that a damaged count never indexes past them.
int ListCount(int n) { return std::clamp(n, 0, MaxListEntries); }

bool IsComponent(int c) { return c >= 1 && c <= ComponentCount; }

bool ListHas(const ListVector& list, int n, int entry)
{
    const int count = ListCount(n);
    for (int i = 1; i <= count; ++i)
        if (list[i] == entry) return true;
    return false;
}

// Row i (1-based) of a column of the Results page, or nothing.
const ResultsRow* RowAt(const std::vector<ResultsRow>& rows, int i)
{
    if (i < 1 || static_cast<std::size_t>(i) > rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(i - 1)];
}

// Writes an autosave; a failure has shown its message (naming the file) and the run goes on.
// Writing the case changes it (the fuel type, the recomputed fuel); the run goes on from the
// changed case also when the autosave is turned off or fails, so that it solves the same system.
bool Autosave(Session& session, const RunOptions& options, const std::string& name)
{
    if (!options.autosave) {
        PrepareCaseForFile(session);
        return false;
    }
    return WriteSimulationFile(session, AutosavePath(options, name), CaseAfterFailedWrite::AsWritten).ok;
}

} // namespace

std::string AutosavePath(const RunOptions& options, const std::string& name)
{
    if (options.folder.empty()) return name;
    const char last = options.folder.back();
    if (last == '/' || last == '\\') return options.folder + name;
    return options.folder + "/" + name;
}

std::string RunStatusText(RunStatus status, SolveMethod method)
{
    switch (status) {
    case RunStatus::Converged: return method == SolveMethod::DampedNewton ? "converged (damped Newton)" : "converged";
    case RunStatus::IterationLimit: return "iteration limit";
    case RunStatus::CheckFailed: return "input check failed";
    case RunStatus::Aborted: return "aborted";
    case RunStatus::Interrupted: return "interrupted";
    case RunStatus::NotPhysical: return "not physical";
    }
    return "aborted";
}

std::string ResultsPage::Label(int index) const
{
    const int group = index / 100, i = index % 100;
    const ResultsRow* row = nullptr;
    switch (group) {
    case VariableLabels / 100:
    case VariableValues / 100: row = RowAt(variables, i); break;
    case FunctionLabels / 100:
    case FunctionValues / 100: row = RowAt(functions, i); break;
    default: break;
    }
    if (row != nullptr) return group % 2 == 1 ? row->label : row->value;
    switch (index) {
    case IterationsLabel: return iterations;
    case ElapsedLabel: return elapsed;
    case ChiLabel: return chi;
    default: return "";
    }
}

std::vector<std::string> PostRunWarnings(Session& session)
{
    SimulationCase& sim = session.sim;
    const int nC = ListCount(sim.nC);

    bool negativeRatio = false, negativeFraction = false;
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        if (st.componentCount <= 0) continue;
        if (st.ratio < 0.0) negativeRatio = true;
        for (int k = 1; k <= nC; ++k) {
            const int c = sim.ListC[k];
            if (IsComponent(c) && st.x[c] < 0.0) negativeFraction = true;
        }
    }

    std::vector<std::string> warnings;
    if (negativeRatio) warnings.push_back(NegativeRatioWarning);
    if (negativeFraction) warnings.push_back(NegativeFractionWarning);

    // Carbon forms from CO (2 CO = C + CO2) when the CO-shift and steam-reforming equilibria
    // push x_CO²/x_CO2 of a stream above the Boudouard constant at the gasifier temperature.
    int c = 0;
    for (int s = 1; s <= StreamCount; ++s)
        if (sim.stream[s].x[CompCO] != 0.0 && sim.stream[s].x[CompCO2] != 0.0) c = s;
    if (c != 0 && ListHas(sim.ListE, sim.nV, EqCOShift) && ListHas(sim.ListE, sim.nV, EqSteamReforming)) {
        const double K = Kp(sim.Data, BoudouardReaction, sim.stream[Product1].T);
        const double xCO = sim.stream[c].x[CompCO];
        if (xCO * xCO / sim.stream[c].x[CompCO2] > K) warnings.push_back(CarbonLayDownWarning);
    }

    for (const auto& w : warnings) session.frontend.message(w);
    return warnings;
}

ResultsPage ShowResults(Session& session)
{
    SimulationCase& sim = session.sim;
    const Regional& regional = session.regional;
    ResultsPage page;

    const int nV = ListCount(sim.nV), nE = ListCount(sim.nE);
    page.variables.reserve(static_cast<std::size_t>(nV));
    for (int i = 1; i <= nV; ++i)
        page.variables.push_back({VariableLabel(sim, sim.ListV[i]),
                                  FormatNumber(GetVariable(sim, sim.ListV[i]), "#0.000000", regional)});
    page.functions.reserve(static_cast<std::size_t>(nE));
    for (int i = 1; i <= nE; ++i)
        page.functions.push_back({ResultsEquationLabel(sim, sim.ListE[i]), FormatNumber(sim.F[i], "0.000E+00", regional)});

    page.iterations = std::to_string(sim.iterationCount);
    page.elapsed = FormatNumber(SecondsSince(sim.runStartTime, session.clock), "##0.00", regional);
    page.chi = FormatNumber(sim.Chi, "0.000E+00", regional);
    return page;
}

RunOutcome RunCase(Session& session, const RunOptions& options) { return RunCase(session, options, {}); }

RunOutcome RunCase(Session& session, const RunOptions& options, const BeforeIteration& beforeIteration)
{
    SimulationCase& sim = session.sim;
    Frontend& frontend = session.frontend;
    RunOutcome outcome;

    // The checking frame comes forward with the first checking step of CheckInput.
    sim.solved = false;
    sim.CheckResult = -1;
    frontend.enableViewJacobian(false);
    sim.RunAborted = false;

    outcome.checkResult = CheckInput(session);
    if (outcome.checkResult != CheckPassed) {
        outcome.status = RunStatus::CheckFailed;
        return outcome;
    }

    sim.runStartTime = session.clock.SecondsOfDay();
    outcome.savedBefore = Autosave(session, options, SaveAutosaveName);
    if (beforeIteration) beforeIteration(sim);

    NewtonResult newton = NewtonSolve(session);
    outcome.iterations = newton.iterations;
    outcome.Chi = newton.Chi;
    outcome.display.jacobian = std::move(newton.jacobian);
    if (sim.RunAborted || newton.status == NewtonStatus::Aborted || newton.status == NewtonStatus::Interrupted) {
        // The iteration has shown its message and page 1; the case keeps the values reached.
        sim.RunAborted = true;
        outcome.status = newton.status == NewtonStatus::Interrupted ? RunStatus::Interrupted : RunStatus::Aborted;
        return outcome;
    }
    outcome.status = newton.status == NewtonStatus::Converged ? RunStatus::Converged : RunStatus::IterationLimit;

    outcome.warnings = PostRunWarnings(session);
    outcome.display.results = ShowResults(session);
    outcome.display.balances = UpdateBalanceTable(sim, session.regional);

    sim.solved = true;
    outcome.savedAfter = Autosave(session, options, LastAutosaveName);

    frontend.redraw();
    frontend.setTopFrame(1);
    frontend.statusText("");
    return outcome;
}

} // namespace korvix
