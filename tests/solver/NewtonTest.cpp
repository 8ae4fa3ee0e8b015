/*
 * Exercises the Newton iteration, its step limits, its stop rule, its linear solver and what it
 * reports. NewtonSolve works on the case in the session: it moves the listed unknowns and writes
 * residuals, Jacobian, iteration history and the abort flag there, so each run gets its own
 * SessionBench. Most tests use DewPointCase, one linear relation whose every step and residual can
 * be worked out by hand; a reformer and a coal gasifier then test full systems. Those two go
 * through CheckInput first, while the small cases set the component list and counts they need
 * themselves.
 */
#include "solver/Newton.h"
#include "equations/TargetFunctions.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include "solver/InputCheck.h"
#include "solver/SolverFixtures.h"
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

using test::SessionBench;

// Product 1 with water vapour at 0.2 · 10 bar, its temperature the unknown of the dew-point
// relation, offset K above the solution. The relation is linear in the temperature, so each
// iteration moves by the full step, cut to 200 K.
void DewPointCase(SessionBench& b, double offset)
{
    // At offset 0 the relation is satisfied, and the mean residual equals the distance left in
    // kelvin: starting 350 K away, one step of 200 K leaves 150. The expected histories in the
    // tests below rest on this.
    Stream& p1 = b.sim.stream[Product1];
    p1.x[CompH2O] = 0.2;
    p1.P = 10.0;
    p1.T = DewT(2.0) + 1.035 + offset;
    b.Lists({522}, {EqDewPoint});
}

// Compares the stored bits, since == would call two equal NaNs different and 0.0 and -0.0 equal. A
// value that was put back must match exactly.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Even a solved system takes two iterations, because the stop rule compares a residual with the
// one before it and is asked from the second iteration on.
TEST(NewtonSolve, SatisfiedSystemConvergesInExactlyTwoIterations)
{
    SessionBench b;
    // Each stream holds one pure component, so both sums of fractions are already 1 and the
    // residuals are 0. The history shows such a mean as 1E-60, which keeps the division by it in
    // the relative change defined.
    b.sim.stream[1].x[CompCO2] = 1.0;
    b.sim.stream[2].x[CompCO] = 1.0;
    b.sim.nC = 2;
    b.sim.ListC[1] = CompCO2;
    b.sim.ListC[2] = CompCO;
    b.Lists({101, 202}, {27, 28});

    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Converged);
    EXPECT_EQ(r.iterations, 2);
    EXPECT_EQ(b.sim.iterationCount, 2);
    EXPECT_EQ(b.sim.IterationHistory[1], 1E-60);
    EXPECT_EQ(b.sim.IterationHistory[2], 1E-60);
    EXPECT_EQ(b.sim.Chi, 1E-60);
    EXPECT_FALSE(b.sim.RunAborted);
    EXPECT_TRUE(b.frontend.messages().empty());

    const auto status = b.frontend.callsOf("statusText");
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].text, "Iteration  1");
    EXPECT_EQ(status[1].text, "Iteration  2");
    const auto lines = b.frontend.callsOf("diagnosticsLine");
    // The last column is the relative fall, (previous - mean) / mean. Before the first iteration
    // the previous mean is 0, which gives (0 - 1E-60) / 1E-60 = -1; in the second both are equal,
    // which gives 0.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].text, " 1:   1E-60:   -1");
    EXPECT_EQ(lines[1].text, " 2:   1E-60:    0");
    EXPECT_EQ(b.sim.J[1][1], 1.0) << "the Jacobian of the case ends as the inverse";
}

TEST(NewtonSolve, StepIsCutToTheLimitOfItsVariable)
{
    SessionBench b;
    DewPointCase(b, 350.0);
    const double start = b.sim.stream[Product1].T;
    // A single iteration makes the cut visible: the full step would be 350 K, and the 150 K left
    // over is the residual recorded after the step.
    b.settings.MAXIT = 1;
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::IterationLimit);
    EXPECT_EQ(b.sim.stream[Product1].T, start - 200.0);
    EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{MaxIterationsMessage});
    EXPECT_NEAR(b.sim.IterationHistory[1], 150.0, 1e-9);
}

