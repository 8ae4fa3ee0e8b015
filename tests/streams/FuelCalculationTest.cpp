/*
 * Checks how an entered proximate and ultimate analysis become a fuel row in the component table
 * and a feed composition. A test starts from a cleared case, writes the analyses into column 0
 * together with their basis, and runs CoalProperties, which derives the other basis columns, two
 * heating value correlations and the fuel row. TransferCoal runs that calculation itself and then
 * fills the stream. A fault is reported as one message through the recording frontend, and the
 * table then keeps its old values. Expected numbers are worked out by hand, so a changed molar
 * mass or correlation constant means working them out again.
 */
#include "streams/FuelCalculation.h"
#include "properties/FuelCorrelations.h"
#include "support/RecordingFrontend.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace korvix {
namespace {

using test::RecordingFrontend;

// A case with the built-in table and the fuel record cleared, as after Clear Coal.
SimulationCase FuelCase()
{
    // The record is reset after the case is initialised, so the tests begin with the built-in
    // component table but no fuel analysis. Entries a test does not write are therefore not left
    // over from a default fuel.
    SimulationCase sim;
    InitializeCase(sim);
    ResetFuelData(sim);
    return sim;
}

// Writes mass fractions, not percentages, into rows 1 to 4 of column 0, the column for input; the
// basis says how they are to be read. Row 0, the sum, is left as it was, so a test can also see
// whether the calculation refreshes it.
void EnterProximate(SimulationCase& sim, int basis, double fc, double vm, double moisture, double ash)
{
    sim.proximateBasis = basis;
    auto& P = sim.fuel.proximate;
    P[1][0] = fc;
    P[2][0] = vm;
    P[3][0] = moisture;
    P[4][0] = ash;
}

// The order is C, O, H, N, S, ash, with oxygen before hydrogen. The vector counts from 0 and the
// rows from 1, and six values are needed even where the ash is 0.
void EnterUltimate(SimulationCase& sim, int basis, std::vector<double> cohnsAsh)
{
    sim.ultimateBasis = basis;
    for (int i = 1; i <= 6; ++i) sim.fuel.ultimate[i][0] = cohnsAsh[static_cast<std::size_t>(i - 1)];
}

// A coal given on the MAF basis throughout: proximate 0.65 / 0.35, ultimate C 0.8, O 0.1,
// H 0.06, N 0.02, S 0.02.
SimulationCase MafCoal()
{
    SimulationCase sim = FuelCase();
    EnterProximate(sim, BasisMAF, 0.65, 0.35, 0, 0);
    EnterUltimate(sim, BasisMAF, {0.8, 0.1, 0.06, 0.02, 0.02, 0});
    return sim;
}

// Hand calculation for MafCoal, with the table's molar masses (C 12.011, O2 31.999, H2 2.016,
// N2 28.016, S2 64.132). The MAF fractions sum to 1, so W = 1 and the amounts per 100 kg are
// 100·U/(MW of the atom): nC = 6.6605612, nO = 0.6250195, nH = 5.9523810, nN = 0.1427756,
// nS = 0.0623714. Correlation 2: 37454.1 − 14204·nO/nC − 21292.9·nO/nH = 33885.388 kJ/kg.
constexpr double MafCoalCorrelation2 = 33885.38832151;
// Amounts in kmol per 100 kg of moisture- and ash-free fuel, for example 100 · 0.8 / 12.011 =
// 6.66056 for carbon. The oxygen divisor is the atom's 15.9995, half the molar mass of O2.
constexpr double MafCoal_nC = 6.660561152277, MafCoal_nO = 0.625019531860, MafCoal_nH = 5.952380952381,
                 MafCoal_nN = 0.142775556825, MafCoal_nS = 0.062371359072;

TEST(CoalProperties, ProximateAsReceivedGivesTheOtherThreeBases)
{
    SimulationCase sim = FuelCase();
    EnterProximate(sim, BasisAR, 0.5, 0.3, 0.1, 0.1);
    EnterUltimate(sim, BasisMF, {0.75, 0.08, 0.05, 0.015, 0.01, 0.095});
    RecordingFrontend ui;
    ASSERT_TRUE(CoalProperties(sim, 1, ui));
    EXPECT_TRUE(ui.messages().empty());

    // MAF divides by 1 − 0.1 − 0.1, AF by 1 − ash, MF by 1 − moisture.
    const auto& P = sim.fuel.proximate;
    struct Column {
        int basis;
        double fc, vm, moisture, ash;
    };
    // Fixed carbon shows the divisors: 0.5 / 0.8 = 0.625 without moisture and ash, 0.5 / 0.9 =
    // 0.5556 without one of them. The AR row equals the input, so the entered basis gets its own
    // column filled as well.
    const Column columns[] = {
        {BasisMAF, 0.625, 0.375, 0, 0},
        {BasisAF, 0.5 / 0.9, 0.3 / 0.9, 0.1 / 0.9, 0},
        {BasisMF, 0.5 / 0.9, 0.3 / 0.9, 0, 0.1 / 0.9},
        {BasisAR, 0.5, 0.3, 0.1, 0.1},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.basis);
        EXPECT_NEAR(P[1][c.basis], c.fc, 1e-15);
        EXPECT_NEAR(P[2][c.basis], c.vm, 1e-15);
        EXPECT_NEAR(P[3][c.basis], c.moisture, 1e-15);
        EXPECT_NEAR(P[4][c.basis], c.ash, 1e-15);
        EXPECT_NEAR(P[0][c.basis], 1.0, 1e-15) << "the sums are refreshed";
    }
    // The same AF column as plain four-figure decimals, so that the check does not rest on the
    // quotients above alone.
    EXPECT_NEAR(P[1][BasisAF], 0.5556, 5e-5);
    EXPECT_NEAR(P[2][BasisAF], 0.3333, 5e-5);
    EXPECT_NEAR(P[3][BasisAF], 0.1111, 5e-5);
}

