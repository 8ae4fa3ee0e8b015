/*
 * Checks how a session starts and ends, and the locale, date and clock helpers beside it.
 * SplashConfirm takes a Session and a settings path, loads the settings, fills the component
 * table, resets the case and waits out the rest of the splash time. ConfirmExit and
 * SaveSettingsOnClose write the settings back to such a path. The tests see the results in the
 * fixture's own objects, which the Session works on, and in the calls that the recording frontend
 * and the fake clock keep.
 */
#include "casemodel/Regional.h"
#include "casemodel/StartUp.h"
#include "casemodel/TextFile.h"
#include "support/FakeClock.h"
#include "support/RecordingFrontend.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace korvix {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"korvix-startup"};
    // Built from scratch, so it must stay declared after it: members are initialised in
    // declaration order. No file exists here until a test writes one.
    std::string path = scratch.File("korvix.ini");
    SimulationCase sim;
    ProgramSettings settings;
    Regional regional{".", ",", {}};
    test::RecordingFrontend frontend;
};

TEST_F(StartUpTest, SplashConfirmReadsSettingsFillsTheTableAndWaits)
{
    ASSERT_TRUE(WriteTextLines(path, {"[korvix]", "VERSION  = 2.01d", "WRITEPROP= FALSE", "MAXIT    = 40 ",
                                      "TOLABS   = 1E-10 ", "TOLREL   = .01 ", "DECIMAL  = .",
                                      "PATH     = ", "EXPORT   = Vertical", "", "[recent files]", "/cases/a.kos", ""})
                    .ok);
    // Non-zero on purpose: the zeros expected below then prove that the start resets the case.
    sim.nV = 5;
    sim.iterationCount = 9;
    test::FakeClock clock(1000.0, 0.25);
    Session session{sim, settings, regional, frontend, clock};

    EXPECT_EQ(SplashConfirm(session, path), 13);
    EXPECT_EQ(settings.MAXIT, 40);
    // The list counts from 1: the first path under [recent files] lands in entry 1.
    EXPECT_EQ(settings.recentFiles[1], "/cases/a.kos");
    // Formulas are padded with blanks to eight characters, here three letters and five blanks.
    EXPECT_EQ(sim.Data[1].formula, "CO2     ");
    EXPECT_EQ(sim.nV, 0);
    EXPECT_EQ(sim.iterationCount, 0);
    EXPECT_TRUE(frontend.calls.empty());
    // 0.25 s passed between the two readings: the rest of the 0.7 s, and a little more.
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_NEAR(clock.waits[0], 0.45, 0.01);
    EXPECT_GT(clock.waits[0], 0.45);
}

TEST_F(StartUpTest, SplashConfirmWaitsAcrossMidnightAndNotAfterASlowStart)
{
    // The plain difference would be 0.1 - 86399.9 = -86399.8 s. Taken across midnight it is 0.2 s,
    // which leaves 0.7 - 0.2 = 0.5 s to wait.
    test::FakeClock late(86399.9, 0.2);  // 23:59:59.9, then 00:00:00.1
    Session atMidnight{sim, settings, regional, frontend, late};
    SplashConfirm(atMidnight, path);
    ASSERT_EQ(late.waits.size(), 1u);
    EXPECT_NEAR(late.waits[0], 0.5, 0.01);

    // 2 s between the readings is already more than 0.7 s, so no wait may be requested, not even
    // one of zero length.
    test::FakeClock slow(500, 2.0);
    Session slowStart{sim, settings, regional, frontend, slow};
    SplashConfirm(slowStart, path);
    EXPECT_TRUE(slow.waits.empty());
}

TEST_F(StartUpTest, AMissingSettingsFileIsReportedOnceAndTheCaseStillStarts)
{
    test::FakeClock clock(0, 1);
    Session session{sim, settings, regional, frontend, clock};
    EXPECT_EQ(SplashConfirm(session, path), 0);
    // Comparing the whole list also fails on a second message.
    EXPECT_EQ(frontend.messages(), std::vector<std::string>{"    Korvix.ini not found.\rDefault values will be used."});
    EXPECT_EQ(settings.MAXIT, 50);
    EXPECT_EQ(settings.TOLABS, 1E-10);
    EXPECT_EQ(settings.TOLREL, 0.01);
    EXPECT_EQ(sim.Data[21].formula, "Ash     ");
}

