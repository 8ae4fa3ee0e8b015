// Takes the user guide's pictures of the fuel window, the wizard, the plots, the print preview
// and the help window from the program itself: example 1 run from the main window, the fuel of
// example 6 calculated in the fuel window. Messages go to standard error instead of boxes.
//   ui_extra_screenshots EXAMPLES_FOLDER OUTPUT_FOLDER
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Settings.h"
#include "files/FuelFile.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include "ui/RunPlots.h"
#include "ui/frmCoal.h"
#include "ui/frmHelp.h"
#include "ui/frmKorvix.h"
#include "ui/frmRun.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

class LoggingFrontend : public korvix::ui::QtFrontend {
public:
    void message(const std::string& text, const std::string& = "") override
    {
        std::fprintf(stderr, "message: %s\n", BoxText(text).toLocal8Bit().constData());
    }
    bool askYesNo(const std::string&, const std::string& = "") override { return false; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return "1";
    }
};

bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = folder.filePath(name + ".png");
    if (widget.grab().save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: ui_extra_screenshots EXAMPLES_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir examples(QFileInfo(argv[1]).absoluteFilePath());
    const QDir output(QFileInfo(argv[2]).absoluteFilePath());
    QTemporaryDir work;  // the run's autosaves and a settings file of the default values
    QDir::setCurrent(work.path());
    const std::string ini = work.filePath("korvix.ini").toStdString();
    {
        korvix::ProgramSettings defaults;
        defaults.MAXIT = 50;
        defaults.TOLABS = 1E-10;
        defaults.TOLREL = 0.01;
        defaults.EXPORT = "Vertical";
        korvix::WriteSettingsFile(defaults, ini, korvix::Regional{});
    }

    LoggingFrontend frontend;
    korvix::SystemClock clock;
    korvix::ui::KorvixApp app(frontend, clock, korvix::ReadRegional("C"), korvix::SettingsLocation{ini, ini});
    app.Confirm();
    korvix::ui::frmKorvix& window = *app.mainWindow();
    window.resize(1100, 700);
    window.show();
    bool ok = true;

    // The wizard on example 1, then its Run.
    window.OpenRecentFile(examples.filePath("01-coal-gasifier.kos").toStdString());
    window.findChild<QAction*>("mnuCalcCoal")->trigger();
    auto* wizard = window.findChild<korvix::ui::frmRun*>();
    for (int page = 1; page <= 3; ++page) {
        wizard->cmd[2]->click();
        if (page != 2) ok = Save(*wizard, output, QString("korvix-wizard-%1").arg(page)) && ok;
    }
    wizard->cmd[3]->click();
    wizard->hide();
    if (!app.sim().solved) {
        std::fputs("the case was not solved\n", stderr);
        return 1;
    }
    window.SetTopFrame(5);
    ok = Save(*window.findChild<korvix::ui::ConvergencePlot*>(), output, "korvix-plot-convergence") && ok;
    window.SetTopFrame(6);
    ok = Save(window, output, "korvix-plot-balances") && ok;

    // The print preview of the simulation report, taken once it has drawn its sheets.
    QTimer::singleShot(300, [&] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            preview->resize(900, 700);
            ok = Save(*preview, output, "korvix-print-preview") && ok;
            preview->reject();
        }
    });
    window.findChild<QAction*>("mnuPreviewSimulation")->trigger();

    // The fuel window with the fuel of example 6, calculated.
    window.findChild<QAction*>("mnuEditCoal")->trigger();
    auto* coal = window.findChild<korvix::ui::frmCoal*>();
    korvix::ResetFuelData(app.sim());
    int stream = 1;
    std::string fuel = examples.filePath("06-bituminous-coal.kof").toStdString();
    app.sim().fuelFileName = "06-bituminous-coal";
    korvix::ReadFuelFile(app.session(), stream, fuel, "");
    coal->UpdateCoal();
    coal->Calculate();
    ok = Save(*coal, output, "korvix-fuel-window") && ok;
    coal->Exit();

    // The help window on the guide of the source tree.
    korvix::ui::frmHelp help;
    help.resize(1000, 600);
    help.show();
    if (help.Open(QDir(examples.filePath("../docs")).filePath("user-guide.md"))) help.ShowHeading(1);
    ok = Save(help, output, "korvix-help") && ok;
    return ok ? 0 : 1;
}
