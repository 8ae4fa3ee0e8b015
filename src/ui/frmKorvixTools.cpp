// The Tools menu's windows that look at the case as a whole: the check of the ticked system,
// the comparison of the solved Product 1 with full equilibrium, the validation cases and the
// sensitivity study; and the Calculations menu's window of the temperature approaches.
#include "ui/frmApproach.h"
#include "ui/GridPages.h"
#include "ui/frmCheck.h"
#include "ui/frmData.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmInfo.h"
#include "ui/frmKorvix.h"
#include "ui/frmStudy.h"
#include "ui/frmValidation.h"
#include "ui/KorvixApp.h"
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace korvix::ui {

void frmKorvix::BuildToolsMenu(QMenu* tools)
{
    tools->addSeparator();
    QAction* check = tools->addAction("Chec&k specification");
    check->setObjectName("mnuCheckSpecification");
    connect(check, &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        Check().ShowCheck();
    });
    QAction* equilibrium = tools->addAction("Full e&quilibrium");
    equilibrium->setObjectName("mnuFullEquilibrium");
    connect(equilibrium, &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        Equilibrium().ShowEquilibrium();
    });
    QAction* validation = tools->addAction("&Validation");
    validation->setObjectName("mnuValidation");
    connect(validation, &QAction::triggered, this, [this]() {
        // The shipped cases when the program finds them beside it or in its source tree, else the
        // default folder; the window's Folder button chooses another.
        QString folder = QString::fromStdString(m_app.settings().PATH);
        for (const char* relative : {"examples", "../share/korvix/examples", "../../examples"}) {
            const QDir candidate(QCoreApplication::applicationDirPath() + "/" + relative);
            if (candidate.exists()) {
                folder = candidate.absolutePath();
                break;
            }
        }
        Validation().ShowValidation(folder.isEmpty() ? QDir::currentPath() : folder);
    });
    QAction* study = tools->addAction("Sensitivity study...");
    study->setObjectName("mnuSensitivityStudy");
    connect(study, &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        Study().ShowStudy();
    });
}

void frmKorvix::LockForStudy(bool locked)
{
    m_studyRunning = locked;
    // The Tools and Help menus only show things (the study's own entry brings its window up).
    for (QAction* menu : menuBar()->actions())
        if (menu->text() != "&Tools" && menu->text() != "&Help") menu->setEnabled(!locked);
    const std::initializer_list<QWidget*> editing{m_conditions, m_moleFractions, m_massFractions,
                                                  m_functions,  cmdRun,          cmdExit};
    for (QWidget* control : editing) control->setEnabled(!locked);
    if (locked) {
        // The fuel window, the wizard and the like wait for the study's end; the study's own
        // window, the diagnostics and the windows that only show something stay.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible() && window->isEnabled() && window != m_study.get() &&
                window != m_diagnostics.get() && window != m_data.get() && window != m_info.get()) {
                window->setEnabled(false);
                m_waitingForStudy.push_back(window);
            }
        return;
    }
    for (QWidget* window : m_waitingForStudy) window->setEnabled(true);
    m_waitingForStudy.clear();
    // The study's settings went into the case: the caption says it has changes.
    UpdateKorvixProtected();
}

void frmKorvix::BuildApproachEntry(QMenu* calculations)
{
    calculations->addSeparator();
    QAction* approach = calculations->addAction("Temperature &approach...");
    approach->setObjectName("mnuApproach");
    connect(approach, &QAction::triggered, this, [this]() {
        CommitFocusedBox();
        Approach().ShowApproach();
    });
}

frmCheck& frmKorvix::Check()
{
    if (!m_check) m_check = std::make_unique<frmCheck>(m_app, this);
    return *m_check;
}

frmEquilibrium& frmKorvix::Equilibrium()
{
    if (!m_equilibrium) m_equilibrium = std::make_unique<frmEquilibrium>(m_app, this);
    return *m_equilibrium;
}

frmValidation& frmKorvix::Validation()
{
    if (!m_validation) m_validation = std::make_unique<frmValidation>(m_app, this);
    return *m_validation;
}

frmStudy& frmKorvix::Study()
{
    if (!m_study) {
        m_study = std::make_unique<frmStudy>(m_app, this);
        connect(m_study.get(), &frmStudy::RunningChanged, this, &frmKorvix::LockForStudy);
    }
    return *m_study;
}

frmApproach& frmKorvix::Approach()
{
    if (!m_approach) m_approach = std::make_unique<frmApproach>(m_app, this);
    return *m_approach;
}

void frmKorvix::RedrawToolWindows(bool checkToo)
{
    // During a run the case is half-way; the windows wait for its end.
    if (m_running) return;
    if (checkToo && m_check && m_check->isVisible()) m_check->Redraw();
    if (m_equilibrium && m_equilibrium->isVisible()) m_equilibrium->Redraw();
}

}  // namespace korvix::ui
