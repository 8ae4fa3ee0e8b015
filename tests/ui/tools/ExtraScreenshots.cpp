// Takes the user guide's pictures of the fuel window, the wizard, the plots, the print preview
// and the help window from the program itself: example 1 run from the main window, the fuel of
// example 6 calculated in the fuel window. Messages go to standard error instead of boxes.
//   ui_extra_screenshots EXAMPLES_FOLDER OUTPUT_FOLDER
#include "ScreenshotSupport.h"
#include "files/FuelFile.h"
#include "ui/KorvixApp.h"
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
#include <QTimer>
#include <cstdio>

using korvix::test::Save;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: ui_extra_screenshots EXAMPLES_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir examples(QFileInfo(argv[1]).absoluteFilePath());
    const QDir output(QFileInfo(argv[2]).absoluteFilePath());
    korvix::test::PictureSession session;
    korvix::ui::KorvixApp& app = *session.app;
    korvix::ui::frmKorvix& window = session.window();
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
    window.SetTopFrame(korvix::ui::Page::Results);
    ok = Save(*window.findChild<korvix::ui::ConvergencePlot*>(), output, "korvix-plot-convergence") && ok;
    window.SetTopFrame(korvix::ui::Page::Balances);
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
