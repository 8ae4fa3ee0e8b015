// The core on Windows: a save killed at any moment leaves the old file or the new one and no
// other name in the folder; a replaced file keeps its attributes; UTF-8 names are the system's
// wide names; a save that cannot replace the target leaves it as it was; the settings file is
// beside the program or in %APPDATA%\korvix. (Ctrl+C is tried on korvix-cli itself by
// scripts/windows-examples.sh.)
#include "casemodel/Settings.h"
#include "casemodel/SystemFolders.h"
#include "casemodel/TextFile.h"
#include "casemodel/WideText.h"
#include "support/UniqueFolder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <windows.h>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class WindowsSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "korvix-save-XXXXXX").string();
        ASSERT_TRUE(test::MakeUniqueFolder(pattern));
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(folder, ignored))
            ::SetFileAttributesW(e.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder, ignored);
    }
    std::string Path(const std::string& name) const { return folder.string() + "/" + name; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(NarrowText(e.path().filename().wstring()));
        return names;
    }
    fs::path folder;
};

// Two contents of a few case files' size that differ all through, so a mixed or cut file shows.
std::string Content(char first, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += std::string(1, static_cast<char>(first + i % 7)) + "\r\n";
    return text;
}

const std::string OldContent = Content('a', 200000);
const std::string NewContent = Content('A', 300000);

// The saving child of the kill test (this program started again with KORVIX_SAVE_LOOP set):
// says it has started, then saves the two contents in turn until it is killed.
TEST(WindowsSaveChild, SavesUntilKilled)
{
    const char* target = std::getenv("KORVIX_SAVE_LOOP");
    if (!target) GTEST_SKIP() << "run by WindowsSave.AKilledSaveLeavesTheOldOrTheNewFileAndNoOther";
    const std::string ready = std::string(target) + ".started";
    const HANDLE flag = ::CreateFileW(WideText(ready).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(flag, INVALID_HANDLE_VALUE);
    ::CloseHandle(flag);
    for (unsigned n = 0;; ++n) (void)WriteFileAtomically(target, n % 2 ? OldContent : NewContent);
}

// A child saves as fast as it can and is killed (TerminateProcess, which nothing can catch) at
// a random moment; whatever it was doing, the target is the old file or the new one whole, and
// no other file is left.
TEST_F(WindowsSave, AKilledSaveLeavesTheOldOrTheNewFileAndNoOther)
{
    const std::string target = Path("LAST.kos");
    const std::string started = target + ".started";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(WriteFileAtomically(target, i % 2 ? OldContent : NewContent).ok);
    const auto perSave = (std::chrono::steady_clock::now() - start) / 10;
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(perSave * 3).count() + 1000;

    std::wstring program(MAX_PATH, L'\0');
    program.resize(::GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
    std::wstring commandLine = L"\"" + program + L"\" --gtest_filter=WindowsSaveChild.SavesUntilKilled";
    ASSERT_TRUE(::SetEnvironmentVariableW(L"KORVIX_SAVE_LOOP", WideText(target).c_str()));

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay(0, span);
    int killedInASave = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool fresh = round % 2 == 1;
        if (fresh) fs::remove(target);
        else ASSERT_TRUE(WriteFileAtomically(target, OldContent).ok);

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;  // the child's output goes nowhere
        PROCESS_INFORMATION child{};
        std::wstring line = commandLine;
        ASSERT_TRUE(::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &child));
        // Until the child saves: a kill of a program still starting would prove nothing.
        for (int wait = 0; wait < 3000 && !fs::exists(started); ++wait) ::Sleep(1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::TerminateProcess(child.hProcess, 9);
        ASSERT_EQ(::WaitForSingleObject(child.hProcess, 20000), WAIT_OBJECT_0);
        ::CloseHandle(child.hThread);
        ::CloseHandle(child.hProcess);
        ASSERT_TRUE(fs::remove(started));

        const std::optional<std::string> left = ReadFileBytes(target);
        if (left) {
            ASSERT_TRUE(*left == OldContent || *left == NewContent) << "a file of " << left->size() << " bytes";
            if (fresh) ++killedInASave;
            ASSERT_EQ(Entries(), std::vector<std::string>{"LAST.kos"});
        } else {
            ASSERT_TRUE(fresh);
            ASSERT_TRUE(Entries().empty()) << Entries().front();
        }
    }
    ::SetEnvironmentVariableW(L"KORVIX_SAVE_LOOP", nullptr);
    EXPECT_GT(killedInASave, 0);
}

// A replaced file keeps its attributes; a new one is made; a name beyond the ANSI code page is
// the system's wide name, and reads back.
TEST_F(WindowsSave, ReplacesKeepingAttributesAndWritesWideNames)
{
    const std::string kept = Path("kept.kos");
    ASSERT_TRUE(WriteFileAtomically(kept, "old\r\n").ok);
    ASSERT_TRUE(::SetFileAttributesW(WideText(kept).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const WriteResult replaced = WriteFileAtomically(kept, "new\r\n");
    EXPECT_TRUE(replaced.ok) << replaced.error;
    EXPECT_EQ(ReadFileBytes(kept), std::optional<std::string>("new\r\n"));
    EXPECT_TRUE(::GetFileAttributesW(WideText(kept).c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const std::string name = "Kohle \xCE\xB1-\xC2\xB0"
                             "C.kos";  // "Kohle α-°C.kos": α is in no western code page
    ASSERT_TRUE(WriteTextLines(Path(name), {"line 1", "Temperatur 25 \xC2\xB0"
                                                      "C"})
                    .ok);
    EXPECT_NE(::GetFileAttributesW((folder.wstring() + L"/Kohle \u03B1-\u00B0C.kos").c_str()), INVALID_FILE_ATTRIBUTES);
    const auto lines = ReadTextLines(Path(name));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"line 1", "Temperatur 25 \xC2\xB0"
                                                          "C"}));
    LineReader reader(Path(name));
    EXPECT_TRUE(reader.opened());
}

// A save that cannot take the target's place (a read-only file, a missing folder, a folder in
// the way) fails with the reason and leaves everything as it was.
TEST_F(WindowsSave, AFailedSaveLeavesTheTargetAndNoOtherFile)
{
    const std::string locked = Path("locked.kos");
    ASSERT_TRUE(WriteFileAtomically(locked, "old\r\n").ok);
    ASSERT_TRUE(::SetFileAttributesW(WideText(locked).c_str(), FILE_ATTRIBUTE_READONLY));
    const WriteResult refused = WriteFileAtomically(locked, "new\r\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(ReadFileBytes(locked), std::optional<std::string>("old\r\n"));

    EXPECT_FALSE(WriteFileAtomically(Path("no-such-folder/case.kos"), "x").ok);
    fs::create_directory(folder / "sub");
    const WriteResult onFolder = WriteFileAtomically(Path("sub"), "x");
    EXPECT_FALSE(onFolder.ok);
    EXPECT_EQ(onFolder.error, std::generic_category().message(EISDIR));
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"locked.kos", "sub"}));

    FileCheck check;
    EXPECT_FALSE(ReadFileBytes(Path("missing.kos"), check));
    EXPECT_EQ(check.problem, FileProblem::Missing);
    EXPECT_FALSE(ReadFileBytes(Path("sub"), check));
    EXPECT_EQ(check.problem, FileProblem::Folder);
}

