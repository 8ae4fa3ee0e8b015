/*
 * Checks the residuals that TargetFunction returns for equation ids 1 to 46 against sums worked
 * out by hand or rebuilt from the property functions. A test builds a case from the fixtures,
 * changes a few streams, and compares the result with a tolerance where rounding may differ, or
 * exactly where both sides run the same arithmetic. Several cases hold a stream whose component
 * count is 0, because some equations skip such a stream and others still count it. The last tests
 * cover the callers' side: filling F from ListE, changing a variable by its id, and naming an
 * equation.
 */
#include "equations/TargetFunctions.h"
#include "equations/EquationFixtures.h"
#include "properties/Compression.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include <gtest/gtest.h>
#include <utility>
#include <cmath>

namespace korvix {
namespace {

using test::EmptyCase;
using test::ReformerCase;
using test::SetListC;
using test::SetStream;

TEST(TargetFunction, BalancesAgainstHandCalculation)
{
    SimulationCase sim = ReformerCase();
    // Feed 4 carries water but has no components counted: the balances must leave it out.
    SetStream(sim, 4, 500.0, 5.0, 4.0, 0);
    // Counted by mistake, this would add 0.5 * 4 = 2 kmol of water, moving the H2O balance from
    // 0.7 to 2.7, oxygen from −1.175 to 0.825 and hydrogen from 0.35 to 4.35.
    sim.stream[4].x[CompH2O] = 0.5;

    struct Case {
        // A component's own index is also the id of its balance; 22 to 26 are the element
        // balances, which weight each component by its atoms.
        int q;
        double expected;
    };
    // Hand sums over Feed 1 (2 kmol CH4 0.9, N2 0.1), Feed 3 (3 kmol H2O), Product 1 (7.5 kmol)
    // and Product 2 (0.5 kmol N2 0.3, H2O 0.7).
    const Case cases[] = {
        {CompCO, 0.0 - 0.15 * 7.5},                    // −1.125
        {CompCH4, 0.9 * 2 - 0.05 * 7.5},               // 1.425
        {CompH2O, 3.0 - 0.26 * 7.5 - 0.7 * 0.5},       // 0.7
        {CompO2, 0.0},                                 // in no stream
        {22, 1.8 - (0.375 + 1.125 + 0.375)},           // C: −0.075
        {23, 3.0 - (0.75 + 1.125 + 1.95) - 0.35},      // O: −1.175
        {24, (7.2 + 6.0) - (6.75 + 1.5 + 3.9) - 0.7},  // H: 0.35
        {25, 0.4 - 0.6 - 0.3},                         // N: −0.5
        {26, 0.0},                                     // S
    };
    for (const Case& c : cases) EXPECT_NEAR(TargetFunction(sim, c.q), c.expected, 1e-12) << "q = " << c.q;
}

TEST(TargetFunction, FractionSumOverListCWithoutTheComponentCount)
{
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompCO, CompH2});
    sim.stream[2].x[CompCO] = 0.3;
    sim.stream[2].x[CompH2] = 0.2;
    sim.stream[2].x[CompO2] = 0.4;  // not in ListC
    // The residual is the sum minus 1: 0.3 + 0.2 − 1 = −0.5. Had the O2 outside ListC been added,
    // it would be −0.1.
    EXPECT_NEAR(TargetFunction(sim, 28), -0.5, 1e-15) << "stream 2 has no components counted and still sums";
    // Feed 1 holds none of the listed components, so its sum is 0 and the residual is exactly −1.
    EXPECT_EQ(TargetFunction(sim, 27), -1.0);
}

TEST(TargetFunction, HeatBalanceInMinusOut)
{
    // All streams at 298.15 K, where an enthalpy is the heat of formation.
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompCO2, CompCO, CompH2O});
    SetStream(sim, 1, TRef, 1.0, 2.0, 1);
    sim.stream[1].x[CompCO] = 1.0;
    SetStream(sim, 2, TRef, 1.0, 5.0, 0);  // not in use: only its heat counts
    sim.stream[2].x[CompCO] = 1.0;
    // Q is in MJ while the enthalpies are in kJ, hence the 5000 in the expected sum. The 5 kmol of
    // CO in this stream must add nothing.
    sim.stream[2].Q = 5.0;
    SetStream(sim, 3, TRef, 1.0, 1.0, 1);  // water at 1 bar: liquid
    sim.stream[3].x[CompH2O] = 1.0;
    SetStream(sim, 5, TRef, 1.0, 1.0, 1);
    sim.stream[5].x[CompCO2] = 1.0;
    sim.stream[5].Q = 1.0;  // heat taken out with Product 1

    // The water term uses the heat of formation of the liquid entry, not of CompH2O, so a balance
    // that treated this water as vapour would miss by the heat of vaporisation.
    const double in = 2.0 * sim.Data[CompCO].H0 + 5000.0 + sim.Data[CompH2OLiquid].H0;
    const double out = sim.Data[CompCO2].H0 + 1000.0;
    EXPECT_NEAR(TargetFunction(sim, EqHeatBalance), in - out, 1e-6);
}

