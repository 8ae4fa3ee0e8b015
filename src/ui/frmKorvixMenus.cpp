// The menus of the main window and the commands behind them, and the recent-files list.
#include "casemodel/StartUp.h"
#include "files/FileNames.h"
#include "files/FuelReport.h"
#include "files/FuelFile.h"
#include "files/SimulationFile.h"
#include "files/StreamFile.h"
#include "ui/QtFrontend.h"
#include "ui/RunPages.h"
#include "ui/frmData.h"
#include "ui/frmInfo.h"
#include "ui/frmKorvix.h"
#include "ui/frmKorvixExtras.h"
#include "ui/frmProgSet.h"
#include "ui/frmSaveAs.h"
#include "ui/frmTemplate.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace korvix::ui {

namespace {

QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (shortcut) action->setShortcut(QKeySequence(shortcut));
    return action;
}

} // namespace

void frmKorvix::BuildMenus()
{
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    connect(AddItem(mnuFile, "mnuNewFromTemplate", "&New from template..."), &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        frmTemplate dialog(m_app, this);
        dialog.exec();
    });
    connect(AddItem(mnuFile, "mnuOpenSimulation", "&Open Simulation ...", "Ctrl+O"), &QAction::triggered, this,
            [this]() {
                if (MayReplaceCase()) ShowFileDialog("Open Simulation");
            });
    connect(AddItem(mnuFile, "mnuOpenStream", "Open Stream &file ...", "Ctrl+F"), &QAction::triggered, this,
            &frmKorvix::OnOpenStream);
    // Ctrl+C: a box with the focus keeps it for copying; elsewhere it opens a fuel file.
    connect(AddItem(mnuFile, "mnuOpenCoal", "Open &Coal file ...", "Ctrl+C"), &QAction::triggered, this,
            &frmKorvix::OnOpenCoal);
    mnuFile->addSeparator();
    connect(AddItem(mnuFile, "mnuSaveSimulation", "&Save Simulation ...", "Ctrl+S"), &QAction::triggered, this,
            [this]() { ShowFileDialog("Save Simulation"); });
    connect(AddItem(mnuFile, "mnuSaveStream", "Save Stream ..."), &QAction::triggered, this, &frmKorvix::OnSaveStream);
    connect(AddItem(mnuFile, "mnuSaveCoal", "Save Coal ..."), &QAction::triggered, this,
            [this]() { ShowFileDialog("Save Coal file"); });
    connect(AddItem(mnuFile, "mnuExport", "Export ..."), &QAction::triggered, this,
            [this]() { ShowFileDialog("Export"); });
    mnuFile->addSeparator();
    connect(AddItem(mnuFile, "mnuPrintSimulation", "&Print Simulation", "Ctrl+P"), &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        PrintSimulationReport();
    });
    connect(AddItem(mnuFile, "mnuPrintStream", "Print Stream"), &QAction::triggered, this, &frmKorvix::OnPrintStream);
    connect(AddItem(mnuFile, "mnuPrintCoal", "Print Coal"), &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        PrintFuelReport();
    });
    AddPrintPreviewMenu(*this, mnuFile);
    mnuFileList0 = mnuFile->addSeparator();
    mnuFileList0->setObjectName("mnuFileList_0");
    mnuFileList0->setVisible(false);
    mnuFile->addSeparator();
    mnuFileExit = AddItem(mnuFile, "mnuExit", "E&xit");
    connect(mnuFileExit, &QAction::triggered, this, &frmKorvix::OnExit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    connect(AddItem(edit, "mnuEditCoal", "&Coal"), &QAction::triggered, this, &frmKorvix::OnEditFuel);
    connect(AddItem(edit, "mnuEditOil", "&Oil"), &QAction::triggered, this, &frmKorvix::OnEditFuel);
    edit->addSeparator();
    connect(AddItem(edit, "mnuClearSimulation", "Clear Si&mulation"), &QAction::triggered, this,
            &frmKorvix::OnClearSimulation);
    connect(AddItem(edit, "mnuClearStream", "Clear &Stream"), &QAction::triggered, this, &frmKorvix::OnClearStream);
    connect(AddItem(edit, "mnuClearCoal", "Clear Coal"), &QAction::triggered, this, &frmKorvix::OnClearCoal);

    QMenu* calculations = menuBar()->addMenu("&Calculations");
    for (const auto& [name, caption] : {std::pair{"mnuCalcCoal", "&Coal"}, std::pair{"mnuCalcOil", "&Oil"},
                                        std::pair{"mnuCalcGas", "&Gas"}})
        connect(AddItem(calculations, name, caption), &QAction::triggered, this, &frmKorvix::ShowRunWizard);
    BuildApproachEntry(calculations);

    QMenu* tools = menuBar()->addMenu("&Tools");
    connect(AddItem(tools, "mnuSettings", "&Settings"), &QAction::triggered, this, [this]() { ProgSet().ShowSettings(); });
    connect(AddItem(tools, "mnuData", "&Data"), &QAction::triggered, this, [this]() { Data().ShowData(); });
    mnuViewJacobian = AddItem(tools, "mnuViewJacobian", "View &Jacobian");
    connect(mnuViewJacobian, &QAction::triggered, this, &frmKorvix::OnViewJacobian);
    BuildToolsMenu(tools);

    QMenu* help = menuBar()->addMenu("&Help");
    QAction* helpItem = AddItem(help, "mnuHelp", "&Help", "F1");
    helpItem->setShortcutContext(Qt::ApplicationShortcut);  // F1 in every window of the program
    connect(helpItem, &QAction::triggered, this, &frmKorvix::ShowHelp);
    connect(AddItem(help, "mnuAbout", "&About"), &QAction::triggered, this, [this]() { Info().show(); });
}

