// The solver and component-data sections: line texts and which lines the sections hold.
#include "files/SolverReport.h"
#include "casemodel/TextFile.h"
#include "properties/EquilibriumConstants.h"
#include "streams/Labels.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace korvix {
namespace {

// Compares single lines, asked for by line number and position, and then whole sections, where the
// number and order of the lines count too. The fixture holds a small solved case that every test
// changes as it needs; Section() and Components() build their lines from that shared case at the
// moment of the call, so a change must come before the call that should show it. Lines with a
// value from a property correlation are checked by their start and end, or within a tolerance, and
// not as a whole text.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is tested first: for a shorter text the unsigned subtraction would wrap round and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class SolverReportTest : public ::testing::Test {
protected:
    SimulationCase sim;
    Regional regional;

    void SetUp() override
    {
        InitializeCase(sim);
        // A small solved case: one unknown (ratio of Feed 1 = 1 kmol), one target function.
        sim.solved = true;
        sim.nV = 1;
        sim.ListV[1] = 124;
        sim.stream[1].ratio = 1;
        // The lists and F count from 1, and F[1] is the residual of the equation in ListE[1].
        sim.nE = 1;
        sim.ListE[1] = 34;
        sim.F[1] = -2.5e-12;
        sim.iterationCount = 3;
        sim.IterationHistory[1] = 0.5, sim.IterationHistory[2] = 0.0123, sim.IterationHistory[3] = 1e-13;
        sim.runTime = 0.0123;
        // The Kp lines are worked out at the temperature of stream 5, here 1400 °C.
        sim.stream[5].T = 1673.15;
    }
    std::vector<std::string> Section() { return SolverSectionLines(sim, regional); }
    std::vector<std::string> Components() { return ComponentDataSectionLines(sim, regional); }
};

TEST_F(SolverReportTest, VariableResidualAndHistoryLines)
{
    // The 12-character label, "    :  " and the 13-character value.
    EXPECT_EQ(SolverReportLine(sim, regional, 3, 1), "F 1 Ratio       :   1.000000E+00");
    EXPECT_EQ(SolverReportLine(sim, regional, 7, 1), EquationLabel(sim, 34) + "    :  -2.500000E-12");
    // The history has no fixed number of decimals and no zero before the point: 0.0123 becomes
    // ".0123" and 1e-13 becomes "1E-13".
    EXPECT_EQ(SolverReportLine(sim, regional, 14, 3), "    3     1E-13");
    EXPECT_EQ(SolverReportLine(sim, regional, 14, 2), "    2     .0123");
    EXPECT_EQ(SolverReportLine(sim, regional, 16), "Convergence in    :    3 iterations");
    EXPECT_EQ(SolverReportLine(sim, regional, 17), "Total time used   :    0.01 sec.");
    // Positions outside the lists and the history give nothing.
    for (int k : {0, 2, 47}) EXPECT_EQ(SolverReportLine(sim, regional, 3, k), "") << k;
    for (int k : {0, 101}) EXPECT_EQ(SolverReportLine(sim, regional, 14, k), "") << k;
    EXPECT_EQ(SolverReportLine(sim, regional, 18), "");
}

TEST_F(SolverReportTest, DecimalCommaInValuesButNotInTheHistory)
{
    regional.DecimalSeparator = ",";
    EXPECT_EQ(SolverReportLine(sim, regional, 3, 1), "F 1 Ratio       :   1,000000E+00");
    EXPECT_EQ(SolverReportLine(sim, regional, 14, 2), "    2     .0123");
}

