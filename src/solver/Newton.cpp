#include "solver/Newton.h"
#include "casemodel/Concat.h"
#include "casemodel/NumberText.h"
#include "casemodel/Status.h"
#include "casemodel/Trimmed.h"
#include "equations/Jacobian.h"
#include "equations/TargetFunctions.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace korvix {

namespace {


bool ValidSize(int n) { return n >= 0 && n <= EquationCount; }

// Copies rows and columns 1..n: a system of n unknowns uses no more of the matrices.
void CopyBlock(const SquareMatrix& from, SquareMatrix& to, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) to[i][j] = from[i][j];
}

std::string FailedIn(int iteration, const std::string& what)
{
    return Concat("Calculation failed in iteration ", std::to_string(iteration), ": ", what, " is not a number");
}

// The message for residuals that cannot be used, or nothing when all n are finite.
std::optional<std::string> ResidualFailure(const SimulationCase& sim, int n, EvaluationFault fault, int iteration)
{
    if (fault == EvaluationFault::NoFuelFed) return NoFuelFedMessage;
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(sim.F[i])) return FailedIn(iteration, TargetFunctionName(sim, sim.ListE[i]));
    return std::nullopt;
}

// A derivative that is not a number is reported under its target function.
std::optional<std::string> JacobianFailure(const SimulationCase& sim, int n, EvaluationFault fault, int iteration)
{
    if (fault == EvaluationFault::NoFuelFed) return NoFuelFedMessage;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!std::isfinite(sim.J[i][j])) return FailedIn(iteration, TargetFunctionName(sim, sim.ListE[i]));
    return std::nullopt;
}

// The values of the unknowns, so that a step that produced residuals that are not numbers can
// be taken back bit for bit.
struct SavedUnknowns {
    SolverVector value{};

    void Save(SimulationCase& sim, int n)
    {
        for (int i = 1; i <= n; ++i)
            if (const double* v = VariableSlot(sim, sim.ListV[i])) value[i] = *v;
    }
    // Backwards, so that the first saved copy wins should an unknown be listed twice.
    void Restore(SimulationCase& sim, int n) const
    {
        for (int i = n; i >= 1; --i)
            if (double* v = VariableSlot(sim, sim.ListV[i])) *v = value[i];
    }
};

// The Newton step J⁻¹·F from the inverted Jacobian of the case, each component clamped by the
// kind of its unknown.
SolverVector NewtonStep(const SimulationCase& sim, int n)
{
    SolverVector dx{};
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) sum += sim.J[i][j] * sim.F[j];
        dx[i] = sum;
    }
    LimitStep(dx, n, sim.ListV);
    return dx;
}

// The full Newton step J⁻¹·F from the inverted Jacobian of the case, not clamped.
SolverVector RawNewtonStep(const SimulationCase& sim, int n)
{
    SolverVector dx{};
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) sum += sim.J[i][j] * sim.F[j];
        dx[i] = sum;
    }
    return dx;
}

// Halvings of a damped step before the shortest is taken as it is.
constexpr int MaxStepHalvings = 12;
// A temperature or pressure keeps at least this share of itself in one damped step.
constexpr double StateKeeps = 0.5;

// A step is measured in units of the step limit of each unknown's kind, so that a kelvin and a
// mole fraction weigh what their limits say.
double ScaledNorm(const SimulationCase& sim, int n, const SolverVector& v)
{
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double limit = StepLimit(sim.ListV[i]);
        const double t = v[i] / (std::isfinite(limit) ? limit : 1.0);
        sum += t * t;
    }
    return std::sqrt(sum);
}

// The largest share alpha <= 1 of the step x <- x - dx for which no unknown moves past its step
// limit: the step is shortened as a whole, keeping its direction.
double LongestStep(const SimulationCase& sim, int n, const SolverVector& dx)
{
    double alpha = 1.0;
    for (int i = 1; i <= n; ++i)
        if (const double limit = StepLimit(sim.ListV[i]); std::fabs(dx[i]) > limit)
            alpha = std::min(alpha, limit / std::fabs(dx[i]));
    return alpha;
}

// The value an unknown takes after the share alpha of its step d from x. A positive mole
// fraction or ratio that falls moves as its logarithm would (x·exp(-alpha·d/x)): the same as the
// straight step while it is small against x, and never below zero; a mole fraction that
// rises keeps 1 % of its distance to 1. A temperature or pressure keeps half of itself.
// A value already outside its range moves straight, free to come back.
double DampedValue(int id, double x, double d, double alpha)
{
    const double straight = x - alpha * d;
    const int item = ItemOf(id);
    const bool fraction = item >= 1 && item <= ComponentCount;
    if ((fraction || item == ItemRatio) && d > 0.0 && x >= 0.0) return x > 0.0 ? x * std::exp(-alpha * d / x) : 0.0;
    if (fraction && d < 0.0 && x < 1.0) return std::min(straight, 1.0 - 0.01 * (1.0 - x));
    if ((item == ItemTemperature || item == ItemPressure) && x > 0.0) return std::max(straight, StateKeeps * x);
    return straight;
}