// The last two digits of an entry choose the limit, whatever the stream: 200 for item 22, 1 for a
// mole fraction, 5 for items 23 and 24, 100 for item 25 and none for item 26. The sign is kept,
// and a step within its limit or exactly on it stays as it is.
TEST(LimitStep, ClampsByTheKindOfVariable)
{
    ListVector ids{};
    SolverVector dx{};
    const int id[] = {522, 501, 523, 624, 125, 526, 118, 722};
    const double step[] = {-350.0, 3.2, -7.0, 6.0, 150.0, 1e9, -0.5, 200.0};
    const double cut[] = {-200.0, 1.0, -5.0, 5.0, 100.0, 1e9, -0.5, 200.0};
    for (int i = 1; i <= 8; ++i) {
        // The vectors of the solver count from 1 and the tables here from 0.
        ids[i] = id[i - 1];
        dx[i] = step[i - 1];
    }
    dx[9] = 1e6;  // past n: untouched
    LimitStep(dx, 8, ids);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(dx[i], cut[i - 1]) << id[i - 1];
    EXPECT_EQ(dx[9], 1e6);
}

// Three steps of 200 K out of 1000 leave 400. The limit is no abort: the values reached stay in
// the case, RunAborted stays false, and history entries past the last iteration stay 0.
TEST(NewtonSolve, IterationLimitKeepsTheLastIteration)
{
    SessionBench b;
    DewPointCase(b, 1000.0);
    const double start = b.sim.stream[Product1].T;
    b.settings.MAXIT = 3;
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::IterationLimit);
    EXPECT_EQ(b.sim.iterationCount, 3);
    EXPECT_EQ(b.sim.stream[Product1].T, start - 600.0);
    EXPECT_NEAR(b.sim.IterationHistory[3], 400.0, 1e-9);
    EXPECT_NE(b.sim.IterationHistory[2], 0.0);
    EXPECT_EQ(b.sim.IterationHistory[4], 0.0);
    EXPECT_NEAR(b.sim.Chi, 400.0, 1e-9);
    EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{MaxIterationsMessage});
    EXPECT_FALSE(b.sim.RunAborted);
}

TEST(NewtonSolve, EachIterationShowsItsStatusThenItsDiagnosticsAndTheLimitMessageComesLast)
{
    SessionBench b;
    DewPointCase(b, 1000.0);
    b.settings.MAXIT = 3;
    NewtonSolve(b.session);
    // Only kind and number of each call are kept, which is enough to pin the order. The texts are
    // checked separately below.
    std::vector<std::string> order;
    for (const auto& c : b.frontend.calls) order.push_back(c.kind + " " + std::to_string(c.number));
    const std::vector<std::string> expected{"statusText 0", "diagnosticsLine 1", "statusText 0", "diagnosticsLine 2",
                                            "statusText 0", "diagnosticsLine 3", "message 0"};
    EXPECT_EQ(order, expected);
    const auto status = b.frontend.callsOf("statusText");
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[2].text, "Iteration  3");
}

TEST(NewtonSolve, DamagedSettingsGetUsableLimits)
{
    // 20000 K away at 200 K per iteration: more than 100 iterations before the exact step.
    SessionBench b;
    // A hundred steps of 200 K cover 20000 K, so entry 100 of the history holds the last 0.5 K.
    // The exact step comes in iteration 101, and a few more are needed until the residual stalls,
    // hence the bound of 110.
    DewPointCase(b, 20000.5);
    b.settings.MAXIT = 150;
    b.settings.TOLABS = 0.0;  // would never converge; counts as 1E-10
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Converged);
    EXPECT_GT(r.iterations, 100);
    EXPECT_LT(r.iterations, 110);
    EXPECT_NEAR(b.sim.IterationHistory[100], 0.5, 1e-6) << "the history keeps its first 100 entries";
    EXPECT_NEAR(b.sim.stream[Product1].T, DewT(2.0) + 1.035, 1e-9);
    EXPECT_EQ(b.sim.iterationCount, r.iterations) << "nothing written past the history";
    const auto lines = b.frontend.callsOf("diagnosticsLine");
    ASSERT_EQ(lines.size(), 9u) << "diagnostics for iterations 1..9 only";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].number, i + 1);

    SessionBench zero;
    DewPointCase(zero, 20000.5);
    // A limit of 0 counts as 50. Fifty steps cover 10000 K, less than half the distance, so the
    // run is sure to end at the limit.
    zero.settings.MAXIT = 0;
    EXPECT_EQ(NewtonSolve(zero.session).status, NewtonStatus::IterationLimit);
    EXPECT_EQ(zero.sim.iterationCount, 50);
    EXPECT_EQ(zero.frontend.messages(), std::vector<std::string>{MaxIterationsMessage});
}