// The settings file is beside the program unless %APPDATA%\korvix holds one, or the program's
// folder cannot be written to; the program's name has no ".exe".
TEST_F(WindowsSave, TheSettingsFileLivesBesideTheProgramUnlessAppDataHasOne)
{
    const std::string program = Path("bin");
    fs::create_directory(folder / "bin");
    const std::string appData = Path("AppData/Roaming") + "/";
    SettingsLocation where = FindSettingsFileIn(program, "korvix", appData);
    EXPECT_EQ(where.readPath, program + "/korvix.ini");
    EXPECT_EQ(where.writePath, program + "/korvix.ini");

    fs::create_directories(folder / "AppData" / "Roaming" / "korvix");
    ASSERT_TRUE(WriteFileAtomically(appData + "korvix/korvix.ini", "[korvix]\r\n").ok);
    where = FindSettingsFileIn(program, "korvix", appData);
    EXPECT_EQ(where.readPath, appData + "korvix/korvix.ini");
    EXPECT_EQ(where.writePath, appData + "korvix/korvix.ini");

    where = FindSettingsFileIn(Path("no-such-folder"), "korvix", Path("elsewhere") + "/");
    EXPECT_EQ(where.writePath, Path("elsewhere") + "/korvix/korvix.ini");

    ASSERT_TRUE(::SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\Jürgen\\AppData\\Roaming"));
    EXPECT_EQ(UserConfigFolder(), "C:/Users/J\xC3\xBCrgen/AppData/Roaming/");
    EXPECT_EQ(ExecutableStem("korvix-cli.EXE"), "korvix-cli");
    EXPECT_EQ(ExecutableStem("korvix"), "korvix");
    EXPECT_NE(ExecutablePath().find("casemodel_tests.exe"), std::string::npos) << ExecutablePath();
}

}  // namespace
}  // namespace korvix