TEST(TargetFunction, EquilibriumOverTheMixedProductsAtProduct1)
{
    SimulationCase sim = ReformerCase();
    // Product 3 is not in use; its gas must not enter the mixture.
    SetStream(sim, 7, 300.0, 1.0, 10.0, 0);
    // If this stream were mixed in, its 10 * 0.5 = 5 kmol of CO would raise the CO from 1.125 to
    // 6.125 kmol and change every relation through N.
    sim.stream[7].x[CompCO] = 0.5;

    const double N = 7.5 + 0.5;
    // Amounts of Products 1 and 2 are added before dividing by N. For water that is 0.26 * 7.5 +
    // 0.7 * 0.5 = 2.3 kmol, so y = 2.3 / 8 = 0.2875.
    const double yCO2 = 0.375 / N, yCO = 1.125 / N, yH2 = 3.375 / N, yCH4 = 0.375 / N, yH2O = 2.3 / N;
    // Stream pressures are in bar and the relations use atm: 19 bar becomes about 18.75 atm.
    const double P = 19.0 * 100000.0 / 101325.0;  // atm
    auto K = [&](int r) { return Kp(sim.Data, r, 1100.0); };
    struct Case {
        int q;
        double expected;
    };
    const Case cases[] = {
        {35, yCO * yH2 - K(1) * yH2O / P},
        {36, yCO * yCO - K(2) * yCO2 / P},
        {37, yCH4 - K(3) * yH2 * yH2 * P},
        {38, yH2 * yCO2 - K(4) * yCO * yH2O},
        {39, yCO * yH2 * yH2 * yH2 - K(5) * yCH4 * yH2O / (P * P)},
    };
    for (const Case& c : cases) {
        const double F = TargetFunction(sim, c.q);
        // The tolerance is relative for values above 1 and stays at 1e-12 below that, so a
        // residual near zero does not demand an impossible match.
        EXPECT_NEAR(F, c.expected, 1e-12 * std::fmax(1.0, std::fabs(c.expected))) << "q = " << c.q;
        // The conditions of Products 2 and 3 do not enter.
        SimulationCase moved = sim;
        moved.stream[6].T = 500.0;
        moved.stream[6].P = 2.0;
        moved.stream[7].T = 2000.0;
        // Exact equality holds because the inputs that count are unchanged: the relations take T
        // and P from Product 1 alone, and the other products give just their amounts.
        EXPECT_EQ(TargetFunction(moved, c.q), F) << "q = " << c.q;
    }
}

