/*
 * Checks how paths split into folder, bare name and extension, how a typed name is completed with
 * the extension of the chosen file type, and how the ending of a recent file decides its kind.
 */
#include "files/FileNames.h"
#include <gtest/gtest.h>

namespace korvix {
namespace {

TEST(FileNames, ParseFileNameSplitsAtTheLastFolderAndTheFirstDot)
{
    // The folder is cut off before the dot is looked for, so the dot in "v1.2" starts no
    // extension. Everything after the first dot of the name belongs to the extension: "a.b.kos"
    // gives "b.kos".
    const struct {
        const char* name;
        const char* folder;
        const char* bare;
        const char* extension;
    } cases[] = {
        {"/home/eng/case1.kos", "/home/eng", "case1", "kos"},
        {"C:\\cases\\a.b.kos", "C:\\cases", "a", "b.kos"},
        {"case1", "", "case1", ""},
        {"/data/v1.2/run", "/data/v1.2", "run", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const FileNameParts parts = ParseFileName(c.name);
        EXPECT_EQ(parts.folder, c.folder) << c.name;
        EXPECT_EQ(parts.bareName, c.bare) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(FileNames, TypedNamesAndTypeEntries)
{
    EXPECT_EQ(ExtensionOfTypeEntry("Simulation file (*.kos)"), "kos");
    EXPECT_EQ(ExtensionOfTypeEntry("Export file (*.csv)"), "csv");
    EXPECT_EQ(ExtensionOfTypeEntry("(*.k"), "");
    EXPECT_EQ(NameWithExtension("case1", "kos"), "case1.kos");
    EXPECT_EQ(NameWithExtension("case1.kos", "kos"), "case1.kos");
    EXPECT_EQ(NameWithExtension("case1.txt", "kos"), "case1.txt");
    EXPECT_EQ(NameWithExtension("a.b", "kos"), "a.b.kos");  // the dot is not fourth from the end
    // A name shorter than four characters has no fourth place from the end and must still be
    // completed.
    EXPECT_EQ(NameWithExtension("k", "kog"), "k.kog");
}

TEST(FileNames, RecentFileKindByTheLastFourCharacters)
{
    EXPECT_EQ(RecentFileKindOf("/x/a.kos"), RecentFileKind::Simulation);
    EXPECT_EQ(RecentFileKindOf("A.KOS"), RecentFileKind::Simulation);
    EXPECT_EQ(RecentFileKindOf("coal.kof"), RecentFileKind::Fuel);
    EXPECT_EQ(RecentFileKindOf("steam.KOG"), RecentFileKind::Stream);
    // The ending counts in all lower or all upper case; mixed case is no match.
    EXPECT_EQ(RecentFileKindOf("a.Kos"), RecentFileKind::None);
    EXPECT_EQ(RecentFileKindOf("kos"), RecentFileKind::None);
}

}  // namespace
}  // namespace korvix
