// korvix: the desktop program. Shows the splash window; its OK opens the main window. A file
// named on the command line (.kos, .kof or .kog) is opened after the splash.
#include "casemodel/Clock.h"
#include "casemodel/Settings.h"
#include "casemodel/StartUp.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName("Korvix");
    // The regional values come from the user's locale on the core's own locale object, which
    // Qt's change of the C library's global locale does not touch.
    const korvix::Regional regional = korvix::StartUp();
    korvix::SystemClock clock;
    korvix::ui::QtFrontend frontend;
    korvix::ui::KorvixApp app(frontend, clock, regional, korvix::FindSettingsFile());

    const QStringList arguments = application.arguments();
    app.ShowSplash(arguments.size() > 1 ? arguments.at(1).toStdString() : "");
    return application.exec();
}
