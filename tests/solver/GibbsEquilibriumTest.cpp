// Full Gibbs equilibrium: its consistency with Kp, graphite entering and leaving, the element
// totals, the comparison with a solved case and its messages.
#include "properties/EquilibriumConstants.h"
#include "solver/EquilibriumComparison.h"
#include "solver/GibbsEquilibrium.h"
#include "solver/RunDriver.h"
#include "SolverFixtures.h"
#include "streams/StreamRoutines.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

const ComponentTable& Table()
{
    static const ComponentTable table = [] {
        ComponentTable t;
        FillComponentTable(t);
        return t;
    }();
    return table;
}

GibbsInput Mixture(double T, double bar, double C, double O, double H, double N = 0, double S = 0, double Ar = 0)
{
    GibbsInput in;
    in.T = T;
    in.P = bar;
    in.elements = {0, C, O, H, N, S, Ar};
    return in;
}

// Q/K of reaction r from the equilibrium amounts, partial pressures in atm, graphite at
// activity 1 (the relations of the case written as ratios).
double QOverK(const GibbsResult& g, int r, double T, double bar)
{
    const double P = bar * 100000 / 101325;
    auto y = [&](int c) { return g.amount[static_cast<std::size_t>(c)] / g.gasAmount; };
    double Q = 0;
    switch (r) {
    case 1: Q = y(CompCO) * y(CompH2) * P / y(CompH2O); break;
    case 2: Q = y(CompCO) * y(CompCO) * P / y(CompCO2); break;
    case 3: Q = y(CompCH4) / (y(CompH2) * y(CompH2) * P); break;
    case 4: Q = y(CompCO2) * y(CompH2) / (y(CompCO) * y(CompH2O)); break;
    case 5: Q = y(CompCO) * std::pow(y(CompH2), 3) * P * P / (y(CompCH4) * y(CompH2O)); break;
    }
    return Q / Kp(Table(), r, T);
}