// A relation that depends on none of the unknowns gives a row of zeros, which the linear solver
// cannot divide by. The run then stops before any step is applied.
TEST(NewtonSolve, AllZeroRowAbortsWithTheJacobianPattern)
{
    SessionBench b;
    b.sim.stream[1].x[CompCO2] = 0.5;
    b.sim.stream[1].ratio = 1.0;
    b.sim.stream[1].componentCount = 1;
    b.sim.nC = 1;
    b.sim.ListC[1] = CompCO2;
    b.Lists({101, 102}, {12, 27});  // the NH3 balance depends on neither unknown
    const SimulationCase before = b.sim;

    // The result carries the pattern of the Jacobian: a heading with the unknowns, then one row
    // for each equation, with X where a derivative is present and - where it is 0.
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Aborted);
    EXPECT_TRUE(b.sim.RunAborted);
    const std::vector<std::string> tail{
        "message 0 Undefined input error will cause division by zero.\r\rUse Tools/View Jacobian to determine missing data.",
        "enableViewJacobian 1 ", "setTopFrame 1 "};
    // The calls are held in a variable so that both iterators below come from the same vector.
    const auto calls = b.Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), tail);
    EXPECT_EQ(b.sim.stream[1].x[CompCO2], before.stream[1].x[CompCO2]);
    EXPECT_EQ(b.sim.Chi, 0.0) << "no Chi and no run time after a failure of the linear solver";

    const std::vector<std::string> pattern{" i\\j     101   102", "  12       -     -", "  27       X     X"};
    EXPECT_EQ(r.jacobian.Jac, pattern);
}

// The pattern's labels are the list entries as the number formatter right-aligns them, for every
// entry a list can hold, also those no valid list holds (0, negative, four digits).
TEST(ShowJacobianPattern, LabelsAreTheFormattersText)
{
    SessionBench b;
    const std::vector<int> entries{-12, -1, 0, 1, 9, 10, 46, 99, 100, 101, 725, 999, 1000, 9999};
    const int n = static_cast<int>(entries.size());
    // The same entries go into both lists, so one run checks the column labels and the row labels.
    // The counts nV and nE are not set; the size is passed as n.
    for (int k = 1; k <= n; ++k) {
        b.sim.ListV[k] = entries[static_cast<std::size_t>(k - 1)];
        b.sim.ListE[k] = entries[static_cast<std::size_t>(k - 1)];
    }
    const JacobianPattern pattern = ShowJacobianPattern(b.sim, n, b.session.regional);
    // One line for the heading and one for each equation.
    ASSERT_EQ(pattern.Jac.size(), static_cast<std::size_t>(n) + 1);
    std::string header = " i\\j  ";
    for (int k = 1; k <= n; ++k)
        header += FormatRight(entries[static_cast<std::size_t>(k - 1)], "  ###", b.session.regional);
    EXPECT_EQ(pattern.Jac[0], header);
    for (int k = 1; k <= n; ++k)
        EXPECT_EQ(pattern.Jac[static_cast<std::size_t>(k)].substr(0, 6),
                  FormatRight(entries[static_cast<std::size_t>(k - 1)], "###  ", b.session.regional));
}

TEST(NewtonSolve, ListEntriesThatAddressNothingEndInTheZeroRowMessage)
{
    // Entries a damaged file can hold: a stream 99, an item 26, an equation 99.
    SessionBench b;
    DewPointCase(b, 10.0);
    // The equation that does not exist gives a row of zeros, so this case ends exactly like the
    // zero row above, with its row first in the pattern.
    b.Lists({9999, 526, 522}, {99, EqDewPoint, 27});
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Aborted);
    EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{DivisionByZeroMessage});
    ASSERT_EQ(r.jacobian.Jac.size(), 4u);
    EXPECT_EQ(r.jacobian.Jac[1], "  99       -     -     -");
}

