#include "casemodel/StartUp.h"
#include "casemodel/Regional.h"

namespace korvix {

namespace {

constexpr double SecondsPerDay = 86400;

// Time from start to now by the time of day, across midnight.
double Elapsed(double start, double now)
{
    double elapsed = now - start;
    if (elapsed < 0) elapsed += SecondsPerDay;
    return elapsed;
}

}  // namespace

Regional StartUp() { return ReadRegional(); }

int SplashConfirm(Session& session, const std::string& settingsPath)
{
    const double start = session.clock.SecondsOfDay();
    const int lines = ReadSettingsFile(session.settings, settingsPath, session.regional, session.frontend);
    InitializeCase(session.sim);
    const double elapsed = Elapsed(start, session.clock.SecondsOfDay());
    // One wait, never a loop on the clock: a clock set back must not hold the program.
    if (elapsed <= SplashMinimumSeconds) session.clock.Wait(SplashMinimumSeconds - elapsed + 0.001);
    return lines;
}

std::string SettingsNotSavedMessage(const std::string& settingsPath)
{
    return "Could not save the settings file " + settingsPath + ": the settings of this session are not kept.";
}

bool ConfirmExit(Session& session, const std::string& settingsPath)
{
    if (!session.frontend.askYesNo("Are you sure?")) return false;
    // The program ends after this: a settings file that could not be written is said, so the
    // user knows the settings and recent files of this session are not kept.
    if (!WriteSettingsFile(session.settings, settingsPath, session.regional))
        session.frontend.message(SettingsNotSavedMessage(settingsPath));
    return true;
}

bool SaveSettingsOnClose(const Session& session, const std::string& settingsPath)
{
    return WriteSettingsFile(session.settings, settingsPath, session.regional);
}

}  // namespace korvix
