// The case templates: each is a square, structurally regular system that converges to a
// physical root as it stands, and a value given for it lands where the template says.
#include "casemodel/Constants.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "solver/CaseTemplates.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include "solver/Structure.h"
#include "streams/StreamRoutines.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <set>

namespace korvix {
namespace {

TEST(CaseTemplates, EveryTemplateIsSquareRegularAndConverges)
{
    const std::set<std::string> expected = {"coal-oxygen", "coal-1400C",     "biomass-air",
                                            "oil-pox",     "steam-reformer", "air-compressor"};
    std::set<std::string> ids;
    for (const CaseTemplate& t : CaseTemplates()) {
        SCOPED_TRACE(t.id);
        ids.insert(t.id);
        EXPECT_FALSE(t.title.empty());
        EXPECT_FALSE(t.paragraph.empty());
        EXPECT_FALSE(t.parameters.empty());
        test::SessionBench b;
        ASSERT_EQ(BuildTemplateCase(b.session, t, {}, ""), "");
        const SpecificationFindings f = CheckSpecification(b.session);
        EXPECT_TRUE(f.Solvable()) << SystemText(f);
        EXPECT_TRUE(f.square);
        EXPECT_TRUE(f.structurallyRegular);
        // Every parameter holds its default as typed, and is none of the unknowns.
        for (const TemplateParameter& p : t.parameters) {
            const double typed = IsTemperatureId(p.id) ? ToCelsius(GetVariable(b.sim, p.id)) : GetVariable(b.sim, p.id);
            EXPECT_NEAR(typed, p.value, 1e-9) << p.id;
            for (int i = 1; i <= b.sim.nV; ++i) EXPECT_NE(b.sim.ListV[i], p.id);
        }
        const RunOutcome outcome = RunCase(b.session, RunOptions{false, "", SolveStrategy::NewtonThenDamped, false});
        EXPECT_EQ(outcome.status, RunStatus::Converged) << RunStatusText(outcome.status, outcome.method);
    }
    EXPECT_EQ(ids, expected);
}

TEST(CaseTemplates, ValuesAreTypedAndForeignIdsRefused)
{
    const CaseTemplate* coal = FindCaseTemplate("coal-1400C");
    ASSERT_NE(coal, nullptr);
    test::SessionBench b;
    ASSERT_EQ(BuildTemplateCase(b.session, *coal, {{522, 1300}, {523, 40}}, ""), "");
    EXPECT_DOUBLE_EQ(b.sim.stream[5].T, ToKelvin(1300));
    EXPECT_DOUBLE_EQ(b.sim.stream[6].T, ToKelvin(1300));  // the slag leaves at the outlet temperature
    for (int s : {1, 2, 3, 5, 6}) EXPECT_DOUBLE_EQ(b.sim.stream[s].P, 40) << s;

    EXPECT_NE(BuildTemplateCase(b.session, *coal, {{224, 2.0}}, ""), "");  // the unknown oxygen is no value
    EXPECT_EQ(FindCaseTemplate("coal"), nullptr);
    const CaseTemplate* compressor = FindCaseTemplate("air-compressor");
    ASSERT_NE(compressor, nullptr);
    EXPECT_NE(BuildTemplateCase(b.session, *compressor, {}, "coal.kof"), "");  // no fuel to replace
}

// The case's file without its header line, which names the file and the time.
std::vector<std::string> CaseLines(test::SessionBench& b)
{
    std::vector<std::string> lines = SimulationFileLines(b.session, "case.kos");
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

FuelAnalysis Analysis(const char* type, int proximateBasis, std::array<double, 5> proximate, int ultimateBasis,
                      std::array<double, 7> ultimate, double lhv)
{
    return FuelAnalysis{type, proximateBasis, ultimateBasis, proximate, ultimate, lhv};
}

// A fuel entered by its analysis gives the case that a fuel file of that analysis gives, on
// every pair of bases the calculation converts differently; the template's own fuel entered as
// an analysis gives the template's own case.
TEST(CaseTemplates, AnAnalysisGivesTheCaseOfItsFuelFile)
{
    struct Case {
        const char* id;
        FuelAnalysis fuel;
    };
    const std::vector<Case> cases = {
        // A lignite: proximate as received, ultimate moisture free.
        {"coal-oxygen", Analysis("Coal", BasisAR, {0, 0.30, 0.30, 0.30, 0.10}, BasisMF,
                                 {0, 0.60, 0.20, 0.045, 0.01, 0.005, 0.14}, 26000)},
        // A coal on the ash-free basis, the moisture's H and O in the ultimate analysis.
        {"coal-1400C",
         Analysis("Coal", BasisAF, {0, 0.50, 0.40, 0.10, 0}, BasisAF, {0, 0.70, 0.17, 0.10, 0.01, 0.02, 0}, 30000)},
        // A light oil, moisture and ash free.
        {"oil-pox",
         Analysis("Oil", BasisMAF, {0, 0.05, 0.95, 0, 0}, BasisMAF, {0, 0.86, 0.01, 0.12, 0.005, 0.005, 0}, 41000)},
    };
    const test::ScratchFolder folder("korvix-template-fuel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CaseTemplate* t = FindCaseTemplate(c.id);
        ASSERT_NE(t, nullptr);
        test::SessionBench byAnalysis;
        ASSERT_EQ(BuildTemplateCase(byAnalysis.session, *t, {{523, 35}}, c.fuel), "");
        ASSERT_TRUE(byAnalysis.sim.fuelCalculated);
        const std::string file = (folder / (std::string(c.id) + ".kof")).string();
        ASSERT_TRUE(WriteFuelFile(byAnalysis.session, file).ok);

        test::SessionBench byFile;
        ASSERT_EQ(BuildTemplateCase(byFile.session, *t, {{523, 35}}, file), "");
        EXPECT_EQ(CaseLines(byAnalysis), CaseLines(byFile));
        EXPECT_TRUE(byAnalysis.frontend.messages().empty());
        // The fuel is the one entered, not the template's.
        test::SessionBench own;
        ASSERT_EQ(BuildTemplateCase(own.session, *t, {{523, 35}}, ""), "");
        EXPECT_NE(CaseLines(own), CaseLines(byAnalysis));
    }
    for (const CaseTemplate& t : CaseTemplates()) {
        SCOPED_TRACE(t.id);
        const std::optional<FuelAnalysis> fuel = TemplateFuel(t);
        EXPECT_EQ(fuel.has_value(), t.takesFuel);
        if (!fuel) continue;
        test::SessionBench own, typed;
        ASSERT_EQ(BuildTemplateCase(own.session, t, {}, ""), "");
        ASSERT_EQ(BuildTemplateCase(typed.session, t, {}, *fuel), "");
        EXPECT_EQ(CaseLines(own), CaseLines(typed));
    }
}

// An analysis the fuel calculation refuses is refused with its message, as the fuel window's
// Calculate and Specify refuse it; a type or basis the window cannot hold is refused before
// anything is built.
TEST(CaseTemplates, ARefusedAnalysisMakesNoCase)
{
    const CaseTemplate* coal = FindCaseTemplate("coal-oxygen");
    ASSERT_NE(coal, nullptr);
    const FuelAnalysis own = *TemplateFuel(*coal);
    struct Case {
        const char* what;
        FuelAnalysis fuel;
        std::string message;  // of the fuel calculation; empty when it never runs
    };
    FuelAnalysis sulphur = own, mfMoisture = own, mixed = own, gas = own, noBasis = own;
    sulphur.ultimate[5] = 0.020;
    mfMoisture.proximateBasis = BasisMF;
    mixed.proximateBasis = BasisMF;
    mixed.proximate[3] = 0;
    mixed.proximate[1] = 0.53;
    gas.fuelType = "Gas";
    noBasis.ultimateBasis = 0;
    const std::vector<Case> cases = {
        {"ultimate sum 1.004", sulphur, "Ultimate analysis: sum of mass fractions =  1.004 <> 1.0"},
        {"moisture on the MF basis", mfMoisture, "Input error: Moisture in MF analysis not zero"},
        {"proximate MF with ultimate AR", mixed, "Only Proximate AR allowed with Ultimate AR"},
        {"a gas", gas, ""},
        {"no basis", noBasis, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SessionBench b;
        EXPECT_NE(BuildTemplateCase(b.session, *coal, {}, c.fuel), "");
        if (c.message.empty()) {
            EXPECT_TRUE(b.frontend.messages().empty());
            EXPECT_EQ(b.sim.nV, 0);  // nothing built
        } else {
            ASSERT_FALSE(b.frontend.messages().empty());
            EXPECT_EQ(b.frontend.messages().front(), c.message);
            EXPECT_FALSE(b.sim.fuelCalculated);
        }
    }
    test::SessionBench b;
    EXPECT_NE(BuildTemplateCase(b.session, *FindCaseTemplate("air-compressor"), {}, own), "");  // takes no fuel
}

}  // namespace
}  // namespace korvix
