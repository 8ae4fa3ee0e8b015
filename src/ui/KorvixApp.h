// The application object of the desktop program: the one case, the settings, the regional
// values, the clock and the user's side of the boundary, created once and passed by reference
// to every window; and the start of the program from the splash window to the main window.
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "files/FileFields.h"
#include <memory>
#include <string>

namespace korvix::ui {

class QtFrontend;
class frmKorvix;
class frmSplash;

// What the file dialog keeps between its uses besides the case's own names.
struct FileDialogState {
    std::string previousFileName;  // the file name before the dialog's last confirmation
    std::string bareFileName;      // name without folder and extension
    std::string extension;         // of the file type chosen last
    std::string exportMode;        // "Vertical" or "Horizontal"
    int currentStream = 1;         // the stream a stream or fuel file command works on
};

class KorvixApp {
public:
    // frontend and clock outlive the application; settingsFile tells where the settings file
    // is read from and written to.
    KorvixApp(QtFrontend& frontend, Clock& clock, const Regional& regional, SettingsLocation settingsFile);
    ~KorvixApp();
    KorvixApp(const KorvixApp&) = delete;
    KorvixApp& operator=(const KorvixApp&) = delete;

    Session& session() { return m_session; }
    SimulationCase& sim() { return m_sim; }
    ProgramSettings& settings() { return m_settings; }
    const Regional& regional() const { return m_regional; }
    QtFrontend& frontend() { return m_frontend; }
    FileDialogState& dialog() { return m_dialog; }
    const SettingsLocation& settingsFile() const { return m_settingsFile; }

    // Shows the splash window; its OK calls Confirm. fileToOpen ("" for none) is opened after
    // the main window appears, as the recent-files menu would open it.
    void ShowSplash(const std::string& fileToOpen = "");
    // The splash window's OK: settings, component table and empty case, the wait, then the main
    // window (with its recent-files menu) and the file of the command line.
    void Confirm();

    frmSplash* splash() const { return m_splash.get(); }
    frmKorvix* mainWindow() const { return m_main.get(); }

    // Writes the settings file; false when it failed.
    bool WriteSettings();
    // Reads a simulation file into the emptied case and makes it the case's file name. A file
    // that is not read (not there, or no simulation file: the reader says so) leaves the case
    // as it was, so that a wrong choice never costs the case being worked on. False then.
    bool OpenSimulation(const std::string& path, const std::string& previousName);
    // True when path is a file that can be opened; otherwise says so.
    bool Openable(const std::string& path);
    // Says where a file read only up to a damaged line stopped; what was read before it stays.
    void ReportDamage(const std::string& path, const ReadResult& read);

    // True when the case has changes that are not saved in its simulation file: a typed value, a
    // tick, a command that changed an input, a run. Opening or saving a simulation clears it.
    bool caseChanged() const { return m_caseChanged; }
    void SetCaseChanged(bool changed) { m_caseChanged = changed; }

    // Splits the case's file name into the dialog's bare name and extension; a name with a
    // folder makes that folder the default folder (ParseFileName). An empty name changes nothing.
    void ApplyFileName();

private:
    QtFrontend& m_frontend;
    Clock& m_clock;
    Regional m_regional;
    SettingsLocation m_settingsFile;
    ProgramSettings m_settings;
    SimulationCase m_sim;
    FileDialogState m_dialog;
    Session m_session;
    std::string m_fileToOpen;
    bool m_caseChanged = false;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmKorvix> m_main;
};

// Window geometry given in twips (15 to a pixel on a screen of 96 dots per inch), in the
// logical pixels of the screen, so that it follows the screen's scale factor.
int Twips(int twips);

} // namespace korvix::ui
