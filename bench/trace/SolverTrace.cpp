// Prints every number the solver computes on a fixed set of cases as exact bit patterns, so
// that two builds can be compared to the last bit with diff: the property functions on a grid
// of temperatures, every residual and every derivative (all target functions against all
// variable ids, valid or not) on random hot-gas states, the Jacobian and its inverse of systems
// of 5, 14, 30 and 46 unknowns, and whole runs (the example cases, the test cases) iteration by
// iteration: the Jacobian, its inverse, the residuals, the stream values after each step, the
// diagnostics, the messages and the results.
//
// Usage: solver-trace EXAMPLES_FOLDER > trace.txt
#include "casemodel/Clock.h"
#include "casemodel/Session.h"
#include "equations/Jacobian.h"
#include "equations/TargetFunctions.h"
#include "files/SimulationFile.h"
#include "properties/Compression.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include "support/CoalCase.h"
#include "../SolverSystems.h"
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace korvix;
using korvix::bench::SetLists;
using korvix::bench::SetSystemOfSize;

namespace {

// The whole trace goes through this stream, while the usage message goes to stderr and so stays
// out of a redirected trace.
std::FILE* out = stdout;

// Writes the 64 bits as 16 hex digits, so 1.0 becomes 3ff0000000000000. Unlike decimal text, this
// loses nothing to rounding and keeps 0.0 apart from -0.0.
void Bits(const char* tag, double v)
{
    std::fprintf(out, " %s%016llx", tag, static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
}

void Line(const std::string& text) { std::fprintf(out, "%s\n", text.c_str()); }

// Streams and components count from 1, so element 0 of either is not printed. The letters T, P, N
// and Q before a value tell it from the untagged fractions.
void DumpStreams(const SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        std::fprintf(out, "  stream %d", s);
        for (int c = 1; c <= ComponentCount; ++c) Bits("", st.x[c]);
        Bits("T", st.T);
        Bits("P", st.P);
        Bits("N", st.ratio);
        Bits("Q", st.Q);
        std::fprintf(out, "\n");
    }
}

// Prints rows and columns 1 to n of sim.J, whatever it holds at that moment; the tag alone says
// whether that is the Jacobian or its inverse.
void DumpMatrix(const char* tag, const SimulationCase& sim, int n)
{
    for (int i = 1; i <= n; ++i) {
        std::fprintf(out, "  %s %d", tag, i);
        for (int j = 1; j <= n; ++j) Bits("", sim.J[i][j]);
        std::fprintf(out, "\n");
    }
}

void DumpResiduals(const SimulationCase& sim, int n)
{
    std::fprintf(out, "  F");
    for (int i = 1; i <= n; ++i) Bits("", sim.F[i]);
    std::fprintf(out, "\n");
}

// Every value of every stream the same to the bit (the padding of a Stream is no value).
bool SameStreams(const SimulationCase& a, const SimulationCase& b)
{
    // Compares bits because == would take 0.0 and -0.0 as equal and a NaN as different from
    // itself.
    const auto same = [](double u, double v) {
        return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
    };
    // Covers index 0 as well, which DumpStreams leaves out, so a stray write there is noticed too.
    for (std::size_t s = 0; s < a.stream.size(); ++s) {
        const Stream& p = a.stream[s];
        const Stream& q = b.stream[s];
        for (std::size_t c = 0; c < p.x.size(); ++c)
            if (!same(p.x[c], q.x[c]) || !same(p.w[c], q.w[c])) return false;
        if (!same(p.T, q.T) || !same(p.P, q.P) || !same(p.ratio, q.ratio) || !same(p.Q, q.Q)) return false;
        if (p.componentCount != q.componentCount) return false;
    }
    return true;
}

// Records the state of the case at the points where the iteration talks to the user: after
// each Jacobian (the status text) and after each step (the interrupt poll).
class TracingFrontend : public Frontend {
public:
    // Not owned. Bench sets it to its own case; while it is null the callbacks print their text
    // but no numbers.
    const SimulationCase* sim = nullptr;