TEST(CoalProperties, UltimateAsReceivedTakesOutTheMoistureAndRenormalises)
{
    // Proximate AR with moisture 0.1 and ash 0.1; ultimate AR C 0.65, O 0.18, H 0.05, N 0.01,
    // S 0.01, ash 0.1.
    SimulationCase sim = FuelCase();
    EnterProximate(sim, BasisAR, 0.5, 0.3, 0.1, 0.1);
    EnterUltimate(sim, BasisAR, {0.65, 0.18, 0.05, 0.01, 0.01, 0.1});
    RecordingFrontend ui;
    ASSERT_TRUE(CoalProperties(sim, 1, ui));
    const auto& U = sim.fuel.ultimate;

    // AF: C..S / 0.9, ash 0.
    EXPECT_NEAR(U[1][BasisAF], 0.65 / 0.9, 1e-15);
    EXPECT_NEAR(U[5][BasisAF], 0.01 / 0.9, 1e-15);
    EXPECT_EQ(U[6][BasisAF], 0.0);
    // MF: everything / 0.9, then the moisture's oxygen and hydrogen out:
    // O 0.2 − 0.1·(15.9995/18.016)/0.9 = 0.1013254, H 0.0555556 − 0.1·(2.016/18.016)/0.9 = 0.0431222.
    EXPECT_NEAR(U[1][BasisMF], 0.7222222222, 1e-10);
    EXPECT_NEAR(U[2][BasisMF], 0.1013253651, 1e-10);
    EXPECT_NEAR(U[3][BasisMF], 0.0431221630, 1e-10);
    EXPECT_NEAR(U[6][BasisMF], 0.1111111111, 1e-10);
    // MAF: C..S / (1 − 0.1111111) sum to 1.0000035, and are divided by that sum.
    double sum = 0;
    // The sum misses 1 before the division because the atoms taken out weigh 15.9995 + 2.016 =
    // 18.0155, a little less than the 18.016 used for water. About 0.0000031 too much stays in the
    // MF column, or 0.0000035 after dividing by 0.8889.
    for (int k = 1; k <= 5; ++k) sum += U[k][BasisMAF];
    EXPECT_NEAR(sum, 1.0, 1e-15);
    EXPECT_EQ(U[6][BasisMAF], 0.0);
    // 0.7222222 / 0.8888889 = 0.8125, and dividing by the sum 1.0000035 gives 0.8124972. The
    // tolerance is tight enough to notice if that last division is left out.
    EXPECT_NEAR(U[1][BasisMAF], 0.8124971813, 1e-10);
    EXPECT_NEAR(U[3][BasisMAF], 0.0485122651, 1e-10);

    // Correlation 1 from the MF column: HvCoal2 / (1 − 0.1111111) − (H_MF / 2.016)·43852.
    EXPECT_NEAR(sim.fuel.lhvCorrelation1, 31579.52524545, 1e-6);
    // Correlation 2 works on atom ratios, so the common divisor of the MAF column cancels out of
    // it.
    EXPECT_NEAR(sim.fuel.lhvCorrelation2, 32805.95508134, 1e-6);
}

