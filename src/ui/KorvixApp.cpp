/*
 * Runs the program's commands on the one simulation case: start-up, opening, saving, exporting and
 * clearing, and the question about unsaved changes. A command typically checks the file, calls the
 * routine that does the work on the shared session, then updates names, the changed flag, the
 * recent-files list and the windows. ApplyFileName has to run before the dialog's bare name is
 * used as a title, and the title has to be set before CaseSaved puts it in the window caption. The
 * main window exists only after Confirm, so its uses outside Confirm are guarded by a null test.
 */
#include "ui/KorvixApp.h"
#include "casemodel/StartUp.h"
#include "files/CaseCommands.h"
#include "files/CsvExport.h"
#include "files/FileNames.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include "ui/frmSplash.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <cmath>

namespace korvix::ui {

namespace {
constexpr double TwipsPerPixel = 15.0;
constexpr double ReferenceDotsPerInch = 96.0;
}  // namespace

// The mode is used directly as the index, so the texts must stand in the order of the
// FileDialogMode values.
const std::string& ModeCaption(FileDialogMode mode)
{
    static const std::array<std::string, 8> Captions{"Open Simulation", "Open Coal file", "Open Feed file",
                                                     "Save Simulation", "Save Coal file", "Save Feed file",
                                                     "Export",          "Set Path"};
    return Captions[static_cast<std::size_t>(mode)];
}

// Converts a length in twips to pixels of the primary screen: 1500 twips are 100 pixels at 96 dots
// per inch and 125 at 120. Without a screen the scale stays 1.
int Twips(int twips)
{
    double scale = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        scale = screen->logicalDotsPerInch() / ReferenceDotsPerInch;
    return static_cast<int>(std::lround(twips / TwipsPerPixel * scale));
}

KorvixApp::KorvixApp(QtFrontend& frontend, Clock& clock, const Regional& regional, SettingsLocation settingsFile)
        : m_frontend(frontend), m_clock(clock), m_regional(regional),
          m_settingsFile(std::move(settingsFile)), m_session{m_sim, m_settings, m_regional, m_frontend, m_clock}
{
}

KorvixApp::~KorvixApp()
{
    // The main window was built on a reference to this object, so it goes first, while the other
    // members still exist. The frontend is a reference from outside and is then told that it has
    // no window.
    m_main.reset();
    m_frontend.SetWindow(nullptr);
}

// The file is just remembered here; it is opened in Confirm, once there is a main window to show
// it.
void KorvixApp::ShowSplash(const std::string& fileToOpen)
{
    m_fileToOpen = fileToOpen;
    m_splash = std::make_unique<frmSplash>();
    QObject::connect(m_splash.get(), &frmSplash::confirmed, [this]() { Confirm(); });
    m_splash->show();
}

void KorvixApp::Confirm()
{
    SplashConfirm(m_session, m_settingsFile.readPath);
    // Taken over after SplashConfirm, which is given the path the settings are read from.
    m_dialog.exportMode = m_settings.EXPORT;
    m_main = std::make_unique<frmKorvix>(*this);
    m_main->UpdateRecentFileMenu();
    m_main->show();
    // Hidden and not deleted: Confirm runs inside the splash window's own signal, and deleting the
    // sender there would pull it away from under the call.
    if (m_splash) m_splash->hide();
    if (m_fileToOpen.empty()) return;

    // A file named on the command line opens as the recent-files menu opens it.
    const std::string path = QFileInfo(QString::fromStdString(m_fileToOpen)).absoluteFilePath().toStdString();
    // Cleared before opening, so confirming again would not open the file a second time.
    m_fileToOpen.clear();
    // Kind and readability are tested before OpenRecentFile, because that function adds the name
    // to the recent files even when the reading fails.
    if (RecentFileKindOf(path) == RecentFileKind::None)
        m_frontend.message("Cannot open " + path + ": Korvix opens .kos, .kof and .kog files");
    else if (Openable(path)) OpenRecentFile(path);
}

bool KorvixApp::Openable(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable()) {
        m_frontend.message("Cannot open " + path + (file.exists() ? ": it cannot be read" : ": there is no such file"));
        return false;
    }
    // A file far larger than any file of the program, or with a line far longer, is refused
    // before anything of the case is changed.
    const FileCheck check = CheckTextFile(path);
    if (check.problem == FileProblem::TooLarge || check.problem == FileProblem::LineTooLong) {
        m_frontend.message(RefusedFileMessage(path, check));
        return false;
    }
    return true;
}

bool KorvixApp::OpenSimulation(const std::string& path, const std::string& previousName)
{
    if (!Openable(path)) return false;
    ReadResult read;
    // The namespace has to be written out, since the plain name would find this member function. A
    // damaged file that could be read still counts as opened: the user gets a message and the
    // result is true.
    if (!korvix::OpenSimulation(m_session, path, previousName, &read)) return false;
    ReportDamage(path, read);
    return true;
}

