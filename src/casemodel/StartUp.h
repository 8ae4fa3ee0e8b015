// Start and end of the program without its windows: the regional values at start, the steps of
// the splash window's OK, and the settings file written at the end.
#pragma once
#include "casemodel/Session.h"
#include <string>

namespace korvix {

// The least time the splash window stays after its OK [s].
inline constexpr double SplashMinimumSeconds = 0.7;

// The program's first steps: the version is fixed (ProgramVersion), then the regional decimal
// and thousands separators and month names are read from the user's locale. The window shows
// the splash after it.
Regional StartUp();

// The splash window's OK: notes the time, reads the settings file at settingsPath, fills the
// component table and clears the case's run data, and waits until more than 0.7 s have passed
// since the first step. The window then rebuilds its recent-files menu, shows the main window and
// closes the splash. Returns the number of settings lines read (0 for a missing file).
int SplashConfirm(Session& session, const std::string& settingsPath);

// The message shown when the settings file could not be written at the end.
std::string SettingsNotSavedMessage(const std::string& settingsPath);

// The menu command Exit: asks "Are you sure?"; on Yes writes the settings file (a failed write is
// said with SettingsNotSavedMessage) and returns true (the caller closes the main window, which
// writes it once more, and ends the program).
bool ConfirmExit(Session& session, const std::string& settingsPath);

// Closing the main window in any way writes the settings file; false when that failed (the window
// then shows SettingsNotSavedMessage unless ConfirmExit has just shown it).
bool SaveSettingsOnClose(const Session& session, const std::string& settingsPath);

}  // namespace korvix