TEST(CoalProperties, UltimateAshFreeIsNotRenormalised)
{
    // Proximate AF with moisture 0.2; ultimate AF C 0.6, O 0.25, H 0.1, N 0.03, S 0.02.
    SimulationCase sim = FuelCase();
    EnterProximate(sim, BasisAF, 0.5, 0.3, 0.2, 0);
    EnterUltimate(sim, BasisAF, {0.6, 0.25, 0.1, 0.03, 0.02, 0});
    RecordingFrontend ui;
    ASSERT_TRUE(CoalProperties(sim, 1, ui));
    const auto& U = sim.fuel.ultimate;
    // C 0.6/0.8 = 0.75; O 0.3125 − 0.2·(15.9995/18.016)/0.8 = 0.0904821;
    // H 0.125 − 0.2·(2.016/18.016)/0.8 = 0.0970249. Sum 1.0000069: kept as it is.
    EXPECT_NEAR(U[1][BasisMAF], 0.75, 1e-15);
    EXPECT_NEAR(U[2][BasisMAF], 0.0904820715, 1e-10);
    EXPECT_NEAR(U[3][BasisMAF], 0.0970248668, 1e-10);
    double sum = 0;
    for (int k = 1; k <= 5; ++k) sum += U[k][BasisMAF];
    // The excess is the same water mismatch as for an AR analysis: 0.2 · 0.0005 / 18.016 / 0.8 =
    // 0.0000069. Here it has to remain, so a shared renormalising step for both bases would fail
    // this line.
    EXPECT_NEAR(sum, 1.0000069383, 1e-10);
}

