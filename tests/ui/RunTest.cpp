// A run from the main window: a case opened through the file dialog, checked and solved, the
// result pages filled, Interrupt, a refused check, and the case saved through the dialog.
#include "UiFixture.h"
#include "solver/InputCheck.h"
#include "ui/RunPages.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmSaveAs.h"
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

using namespace korvix;
using namespace korvix::test;

namespace {

const std::string Example1 = "examples/01-coal-gasifier.kos";

// The file dialog of a menu item, a name typed into it and confirmed with the button.
void UseFileDialog(Program& program, const char* menuItem, const QString& name)
{
    program.Menu(menuItem)->trigger();
    auto* dialog = program.window().findChild<ui::frmSaveAs*>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFileName"), name);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// The lines of a simulation file that two runs of one case share: all but the header (file name
// and date) and the run time, which is each run's own clock.
QList<QByteArray> SameForEveryRun(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty()) lines.removeFirst();
    lines.removeIf([](const QByteArray& line) { return line.startsWith("Total time used   :"); });
    return lines;
}

QString Label(Program& program, const QString& name)
{
    auto* label = program.Find<QLabel>(name);
    return label ? label->text() : QString();
}

}  // namespace

class RunTest : public QObject {
    Q_OBJECT
private slots:
    void openedRunAndSavedCaseMatchesTheBatchProgram();
    void interruptStopsTheRunAndKeepsTheCase();
    void refusedCheckShowsThePageToMend();
};

void RunTest::openedRunAndSavedCaseMatchesTheBatchProgram()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    const QString example = QString::fromStdString(SourcePath(Example1));
    UseFileDialog(program, "mnuOpenSimulation", example);
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [01-coal-gasifier]"));
    QCOMPARE(program.Find<QLabel>("lblNr_1")->text(), QString("14"));

    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);
    QVERIFY(program.frontend.HasMessage(CheckPassedMessage));
    QVERIFY(program.app->sim().solved);

    // Seven tabs, page 1 in front, the checking frame gone; the counter and bar went with the run.
    auto* seven = program.Find<QTabBar>("tsDataEntry_1");
    QVERIFY(seven->isVisible() && !program.Find<QTabBar>("tsDataEntry_0")->isVisible());
    QCOMPARE(window.CurrentPage(), ui::Page::Conditions);
    QCOMPARE(Label(program, "lblChecking_9").left(6), QString("ListV:"));
    QCOMPARE(Label(program, "lblIteration"), QString("6"));
    QCOMPARE(program.Find<QProgressBar>("pbr1")->value(), 6);
    QCOMPARE(program.Find<QProgressBar>("pbr1")->maximum(), 50);

    // Results: every unknown and target function, the temperature in kelvin.
    QTest::mouseClick(seven, Qt::LeftButton, {}, seven->tabRect(4).center());
    QCOMPARE(window.CurrentPage(), ui::Page::Results);
    QCOMPARE(Label(program, "lblResult_101").trimmed(), QString("P 1 CO2"));
    QCOMPARE(Label(program, "lblResult_201"), QString("0.015001"));
    QCOMPARE(Label(program, "lblResult_112").trimmed(), QString("P 1 Temp"));
    QVERIFY(Label(program, "lblResult_212").startsWith("1729.84"));  // 1456.69 °C
    QCOMPARE(Label(program, "lblResult_501"), QString("6"));
    QCOMPARE(Label(program, "lblResult_503"), QString("6.238E-12"));
    QCOMPARE(Label(program, "lblResult_504"), QString("0.086 in Product 1 (no graphite)"));
    QVERIFY(program.Find<QLabel>("lblResult_114")->isVisibleTo(&window));
    QVERIFY(!Label(program, "lblResult_414").isEmpty());

    // Balances: the feed totals equal the product totals in mass.
    QVERIFY(!Label(program, "lblBalance_81").isEmpty());
    QCOMPARE(Label(program, "lblBalance_82"), Label(program, "lblBalance_92"));
    // Diagnostics: one line for each of the first iterations, line 1 with a relative change of -1.
    auto* diagnostics = window.findChild<ui::frmDiagnostics*>();
    QVERIFY(diagnostics);
    QVERIFY(diagnostics->txtDiagnostics(1)->text().startsWith(" 1:  "));
    QVERIFY(diagnostics->txtDiagnostics(1)->text().endsWith(":   -1"));
    QVERIFY(diagnostics->txtDiagnostics(6)->text().startsWith(" 6:  "));
    QVERIFY(diagnostics->txtDiagnostics(7)->text().isEmpty());

    // Saved through the dialog: the file of the batch program, but for the header.
    UseFileDialog(program, "mnuSaveSimulation", program.Path("gui"));
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [gui]"));
    const QByteArray saved = ReadAll(program.Path("gui.kos"));
    QVERIFY(saved.startsWith("KORVIX.kos 2.01d  gui.kos: 30.Dec.2026 10:00:00\r\n"));

    QProcess cli;
    cli.setWorkingDirectory(program.folder.path());
    cli.start(KORVIX_CLI, {"run", example, "--settings", program.SettingsPath(), "-o", program.Path("cli.kos")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray batch = ReadAll(program.Path("cli.kos"));
    QVERIFY(!batch.isEmpty());
    const QList<QByteArray> guiLines = SameForEveryRun(saved), batchLines = SameForEveryRun(batch);
    QCOMPARE(guiLines.size(), saved.count('\n') - 1);  // only the run time was left out
    QCOMPARE(guiLines, batchLines);
}

void RunTest::interruptStopsTheRunAndKeepsTheCase()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    const double startT = program.app->sim().stream[5].T;
    auto* interrupt = program.Find<QPushButton>("cmdInterrupt");
    // Pressed as soon as the window takes events again, which it does between two iterations.
    QTimer::singleShot(0, interrupt, [interrupt]() { QTest::mouseClick(interrupt, Qt::LeftButton); });
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);

    QCOMPARE(program.frontend.messages.back(), std::string("Calculation interrupted after 1 iteration"));
    const SimulationCase& sim = program.app->sim();
    QVERIFY(!sim.solved);
    QCOMPARE(sim.iterationCount, 1);
    QVERIFY(sim.stream[5].T != startT);  // the values reached stay in the case
    QVERIFY(program.Find<QTabBar>("tsDataEntry_0")->isVisible());
    QCOMPARE(window.CurrentPage(), ui::Page::Conditions);
    QVERIFY(program.Find<QPushButton>("cmdRun")->isEnabled());
    QVERIFY(!window.Running());
    QVERIFY(window.isVisible());
}

void RunTest::refusedCheckShowsThePageToMend()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);
    QCOMPARE(program.frontend.messages, std::vector<std::string>{"No equations specified"});
    QCOMPARE(window.CurrentPage(), ui::Page::Functions);
    QVERIFY(program.Find<QWidget>("fraMain_4")->isVisible());
    QVERIFY(!program.Find<QWidget>("fraChecking")->isVisible());
    QVERIFY(!QFile::exists(program.Path("SAVE.kos")));
}

QTEST_MAIN(RunTest)
#include "RunTest.moc"
