/*
 * Lays out the program's name, its version and an OK button in a small dialog whose contents are
 * fixed once it is constructed.
 */
#include "ui/frmInfo.h"
#include "casemodel/Settings.h"
#include "ui/KorvixApp.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

frmInfo::frmInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmInfo");
    setWindowTitle("About Korvix");
    move(Twips(3690), Twips(2400));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("Korvix");
    QFont large = name->font();
    // Scaled from the label's own font, so a default of 10 points gives 30.
    large.setPointSize(large.pointSize() * 3);
    large.setBold(true);
    name->setFont(large);
    layout->addWidget(name, 0, Qt::AlignCenter);
    layout->addWidget(new QLabel("Info on ..."), 0, Qt::AlignCenter);
    auto* version = new QLabel(QString::fromStdString("Version " + ProgramVersion));
    version->setObjectName("lblVersion");
    layout->addWidget(version, 0, Qt::AlignCenter);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    // Closing hides the dialog without deleting it, so the same object can be shown again.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace korvix::ui
