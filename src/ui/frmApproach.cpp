/*
 * Edits the approaches of the case in a form of text boxes. ShowApproach fills the boxes from the
 * case, and Apply passes each text to EnterApproach and keeps the outcome only if none was
 * refused. OK hides the window after a successful Apply; Cancel hides it without writing, and the
 * next ShowApproach replaces whatever was left in the boxes.
 */
#include "ui/frmApproach.h"
#include "solver/ApproachEntry.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

frmApproach::frmApproach(KorvixApp& app, QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_app(app)
{
    setObjectName("frmApproach");
    setWindowTitle(QString::fromStdString(ApproachWindowTitle));
    move(Twips(1500), Twips(1500));

    auto* note = new QLabel(QString::fromStdString(ApproachWindowNote));
    note->setObjectName("lblNote");
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    // Both ends are included. The number is also the key in m_boxes, which ShowApproach and Apply
    // hand back to the core as the relation.
    for (int q = EqFirstEquilibrium; q <= EqSteamReforming; ++q) {
        auto* box = new QLineEdit;
        box->setObjectName(QString("txtApproach_%1").arg(q));
        m_boxes[q] = box;
        form->addRow(QString::fromStdString(ApproachLabel(m_app.sim(), q)), box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, [this]() {
        if (Apply()) hide();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void frmApproach::ShowApproach()
{
    for (const auto& [q, box] : m_boxes)
        box->setText(QString::fromStdString(ApproachText(m_app.sim(), q, m_app.regional())));
    show();
    raise();
    activateWindow();
}

bool frmApproach::Apply()
{
    // All boxes or none: a refused value leaves the case as it was.
    SimulationCase& sim = m_app.sim();
    // EnterApproach works on the case itself, so earlier boxes may already be written when a later
    // one is refused; this copy takes them back.
    const auto before = sim.approach;
    for (const auto& [q, box] : m_boxes) {
        const std::string error = EnterApproach(sim, q, box->text().toStdString(), m_app.regional());
        if (!error.empty()) {
            sim.approach = before;
            m_app.frontend().message(error);
            box->setFocus();
            return false;
        }
    }
    // OK without a real change keeps the results and skips the redraw.
    if (sim.approach != before) {
        sim.solved = false;  // the results no longer belong to the case
        m_app.Redraw();
    }
    return true;
}

}  // namespace korvix::ui
