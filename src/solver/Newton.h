//! @file Newton.h
// The Newton-Raphson iteration on the full Jacobian, its LU solver (Crout with implicit partial
// pivoting), the step limits and the Jacobian pattern shown after the first iteration.
#pragma once
#include "casemodel/Session.h"
#include <array>
#include <string>
#include <vector>

namespace korvix {

// Matrices and vectors of the solver, 1-based like the case's own arrays (slot 0 unused).
using SquareMatrix = std::array<std::array<double, EquationCount + 1>, EquationCount + 1>;
using SolverVector = std::array<double, EquationCount + 1>;
using PivotVector = std::array<int, EquationCount + 1>;
using ListVector = std::array<int, MaxListEntries + 1>;

// A pivot that is exactly zero after elimination is replaced by this; the huge step that
// follows is cut by LimitStep.
inline constexpr double ZeroPivotReplacement = 1E-20;
// The mean absolute residual never falls below this floor, so the relative change stays finite.
inline constexpr double ResidualFloor = 1E-60;
// A damaged iteration limit (<= 0) or absolute tolerance (<= 0) counts as DefaultMaxIterations
// or DefaultTolAbs of the settings.

inline const std::string MaxIterationsMessage = "Maximum nr. of iterations reached";
inline const std::string DivisionByZeroMessage =
    "Undefined input error will cause division by zero.\r\rUse Tools/View Jacobian to determine missing data.";

// LU decomposition of a[1..n][1..n] in place, with the row permutation in perm[1..n]. Returns
// 0 on success, or the first row i whose entries are all zero (nothing decomposed then).
int LuDecompose(SquareMatrix& a, int n, PivotVector& perm);
// Solves a·x = b with the decomposition of LuDecompose; b is replaced by x.
void LuBackSubstitute(const SquareMatrix& a, int n, const PivotVector& perm, SolverVector& b);
// Replaces J[1..n][1..n] by its inverse. Returns 0 on success, or the all-zero row (J unchanged).
int InvertJacobian(SquareMatrix& J, int n);

// Largest step of a VariableId by its item: mole fraction 1, temperature 200 K, pressure 5 bar,
// ratio 5 kmol, heat 100 MJ; infinity for any other item.
double StepLimit(int VariableId);
// Clamps |dx[i]| to the limit of ListV[i], keeping the sign, for i = 1..n.
void LimitStep(SolverVector& dx, int n, const ListVector& ListV);

// Converged when the mean residual is below TOLABS and has stalled: it fell by less than TOLREL
// of itself, or rose. The iteration asks from its second iteration on, prev being the mean of the
// iteration before.
bool ConvergenceReached(double mean, double prev, double tolAbs, double tolRel);

// The Jacobian page as text: Jac[0] the header " i\j  " with the ListV entries, Jac[i] (i = 1..n)
// the ListE entry followed by "     X" for a non-zero and "     -" for a zero J[i][j].
struct JacobianPattern {
    std::vector<std::string> Jac;
};
JacobianPattern ShowJacobianPattern(const SimulationCase& sim, int n, const Regional& regional);

enum class NewtonStatus {
    Converged,
    IterationLimit,  // the results of the last iteration stand
    Aborted,         // linear solver failure, a value that is not a number, no fuel fed
    Interrupted,     // the user stopped it between iterations
};

// How each step is taken.
enum class NewtonMethod {
    // x <- x - J^-1·F, each component of the step clamped by the kind of its unknown.
    Plain,
    // The same direction, shortened as a whole so that no unknown moves past its step limit, no
    // mole fraction leaves 0..1, no ratio turns negative and no temperature or pressure falls to
    // half of itself; then halved until the next Newton correction, measured with the same
    // inverse Jacobian, is smaller than this one (a natural monotonicity test, which does not
    // depend on how the equations are scaled).
    Damped,
};

struct NewtonResult {
    NewtonStatus status = NewtonStatus::Aborted;
    int iterations = 0;        // iterations run; of an aborted run the iteration it failed in
    double Chi = 0;            // mean absolute residual of the last iteration
    JacobianPattern jacobian;  // pattern of the first Jacobian of the run
    // The message that ends the iteration ("Maximum nr. of iterations reached", "Calculation
    // failed ...", "Calculation interrupted after ..."); empty when there is none.
    std::string message;
    // The Jacobian had an all-zero row: View Jacobian shows where.
    bool zeroRow = false;
    // The iteration failed in a way another method may mend: the iteration limit, or a value
    // that is not a number after a step. Not a failure of the system's structure (an all-zero
    // Jacobian row, no fuel fed, residuals that are not numbers at the start values).
    bool mendable = false;
};

struct NewtonControl {
    NewtonMethod method = NewtonMethod::Plain;
    // Hold back the message of a mendable failure (and page 1), so that the caller can try
    // another method first and show it only when that fails too.
    bool holdMendableFailure = false;
    // Make the Jacobian pattern and the diagnostics lines (a batch run that discards them does not).
    bool display = true;
};

// What an observer of the iteration learns when an iteration has taken its step.
struct NewtonIterationState {
    int iteration = 0;      // 1, 2, ...
    int maxIterations = 0;  // the limit the run works to
    double mean = 0;        // mean absolute residual after the step
    double prev = 0;        // that of the iteration before; 0 in the first
    bool last = false;      // converged or at the limit: the run ends here, whatever the answer
};

enum class NewtonAnswer { Continue, Stop };

// Watches the iteration from outside, as a display or a log does: it is told when an iteration
// begins and when it has taken its step, and may stop the run between two iterations. The
// iteration itself shows nothing; its outcome and message come back in NewtonResult.
class NewtonObserver {
public:
    virtual ~NewtonObserver() = default;
    // Iteration k has its Jacobian and is about to take its step.
    virtual void IterationBegun(int iteration) = 0;
    // The step of state.iteration is taken. Stop, when the state is not the last, ends the run
    // as interrupted with the values reached.
    virtual NewtonAnswer IterationDone(const NewtonIterationState& state) = 0;
};

// Iterates on the case's lists (nV unknowns and equations) until convergence or the iteration
// limit (MAXIT <= 0 counts as 50, TOLABS <= 0 as 1E-10), telling observer about each iteration;
// the history keeps iterations 1..100. A failure sets RunAborted and leaves the case with the
// last values that gave finite residuals: an all-zero Jacobian row (zeroRow), a residual or
// derivative that is not a number ("Calculation failed in iteration k: <target function> is not
// a number"; k = 1 for the start values), a coal or oil that no feed carries. When the observer
// stops it, the case keeps the values reached, RunAborted is set and the message says after
// how many iterations. Nothing is shown: the frontend of the session is not used.
NewtonResult NewtonSolve(Session& session, const NewtonControl& control, NewtonObserver& observer);

// The observer of a run on the session's frontend: "Iteration  k" in the status bar, a
// diagnostics line for iterations 1..9 (when display), the progress, and between iterations
// whether the user asked to stop.
class FrontendNewtonObserver : public NewtonObserver {
public:
    FrontendNewtonObserver(Frontend& frontend, bool display) : m_frontend(frontend), m_display(display) {}
    void IterationBegun(int iteration) override;
    NewtonAnswer IterationDone(const NewtonIterationState& state) override;

private:
    Frontend& m_frontend;
    bool m_display;
};

// Shows the end of an iteration as a run shows it: the message, View Jacobian after an all-zero
// row, page 1 after a failure or an interrupt. A mendable failure is left to the caller when
// holdMendable (it may try another method first); so is a run without a message.
void ShowNewtonOutcome(const NewtonResult& result, Frontend& frontend, bool holdMendable);

// The iteration as a run on the session's frontend shows it: FrontendNewtonObserver while it
// runs, ShowNewtonOutcome at its end (with control's holdMendableFailure).
NewtonResult NewtonSolve(Session& session, const NewtonControl& control);
NewtonResult NewtonSolve(Session& session);

}  // namespace korvix