//! @file RunDriver.h
// RunCase: the one sequence that turns a specified case into a solved one: check, autosave
// SAVE.kos, iterate, warn, fill the results and the balances, mark solved, autosave LAST.kos.
#pragma once
#include "casemodel/Session.h"
#include "solver/Newton.h"
#include "streams/Balances.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

inline const std::string SaveAutosaveName = "SAVE.kos";
inline const std::string LastAutosaveName = "LAST.kos";

// Which iterations a run tries.
enum class SolveStrategy {
    NewtonThenDamped,  // the Newton iteration; when it fails in a way the damped one may mend,
                       // the damped iteration from the same start values
    NewtonOnly,        // the Newton iteration alone (a sweep orders its own tries)
    DampedOnly,        // the damped iteration alone
};

struct RunOptions {
    bool autosave = true;  // write SAVE.kos and LAST.kos; the batch program may turn this off
    std::string folder;    // where the autosaves go; empty: the current working folder
    SolveStrategy strategy = SolveStrategy::NewtonThenDamped;
    // Prepare what a window shows of the run: the list captions of the check, the diagnostics
    // lines, the Jacobian pattern, the Results page and the balance table's texts. A batch run
    // that discards them (a sweep, the batch program's run) turns this off; the case, the files
    // and every report are the same either way, and the stream properties are computed always.
    bool display = true;
};

// Path of an autosave in the folder of the options.
std::string AutosavePath(const RunOptions& options, const std::string& name);

// One row of the Results page: a label and its value as text.
struct ResultsRow {
    std::string label;
    std::string value;
};

// The Results page as text, for every variable and target function of the run.
struct ResultsPage {
    std::vector<ResultsRow> variables;  // [i - 1]: lblResult(100 + i) and lblResult(200 + i), i = 1..nV
    std::vector<ResultsRow> functions;  // [i - 1]: lblResult(300 + i) and lblResult(400 + i), i = 1..nE
    std::string iterations;             // lblResult(501), "No. of iterations"
    std::string elapsed;                // lblResult(502), "Elapsed time (sec.)"
    std::string chi;                    // lblResult(503), "Chi"

    // The text of label lblResult(index); "" for a label that shows nothing.
    std::string Label(int index) const;
};

// What the main window shows after a run.
struct RunDisplay {
    ResultsPage results;
    BalanceTable balances;
    JacobianPattern jacobian;  // pattern of the first Jacobian of the run
};

enum class RunStatus {
    CheckFailed,     // the input check refused the case (see checkResult); nothing was written
    Aborted,         // the iteration failed; SAVE.kos written, the case not solved
    Interrupted,     // the user stopped the iteration; the case keeps the values reached, not solved
    IterationLimit,  // finished at MAXIT; solved and saved like a converged run
    Converged,
    NotPhysical,  // the residuals vanish, but at a root with a negative mole fraction; the
                  // run finished and is saved as it ended, yet the result is no answer
};

// How a finished run reached its result.
enum class SolveMethod {
    Newton,        // the Newton iteration as every case runs it first
    DampedNewton,  // the globalised iteration, after the first one failed
};

// The status as the programs show it: "converged", "converged (damped Newton)", "iteration
// limit", "input check failed", "aborted", "interrupted", "not physical".
std::string RunStatusText(RunStatus status, SolveMethod method = SolveMethod::Newton);

struct RunOutcome {
    RunStatus status = RunStatus::CheckFailed;
    int checkResult = -1;
    SolveMethod method = SolveMethod::Newton;
    int iterations = 0;
    double Chi = 0;
    RunDisplay display;                 // results and balances only after a finished run; the Jacobian pattern
                                        // also after a failed iteration (View Jacobian shows it then)
    std::vector<std::string> warnings;  // those of PostRunWarnings, in the order shown
    bool savedBefore = false;           // SAVE.kos written
    bool savedAfter = false;            // LAST.kos written

    // True when the run finished (converged, at the iteration limit or at a root that is not
    // physical) and the case is marked solved.
    bool Finished() const
    {
        return status == RunStatus::Converged || status == RunStatus::IterationLimit ||
               status == RunStatus::NotPhysical;
    }
};

inline const std::string NegativeRatioWarning = "Warning: Negative ratio(s)";
inline const std::string NegativeFractionWarning = "Warning: Negative Molefraction(s)";
inline const std::string CarbonLayDownWarning = "Warning: possible carbon lay down, try heterogeneous equations";

// The run sequence on the session's case. A failed autosave shows its message and the run goes on.
// A run that stops early (check, failed or interrupted iteration) leaves the case not solved with
// the values it reached; a finished run ends with a redraw, page 1 and an empty status bar. The
// checking frame comes forward with the first checking step.
RunOutcome RunCase(Session& session, const RunOptions& options = {});

// Called with the case as the iteration will start from it: after the check passed and SAVE.kos
// was written. It may look at the case, not change it.
using BeforeIteration = std::function<void(const SimulationCase&)>;

// The same run, calling beforeIteration (when not empty) just before the iteration starts.
RunOutcome RunCase(Session& session, const RunOptions& options, const BeforeIteration& beforeIteration);

// A mole fraction below this is negative for the test of a physical root; rounding leaves
// values of the order of 1E-15 around zero.
inline constexpr double NegativeFractionLimit = -1E-9;

// True when no stream in use has a mole fraction below NegativeFractionLimit.
bool IsPhysical(const SimulationCase& sim);
// The message after a run that ended at a root that is not physical: the negative fractions,
// and when full equilibrium of Product 1's atoms at its temperature and pressure lays down
// graphite, that the gas cannot hold the carbon; else what to look at.
std::string NotPhysicalMessage(const SimulationCase& sim);
// Graphite [kmol] that full equilibrium of Product 1's atoms lays down at its temperature and
// pressure; nothing when the atoms are not all non-negative or no equilibrium was found.
std::optional<double> GraphiteAtEquilibrium(const SimulationCase& sim);
// Less graphite than this [kmol] is not worth a word.
inline constexpr double GraphiteWorthSaying = 1E-6;

// Warnings on negative ratios and mole fractions of the streams in use and on possible carbon
// lay-down; each is shown through the frontend and returned. They never stop the run.
std::vector<std::string> PostRunWarnings(Session& session);

// The Results page from the case; the elapsed time is taken now.
ResultsPage ShowResults(Session& session);

}  // namespace korvix