bool ResidualsFinite(const SimulationCase& sim, int n, EvaluationFault fault)
{
    if (fault != EvaluationFault::None) return false;
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(sim.F[i])) return false;
    return true;
}

// The mean absolute residual, never below ResidualFloor.
double MeanAbsoluteResidual(const SimulationCase& sim, int n)
{
    double mean = 0.0;
    for (int j = 1; j <= n; ++j) mean += std::fabs(sim.F[j]);
    mean = mean / n;
    return mean < ResidualFloor ? ResidualFloor : mean;
}

// A list entry in the pattern, as FormatRight writes it with "  ###" (the digits at the right of
// six characters) or "###  " (the digits at the right of four, then two blanks). The entries of
// a valid list are 1..999 and are written here directly: the general number formatter costs as
// much for the 2n + 1 labels of the pattern as a whole Newton iteration of a small system. Any
// other value goes through the formatter.
std::string PatternLabel(int value, const std::string& pattern, const Regional& regional)
{
    if (value < 1 || value > 999 || (pattern != "  ###" && pattern != "###  "))
        return FormatRight(value, pattern, regional);
    const std::string digits = std::to_string(value);
    const std::size_t after = pattern == "###  " ? 2 : 0;
    return std::string(6 - after - digits.size(), ' ') + digits + std::string(after, ' ');
}

// Takes the damped step along dx (the full Newton step) from the unknowns saved in before: the
// longest share the ranges allow, halved until the Newton correction at the new point, taken
// with the inverse Jacobian of this iteration (in the case's J), is shorter than this step by a
// quarter of the share, or the residuals are already below tolAbs. After the last halving the
// step is taken as it is. False, with the case as before, when no share gave residuals that
// are numbers.
bool DampedStep(SimulationCase& sim, int n, const SolverVector& dx, const SavedUnknowns& before, JacobianCache& cache,
                double tolAbs)
{
    const double norm = ScaledNorm(sim, n, dx);
    double alpha = LongestStep(sim, n, dx);
    for (int trial = 1; trial <= MaxStepHalvings; ++trial, alpha *= 0.5) {
        for (int i = 1; i <= n; ++i)
            if (double* v = VariableSlot(sim, sim.ListV[i]))
                *v = DampedValue(sim.ListV[i], before.value[i], dx[i], alpha);
        if (ResidualsFinite(sim, n, EvaluateTargetFunctions(sim, n, cache.properties))) {
            if (trial == MaxStepHalvings || MeanAbsoluteResidual(sim, n) < tolAbs) return true;
            if (ScaledNorm(sim, n, RawNewtonStep(sim, n)) <= (1.0 - alpha / 4.0) * norm) return true;
        }
        before.Restore(sim, n);
    }
    return false;
}

// Takes the step of an iteration with the inverted Jacobian in the case's J: the damped step
// along the Newton direction, or the plain Newton step clamped by the kind of each unknown.
// When the step or the residuals after it are not numbers, the unknowns and the residuals are
// as they were and the message says where.
Status TakeStep(SimulationCase& sim, int n, bool damped, int iteration, JacobianCache& cache, double tolAbs)
{
    SavedUnknowns before;
    before.Save(sim, n);
    const SolverVector lastF = sim.F;
    if (damped) {
        const SolverVector dx = RawNewtonStep(sim, n);
        for (int i = 1; i <= n; ++i)
            if (!std::isfinite(dx[i]))
                return Status::Failed(
                    FailedIn(iteration, Concat("the step of ", Trimmed(VariableLabel(sim, sim.ListV[i])))));
        if (!DampedStep(sim, n, dx, before, cache, tolAbs)) {
            before.Restore(sim, n);
            sim.F = lastF;
            return Status::Failed(FailedIn(iteration, "every shortened step"));
        }
        return {};
    }
    const SolverVector dx = NewtonStep(sim, n);
    for (int i = 1; i <= n; ++i)
        if (std::isnan(dx[i]))
            return Status::Failed(
                FailedIn(iteration, Concat("the step of ", Trimmed(VariableLabel(sim, sim.ListV[i])))));

    // The Newton update x <- x - J^-1·F; only the unknowns change.
    for (int i = 1; i <= n; ++i) AddToVariable(sim, sim.ListV[i], -dx[i]);

    if (auto failure = ResidualFailure(sim, n, EvaluateTargetFunctions(sim, n, cache.properties), iteration)) {
        before.Restore(sim, n);
        sim.F = lastF;
        return Status::Failed(*failure);
    }
    return {};
}

}  // namespace

