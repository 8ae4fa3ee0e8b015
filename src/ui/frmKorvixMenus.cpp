// The menus of the main window and the commands behind them, and the recent-files list.
#include "casemodel/StartUp.h"
#include "ui/QtFrontend.h"
#include "ui/RunPages.h"
#include "ui/frmData.h"
#include "ui/frmInfo.h"
#include "ui/frmKorvix.h"
#include "ui/frmProgSet.h"
#include "ui/frmSaveAs.h"
#include "ui/frmTemplate.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace korvix::ui {

namespace {

// The object name is set apart from the caption, so an item can be found by name whatever its text
// says. Without a shortcut the pointer stays null and no key is bound.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (shortcut) action->setShortcut(QKeySequence(shortcut));
    return action;
}

}  // namespace

// Fills the menu bar and keeps the pointers that later calls work on: UpdateRecentFileMenu needs
// mnuFile and mnuFileList0, and EnableViewJacobian needs mnuViewJacobian, so this must have run
// before either is called.
void frmKorvix::BuildMenus()
{
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    connect(AddItem(mnuFile, "mnuNewFromTemplate", "&New from template..."), &QAction::triggered, this, [this]() {
        // This dialog does not go through ShowFileDialog, so the box being typed in has to be left
        // here.
        CommitFocusedBox();
        frmTemplate dialog(m_app, this);
        dialog.exec();
    });
    connect(AddItem(mnuFile, "mnuOpenSimulation", "&Open Simulation ...", "Ctrl+O"), &QAction::triggered, this,
            [this]() {
                if (m_app.MayReplaceCase()) ShowFileDialog(FileDialogMode::OpenSimulation);
            });
    connect(AddItem(mnuFile, "mnuOpenStream", "Open Stream &file ...", "Ctrl+F"), &QAction::triggered, this,
            &frmKorvix::OnOpenStream);
    // Ctrl+C: a box with the focus keeps it for copying; elsewhere it opens a fuel file.
    connect(AddItem(mnuFile, "mnuOpenCoal", "Open &Coal file ...", "Ctrl+C"), &QAction::triggered, this,
            &frmKorvix::OnOpenCoal);
    mnuFile->addSeparator();
    connect(AddItem(mnuFile, "mnuSaveSimulation", "&Save Simulation ...", "Ctrl+S"), &QAction::triggered, this,
            [this]() { ShowFileDialog(FileDialogMode::SaveSimulation); });
    connect(AddItem(mnuFile, "mnuSaveStream", "Save Stream ..."), &QAction::triggered, this, &frmKorvix::OnSaveStream);
    connect(AddItem(mnuFile, "mnuSaveCoal", "Save Coal ..."), &QAction::triggered, this,
            [this]() { ShowFileDialog(FileDialogMode::SaveCoal); });
    connect(AddItem(mnuFile, "mnuExport", "Export ..."), &QAction::triggered, this,
            [this]() { ShowFileDialog(FileDialogMode::Export); });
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
    AddPrintPreviewMenu(mnuFile);
    // The recent files go between this separator and the next one. It stays hidden until
    // UpdateRecentFileMenu has an entry to put below it; the next one is added in any case, so
    // there is an action to insert before even while the list is empty.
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
            [this]() { m_app.ClearSimulation(); });
    connect(AddItem(edit, "mnuClearStream", "Clear &Stream"), &QAction::triggered, this,
            [this]() { m_app.ClearStream(); });
    connect(AddItem(edit, "mnuClearCoal", "Clear Coal"), &QAction::triggered, this, [this]() { m_app.ClearCoal(); });

    QMenu* calculations = menuBar()->addMenu("&Calculations");
    // The three entries differ only in name and caption: each opens the same wizard, which is not
    // told which one was chosen.
    for (const auto& [name, caption] :
         {std::pair{"mnuCalcCoal", "&Coal"}, std::pair{"mnuCalcOil", "&Oil"}, std::pair{"mnuCalcGas", "&Gas"}})
        connect(AddItem(calculations, name, caption), &QAction::triggered, this, &frmKorvix::ShowRunWizard);
    BuildApproachEntry(calculations);

    QMenu* tools = menuBar()->addMenu("&Tools");
    connect(AddItem(tools, "mnuSettings", "&Settings"), &QAction::triggered, this,
            [this]() { ProgSet().ShowSettings(); });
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

