#include "ui/KorvixApp.h"
#include "casemodel/StartUp.h"
#include "files/FileNames.h"
#include "files/SimulationFile.h"
#include "ui/QtFrontend.h"
#include "ui/frmKorvix.h"
#include "ui/frmSplash.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace korvix::ui {

namespace {
constexpr double TwipsPerPixel = 15.0;
constexpr double ReferenceDotsPerInch = 96.0;
} // namespace

int Twips(int twips)
{
    double scale = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) scale = screen->logicalDotsPerInch() / ReferenceDotsPerInch;
    return static_cast<int>(std::lround(twips / TwipsPerPixel * scale));
}

KorvixApp::KorvixApp(QtFrontend& frontend, Clock& clock, const Regional& regional, SettingsLocation settingsFile)
        : m_frontend(frontend), m_clock(clock), m_regional(regional), m_settingsFile(std::move(settingsFile)),
          m_session{m_sim, m_settings, m_regional, m_frontend, m_clock, ""}
{
}

KorvixApp::~KorvixApp()
{
    m_main.reset();
    m_frontend.SetWindow(nullptr);
}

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
    m_dialog.exportMode = m_settings.EXPORT;
    m_main = std::make_unique<frmKorvix>(*this);
    m_main->UpdateRecentFileMenu();
    m_main->show();
    if (m_splash) m_splash->hide();
    if (m_fileToOpen.empty()) return;

    // A file named on the command line opens as the recent-files menu opens it.
    const std::string path = QFileInfo(QString::fromStdString(m_fileToOpen)).absoluteFilePath().toStdString();
    m_fileToOpen.clear();
    if (RecentFileKindOf(path) == RecentFileKind::None)
        m_frontend.message("Cannot open " + path + ": Korvix opens .kos, .kof and .kog files");
    else if (Openable(path))
        m_main->OpenRecentFile(path);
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
    SimulationCase opened = m_sim;
    ResetAll(opened, m_frontend);
    Session reading{opened, m_settings, m_regional, m_frontend, m_clock, m_session.fileDialogMode};
    std::string name = path;
    ReadResult read;
    if (!ReadSimulationFile(reading, name, previousName, &read)) return false;
    m_sim = std::move(opened);
    m_sim.fileName = name;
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
    if (m_sim.fileName.empty()) return;
    const FileNameParts parts = ParseFileName(m_sim.fileName);
    m_dialog.bareFileName = parts.bareName;
    m_dialog.extension = parts.extension;
    if (!parts.folder.empty()) m_settings.PATH = parts.folder;
}

} // namespace korvix::ui
