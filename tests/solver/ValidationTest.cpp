// Validation cases beside measured plants: the measured-values file, the nine downdraft runs
// solved and compared, the mean errors, and the fit of one approach.
#include "solver/Validation.h"
#include "casemodel/Session.h"
#include "files/SimulationFile.h"
#include "support/SessionBench.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace korvix {
namespace {

// getenv gives null when the variable is not set, and a std::string must not be built from null,
// so the pointer is tested before the path is joined to it.
std::string ValidationFolder()
{
    const char* source = std::getenv("KORVIX_SOURCE_DIR");
    return source ? std::string(source) + "/examples/validation/downdraft-jayah-2003" : "";
}

// The table run and the single-case run below both take these settings. The outlet temperatures
// are compared bit for bit, so a change made for one of them alone would break that test.
ProgramSettings RunSettings()
{
    ProgramSettings settings;
    settings.MAXIT = 50;
    settings.TOLABS = 1E-10;
    settings.TOLREL = 0.01;
    return settings;
}

// The dry gas of the nine runs [vol %], CO, H2, CO2, CH4, N2, as the paper tabulates it.
const double MeasuredGas[9][5] = {
    {19.6, 17.2, 9.9, 1.4, 51.9},  {20.2, 18.3, 9.7, 1.1, 50.7},  {19.4, 17.2, 9.7, 1.1, 52.6},
    {18.4, 17.0, 10.6, 1.3, 52.7}, {19.7, 13.2, 10.8, 1.3, 55.0}, {18.9, 12.5, 8.5, 1.2, 59.1},
    {19.1, 15.5, 11.4, 1.1, 52.9}, {22.1, 12.7, 10.5, 1.3, 53.4}, {19.1, 13.0, 10.7, 1.2, 56.0},
};
// Stands in the column order of MeasuredGas: one index k picks both the component and its measured
// share, so the two must be changed together.
const int GasComponents[5] = {CompCO, CompH2, CompCO2, CompCH4, CompN2};

TEST(MeasuredValues, FileFormatAndItsMistakesByLine)
{
    ComponentTable Data;
    FillComponentTable(Data);
    std::string error;
    // The comma in "Run = A, 1" stays part of the name, while the one in "CO = 19,6" is read as a
    // decimal sign. The comment line and the blank line add nothing, and a case entry is split at
    // the bar into set name and file.
    const auto run = ParseMeasuredLines({"KORVIX measured values", "# a comment", "", "Run = A, 1", "Basis = wet",
                                         "CO = 19,6", "H2 = 17.2", "Outlet temperature (K) = 1150",
                                         "Case = Set A | a.kos", "Case = Set B | sub/b.kos"},
                                        Data, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->run, "A, 1");
    EXPECT_FALSE(run->dry);
    ASSERT_EQ(run->species.size(), 2u);
    EXPECT_EQ(run->species[0].component, CompCO);
    EXPECT_EQ(run->species[0].percent, 19.6);
    EXPECT_EQ(run->outletKelvin, 1150.0);
    ASSERT_EQ(run->cases.size(), 2u);
    EXPECT_EQ(run->cases[1].set, "Set B");
    EXPECT_EQ(run->cases[1].file, "sub/b.kos");

    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"measured values"}, "line 1:"},
        {{"KORVIX measured values", "CO 19.6"}, "line 2: \"Key = value\""},
        {{"KORVIX measured values", "CO = 19.6.1"}, "line 2: no number"},
        {{"KORVIX measured values", "Case = x.kos", "CO = 1"}, "line 2: \"Case = set name | case file\""},
        {{"KORVIX measured values", "CO = 1", "Xe = 1"}, "line 3: \"Xe\" is no component"},
        {{"KORVIX measured values", "CO = 101"}, "line 2: a share of 0..100"},
        {{"KORVIX measured values", "Basis = moist"}, "line 2: the basis"},
        {{"KORVIX measured values", "CO = 1"}, "the file names no measured species or no case"},
    };
    for (const auto& [lines, message] : bad) {
        SCOPED_TRACE(lines.back());
        // Without this, a message left by the row before could stand in for one that was not
        // written.
        error.clear();
        EXPECT_FALSE(ParseMeasuredLines(lines, Data, error));
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the rest of the wording free.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

TEST(Validation, TheNineRunsSolveAndTheTableComparesTheirOwnDryGasWithTheMeasured)
{
    test::FakeClock clock;
    std::vector<std::string> problems;
    const std::vector<ValidationCase> cases = LoadValidationCases(ValidationFolder(), Regional{}, clock, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_EQ(cases.size(), 18u) << "examples/validation under $KORVIX_SOURCE_DIR";
    ValidationContext context{RunSettings(), Regional{}, clock, {}};
    const std::vector<CaseResult> results = RunValidation(cases, context);

    // These sums are built from the single results, apart from SummariseSets, whose means are
    // checked against them at the end.
    std::map<std::pair<std::string, int>, std::pair<double, int>> sums;  // (set, component) -> (sum |d|, n)
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CaseResult& r = results[i];
        SCOPED_TRACE(r.file);
        ASSERT_TRUE(r.solved) << r.problem;
        // Files in path order: run-N-1150K.kos before run-N.kos, both of run-N.kvm.
        const int run = static_cast<int>(i / 2);
        // A hyphen sorts before a dot, which puts the 1150 K file first in each pair. Results 0
        // and 1 thus give run 0, named "run 1", and results 16 and 17 give run 8, named "run 9".
        EXPECT_EQ(r.run, "Jayah et al. (2003), run " + std::to_string(run + 1));
        EXPECT_EQ(r.set, i % 2 == 0 ? "Downdraft heat balance" : "Downdraft 1150 K");

        // The case solved here on its own, from the file.
        test::SessionBench b(Regional{}, RunSettings());
        ASSERT_TRUE(b.Open(r.file));
        ASSERT_EQ(RunCase(b.session, RunOptions{false, ""}).status, RunStatus::Converged);
        const SimulationCase& sim = b.sim;
        const Stream& gas = sim.stream[Product1];
        // Exact equality is meant: the same file solved with the same settings must give the same
        // bits, whether alone or among the other cases.
        EXPECT_EQ(r.outletKelvin, gas.T);
        if (r.set == "Downdraft 1150 K") {
            EXPECT_NEAR(gas.T, 1150.0, 1e-9);
        }

        ASSERT_EQ(r.species.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const SpeciesResult& s = r.species[static_cast<std::size_t>(k)];
            EXPECT_EQ(s.component, GasComponents[k]);
            EXPECT_EQ(s.measured, MeasuredGas[run][k]);
            // Taking the water out scales the other shares up: a mole fraction of 0.18 beside 0.10
            // water is 100 · 0.18 / 0.90 = 20 % of the dry gas.
            const double dry = 100 * gas.x[static_cast<std::size_t>(s.component)] / (1 - gas.x[CompH2O]);
            EXPECT_NEAR(s.computed, dry, 1e-9 * dry + 1e-12);
            EXPECT_EQ(s.difference, s.computed - s.measured);
            // The map makes a missing entry as sum 0 and count 0, so the first case of a set needs
            // no special treatment.
            auto& [sum, n] = sums[{r.set, s.component}];
            sum += std::fabs(s.difference);
            ++n;
        }
    }
    const std::vector<SetSummary> sets = SummariseSets(results);
    ASSERT_EQ(sets.size(), 2u);
    for (const SetSummary& set : sets) {
        SCOPED_TRACE(set.set);
        EXPECT_EQ(set.cases, 9);
        EXPECT_EQ(set.solved, 9);
        ASSERT_EQ(set.meanAbsolute.size(), 5u);
        double all = 0;
        for (const auto& [c, mae] : set.meanAbsolute) {
            const auto [sum, n] = sums[{set.set, c}];
            EXPECT_EQ(n, 9);
            EXPECT_NEAR(mae, sum / 9, 1e-12);
            all += sum;
        }
        // Nine cases times five species are 45 differences. Since each species counts nine of
        // them, this is also the plain mean of the five species means.
        EXPECT_NEAR(set.meanAll, all / 45, 1e-12);
    }
}

TEST(Validation, AFitRecoversTheApproachThatMadeTheMeasurements)
{
    // Two runs at 1150 K, "measured" as they solve with steam reforming 180 K below equilibrium.
    test::FakeClock clock;
    std::vector<std::string> problems;
    std::vector<ValidationCase> cases = LoadValidationCases(ValidationFolder(), Regional{}, clock, problems);
    // Keeps two of the eighteen cases. The last character is enough to tell the runs apart because
    // they are numbered 1 to 9.
    std::erase_if(cases, [](const ValidationCase& vc) {
        return vc.set != "Downdraft 1150 K" || (vc.run.back() != '2' && vc.run.back() != '7');
    });
    ASSERT_EQ(cases.size(), 2u);
    constexpr double Known = -180.0;
    ValidationContext context{RunSettings(), Regional{}, clock, {}};
    context.approach[5] = Known;
    for (ValidationCase& vc : cases) {
        const CaseResult r = SolveValidationCase(vc, context);
        ASSERT_TRUE(r.solved) << r.problem;
        // Index k serves both lists, so the results must come in the order of the measured
        // species.
        for (std::size_t k = 0; k < vc.measured.size(); ++k) vc.measured[k].percent = r.species[k].computed;
    }
    // The known approach must go before the fit, or the fit would start from the answer. It also
    // makes the last check meaningful, which expects the entry to be empty again.
    context.approach[5].reset();
    const FitResult fit = FitApproach(cases, 39, context);
    ASSERT_TRUE(fit.found);
    EXPECT_NEAR(fit.approach, Known, 0.05);
    // Shows that the error without the approach is clearly above zero. Otherwise the small error
    // after the fit would prove nothing.
    EXPECT_GT(fit.before, 0.1);
    EXPECT_LT(fit.after, 1e-6);
    EXPECT_FALSE(context.approach[5]);  // the context is given back as it was
}

}  // namespace
}  // namespace korvix