// Leaving the box first puts its value into the case before the dialog can write or replace it.
// Commands that end here need not do it themselves.
void frmKorvix::ShowFileDialog(FileDialogMode mode)
{
    CommitFocusedBox();
    SaveAs().ShowMode(mode);
}

bool frmKorvix::SaveSimulationModally() { return SaveAs().SaveSimulationModally(); }

void frmKorvix::OnOpenStream()
{
    // The answer is only tested here: 0 means no stream was named, and the dialog stays closed.
    if (m_app.AskStream() != 0) ShowFileDialog(FileDialogMode::OpenFeed);
}

void frmKorvix::OnOpenCoal()
{
    // The mode passed on names no stream, so the current one is set before the dialog is shown.
    m_app.dialog().currentStream = 1;
    ShowFileDialog(FileDialogMode::OpenCoal);
}

void frmKorvix::OnSaveStream()
{
    if (m_app.AskStream() != 0) ShowFileDialog(FileDialogMode::SaveFeed);
}

void frmKorvix::OnPrintStream()
{
    CommitFocusedBox();
    if (const int s = m_app.AskStream(); s != 0) PrintStreamReport(s);
}

// Serves both Coal and Oil. The calculated mark is cleared before UpdateCoal, so the refresh
// already finds the fuel as not calculated; the window is shown only after that.
void frmKorvix::OnEditFuel()
{
    m_app.dialog().currentStream = 1;
    m_app.sim().fuelCalculated = false;
    UpdateCoal();
    ShowCoalWindow();
}

// Shows the matrix RunCase kept from the last run. It is kept even when the run did not finish, so
// this also works after a failed iteration.
void frmKorvix::OnViewJacobian()
{
    m_jacobian->Show(m_lastRun.jacobian);
    SetTopFrame(Page::Jacobian);
}

void frmKorvix::OnExit()
{
    // A run is still on the call stack while it lets the window handle events, so leaving now
    // would close the window underneath it.
    if (m_running) return;
    CommitFocusedBox();
    // The window's place goes into the settings before ConfirmExit, which is given the path the
    // settings are written to. If either question below is refused, the window stays open.
    RememberPlace();
    if (!ConfirmExit(m_app.session(), m_app.settingsFile().writePath)) return;
    if (!m_app.MayReplaceCase()) return;
    // Set before close(), which delivers closeEvent before it returns.
    m_exitConfirmed = true;
    close();
    // Closing the main window alone would not end the program while another of its windows is
    // still open.
    QApplication::quit();
}

void frmKorvix::UpdateRecentFileMenu()
{
    // Later, not now: the item chosen may be the one whose signal is being delivered.
    for (QAction* item : mnuFileList) {
        mnuFile->removeAction(item);
        // The old item lives on until the event loop deletes it. Without its name it cannot be
        // mistaken for the new item, which gets the same one, such as mnuFileList_1.
        item->setObjectName(QString());
        item->deleteLater();
    }
    mnuFileList.clear();
    const auto& recent = m_app.settings().recentFiles;
    // The entries come in order after the separator, before the one above Exit.
    QAction* before = mnuFile->actions().at(mnuFile->actions().indexOf(mnuFileList0) + 1);
    // Entries count from 1, and the first empty one ends the list: with 1 and 2 filled and 3
    // empty, two items appear, even if 4 holds a name.
    for (int n = 1; n <= 4 && !recent[static_cast<std::size_t>(n)].empty(); ++n) {
        const std::string name = recent[static_cast<std::size_t>(n)];
        // The file name is filled in last, so a percent sign followed by a digit in it is not
        // taken for a place to fill.
        auto* item = new QAction(QString("&%1. %2").arg(n).arg(QString::fromStdString(name)), mnuFile);
        item->setObjectName(QString("mnuFileList_%1").arg(n));
        // The item holds its own copy of the name, so a later change to the recent list does not
        // alter what it opens.
        connect(item, &QAction::triggered, this, [this, name]() { OpenRecentFile(name); });
        mnuFile->insertAction(before, item);
        mnuFileList.push_back(item);
    }
    mnuFileList0->setVisible(!mnuFileList.empty());
}

void frmKorvix::AddToRecentFileList(const std::string& name) { m_app.AddToRecentFileList(name); }

void frmKorvix::OpenRecentFile(const std::string& name)
{
    CommitFocusedBox();
    m_app.OpenRecentFile(name);
}

}  // namespace korvix::ui