TEST_F(SolverReportTest, SolvedSectionOrderWithoutEquilibria)
{
    const std::vector<std::string> expected{
        "Independent variables: ",
        std::string(73, '*'),
        "F 1 Ratio       :   1.000000E+00",
        "",
        "Residual target functions: ",
        std::string(73, '*'),
        EquationLabel(sim, 34) + "    :  -2.500000E-12",
        "",
        "",  // no Kp lines: lines 8 and 10 back to back
        "Iteration history: ",
        std::string(73, '*'),
        " iter,    Mean residual target F",
        "    1     .5",
        "    2     .0123",
        "    3     1E-13",
        std::string(73, '*'),
        "Convergence in    :    3 iterations",
        "Total time used   :    0.01 sec.",
    };
    EXPECT_EQ(Section(), expected);

    // Only the flag changes. The lists, residual and history are still filled, yet none of them
    // may appear.
    sim.solved = false;
    EXPECT_EQ(Section(), std::vector<std::string>{"Not Solved..."});
}

TEST_F(SolverReportTest, KpLinesForTheEquilibriumRelationsInListOrder)
{
    sim.nE = 3;
    sim.ListE[1] = 27, sim.ListE[2] = 35, sim.ListE[3] = 37;
    const std::vector<std::string> lines = Section();
    std::vector<std::string> kp;
    // The Kp lines are picked by their text, so this part of the test does not depend on where
    // they stand in the section.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kp),
                 [](const std::string& l) { return l.find(" Kp at") != std::string::npos; });
    ASSERT_EQ(kp.size(), 2u);
    // Water gas (reaction 1) and methanation (reaction 3) at the temperature of Product 1.
    EXPECT_EQ(kp[0], EquationLabel(sim, 35) +
                         " Kp at  1400.00 (°C) = " + FormatRight(Kp(sim.Data, 1, 1673.15), "0.000000E+00", regional));
    EXPECT_EQ(kp[1], EquationLabel(sim, 37) +
                         " Kp at  1400.00 (°C) = " + FormatRight(Kp(sim.Data, 3, 1673.15), "0.000000E+00", regional));
    // Were the two constants equal, a mix-up of the reactions would pass the comparisons above
    // unnoticed.
    EXPECT_NE(Kp(sim.Data, 1, 1673.15), Kp(sim.Data, 3, 1673.15));
    EXPECT_EQ(SolverReportLine(sim, regional, 9, 1), "");  // 27 is no equilibrium

    // With an approach the line gives the temperature the relation used, and its Kp there; the
    // approach lines name only the relations that have one.
    EXPECT_EQ(ApproachReportLines(sim, regional), std::vector<std::string>{});
    // The approach shifts the temperature of this relation alone: 1673.15 - 250 = 1423.15 K, or
    // 1150.00 °C.
    SetApproach(sim, 37, -250.0);
    // The last argument is the position in ListE, not the number of the Kp line: relation 37
    // stands third there but gives the second Kp line.
    EXPECT_EQ(SolverReportLine(sim, regional, 9, 3),
              EquationLabel(sim, 37) +
                  " Kp at  1150.00 (°C) = " + FormatRight(Kp(sim.Data, 3, 1423.15), "0.000000E+00", regional));
    EXPECT_EQ(SolverReportLine(sim, regional, 9, 2), kp[0]);
    EXPECT_EQ(ApproachReportLines(sim, regional),
              std::vector<std::string>{EquationLabel(sim, 37) + " approach (K) =  -250.00"});
}

TEST_F(SolverReportTest, ComponentDataOfAComponentInOneStream)
{
    sim.nC = 1;
    sim.ListC[1] = CompO2;
    sim.stream[1].x[CompO2] = 1;
    sim.stream[1].T = 298.15;
    const std::vector<std::string> lines = Components();
    // Four heading lines, three for the component, two for the one stream that holds it and an
    // empty line at the end. Streams without the component add nothing.
    ASSERT_EQ(lines.size(), 4u + 3u + 2u + 1u);
    EXPECT_EQ(lines[0], "Component basic data: ");
    EXPECT_EQ(lines[2], "Cp correlation: C1+C2*T+C3*T^2+C4*T^3+C5*T^4+C6*T^5+C7/T+C8/T^2  (kJ/kmol°K)");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].substr(0, 12), "O2       MW=");
    EXPECT_NEAR(PlainValue(Chars(lines[4], 13, 21)), 32.0, 0.01);  // "###0.000", 9 characters
    EXPECT_EQ(Chars(lines[4], 22, 36), " (kg/kmol)  H0=");
    EXPECT_EQ(lines[5].substr(0, 19), "Cp coeff. C1..C4 : ");
    // Four coefficients of 15 characters follow the 19-character label.
    EXPECT_EQ(CharCount(lines[5]), 19 + 4 * 15);
    EXPECT_TRUE(StartsWith(lines[7], "Heat capacity at     25.00 (°C) =    298.15 (°K) = ")) << lines[7];
    EXPECT_TRUE(EndsWith(lines[7], " (kJ/kmol.K)"));
    EXPECT_TRUE(StartsWith(lines[8], "Enthalpy at          25.00 (°C) =    298.15 (°K) = ")) << lines[8];
    EXPECT_EQ(lines[9], "");
}