TEST(NewtonSolve, ValueThatIsNotANumberEndsTheRunAndKeepsTheCase)
{
    // Heat taken out of Product 1 pushes its temperature below 0 K in the first step, where the
    // enthalpy has no value.
    SessionBench b;
    SimulationCase& sim = b.sim;
    // Nitrogen passes from Feed 1 to Product 1 with a single unknown, Product 1's temperature.
    for (const int s : {1, 5}) {
        sim.stream[s].x[CompN2] = 1.0;
        sim.stream[s].ratio = 1.0;
        sim.stream[s].P = 1.0;
        sim.stream[s].componentCount = 1;
    }
    sim.stream[1].T = 300.0;
    sim.stream[5].T = 150.0;
    sim.stream[5].Q = 20.0;
    sim.nC = 1;
    sim.ListC[1] = CompN2;
    b.Lists({522}, {EqHeatBalance});
    // The first step, cut to 200 K, leads from 150 K to -50 K. The test means something only if
    // the enthalpy really has no value there, so that is asserted first.
    ASSERT_TRUE(std::isnan(Enthalpy(sim.Data, CompN2, -50.0, 1.0)));

    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Aborted);
    EXPECT_TRUE(sim.RunAborted);
    EXPECT_EQ(b.frontend.messages(),
              std::vector<std::string>{"Calculation failed in iteration 1: Heat balance is not a number"});
    // Unlike the iteration limit or an interruption, this abort takes the failed step back.
    // Otherwise -50 K would remain in the case.
    EXPECT_EQ(sim.stream[5].T, 150.0) << "the case keeps the last values that gave numbers";
    EXPECT_TRUE(std::isfinite(sim.F[1]));
    EXPECT_EQ(b.frontend.callsOf("setTopFrame").size(), 1u);
}

TEST(NewtonSolve, NotANumberBeforeTheFirstStep)
{
    // Cases that fail while the first iteration is still evaluating residuals or derivatives. Each
    // setup fills an empty bench and must leave every value it sets unchanged after the run.
    struct Case {
        const char* name;
        void (*setup)(SessionBench&);
        std::string message;
    };
    const Case cases[] = {
        {"Product 1 at 0 bar",
         [](SessionBench& b) {
             // Serves here only to fill Product 1 with water vapour; the pressure and both lists
             // are replaced afterwards.
             DewPointCase(b, 0.0);
             b.sim.stream[5].x[CompCO] = 0.5;
             b.sim.stream[5].ratio = 1.0;
             b.sim.stream[5].componentCount = 2;
             b.sim.stream[5].P = 0.0;
             b.sim.nC = 1;
             b.sim.ListC[1] = CompCO;
             b.Lists({502}, {35});
         },
         "Calculation failed in iteration 1: Equilibrium relation : Water-gas is not a number"},
        {"coal that no feed carries",
         [](SessionBench& b) {
             // The fuel is coal but no feed contains it. This failure keeps its own message,
             // without the prefix that names the iteration.
             b.sim.fuel.fuelType = "Coal";
             b.sim.stream[5].x[CompNH3] = 0.01;
             b.sim.stream[5].ratio = 1.0;
             b.Lists({512}, {41});
         },
         "No feed with ultimate analysis specified."},
        {"a derivative without a value: Feed 1 at 0.0005 bar, differenced by 0.001 bar",
         [](SessionBench& b) {
             for (const int s : {1, 5}) {
                 b.sim.stream[s].x[CompN2] = 1.0;
                 b.sim.stream[s].ratio = 1.0;
                 b.sim.stream[s].componentCount = 1;
             }
             // The relation itself has a value at 0.0005 bar. A difference taken 0.001 bar lower
             // reaches 0.0005 - 0.001 = -0.0005 bar, where the pressure ratio turns negative and
             // its fractional power is NaN, so the Jacobian fails and not the residual.
             b.sim.stream[1].T = 300.0;
             b.sim.stream[1].P = 0.0005;
             b.sim.stream[5].T = 400.0;
             b.sim.stream[5].P = 19.0;
             b.Lists({123}, {EqCompression});
         },
         "Calculation failed in iteration 1: Compression/Expansion: F1-->P1, n= .87 is not a number"},
    };
    for (const Case& c : cases) {
        SessionBench b;
        c.setup(b);
        // A full copy taken after the setup, as the run works directly on the case.
        const SimulationCase before = b.sim;
        const NewtonResult r = NewtonSolve(b.session);
        EXPECT_EQ(r.status, NewtonStatus::Aborted) << c.name;
        EXPECT_TRUE(b.sim.RunAborted) << c.name;
        EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(r.iterations, 1) << c.name << ": the iteration it failed in";
        for (int s = 1; s <= StreamCount; ++s)
            for (int k = 1; k <= ComponentCount; ++k)
                EXPECT_TRUE(SameBits(b.sim.stream[s].x[k], before.stream[s].x[k])) << c.name;
        // Compared separately because the third case has Feed 1's pressure as its unknown, which
        // the loop over mole fractions does not cover.
        EXPECT_TRUE(SameBits(b.sim.stream[1].P, before.stream[1].P)) << c.name;
        EXPECT_TRUE(SameBits(b.sim.F[1], before.F[1])) << c.name << ": no NaN left in the residuals";
        EXPECT_TRUE(std::isfinite(b.sim.J[1][1])) << c.name << ": no NaN left in the Jacobian";
    }
}

