// The application object of the desktop program: the one case, the settings, the regional
// values, the clock and the user's side of the boundary, created once and passed by reference
// to every window; the start of the program from the splash window to the main window; and the
// commands that open, save and clear the case, which the windows call and whose outcome they show.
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

// The file dialog's modes: each has its caption, its button, the one file type it offers and
// what confirming it does.
enum class FileDialogMode { OpenSimulation, OpenCoal, OpenFeed, SaveSimulation, SaveCoal, SaveFeed, Export, SetPath };
// The caption of the mode: "Open Simulation", "Open Coal file", "Open Feed file", "Save Simulation",
// "Save Coal file", "Save Feed file", "Export" or "Set Path".
const std::string& ModeCaption(FileDialogMode mode);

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
    // Opens a simulation file as OpenSimulation of the core does, after Openable, and says where
    // a damaged file stopped. False (the case unchanged) when it was not read.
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

    // The commands of the menus and the file dialog. The windows ask for what the command needs
    // (a stream number, a file name) and show what it did; the main window is redrawn here.

    // The file dialog opened in a mode: simulation files written from now on (autosaves
    // included) carry the fuel's atomic ratios while that mode is Save Simulation.
    void FileDialogShown(FileDialogMode mode);
    // What confirming the file dialog in mode does with fileName (a whole path, copied: the
    // command changes the case's file name); false when the file was not read or written.
    bool PerformFileCommand(FileDialogMode mode, std::string fileName);
    // Opens a simulation, fuel or stream file by its extension, as the recent-files menu does,
    // and moves it to the top of the list.
    void OpenRecentFile(const std::string& name);
    // Puts name at the top of the recent files and shows the list in the File menu.
    void AddToRecentFileList(const std::string& name);
    // Before a command replaces the case (an open, a recent simulation, Clear Simulation, a
    // template, the end of the program): a changed case asks "Save changes to NAME?"; Yes saves it
    // and goes on when that worked, No goes on, Cancel stays. True to go on.
    bool MayReplaceCase();
    // The case as a simulation file after the user said Yes: into its own file when it has one,
    // otherwise through the file dialog. True when it was saved.
    bool SaveCase();
    // Edit › Clear Simulation, Clear Stream (for the stream the user names) and Clear Coal.
    void ClearSimulation();
    void ClearStream();
    void ClearCoal();
    // Asks for a stream number (the current stream offered) and makes it the current stream;
    // 0, with the current stream back at 1, when cancelled.
    int AskStream();

    // An input of the case changed, by typing, a tick or any command: the case is no longer
    // solved and has changes that are not saved. The caller redraws.
    void CaseChanged();
    // After a simulation was opened or saved: no changes that are not saved.
    void CaseSaved();
    // After a command built a new case: its lists, no status of an earlier run, every window
    // redrawn from it.
    void ShowNewCase();
    // The main window redrawn from the case, its boxes' change handlers quiet meanwhile.
    void Redraw();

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

}  // namespace korvix::ui
