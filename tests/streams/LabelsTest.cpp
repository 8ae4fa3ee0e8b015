/*
 * Checks the fixed-width texts that name a variable or an equation by its number. Each test builds
 * an initialized case, asks for labels by identifier and compares them blank for blank, since
 * padding is part of the result. Tables of samples pin the wording, and loops over the whole
 * identifier range pin the widths.
 */
#include "streams/Labels.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

// The formulas expected below, such as CO2, C4H10 and Coal, are those the case holds after
// InitializeCase, so a change to its component defaults shows up in these tables.
SimulationCase TableCase()
{
    SimulationCase sim;
    InitializeCase(sim);
    return sim;
}

TEST(VariableLabel, NamesStreamAndQuantityInTwelveCharacters)
{
    const SimulationCase sim = TableCase();
    struct Case {
        int id;
        const char* label;
    };
    // An identifier is 100 · stream + item: 707 is stream 7, item 7. Streams 1 to 4 read F 1 to F
    // 4 and 5 to 7 read P 1 to P 3, so 707 starts with "P 3". Items 0 and 26 name no quantity and
    // leave the bare three-character prefix.
    const Case cases[] = {
        {101, "F 1 CO2     "}, {401, "F 4 CO2     "}, {501, "P 1 CO2     "}, {707, "P 3 C4H10   "},
        {618, "P 2 H2O     "}, {321, "F 3 Ash     "}, {522, "P 1 Temp    "}, {423, "F 4 Pres    "},
        {724, "P 3 Ratio   "}, {225, "F 2 Heat    "}, {300, "F 3"},          {526, "P 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(VariableLabel(sim, c.id), c.label) << c.id;

    for (int s = 1; s <= StreamCount; ++s)
        for (int item = 1; item <= ItemHeat; ++item)
            EXPECT_EQ(VariableLabel(sim, 100 * s + item).size(), 12u) << 100 * s + item;
}

TEST(VariableLabel, ShowsTheFormulaTheFuelRowHoldsNow)
{
    SimulationCase sim = TableCase();
    // Row 20 is renamed after initialization, so a label built from a constant list would still
    // say Coal.
    sim.Data.SetFormula(CompFuel, "Oil");
    EXPECT_EQ(VariableLabel(sim, 120), "F 1 Oil     ");
    EXPECT_EQ(EquationLabel(sim, 20), "Component balance    : Oil     (Inert)");
}

TEST(EquationLabel, GivesEveryTargetFunctionItsFixedText)
{
    const SimulationCase sim = TableCase();
    struct Case {
        int id;
        const char* label;
    };
    const Case cases[] = {
        {1, "Component balance    : CO2     (Inert)"},
        {7, "Component balance    : C4H10   (Inert)"},
        {20, "Component balance    : Coal    (Inert)"},
        {21, "Component balance    : Ash     (Inert)"},
        {22, "Element   balance    : Carbon         "},
        {23, "Element   balance    : Oxygen         "},
        {24, "Element   balance    : Hydrogen       "},
        {25, "Element   balance    : Nitrogen       "},
        {26, "Element   balance    : Sulphur        "},
        {27, "Sum of Molefractions : Feed  1        "},
        {31, "Sum of Molefractions : Feed  5        "},
        {33, "Sum of Molefractions : Feed  7        "},
        {34, "Heat balance         :                "},
        {35, "Equilibrium relation : Water-gas      "},
        {36, "Equilibrium relation : Boudouard      "},
        {37, "Equilibrium relation : Methanation    "},
        {38, "Equilibrium relation : CO-Shift       "},
        {39, "Equilibrium relation : Steam reforming"},
        {40, "Compression/Expansion: F1-->P1, n= .87"},
        {41, "Formation reaction   :  30% N --> NH3 "},
        {42, "Formation reaction   :  30% N --> HCN "},
        {43, "Formation reaction   :  10% S --> COS "},
        {44, "Formation reaction   :  90% S --> H2S "},
        {45, "Formation reaction   :  0% S --> SO2 "},
        {46, "Dewpoint Feed 4 (T or P)              "},
        {0, ""},
        {47, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EquationLabel(sim, c.id), c.label) << c.id;

    // Text up to the colon takes 22 characters and the rest 16. Equation 45 is one shorter because
    // its percentage, 0, has a single digit where the other formation reactions have two.
    for (int id = 1; id <= EquationCount; ++id) EXPECT_EQ(EquationLabel(sim, id).size(), id == 45 ? 37u : 38u) << id;
}

// The Results page names the products' sums as products; everything else as the reports do.
TEST(ResultsEquationLabel, NamesProductsAsProducts)
{
    const SimulationCase sim = TableCase();
    EXPECT_EQ(ResultsEquationLabel(sim, EqFirstSum + 3), EquationLabel(sim, EqFirstSum + 3));  // Feed 4
    EXPECT_EQ(ResultsEquationLabel(sim, EqFirstSum + 4), "Sum of Molefractions : Product 1      ");
    EXPECT_EQ(ResultsEquationLabel(sim, EqFirstSum + 6), "Sum of Molefractions : Product 3      ");
    // Outside the three product sums both functions must agree exactly; inside them only the
    // length has to match.
    for (int id = 1; id <= EquationCount; ++id) {
        EXPECT_EQ(ResultsEquationLabel(sim, id).size(), EquationLabel(sim, id).size()) << id;
        if (id < EqFirstSum + 4 || id > EqFirstSum + 6) {
            EXPECT_EQ(ResultsEquationLabel(sim, id), EquationLabel(sim, id));
        }
    }
}

}  // namespace
}  // namespace korvix