TEST(CoalProperties, EachEnteredBasisReachesTheMafColumnThroughItsOwnDivisor)
{
    // Proximate MF divides by 1 − ash, AF by 1 − moisture; ultimate MF by 1 − its own ash. An
    // ultimate AF analysis under a proximate AR one takes its moisture from the derived AF
    // column, 0.1 / 0.9.
    struct Case {
        const char* name;
        int Bp;
        std::vector<double> proximate;
        int Bu;
        std::vector<double> ultimate;
        double fcMaf, vmMaf;
        std::vector<double> ultimateMaf;  // C, O, H, N, S
    };
    // The derived AF moisture is 0.1111, not the entered 0.1. Carbon then becomes 0.6 / 0.8889 =
    // 0.675; with the entered value it would be 0.6 / 0.9 = 0.667.
    const double m = 0.1 / 0.9;
    const Case cases[] = {
        {"proximate MF, ultimate MF",
         BasisMF,
         {0.5, 0.3, 0, 0.2},
         BasisMF,
         {0.7, 0.1, 0.05, 0.02, 0.03, 0.1},
         0.625,
         0.375,
         {0.7 / 0.9, 0.1 / 0.9, 0.05 / 0.9, 0.02 / 0.9, 0.03 / 0.9}},
        {"proximate AF, ultimate MAF",
         BasisAF,
         {0.5, 0.3, 0.2, 0},
         BasisMAF,
         {0.8, 0.1, 0.06, 0.02, 0.02, 0},
         0.625,
         0.375,
         {0.8, 0.1, 0.06, 0.02, 0.02}},
        // O 0.28125 − m·(15.9995/18.016)/(1 − m), H 0.1125 − m·(2.016/18.016)/(1 − m).
        {"proximate AR, ultimate AF",
         BasisAR,
         {0.5, 0.3, 0.1, 0.1},
         BasisAF,
         {0.6, 0.25, 0.1, 0.03, 0.02, 0},
         0.625,
         0.375,
         {0.6 / (1 - m), 0.170241035746, 0.098512433393, 0.03 / (1 - m), 0.02 / (1 - m)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationCase sim = FuelCase();
        EnterProximate(sim, c.Bp, c.proximate[0], c.proximate[1], c.proximate[2], c.proximate[3]);
        EnterUltimate(sim, c.Bu, c.ultimate);
        RecordingFrontend ui;
        ASSERT_TRUE(CoalProperties(sim, 1, ui));
        const auto& P = sim.fuel.proximate;
        const auto& U = sim.fuel.ultimate;
        EXPECT_NEAR(P[1][BasisMAF], c.fcMaf, 1e-15);
        EXPECT_NEAR(P[2][BasisMAF], c.vmMaf, 1e-15);
        for (int k = 1; k <= 5; ++k)
            EXPECT_NEAR(U[k][BasisMAF], c.ultimateMaf[static_cast<std::size_t>(k - 1)], 1e-11) << k;
        EXPECT_EQ(U[6][BasisMAF], 0.0);
        // The heat capacity follows the MAF volatile matter 0.375 in every case.
        double A0 = 0, A1 = 0, A2 = 0;
        // The correlation gives coefficients per kg, and the table holds them per kmol, hence the
        // factor MW in the check below.
        CpCoalCoeff(0.375, A0, A1, A2);
        EXPECT_NEAR(sim.Data[CompFuel].C[1], sim.Data[CompFuel].MW * A0, 1e-12);
    }
}

TEST(CoalProperties, FillsTheFuelRowOfTheComponentTable)
{
    SimulationCase sim = MafCoal();
    sim.Data[CompFuel].C[6] = 5;  // left over: must be cleared
    RecordingFrontend ui;
    ASSERT_TRUE(CoalProperties(sim, 1, ui));
    EXPECT_TRUE(sim.fuelCalculated);
    const ComponentData& row = sim.Data[CompFuel];

    // The fuel is treated as a pseudo-component of 100 kg per kmol, which is why the amounts per
    // 100 kg serve directly as its element counts.
    EXPECT_NEAR(row.MW, 100.0, 1e-12);
    const double expectedN[] = {0, MafCoal_nC, MafCoal_nO, MafCoal_nH, MafCoal_nN, MafCoal_nS};
    for (int e = 1; e <= ElementTypes; ++e) EXPECT_NEAR(row.ElementCount[e], expectedN[e], 1e-11) << e;

    // CpCoalCoeff(0.35): A0 −0.1546917, A1 0.00478779, A2 −1.955948E-6, times M = 100.
    EXPECT_NEAR(row.C[1], -15.46916667, 1e-7);
    EXPECT_NEAR(row.C[2], 0.4787788889, 1e-9);
    EXPECT_NEAR(row.C[3], -1.955948056e-4, 1e-13);
    // The coal correlation fills three coefficients only. The others must be set to zero, or the 5
    // planted in C[6] would go on adding to the heat capacity.
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(row.C[k], 0.0) << k;

    // No entered value: correlation 2 is used.
    EXPECT_NEAR(sim.fuel.lhvCorrelation2, MafCoalCorrelation2, 1e-6);
    EXPECT_NEAR(row.HV, 100 * MafCoalCorrelation2, 1e-4);
    // H0 = HV + nC·H0(CO2) + nH/2·H0(H2O) + nS·H0(SO2).
    const double H0 = row.HV + MafCoal_nC * -393785 + 0.5 * MafCoal_nH * -241988 + MafCoal_nS * -297041;
    // The formation enthalpy comes from burning one kmol: the heating value plus the enthalpies of
    // the CO2, water vapour and SO2 formed. Two hydrogen atoms make one water molecule, hence the
    // half. Nitrogen adds nothing, as it leaves as an element.
    EXPECT_NEAR(row.H0, H0, 1e-5);
    // The line above takes HV from the row itself, so this fixed number ties the result to the
    // hand calculation. The value is a small difference of terms in the millions, which makes it
    // sensitive to small changes in them.
    EXPECT_NEAR(row.H0, 26980.5269791, 1e-4);
    // The name is padded with blanks to eight characters, and the comparison includes them.
    EXPECT_EQ(row.formula, "Coal    ");
}

TEST(CoalProperties, ChoosesTheHeatingValueByItsDistanceFromCorrelation2)
{
    struct Case {
        const char* name;
        const char* fuelType;
        double entered;  // as a multiple of correlation 2
        bool usesEntered;
    };
    // For a coal the limit lies between 20 and 30 percent on either side of correlation 2: 1.2 ·
    // 33885 = 40662 kJ/kg is used, 1.3 · 33885 = 44051 is replaced by the correlation. An oil
    // keeps its entered value even at a fifth of the correlation, and the type "Gas" falls under
    // the rule for coal.
    const Case cases[] = {
        {"coal 20 % above", "Coal", 1.2, true},
        {"coal 20 % below", "Coal", 0.8, true},
        {"coal 30 % above", "Coal", 1.3, false},
        {"coal 30 % below", "Coal", 0.7, false},
        {"gas is calculated as coal", "Gas", 1.3, false},
        {"oil 30 % above", "Oil", 1.3, true},
        {"oil 80 % below", "Oil", 0.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationCase sim = MafCoal();
        sim.fuel.fuelType = c.fuelType;
        sim.fuel.lhvEntered = c.entered * MafCoalCorrelation2;
        RecordingFrontend ui;
        ASSERT_TRUE(CoalProperties(sim, 1, ui));
        // A rejected value is replaced without a message and without failing: the calculation
        // still returns true.
        const double used = c.usesEntered ? sim.fuel.lhvEntered : MafCoalCorrelation2;
        EXPECT_NEAR(sim.Data[CompFuel].HV, used * sim.Data[CompFuel].MW, 1e-4);
    }
}

TEST(CoalProperties, AnOilTakesTheOilFormulaAndHeatCapacity)
{
    SimulationCase sim = MafCoal();
    sim.fuel.fuelType = "Oil";
    sim.fuel.lhvEntered = 40000;
    RecordingFrontend ui;
    ASSERT_TRUE(CoalProperties(sim, 1, ui));
    const ComponentData& row = sim.Data[CompFuel];
    EXPECT_EQ(row.formula, "Oil     ");
    EXPECT_NEAR(row.C[1], 68.535, 1e-10);
    EXPECT_NEAR(row.C[2], 0.385186, 1e-12);
    EXPECT_EQ(row.C[3], 0.0);
    // 40000 kJ/kg times the 100 kg per kmol of the pseudo-component. The fuel type does not change
    // the molar mass, which follows from the analysis.
    EXPECT_NEAR(row.HV, 4e6, 1e-6);
}

TEST(CoalProperties, Correlation1UsesTheMoistureFreeAnalysisOnlyWhenThisCalculationMadeIt)
{
    // Ultimate MF input: the example analysis of HvCoal2 (30988.7608 kJ/kg) on the MF basis,
    // 30988.7608 / (1 − 0.095) − (0.05 / 2.016)·(−241988 + 285840) = 33154.1254.
    {
        SimulationCase sim = FuelCase();
        EnterProximate(sim, BasisMAF, 0.65, 0.35, 0, 0);
        // With MF input the column for that basis is filled by this very calculation, so
        // correlation 1 may read it, ash 0.095 included.
        EnterUltimate(sim, BasisMF, {0.75, 0.08, 0.05, 0.015, 0.01, 0.095});
        RecordingFrontend ui;
        ASSERT_TRUE(CoalProperties(sim, 1, ui));
        EXPECT_NEAR(sim.fuel.lhvCorrelation1, 33154.12542017, 1e-6);
    }
    // MAF input with a stale MF column from an earlier fuel: the MAF analysis with ash 0,
    // 2.3274·(14658·0.8 + 56878·0.06 + 2940·0.02 − 5153·0.12) − (0.06 / 2.016)·43852 = 32627.26.
    for (double stale : {0.0, 0.3}) {
        // Two different leftovers must give the same correlation 1. If the old column were read,
        // the value 0.3 would change the result.
        SCOPED_TRACE(stale);
        SimulationCase sim = MafCoal();
        for (int k = 1; k <= 6; ++k) sim.fuel.ultimate[k][BasisMF] = stale;
        RecordingFrontend ui;
        ASSERT_TRUE(CoalProperties(sim, 1, ui));
        EXPECT_NEAR(sim.fuel.lhvCorrelation1, 32627.25580038, 1e-6);
        EXPECT_EQ(sim.fuel.ultimate[1][BasisMF], stale) << "a column not derived keeps its values";
    }
}

TEST(CoalProperties, ReportsTheFirstFaultAndLeavesTheTableAlone)
{
    struct Case {
        const char* name;
        int Bp;
        std::vector<double> proximate;
        int Bu;
        std::vector<double> ultimate;
        const char* message;
    };
    // Both analyses sum to 1, so a row that uses one of them fails for the reason it names and not
    // for its sum.
    const std::vector<double> goodMaf{0.8, 0.1, 0.06, 0.02, 0.02, 0};
    const std::vector<double> goodMf{0.75, 0.08, 0.05, 0.015, 0.01, 0.095};
    // The order of the checks matters, since only the first fault is reported: in "E1 before E2"
    // both sums are wrong and the proximate one is named. In E5 the hydrogen turns negative, 0.01
    // / 0.6 − 0.4 · (2.016 / 18.016) / 0.6 = −0.058. In the rounding row 1 − 0.9 − 0.1 gives about
    // −3E-17 in doubles, so a test for exactly 0 would let the division through. The row for
    // correlation 2 zero has no hydrogen, and its O/H term has to drop out for the result to be 0.
    const Case cases[] = {
        {"E1 proximate sum 0.998",
         BasisAR,
         {0.5, 0.3, 0.1, 0.098},
         BasisMF,
         goodMf,
         "Proximate analysis error: sum of mass fractions =  .998 <> 1.0"},
        {"E1 before E2",
         BasisAR,
         {0.5, 0.3, 0.1, 1.1},
         BasisMF,
         {0.5, 0, 0, 0, 0, 0},
         "Proximate analysis error: sum of mass fractions =  2 <> 1.0"},
        {"E2 ultimate sum 0.998",
         BasisAR,
         {0.5, 0.3, 0.1, 0.1},
         BasisMF,
         {0.75, 0.08, 0.05, 0.015, 0.01, 0.093},
         "Ultimate analysis: sum of mass fractions =  .998 <> 1.0"},
        {"E3 ultimate AF with proximate MF",
         BasisMF,
         {0.5, 0.4, 0, 0.1},
         BasisAF,
         goodMaf,
         "Proximate MF or MAF not allowed with  Ultimate AF"},
        {"E3 ultimate AF with proximate MAF",
         BasisMAF,
         {0.6, 0.4, 0, 0},
         BasisAF,
         goodMaf,
         "Proximate MF or MAF not allowed with  Ultimate AF"},
        {"E4 ultimate AR with proximate AF",
         BasisAF,
         {0.5, 0.3, 0.2, 0},
         BasisAR,
         goodMf,
         "Only Proximate AR allowed with Ultimate AR"},
        {"E5 moisture correction leaves negative hydrogen",
         BasisAR,
         {0.3, 0.2, 0.4, 0.1},
         BasisAR,
         {0.5, 0.3, 0.01, 0.05, 0.04, 0.1},
         "Input data leads to negative MAF weight fractions.  Is AR actually MF?"},
        {"E6 ash in AF", BasisAF, {0.5, 0.3, 0.1, 0.1}, BasisMF, goodMf, "Input error: Ash in AF analysis not zero"},
        {"E7 moisture in MF",
         BasisMF,
         {0.5, 0.3, 0.1, 0.1},
         BasisMF,
         goodMf,
         "Input error: Moisture in MF analysis not zero"},
        {"E8 proximate MAF with moisture",
         BasisMAF,
         {0.6, 0.3, 0.1, 0},
         BasisMF,
         goodMf,
         "Input error: Moisture or ash in MAF analysis not zero"},
        {"E8 proximate MAF with ash",
         BasisMAF,
         {0.6, 0.3, 0, 0.1},
         BasisMF,
         goodMf,
         "Input error: Moisture or ash in MAF analysis not zero"},
        {"E8 ultimate MAF with ash",
         BasisAR,
         {0.5, 0.3, 0.1, 0.1},
         BasisMAF,
         goodMf,
         "Input error: Moisture or ash in MAF analysis not zero"},
        // Divisors that vanish.
        {"AR moisture plus ash 1",
         BasisAR,
         {0, 0, 0.6, 0.4},
         BasisMF,
         goodMf,
         "Input error: Moisture plus ash in AR analysis equal to 1"},
        {"AR moisture plus ash 1 but for rounding",
         BasisAR,
         {0, 0, 0.9, 0.1},
         BasisMF,
         goodMf,
         "Input error: Moisture plus ash in AR analysis equal to 1"},
        {"MF ash 1", BasisMF, {0, 0, 0, 1}, BasisMF, goodMf, "Input error: Ash in MF analysis equal to 1"},
        {"AF moisture 1", BasisAF, {0, 0, 1, 0}, BasisMF, goodMf, "Input error: Moisture in AF analysis equal to 1"},
        {"ultimate MF ash 1",
         BasisMAF,
         {0.6, 0.4, 0, 0},
         BasisMF,
         {0, 0, 0, 0, 0, 1},
         "Input error: Ash in MF ultimate analysis equal to 1"},
        {"nothing combustible",
         BasisAF,
         {0.6, 0.4, 0, 0},
         BasisAF,
         {0, 0, 0, 0, 0, 1},
         "Input error: no carbon, oxygen, hydrogen, nitrogen or sulphur in the MAF ultimate analysis"},
        // Carbon and oxygen only, in the atom ratio O/C = 37454.1 / 14204 to the last bit.
        {"correlation 2 zero",
         BasisMAF,
         {0.6, 0.4, 0, 0},
         BasisMAF,
         {0.22160680194360272, 0.7783931980563973, 0, 0, 0, 0},
         "Heating value correlation 2 gives 0: the entered heating value cannot be checked against it"},
        {"no carbon",
         BasisMAF,
         {0.6, 0.4, 0, 0},
         BasisMAF,
         {0, 0.5, 0.5, 0, 0, 0},
         "Input error: no carbon in the MAF ultimate analysis, so no O/C ratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationCase sim = FuelCase();
        EnterProximate(sim, c.Bp, c.proximate[0], c.proximate[1], c.proximate[2], c.proximate[3]);
        EnterUltimate(sim, c.Bu, c.ultimate);
        // Starting from true shows that a failed calculation takes back the mark of an earlier
        // success.
        sim.fuelCalculated = true;  // from an earlier calculation
        // A full copy, because the table has to be unchanged in the other components too, not just
        // in the fuel row.
        const ComponentTable before = sim.Data;
        RecordingFrontend ui;
        EXPECT_FALSE(CoalProperties(sim, 1, ui));
        // Comparing the whole list requires exactly one message, so a second fault found later
        // must not be reported as well.
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(sim.fuelCalculated);
        for (int r = 0; r < TableRows; ++r) {
            EXPECT_EQ(sim.Data[r].formula, before[r].formula) << r;
            EXPECT_EQ(sim.Data[r].MW, before[r].MW) << r;
            EXPECT_EQ(sim.Data[r].H0, before[r].H0) << r;
            EXPECT_EQ(sim.Data[r].HV, before[r].HV) << r;
            EXPECT_EQ(sim.Data[r].C, before[r].C) << r;
            EXPECT_EQ(sim.Data[r].ElementCount, before[r].ElementCount) << r;
        }
    }
}

TEST(CoalProperties, AcceptsSumsWithinOneThousandthAndMessagesTheCurrentSum)
{
    {
        SimulationCase sim = MafCoal();
        // Both sums are off by 0.0005, one down and one up, and pass. The 0.998 in the fault table
        // is off by 0.002 and is refused.
        sim.fuel.proximate[1][0] = 0.6495;  // sum 0.9995
        sim.fuel.ultimate[1][0] = 0.8005;   // sum 1.0005
        RecordingFrontend ui;
        EXPECT_TRUE(CoalProperties(sim, 1, ui));
        EXPECT_TRUE(ui.messages().empty());
    }
    {
        // The stored sum is stale (no fuel window refreshed it): the message gives the sum of
        // the analysis as it stands.
        SimulationCase sim = MafCoal();
        sim.fuel.proximate[0][0] = 1;
        sim.fuel.proximate[1][0] = 0.64;
        RecordingFrontend ui;
        EXPECT_FALSE(CoalProperties(sim, 1, ui));
        // 0.64 + 0.35 = 0.99, written without a zero before the point.
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{"Proximate analysis error: sum of mass fractions =  .99 <> 1.0"});
    }
}

TEST(UpdateSums, SumsEveryBasisColumn)
{
    SimulationCase sim = FuelCase();
    for (int b = 0; b <= 4; ++b) {
        // Multiples of 0.125 and 0.0625 are exact in binary, so the sums can be compared with
        // EXPECT_EQ. Adding b makes the columns differ: column 2 must give 1.25 + 8 = 9.25, and a
        // sum taken from another column would not match.
        for (int i = 1; i <= 4; ++i) sim.fuel.proximate[i][b] = 0.125 * i + b;  // 1.25 + 4b
        for (int i = 1; i <= 6; ++i) sim.fuel.ultimate[i][b] = 0.0625 * i + b;  // 1.3125 + 6b
    }
    UpdateSums(sim);
    for (int b = 0; b <= 4; ++b) {
        EXPECT_EQ(sim.fuel.proximate[0][b], 1.25 + 4 * b) << b;
        EXPECT_EQ(sim.fuel.ultimate[0][b], 1.3125 + 6 * b) << b;
    }
}

TEST(TransferCoal, PutsTheProximateAnalysisOfTheEnteredBasisIntoTheFeed)
{
    {
        // MAF input: the feed is all fuel pseudo-component.
        SimulationCase sim = MafCoal();
        // Left over from an earlier composition. The transfer must replace the whole stream, or
        // the fractions would add up to 1.4.
        sim.stream[1].w[CompCO] = 0.4;
        sim.stream[1].x[CompCO] = 0.4;
        RecordingFrontend ui;
        TransferCoal(sim, 1, ui);
        for (int c = 1; c <= ComponentCount; ++c) {
            EXPECT_EQ(sim.stream[1].w[c], c == CompFuel ? 1.0 : 0.0) << c;
            EXPECT_EQ(sim.stream[1].x[c], c == CompFuel ? 1.0 : 0.0) << c;
        }
    }
    {
        // AR input 0.5 / 0.3 / 0.1 / 0.1: mass 0.1 water, 0.8 fuel, 0.1 ash; moles by the
        // molar masses 18.016, 100 (the calculated fuel, up to rounding) and 100.
        SimulationCase sim = FuelCase();
        EnterProximate(sim, BasisAR, 0.5, 0.3, 0.1, 0.1);
        EnterUltimate(sim, BasisMF, {0.75, 0.08, 0.05, 0.015, 0.01, 0.095});
        RecordingFrontend ui;
        // CoalProperties is not called beforehand: the transfer does it, and the molar mass of 100
        // used below comes from that calculation.
        TransferCoal(sim, 1, ui);
        const Stream& st = sim.stream[1];
        EXPECT_EQ(st.w[CompH2O], 0.1);
        // Fixed carbon and volatile matter together, 0.5 + 0.3. Doubles near 0.8 lie about 1.1E-16
        // apart, so this tolerance accepts no neighbouring value.
        EXPECT_NEAR(st.w[CompFuel], 0.8, 1e-16);
        EXPECT_EQ(st.w[CompAsh], 0.1);
        // Kmol per kg of feed: 0.005551 + 0.008 + 0.001 = 0.014551. Water is a tenth of the mass
        // but 0.3815 of the moles, because its molar mass is so much smaller.
        const double total = 0.1 / 18.016 + 0.8 / 100 + 0.1 / 100;
        EXPECT_NEAR(st.x[CompH2O], 0.1 / 18.016 / total, 1e-12);
        EXPECT_NEAR(st.x[CompFuel], 0.008 / total, 1e-12);
        EXPECT_NEAR(st.x[CompAsh], 0.001 / total, 1e-12);
    }
    {
        // The transfer goes on after a reported fault (here the ultimate sum), with the
        // proximate analysis as it stands.
        SimulationCase sim = FuelCase();
        EnterProximate(sim, BasisAR, 0.5, 0.3, 0.1, 0.1);
        EnterUltimate(sim, BasisMF, {0.5, 0, 0, 0, 0, 0});
        RecordingFrontend ui;
        TransferCoal(sim, 1, ui);
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_FALSE(sim.fuelCalculated);
        EXPECT_NEAR(sim.stream[1].w[CompFuel], 0.8, 1e-16);
        // Only the sign is checked: no molar mass was calculated for this fuel, so there is no
        // hand value for its mole fraction. The mass fraction above needs none and is checked in
        // full.
        EXPECT_GT(sim.stream[1].x[CompFuel], 0.0);
    }
}

}  // namespace
}  // namespace korvix