TEST(TargetFunction, AnApproachTakesKpAtProduct1sTemperaturePlusTheApproach)
{
    // Each relation with its own approach: the residual is the relation with Kp(T + ΔT) from the
    // property function, and only that relation moves.
    const SimulationCase plain = ReformerCase();
    const double N = 7.5 + 0.5;
    const double yCO2 = 0.375 / N, yCO = 1.125 / N, yH2 = 3.375 / N, yCH4 = 0.375 / N, yH2O = 2.3 / N;
    const double P = 19.0 * 100000.0 / 101325.0;
    struct Case {
        int q;
        double dT;
        // The lambdas below convert to this plain function pointer because they capture nothing.
        // Each receives the whole set of values and leaves those its relation does not use
        // unnamed.
        double (*residual)(double K, double yCO2, double yCO, double yH2, double yCH4, double yH2O, double P);
    };
    const Case cases[] = {
        {35, -150.0,
         [](double K, double, double co, double h2, double, double w, double p) { return co * h2 - K * w / p; }},
        {36, 75.5,
         [](double K, double co2, double co, double, double, double, double p) { return co * co - K * co2 / p; }},
        {37, -300.0,
         [](double K, double, double, double h2, double ch4, double, double p) { return ch4 - K * h2 * h2 * p; }},
        {38, 210.0,
         [](double K, double co2, double co, double h2, double, double w, double) { return h2 * co2 - K * co * w; }},
        {39, -275.25,
         [](double K, double, double co, double h2, double ch4, double w, double p) {
             return co * h2 * h2 * h2 - K * ch4 * w / (p * p);
         }},
    };
    for (const Case& c : cases) {
        SimulationCase sim = plain;
        // SetApproach answers with an empty text on success. ASSERT ends the test here, since the
        // checks below mean nothing if the approach was not stored.
        ASSERT_EQ(SetApproach(sim, c.q, c.dT), "");
        EXPECT_EQ(EquilibriumTemperature(sim, c.q), 1100.0 + c.dT);
        // Ids 35 to 39 map to Kp relations 1 to 5. For q = 39 this is relation 5 at 1100 − 275.25
        // = 824.75 K.
        const double K = Kp(sim.Data, c.q - 34, 1100.0 + c.dT);
        const double expected = c.residual(K, yCO2, yCO, yH2, yCH4, yH2O, P);
        EXPECT_NEAR(TargetFunction(sim, c.q), expected, 1e-12 * std::fmax(1.0, std::fabs(expected))) << "q = " << c.q;
        EXPECT_NE(TargetFunction(sim, c.q), TargetFunction(plain, c.q)) << "q = " << c.q;
        // Approaches are kept per relation, so the four others must give exactly the value of the
        // plain case.
        for (int other = 35; other <= 39; ++other)
            if (other != c.q) {
                EXPECT_EQ(TargetFunction(sim, other), TargetFunction(plain, other)) << c.q << ", " << other;
            }
    }
}

TEST(TargetFunction, AnApproachOfZeroIsNoApproach)
{
    SimulationCase sim = ReformerCase();
    const SimulationCase plain = sim;
    ASSERT_EQ(SetApproach(sim, 38, 120.0), "");
    // Setting 0 clears the 120 K stored just before; afterwards the residuals must match the
    // untouched case to the last bit.
    ASSERT_EQ(SetApproach(sim, 38, 0.0), "");
    EXPECT_FALSE(HasApproach(sim));
    for (int q = 35; q <= 39; ++q) EXPECT_TRUE(test::SameBits(TargetFunction(sim, q), TargetFunction(plain, q)));
    // Ids and values an approach cannot have leave the case as it was.
    for (const auto& [q, dT] : {std::pair{34, 10.0}, {40, 10.0}, {38, 1000.5}, {38, std::nan("")}}) {
        // A refusal is reported as a non-empty text. HasApproach then shows that the refused value
        // was not stored, NaN included.
        EXPECT_NE(SetApproach(sim, q, dT), "") << q << " " << dT;
        EXPECT_FALSE(HasApproach(sim));
    }
}

TEST(TargetFunction, CompressionAndExpansionFromFeed1ToProduct1)
{
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompN2, CompAr, CompO2});
    SetStream(sim, 1, 300.0, 1.0, 1.0, 2);
    sim.stream[1].x[CompN2] = 0.8;
    sim.stream[1].x[CompAr] = 0.2;
    SetStream(sim, 5, 450.0, 3.0, 1.0, 2);
    // Components are chosen by Feed 1 (N2, Ar) and weighted with Product 1's fractions: the O2 of
    // Product 1 does not count and Ar counts with weight 0.
    sim.stream[5].x[CompN2] = 0.8;
    sim.stream[5].x[CompO2] = 0.2;

    // Captures the case by reference, so each later call sees the pressure and temperature set
    // just before it.
    auto expected = [&](bool compression) {
        const Stream& f = sim.stream[1];
        const Stream& p = sim.stream[5];
        // N2 is the one term left: Ar has fraction 0 in Product 1, and O2 is not in Feed 1.
        const double dH = (p.T - f.T) * (Cpmh(sim.Data, CompN2, f.T, p.T) * 0.8);
        const double Tis = Tisentropic(sim, 1, 5);
        const double dHis = (Tis - f.T) * (Cpmh(sim.Data, CompN2, f.T, Tis) * 0.8);
        // The efficiency 0.87 divides the isentropic change in a compression, where real work is
        // larger, and multiplies it in an expansion, where less is gained.
        return compression ? dH - dHis / 0.87 : dH - 0.87 * dHis;
    };
    const double compression = TargetFunction(sim, EqCompression);
    EXPECT_NEAR(compression, expected(true), 1e-9);
    EXPECT_TRUE(std::isfinite(compression));

    sim.stream[1].P = 6.0;  // now an expansion
    EXPECT_NEAR(TargetFunction(sim, EqCompression), expected(false), 1e-9);

    // Equal temperatures: no actual enthalpy change, only the isentropic term remains.
    sim.stream[5].T = 300.0;
    // With both streams at 300 K dH is 0, which leaves −0.87 * dHis.
    EXPECT_NEAR(TargetFunction(sim, EqCompression), expected(false), 1e-9);
}