TEST_F(SolverReportTest, CondensedWaterGetsTheLiquidBlockInsteadOfLines8And9)
{
    sim.nC = 2;
    sim.ListC[1] = CompCO2, sim.ListC[2] = CompH2O;
    Stream& gas = sim.stream[5];
    gas.x[CompCO2] = 0.9, gas.x[CompH2O] = 0.1;
    // The partial pressure decides, not the total: 0.1 · 30 = 3 bar, for which the dew point of
    // about 133.5 °C lies above the 100 °C of the gas.
    gas.P = 30, gas.T = ToKelvin(100);  // 3 bar of water at 100 °C condenses
    Stream& steam = sim.stream[3];
    // Pure water at 1 bar boils near 100 °C, so at 300 °C this stream stays steam and gets the
    // ordinary gas lines.
    steam.x[CompH2O] = 1, steam.P = 1, steam.T = ToKelvin(300);

    const std::vector<std::string> lines = Components();
    const auto count = [&](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    // CO2 in stream 5, steam in stream 3: two pairs of lines 8..9; none for the condensed water.
    const auto gasLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        // The liquid block has a line with the same start but writes "K" without brackets, so
        // "(°K)" tells the gas lines apart.
        return StartsWith(l, "Heat capacity at ") && l.find(" (°K) = ") != std::string::npos;
    });
    EXPECT_EQ(gasLines, 2);
    EXPECT_EQ(count("Using H2O (liquid) properties for Stream  5"), 1);
    EXPECT_EQ(count("Temperature:"), 1);
    const auto block = std::find(lines.begin(), lines.end(), "Using H2O (liquid) properties for Stream  5");
    // The iterator is read at fixed distances from here on, which needs a block that was found.
    ASSERT_NE(block, lines.end());
    // Water boils at about 133.5 °C under 3 bar.
    const std::string dew = *(block - 1);
    EXPECT_TRUE(StartsWith(dew, "Temperature:   100.00 °C in Stream  5 below dew point:")) << dew;
    EXPECT_TRUE(EndsWith(dew, " °C at    3.00 bar")) << dew;
    EXPECT_NEAR(PlainValue(Chars(dew, 55, 63)), 133.5, 0.6);
    EXPECT_EQ((block + 1)->substr(0, 8), "H2O l   ");
    // This makes 19 + 64 = 83 characters, against 79 for the gas coefficients, which take 15 each.
    EXPECT_EQ((block + 2)->size(), 19u + 4 * 16);  // a blank after every coefficient
    EXPECT_TRUE(StartsWith(*(block + 4), "Heat capacity at    100.00 °C =    373.15 K = "));
    EXPECT_EQ(*(block + 6), "");  // the file form ends the block with an empty line
    EXPECT_EQ(block + 7, lines.end());

    // The printed form: one more empty line before the blocks, none after.
    const std::vector<std::string> printed = ComponentDataSectionLines(sim, regional, ComponentSectionForm::Print);
    // The empty line only moves from the end to the front of the blocks, so the number of lines
    // stays the same.
    EXPECT_EQ(printed.size(), lines.size());
    EXPECT_EQ(printed.back().substr(0, 11), "Enthalpy at");
}

}  // namespace
}  // namespace korvix
