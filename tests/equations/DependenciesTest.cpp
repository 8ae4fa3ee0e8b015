#include "equations/Dependencies.h"
#include "equations/EquationFixtures.h"
#include "equations/Jacobian.h"
#include "equations/TargetFunctions.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace korvix {
namespace {

using test::EmptyCase;
using test::SameBits;

// A case of random structure and random values: streams in use or not, a random ListC in random
// order, a random fuel type and fuel element counts (some zero), random unknowns. Every value is
// random and non-zero except some given fractions and ratios, which are exactly 0.
SimulationCase RandomCase(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    auto chance = [&](double p) { return unit(random) < p; };

    SimulationCase sim = EmptyCase();
    const char* types[] = {"Coal", "Oil", "Gas"};
    sim.fuel.fuelType = types[seed % 3];
    for (int e = 1; e <= ElementTypes; ++e) sim.Data[CompFuel].ElementCount[e] = chance(0.3) ? 0.0 : uniform(0.01, 2.0);

    std::vector<int> components;
    for (int c = 1; c <= ComponentCount; ++c)
        if (chance(seed % 4 == 0 ? 0.95 : 0.6)) components.push_back(c);
    std::shuffle(components.begin(), components.end(), random);
    sim.nC = static_cast<int>(components.size());
    for (int j = 1; j <= sim.nC; ++j) sim.ListC[j] = components[static_cast<std::size_t>(j - 1)];

    for (int s = 1; s <= StreamCount; ++s) {
        Stream& st = sim.stream[s];
        st.componentCount = static_cast<std::int16_t>(chance(0.7) ? 1 + static_cast<int>(random() % 21) : 0);
        for (int c = 1; c <= ComponentCount; ++c) st.x[c] = uniform(-0.05, 0.4);
        st.T = uniform(350.0, 1800.0);
        st.P = uniform(1.0, 40.0);
        st.ratio = uniform(0.2, 8.0) * (chance(0.1) ? -1.0 : 1.0);
        st.Q = uniform(-50.0, 50.0);
    }
    // Product 1's water stays well inside the saturation line, where the dew point moves with it.
    sim.stream[Product1].x[CompH2O] = uniform(0.05, 0.3);
    sim.stream[Product1].P = uniform(2.0, 30.0);

    for (int v = 101; v <= 725; ++v) {
        const int item = ItemOf(v);
        if (item >= 1 && item <= ItemHeat && sim.nV < MaxListEntries && chance(0.08)) sim.ListV[++sim.nV] = v;
    }
    auto unknown = [&](int v) {
        for (int i = 1; i <= sim.nV; ++i)
            if (sim.ListV[i] == v) return true;
        return false;
    };
    // Given zeros: fractions and ratios that are exactly 0 and no unknown.
    for (int s = 1; s <= StreamCount; ++s) {
        for (int c = 1; c <= ComponentCount; ++c)
            if (!unknown(100 * s + c) && chance(0.3)) sim.stream[s].x[c] = 0.0;
        if (!unknown(100 * s + ItemRatio) && chance(0.15)) sim.stream[s].ratio = 0.0;
    }
    return sim;
}

// The changes a quantity is put through: the difference step both ways, a large change, and
// the value taken to exactly 0 (a ratio of 0, a fraction of 0, 0 K).
std::vector<double> Changes(double value) { return {0.001, -0.001, 0.37, 150.0, -value}; }

struct Outcome {
    double F;
    EvaluationFault fault;
};

Outcome Evaluate(const SimulationCase& sim, int q)
{
    EvaluationFault fault = EvaluationFault::None;
    const double F = TargetFunction(sim, q, &fault);
    return {F, fault};
}

TEST(EquationDependsOn, IndependentMeansTheResidualDoesNotMove)
{
    int independentPairs = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const SimulationCase start = RandomCase(seed);
        for (int q = 0; q <= EquationCount + 1; ++q) {
            const Outcome base = Evaluate(start, q);
            for (int s = 0; s <= StreamCount + 1; ++s)
                for (int item = 0; item <= ItemHeat + 1; ++item) {
                    const int v = 100 * s + item;
                    if (EquationDependsOn(start, q, v)) continue;
                    ++independentPairs;
                    SimulationCase sim = start;
                    const double* slot = VariableSlot(sim, v);
                    const double value = slot ? *slot : 0.0;

                    // The central difference of the Jacobian, with its +h, −2h steps.
                    AddToVariable(sim, v, DerivativeStep);
                    const double plus = TargetFunction(sim, q);
                    AddToVariable(sim, v, -2 * DerivativeStep);
                    const double minus = TargetFunction(sim, q);
                    EXPECT_EQ(plus - minus, 0.0) << "seed " << seed << ": " << q << " by " << v;

                    for (const double change : Changes(value)) {
                        sim = start;
                        AddToVariable(sim, v, change);
                        const Outcome moved = Evaluate(sim, q);
                        EXPECT_TRUE(SameBits(moved.F, base.F) && moved.fault == base.fault)
                            << "seed " << seed << ": " << q << " by " << v << " changed by " << change << ": " << base.F
                            << " became " << moved.F;
                    }
                }
        }
    }
    EXPECT_GT(independentPairs, 0);
}

