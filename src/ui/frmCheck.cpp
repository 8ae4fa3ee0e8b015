/*
 * Shows what the check and the structure analysis found in the case, as text lines above a list.
 * Redraw takes its findings from CheckSpecification, while the two calls for after a run take
 * theirs from CheckStructure at the values where the run ended. All three pass them to Show, which
 * replaces the whole content. Front is a separate step, so Redraw can refresh the window without
 * bringing it up.
 */
#include "ui/frmCheck.h"
#include "ui/WindowKeys.h"
#include "solver/Structure.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace korvix::ui {

frmCheck::frmCheck(KorvixApp& app, QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_app(app)
{
    CloseOnEscape(this);
    setObjectName("frmCheck");
    setWindowTitle("Check specification");
    move(Twips(1100), Twips(900));
    resize(Twips(9600), Twips(4800));

    lblHeading = new QLabel;
    lblHeading->setObjectName("lblHeading");
    lblCheck = new QLabel;
    lblCheck->setObjectName("lblCheck");
    lblCheck->setWordWrap(true);
    lblSystem = new QLabel;
    lblSystem->setObjectName("lblSystem");
    lblSystem->setWordWrap(true);
    for (QLabel* label : {lblHeading, lblCheck, lblSystem}) label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* findings = new QGroupBox("Findings");
    auto* list = new QVBoxLayout(findings);
    lstFindings = new QListWidget;
    lstFindings->setObjectName("lstFindings");
    lstFindings->setWordWrap(true);  // a finding names its equations and unknowns in one sentence
    lstFindings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addWidget(lstFindings);

    auto* close = new QPushButton("Close");
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblCheck);
    layout->addWidget(lblSystem);
    layout->addWidget(findings, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmCheck::ShowCheck()
{
    Redraw();
    Front();
}

void frmCheck::Redraw() { Show(CheckSpecification(m_app.session()), "The case as it stands"); }

void frmCheck::ShowAfterRun()
{
    Show(CheckStructure(m_app.sim(), true, ValuePoint::RunEnd), "The case as the run left it");
    Front();
}

void frmCheck::ShowAfterFailedRun()
{
    const SpecificationFindings f = CheckStructure(m_app.sim(), true, ValuePoint::RunEnd);
    // A closed window stays closed when there is nothing to report. An open one goes on to be
    // redrawn even without findings, since its lines would otherwise describe an earlier state.
    if (f.findings.empty() && !isVisible()) return;
    Show(f, "The case as the run left it");
    Front();
}

void frmCheck::Show(const SpecificationFindings& f, const QString& heading)
{
    lblHeading->setText(heading);
    // Without an input check the line is emptied as well as hidden, so no message from an earlier
    // call stays behind in it.
    const bool checked = f.checkResult != SpecificationFindings::CheckResultNotRun;
    lblCheck->setVisible(checked);
    lblCheck->setText(checked ? "Input check: " + QtFrontend::BoxText(f.checkMessage) : QString());
    lblSystem->setText("System: " + QString::fromStdString(SystemText(f)));

    lstFindings->clear();
    const std::vector<std::string> lines = f.Lines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The icon comes from findings[k] and the text from lines[k], so Lines has to return one
        // text per finding in the same order.
        const bool warning = f.findings[k].warning;
        auto* item = new QListWidgetItem(
            style()->standardIcon(warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxCritical),
            QString::fromStdString(lines[k]));
        lstFindings->addItem(item);
    }
    // Not analysed: the system line says why, and no finding was sought.
    if (lines.empty() && f.analysed) {
        auto* none = new QListWidgetItem("None");
        // Without flags the entry can't be selected as if it were a finding.
        none->setFlags(Qt::NoItemFlags);
        lstFindings->addItem(none);
    }
}

// Covers a hidden window as well as one lying behind others.
void frmCheck::Front()
{
    show();
    raise();
    activateWindow();
}

}  // namespace korvix::ui