TEST(NewtonSolve, InterruptBetweenIterationsKeepsTheValuesReached)
{
    SessionBench b;
    DewPointCase(b, 1000.0);
    const double start = b.sim.stream[Product1].T;
    // The frontend is polled once in each iteration. The first poll lets the run go on, so two
    // steps of 200 K are taken and kept, although the run counts as aborted.
    b.frontend.interruptAfterPolls = 1;  // the second poll asks to stop
    const NewtonResult r = NewtonSolve(b.session);
    EXPECT_EQ(r.status, NewtonStatus::Interrupted);
    EXPECT_EQ(r.iterations, 2);
    EXPECT_TRUE(b.sim.RunAborted);
    EXPECT_EQ(b.sim.stream[Product1].T, start - 400.0);
    EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{"Calculation interrupted after 2 iterations"});
}

// An observer that keeps what it is told and stops the run after a given iteration.
class RecordingObserver : public NewtonObserver {
public:
    // Iterations count from 1, so the default of 0 matches none and the observer lets the run go
    // on to its own end.
    explicit RecordingObserver(int stopAfter = 0) : m_stopAfter(stopAfter) {}
    void IterationBegun(int iteration) override { begun.push_back(iteration); }
    NewtonAnswer IterationDone(const NewtonIterationState& state) override
    {
        // A copy is kept, so the states can be compared after the run is over.
        done.push_back(state);
        return state.iteration == m_stopAfter ? NewtonAnswer::Stop : NewtonAnswer::Continue;
    }
    std::vector<int> begun;
    std::vector<NewtonIterationState> done;

private:
    int m_stopAfter;
};

