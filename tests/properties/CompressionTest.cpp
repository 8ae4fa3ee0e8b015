#include "properties/Compression.h"
#include "properties/HeatCapacity.h"
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace korvix {
namespace {

// A case whose Feed 1 is the inlet and Product 1 the outlet.
class IsentropicTemperature : public testing::Test {
protected:
    IsentropicTemperature() { FillComponentTable(sim.Data); }

    void SetInlet(double T, double P, std::initializer_list<std::pair<int, double>> x)
    {
        Stream& in = sim.stream[1];
        in.x = {};
        for (auto [comp, fraction] : x) in.x[comp] = fraction;
        in.T = T;
        in.P = P;
    }
    void SetOutletPressure(double P) { sim.stream[Product1].P = P; }

    double Run(int* passes = nullptr) { return Tisentropic(sim, 1, Product1, passes); }

    SimulationCase sim;
};

// Pure N2 from 300 K and 1 bar to 2 bar: the mean cp over the path is about 29.1 kJ/(kmol·K),
// and 300·2^(8.31441/29.1) ≈ 365.7 K.
TEST_F(IsentropicTemperature, CompressedNitrogen)
{
    SetInlet(300, 1, {{CompN2, 1}});
    SetOutletPressure(2);
    int passes = 0;
    const double T = Run(&passes);
    EXPECT_NEAR(T, 365.7, 0.05);
    EXPECT_EQ(passes, 3);
    EXPECT_NEAR(Cpms(sim.Data, CompN2, 300, T), 29.1, 0.05);
}

// The result meets ∫ cp/T dT from T1 to T = R·ln(p2/p1), to the 0.001 K tolerance on T times
// the slope cp/T of the left side.
TEST_F(IsentropicTemperature, MeetsTheIsentropicCondition)
{
    struct Case {
        const char* name;
        double T1, p1, p2;
        std::initializer_list<std::pair<int, double>> x;
    };
    const Case cases[] = {
        {"air compressed", 288.15, 1, 10, {{CompO2, 0.21}, {CompN2, 0.79}}},
        {"raw gas expanded", 800, 30, 1.5, {{CompCO, 0.4}, {CompH2, 0.3}, {CompCO2, 0.1}, {CompH2O, 0.2}}},
        {"methane compressed", 300, 1, 50, {{CompCH4, 1}}},
        {"steam expanded", 700, 100, 99, {{CompH2O, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetInlet(c.T1, c.p1, c.x);
        SetOutletPressure(c.p2);
        const double T = Run();
        ASSERT_TRUE(std::isfinite(T));
        double entropyChange = 0, cpOverT = 0;
        for (auto [comp, fraction] : c.x) {
            entropyChange += fraction * (CpdivTdT(sim.Data, comp, T) - CpdivTdT(sim.Data, comp, c.T1));
            cpOverT += fraction * Cp(sim.Data, comp, T) / T;
        }
        EXPECT_NEAR(entropyChange, GasConstant * std::log(c.p2 / c.p1), 0.001 * cpOverT);
        if (c.p2 > c.p1) {
            EXPECT_GT(T, c.T1);
        } else {
            EXPECT_LT(T, c.T1);
        }
    }
}

TEST_F(IsentropicTemperature, OutletTemperatureAndCompositionDoNotMatter)
{
    SetInlet(500, 20, {{CompN2, 0.5}, {CompCO2, 0.5}});
    SetOutletPressure(5);
    const double T = Run();
    Stream& out = sim.stream[Product1];
    out.T = 1700;
    out.x[CompH2] = 1;
    out.x[CompN2] = 0.3;
    EXPECT_EQ(Run(), T);
}

// Equal pressures and an inlet without components give the inlet temperature: the iteration
// would otherwise divide by a zero mean heat capacity.
TEST_F(IsentropicTemperature, EqualPressuresOrNoComponentsGiveTheInletTemperature)
{
    int passes = -1;
    SetInlet(432.1, 7, {{CompN2, 1}});
    SetOutletPressure(7);
    EXPECT_EQ(Run(&passes), 432.1);
    EXPECT_EQ(passes, 0);

    SetInlet(432.1, 7, {});
    SetOutletPressure(3);
    EXPECT_EQ(Run(&passes), 432.1);
    SetOutletPressure(7);
    EXPECT_EQ(Run(), 432.1);

    // A pressure ratio that rounds to 1 lands on T1 after one pass and stays there.
    SetInlet(432.1, 7, {{CompN2, 1}});
    SetOutletPressure(std::nextafter(7.0, 8.0));
    EXPECT_NEAR(Run(), 432.1, 1e-9);
}

TEST_F(IsentropicTemperature, OutsideTheDomainIsNaN)
{
    SetInlet(300, 1, {{CompN2, 1}});
    SetOutletPressure(2);
    for (auto [in, out] : {std::pair{0, 5}, {8, 5}, {1, 0}, {1, 8}, {-1, -1}})
        EXPECT_TRUE(std::isnan(Tisentropic(sim, in, out))) << in << " -> " << out;

    struct Case {
        const char* name;
        double T1, p1, p2;
    };
    const Case cases[] = {
        {"outlet at 0 bar", 300, 1, 0},
        {"negative outlet pressure", 300, 1, -2},
        {"inlet at 0 bar", 300, 0, 2},
        {"inlet at 0 K", 0, 1, 2},
        {"negative inlet temperature", -50, 1, 2},
        {"inlet temperature NaN", std::nan(""), 1, 2},
        {"outlet pressure NaN", 300, 1, std::nan("")},
    };
    for (const auto& c : cases) {
        SetInlet(c.T1, c.p1, {{CompN2, 1}});
        SetOutletPressure(c.p2);
        EXPECT_TRUE(std::isnan(Run())) << c.name;
    }
    // Also where the guards above would return the inlet temperature.
    SetInlet(-5, 3, {{CompN2, 1}});
    SetOutletPressure(3);
    EXPECT_TRUE(std::isnan(Run()));
    SetInlet(0, 3, {});
    SetOutletPressure(1);
    EXPECT_TRUE(std::isnan(Run()));
}

// A gas whose heat capacity grows steeply with temperature (Cp = a·T) makes the fixed point
// unstable: the passes jump between two temperatures and never settle.
TEST_F(IsentropicTemperature, GivesUpAfterAThousandPasses)
{
    struct Case {
        const char* name;
        double a;
        double p2;
    };
    const Case cases[] = {
        // Settles into a cycle between about 510 K and 8800 K.
        {"cycle", 0.01, 5},
        // Each second pass computes (p2/p1)^(R/cp) with a huge cp, which rounds to exactly 1,
        // so the cycle runs through T1 itself; that must not be taken for the answer.
        {"cycle through the inlet temperature", 0.001, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Data[CompAr].C = {0, 0, c.a, 0, 0, 0, 0, 0, 0};
        SetInlet(300, 1, {{CompAr, 1}});
        SetOutletPressure(c.p2);
        int passes = 0;
        EXPECT_TRUE(std::isnan(Run(&passes)));
        EXPECT_EQ(passes, 1000);
    }
    // The same gas over a small pressure ratio does settle.
    sim.Data[CompAr].C = {0, 0, 0.05, 0, 0, 0, 0, 0, 0};
    SetOutletPressure(2);
    int passes = 0;
    EXPECT_TRUE(std::isfinite(Run(&passes)));
    EXPECT_LT(passes, 1000);
}

}  // namespace
}  // namespace korvix