    void message(const std::string& text, const std::string&) override { Line("  message " + text); }
    // Questions are written to the trace and answered at once with no or cancel, so a run never
    // waits for a user.
    bool askYesNo(const std::string& text, const std::string&) override
    {
        Line("  ask " + text);
        return false;
    }
    Answer askYesNoCancel(const std::string& text, const std::string&) override
    {
        Line("  ask " + text);
        return Answer::Cancel;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void statusText(const std::string& text) override
    {
        Line("  status " + text);
        // A prefix test: rfind from position 0 can match only at the start. Other status texts are
        // printed without numbers. The matrix has to be dumped here, because by the next poll the
        // same array is printed as the inverse.
        if (sim && text.rfind("Iteration", 0) == 0) {
            DumpMatrix("J", *sim, sim->nV);
            DumpResiduals(*sim, sim->nV);
        }
    }
    void diagnosticsLine(int line, const std::string& text) override
    {
        Line("  diagnostics " + std::to_string(line) + " " + text);
    }
    bool interruptRequested() override
    {
        if (sim) {
            Line("  after step");
            DumpMatrix("Jinv", *sim, sim->nV);
            DumpResiduals(*sim, sim->nV);
            DumpStreams(*sim);
        }
        // The poll serves only as a hook for the dump; false lets the iteration go on.
        return false;
    }
};

// A fixed moment, so that the date and time of the run cannot make two traces differ.
class StillClock : public Clock {
public:
    double SecondsOfDay() override { return 0.0; }
    DateTime Now() override { return {2026, 12, 30, 12, 0, 0}; }
};

// One case with all that a run needs around it. The frontend holds a pointer to this object's sim,
// so a Bench must not be copied or moved: the copy's frontend would still print the original case.
// Assigning a new value to sim is fine, since its address stays the same.
struct Bench {
    SimulationCase sim;
    ProgramSettings settings = test::CoalCaseSettings();
    Regional regional;
    TracingFrontend frontend;
    StillClock clock;
    Session session{sim, settings, regional, frontend, clock};
    Bench()
    {
        InitializeCase(sim);
        frontend.sim = &sim;
    }
};

// Prints the iteration count and Chi twice, as returned by the solver and as stored in the case,
// so a difference between the two shows. F and J are written in full from index 0, beyond the size
// of the system solved, which also reveals changes to elements the system does not use.
void DumpEnd(const SimulationCase& sim, int status, int iterations, double Chi)
{
    std::fprintf(out, "  end status %d iterations %d count %d", status, iterations, sim.iterationCount);
    Bits("Chi", Chi);
    Bits("simChi", sim.Chi);
    std::fprintf(out, "\n  history");
    for (int k = 1; k <= HistoryLength; ++k) Bits("", sim.IterationHistory[k]);
    std::fprintf(out, "\n  allF");
    for (int k = 0; k <= EquationCount; ++k) Bits("", sim.F[k]);
    std::fprintf(out, "\n");
    for (int i = 0; i <= EquationCount; ++i) {
        std::fprintf(out, "  allJ %d", i);
        for (int j = 0; j <= EquationCount; ++j) Bits("", sim.J[i][j]);
        std::fprintf(out, "\n");
    }
    DumpStreams(sim);
}

// A run of the case through the run driver, as the batch program does it.
void TraceRun(const std::string& name, Bench& b)
{
    Line("run " + name);
    RunOptions options;
    options.autosave = false;
    const RunOutcome o = RunCase(b.session, options);
    DumpEnd(b.sim, static_cast<int>(o.status), o.iterations, o.Chi);
    for (const auto& w : o.warnings) Line("  warning " + w);
}

// Calls the solver directly, without the run driver of TraceRun. The caller must have set the
// lists of unknowns and equations, and does its own input check where it wants one.
void TraceNewton(const std::string& name, Bench& b)
{
    Line("newton " + name);
    const NewtonResult r = NewtonSolve(b.session);
    DumpEnd(b.sim, static_cast<int>(r.status), r.iterations, r.Chi);
    for (const auto& row : r.jacobian.Jac) Line("  pattern " + row);
}

// Resets the case first, so that the file is read into a fresh state. The reset is given only the
// case and the frontend, so tolerances the caller has set in b.settings are not touched by it.
bool ReadExample(Bench& b, const std::filesystem::path& file)
{
    ResetAll(b.sim, b.frontend);
    std::string name = file.string();
    return ReadSimulationFile(b.session, name, "");
}

// A deterministic generator, so that every build sees the same states.
struct Random {
    std::uint64_t state;
    double Next()  // in [0, 1)
    {
        // A linear congruential step; the unsigned product wraps modulo 2^64, which is well
        // defined. The shift keeps the upper 53 bits, as many as a double holds exactly, and the
        // factor is 2^-53, so the largest result is 1 - 2^-53 and never 1.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    }
    double In(double lo, double hi) { return lo + (hi - lo) * Next(); }
};

// Hot gas in every stream, some streams out of use, some fractions zero, ListC a shuffled subset.
SimulationCase RandomState(int k)
{
    // The seed depends on k alone: k = 2 gives 15855. All values come from one sequence, so
    // adding, removing or moving a draw changes every value after it and makes new traces
    // incomparable with old ones.
    Random rnd{static_cast<std::uint64_t>(k) * 7919u + 17u};
    SimulationCase sim;
    InitializeCase(sim);
    const char* types[] = {"Gas", "Coal", "Oil"};
    sim.fuel.fuelType = types[k % 3];
    sim.Data[CompFuel].ElementCount[4] = 0.02 + 0.01 * k;
    sim.Data[CompFuel].ElementCount[5] = 0.01 + 0.005 * k;
    for (int s = 1; s <= StreamCount; ++s) {
        Stream& st = sim.stream[s];
        // About one fraction in five is zero. A zero takes one draw and any other value two.
        for (int c = 1; c <= ComponentCount; ++c) st.x[c] = rnd.Next() < 0.2 ? 0.0 : rnd.In(0.001, 0.2);
        st.T = rnd.In(350.0, 2200.0);
        st.P = rnd.In(1.0, 60.0);
        st.ratio = rnd.In(0.1, 10.0);
        st.Q = rnd.In(-50.0, 50.0);
        st.componentCount = static_cast<std::int16_t>(rnd.Next() < 0.2 ? 0 : ComponentCount);
    }
    // Special states: water condensed in Product 1, equal temperatures and pressures of Feed 1
    // and Product 1, no fuel fed.
    if (k == 3) {
        sim.stream[Product1].T = 320.0;
        sim.stream[Product1].x[CompH2O] = 0.9;
    }
    if (k == 4) {
        sim.stream[1].T = sim.stream[Product1].T;
        sim.stream[1].P = sim.stream[Product1].P;
    }
    if (k == 7)
        for (int s = 1; s <= FeedCount; ++s) sim.stream[s].x[CompFuel] = 0.0;
    if (k == 8) sim.stream[1].x[CompFuel] = 0.001;  // a step of the fraction reaches zero fuel
    // An even k keeps every component and draws nothing here, as the test stops at its first half;
    // an odd k keeps each with a chance of 0.7.
    std::vector<int> comps;
    for (int c = 1; c <= ComponentCount; ++c)
        if (k % 2 == 0 || rnd.Next() < 0.7) comps.push_back(c);
    // A Fisher-Yates shuffle from the back: each place swaps with a random one at or before it. It
    // uses only rnd, so the order is the same in every build, which std::shuffle does not promise
    // across libraries. The choice of i - 1 keeps the index in range whatever the rounding of the
    // product.
    for (std::size_t i = comps.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(rnd.Next() * static_cast<double>(i));
        std::swap(comps[i - 1], comps[j < i ? j : i - 1]);
    }
    sim.nC = static_cast<int>(comps.size());
    // comps counts from 0 and ListC from 1, hence the shift by one.
    for (std::size_t j = 0; j < comps.size(); ++j) sim.ListC[j + 1] = comps[j];
    return sim;
}

void TraceProperties()
{
    Line("properties");
    ComponentTable Data;
    FillComponentTable(Data);
    // Single points ahead of the even grid. 298.15000000000003 is the next double above 298.15, so
    // a comparison that turns on the last bit shows up.
    std::vector<double> temperatures{1e-3, 1.0, 250.0, TRef, 298.15000000000003, 373.15, 647.1, 647.2};
    // T grows by repeated addition, rounding included, and gives 313 points, the last near
    // 2599.44. Another step or a computed index would change the bits of the arguments themselves.
    for (double T = 300.0; T < 2600.0; T += 7.37) temperatures.push_back(T);
    for (const double T : temperatures) {
        std::fprintf(out, "  T");
        Bits("", T);
        for (int c = 0; c <= 23; ++c) {
            Bits("c", Cp(Data, c, T));
            Bits("", CpdT(Data, c, T));
            Bits("", CpdivTdT(Data, c, T));
            // T is the first of the two temperatures here and the second in the Cpms call, so the
            // varying one is tried in both places.
            Bits("", Cpmh(Data, c, T, 1234.5));
            Bits("", Cpms(Data, c, 1234.5, T));
            Bits("", Enthalpy(Data, c, T, 0.0));
            Bits("", Enthalpy(Data, c, T, 10.0));
        }
        for (int r = 0; r <= 6; ++r) {
            Bits("r", Kp(Data, r, T));
            Bits("", FUND(Data, r, T));
            Bits("", DeltaCpdT(Data, r, T));
        }
        Bits("w", DewP(T));
        // A tenth of T serves as the argument, so the same list covers values from 0.0001 to about
        // 260.
        Bits("", DewT(T / 10.0));
        std::fprintf(out, "\n");
    }
    for (int r = 0; r <= 6; ++r) {
        std::fprintf(out, "  reaction %d", r);
        Bits("", LnKpref(Data, r));
        for (int col = 0; col <= 13; ++col) Bits("", Delta(Data, r, col));
        std::fprintf(out, "\n");
    }
    for (int c = 0; c < TableRows; ++c) {
        std::fprintf(out, "  column %d", c);
        // Starts at -1, so the answer for a column number below zero is part of the trace too.
        for (int col = -1; col <= 13; ++col) Bits("", Data.Column(c, col));
        std::fprintf(out, "\n");
    }
}

void TraceDerivatives()
{
    std::vector<int> ids{-5, 0, 9999, 826, 100};
    // An id is 100 times the stream plus the item: 522 is item 22 of stream 5. The loops give 9 ×
    // 27 = 243 ids, with the five above 248, of which 0, 100 and 826 occur twice.
    for (int s = 0; s <= 8; ++s)
        for (int item = 0; item <= 26; ++item) ids.push_back(100 * s + item);
    for (int k = 0; k < 10; ++k) {
        SimulationCase sim = RandomState(k);
        Line("state " + std::to_string(k));
        for (int q = -1; q <= 48; ++q) {
            EvaluationFault fault = EvaluationFault::None;
            std::fprintf(out, "  q %d", q);
            Bits("F", TargetFunction(sim, q, &fault));
            std::fprintf(out, " %d", static_cast<int>(fault));
            for (const int v : ids) {
                // The derivative works on the case itself, so a copy is kept and compared after
                // each call. CHANGED with the id marks a call that did not leave the streams as it
                // found them, which would falsify all values after it.
                const SimulationCase before = sim;
                fault = EvaluationFault::None;
                const double d = TargetFunctionDerivative(sim, q, v, &fault);
                Bits("", d);
                if (fault != EvaluationFault::None) std::fprintf(out, "!%d", static_cast<int>(fault));
                if (!SameStreams(sim, before)) std::fprintf(out, " CHANGED(%d)", v);
            }
            std::fprintf(out, "\n");
        }
    }
}

void TraceJacobians()
{
    for (const int n : {5, 30, 46})
        for (int k = 0; k < 10; ++k) {
            SimulationCase sim = RandomState(k);
            // Must follow RandomState, which returns a whole case and would overwrite a system set
            // before.
            SetSystemOfSize(sim, n);
            // Left-overs of an earlier system outside n must stay where they are.
            for (int i = 0; i <= EquationCount; ++i)
                for (int j = 0; j <= EquationCount; ++j) sim.J[i][j] = i * 100.0 + j;
            Line("jacobian " + std::to_string(n) + " state " + std::to_string(k));
            const EvaluationFault fault = EvaluateJacobian(sim, n);
            std::fprintf(out, "  fault %d\n", static_cast<int>(fault));
            // Dumps up to EquationCount and not only to n, so the fill outside the system is
            // visible: an untouched J[7][12] still reads 712.
            DumpMatrix("J", sim, EquationCount);
            // Inverts in place, so the Jacobian had to be printed before. The returned row number
            // is traced, and the matrix is dumped whatever it is.
            const int zero = InvertJacobian(sim.J, n);
            std::fprintf(out, "  zero row %d\n", zero);
            DumpMatrix("Jinv", sim, EquationCount);
        }
}

void TraceExamples(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".kos") files.push_back(e.path());
    // The order of a directory iterator is unspecified; without the sort two traces of the same
    // folder could list the runs differently.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        for (const double tolAbs : {1E-10, 1E-15}) {
            // A new Bench for each run, because a run leaves its results in the case and the next
            // one would start from them.
            Bench b;
            b.settings.TOLABS = tolAbs;
            if (!ReadExample(b, file)) {
                Line("unreadable " + file.string());
                continue;
            }
            // The label tells the two tolerances apart by a threshold between them, not by
            // comparing doubles for equality.
            TraceRun(file.filename().string() + (tolAbs < 1E-12 ? " TOLABS 1E-15" : ""), b);
        }
    // Example 1 over the oxygen (Feed 2) and the steam (Feed 3), from the file's start values.
    const auto first = folder / "01-coal-gasifier.kos";
    // 21 × 3 = 63 runs. The oxygen is computed from the step number, so rounding does not add up:
    // step 7 gives 1.85. The file is read again for each point, so no run depends on the one
    // before.
    for (int step = 0; step <= 20; ++step)
        for (const double steam : {0.3, 0.35, 0.4}) {
            const double oxygen = 1.5 + 0.05 * step;
            Bench b;
            if (!ReadExample(b, first)) continue;
            b.sim.stream[2].ratio = oxygen;
            b.sim.stream[3].ratio = steam;
            TraceRun("01 oxygen " + std::to_string(oxygen) + " steam " + std::to_string(steam), b);
        }
}

void TraceFixtures()
{
    {
        Bench b;
        test::BuildCoalCase(b.sim);
        // The solver runs only if the input check passes; otherwise the section is absent from the
        // trace, and diff shows that too.
        if (CheckInput(b.session) == CheckPassed) TraceNewton("coal case", b);
    }
    {
        // The reformer is built in the fixture's own session and then copied into a Bench, whose
        // frontend does the tracing. The assignment fills b.sim in place, so the frontend's
        // pointer stays valid.
        test::SessionBench fixture;
        test::BuildReformerCase(fixture);
        Bench b;
        b.sim = fixture.sim;
        if (CheckInput(b.session) == CheckPassed) TraceNewton("reformer", b);
    }
    for (const double offset : {0.0, 10.0, 350.0, 1000.0, 20000.5}) {
        Bench b;
        Stream& p1 = b.sim.stream[Product1];
        p1.x[CompH2O] = 0.2;
        p1.P = 10.0;
        // A fraction of 0.2 at a pressure of 10 gives 2.0, the argument of DewT. The start lies
        // 1.035 plus the offset above that temperature, from close by to 20001.535 away, with 522,
        // the temperature, as the only unknown.
        p1.T = DewT(2.0) + 1.035 + offset;
        SetLists(b.sim, {522}, {EqDewPoint});
        b.settings.MAXIT = 150;
        TraceNewton("dew point " + std::to_string(offset), b);
    }
    // Random states go to the solver without an input check, so a run may well fail; the status in
    // its end line is then part of what is compared.
    for (const int n : {5, 30, 46})
        for (int k = 0; k < 3; ++k) {
            Bench b;
            b.sim = RandomState(k);
            SetSystemOfSize(b.sim, n);
            TraceNewton("system " + std::to_string(n) + " state " + std::to_string(k), b);
        }
}

}  // namespace

// The order of the sections is the order of the trace and has to be the same in both builds
// compared. Only the last section reads the folder. Without an argument nothing is traced and the
// exit code is 2.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: solver-trace EXAMPLES_FOLDER\n");
        return 2;
    }
    TraceProperties();
    TraceDerivatives();
    TraceJacobians();
    TraceFixtures();
    TraceExamples(argv[1]);
    return 0;
}
