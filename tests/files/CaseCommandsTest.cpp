// The open, save and clear commands both programs run: what they take into the case, what they
// leave as it was, and the atomic ratios of a saved simulation.
#include "files/CaseCommands.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/SimulationTestSupport.h"
#include "support/CoalCase.h"
#include <fstream>
#include <gtest/gtest.h>

namespace korvix {
namespace {

using test::ScratchFolder;
using test::SessionBench;

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened comes back as
// an empty string, in which a search for absent text also succeeds, so the tests assert that the
// write worked before they look inside.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenSimulation, TakesTheFileOnlyWhenItIsASimulation)
{
    ScratchFolder folder;
    SessionBench writer;
    test::BuildCoalCase(writer.sim);
    // The tick makes the ratio of stream 2 an unknown, and GetListV brings the list of unknowns in
    // line with the ticks before the case is written.
    writer.sim.ticks[2].condition[CondRatio] = true;
    GetListV(writer.sim);
    const std::string saved = folder.File("saved.kos");
    ASSERT_TRUE(WriteSimulationFile(writer.session, saved).ok);
    const std::string fuel = folder.File("coal.kof");
    ASSERT_TRUE(WriteFuelFile(writer.session, fuel).ok);

    SessionBench p;
    // Two marks of a case already in use. The refused opens below must leave both standing: one is
    // given a fuel file, which exists but is of the wrong kind, the other a path with no file.
    p.sim.stream[1].P = 7;
    p.sim.fileName = "mine.kos";
    ReadResult read;
    EXPECT_FALSE(OpenSimulation(p.session, fuel, "mine.kos", &read));
    EXPECT_FALSE(OpenSimulation(p.session, folder.File("missing.kos"), "mine.kos"));
    EXPECT_EQ(p.sim.stream[1].P, 7.0);
    EXPECT_EQ(p.sim.fileName, "mine.kos");

    ASSERT_TRUE(OpenSimulation(p.session, saved, "mine.kos", &read));
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(p.sim.fileName, saved);
    EXPECT_EQ(p.sim.stream[1].P, writer.sim.stream[1].P);
    EXPECT_EQ(p.sim.stream[2].ratio, writer.sim.stream[2].ratio);
    EXPECT_TRUE(p.sim.ticks[2].condition[CondRatio]);
}

TEST(SaveSimulation, WritesAndKeepsTheAtomicRatios)
{
    ScratchFolder folder;
    SessionBench p;
    test::BuildCoalCase(p.sim);
    // The plain write has to come first: SaveSimulation switches the atomic ratios on for the
    // whole session, so a plain file written after it would hold them as well.
    ASSERT_TRUE(WriteSimulationFile(p.session, folder.File("plain.kos")).ok);
    EXPECT_EQ(Contents(folder.File("plain.kos")).find("atomic ratios"), std::string::npos);
    ASSERT_TRUE(SaveSimulation(p.session, folder.File("saved.kos")).ok);
    EXPECT_NE(Contents(folder.File("saved.kos")).find("atomic ratios"), std::string::npos);
    // Every simulation file after it (an autosave) carries them too.
    EXPECT_TRUE(p.session.write.atomicRatios);
}

TEST(OpenFuel, StartsFromAnEmptyFuel)
{
    ScratchFolder folder;
    SessionBench writer;
    test::BuildCoalCase(writer.sim);
    const std::string fuel = folder.File("coal.kof");
    ASSERT_TRUE(WriteFuelFile(writer.session, fuel).ok);

    SessionBench p;
    // A correlation figure left over from an earlier fuel. It must read 0 after the open, not
    // 12345, which shows that the old fuel was emptied and not merely overwritten where the file
    // has values.
    p.sim.fuel.lhvCorrelation1 = 12345;
    p.sim.fuelCalculated = true;
    int s = 1;
    std::string path = fuel;
    EXPECT_TRUE(OpenFuel(p.session, s, path, "").complete);
    EXPECT_FALSE(p.sim.fuelCalculated);
    EXPECT_EQ(p.sim.fuel.lhvCorrelation1, 0.0);
    EXPECT_EQ(p.sim.fuel.ultimate[1][BasisEntered], writer.sim.fuel.ultimate[1][BasisEntered]);
}

TEST(ClearCommands, EmptyWhatTheyNameAndNothingElse)
{
    SessionBench p;
    test::BuildCoalCase(p.sim);
    p.sim.fileName = "case.kos";
    p.sim.simulationName = "case";
    p.sim.ticks[3].condition[CondRatio] = true;
    p.sim.ticks[2].condition[CondRatio] = true;
    GetListV(p.sim);
    // Counted with both ratio ticks set, so clearing stream 3 must lower it by exactly one while
    // stream 2 keeps its tick and its 1.74.
    const int unknowns = p.sim.nV;

    ClearStream(p.sim, 3, p.frontend);
    EXPECT_EQ(p.sim.stream[3].ratio, 0.0);
    EXPECT_FALSE(p.sim.ticks[3].condition[CondRatio]);
    EXPECT_EQ(p.sim.nV, unknowns - 1);
    EXPECT_EQ(p.sim.stream[2].ratio, 1.74);
    EXPECT_TRUE(p.sim.ticks[2].condition[CondRatio]);

    ClearFuel(p.sim, p.frontend);
    EXPECT_EQ(p.sim.fuel.ultimate[1][BasisEntered], 0.0);
    // Clearing the fuel empties Feed 1's ratio too, since that stream carries the fuel; the oxygen
    // stream and the file name stay.
    EXPECT_EQ(p.sim.stream[1].ratio, 0.0);
    EXPECT_EQ(p.sim.stream[2].ratio, 1.74);
    EXPECT_EQ(p.sim.fileName, "case.kos");

    ClearSimulation(p.sim, p.frontend);
    EXPECT_EQ(p.sim.stream[2].ratio, 0.0);
    EXPECT_FALSE(p.sim.ticks[2].condition[CondRatio]);
    EXPECT_EQ(p.sim.nV, 0);
    EXPECT_EQ(p.sim.fileName, "");
    EXPECT_EQ(p.sim.simulationName, "");
    EXPECT_TRUE(p.frontend.messages().empty());
}

}  // namespace
}  // namespace korvix