TEST(TargetFunction, FormationShareOfTheFuelNitrogenAndSulphur)
{
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompNH3, CompHCN, CompH2S, CompCOS, CompSO2, CompFuel});
    sim.fuel.fuelType = "Coal";
    sim.Data[CompFuel].ElementCount[4] = 0.2;   // N per kmol of fuel
    sim.Data[CompFuel].ElementCount[5] = 0.05;  // S
    SetStream(sim, 1, 300.0, 1.0, 1.5, 1);
    sim.stream[1].x[CompFuel] = 0.6;
    SetStream(sim, 2, 300.0, 1.0, 1.0, 0);  // not in use, and still its fuel counts
    sim.stream[2].x[CompFuel] = 0.1;
    SetStream(sim, 5, 1500.0, 30.0, 5.0, 5);
    SetStream(sim, 7, 1500.0, 30.0, 1.0, 0);  // not in use, and still its product counts
    // The order follows ids 41 to 45, with COS before H2S, so species k belongs to equation 41 + k
    // and has the fraction 0.001 * (k + 1) in Product 1.
    const int species[] = {CompNH3, CompHCN, CompCOS, CompH2S, CompSO2};
    for (int k = 0; k < 5; ++k) {
        sim.stream[5].x[species[k]] = 0.001 * (k + 1);
        sim.stream[7].x[species[k]] = 0.01;
    }
    // Fuel fed, in kmol: 1.5 * 0.6 from Feed 1 plus 1.0 * 0.1 from Feed 2. For q = 41 the residual
    // is then 0.3 * 0.2 − 0.015 = 0.045.
    const double Nf = 0.9 + 0.1;
    struct Case {
        int q;
        double expected;
    };
    const Case cases[] = {
        {41, 0.3 * (0.2 * Nf) - (0.001 * 5 + 0.01)},
        {42, 0.3 * (0.2 * Nf) - (0.002 * 5 + 0.01)},
        {43, 0.1 * (0.05 * Nf) - (0.003 * 5 + 0.01)},
        {44, 0.9 * (0.05 * Nf) - (0.004 * 5 + 0.01)},
        {45, 0.0 - (0.005 * 5 + 0.01)},
    };
    for (const Case& c : cases) {
        EvaluationFault fault = EvaluationFault::None;
        EXPECT_NEAR(TargetFunction(sim, c.q, &fault), c.expected, 1e-15) << "q = " << c.q;
        EXPECT_EQ(fault, EvaluationFault::None);
    }

    // Another fuel type: the component balance over all seven streams, in use or not.
    sim.fuel.fuelType = "Gas";
    sim.stream[3].x[CompNH3] = 0.02;  // Feed 3, not in use
    sim.stream[3].ratio = 2.0;
    EXPECT_NEAR(TargetFunction(sim, 41), 0.04 - (0.005 + 0.01), 1e-15);
    // The ordinary NH3 balance skips streams without counted components, unlike equation 41. Once
    // every stream is in use, the two must agree exactly.
    for (int s = 1; s <= StreamCount; ++s) sim.stream[s].componentCount = 1;
    EXPECT_EQ(TargetFunction(sim, 41), TargetFunction(sim, CompNH3));
}

TEST(TargetFunction, FormationWithoutFuelFedIsAFaultNotANumber)
{
    SimulationCase sim = EmptyCase();
    SetListC(sim, {CompNH3});
    for (const char* type : {"Coal", "Oil"}) {
        sim.fuel.fuelType = type;
        for (int q = 41; q <= 45; ++q) {
            // Declared anew for each id, so every relation has to report the fault itself and
            // cannot inherit it from the one before.
            EvaluationFault fault = EvaluationFault::None;
            EXPECT_TRUE(std::isnan(TargetFunction(sim, q, &fault))) << type << " q = " << q;
            EXPECT_EQ(fault, EvaluationFault::NoFuelFed) << type << " q = " << q;
        }
    }
}

