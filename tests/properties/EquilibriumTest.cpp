#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "BuiltInTable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace korvix {
namespace {

using test::BuiltInTable;

// Stoichiometry written out once more, to compute reaction properties from the components.
struct Species {
    int comp;
    double nu;
};
const std::vector<Species> Stoichiometry[6] = {
    {},
    {{CompC, -1}, {CompH2O, -1}, {CompCO, 1}, {CompH2, 1}},
    {{CompC, -1}, {CompCO2, -1}, {CompCO, 2}},
    {{CompC, -1}, {CompH2, -2}, {CompCH4, 1}},
    {{CompCO, -1}, {CompH2O, -1}, {CompCO2, 1}, {CompH2, 1}},
    {{CompCH4, -1}, {CompH2O, -1}, {CompCO, 1}, {CompH2, 3}},
};

constexpr double Temperatures[] = {300, 500, 800, 1000, 1200, 1500, 2000, 2500};

// Reaction enthalpy at T from the component enthalpies (gas rows) [kJ/kmol].
double ReactionEnthalpy(int ReacNr, double T)
{
    double sum = 0;
    for (const auto& s : Stoichiometry[ReacNr]) sum += s.nu * Enthalpy(BuiltInTable(), s.comp, T, 0.0);
    return sum;
}

// Reaction entropy at T from S0 and the integral of Cp/T [kJ/(kmol·K)].
double ReactionEntropy(int ReacNr, double T)
{
    const ComponentTable& D = BuiltInTable();
    double sum = 0;
    for (const auto& s : Stoichiometry[ReacNr])
        sum += s.nu * (D[s.comp].S0 + CpdivTdT(D, s.comp, T) - CpdivTdT(D, s.comp, TRef));
    return sum;
}

// Hand sums over the table: e.g. reaction 5, −H0(CH4) − H0(H2O) + H0(CO) + 3·H0(H2).
TEST(Delta, SignedSumsOverTheReaction)
{
    struct Case {
        int reac;
        int col;
        double expected;
    };
    const Case cases[] = {
        {1, ColH0, 131373},                             // 241988 − 110615
        {2, ColH0, 172555},                             // 393785 − 2·110615
        {3, ColH0, -74922.8},      {4, ColH0, -41182},  // 110615 + 241988 − 393785
        {5, ColH0, 206295.8},                           // 74922.8 + 241988 − 110615
        {1, ColS0, 133.78914},                          // −5.68986 − 188.85 + 197.659 + 130.67
        {2, ColS0, 175.80814},                          // −5.68986 − 213.82 + 2·197.659
        {3, ColS0, -80.80086},                          // −5.68986 − 2·130.67 + 186.229
        {4, ColS0, -42.019},                            // −197.659 − 188.85 + 213.82 + 130.67
        {5, ColS0, 214.59},                             // −186.229 − 188.85 + 197.659 + 3·130.67
        {5, ColC1, 171.7108},                           // 35.8653 − 28.8121 + 28.1555 + 3·45.5007
        {3, ColC1 + 7, -629098.9},                      // C8: 83245.7 − 2·98794.3 − 514756
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Delta(BuiltInTable(), c.reac, c.col), c.expected, 1e-9 * std::fabs(c.expected))
            << "reaction " << c.reac << " column " << c.col;
    }
}

TEST(Delta, ConservesMassInEveryReaction)
{
    for (int r = 1; r <= 5; ++r) EXPECT_NEAR(Delta(BuiltInTable(), r, ColMW), 0.0, 1e-12) << r;
}

TEST(Delta, UnknownReactionGivesZeroForEveryColumn)
{
    for (int r : {-1, 0, 6, 100})
        for (int col = 0; col <= 13; ++col) EXPECT_EQ(Delta(BuiltInTable(), r, col), 0.0) << r << " " << col;
}