// The equilibrium meets Kp: the shift and reforming constants always, the three reactions with
// carbon whenever graphite is present. Graphite appears where carbon outweighs the oxygen that
// can hold it at low temperature (Boudouard favours CO2 + C there) and leaves when it is hot
// and oxygen suffices; below O/C = 1 it stays even hot, since CO holds one O per C at most.
TEST(GibbsEquilibrium, MeetsKpAndGraphiteEntersAndLeaves)
{
    struct Case {
        double T, bar, O;  // 1 kmol C and 1 kmol H atoms
        bool graphite;
    };
    const Case cases[] = {
        {800, 1, 0.5, true},   {800, 1, 1.5, true},    {800, 1, 2.2, false},
        {1600, 30, 0.8, true}, {1600, 30, 1.2, false}, {1100, 1, 1.2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("T " + std::to_string(k.T) + " K, O/C " + std::to_string(k.O));
        const GibbsResult g = SolveGibbsEquilibrium(Table(), Mixture(k.T, k.bar, 1, k.O, 1));
        ASSERT_TRUE(g.ok) << g.message;
        EXPECT_EQ(g.amount[CompC] > 0, k.graphite) << g.amount[CompC];
        EXPECT_NEAR(QOverK(g, 4, k.T, k.bar), 1.0, 1e-9);
        EXPECT_NEAR(QOverK(g, 5, k.T, k.bar), 1.0, 1e-9);
        for (int r = 1; r <= 3; ++r) {
            // With graphite the carbon reactions hold; without it Q/K is the carbon activity of
            // the gas, below 1: graphite put in would react away.
            if (k.graphite) EXPECT_NEAR(QOverK(g, r, k.T, k.bar), 1.0, 1e-9) << "reaction " << r;
            else EXPECT_LT(QOverK(g, r, k.T, k.bar), 1.0) << "reaction " << r;
        }
    }
}

// Every element total is kept, also for traces of N, S and Ar beside a large amount of C, O, H.
TEST(GibbsEquilibrium, KeepsEveryElementTotal)
{
    const GibbsInput inputs[] = {
        Mixture(1729.84, 30, 4.101651, 4.351924, 4.554643, 0.098802, 0.036580, 0.072),  // a raw coal gas
        Mixture(900, 5, 3.0, 1.2, 2.0, 0.01, 0.002, 0.001),                             // carbon-rich, graphite present
        Mixture(1500, 1, 1e-3, 2.0, 1e-6, 3.0, 1e-7, 0.05),                             // oxygen in nitrogen
    };
    for (const GibbsInput& in : inputs) {
        const GibbsResult g = SolveGibbsEquilibrium(Table(), in);
        ASSERT_TRUE(g.ok) << g.message;
        for (int e = 1; e <= GibbsElements; ++e) {
            double kept = 0;
            for (int c = 1; c <= GibbsGraphite; ++c)
                kept += GibbsAtoms(Table(), e, c) * g.amount[static_cast<std::size_t>(c)];
            const double given = in.elements[static_cast<std::size_t>(e)];
            EXPECT_LE(std::fabs(kept - given), 1e-12 * given) << "element " << e << " at " << in.T << " K";
        }
        double gas = 0;
        for (int c = 1; c <= GibbsLastGas; ++c) gas += g.amount[static_cast<std::size_t>(c)];
        EXPECT_NEAR(g.gasAmount, gas, 1e-14 * gas);
    }
    EXPECT_GT(SolveGibbsEquilibrium(Table(), inputs[1]).amount[CompC], 0.0);
}

TEST(GibbsEquilibrium, SaysWhyItFindsNoEquilibrium)
{
    GibbsInput onlyCarbonOxides = Mixture(1200, 1, 1, 1, 1);
    onlyCarbonOxides.allowed = {};
    onlyCarbonOxides.allowed[CompCO] = onlyCarbonOxides.allowed[CompCO2] = true;
    struct Case {
        GibbsInput input;
        std::string message;
    };
    const Case cases[] = {
        {Mixture(0, 1, 1, 1, 1), "Full equilibrium not found: the temperature is not above 0 K"},
        {Mixture(1200, -1, 1, 1, 1), "Full equilibrium not found: the pressure is not above 0 bar"},
        {Mixture(1200, 1, 1, -0.1, 1), "Full equilibrium not found: the amount of O is negative or not a number"},
        {Mixture(1200, 1, 0, 0, 0), "Full equilibrium not found: there are no atoms to distribute"},
        {onlyCarbonOxides, "Full equilibrium not found: no species that may appear holds H"},
    };
    for (const Case& k : cases) {
        const GibbsResult g = SolveGibbsEquilibrium(Table(), k.input);
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.message, k.message);
        EXPECT_EQ(g.gasAmount, 0.0);
    }
}

RunOutcome Solve(test::SessionBench& b) { return RunCase(b.session, RunOptions{false, ""}); }

// A reformer that ticks the CO-shift and steam-reforming relations on a gas of C, O and H only,
// with Product 1 the only product: over the case's own species its solution is the full
// equilibrium, and minimising the Gibbs energy must find the same gas.
TEST(EquilibriumComparison, ReformerGasIsTheEquilibriumOverItsOwnSpecies)
{
    test::SessionBench b;
    test::BuildReformerCase(b);
    ASSERT_EQ(Solve(b).status, RunStatus::Converged);

    const EquilibriumComparison cmp = CompareWithFullEquilibrium(b.sim, b.regional, {true});
    ASSERT_TRUE(cmp.ok) << cmp.message;
    ASSERT_EQ(cmp.rows.size(), 5u);
    for (const EquilibriumRow& r : cmp.rows) EXPECT_NEAR(r.equilibrium, r.solved, 1e-8) << r.formula;
    EXPECT_NEAR(cmp.equilibriumAmount, b.sim.stream[Product1].ratio, 1e-8);
    EXPECT_TRUE(cmp.departures.empty());
    EXPECT_EQ(cmp.gibbs.amount[CompC], 0.0);
    EXPECT_EQ(cmp.lines.back(), "Note: Only the components of the case may appear at equilibrium.");
}

