// Program settings and the settings file kept beside the program.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace korvix {

class Frontend;
struct Regional;

inline const std::string ProgramVersion = "2.01d";

// The iteration settings that stand for a missing settings file, for an empty or zero value in
// it, and for a damaged limit or tolerance in a run.
inline constexpr int DefaultMaxIterations = 50;
inline constexpr double DefaultTolAbs = 1E-10;
inline constexpr double DefaultTolRel = 0.01;

// Where the main window was when the program ended: its own section "[window]" of the settings
// file, after the sections every settings file has. Not known (no section) while width or
// height is 0.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool known() const { return width > 0 && height > 0; }
};

struct ProgramSettings {
    bool WRITEPROP = false;
    std::int16_t MAXIT = 0;                    // iteration limit
    double TOLABS = 0;                         // bound on the mean absolute residual
    double TOLREL = 0;                         // bound on its relative change
    std::string PATH;                          // folder the file dialog starts in
    std::string EXPORT;                        // "Vertical" or "Horizontal"
    std::array<std::string, 5> recentFiles{};  // [1..4], most recent first
    WindowPlacement window;                    // section [window]
};

// Folder + separator (when the folder does not end in one) + executable name + ".ini". An empty
// folder gives the bare file name (the current folder).
std::string SettingsFilePath(const std::string& folder, const std::string& executableName);

// The text of the message for a missing settings file. Its two lines are parted by a carriage
// return, as in the program's other two-line messages; the window shows it as a new line.
inline const std::string SettingsNotFoundMessage = "    Korvix.ini not found.\rDefault values will be used.";

// The message for a settings file that is there but cannot be read, with the reason.
inline std::string SettingsUnreadableMessage(const std::string& path, const std::string& reason)
{
    return "Cannot read the settings file " + path + ": " + reason + ".\rDefault values will be used.";
}

// Where the settings file is read from and written to. Beside the executable, unless a file of
// that name exists in the per-user folder ($XDG_CONFIG_HOME/korvix/, else ~/.config/korvix/), or the
// executable's folder cannot be written to (an installed program): then the per-user file.
struct SettingsLocation {
    std::string readPath;
    std::string writePath;
};
// On Windows the per-user folder is %APPDATA%\korvix\.
// The file for a folder of per-user settings folders (ending in "/"; "" for none).
SettingsLocation FindSettingsFileIn(const std::string& programFolder, const std::string& executableName,
                                    const std::string& userFolder);
// The folder of per-user settings folders on Linux, ending in "/": configHome when it is an
// absolute path, else home + "/.config"; "" when both are empty.
std::string UserConfigFolder(const std::string& configHome, const std::string& home);
// configHome and home are the values of XDG_CONFIG_HOME and HOME ("" when not set).
SettingsLocation FindSettingsFile(const std::string& programFolder, const std::string& executableName,
                                  const std::string& configHome, const std::string& home);
// The same for this process: the folder of the running executable and the environment.
// executableName "" takes the running executable's own name; korvix-cli passes "korvix".
SettingsLocation FindSettingsFile(const std::string& executableName = "");
// Folder and file name of the running executable ("" when the system does not tell).
std::string ProgramFolder();
std::string ExecutableName();

// The line at which a reading stopped because its value could not be used: a number field that
// is no number, an iteration limit beyond 16 bits, a fifth recent file.
struct SettingsStop {
    int line = 0;      // from 1; 0 when reading did not stop at an unusable line
    std::string text;  // the line as the file holds it (for a message: QuotedInput)
};

// Reads the settings file at path; reading stops silently at a damaged line and keeps what was
// read (stop, when given, names that line). A "[window]" section after the recent files gives
// the window's place; a line of it that cannot be used is passed over. MAXIT is the whole number
// from column 12, rounded. A missing file gives the "not found" message and the defaults MAXIT
// 50, TOLABS 1E-10, TOLREL 0.01; one that cannot be read (a folder, larger than 1 MiB, a line
// beyond 64 KiB) a message with the reason and the same defaults. Returns the number of lines
// read (0 when the file is missing or unreadable).
int ReadSettingsFile(ProgramSettings& settings, const std::string& path, const Regional& regional, Frontend& frontend,
                     SettingsStop* stop = nullptr);
// Parses the lines of a settings file (for tests and fuzzing); same rules as ReadSettingsFile.
int ReadSettingsLines(ProgramSettings& settings, const std::string& text, const Regional& regional,
                      SettingsStop* stop = nullptr);

// The text of the settings file (CR LF lines) and its atomic write; false when it failed.
std::string SettingsFileText(const ProgramSettings& settings, const Regional& regional);
bool WriteSettingsFile(const ProgramSettings& settings, const std::string& path, const Regional& regional);

// Puts name at the top of the recent-files list (at most 4 entries).
void AddToRecentFileList(ProgramSettings& settings, const std::string& name);

}  // namespace korvix