void frmKorvix::ShowFileDialog(const std::string& mode)
{
    CommitFocusedBox();
    SaveAs().ShowMode(mode);
}

int frmKorvix::AskStream()
{
    int& current = m_app.dialog().currentStream;
    const int s = AskStreamNumber(m_app.frontend(), StreamCount, &current);
    if (s == 0) {
        current = 1;
        return 0;
    }
    current = s;
    return s;
}

void frmKorvix::OnOpenStream()
{
    if (AskStream() != 0) ShowFileDialog("Open Feed file");
}

void frmKorvix::OnOpenCoal()
{
    m_app.dialog().currentStream = 1;
    ShowFileDialog("Open Coal file");
}

void frmKorvix::OnSaveStream()
{
    if (AskStream() != 0) ShowFileDialog("Save Feed file");
}

void frmKorvix::OnPrintStream()
{
    CommitFocusedBox();
    if (const int s = AskStream(); s != 0) PrintStreamReport(s);
}

void frmKorvix::OnEditFuel()
{
    m_app.dialog().currentStream = 1;
    m_app.sim().fuelCalculated = false;
    UpdateCoal(1);
    ShowCoalWindow();
}

void frmKorvix::OnClearSimulation()
{
    if (!MayReplaceCase()) return;
    SimulationCase& sim = m_app.sim();
    ResetAll(sim, m_app.frontend());  // the case, every stream, the fuel, every tick
    sim.fileName.clear();
    sim.simulationName.clear();
    GetListV();
    GetListE();
    m_app.SetCaseChanged(false);
    ClearRunStatus();
    UpdateKorvixProtected();
    UpdateCoal(1);
}