int LuDecompose(SquareMatrix& a, int n, PivotVector& perm)
{
    if (!ValidSize(n)) return 0;
    SolverVector scale{};  // 1 / largest magnitude of each row: the implicit pivot scaling
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j)
            if (std::fabs(a[i][j]) > big) big = std::fabs(a[i][j]);
        if (big == 0.0) return i;
        scale[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double s = a[i][j];
            for (int k = 1; k < i; ++k) s = s - a[i][k] * a[k][j];
            a[i][j] = s;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double s = a[i][j];
            for (int k = 1; k < j; ++k) s = s - a[i][k] * a[k][j];
            a[i][j] = s;
            const double merit = scale[i] * std::fabs(s);
            if (merit >= big) {  // on equal merit the later row wins
                big = merit;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            scale[imax] = scale[j];
        }
        perm[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = ZeroPivotReplacement;
        if (j != n)
            for (int i = j + 1; i <= n; ++i) a[i][j] = a[i][j] / a[j][j];
    }
    return 0;
}

void LuBackSubstitute(const SquareMatrix& a, int n, const PivotVector& perm, SolverVector& b)
{
    if (!ValidSize(n)) return;
    int first = 0;  // first non-zero entry of b: the forward sums start there
    for (int i = 1; i <= n; ++i) {
        const int p = std::clamp(perm[i], 1, n);
        double s = b[p];
        b[p] = b[i];
        if (first != 0) {
            for (int k = first; k < i; ++k) s = s - a[i][k] * b[k];
        } else if (s != 0.0) {
            first = i;
        }
        b[i] = s;
    }
    for (int i = n; i >= 1; --i) {
        double s = b[i];
        for (int k = i + 1; k <= n; ++k) s = s - a[i][k] * b[k];
        b[i] = s / a[i][i];
    }
}

int InvertJacobian(SquareMatrix& J, int n)
{
    if (!ValidSize(n)) return 0;
    // The work matrix and the unit vectors are used, and so filled, only within 1..n.
    SquareMatrix a;
    CopyBlock(J, a, n);
    PivotVector perm{};
    if (const int zeroRow = LuDecompose(a, n, perm); zeroRow != 0) return zeroRow;
    for (int c = 1; c <= n; ++c) {
        SolverVector b;
        for (int r = 1; r <= n; ++r) b[r] = r == c ? 1.0 : 0.0;
        LuBackSubstitute(a, n, perm, b);
        for (int r = 1; r <= n; ++r) J[r][c] = b[r];
    }
    return 0;
}

double StepLimit(int VariableId)
{
    const int item = ItemOf(VariableId);
    if (item >= 1 && item <= ComponentCount) return 1.0;  // mole fraction
    switch (item) {
    case ItemTemperature: return 200.0;  // K
    case ItemPressure:                   // 5 bar
    case ItemRatio: return 5.0;          // 5 kmol
    case ItemHeat: return 100.0;         // MJ
    default: return std::numeric_limits<double>::infinity();
    }
}

void LimitStep(SolverVector& dx, int n, const ListVector& ListV)
{
    const int count = std::clamp(n, 0, MaxListEntries);
    for (int i = 1; i <= count; ++i) {
        const double L = StepLimit(ListV[i]);
        if (std::fabs(dx[i]) > L) dx[i] = std::copysign(L, dx[i]);
    }
}

bool ConvergenceReached(double mean, double prev, double tolAbs, double tolRel)
{
    // A rise below TOLABS fails the relative test with a negative change and counts as stalled:
    // at its rounding floor the mean residual moves up and down by noise.
    return mean < tolAbs && (prev - mean) / mean < tolRel;
}

JacobianPattern ShowJacobianPattern(const SimulationCase& sim, int n, const Regional& regional)
{
    JacobianPattern pattern;
    if (!ValidSize(n)) return pattern;
    const std::string columnPattern = "  ###", rowPattern = "###  ";
    constexpr std::size_t CellWidth = 6;  // every label and cell
    pattern.Jac.reserve(static_cast<std::size_t>(n) + 1);
    std::string header = " i\\j  ";
    for (int j = 1; j <= n; ++j) header += PatternLabel(sim.ListV[j], columnPattern, regional);
    pattern.Jac.push_back(header);
    for (int i = 1; i <= n; ++i) {
        std::string row = PatternLabel(sim.ListE[i], rowPattern, regional);
        row.reserve(CellWidth * (static_cast<std::size_t>(n) + 1));
        for (int j = 1; j <= n; ++j) row.append(sim.J[i][j] != 0.0 ? "     X" : "     -", CellWidth);
        pattern.Jac.push_back(std::move(row));
    }
    return pattern;
}

