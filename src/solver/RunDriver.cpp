#include "solver/RunDriver.h"
#include "casemodel/NumberText.h"
#include "files/SimulationFile.h"
#include "solver/CarbonActivity.h"
#include "solver/GibbsEquilibrium.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include "casemodel/Trimmed.h"
#include "equations/TargetFunctions.h"
#include <algorithm>
#include <optional>
#include <cstddef>
#include <utility>

namespace korvix {

namespace {

// Label numbers of the Results page.
constexpr int VariableLabels = 100, VariableValues = 200, FunctionLabels = 300, FunctionValues = 400;
constexpr int IterationsLabel = 501, ElapsedLabel = 502, ChiLabel = 503;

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

// The state of the case before the iteration, so that a second method starts where the first
// did, and the end of the first, which stands when the second fails too.
struct UnknownValues {
    std::vector<double> values;

    static UnknownValues Of(SimulationCase& sim)
    {
        UnknownValues u;
        const int n = ListCount(sim.nV);
        for (int i = 1; i <= n; ++i) {
            const double* v = VariableSlot(sim, sim.ListV[i]);
            u.values.push_back(v != nullptr ? *v : 0.0);
        }
        return u;
    }
    // Backwards, so that the first copy wins should an unknown be listed twice.
    void Restore(SimulationCase& sim) const
    {
        for (int i = static_cast<int>(values.size()); i >= 1; --i)
            if (double* v = VariableSlot(sim, sim.ListV[i])) *v = values[static_cast<std::size_t>(i - 1)];
    }
};

// What the iteration leaves in the case besides the unknowns.
struct IterationState {
    UnknownValues unknowns;
    decltype(SimulationCase::F) F{};
    decltype(SimulationCase::J) J{};
    decltype(SimulationCase::IterationHistory) history{};
    int iterationCount = 0;
    double Chi = 0, runTime = 0;
    bool RunAborted = false;

    static IterationState Of(SimulationCase& sim)
    {
        return {UnknownValues::Of(sim), sim.F,   sim.J,       sim.IterationHistory,
                sim.iterationCount,     sim.Chi, sim.runTime, sim.RunAborted};
    }
    void Restore(SimulationCase& sim) const
    {
        unknowns.Restore(sim);
        sim.F = F;
        sim.J = J;
        sim.IterationHistory = history;
        sim.iterationCount = iterationCount;
        sim.Chi = Chi;
        sim.runTime = runTime;
        sim.RunAborted = RunAborted;
    }
};

// The Newton iteration, and when it ends at the iteration limit, in a value that is not a
// number or at a root that is not physical, the damped iteration from the same start values.
// When that fails too, the case is left as the first iteration left it and its message is
// shown. A failure of the system's structure, or an interrupt, ends the run at once.
NewtonResult SolveWithFallback(Session& session, SolveStrategy strategy, bool display, SolveMethod& method)
{
    SimulationCase& sim = session.sim;
    method = SolveMethod::Newton;
    if (strategy == SolveStrategy::NewtonOnly) return NewtonSolve(session, {NewtonMethod::Plain, false, display});
    if (strategy == SolveStrategy::DampedOnly) {
        NewtonResult damped = NewtonSolve(session, {NewtonMethod::Damped, false, display});
        if (damped.status == NewtonStatus::Converged) method = SolveMethod::DampedNewton;
        return damped;
    }
    const IterationState start = IterationState::Of(sim);
    NewtonResult first = NewtonSolve(session, {NewtonMethod::Plain, true, display});
    const bool retry = first.mendable || (first.status == NewtonStatus::Converged && !IsPhysical(sim));
    if (!retry) return first;

    const IterationState firstEnd = IterationState::Of(sim);
    start.Restore(sim);
    NewtonResult second = NewtonSolve(session, {NewtonMethod::Damped, true, display});
    if (second.status == NewtonStatus::Interrupted) return second;
    if (second.status == NewtonStatus::Converged && IsPhysical(sim)) {
        method = SolveMethod::DampedNewton;
        second.jacobian = std::move(first.jacobian);
        return second;
    }

    // Neither solved it: the first iteration's end stands, and its message, held back for the
    // second method, is shown now.
    firstEnd.Restore(sim);
    if (first.mendable) ShowNewtonOutcome(first, session.frontend, false);
    return first;
}

}  // namespace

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

bool IsPhysical(const SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        if (st.componentCount <= 0) continue;
        for (int c = 1; c <= ComponentCount; ++c)
            if (st.x[c] < NegativeFractionLimit) return false;
    }
    return true;
}