void KorvixApp::ReportDamage(const std::string& path, const ReadResult& read)
{
    if (read.damaged()) m_frontend.message(DamagedFileMessage(path, read));
}

bool KorvixApp::WriteSettings() { return WriteSettingsFile(m_settings, m_settingsFile.writePath, m_regional); }

void KorvixApp::ApplyFileName()
{
    // A case without a file name leaves the dialog's parts and the folder as they were. A name
    // without a folder likewise keeps the current PATH.
    if (m_sim.fileName.empty()) return;
    const FileNameParts parts = ParseFileName(m_sim.fileName);
    m_dialog.bareFileName = parts.bareName;
    m_dialog.extension = parts.extension;
    if (!parts.folder.empty()) m_settings.PATH = parts.folder;
}

void KorvixApp::FileDialogShown(FileDialogMode mode)
{
    m_session.write.atomicRatios = mode == FileDialogMode::SaveSimulation;
}

// fileName is a copy: the dialog passes the case's own file name, which the command changes.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool KorvixApp::PerformFileCommand(FileDialogMode mode, std::string fileName)
{
    const std::string& previous = m_dialog.previousFileName;
    switch (mode) {
    case FileDialogMode::OpenSimulation: {
        // Goes back to the name from before the dialog, so when Openable refuses the file the case
        // still carries its old name.
        m_sim.fileName = previous;
        const bool read = OpenSimulation(fileName, previous);
        ApplyFileName();
        m_sim.simulationName = m_dialog.bareFileName;
        // Comes after the title is set, because CaseSaved shows that title in the window caption.
        if (read) CaseSaved();
        if (m_main) m_main->ClearRunStatus();
        Redraw();
        if (read) AddToRecentFileList(fileName);
        return read;
    }
    case FileDialogMode::OpenCoal: {
        // Refused before names, fuel or title are touched, so the case stays as it was.
        if (!Openable(fileName)) return false;
        ApplyFileName();
        m_sim.fuelFileName = m_dialog.bareFileName;
        // With an empty title SaveCase asks for a file name instead of writing over the simulation
        // opened earlier.
        m_sim.simulationName.clear();
        const ReadResult read = OpenFuel(m_session, m_dialog.currentStream, m_sim.fileName, previous);
        ReportDamage(fileName, read);
        if (read.read) CaseChanged();
        if (m_main) m_main->UpdateCoal();
        Redraw();
        if (read.read) AddToRecentFileList(fileName);
        if (m_main) m_main->ShowCoalWindow();
        return read.read;
    }
    case FileDialogMode::OpenFeed: {
        if (!Openable(fileName)) return false;
        const ReadResult read = ReadStreamFile(m_session, m_dialog.currentStream, m_sim.fileName, previous);
        ReportDamage(fileName, read);
        m_sim.simulationName.clear();
        // A new stream is a new input: results of the case as it was are no results of this one.
        if (read.read) CaseChanged();
        Redraw();
        if (read.read) AddToRecentFileList(fileName);
        return read.read;
    }
    case FileDialogMode::SaveSimulation:
        // A failed write leaves at once: names and recent files stay, and the case still counts as
        // changed.
        if (!SaveSimulation(m_session, fileName).ok) return false;
        ApplyFileName();
        m_sim.simulationName = m_dialog.bareFileName;
        AddToRecentFileList(fileName);
        CaseSaved();
        break;
    case FileDialogMode::SaveCoal:
        // A fuel file holds part of the case, so CaseSaved is not called here and unsaved changes
        // are still asked about later. The same goes for a feed file.
        if (!WriteFuelFile(m_session, fileName).ok) return false;
        AddToRecentFileList(fileName);
        ApplyFileName();
        m_sim.fuelFileName = m_dialog.bareFileName;
        m_sim.simulationName.clear();
        break;
    case FileDialogMode::SaveFeed:
        if (!WriteStreamFile(m_session, m_dialog.currentStream, fileName).ok) return false;
        AddToRecentFileList(fileName);
        m_sim.simulationName.clear();
        break;
    case FileDialogMode::Export: {
        // The result is kept until the end so that the main window is shown whether or not the
        // export succeeded.
        const bool written = ExportCsv(m_session, fileName, m_dialog.exportMode).ok;
        m_sim.simulationName.clear();
        if (m_main) m_main->show();
        return written;
    }
    case FileDialogMode::SetPath: ApplyFileName(); return true;
    }
    // Reached by the three save modes after a successful write; the other modes have returned
    // above.
    if (m_main) m_main->show();
    return true;
}

