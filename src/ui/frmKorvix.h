// The main window: the whole case on seven pages under two tab strips, the ticks of the
// unknowns and target functions, the run with its checking frame, and the menus that reach every
// other window. It holds no case data: every edit goes into the case at once, and the window is
// redrawn from the case (UpdateKorvix).
#pragma once
#include "solver/RunDriver.h"
#include "streams/WindowText.h"
#include "ui/ControlArray.h"
#include "ui/KorvixApp.h"
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace korvix::ui {

class BalancesView;
class CheckingFrame;
class ComponentsFrame;
class ConditionsPage;
class FractionsPage;
class FunctionsPage;
class GridBox;
class JacobianView;
class ResultsView;
class frmCheck;
class frmData;
class frmDiagnostics;
class frmEquilibrium;
class frmInfo;
class frmProgSet;
class frmSaveAs;

class frmKorvix : public QMainWindow {
    Q_OBJECT
public:
    explicit frmKorvix(KorvixApp& app);
    ~frmKorvix() override;

    // Redraws everything from the case; the protected form clears Updating meanwhile, so the
    // change handlers of the boxes ignore the redraw. Every change of the case ends with it.
    void UpdateKorvix();
    void UpdateKorvixProtected();
    // "Korvix <version>", with " - [name]" when name is not empty, and "*" after it while the
    // case has changes that are not saved.
    void SetCaption(const std::string& name);
    // Shows page n (1..7) alone and selects its tab; hides the checking frame.
    void SetTopFrame(int n);
    void SetTabStrip(int n);
    int CurrentPage() const { return m_currentPage; }

    // The lists from the ticks, with their counts shown.
    void GetListV();
    void GetListE();

    void UpdateRecentFileMenu();
    void AddToRecentFileList(const std::string& name);
    // Opens a simulation, fuel or stream file by its extension, as the recent-files menu does,
    // and moves it to the top of the list.
    void OpenRecentFile(const std::string& name);

    // The run of the Run button (also for the calculation-type wizard).
    void RunCase();

    // An input of the case changed, by typing, a tick or any command: the case is no longer
    // solved and has changes that are not saved. The caller redraws.
    void CaseChanged();
    // Before a command replaces the case (an open, a recent simulation, Clear Simulation, the
    // end of the program): a changed case asks "Save changes to NAME?"; Yes saves it and goes
    // on when that worked, No goes on, Cancel stays. True to go on.
    bool MayReplaceCase();
    // The case as a simulation file after the user said Yes: into its own file when it has
    // one, otherwise through the file dialog. True when it was saved.
    bool SaveCase();
    // After a simulation was opened or saved: no changes that are not saved.
    void CaseSaved();
    // The last run's status leaves the status bar when the case is replaced.
    void ClearRunStatus();

    // The file dialog in one of its modes.
    void ShowFileDialog(const std::string& mode);

    // The run display, called through the frontend while a run goes on.
    void ShowCheckingStep(int step, const QString& caption);
    void HideChecking();
    void StatusText(const QString& text);
    void EnableViewJacobian(bool on);
    void DiagnosticsLine(int line, const QString& text);
    void IterationProgress(int iteration, int maxIterations);
    bool InterruptRequested() const { return m_interruptRequested; }
    bool Running() const { return m_running; }

    // The windows that other parts of the program fill in (frmKorvixHooks.cpp).
    virtual void UpdateCoal(int stream);  // refreshes the fuel window for the stream
    void ShowCoalWindow();
    void ShowRunWizard();
    void PrintFuelReport();
    void PrintStreamReport(int stream);
    void PrintSimulationReport();
    void ShowHelp();

    KorvixApp& app() { return m_app; }
    frmSaveAs& SaveAs();
    frmProgSet& ProgSet();
    frmData& Data();
    frmInfo& Info();
    frmDiagnostics& Diagnostics();
    frmCheck& Check();
    frmEquilibrium& Equilibrium();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void BuildMenus();
    void BuildToolsMenu(QMenu* tools);
    void BuildApproachEntry(QMenu* calculations);
    // While a sensitivity study runs the window stays usable but takes no change of the case:
    // the editing pages, the menus and buttons that change it, and the open windows that would.
    void LockForStudy(bool locked);
    // The open Check specification and Full equilibrium windows follow the case; while values
    // are only being typed, the case is merely no longer solved, which only the comparison shows.
    void RedrawToolWindows(bool checkToo = true);
    void BuildStatusBar();
    // The window's own size (10755 x 9000 twips), grown as far as the largest page needs to show
    // whole, and as far as the screen has room.
    QSize DefaultSize();
    // The place and size of the settings' "[window]" section, when it has one; and back into it.
    void PlaceAsLeft();
    void RememberPlace();
    void ShowTabStrips();
    void RefreshStatusClock();

    // The grids: typing, leaving a box, ticks.
    void OnEdited();
    std::optional<double> TakeTyped(GridBox* box, const char* label);
    void OnConditionLeft(int index);
    void OnFractionLeft(FractionBasis basis, int index);
    void OnConditionTicked(int index, bool on);
    void OnFractionTicked(int index, bool on);
    void OnFunctionTicked(int e, bool on);
    void MarkEdited();
    // A box being typed in when a command starts keeps its value: it is left first.
    void CommitFocusedBox();

    // Menu commands.
    void OnOpenStream();
    void OnOpenCoal();
    void OnSaveStream();
    void OnPrintStream();
    void OnEditFuel();
    void OnClearSimulation();
    void OnClearStream();
    void OnClearCoal();
    void OnViewJacobian();
    void OnExit();
    // Asks for a stream number; 0 (after setting the current stream to 1) when cancelled.
    int AskStream();

    KorvixApp& m_app;
    bool Updating = false;
    int m_currentPage = 1;
    bool m_running = false;
    bool m_studyRunning = false;
    std::vector<QWidget*> m_waitingForStudy;  // the windows LockForStudy disabled
    bool m_interruptRequested = false;
    bool m_exitConfirmed = false;
    RunDisplay m_lastRun;
    // Set when the iteration stopped on a Jacobian it cannot invert: the one failure after which
    // it enables View Jacobian.
    bool m_singularJacobian = false;

    std::array<QTabBar*, 2> tsDataEntry{};
    QStackedWidget* m_stack = nullptr;
    ConditionsPage* m_conditions = nullptr;
    FractionsPage* m_moleFractions = nullptr;
    FractionsPage* m_massFractions = nullptr;
    QStackedWidget* m_fractionStack = nullptr;
    ComponentsFrame* fraComponents = nullptr;
    FunctionsPage* m_functions = nullptr;
    ResultsView* m_results = nullptr;
    BalancesView* m_balances = nullptr;
    JacobianView* m_jacobian = nullptr;
    CheckingFrame* fraChecking = nullptr;
    ControlArray<QLabel> lblNr;  // 1 variables, 2 target functions
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdDiagnostics = nullptr;
    QPushButton* cmdExit = nullptr;
    std::array<QLabel*, 5> sbrKorvix{};  // panels 1..4; panel 2 shows the last run's status
    QMenu* mnuFile = nullptr;
    QAction* mnuFileList0 = nullptr;  // the separator above the recent files
    QAction* mnuFileExit = nullptr;
    QAction* mnuViewJacobian = nullptr;
    std::vector<QAction*> mnuFileList;  // the recent files 1..4

    std::unique_ptr<frmSaveAs> m_saveAs;
    std::unique_ptr<frmProgSet> m_progSet;
    std::unique_ptr<frmData> m_data;
    std::unique_ptr<frmInfo> m_info;
    std::unique_ptr<frmDiagnostics> m_diagnostics;
    std::unique_ptr<frmCheck> m_check;
    std::unique_ptr<frmEquilibrium> m_equilibrium;
};

} // namespace korvix::ui
