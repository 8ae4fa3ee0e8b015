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
    // failed ..."), when it was held back for the caller; empty when it was shown or there is none.
    std::string message;
    // The iteration failed in a way another method may mend: the iteration limit, or a value
    // that is not a number after a step. Not a failure of the system's structure (an all-zero
    // Jacobian row, no fuel fed, residuals that are not numbers at the start values).
    bool mendable = false;
};

struct NewtonControl {
    NewtonMethod method = NewtonMethod::Plain;
    // Hold back the message of a mendable failure (and page 1 and the flag), so that the caller
    // can try another method first and show it only when that fails too.
    bool holdMendableFailure = false;
    // Make the Jacobian pattern and the diagnostics lines (a batch run that discards them does not).
    bool display = true;
};

// Iterates on the case's lists (nV unknowns and equations) until convergence or the iteration
// limit (MAXIT <= 0 counts as 50, TOLABS <= 0 as 1E-10). Each iteration shows "Iteration  k" in
// the status bar, iterations 1..9 a diagnostics line, and the history keeps iterations 1..100.
// A failure shows its message, sets RunAborted, shows page 1 and leaves the case with the last
// values that gave finite residuals: an all-zero Jacobian row (View Jacobian enabled), a
// residual or derivative that is not a number ("Calculation failed in iteration k: <target
// function> is not a number"; k = 1 for the start values), a coal or oil that no feed carries.
// The frontend is asked between iterations whether to stop: then the case keeps the values
// reached, RunAborted is set and the user is told after how many iterations.
NewtonResult NewtonSolve(Session& session);
// The same iteration with the method and the handling of mendable failures of control.
NewtonResult NewtonSolve(Session& session, const NewtonControl& control);

} // namespace korvix