TEST_F(StartUpTest, ExitAsksAndWritesTheSettingsOnYesOnly)
{
    test::FakeClock clock(0, 1);
    Session session{sim, settings, regional, frontend, clock};
    settings.MAXIT = 50;
    settings.TOLABS = 1E-10;
    settings.TOLREL = 0.01;

    // The answer is set before the call because ConfirmExit asks at once. A "no" must leave the
    // disk untouched.
    frontend.yesNoAnswers = {false};
    EXPECT_FALSE(ConfirmExit(session, path));
    EXPECT_FALSE(fs::exists(path));

    frontend.yesNoAnswers = {true};
    EXPECT_TRUE(ConfirmExit(session, path));
    // The frontend keeps calls from the whole test, so this counts one question for the "no" and
    // one for the "yes".
    ASSERT_EQ(frontend.callsOf("askYesNo").size(), 2u);
    EXPECT_EQ(frontend.callsOf("askYesNo")[0].text, "Are you sure?");
    const auto lines = ReadTextLines(path);
    ASSERT_TRUE(lines);
    // Index 3 is the fourth line, after the section name, VERSION and WRITEPROP.
    EXPECT_EQ((*lines)[3], "MAXIT    = 50 ");

    settings.MAXIT = 20;
    EXPECT_TRUE(SaveSettingsOnClose(session, path));
    EXPECT_EQ((*ReadTextLines(path))[3], "MAXIT    = 20 ");
    // Nothing has been reported so far, so the single message counted below can only come from the
    // failed write.
    EXPECT_TRUE(frontend.callsOf("message").empty());

    // A settings file that cannot be written is said; the program still ends.
    const std::string unwritable = path + "/korvix.ini";  // a folder that is a file
    frontend.yesNoAnswers = {true};
    // The result is the user's answer, not the success of the save; SaveSettingsOnClose below
    // returns false for the same path.
    EXPECT_TRUE(ConfirmExit(session, unwritable));
    ASSERT_EQ(frontend.callsOf("message").size(), 1u);
    EXPECT_EQ(frontend.callsOf("message")[0].text, SettingsNotSavedMessage(unwritable));
    EXPECT_FALSE(SaveSettingsOnClose(session, unwritable));
}

TEST(Regional, ComesFromAPrivateLocaleWithXxWhereThereIsNone)
{
    const Regional plain = ReadRegional("C");
    EXPECT_EQ(plain.DecimalSeparator, ".");
    EXPECT_EQ(plain.ThousandsSeparator, "xx");  // the plain locale groups no digits
    EXPECT_EQ(plain.MonthNames[0], "Jan");
    EXPECT_EQ(plain.MonthNames[11], "Dec");

    // An unknown locale name gives "xx" for both separators, while the month names stay usable.
    const Regional none = ReadRegional("no_such_LOCALE.UTF-8");
    EXPECT_EQ(none.DecimalSeparator, "xx");
    EXPECT_EQ(none.ThousandsSeparator, "xx");
    EXPECT_EQ(none.MonthNames[2], "Mar");
    // Numbers on such a system still read and write with a point.
    EXPECT_EQ(FormatNumber(2.5, "0.00", none), "2.50");
    EXPECT_TRUE(IsRegionalNumber("2.5", none));
    // "xx" only marks a missing separator and is not accepted as a decimal sign.
    EXPECT_FALSE(IsRegionalNumber("2xx5", none));
}

TEST(FileDate, UsesTheRegionalMonthName)
{
    Regional regional;
    // Month 3 takes MonthNames[2], as the array counts from 0; day and time are padded to two
    // digits.
    EXPECT_EQ(FormatFileDate({2024, 3, 5, 14, 7, 9}, regional), "05.Mar.2024 14:07:09");
    regional.MonthNames[11] = "Dez";
    EXPECT_EQ(FormatFileDate({2023, 12, 31, 0, 0, 0}, regional), "31.Dez.2023 00:00:00");
    // A date out of range never indexes past the month names.
    EXPECT_EQ(FormatFileDate({99, 13, 1, 0, 0, 0}, regional), "01.Jan.0099 00:00:00");
}

TEST(SystemClock, TellsTheTimeOfDay)
{
    SystemClock clock;
    const double seconds = clock.SecondsOfDay();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 86401);
    const DateTime now = clock.Now();
    // Uses the real clock, so a machine set to a year before 2020 fails here.
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

}  // namespace
}  // namespace korvix