// The coal gasifier holds NH3, HCN and COS by their formation shares far above equilibrium,
// and a shift reactor that passes methane through its component balance misses the methane
// equilibrium; each departure names what holds it.
TEST(EquilibriumComparison, NamesTheRelationsThatHoldTheGasAway)
{
    test::SessionBench coal;
    test::BuildCoalCase(coal.sim);
    ASSERT_TRUE(Solve(coal).Finished());
    const EquilibriumComparison cmp = CompareWithFullEquilibrium(coal.sim, coal.regional);
    ASSERT_TRUE(cmp.ok) << cmp.message;
    auto departure = [](const EquilibriumComparison& c, int comp) -> const EquilibriumDeparture* {
        for (const auto& d : c.departures)
            if (d.comp == comp) return &d;
        return nullptr;
    };
    struct Held {
        int comp;
        int equation;
    };
    for (const Held& h : {Held{CompNH3, 41}, Held{CompHCN, 42}, Held{CompCOS, 43}}) {
        const EquilibriumDeparture* d = departure(cmp, h.comp);
        ASSERT_NE(d, nullptr) << h.comp;
        EXPECT_GT(d->lnQK, 0.1) << d->text;
        EXPECT_NE(d->heldBy.find("(equation " + std::to_string(h.equation) + ")"), std::string::npos) << d->heldBy;
    }
    EXPECT_EQ(departure(cmp, CompCO2), nullptr) << "held by the CO-shift relation";
    const EquilibriumDeparture* s2 = departure(cmp, CompS2);
    ASSERT_NE(s2, nullptr) << "sulphur vapour, which the case leaves out";
    EXPECT_TRUE(std::isinf(s2->lnQK) && s2->lnQK < 0);
    EXPECT_EQ(s2->heldBy, "not a component of the case");
    // The ash of Product 2 is part of the mixture the case's relations see.
    EXPECT_NE(std::find(cmp.notes.begin(), cmp.notes.end(),
                        "The equilibrium relations of the case take all products in use as one gas; "
                        "Product 2 or 3 dilutes Product 1 in them."),
              cmp.notes.end());

    // Steam with some CO and H2 beside the methane: the shift has its gas, the methane passes.
    test::SessionBench reformer;
    test::BuildReformerCase(reformer);
    Stream& steam = reformer.sim.stream[3];
    steam.x[CompH2O] = 0.6;
    steam.x[CompCO] = 0.2;
    steam.x[CompH2] = 0.2;
    MoleToMassFractions(reformer.sim, 3);
    reformer.Lists({501, 502, 503, 504, 518, 524, 125}, {22, 23, 24, 31, EqHeatBalance, EqCOShift, 4});
    ASSERT_EQ(Solve(reformer).status, RunStatus::Converged);
    const EquilibriumComparison passing = CompareWithFullEquilibrium(reformer.sim, reformer.regional, {true});
    ASSERT_TRUE(passing.ok) << passing.message;
    const EquilibriumDeparture* ch4 = departure(passing, CompCH4);
    ASSERT_NE(ch4, nullptr) << testing::PrintToString(passing.lines);
    EXPECT_EQ(ch4->heldBy, "no methanation or steam-reforming relation");
    EXPECT_GT(ch4->lnQK, 1.0) << "the fed methane left unreformed at 900 °C";
}

TEST(EquilibriumComparison, CaseNotSolvedGetsAClearMessage)
{
    test::SessionBench b;
    test::BuildReformerCase(b);
    const EquilibriumComparison cmp = CompareWithFullEquilibrium(b.sim, b.regional);
    EXPECT_FALSE(cmp.ok);
    EXPECT_EQ(cmp.message, "The case is not solved: run it before comparing Product 1 with full equilibrium.");
    EXPECT_EQ(cmp.lines, std::vector<std::string>{cmp.message});
    EXPECT_TRUE(cmp.rows.empty());
}

}  // namespace
}  // namespace korvix