TEST(NewtonSolve, TellsItsObserverEachIterationAndShowsNothingItself)
{
    // 1000 K away at 200 K per iteration, three iterations allowed: the limit ends the run.
    SessionBench b;
    DewPointCase(b, 1000.0);
    b.settings.MAXIT = 3;
    RecordingObserver observer;
    // This form of NewtonSolve leaves all reporting to the observer and the result, so the message
    // is returned instead of shown.
    const NewtonResult r = NewtonSolve(b.session, NewtonControl{}, observer);
    EXPECT_EQ(r.status, NewtonStatus::IterationLimit);
    EXPECT_EQ(r.message, MaxIterationsMessage);
    EXPECT_TRUE(r.mendable);
    EXPECT_TRUE(b.frontend.calls.empty()) << "the iteration itself shows nothing";
    EXPECT_EQ(observer.begun, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(observer.done.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const NewtonIterationState& state = observer.done[k];
        EXPECT_EQ(state.iteration, static_cast<int>(k) + 1);
        EXPECT_EQ(state.maxIterations, 3);
        // The mean handed to the observer is the entry just written to the history, and prev is
        // the entry before it, or 0 in the first iteration. With three iterations allowed, only
        // the third is marked as last.
        EXPECT_EQ(state.mean, b.sim.IterationHistory[k + 1]);
        EXPECT_EQ(state.prev, k == 0 ? 0.0 : b.sim.IterationHistory[k]);
        EXPECT_EQ(state.last, k == 2);
    }

    // Shown as a run shows it: the limit's message, no page.
    ShowNewtonOutcome(r, b.frontend, false);
    EXPECT_EQ(b.frontend.messages(), std::vector<std::string>{MaxIterationsMessage});
    EXPECT_TRUE(b.frontend.callsOf("setTopFrame").empty());
    // Held back for another method: nothing.
    SessionBench held;
    ShowNewtonOutcome(r, held.frontend, true);
    EXPECT_TRUE(held.frontend.calls.empty());
}

// Stopping through the observer has the same outcome as an interruption from the frontend: two
// steps kept, RunAborted set and the same message.
TEST(NewtonSolve, AnObserverThatStopsEndsTheRunAsInterrupted)
{
    SessionBench b;
    DewPointCase(b, 1000.0);
    const double start = b.sim.stream[Product1].T;
    RecordingObserver observer(2);
    const NewtonResult r = NewtonSolve(b.session, NewtonControl{}, observer);
    EXPECT_EQ(r.status, NewtonStatus::Interrupted);
    EXPECT_EQ(r.iterations, 2);
    EXPECT_EQ(r.message, "Calculation interrupted after 2 iterations");
    EXPECT_FALSE(r.mendable);
    EXPECT_TRUE(b.sim.RunAborted);
    EXPECT_EQ(b.sim.stream[Product1].T, start - 400.0);
    EXPECT_TRUE(b.frontend.calls.empty());

    // Holding back applies only to results that are mendable. This one is not, so the message and
    // the page appear although the last argument is true.
    ShowNewtonOutcome(r, b.frontend, true);
    std::vector<std::string> shown;
    for (const auto& c : b.frontend.calls) shown.push_back(c.kind + " " + std::to_string(c.number));
    EXPECT_EQ(shown, (std::vector<std::string>{"message 0", "setTopFrame 1"}));
}

// The return value is 0 on success, otherwise the number of the first row that is all zero. The
// factors replace the matrix, and perm records which row was taken as pivot in each column.
TEST(LuDecompose, PivotsImplicitlyAndReplacesAZeroPivot)
{
    // Equal scaled candidates: the later row becomes the pivot.
    SquareMatrix a{};
    PivotVector perm{};
    a[1][1] = 1;
    a[1][2] = 1;
    a[2][1] = 1;
    a[2][2] = -1;
    EXPECT_EQ(LuDecompose(a, 2, perm), 0);
    EXPECT_EQ(perm[1], 2);

    // Singular without a zero row: the second pivot is exactly 0 and becomes 1E-20.
    SquareMatrix s{};
    // Eliminating the second row gives 1 - 1 * 1 = 0. The tiny replacement lets the decomposition
    // finish, so a return of 0 does not prove that the matrix is regular.
    s[1][1] = s[1][2] = s[2][1] = s[2][2] = 1;
    EXPECT_EQ(LuDecompose(s, 2, perm), 0);
    EXPECT_EQ(s[2][2], 1E-20);

    // Scaling by the largest entry of each row decides, not the magnitude alone.
    SquareMatrix m{};
    m[1][1] = 2;
    m[1][2] = 100;
    m[2][1] = 1;
    m[2][2] = 1;
    EXPECT_EQ(LuDecompose(m, 2, perm), 0);
    EXPECT_EQ(perm[1], 2) << "row 2 scores 1/1, row 1 only 2/100";

    SquareMatrix z{};
    z[1][1] = 1;
    z[3][3] = 1;
    EXPECT_EQ(LuDecompose(z, 3, perm), 2) << "the first all-zero row";
}

// The first diagonal element is 0, so elimination cannot start without exchanging rows.
TEST(InvertJacobian, InverseOfAMatrixThatNeedsPivoting)
{
    SquareMatrix J{};
    const double m[4][4] = {{0, 2, 1, 0}, {1, 1, 0, 3}, {2, 0, 3, 1}, {0, 1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) J[i + 1][j + 1] = m[i][j];
    // J is overwritten with its inverse, while m keeps the original; their product must be the
    // unit matrix.
    ASSERT_EQ(InvertJacobian(J, 4), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * J[k + 1][j + 1];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
        }

    // Solving through the decomposition directly.
    SquareMatrix a{};
    // Filled again from m, since J now holds the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) a[i + 1][j + 1] = m[i][j];
    PivotVector perm{};
    ASSERT_EQ(LuDecompose(a, 4, perm), 0);
    // The right side is built from a known solution, so the answer is known as well: the first row
    // gives 2 * -2 + 1 * 3 = -1. Back substitution then replaces b with x, and it needs the perm
    // of this same decomposition.
    SolverVector b{};
    const double x[4] = {1, -2, 3, 0.5};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) b[i + 1] += m[i][k] * x[k];
    LuBackSubstitute(a, 4, perm, b);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i + 1], x[i], 1e-14) << i;
}