void frmKorvix::OnClearStream()
{
    const int s = AskStream();
    if (s == 0) return;
    SimulationCase& sim = m_app.sim();
    ResetStream(sim, s, m_app.frontend());
    sim.ticks[static_cast<std::size_t>(s)] = StreamTicks{};
    GetListV();
    CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnClearCoal()
{
    SimulationCase& sim = m_app.sim();
    ResetFuelData(sim);
    ResetStream(sim, 1, m_app.frontend());
    CaseChanged();
    UpdateKorvixProtected();
}

void frmKorvix::OnViewJacobian()
{
    m_jacobian->Show(m_lastRun.jacobian);
    SetTopFrame(7);
}

void frmKorvix::OnExit()
{
    if (m_running) return;
    CommitFocusedBox();
    RememberPlace();
    if (!ConfirmExit(m_app.session(), m_app.settingsFile().writePath)) return;
    if (!MayReplaceCase()) return;
    m_exitConfirmed = true;
    close();
    QApplication::quit();
}

bool frmKorvix::MayReplaceCase()
{
    CommitFocusedBox();
    if (!m_app.caseChanged()) return true;
    const std::string& name = m_app.sim().simulationName;
    switch (m_app.frontend().askYesNoCancel("Save changes to " + (name.empty() ? std::string("Untitled") : name) + "?")) {
    case Answer::Yes: return SaveCase();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool frmKorvix::SaveCase()
{
    SimulationCase& sim = m_app.sim();
    if (sim.simulationName.empty() || RecentFileKindOf(sim.fileName) != RecentFileKind::Simulation)
        return SaveAs().SaveSimulationModally();
    // Written as the file dialog writes it in its mode "Save Simulation".
    m_app.session().fileDialogMode = SaveSimulationMode;
    if (!WriteSimulationFile(m_app.session(), sim.fileName).ok) return false;
    AddToRecentFileList(sim.fileName);
    CaseSaved();
    return true;
}

void frmKorvix::UpdateRecentFileMenu()
{
    // Later, not now: the item chosen may be the one whose signal is being delivered.
    for (QAction* item : mnuFileList) {
        mnuFile->removeAction(item);
        item->setObjectName(QString());
        item->deleteLater();
    }
    mnuFileList.clear();
    const auto& recent = m_app.settings().recentFiles;
    // The entries come in order after the separator, before the one above Exit.
    QAction* before = mnuFile->actions().at(mnuFile->actions().indexOf(mnuFileList0) + 1);
    for (int n = 1; n <= 4 && !recent[static_cast<std::size_t>(n)].empty(); ++n) {
        const std::string name = recent[static_cast<std::size_t>(n)];
        auto* item = new QAction(QString("&%1. %2").arg(n).arg(QString::fromStdString(name)), mnuFile);
        item->setObjectName(QString("mnuFileList_%1").arg(n));
        connect(item, &QAction::triggered, this, [this, name]() { OpenRecentFile(name); });
        mnuFile->insertAction(before, item);
        mnuFileList.push_back(item);
    }
    mnuFileList0->setVisible(!mnuFileList.empty());
}

void frmKorvix::AddToRecentFileList(const std::string& name)
{
    if (m_app.settings().recentFiles[1] == name) return;
    korvix::AddToRecentFileList(m_app.settings(), name);
    UpdateRecentFileMenu();
}

void frmKorvix::OpenRecentFile(const std::string& name)
{
    CommitFocusedBox();
    Session& session = m_app.session();
    SimulationCase& sim = m_app.sim();
    FileDialogState& dialog = m_app.dialog();
    const std::string previous = sim.fileName;
    std::string path = name;
    switch (RecentFileKindOf(name)) {
    case RecentFileKind::Simulation: {
        if (!MayReplaceCase()) return;
        if (m_app.OpenSimulation(path, previous)) {
            m_app.SetCaseChanged(false);
            ClearRunStatus();
        }
        m_app.ApplyFileName();
        sim.simulationName = dialog.bareFileName;
        UpdateKorvixProtected();
        break;
    }
    case RecentFileKind::Fuel: {
        if (!m_app.Openable(path)) break;
        int s = dialog.currentStream;
        const ReadResult read = ReadFuelFile(session, s, path, previous);
        m_app.ReportDamage(name, read);
        if (read.read) CaseChanged();
        sim.fuelCalculated = false;
        sim.fileName = path;
        m_app.ApplyFileName();
        sim.fuelFileName = dialog.bareFileName;
        UpdateCoal(dialog.currentStream);
        ShowCoalWindow();
        break;
    }
    case RecentFileKind::Stream: {
        const int s = AskStream();
        if (s == 0) return;
        if (!m_app.Openable(path)) break;
        const ReadResult read = ReadStreamFile(session, s, path, previous);
        m_app.ReportDamage(name, read);
        if (read.read) CaseChanged();
        UpdateKorvixProtected();
        break;
    }
    case RecentFileKind::None: break;
    }
    AddToRecentFileList(name);
}

} // namespace korvix::ui
