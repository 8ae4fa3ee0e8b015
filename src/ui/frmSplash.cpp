#include "ui/frmSplash.h"
#include "casemodel/Settings.h"
#include "ui/KorvixApp.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace korvix::ui {

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frmSplash");
    move(Twips(3810), Twips(2790));
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel;
    picture->setObjectName("picSplash");
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    layout->addWidget(picture, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    const std::array<QString, 3> captions{"Initializing ...", "Korvix",
                                          QString::fromStdString("Version " + ProgramVersion)};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(captions[static_cast<std::size_t>(k)]);
        if (k == 1) {
            QFont large = label->font();
            large.setPointSize(large.pointSize() * 3);
            large.setBold(true);
            label->setFont(large);
        }
        lblSplash.Add("lblSplash", k, label);
        texts->addWidget(label);
    }
    cmdSplash = new QPushButton("OK");
    cmdSplash->setObjectName("cmdSplash");
    cmdSplash->setDefault(true);
    connect(cmdSplash, &QPushButton::clicked, this, &frmSplash::confirmed);
    texts->addWidget(cmdSplash, 0, Qt::AlignRight);
    layout->addLayout(texts);
}

} // namespace korvix::ui