TEST(ConvergenceReached, NeedsASmallAndStalledResidual)
{
    // The rule wants the mean strictly below 1E-10 and a relative fall of less than 0.01. After
    // 1.005e-12 a mean of 1e-12 has fallen by 0.005 and passes; after 1.02e-12 it has fallen by
    // 0.02 and is still improving. A mean of exactly 1e-10 is refused however still it stands.
    struct Case {
        double mean, prev;
        bool converged;
    };
    // A rise below TOLABS is rounding noise at the floor and counts as stalled; a rise above it
    // does not. prev = 0 (before the first iteration) passes here: the iteration asks only from
    // its second iteration on.
    const Case cases[] = {
        {1e-12, 1e-12, true},   {1e-12, 1.005e-12, true}, {1e-12, 1.02e-12, false},
        {1e-12, 0.9e-12, true}, {1e-9, 1e-9, false},      {1e-12, 0.0, true},
        {3e-12, 1e-12, true},   {2e-10, 1e-10, false},    {1e-10, 1e-10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvergenceReached(c.mean, c.prev, 1E-10, 0.01), c.converged) << c.mean << " after " << c.prev;
}

TEST(NewtonSolve, CasesThatFallToZeroKeepTheirIterationCount)
{
    // The dew-point relation is linear in the temperature: 200 K per iteration, then the step
    // onto the dew point, after which the residual stays at one value at its rounding floor.
    const struct {
        double offset;
        int iterations;
    } cases[] = {{0.0, 2}, {10.0, 3}, {350.0, 4}, {1000.0, 7}};
    // 10 K takes one step, 350 K two (200 and 150) and 1000 K five. Two more iterations follow
    // until the residual repeats itself, which gives 3, 4 and 7. At offset 0 no distance has to be
    // covered, and the minimum of two is enough.
    for (const auto& c : cases) {
        SessionBench b;
        DewPointCase(b, c.offset);
        const NewtonResult r = NewtonSolve(b.session);
        EXPECT_EQ(r.status, NewtonStatus::Converged) << c.offset;
        EXPECT_EQ(r.iterations, c.iterations) << c.offset;
        EXPECT_LT(r.Chi, 1E-12) << c.offset;
        // Compared for exact equality: the run ends because the residual stands still, not merely
        // because it is small.
        EXPECT_EQ(b.sim.IterationHistory[c.iterations], b.sim.IterationHistory[c.iterations - 1]) << c.offset;
    }
}

// Every element balance of a solved case, with the unknowns of its products.
void ExpectElementBalancesClosed(const SimulationCase& sim, double tolerance)
{
    // Equations 22 to 26 are the balances of elements 1 to 5, hence q - 21 in the message.
    for (int q = 22; q <= 26; ++q) EXPECT_NEAR(TargetFunction(sim, q), 0.0, tolerance) << "element " << q - 21;
}

TEST(NewtonSolve, MethaneSteamReformerConverges)
{
    SessionBench b;
    test::BuildReformerCase(b);
    // Needed before the iteration and not only as a check: it builds the component list and the
    // counts and gives unknowns that are 0 a starting value.
    ASSERT_EQ(CheckInput(b.session), CheckPassed);
    const NewtonResult r = NewtonSolve(b.session);
    ASSERT_EQ(r.status, NewtonStatus::Converged);
    EXPECT_LT(r.iterations, 30);

    const SimulationCase& sim = b.sim;
    ExpectElementBalancesClosed(sim, 1e-10);
    const Stream& gas = sim.stream[Product1];
    double sum = 0;
    for (const int c : {CompCO2, CompCO, CompH2, CompCH4, CompH2O}) {
        EXPECT_GT(gas.x[c], 0.0) << c;
        sum += gas.x[c];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // The equilibria, recomputed from the solved gas (a single product: y = x).
    const double P = 20.0 * 100000.0 / 101325.0;
    // Both relations are written out here instead of being taken from TargetFunction, so an error
    // in the equations would not hide itself. Reforming turns two moles of gas into four, which
    // brings in P squared, with P in atm: 20 bar are about 19.74 atm.
    const double K4 = Kp(sim.Data, 4, gas.T), K5 = Kp(sim.Data, 5, gas.T);
    EXPECT_NEAR(gas.x[CompH2] * gas.x[CompCO2] / (gas.x[CompCO] * gas.x[CompH2O]), K4, 1e-8 * K4);
    EXPECT_NEAR(gas.x[CompCO] * std::pow(gas.x[CompH2], 3) * (P * P) / (gas.x[CompCH4] * gas.x[CompH2O]), K5,
                1e-8 * K5);
    // Carbon in = carbon out, hydrogen in = hydrogen out, by hand.
    const double N = gas.ratio;
    // The right sides are the atoms fed: 1 kmol of carbon, and 4 + 6 kmol of hydrogen. They tie
    // the product's amount to the feed, which the fractions and equilibrium constants alone would
    // not do.
    EXPECT_NEAR(N * (gas.x[CompCO2] + gas.x[CompCO] + gas.x[CompCH4]), 1.0, 1e-10);
    EXPECT_NEAR(N * (2 * gas.x[CompH2] + 4 * gas.x[CompCH4] + 2 * gas.x[CompH2O]), 4.0 + 6.0, 1e-10);
    EXPECT_GT(sim.stream[1].Q, 0.0) << "reforming takes heat";
    EXPECT_NEAR(TargetFunction(sim, EqHeatBalance), 0.0, 1e-8);
}

TEST(NewtonSolve, CoalGasifierConverges)
{
    SessionBench b;
    test::BuildCoalCase(b.sim);
    // The fuel's properties must have been worked out by the builder, as neither call below is
    // meant to supply them.
    ASSERT_TRUE(b.sim.fuelCalculated);
    ASSERT_EQ(CheckInput(b.session), CheckPassed);
    const NewtonResult r = NewtonSolve(b.session);
    ASSERT_EQ(r.status, NewtonStatus::Converged);
    EXPECT_LE(r.iterations, 30);

    const SimulationCase& sim = b.sim;
    ExpectElementBalancesClosed(sim, 1e-9);
    const Stream& gas = sim.stream[Product1];
    EXPECT_GT(ToCelsius(gas.T), 1300.0);
    EXPECT_LT(ToCelsius(gas.T), 1500.0);
    EXPECT_GT(gas.x[CompCO], 0.5);
    EXPECT_GT(gas.x[CompH2], 0.25);
    // The list also holds unknowns such as the temperature, item 22, whose item numbers lie above
    // ComponentCount. Only mole fractions may be used as an index into gas.x.
    for (int j = 1; j <= sim.nV; ++j)
        if (ItemOf(sim.ListV[j]) <= ComponentCount) {
            EXPECT_GT(gas.x[ItemOf(sim.ListV[j])], 0.0) << sim.ListV[j];
        }
    // The ash leaves with Product 2, kmol for kmol.
    EXPECT_NEAR(sim.stream[6].ratio, sim.stream[1].x[CompAsh] * sim.stream[1].ratio, 1e-12);
}

TEST(NewtonSolve, ResidualRisingAtItsRoundingFloorEndsTheIteration)
{
    // With 1.83 kmol of oxygen the coal case reaches its floor of about 1E-11 after five
    // iterations; from there the mean residual moves up and down by rounding noise. Counted as
    // not converged, such a rise ran this case on to MAXIT.
    SessionBench b;
    test::BuildCoalCase(b.sim);
    // Changed before the input check, so that the check and the iteration both see the new amount
    // of oxygen.
    b.sim.stream[2].ratio = 1.83;
    ASSERT_EQ(CheckInput(b.session), CheckPassed);
    const NewtonResult r = NewtonSolve(b.session);
    ASSERT_EQ(r.status, NewtonStatus::Converged);
    EXPECT_LT(r.iterations, 20);
    EXPECT_LT(r.Chi, 1E-10);
    // The list of messages is not empty here, because a passing input check reports its success.
    // So only the message of the iteration limit is excluded.
    for (const std::string& m : b.frontend.messages()) EXPECT_NE(m, MaxIterationsMessage);
    ExpectElementBalancesClosed(b.sim, 1e-9);
    EXPECT_GT(ToCelsius(b.sim.stream[Product1].T), 1500.0) << "more oxygen, a hotter gas";

    // Every iteration before the last one below TOLABS fell by more than TOLREL.
    const auto& h = b.sim.IterationHistory;
    // Starts at 2 because each entry is compared with the one before it, and leaves out the last
    // iteration, the one that met the stop rule. An earlier entry below 1E-10 that fell by less
    // than 1 percent would mean the run went on after it should have ended.
    for (int k = 2; k < r.iterations; ++k) {
        if (h[k] < 1E-10) {
            EXPECT_GE((h[k - 1] - h[k]) / h[k], 0.01) << "iteration " << k;
        }
    }
}

}  // namespace
}  // namespace korvix