// On a state where every stream is in use, every component in ListC and no value 0,
// each quantity the rule names does move its residual: the rule is no blanket "depends".
TEST(EquationDependsOn, DependentMeansTheResidualMovesOnAGenericState)
{
    SimulationCase start = RandomCase(4);
    start.fuel.fuelType = "Gas";
    start.nC = ComponentCount;
    for (int c = 1; c <= ComponentCount; ++c) start.ListC[c] = c;
    for (int s = 1; s <= StreamCount; ++s) {
        for (int c = 1; c <= ComponentCount; ++c) start.stream[s].x[c] = 0.02 + 0.001 * (c + s);
        start.stream[s].ratio = 1.0 + s;
        start.stream[s].componentCount = ComponentCount;
        start.stream[s].x[CompH2O] = 0.01;  // steam everywhere, far from condensing
    }
    start.stream[1].P = 5.0;
    start.stream[Product1].P = 20.0;

    for (int q = 1; q <= EquationCount; ++q)
        for (int s = 1; s <= StreamCount; ++s)
            for (int item = 1; item <= ItemHeat; ++item) {
                const int v = 100 * s + item;
                if (!EquationDependsOn(start, q, v)) continue;
                // The heat balance reads a pressure only to tell liquid water from steam.
                if (q == EqHeatBalance && item == ItemPressure) continue;
                SimulationCase sim = start;
                AddToVariable(sim, v, 0.01);
                EXPECT_NE(TargetFunction(sim, q), TargetFunction(start, q)) << q << " by " << v;
            }
}

