#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include "BuiltInTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace korvix {
namespace {

using test::BuiltInTable;
using test::CentralDifference;

TEST(Poweri, MultipliesLeftToRight)
{
    EXPECT_EQ(Poweri(0.0, 0), 1.0);
    EXPECT_EQ(Poweri(-7.5, 0), 1.0);
    EXPECT_EQ(Poweri(3.25, 1), 3.25);
    EXPECT_EQ(Poweri(2.0, 6), 64.0);
    EXPECT_EQ(Poweri(-3.0, 3), -27.0);
    // The bits of the left-to-right product, which differ from a regrouped one for this base.
    const double b = 1234.5678;
    EXPECT_EQ(Poweri(b, 5), (((b * b) * b) * b) * b);
    EXPECT_TRUE(std::isnan(Poweri(2.0, -1)));
}

TEST(Powerr, RealPowerOfAPositiveBase)
{
    EXPECT_NEAR(Powerr(2.0, 0.5), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(Powerr(10.0, -2.0), 0.01, 1e-17);
    EXPECT_EQ(Powerr(5.0, 0.0), 1.0);
    EXPECT_TRUE(std::isnan(Powerr(0.0, 2.0)));
    EXPECT_TRUE(std::isnan(Powerr(-4.0, 0.5)));
    EXPECT_TRUE(std::isnan(Powerr(-4.0, 2.0)));  // no integer shortcut: the base must be positive
}

// Heat capacities at 298.15 K from the built-in coefficients, quoted to three figures.
TEST(Cp, KnownValuesAtRoomTemperature)
{
    struct Case {
        const char* name;
        int comp;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {"S2", CompS2, 33.0, 0.05},
        {"CO2", CompCO2, 37.2, 0.05},
        {"graphite", CompC, 8.55, 0.005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Cp(BuiltInTable(), c.comp, 298.15), c.expected, c.tol);
    }
}

TEST(Cp, ArgonIsConstant)
{
    for (double T : {1.0, 298.15, 1000.0, 2500.0}) EXPECT_EQ(Cp(BuiltInTable(), CompAr, T), 20.8084) << T;
}

// (component, T) states over every kind of coefficient set: full polynomials with C7 and C8,
// polynomials without them, the fuel and ash rows and the liquid-water row.
struct State {
    int comp;
    double T;
};
constexpr State States[] = {
    {CompCO2, 300}, {CompCO2, 1500}, {CompCO, 800},   {CompH2, 400},   {CompH2, 2000},  {CompCH4, 1000},
    {5, 600},       {6, 700},        {7, 800},        {8, 900},        {CompN2, 350},   {CompAr, 700},
    {CompO2, 1200}, {CompNH3, 500},  {CompHCN, 1100}, {CompH2S, 650},  {CompCOS, 1300}, {CompSO2, 750},
    {CompS2, 1600}, {CompH2O, 450},  {CompC, 1800},   {CompFuel, 320}, {CompAsh, 900},  {CompH2OLiquid, 330},
};

TEST(Cp, IsTheDerivativeOfCpdT)
{
    const ComponentTable& D = BuiltInTable();
    for (const auto& s : States) {
        SCOPED_TRACE(testing::Message() << "comp " << s.comp << " at " << s.T << " K");
        const double numeric = CentralDifference([&](double T) { return CpdT(D, s.comp, T); }, s.T, 0.01);
        const double cp = Cp(D, s.comp, s.T);
        EXPECT_NEAR(numeric, cp, 1e-6 * std::fabs(cp) + 1e-6);
    }
}

TEST(Cp, OverTIsTheDerivativeOfCpdivTdT)
{
    const ComponentTable& D = BuiltInTable();
    for (const auto& s : States) {
        SCOPED_TRACE(testing::Message() << "comp " << s.comp << " at " << s.T << " K");
        const double numeric = CentralDifference([&](double T) { return CpdivTdT(D, s.comp, T); }, s.T, 0.01);
        const double cpOverT = Cp(D, s.comp, s.T) / s.T;
        EXPECT_NEAR(numeric, cpOverT, 1e-6 * std::fabs(cpOverT) + 1e-9);
    }
}

TEST(MeanHeatCapacity, ZeroWidthIntervalGivesZero)
{
    const ComponentTable& D = BuiltInTable();
    for (int comp : {CompCO2, CompAr, CompH2O, CompH2OLiquid}) {
        for (double T : {298.15, 1500.0}) {
            EXPECT_EQ(Cpmh(D, comp, T, T), 0.0) << comp << " " << T;
            EXPECT_EQ(Cpms(D, comp, T, T), 0.0) << comp << " " << T;
        }
    }
}

TEST(MeanHeatCapacity, ConstantHeatCapacityIsItsOwnMean)
{
    const ComponentTable& D = BuiltInTable();
    // The difference of the two integrals cancels their leading digits: its rounding error, a few
    // ulps of the integrals, is divided by the width of the interval.
    for (auto [T1, T2] : {std::pair{298.15, 1000.0}, {1500.0, 400.0}, {300.0, 300.001}}) {
        SCOPED_TRACE(testing::Message() << T1 << ".." << T2 << " K");
        const double tolH = test::Ulps(4, CpdT(D, CompAr, T1), CpdT(D, CompAr, T2)) / std::fabs(T2 - T1);
        const double tolS = test::Ulps(4, CpdivTdT(D, CompAr, T1), CpdivTdT(D, CompAr, T2)) /
                            std::fabs(std::log(T2 / T1));
        EXPECT_NEAR(Cpmh(D, CompAr, T1, T2), 20.8084, tolH + test::Ulps(4, 20.8084));
        EXPECT_NEAR(Cpms(D, CompAr, T1, T2), 20.8084, tolS + test::Ulps(4, 20.8084));
    }
}

// Both means are weighted averages of Cp over the interval, so they lie between its smallest
// and largest value there, whichever end comes first.
TEST(MeanHeatCapacity, LiesWithinTheRangeOfCp)
{
    const ComponentTable& D = BuiltInTable();
    struct Interval {
        int comp;
        double T1, T2;
    };
    const Interval cases[] = {
        {CompCO2, 300, 1500},  {CompH2, 2000, 400}, {CompCH4, 500, 1200}, {CompN2, 300, 365},
        {CompH2O, 1000, 2000}, {CompC, 400, 1800},  {CompS2, 700, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "comp " << c.comp << " " << c.T1 << ".." << c.T2 << " K");
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int i = 0; i <= 200; ++i) {
            const double cp = Cp(D, c.comp, c.T1 + (c.T2 - c.T1) * i / 200.0);
            lo = std::min(lo, cp);
            hi = std::max(hi, cp);
        }
        for (double mean : {Cpmh(D, c.comp, c.T1, c.T2), Cpms(D, c.comp, c.T1, c.T2)}) {
            EXPECT_GE(mean, lo);
            EXPECT_LE(mean, hi);
        }
        // Swapping the ends negates numerator and denominator. For Cpmh both negate exactly; for
        // Cpms, T2/T1 and T1/T2 round apart, which moves the logarithm by about an ulp of 1.
        EXPECT_EQ(Cpmh(D, c.comp, c.T1, c.T2), Cpmh(D, c.comp, c.T2, c.T1));
        const double ms = Cpms(D, c.comp, c.T1, c.T2);
        const double tol = test::Ulps(2, ms) * (1 + 1 / std::fabs(std::log(c.T2 / c.T1)));
        EXPECT_NEAR(ms, Cpms(D, c.comp, c.T2, c.T1), tol);
    }
}

TEST(Enthalpy, AtReferenceTemperatureIsTheHeatOfFormation)
{
    const ComponentTable& D = BuiltInTable();
    for (int comp = 1; comp <= CompH2OLiquid; ++comp) {
        // H0 + CpdT(298.15) − CpdT(298.15) rounds twice, at the magnitude of the larger term.
        EXPECT_NEAR(Enthalpy(D, comp, TRef, 0.0), D[comp].H0, test::Ulps(4, D[comp].H0, CpdT(D, comp, TRef))) << comp;
    }
}

TEST(Enthalpy, WaterTurnsLiquidStrictlyAboveItsSaturationPressure)
{
    const ComponentTable& D = BuiltInTable();
    for (double T : {298.15, 373.15, 450.0, 647.1, 700.0}) {
        SCOPED_TRACE(testing::Message() << T << " K");
        const double gas = Enthalpy(D, CompH2O, T, 0.0);
        const double liquid = Enthalpy(D, CompH2OLiquid, T, 0.0);
        const double p = DewP(T);
        EXPECT_EQ(Enthalpy(D, CompH2O, T, p), gas);
        EXPECT_EQ(Enthalpy(D, CompH2O, T, std::nextafter(p, HUGE_VAL)), liquid);
        EXPECT_EQ(Enthalpy(D, CompH2O, T, 10 * p), liquid);
        // Only water switches.
        EXPECT_EQ(Enthalpy(D, CompCO2, T, 10 * p), Enthalpy(D, CompCO2, T, 0.0));
    }
    // Above the critical temperature water is liquid only beyond the critical pressure.
    EXPECT_EQ(Enthalpy(D, CompH2O, 800.0, 220.55), Enthalpy(D, CompH2O, 800.0, 0.0));
    EXPECT_EQ(Enthalpy(D, CompH2O, 800.0, 221.0), Enthalpy(D, CompH2OLiquid, 800.0, 0.0));
    // At 298.15 K the step is the heat of condensation: -285840 - (-241988) = -43852 kJ/kmol.
    EXPECT_NEAR(Enthalpy(D, CompH2O, TRef, 1.0) - Enthalpy(D, CompH2O, TRef, 0.0), -43852.0, 1e-9);
}

TEST(HeatCapacity, OutsideTheDomainIsNaN)
{
    const ComponentTable& D = BuiltInTable();
    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {
        {"Cp at 0 K", Cp(D, CompCO2, 0.0)},
        {"Cp below 0 K", Cp(D, CompAr, -5.0)},
        {"CpdT at 0 K", CpdT(D, CompCO2, 0.0)},
        {"CpdT below 0 K", CpdT(D, CompN2, -300.0)},
        {"CpdivTdT at 0 K", CpdivTdT(D, CompAr, 0.0)},
        {"Cpmh from 0 K", Cpmh(D, CompCO2, 0.0, 300.0)},
        {"Cpmh at equal negative T", Cpmh(D, CompCO2, -1.0, -1.0)},
        {"Cpms to a negative T", Cpms(D, CompCO2, 300.0, -1.0)},
        {"Cpms at 0 K both", Cpms(D, CompCO2, 0.0, 0.0)},
        {"Enthalpy at 0 K", Enthalpy(D, CompH2O, 0.0, 1.0)},
        {"Enthalpy of NaN K", Enthalpy(D, CompCO, std::nan(""), 0.0)},
        {"Enthalpy at a NaN partial pressure", Enthalpy(D, CompCO, 500.0, std::nan(""))},
        {"Cp of row 23", Cp(D, 23, 300.0)},
        {"Cp of row -1", Cp(D, -1, 300.0)},
        {"CpdivTdT of row 23", CpdivTdT(D, 23, 300.0)},
        {"Cpmh of row 23", Cpmh(D, 23, 300.0, 400.0)},
        {"Enthalpy of row 23", Enthalpy(D, 23, 300.0, 0.0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(std::isnan(c.value)) << c.name << " gave " << c.value;
}

}  // namespace
}  // namespace korvix
