#include "streams/StreamRoutines.h"
#include "properties/WaterVapour.h"
#include <gtest/gtest.h>
#include <cmath>

namespace korvix {
namespace {

SimulationCase EmptyCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    return sim;
}

// Fractions of H2 and H2O in the proportion 1 : 3, scaled to the given sum.
void SetFractions(std::array<double, ComponentCount + 1>& f, double sum)
{
    f[CompH2] = 0.25 * sum;
    f[CompH2O] = 0.75 * sum;
}

TEST(FractionConversion, ConvertsOnlyWithinOneThousandthOfOne)
{
    struct Case {
        const char* name;
        bool massToMole;
        double sum;
        bool converts;
    };
    const Case cases[] = {
        {"mass 0.9995", true, 0.9995, true},  {"mass 0.998", true, 0.998, false},
        {"mass 1.002", true, 1.002, false},   {"mole 0.9995", false, 0.9995, true},
        {"mole 0.998", false, 0.998, false},  {"mole 1.002", false, 1.002, false},
        {"mass 0.9985", true, 0.9985, false}, {"mole 1.0015", false, 1.0015, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationCase sim = EmptyCase();
        Stream& st = sim.stream[2];
        auto& from = c.massToMole ? st.w : st.x;
        auto& to = c.massToMole ? st.x : st.w;
        SetFractions(from, c.sum);
        to[CompCO] = 0.5;  // stale value on the other basis: must be overwritten either way
        const auto before = from;

        if (c.massToMole) MassToMoleFractions(sim, 2);
        else MoleToMassFractions(sim, 2);

        EXPECT_EQ(from, before) << "the source basis stays as it is";
        if (!c.converts) {
            for (int k = 1; k <= ComponentCount; ++k) EXPECT_EQ(to[k], 0.0) << k;
            continue;
        }
        // w = x·MW / Σ x·MW. Mass 1 : 3 of H2 (2.016) and H2O (18.016) is moles
        // (1/2.016) : (3/18.016) = 0.7487 : 0.2513; moles 1 : 3 is mass 2.016 : 54.048.
        const double expectH2 = c.massToMole ? (1 / 2.016) / (1 / 2.016 + 3 / 18.016) : 2.016 / (2.016 + 54.048);
        EXPECT_NEAR(to[CompH2], expectH2, 1e-12);
        EXPECT_NEAR(to[CompH2O], 1 - expectH2, 1e-12);
        EXPECT_EQ(to[CompCO], 0.0);
        EXPECT_NEAR(FractionSum(sim, 2, c.massToMole ? 1 : 2), 1.0, 1e-15);
    }
}

TEST(FractionSum, AddsEitherBasisAndIgnoresBadArguments)
{
    SimulationCase sim = EmptyCase();
    for (int c = 1; c <= ComponentCount; ++c) {
        sim.stream[3].x[c] = 0.01 * c;  // Σ 0.01·c = 2.31
        sim.stream[3].w[c] = 0.5;
    }
    EXPECT_NEAR(FractionSum(sim, 3, 1), 2.31, 1e-12);
    EXPECT_EQ(FractionSum(sim, 3, 2), 10.5);
    EXPECT_EQ(FractionSum(sim, 0, 1), 0.0);
    EXPECT_EQ(FractionSum(sim, 8, 1), 0.0);
    EXPECT_EQ(FractionSum(sim, 3, 3), 0.0);
}

TEST(VariableAccess, MapsIdentifiersToStreamQuantities)
{
    SimulationCase sim = EmptyCase();
    Stream& st = sim.stream[3];
    st.T = ToKelvin(25);
    st.P = 30;
    st.ratio = 2.5;
    st.Q = -4;
    st.x[5] = 0.125;
    st.x[21] = 0.0625;
    sim.stream[5].T = 1700;

    struct Case {
        int id;
        double expected;
    };
    const Case cases[] = {
        {322, 298.15}, {323, 30}, {324, 2.5}, {325, -4}, {305, 0.125}, {321, 0.0625}, {522, 1700},
        {526, 0},      {300, 0},  {500, 0},   {822, 0},  {22, 0},      {0, 0},        {-78, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetVariable(sim, c.id), c.expected) << c.id;
}

TEST(VariableAccess, SetChangesExactlyTheAddressedValue)
{
    SimulationCase sim = EmptyCase();
    for (int s = 1; s <= StreamCount; ++s)
        for (int c = 1; c <= ComponentCount; ++c) sim.stream[s].x[c] = sim.stream[s].w[c] = 0.01;

    SimulationCase expected = sim;
    SetVariable(sim, 705, 0.2);
    expected.stream[7].x[5] = 0.2;
    SetVariable(sim, 422, 1500);
    expected.stream[4].T = 1500;
    SetVariable(sim, 125, -3.5);
    expected.stream[1].Q = -3.5;

    // Identifiers that address nothing change nothing.
    for (int id : {526, 500, 822, 26, 0, -1, 100000}) SetVariable(sim, id, 99);

    for (int s = 1; s <= StreamCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(sim.stream[s].x, expected.stream[s].x);
        EXPECT_EQ(sim.stream[s].w, expected.stream[s].w) << "mass fractions are not touched";
        EXPECT_EQ(sim.stream[s].T, expected.stream[s].T);
        EXPECT_EQ(sim.stream[s].P, expected.stream[s].P);
        EXPECT_EQ(sim.stream[s].ratio, expected.stream[s].ratio);
        EXPECT_EQ(sim.stream[s].Q, expected.stream[s].Q);
    }
}

TEST(PropertyRow, WaterIsLiquidOnlyStrictlyAboveItsSaturationPressure)
{
    SimulationCase sim = EmptyCase();
    Stream& st = sim.stream[1];

    // Partial pressure 5 bar at 300 K (saturation 0.0354 bar): condensed.
    st.x[CompH2O] = 0.5;
    st.T = 300;
    st.P = 10;
    EXPECT_EQ(PropertyRow(sim, 1, CompH2O), CompH2OLiquid);
    EXPECT_EQ(PropertyRow(sim, 1, CompN2), CompN2) << "only water switches";

    // 0.5 bar at 400 K (saturation 2.458 bar): vapour.
    st.T = 400;
    st.P = 1;
    EXPECT_EQ(PropertyRow(sim, 1, CompH2O), CompH2O);

    // Exactly at the saturation pressure the water is still vapour; one step above, liquid.
    st.x[CompH2O] = 1;
    st.T = 350;
    st.P = DewP(350);
    EXPECT_EQ(PropertyRow(sim, 1, CompH2O), CompH2O);
    st.P = std::nextafter(st.P, 1e9);
    EXPECT_EQ(PropertyRow(sim, 1, CompH2O), CompH2OLiquid);
}

// Half water, half nitrogen, ratio 2, with both components in the case's component list.
SimulationCase WaterNitrogenCase(double T, double P)
{
    SimulationCase sim = EmptyCase();
    Stream& st = sim.stream[5];
    st.x[CompN2] = 0.5;
    st.x[CompH2O] = 0.5;
    st.T = T;
    st.P = P;
    st.ratio = 2;
    st.componentCount = 2;
    sim.ListC[1] = CompN2;
    sim.ListC[2] = CompH2O;
    sim.nC = 2;
    return sim;
}

TEST(ComputeStreamProperties, UsesTheLiquidRowForCondensedWater)
{
    // Reference values by hand from the table rows: H0 liquid −285840, vapour −241988, N2 0;
    // combustion of the liquid H0(22) − H0(18) = −43852 kJ/kmol, of N2 and vapour 0; sensible
    // heats from the Cp polynomials integrated from 298.15 K.
    struct Case {
        const char* name;
        double T, P;
        double formation, combustion, sensible;
    };
    const Case cases[] = {
        {"5 bar water at 300 K, liquid", 300, 10, -142.92, -21.926, 0.100712990},
        {"0.5 bar water at 400 K, vapour", 400, 1, -120.994, 0, 3.210144695},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationCase sim = WaterNitrogenCase(c.T, c.P);
        ComputeStreamProperties(sim);
        const StreamProperties& SP = sim.props[5];
        EXPECT_NEAR(SP.formationHeat, c.formation, 1e-9);
        EXPECT_NEAR(SP.combustionHeat, c.combustion, 1e-9);
        EXPECT_NEAR(SP.sensibleHeat, c.sensible, 1e-8);
        // The enthalpy at the partial pressure picks the same row: formation plus sensible.
        EXPECT_NEAR(SP.enthalpy, c.formation + c.sensible, 1e-8);
        EXPECT_NEAR(SP.combustionPlusSensible, c.combustion + c.sensible, 1e-8);
        // Both water rows weigh 18.016: 2 · (0.5·28.016 + 0.5·18.016).
        EXPECT_NEAR(SP.mass, 46.032, 1e-12);
        EXPECT_EQ(SP.fractionSum, 1.0);
        EXPECT_EQ(SP.amount, 2.0);
        // Mass fractions refreshed: N2 28.016 / 46.032.
        EXPECT_NEAR(sim.stream[5].w[CompN2], 28.016 / 46.032, 1e-12);
    }
}

TEST(ComputeStreamProperties, StreamWithoutComponentsKeepsOnlyItsAmount)
{
    SimulationCase sim = WaterNitrogenCase(300, 10);
    sim.stream[5].componentCount = 0;
    sim.props[5].mass = 7;  // left over from an earlier run
    ComputeStreamProperties(sim);
    const StreamProperties& SP = sim.props[5];
    EXPECT_EQ(SP.fractionSum, 1.0);
    EXPECT_EQ(SP.amount, 2.0);
    for (double v :
         {SP.mass, SP.enthalpy, SP.combustionHeat, SP.sensibleHeat, SP.formationHeat, SP.combustionPlusSensible})
        EXPECT_EQ(v, 0.0);
}

TEST(ComputeStreamProperties, FractionsOffOneZeroTheMassFractionsButShowTheirSum)
{
    SimulationCase sim = WaterNitrogenCase(400, 1);
    sim.stream[5].x[CompN2] = 0.495;  // the solver left the fractions summing to 0.995
    sim.stream[5].w[CompN2] = 0.6;
    ComputeStreamProperties(sim);
    EXPECT_NEAR(sim.props[5].fractionSum, 0.995, 1e-15);
    EXPECT_NEAR(sim.props[5].amount, 1.99, 1e-14);
    for (int c = 1; c <= ComponentCount; ++c) EXPECT_EQ(sim.stream[5].w[c], 0.0) << c;
}

TEST(ComputeStreamProperties, SurvivesAComponentListCountPastItsEnd)
{
    SimulationCase sim = WaterNitrogenCase(400, 1);
    sim.nC = 1000;      // as a damaged file might leave it
    sim.ListC[3] = 99;  // and an entry that is no component
    ComputeStreamProperties(sim);
    EXPECT_NEAR(sim.props[5].formationHeat, -120.994, 1e-9);
}

}  // namespace
}  // namespace korvix
