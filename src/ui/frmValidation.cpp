/*
 * Shows the validation report of a folder as plain text in a window of its own. ShowValidation
 * does the whole round in one blocking call: it solves, replaces the table and brings the window
 * up; the folder button goes through it too. Close only hides the window, so the last folder and
 * table remain.
 */
#include "ui/frmValidation.h"
#include "solver/Validation.h"
#include "ui/KorvixApp.h"
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

// Qt::Window makes this a separate top-level window although it has a parent, which still owns it.
frmValidation::frmValidation(KorvixApp& app, QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_app(app)
{
    setObjectName("frmValidation");
    setWindowTitle(QString::fromStdString(ValidationWindowTitle));
    move(Twips(900), Twips(600));
    resize(Twips(15000), Twips(9600));

    lblFolder = new QLabel;
    lblFolder->setObjectName("lblFolder");
    lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtTable = new QPlainTextEdit;
    txtTable->setObjectName("txtTable");
    txtTable->setReadOnly(true);
    txtTable->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the columns line up

    auto* folder = new QPushButton("&Folder...");
    folder->setObjectName("cmdFolder");
    connect(folder, &QPushButton::clicked, this, [this]() {
        // The label doubles as the starting folder; a cancelled dialog returns an empty string and
        // leaves the table alone.
        const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), lblFolder->text());
        if (!chosen.isEmpty()) ShowValidation(chosen);
    });
    auto* close = new QPushButton("Close");
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(folder);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFolder);
    layout->addWidget(txtTable, 1);
    layout->addLayout(buttons);
}

void frmValidation::ShowValidation(const QString& folder)
{
    lblFolder->setText(folder);
    // Override cursors are stacked, so each one set needs exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<std::string> lines = ValidationReportLines(folder.toStdString(), m_app.settings(),
                                                                 m_app.regional(), m_app.session().clock);
    QApplication::restoreOverrideCursor();
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    txtTable->setPlainText(text.join('\n'));
    show();
    // show() alone does not bring forward a window that is already visible behind others.
    raise();
    activateWindow();
}

}  // namespace korvix::ui
