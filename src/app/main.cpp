// korvix: the desktop program. Shows the splash window; its OK opens the main window. A file
// named on the command line (.kos, .kof or .kog) is opened after the splash.
#include "casemodel/Clock.h"
#include "casemodel/Settings.h"
#include "casemodel/StartUp.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

// Exit status when there is no display to show the windows on.
constexpr int ExitNoDisplay = 2;

// True when Qt would find no screen: no X or Wayland display and no platform chosen.
bool NoDisplay(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv)
{
    if (NoDisplay(argc, argv)) {
        std::fputs("korvix: there is no display to show the windows on (DISPLAY is not set); "
                   "korvix-cli runs cases without one.\n",
                   stderr);
        return ExitNoDisplay;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Korvix");
    // The regional values come from the user's locale on the core's own locale object, which
    // Qt's change of the C library's global locale does not touch.
    const korvix::Regional regional = korvix::StartUp();
    korvix::SystemClock clock;
    korvix::ui::QtFrontend frontend;
    korvix::ui::KorvixApp app(frontend, clock, regional, korvix::FindSettingsFile());

    const QStringList arguments = QApplication::arguments();
    app.ShowSplash(arguments.size() > 1 ? arguments.at(1).toStdString() : "");
    return QApplication::exec();
}
