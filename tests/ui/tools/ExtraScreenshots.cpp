// Takes the user guide's pictures of the fuel window, the wizard, the plots, the print preview,
// a sensitivity study, the template page and the help window from the program itself: example 1
// run from the main window and studied, the fuel of example 6 calculated in the fuel window, the
// coal gasifier's template with its fuel by analysis. Messages go to standard error instead of boxes.
//   ui_extra_screenshots EXAMPLES_FOLDER OUTPUT_FOLDER
#include "ScreenshotSupport.h"
#include "files/FuelFile.h"
#include "ui/KorvixApp.h"
#include "ui/RunPlots.h"
#include "ui/frmCoal.h"
#include "ui/frmHelp.h"
#include "ui/frmKorvix.h"
#include "ui/frmRun.h"
#include "ui/frmStudy.h"
#include "ui/frmTemplate.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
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

    // A sensitivity study of example 1: the oxygen against the raw gas, for three steam ratios.
    window.findChild<QAction*>("mnuSensitivityStudy")->trigger();
    auto* study = window.findChild<korvix::ui::frmStudy*>();
    study->cboInput(1)->setCurrentIndex(study->cboInput(1)->findData(224));
    study->txtFrom(1)->setText("1.2");
    study->txtTo(1)->setText("1.6");
    study->txtStep(1)->setText("0.02");
    study->cboInput(2)->setCurrentIndex(study->cboInput(2)->findData(324));
    study->txtFrom(2)->setText("0.25");
    study->txtTo(2)->setText("0.45");
    study->txtStep(2)->setText("0.1");
    for (const char* output : {"522", "H2/CO 5", "cold-gas efficiency"}) study->SetOutputChecked(output, true);
    study->resize(1000, 1100);
    {
        QEventLoop wait;
        QObject::connect(study, &korvix::ui::frmStudy::Finished, &wait, &QEventLoop::quit);
        if (study->Run()) wait.exec();
    }
    ok = Save(*study, output, "korvix-study") && ok;
    study->hide();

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

    // File › New from template on its first template, the coal gasifier, as it opens.
    {
        korvix::ui::frmTemplate page(app, &window);
        page.show();
        ok = Save(page, output, "korvix-template") && ok;
    }

    // The help window on the guide of the source tree.
    korvix::ui::frmHelp help;
    help.resize(1000, 600);
    help.show();
    if (help.Open(QDir(examples.filePath("../docs")).filePath("user-guide.md"))) help.ShowHeading(1);
    ok = Save(help, output, "korvix-help") && ok;
    return ok ? 0 : 1;
}