std::optional<double> GraphiteAtEquilibrium(const SimulationCase& sim)
{
    const Stream& gas = sim.stream[Product1];
    GibbsInput input;
    input.T = gas.T;
    input.P = gas.P;
    for (int e = 1; e <= GibbsElements; ++e) {
        double atoms = 0.0;
        for (int c = 1; c <= ComponentCount; ++c) atoms += gas.x[c] * gas.ratio * GibbsAtoms(sim.Data, e, c);
        if (!(atoms >= 0.0)) return std::nullopt;
        input.elements[static_cast<std::size_t>(e)] = atoms;
    }
    const GibbsResult full = SolveGibbsEquilibrium(sim.Data, input);
    if (!full.ok) return std::nullopt;
    return full.amount[GibbsGraphite];
}

std::string NotPhysicalMessage(const SimulationCase& sim)
{
    std::string list;
    int shown = 0, negative = 0;
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        if (st.componentCount <= 0) continue;
        for (int c = 1; c <= ComponentCount; ++c) {
            if (!(st.x[c] < NegativeFractionLimit)) continue;
            ++negative;
            if (++shown > 4) continue;
            if (!list.empty()) list += ", ";
            list += Trimmed(VariableLabel(sim, 100 * s + c)) + " " + Trimmed(GeneralNumber(st.x[c], ".", 4));
        }
    }
    if (negative > 4) list += ", ...";
    std::string text = "Not physical: the equations are solved, but with negative mole fractions (" + list +
                       "); neither the Newton iteration nor the damped iteration found a physical solution.";
    // Too little oxygen or steam for a fixed temperature, or a heat balance that leaves the gas
    // too cold: the gas cannot hold the carbon fed, and no gas composition solves the system.
    if (const auto graphite = GraphiteAtEquilibrium(sim); graphite && *graphite > GraphiteWorthSaying)
        text += " At Product 1's temperature and pressure, full equilibrium of its atoms lays down " +
                Trimmed(GeneralNumber(*graphite, ".", 3)) +
                " kmol of graphite: the gas cannot hold the carbon fed. More oxygen or steam, a higher "
                "temperature, or a carbon product would mend it.";
    else
        text += " Check that the specification has one (enough oxygen or heat for a fixed temperature) and "
                "that Product 1's start values are near a real gas.";
    return text;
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
            if (ValidComponent(c) && st.x[c] < 0.0) negativeFraction = true;
        }
    }

    std::vector<std::string> warnings;
    if (negativeRatio) warnings.push_back(NegativeRatioWarning);
    if (negativeFraction) warnings.push_back(NegativeFractionWarning);

    // Carbon forms from CO (2 CO = C + CO2) when the CO-shift and steam-reforming equilibria
    // leave a gas whose partial pressures set a carbon activity above 1 at the gasifier
    // temperature.
    const CarbonActivity carbon = JudgedCarbonActivity(sim);
    if (carbon.judged && carbon.Deposits()) warnings.push_back(CarbonLayDownWarning);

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
        page.variables.push_back(
            {VariableLabel(sim, sim.ListV[i]), FormatNumber(GetVariable(sim, sim.ListV[i]), "#0.000000", regional)});
    page.functions.reserve(static_cast<std::size_t>(nE));
    for (int i = 1; i <= nE; ++i)
        page.functions.push_back(
            {ResultsEquationLabel(sim, sim.ListE[i]), FormatNumber(sim.F[i], "0.000E+00", regional)});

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

    outcome.checkResult = CheckInput(session, options.display);
    if (outcome.checkResult != CheckPassed) {
        outcome.status = RunStatus::CheckFailed;
        return outcome;
    }

    sim.runStartTime = session.clock.SecondsOfDay();
    outcome.savedBefore = Autosave(session, options, SaveAutosaveName);
    if (beforeIteration) beforeIteration(sim);

    NewtonResult newton = SolveWithFallback(session, options.strategy, options.display, outcome.method);
    outcome.iterations = newton.iterations;
    outcome.Chi = newton.Chi;
    outcome.display.jacobian = std::move(newton.jacobian);
    if (sim.RunAborted || newton.status == NewtonStatus::Aborted || newton.status == NewtonStatus::Interrupted) {
        // The iteration has shown its message and page 1; the case keeps the values reached.
        sim.RunAborted = true;
        outcome.status = newton.status == NewtonStatus::Interrupted ? RunStatus::Interrupted : RunStatus::Aborted;
        return outcome;
    }
    if (newton.status == NewtonStatus::Converged)
        outcome.status = IsPhysical(sim) ? RunStatus::Converged : RunStatus::NotPhysical;
    else outcome.status = RunStatus::IterationLimit;

    outcome.warnings = PostRunWarnings(session);
    if (options.display) {
        outcome.display.results = ShowResults(session);
        outcome.display.balances = UpdateBalanceTable(sim, session.regional);
    } else {
        ComputeStreamProperties(sim);
    }

    sim.solved = true;
    outcome.savedAfter = Autosave(session, options, LastAutosaveName);
    if (outcome.status == RunStatus::NotPhysical) frontend.message(NotPhysicalMessage(sim));

    frontend.redraw();
    frontend.setTopFrame(1);
    frontend.statusText("");
    return outcome;
}

}  // namespace korvix
