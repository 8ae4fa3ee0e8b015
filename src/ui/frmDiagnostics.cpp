/*
 * Stacks read-only one-line boxes that are written by line number and emptied together. The Close
 * button only hides the window, so the text is still there when it is shown again.
 */
#include "ui/frmDiagnostics.h"
#include "ui/WindowKeys.h"
#include <QFontDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {
constexpr int DiagnosticsLines = 16;
}

frmDiagnostics::frmDiagnostics(QWidget* parent) : QWidget(parent, Qt::Window)
{
    CloseOnEscape(this);
    setObjectName("frmDiagnostics");
    setWindowTitle("Diagnostics");
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    for (int line = 0; line < DiagnosticsLines; ++line) {
        auto* box = new QLineEdit;
        box->setReadOnly(true);
        box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        box->setMinimumWidth(480);
        // The boxes are numbered from 0, so the last of the sixteen is 15.
        txtDiagnostics.Add("txtDiagnostics", line, box);
        layout->addWidget(box);
    }
    auto* close = new QPushButton("Close");
    close->setObjectName("Command1");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmDiagnostics::Clear()
{
    for (const auto& [line, box] : txtDiagnostics.all()) box->clear();
}

void frmDiagnostics::SetLine(int line, const QString& text)
{
    // If the array yields no box for this number, the text is dropped.
    if (QLineEdit* box = txtDiagnostics(line)) {
        box->setText(text);
        box->setCursorPosition(0);  // a long line shows its start
    }
}

}  // namespace korvix::ui
