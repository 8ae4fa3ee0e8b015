// The folder of a path, as a save beside the file (".", a folder that can be opened) and the
// settings file's folder ("", nothing in front of the name) need it for a bare name.
#include "casemodel/PathText.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace korvix {
namespace {

TEST(FolderOf, EachCallerGetsItsAnswerForABareName)
{
    struct Case {
        const char* path;
        const char* current;  // BareNameFolder::Current: saving, links, the sweep's file
        const char* none;     // BareNameFolder::None: the settings file and the program's folder
    };
    const Case cases[] = {
        {"case.kos", ".", ""},
        {"", ".", ""},
        {"/case.kos", "/", "/"},
        {"/", "/", "/"},
        {"runs/case.kos", "runs", "runs"},
        {"/home/user/runs/case.kos", "/home/user/runs", "/home/user/runs"},
        {"runs/", "runs", "runs"},
        {"./case.kos", ".", "."},
        {"../case.kos", "..", ".."},
        {"Fälle α/Kohle °C.kos", "Fälle α", "Fälle α"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path, BareNameFolder::Current), c.current);
        EXPECT_EQ(FolderOf(c.path, BareNameFolder::None), c.none);
        // The sweep's streamed file took std::filesystem's parent path, "." for none; on these
        // paths it is the same text.
        const std::string parent = TextOf(PathOf(c.path).parent_path());
        EXPECT_EQ(FolderOf(c.path, BareNameFolder::Current), parent.empty() ? "." : parent);
    }
}

TEST(FolderOf, ADoubledSeparatorNamesTheSameFolderAsTheParentPath)
{
    // std::filesystem drops the separators before the name, FolderOf keeps all but the last:
    // both name the same folder.
    EXPECT_EQ(FolderOf("runs//case.kos", BareNameFolder::Current), "runs/");
    EXPECT_EQ(TextOf(PathOf("runs//case.kos").parent_path()), "runs");
    EXPECT_EQ(std::filesystem::path(FolderOf("runs//case.kos", BareNameFolder::Current)).lexically_normal(),
              std::filesystem::path("runs").lexically_normal() / "");
}

}  // namespace
}  // namespace korvix
