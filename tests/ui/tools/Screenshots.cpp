// Takes the pictures of the user guide from the program itself: opens a case, runs it from the
// main window and saves each page of the window as a PNG. Messages go to standard error instead
// of boxes, so no one needs to answer them.
//   ui_screenshots CASE.kos OUTPUT_FOLDER
#include "ScreenshotSupport.h"
#include "ui/KorvixApp.h"
#include "ui/frmCheck.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmKorvix.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <cstdio>
#include <functional>

namespace {

const char* const PageNames[] = {"",          "conditions", "molar-fractions", "mass-fractions",
                                 "functions", "results",    "balances",        "jacobian"};

}  // namespace

using korvix::test::Save;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: ui_screenshots CASE.kos OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString input = QFileInfo(argv[1]).absoluteFilePath();
    const QDir output(QFileInfo(argv[2]).absoluteFilePath());
    korvix::test::PictureSession session;
    korvix::test::LoggingFrontend& frontend = session.frontend;
    korvix::ui::KorvixApp& app = *session.app;
    korvix::ui::frmKorvix& window = session.window();
    window.show();
    window.OpenRecentFile(input.toStdString());
    bool ok = true;
    frontend.onDuringRun = [&]() { ok = Save(window, output, "korvix-checking") && ok; };
    window.RunCase();
    if (!app.sim().solved) {
        std::fputs("the case was not solved\n", stderr);
        return 1;
    }
    for (int page = 1; page <= 7; ++page) {
        window.SetTopFrame(static_cast<korvix::ui::Page>(page));
        ok = Save(window, output, QString("korvix-%1-%2").arg(page).arg(PageNames[page])) && ok;
    }
    window.Diagnostics().show();
    ok = Save(window.Diagnostics(), output, "korvix-diagnostics") && ok;
    window.Diagnostics().hide();
    window.Equilibrium().ShowEquilibrium();
    ok = Save(window.Equilibrium(), output, "korvix-equilibrium") && ok;
    window.Equilibrium().hide();
    // The check of a specification with a fault: the CO shift replaced by Feed 2's fraction sum,
    // which no unknown changes.
    app.sim().equationTick[38] = false;
    app.sim().equationTick[28] = true;
    window.GetListE();
    window.UpdateKorvixProtected();
    window.Check().ShowCheck();
    ok = Save(window.Check(), output, "korvix-check") && ok;
    return ok ? 0 : 1;
}