TEST(TargetFunction, DewPointMarginAndIdsWithoutFunction)
{
    SimulationCase sim = EmptyCase();
    sim.stream[5].x[CompH2O] = 0.2;
    sim.stream[5].P = 10.0;
    // The partial pressure of water is 0.2 * 10 = 2 bar, so Product 1 sits exactly at its dew
    // point and just the margin of −1.035 remains.
    sim.stream[5].T = DewT(2.0);
    EXPECT_EQ(TargetFunction(sim, EqDewPoint), -1.035);
    sim.stream[5].T += 5.0;
    EXPECT_NEAR(TargetFunction(sim, EqDewPoint), 5.0 - 1.035, 1e-12);

    const SimulationCase reformer = ReformerCase();
    for (const int q : {0, -3, 47, 100}) EXPECT_EQ(TargetFunction(reformer, q), 0.0) << q;
}

TEST(TargetFunction, EvaluateFillsResidualsInListEOrder)
{
    SimulationCase sim = ReformerCase();
    sim.ListE[1] = 24;
    sim.ListE[2] = CompCO;
    sim.ListE[3] = EqHeatBalance;
    // A marker value: an entry of F that still reads 7.0 was not written.
    sim.F.fill(7.0);
    EXPECT_EQ(EvaluateTargetFunctions(sim, 0), EvaluationFault::None);
    EXPECT_EQ(sim.F[1], 7.0) << "n = 0 changes nothing";

    EXPECT_EQ(EvaluateTargetFunctions(sim, 2), EvaluationFault::None);
    EXPECT_EQ(sim.F[1], TargetFunction(sim, 24));
    EXPECT_EQ(sim.F[2], TargetFunction(sim, CompCO));
    // ListE[3] names an equation, but n = 2 ends the filling before it.
    EXPECT_EQ(sim.F[3], 7.0);

    // A formation relation without fuel reports its fault; the other residuals are still filled.
    sim.fuel.fuelType = "Coal";
    sim.ListE[1] = 41;
    const EvaluationFault fault = EvaluateTargetFunctions(sim, 3);
    EXPECT_EQ(fault, EvaluationFault::NoFuelFed);
    EXPECT_TRUE(std::isnan(sim.F[1]));
    EXPECT_EQ(sim.F[3], TargetFunction(sim, EqHeatBalance));
}

TEST(AddToVariable, ChangesOnlyTheAddressedValue)
{
    const SimulationCase start = ReformerCase();
    struct Case {
        int id;
        double Stream::*field;  // nullptr for a mole fraction
        int component;
    };
    const Case cases[] = {
        {118, nullptr, CompH2O}, {503, nullptr, CompH2},   {322, &Stream::T, 0},
        {623, &Stream::P, 0},    {724, &Stream::ratio, 0}, {125, &Stream::Q, 0},
    };
    for (const Case& c : cases) {
        SimulationCase sim = start;
        AddToVariable(sim, c.id, 0.25);
        // An id is 100 * stream + item, so 623 is item 23, the pressure, of stream 6. Items up to
        // the component count are mole fractions.
        const int s = c.id / 100;
        SimulationCase expected = start;
        if (c.field) expected.stream[s].*c.field += 0.25;
        else expected.stream[s].x[c.component] += 0.25;
        EXPECT_EQ(test::FirstStreamDifference(sim, expected), "") << c.id;
    }
    // None of these addresses a variable: 526 is one past the heat, 500 has item 0, 800 is past
    // the last stream, and the rest have no valid stream. Each must leave the case untouched.
    for (const int id : {526, 500, 800, 0, -101, 99}) {
        SimulationCase sim = start;
        AddToVariable(sim, id, 1.0);
        EXPECT_EQ(test::FirstStreamDifference(sim, start), "") << id;
    }
}

TEST(TargetFunctionName, FromTheEquationLabel)
{
    const SimulationCase sim = EmptyCase();
    EXPECT_EQ(TargetFunctionName(sim, EqHeatBalance), "Heat balance");
    EXPECT_EQ(TargetFunctionName(sim, CompCO2), "Component balance : CO2 (Inert)");
    EXPECT_EQ(TargetFunctionName(sim, 38), "Equilibrium relation : CO-Shift");
    // An id past the last equation gets a generic name with its number instead of a label.
    EXPECT_EQ(TargetFunctionName(sim, 47), "Target function 47");
}

}  // namespace
}  // namespace korvix