TEST(Kp, AtReferenceTemperature)
{
    const ComponentTable& D = BuiltInTable();
    // (LnKpref + FUND(TRef)) − FUND(TRef) rounds at the larger magnitude, so the exponent is
    // LnKpref to a few ulps of that, and Kp agrees to the same relative amount.
    for (int r = 1; r <= 5; ++r) {
        const double expected = std::exp(LnKpref(D, r));
        const double relative = test::Ulps(4, LnKpref(D, r), FUND(D, r, TRef)) + test::Ulps(2, 1.0);
        EXPECT_NEAR(Kp(D, r, TRef), expected, relative * expected) << r;
    }
    // −(ΔH0 − 298.15·ΔS0)/2478.9413415 by hand, with the sums of the Delta test.
    EXPECT_NEAR(LnKpref(D, 1), -36.904370, 5e-6);  // −(131373 − 298.15·133.78914)/2478.9413415
    EXPECT_NEAR(LnKpref(D, 4), 11.558981, 5e-6);   // (41182 − 298.15·42.019)/2478.9413415
}

// Reaction 4 is reaction 1 minus reaction 2, and reaction 5 is reaction 1 minus reaction 3.
TEST(Kp, CombinedReactionsMultiply)
{
    const ComponentTable& D = BuiltInTable();
    for (double T : Temperatures) {
        SCOPED_TRACE(testing::Message() << T << " K");
        const double shift = Kp(D, 1, T) / Kp(D, 2, T);
        const double reforming = Kp(D, 1, T) / Kp(D, 3, T);
        EXPECT_NEAR(Kp(D, 4, T), shift, 1e-11 * shift);
        EXPECT_NEAR(Kp(D, 5, T), reforming, 1e-11 * reforming);
    }
}

// van 't Hoff: d ln Kp/dT = ΔH(T)/(R·T²), ΔH taken from the component enthalpies.
TEST(Kp, SlopeOfLnKpIsTheReactionEnthalpy)
{
    const ComponentTable& D = BuiltInTable();
    for (int r = 1; r <= 5; ++r) {
        for (double T : Temperatures) {
            SCOPED_TRACE(testing::Message() << "reaction " << r << " at " << T << " K");
            const double h = 1e-4 * T;
            const double slope = test::CentralDifference([&](double t) { return std::log(Kp(D, r, t)); }, T, h);
            const double dH = ReactionEnthalpy(r, T);
            const double expected = dH / (GasConstant * T * T);
            EXPECT_NEAR(slope, expected, 1e-6 * std::fabs(expected));
            // The same ΔH through the reaction's own integral.
            const double fromDelta = Delta(D, r, ColH0) + DeltaCpdT(D, r, T) - DeltaCpdT(D, r, TRef);
            EXPECT_NEAR(fromDelta, dH, 1e-9 * std::fabs(dH));
        }
    }
}

// ln Kp = −ΔG(T)/(R·T) with ΔG = ΔH − T·ΔS: pins the constant that the slope test leaves open.
TEST(Kp, EqualsTheGibbsEnergyOfReaction)
{
    const ComponentTable& D = BuiltInTable();
    for (int r = 1; r <= 5; ++r) {
        for (double T : Temperatures) {
            const double expected = -(ReactionEnthalpy(r, T) - T * ReactionEntropy(r, T)) / (GasConstant * T);
            EXPECT_NEAR(std::log(Kp(D, r, T)), expected, 1e-9 * (1 + std::fabs(expected)))
                << "reaction " << r << " at " << T << " K";
        }
    }
}

TEST(Kp, OutsideTheDomainIsNaN)
{
    const ComponentTable& D = BuiltInTable();
    for (double T : {0.0, -300.0}) {
        EXPECT_TRUE(std::isnan(Kp(D, 1, T))) << T;
        EXPECT_TRUE(std::isnan(FUND(D, 4, T))) << T;
        EXPECT_TRUE(std::isnan(DeltaCpdT(D, 5, T))) << T;
    }
    // A reaction that does not exist has no constant, not Kp = 1.
    for (int r : {0, 6, -1}) EXPECT_TRUE(std::isnan(Kp(D, r, 1000.0))) << r;
}

}  // namespace
}  // namespace korvix
