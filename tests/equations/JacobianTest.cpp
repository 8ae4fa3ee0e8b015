#include "equations/Jacobian.h"
#include "equations/EquationFixtures.h"
#include "equations/TargetFunctions.h"
#include "properties/EquilibriumConstants.h"
#include <gtest/gtest.h>
#include <vector>
#include <array>
#include <utility>
#include <cmath>
#include <random>

namespace korvix {
namespace {

using test::FirstStreamDifference;
using test::ReformerCase;
using test::SetStream;

// (F(v + h) − F(v − h)) / 2h on a copy of the case.
double Difference(const SimulationCase& start, int q, int v, double h)
{
    SimulationCase sim = start;
    AddToVariable(sim, v, h);
    const double plus = TargetFunction(sim, q);
    sim = start;
    AddToVariable(sim, v, -h);
    return (plus - TargetFunction(sim, q)) / (2 * h);
}

TEST(TargetFunctionDerivative, ClosedFormsAndZeroRules)
{
    SimulationCase sim = ReformerCase();
    SetStream(sim, 4, 600.0, 4.0, 1.5, 0);  // Feed 4 not in use
    sim.stream[4].x[CompH2O] = 1.0;
    sim.stream[6].x[CompNH3] = 0.01;
    sim.stream[5].P = 0.0;  // relations 35, 36 and 39 divide by it: any evaluation gives no number

    struct Case {
        int q, v;
        double expected;
    };
    const Case cases[] = {
        {27, 101, 1.0},      {27, 201, 0.0},     {27, 122, 0.0},  // sum of Feed 1's fractions
        {34, 425, 1000.0},   {34, 525, -1000.0}, {34, 523, 0.0},  // heat and pressure in the heat balance
        {12, 612, -0.5},     {12, 624, -0.01},   {12, 622, 0.0},  // NH3 balance, Product 2
        {CompH2O, 418, 1.5},  // Feed 4 is not in use, the closed form still counts it
        {34, 424, 0.0},       // the ratio row of the heat balance does test the use
        {24, 501, -7.5 * 0},  // CO2 carries no hydrogen
        {24, 504, -7.5 * 4},  // CH4 in Product 1: −N·4
        {22, 124, 0.9},       // carbon per kmol of Feed 1
        {22, 122, 0.0},      {35, 522, 0.0},     {36, 302, 0.0},
        {38, 118, 0.0},      {37, 524, 0.0},  // equilibrium zero rules
        {36, 511, 0.0},                       // O2 is no equilibrium component
        {47, 101, 0.0},      {0, 101, 0.0},
    };
    for (const Case& c : cases) {
        const SimulationCase before = sim;
        EXPECT_EQ(TargetFunctionDerivative(sim, c.q, c.v), c.expected) << c.q << " by " << c.v;
        EXPECT_EQ(FirstStreamDifference(sim, before), "") << c.q << " by " << c.v;
    }
}

TEST(TargetFunctionDerivative, ClosedFormsMatchCentralDifferences)
{
    // All streams in use and all gas, where the closed forms are the exact derivatives.
    const SimulationCase start = ReformerCase();
    const int pairs[][2] = {
        {CompCH4, 504}, {CompCH4, 524}, {CompCH4, 124}, {22, 501}, {24, 518}, {23, 624}, {25, 109},
        {34, 503},      {34, 518},      {34, 522},      {34, 322}, {34, 524}, {34, 125}, {34, 624},
    };
    for (const auto& p : pairs) {
        SimulationCase sim = start;
        const double closed = TargetFunctionDerivative(sim, p[0], p[1]);
        const double difference = Difference(start, p[0], p[1], 1e-4);
        EXPECT_NEAR(closed, difference, 1e-6 * std::fmax(1.0, std::fabs(closed))) << p[0] << " by " << p[1];
    }
}

// A hot gas case with every stream in use and every component in ListC, fractions, conditions
// and heats drawn from a fixed seed. Water stays far below its saturation pressure, so every
// closed form is the exact derivative of its residual.
SimulationCase RandomHotGasCase(unsigned seed)
{
    std::mt19937 random(seed);
    auto draw = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    SimulationCase sim = test::EmptyCase();
    sim.nC = ComponentCount;
    for (int c = 1; c <= ComponentCount; ++c) sim.ListC[c] = c;
    for (int s = 1; s <= StreamCount; ++s) {
        SetStream(sim, s, draw(700.0, 1500.0), draw(1.0, 30.0), draw(0.5, 10.0), ComponentCount);
        sim.stream[s].Q = draw(-50.0, 50.0);
        for (int c = 1; c <= ComponentCount; ++c) sim.stream[s].x[c] = draw(0.005, 0.09);
    }
    return sim;
}

TEST(TargetFunctionDerivative, EveryClosedFormMatchesACentralDifference)
{
    // All balances 1..34, and the equilibrium relations 35..38 by the variables of Feeds 1..3
    // (which they do not read), against every variable of every stream.
    for (const unsigned seed : {1u, 2u, 3u}) {
        const SimulationCase start = RandomHotGasCase(seed);
        for (int q = 1; q <= 38; ++q)
            for (int s = 1; s <= StreamCount; ++s) {
                if (q > EqHeatBalance && s > 3) continue;
                for (int item = 1; item <= ItemHeat; ++item) {
                    const int v = 100 * s + item;
                    SimulationCase sim = start;
                    const double closed = TargetFunctionDerivative(sim, q, v);
                    const double difference = Difference(start, q, v, 1e-3);
                    EXPECT_NEAR(closed, difference, 1e-6 * std::fmax(1.0, std::fabs(closed)))
                        << "seed " << seed << ": " << q << " by " << v;
                }
            }
    }
}

TEST(TargetFunctionDerivative, CentralDifferencesWithStepOneThousandth)
{
    // Without approaches, and with an approach on every equilibrium relation.
    SimulationCase withApproach = ReformerCase();
    for (const auto& [q, dT] : {std::pair{35, -120.0}, {36, 60.0}, {37, -250.0}, {38, 90.0}, {39, -300.0}})
        ASSERT_EQ(SetApproach(withApproach, q, dT), "");
    for (const SimulationCase& start : {ReformerCase(), withApproach})
        for (const auto& p : {std::array{39, 522},
                              {39, 523},
                              {39, 524},
                              {38, 502},
                              {35, 518},
                              {37, 603},
                              {46, 518},
                              {46, 522},
                              {36, 501},
                              {37, 504}}) {
            SimulationCase sim = start;
            const double d = TargetFunctionDerivative(sim, p[0], p[1]);
            // The same quotient computed here, with the step applied as +h then −2h.
            SimulationCase work = start;
            AddToVariable(work, p[1], 0.001);
            const double plus = TargetFunction(work, p[0]);
            AddToVariable(work, p[1], -0.002);
            const double minus = TargetFunction(work, p[0]);
            EXPECT_EQ(d, (plus - minus) / 0.002) << p[0] << " by " << p[1];
            EXPECT_NE(d, 0.0) << p[0] << " by " << p[1];
        }
    // Feed 4's fractions of equilibrium components are differenced and come out 0.
    SimulationCase sim = ReformerCase();
    EXPECT_EQ(TargetFunctionDerivative(sim, 38, 402), 0.0);
}

TEST(TargetFunctionDerivative, AnApproachTakesTheSlopeOfKpAtTPlusDeltaT)
{
    // ∂F39/∂T5 = −(y_CH4·y_H2O/P²)·dKp/dT at T5 + ΔT: the property function differenced there.
    SimulationCase sim = ReformerCase();
    const double dT = -300.0, T = 1100.0, h = 1e-3;
    ASSERT_EQ(SetApproach(sim, 39, dT), "");
    const double N = 8.0, P = 19.0 * 100000.0 / 101325.0;
    const double slope = (Kp(sim.Data, 5, T + dT + h) - Kp(sim.Data, 5, T + dT - h)) / (2 * h);
    const double expected = -(0.375 / N) * (2.3 / N) / (P * P) * slope;
    const double d = TargetFunctionDerivative(sim, 39, 522);
    EXPECT_NEAR(d, expected, 1e-6 * std::fabs(expected));
    // At T itself the slope is another: the approach is not ignored.
    SimulationCase plain = ReformerCase();
    EXPECT_GT(std::fabs(TargetFunctionDerivative(plain, 39, 522) - d), 0.1 * std::fabs(d));
}

TEST(TargetFunctionDerivative, RestoresTheCaseBitForBit)
{
    SimulationCase sim = ReformerCase();
    sim.stream[5].T = 500.0;
    sim.stream[5].P = 10.0;
    sim.stream[5].x[CompCO] = 0.01;
    sim.stream[5].ratio = 6.3;
    // Values where adding the step back would not give the value again.
    for (const double v : {500.0, 10.0, 0.01, 6.3}) ASSERT_NE(((v + 0.001) - 0.002) + 0.001, v) << v;

    for (const int q : {35, 38, 39, 40, 46})
        for (const int v : {522, 502, 524, 102, 523}) {
            const SimulationCase before = sim;
            TargetFunctionDerivative(sim, q, v);
            EXPECT_EQ(FirstStreamDifference(sim, before), "") << q << " by " << v;
        }
}

TEST(EvaluateJacobian, RowsAreEquationsAndColumnsVariables)
{
    SimulationCase sim = ReformerCase();
    sim.stream[6].x[CompNH3] = 0.01;
    sim.ListE[1] = CompNH3;
    sim.ListE[2] = 27;
    sim.ListV[1] = 612;
    sim.ListV[2] = 101;
    sim.J[3][3] = 9.0;
    EXPECT_EQ(EvaluateJacobian(sim, 2), EvaluationFault::None);
    EXPECT_EQ(sim.J[1][1], -0.5);
    EXPECT_EQ(sim.J[1][2], 0.0);
    EXPECT_EQ(sim.J[2][1], 0.0);
    EXPECT_EQ(sim.J[2][2], 1.0);
    EXPECT_EQ(sim.J[3][3], 9.0) << "only the n x n block is written";

    // A formation relation of a coal that no feed carries reports its fault.
    sim.fuel.fuelType = "Coal";
    sim.ListE[2] = 41;
    EXPECT_EQ(EvaluateJacobian(sim, 2), EvaluationFault::NoFuelFed);

    // A fuel ratio of exactly one step: the step down feeds no fuel, the case itself does. The
    // one-sided difference from the case stands in and the relation stays linear in the ratio.
    sim.stream[1].x[CompFuel] = 1.0;
    sim.stream[1].ratio = 0.001;
    sim.Data[CompFuel].ElementCount[4] = 0.02;  // nitrogen
    sim.ListV[2] = 124;
    EXPECT_EQ(EvaluateJacobian(sim, 2), EvaluationFault::None);
    EXPECT_NEAR(sim.J[2][2], 0.3 * 0.02, 1e-12);
    sim.stream[1].ratio = -0.001;  // and from the other side
    EXPECT_EQ(EvaluateJacobian(sim, 2), EvaluationFault::None);
    EXPECT_NEAR(sim.J[2][2], 0.3 * 0.02, 1e-12);
}

TEST(EvaluateJacobian, EveryEntryIsTheDerivativeOfItsPairToTheLastBit)
{
    // The Jacobian skips the differences of relations that an unknown cannot change and keeps
    // property values from one Jacobian of a solve to the next; neither may change a bit. The
    // cache lives through changes of the unknowns, as it does in the iteration; a Coal case makes
    // the formation relations read the fuel; Feed 1 at 0 K leaves the compression relation
    // without a number, and its differences stay so, also by the variables it does not read.
    const std::vector<int> equations{1, 12, 22, 25, 27, 31, 34, 35, 36, 37, 38, 39, 40, 41, 43, 45, 46};
    const std::vector<int> variables{101, 120, 122, 123, 124, 201, 318, 402, 501, 502, 503, 504,
                                     509, 518, 519, 520, 522, 523, 524, 525, 604, 612, 624, 718};
    const int n = static_cast<int>(equations.size());
    for (const unsigned seed : {4u, 5u}) {
        SimulationCase sim = RandomHotGasCase(seed);
        if (seed == 5u) {
            sim.fuel.fuelType = "Coal";
            sim.stream[3].componentCount = 0;
            SetApproach(sim, 36, 50.0);  // the cache keeps Kp under the temperature the relation uses
            SetApproach(sim, 39, -200.0);
        }
        // Square blocks of the lists: each Jacobian uses n equations and n variables.
        for (int i = 1; i <= n; ++i) sim.ListE[i] = equations[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= n; ++j) sim.ListV[j] = variables[static_cast<std::size_t>(j - 1)];
        sim.nE = sim.nV = n;
        JacobianCache cache(sim);
        for (int step = 0; step < 3; ++step) {
            if (step == 2) sim.stream[1].T = 0.0;
            EvaluateJacobian(sim, n, cache);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    SimulationCase alone = sim;
                    const double d = TargetFunctionDerivative(alone, sim.ListE[i], sim.ListV[j]);
                    EXPECT_TRUE(test::SameBits(sim.J[i][j], d) || (std::isnan(d) && std::isnan(sim.J[i][j])))
                        << "seed " << seed << " step " << step << ": " << sim.ListE[i] << " by " << sim.ListV[j]
                        << " gives " << sim.J[i][j] << ", alone " << d;
                }
            // A Newton step moves every unknown.
            for (int j = 1; j <= n; ++j) AddToVariable(sim, sim.ListV[j], (j % 2 ? 1e-3 : -2e-3) * (1 + step));
        }
    }
}

TEST(ListContains, LooksOnlyAtTheFirstNEntries)
{
    std::array<int, MaxListEntries + 1> list{};
    list[1] = 522;
    list[2] = 101;
    list[3] = 305;
    EXPECT_TRUE(ListContains(list, 3, 305));
    EXPECT_TRUE(ListContains(list, 2, 522));
    EXPECT_FALSE(ListContains(list, 2, 305));
    EXPECT_FALSE(ListContains(list, 0, 522));
    EXPECT_FALSE(ListContains(list, 3, 0)) << "position 0 is not part of the list";
    EXPECT_TRUE(ListContains(list, 1000, 0)) << "a count past the end stops at entry 46";
}

}  // namespace
}  // namespace korvix