void KorvixApp::OpenRecentFile(const std::string& name)
{
    // A value still being typed is brought into the case first, before the file is read or the
    // question about unsaved changes is asked.
    if (m_main) m_main->CommitFocusedBox();
    // A copy, because the file name of the case changes below while the old one is still needed.
    const std::string previous = m_sim.fileName;
    std::string path = name;
    switch (RecentFileKindOf(name)) {
    case RecentFileKind::Simulation: {
        // Asked for a simulation alone, since fuel and stream files replace a part of the case. A
        // refusal returns without touching the recent files.
        if (!MayReplaceCase()) return;
        if (OpenSimulation(path, previous)) {
            SetCaseChanged(false);
            if (m_main) m_main->ClearRunStatus();
        }
        ApplyFileName();
        m_sim.simulationName = m_dialog.bareFileName;
        Redraw();
        break;
    }
    case RecentFileKind::Fuel: {
        if (!Openable(path)) break;
        int s = m_dialog.currentStream;
        const ReadResult read = ReadFuelFile(m_session, s, path, previous);
        ReportDamage(name, read);
        if (read.read) CaseChanged();
        m_sim.fuelCalculated = false;
        m_sim.fileName = path;
        ApplyFileName();
        m_sim.fuelFileName = m_dialog.bareFileName;
        if (m_main) {
            m_main->UpdateCoal();
            m_main->ShowCoalWindow();
        }
        break;
    }
    case RecentFileKind::Stream: {
        const int s = AskStream();
        if (s == 0) return;
        if (!Openable(path)) break;
        const ReadResult read = ReadStreamFile(m_session, s, path, previous);
        ReportDamage(name, read);
        if (read.read) CaseChanged();
        Redraw();
        break;
    }
    case RecentFileKind::None: break;
    }
    AddToRecentFileList(name);
}

void KorvixApp::AddToRecentFileList(const std::string& name)
{
    // Entry 1 is the first place of the list; a name already there needs no new order and no new
    // menu.
    if (m_settings.recentFiles[1] == name) return;
    korvix::AddToRecentFileList(m_settings, name);
    if (m_main) m_main->UpdateRecentFileMenu();
}

bool KorvixApp::MayReplaceCase()
{
    // Must come before the flag is tested: committing the box can itself change the case, and that
    // edit would otherwise be lost without a question.
    if (m_main) m_main->CommitFocusedBox();
    if (!m_caseChanged) return true;
    const std::string& name = m_sim.simulationName;
    switch (m_frontend.askYesNoCancel("Save changes to " + (name.empty() ? std::string("Untitled") : name) + "?")) {
    // A save that fails or is given up returns false, so the case is not replaced.
    case Answer::Yes: return SaveCase();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool KorvixApp::SaveCase()
{
    // Needs both a title and a simulation file name. After a fuel file from the recent list,
    // fileName is that fuel file though the title may remain, and the test of the kind keeps the
    // simulation from being written over it.
    if (m_sim.simulationName.empty() || RecentFileKindOf(m_sim.fileName) != RecentFileKind::Simulation)
        return m_main && m_main->SaveSimulationModally();
    // Written as the file dialog writes it in its mode Save Simulation.
    if (!SaveSimulation(m_session, m_sim.fileName).ok) return false;
    AddToRecentFileList(m_sim.fileName);
    CaseSaved();
    return true;
}

void KorvixApp::ClearSimulation()
{
    if (!MayReplaceCase()) return;
    korvix::ClearSimulation(m_sim, m_frontend);
    // The emptied case has nothing worth saving, so the next command does not ask.
    SetCaseChanged(false);
    if (m_main) m_main->ClearRunStatus();
    Redraw();
    if (m_main) m_main->UpdateCoal();
}

void KorvixApp::ClearStream()
{
    const int s = AskStream();
    if (s == 0) return;
    korvix::ClearStream(m_sim, s, m_frontend);
    CaseChanged();
    Redraw();
}

void KorvixApp::ClearCoal()
{
    ClearFuel(m_sim, m_frontend);
    CaseChanged();
    Redraw();
}

int KorvixApp::AskStream()
{
    int& current = m_dialog.currentStream;
    const int s = AskStreamNumber(m_frontend, StreamCount, &current);
    // 0 means that no stream was chosen. It is returned to the caller, but the remembered stream
    // becomes 1, so later commands still find a valid number; an answer of 3 is both remembered
    // and returned.
    current = s == 0 ? 1 : s;
    return s;
}

void KorvixApp::CaseChanged()
{
    // Results belong to the input they were calculated from, so a change of input also ends the
    // solved state.
    m_sim.solved = false;
    m_caseChanged = true;
}

void KorvixApp::CaseSaved()
{
    m_caseChanged = false;
    if (m_main) m_main->SetCaption(m_sim.simulationName);
}

void KorvixApp::ShowNewCase()
{
    // Without a main window nothing happens, not even the two list calls.
    if (!m_main) return;
    GetListV(m_sim);
    GetListE(m_sim);
    m_main->ClearRunStatus();
    Redraw();
    m_main->UpdateCoal();
}

void KorvixApp::Redraw()
{
    if (m_main) m_main->UpdateKorvixProtected();
}

}  // namespace korvix::ui