NewtonResult NewtonSolve(Session& session, const NewtonControl& control, NewtonObserver& observer)
{
    SimulationCase& sim = session.sim;
    NewtonResult result;
    const bool damped = control.method == NewtonMethod::Damped;

    // The iteration under way: a failure is reported as happening in it, also when it fails
    // before its count is taken (start residuals, Jacobian); 0 while none has begun.
    int current = 0;
    // The run ends here with its message; the case keeps what it holds.
    auto fail = [&](const std::string& text, bool mendable) {
        sim.RunAborted = true;
        result.status = NewtonStatus::Aborted;
        result.iterations = current;
        result.message = text;
        result.mendable = mendable;
        return result;
    };

    const int n = sim.nV;
    sim.iterationCount = 0;
    if (n < 1 || n > EquationCount) return fail(CheckMessage(n == 0 ? CheckNothingTicked : CheckListCount), false);

    // A damaged settings file must not leave the loop without an end or a goal.
    const int maxIterations = session.settings.MAXIT > 0 ? session.settings.MAXIT : DefaultMaxIterations;
    const double tolAbs = session.settings.TOLABS > 0.0 ? session.settings.TOLABS : DefaultTolAbs;
    const double tolRel = session.settings.TOLREL;

    // The component table and the lists stay as they are while the iteration runs: property
    // values and the dependencies of the target functions are kept from one evaluation to the next.
    JacobianCache cache(sim);

    double mean = 0.0, prev = 0.0;
    current = 1;
    const SolverVector startF = sim.F;
    if (auto failure = ResidualFailure(sim, n, EvaluateTargetFunctions(sim, n, cache.properties), 1)) {
        sim.F = startF;
        return fail(*failure, false);
    }

    for (;;) {
        const int iteration = sim.iterationCount + 1;
        current = iteration;

        SquareMatrix lastJ;
        CopyBlock(sim.J, lastJ, n);
        const EvaluationFault jacobianFault = EvaluateJacobian(sim, n, cache);
        if (auto failure = JacobianFailure(sim, n, jacobianFault, iteration)) {
            CopyBlock(lastJ, sim.J, n);
            // At the start values nothing has moved yet: no other method starts anywhere else.
            return fail(*failure, iteration != 1 && jacobianFault != EvaluationFault::NoFuelFed);
        }
        if (sim.iterationCount == 0 && control.display) result.jacobian = ShowJacobianPattern(sim, n, session.regional);

        prev = mean;
        sim.iterationCount = iteration;
        observer.IterationBegun(iteration);

        if (InvertJacobian(sim.J, n) != 0) {
            result.zeroRow = true;
            return fail(DivisionByZeroMessage, false);
        }

        if (const Status step = TakeStep(sim, n, damped, iteration, cache, tolAbs); !step.ok)
            return fail(step.message, true);

        mean = MeanAbsoluteResidual(sim, n);
        if (iteration <= HistoryLength) sim.IterationHistory[iteration] = mean;
        // The first iteration has no previous mean to compare with.
        const bool converged = iteration > 1 && ConvergenceReached(mean, prev, tolAbs, tolRel);
        const bool last = iteration == maxIterations || converged;

        const NewtonAnswer answer = observer.IterationDone({iteration, maxIterations, mean, prev, last});
        if (last) {
            result.status = converged ? NewtonStatus::Converged : NewtonStatus::IterationLimit;
            break;
        }
        if (answer == NewtonAnswer::Stop) {
            sim.runTime = SecondsSince(sim.runStartTime, session.clock);
            sim.Chi = mean;
            result.status = NewtonStatus::Interrupted;
            result.iterations = iteration;
            result.Chi = mean;
            result.message = Concat("Calculation interrupted after ", std::to_string(iteration),
                                    iteration == 1 ? " iteration" : " iterations");
            sim.RunAborted = true;
            return result;
        }
    }

    sim.runTime = SecondsSince(sim.runStartTime, session.clock);
    sim.Chi = mean;
    result.iterations = sim.iterationCount;
    result.Chi = mean;
    // Also a run that converged in its last allowed iteration says it reached the limit.
    if (sim.iterationCount == maxIterations) result.message = MaxIterationsMessage;
    result.mendable = sim.iterationCount == maxIterations && result.status != NewtonStatus::Converged;
    return result;
}

}  // namespace korvix
