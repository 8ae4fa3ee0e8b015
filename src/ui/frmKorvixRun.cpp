// The run from the main window: the checking frame with its steps, the iteration counter and
// progress bar, Interrupt, the status bar, then the Results, Balances and Jacobian pages.
#include "solver/CarbonActivity.h"
#include "ui/GridPages.h"
#include "ui/RunPages.h"
#include "ui/frmCheck.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmKorvix.h"
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace korvix::ui {

void frmKorvix::RunCase()
{
    if (m_running || m_studyRunning) return;
    CommitFocusedBox();
    // While the run goes on the window repaints and takes Interrupt between iterations; nothing
    // else may change the case meanwhile.
    m_running = true;
    m_interruptRequested = false;
    m_singularJacobian = false;
    const std::initializer_list<QWidget*> controls{menuBar(), tsDataEntry[0], tsDataEntry[1],
                                                   cmdRun,    cmdDiagnostics, cmdExit};
    for (QWidget* control : controls) control->setEnabled(false);
    // The other open windows (settings, fuel, wizard) wait as well; the diagnostics window
    // is only written to.
    std::vector<QWidget*> waiting;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->isEnabled() && window != m_diagnostics.get()) {
            window->setEnabled(false);
            waiting.push_back(window);
        }
    fraChecking->Clear();
    // Lines an earlier, longer run wrote would read as this run's.
    Diagnostics().Clear();
    fraChecking->cmdInterrupt->show();
    fraChecking->cmdInterrupt->setEnabled(true);

    RunOutcome outcome = korvix::RunCase(m_app.session());

    fraChecking->cmdInterrupt->hide();
    for (QWidget* control : controls) control->setEnabled(true);
    for (QWidget* window : waiting) window->setEnabled(true);
    m_running = false;
    m_interruptRequested = false;

    m_lastRun.jacobian = outcome.display.jacobian;
    m_jacobian->Show(m_lastRun.jacobian);
    m_jacobian->ShowNames(JacobianLabels(m_app.sim()));
    const QString status = QString::fromStdString(RunStatusText(outcome.status, outcome.method));
    if (outcome.Finished()) {
        m_lastRun = std::move(outcome.display);
        m_results->Show(m_lastRun.results);
        m_results->ShowCarbonActivity(CarbonActivityText(m_app.sim(), m_app.regional()));
        m_results->ShowStatus(status, outcome.status == RunStatus::Converged);
        m_balances->Show(m_lastRun.balances);
        // New values in the case that its file does not hold yet.
        m_app.SetCaseChanged(true);
    }
    sbrKorvix[2]->setText("Last run: " + status);
    UpdateRunPlots();
    UpdateKorvixProtected();
    // The division-by-zero message has been shown; what is wrong with the system follows it.
    if (m_singularJacobian) Check().ShowAfterRun();
    // After any other failed iteration, what the values where it stopped show.
    else if (outcome.status == RunStatus::Aborted || outcome.status == RunStatus::IterationLimit ||
             outcome.status == RunStatus::NotPhysical)
        Check().ShowAfterFailedRun();
}

void frmKorvix::ClearRunStatus() { sbrKorvix[2]->clear(); }

void frmKorvix::ShowCheckingStep(int step, const QString& caption)
{
    m_stack->setCurrentWidget(fraChecking);
    fraChecking->ShowStep(step, caption);
}

void frmKorvix::HideChecking()
{
    if (m_stack->currentWidget() == fraChecking) SetTopFrame(m_currentPage);
}

void frmKorvix::StatusText(const QString& text) { sbrKorvix[1]->setText(text); }

void frmKorvix::EnableViewJacobian(bool on)
{
    mnuViewJacobian->setEnabled(on);
    if (on && m_running) m_singularJacobian = true;
}

void frmKorvix::DiagnosticsLine(int line, const QString& text) { Diagnostics().SetLine(line, text); }

void frmKorvix::IterationProgress(int iteration, int maxIterations)
{
    fraChecking->ShowIteration(iteration, maxIterations);
}

}  // namespace korvix::ui
