// The Tools menu's windows that look at the case as a whole: the check of the ticked system and
// the comparison of the solved Product 1 with full equilibrium.
#include "ui/frmCheck.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmKorvix.h"
#include <QAction>
#include <QMenu>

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

void frmKorvix::RedrawToolWindows(bool checkToo)
{
    // During a run the case is half-way; the windows wait for its end.
    if (m_running) return;
    if (checkToo && m_check && m_check->isVisible()) m_check->Redraw();
    if (m_equilibrium && m_equilibrium->isVisible()) m_equilibrium->Redraw();
}

} // namespace korvix::ui
