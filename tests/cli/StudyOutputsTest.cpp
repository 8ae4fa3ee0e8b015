// What a sensitivity study measures on each point of its sweep, checked against values worked
// out again from the solved streams and the property functions, and the sweep's own rows, which
// a measuring function must leave as they are.
#include "batch/BatchFrontend.h"
#include "batch/CaseFiles.h"
#include "batch/Study.h"
#include "batch/Sweep.h"
#include "casemodel/Clock.h"
#include "files/FieldFormat.h"
#include "properties/WaterVapour.h"
#include "solver/CarbonActivity.h"
#include "streams/StreamRoutines.h"
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <sstream>

namespace korvix {
namespace {

const std::string Gasifier = std::string(KORVIX_EXAMPLES) + "/01-coal-gasifier.kos";

struct Parts {
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional;
    std::ostringstream messages;
    batch::BatchFrontend frontend{messages};
    SystemClock clock;
    Session session{sim, settings, regional, frontend, clock};
};

StudyOutput Output(const char* text) { return *ParseStudyOutput(text); }

// Feed 1 methane, Product 1 hydrogen and water: every output has a value worked out by hand.
TEST(StudyOutputs, MeasuredOnAHandBuiltCase)
{
    Parts p;
    InitializeCase(p.sim);
    Stream& feed = p.sim.stream[1];
    feed.x[CompCH4] = 1;
    feed.ratio = 2;
    feed.T = TRef;
    feed.P = 20;
    Stream& gas = p.sim.stream[Product1];
    gas.x[CompH2] = 0.5;
    gas.x[CompCO] = 0.2;
    gas.x[CompCO2] = 0.05;
    gas.x[CompH2O] = 0.25;
    gas.ratio = 3;
    gas.T = ToKelvin(950);
    gas.P = 20;
    // The components in use, as the input check lists them; the products' gas is Product 1 alone.
    const std::array components{CompCO2, CompCO, CompH2, CompCH4, CompH2O};
    p.sim.nC = static_cast<int>(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) p.sim.ListC[i + 1] = components[i];
    feed.componentCount = 1;
    gas.componentCount = 4;
    ComputeStreamProperties(p.sim);

    const double efficiency = 3 * (0.5 * Combust(p.sim.Data, CompH2) + 0.2 * Combust(p.sim.Data, CompCO)) /
                              (2 * Combust(p.sim.Data, CompCH4));
    const struct {
        const char* output;
        double expected;
    } cases[] = {
        {"522", 950},
        {"523", 20},
        {"524", 3},
        {"503", 0.5},
        {"dry 503", 0.5 / 0.75},
        {"dry 518", 0},
        {"H2/CO 5", 2.5},
        {"CO+H2 5", 0.7 / 0.75},
        {"cold-gas efficiency", efficiency},
        {"carbon activity", BoudouardCarbonActivity(p.sim.Data, ToKelvin(950), 20, 0.2, 0.05)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_NEAR(batch::MeasureStudyOutput(p.sim, Output(c.output)), c.expected,
                    1e-12 * std::fabs(c.expected) + 1e-15);
    }
    // Where a value has no meaning it is NaN, never a number made up.
    gas.x[CompCO] = 0;
    EXPECT_TRUE(std::isnan(batch::MeasureStudyOutput(p.sim, Output("H2/CO 5"))));
    feed.ratio = 0;
    ComputeStreamProperties(p.sim);
    EXPECT_TRUE(std::isnan(batch::MeasureStudyOutput(p.sim, Output("cold-gas efficiency"))));
    p.sim.stream[6].x[CompH2O] = 1;  // Product 2 all water: it has no dry gas
    EXPECT_TRUE(std::isnan(batch::MeasureStudyOutput(p.sim, Output("dry 603"))));
}

class Collect : public batch::SweepSink {
public:
    void Note(const std::string&) override {}
    void Row(const batch::PointRow& row) override { rows.push_back(row); }
    bool BlockDone() override { return true; }
    void Progress(std::size_t, std::size_t) override {}
    std::vector<batch::PointRow> rows;
};

// The oxygen ratio of example 1 from too little, where the points are not physical, to enough.
TEST(StudyOutputs, MeasuredOnEachPointOfTheSweepAndNaNWhereItFailed)
{
    Parts p;
    ASSERT_EQ(batch::ReadCaseFile(p.session, Gasifier), "");
    StudySettings study;
    study.inputs = {{224, 0.9, 1.3, 0.1}};
    study.outputs = {Output("522"), Output("dry 503"), Output("cold-gas efficiency")};
    ASSERT_EQ(batch::StudyInputProblem(p.sim, study), "");
    const std::vector<batch::VaryRange> vary = batch::StudyRanges(study, p.regional);
    const Regional fileRegional = FileRegional(p.regional);
    batch::SweepSetup setup{p.sim, vary, p.settings, p.regional, fileRegional, 2, 0, 0, nullptr, "", {}};
    Collect plain;
    batch::RunSweep(setup, plain);
    setup.measure = batch::StudyMeasure(study.outputs);
    Collect measured;
    batch::RunSweep(setup, measured);

    ASSERT_EQ(measured.rows.size(), 5u);
    ASSERT_EQ(plain.rows.size(), 5u);
    bool failed = false, converged = false;
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const batch::PointRow& row = measured.rows[k];
        EXPECT_EQ(row.csv, plain.rows[k].csv);  // measuring leaves the sweep's file as it is
        EXPECT_TRUE(plain.rows[k].measured.empty());
        ASSERT_EQ(row.measured.size(), 3u);
        if (row.status != RunStatus::Converged) {
            failed = true;
            for (double v : row.measured) EXPECT_TRUE(std::isnan(v));
            continue;
        }
        converged = true;
        // The row's own cells: the gasifier's temperature (its first column) and Product 1's H2.
        EXPECT_NEAR(row.measured[0], std::stod(row.cells[0]), 0.06);
        EXPECT_GT(row.measured[1], std::stod(row.cells[31]));  // dry above wet: the gas holds water
        EXPECT_GT(row.measured[2], 0.5);
        EXPECT_LT(row.measured[2], 1.0);
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(converged);
}

TEST(StudyOutputs, AStudyOnlyVariesWhatTheCaseGives)
{
    Parts p;
    ASSERT_EQ(batch::ReadCaseFile(p.session, Gasifier), "");
    const struct {
        std::vector<StudyInput> inputs;
        const char* problem;  // part of the message; "" for none
    } cases[] = {
        {{{224, 1.0, 1.4, 0.1}}, ""},
        {{{224, 1.0, 1.4, 0.1}, {324, 0.4, 0.2, -0.1}}, ""},
        {{}, "Choose an input"},
        {{{224, 1.0, 1.4, 0.1}, {224, 1, 2, 1}}, "chosen twice"},
        {{{224, 1.0, 1.4, 0}}, "other than 0"},
        {{{224, 1.4, 1.0, 0.1}}, "leads away"},
        {{{522, 1300, 1500, 50}}, "unknown of the case"},  // example 1 solves its temperature
        {{{224, 0, 1000, 0.001}, {324, 0, 1, 0.01}}, "at most"},
    };
    for (const auto& c : cases) {
        StudySettings study;
        study.inputs = c.inputs;
        const std::string problem = batch::StudyInputProblem(p.sim, study);
        SCOPED_TRACE(problem);
        if (*c.problem == '\0') EXPECT_EQ(problem, "");
        else EXPECT_NE(problem.find(c.problem), std::string::npos);
    }
}

}  // namespace
}  // namespace korvix
