#include "ui/frmSplash.h"
#include "casemodel/Settings.h"
#include "ui/KorvixApp.h"
#include <QHBoxLayout>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {
// The window's size before its texts are laid out: that of the laid-out window in the program's
// usual fonts, so that it does not change as it appears. Larger fonts make it grow.
constexpr int SplashWidthTwips = 2925;
constexpr int SplashHeightTwips = 2430;
}  // namespace

// A borderless tool window, kept out of the task bar. Not a splash-screen window: a window
// manager gives those no keyboard focus, and the user could not confirm it with Enter.
frmSplash::frmSplash() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("frmSplash");
    move(Twips(3810), Twips(2790));
    resize(Twips(SplashWidthTwips), Twips(SplashHeightTwips));
    auto* layout = new QHBoxLayout(this);
    // Laid out once the window is on the screen (setVisible): the texts' sizes need the fonts,
    // and finding them takes longer than the rest of the start together.
    layout->setEnabled(false);
    // Room between the texts and the edge of the borderless window.
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(14);
    auto* picture = new QLabel;
    picture->setObjectName("picSplash");
    picture->setPixmap(QPixmap(":/korvix/splash.png"));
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
    // Enter (either key) is OK, as in a dialog.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, cmdSplash, &QPushButton::click);
    }
    texts->addWidget(cmdSplash, 0, Qt::AlignRight);
    layout->addLayout(texts);
    setFocusProxy(cmdSplash);
}

void frmSplash::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!visible || layout()->isEnabled()) return;
    // The window is mapped: now the labels take their sizes, before anything is painted.
    layout()->setEnabled(true);
    layout()->activate();
}

void frmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window takes the keyboard when it appears, so that Enter reaches it.
    activateWindow();
    raise();
    cmdSplash->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace korvix::ui
