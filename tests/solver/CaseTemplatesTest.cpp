// The case templates: each is a square, structurally regular system that converges to a
// physical root as it stands, and a value given for it lands where the template says.
#include "casemodel/Constants.h"
#include "solver/CaseTemplates.h"
#include "solver/RunDriver.h"
#include "solver/SolverFixtures.h"
#include "solver/Structure.h"
#include "streams/StreamRoutines.h"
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

} // namespace
} // namespace korvix