TEST(EquationDependsOn, StructureOfTheCaseDecides)
{
    SimulationCase sim = EmptyCase();
    sim.nC = 3;
    sim.ListC[1] = CompN2;
    sim.ListC[2] = CompH2O;
    sim.ListC[3] = CompAr;
    sim.fuel.fuelType = "Coal";
    for (const int s : {1, Product1}) {
        sim.stream[s].componentCount = 2;
        sim.stream[s].ratio = 2.0;
        sim.stream[s].x[CompN2] = 0.6;
        sim.stream[s].x[CompH2O] = 0.4;
    }
    sim.stream[6].x[CompH2O] = 1.0;  // Product 2 in use, its ratio a given 0
    sim.stream[6].componentCount = 1;
    sim.ListV[1] = 510;  // Product 1's Ar an unknown, 0 at the start
    sim.nV = 1;

    struct Case {
        int q, v;
        bool depends;
        const char* why;
    };
    const Case cases[] = {
        {CompN2, 109, true, "N2 balance, Feed 1 in use"},
        {CompN2, 209, false, "Feed 2 not in use"},
        {CompN2, 124, true, "ratio of a stream in use"},
        {CompAr, 124, false, "Feed 1 has no Ar and it is no unknown"},
        {CompAr, 524, true, "Product 1's Ar is an unknown"},
        {CompH2O, 618, false, "Product 2's ratio is a given 0"},
        {25, 509, true, "N2 carries nitrogen"},
        {22, 509, false, "N2 carries no carbon"},
        {22, 524, false, "no component of ListC carries carbon"},
        {25, 512, false, "NH3 is not in ListC"},
        {27, 118, true, "Feed 1's water in ListC"},
        {27, 101, false, "CO2 not in ListC"},
        {EqHeatBalance, 325, true, "heat of a stream not in use"},
        {EqHeatBalance, 322, false, "temperature of a stream not in use"},
        {EqHeatBalance, 523, true, "water may condense"},
        {EqHeatBalance, 623, false, "no water flows in Product 2"},
        {EqHeatBalance, 622, true, "an enthalpy of no number passes through a term of 0"},
        {EqCOShift, 523, false, "no pressure term in the CO shift"},
        {EqSteamReforming, 523, true, "pressure term"},
        {EqSteamReforming, 724, false, "Product 3 not in use"},
        {EqSteamReforming, 624, true, "shared mole total of the products"},
        {EqSteamReforming, 509, false, "N2 is no reactant"},
        {EqSteamReforming, 518, true, "water is a reactant"},
        {EqSteamReforming, 618, false, "Product 2's ratio is a given 0"},
        {EqSteamReforming, 622, false, "only Product 1's temperature"},
        {41, 120, true, "fuel fed with Feed 1, in use or not"},
        {41, 124, false, "Feed 1 carries no fuel"},
        {41, 112, false, "a feed's NH3 does not count for a coal"},
        {41, 712, false, "Product 3 has no ratio"},
        {41, 524, false, "Product 1 has no NH3"},
        {EqDewPoint, 518, true, "Product 1's water"},
        {EqDewPoint, 618, false, "Product 2's water"},
        {EqCompression, 109, true, "Feed 1 chooses the components"},
        {EqCompression, 510, false, "Feed 1 has no Ar"},
        {EqCompression, 509, true, "Feed 1 has N2"},
        {EqCompression, 524, false, "no amount in the compression"},
        {0, 101, false, "no target function"},
        {CompN2, 126, false, "no quantity"},
        {CompN2, 809, false, "no stream"},
    };
    for (const Case& c : cases) EXPECT_EQ(EquationDependsOn(sim, c.q, c.v), c.depends) << c.why;

    // Feed 1's Ar as an unknown brings Product 1's Ar into the compression relation.
    sim.ListV[2] = 110;
    sim.nV = 2;
    EXPECT_TRUE(EquationDependsOn(sim, EqCompression, 510));
    // A gas: the formation relation is the component balance over all seven streams.
    sim.fuel.fuelType = "Gas";
    sim.stream[3].ratio = 1.0;
    EXPECT_TRUE(EquationDependsOn(sim, 41, 312));
    EXPECT_FALSE(EquationDependsOn(sim, 41, 120));
}

TEST(DependencyPattern, RowsAreListEAndColumnsListV)
{
    SimulationCase sim = EmptyCase();
    sim.nC = 1;
    sim.ListC[1] = CompCO;
    sim.stream[Product1].componentCount = 1;
    sim.stream[Product1].ratio = 3.0;
    sim.nE = sim.nV = 2;
    sim.ListE[1] = EqFirstSum + Product1 - 1;
    sim.ListE[2] = EqHeatBalance;
    sim.ListV[1] = 502;
    sim.ListV[2] = 125;
    const auto pattern = DependencyPattern(sim);
    ASSERT_EQ(pattern.size(), 2u);
    EXPECT_EQ(pattern[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(pattern[1], (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace korvix
