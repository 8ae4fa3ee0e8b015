// What a new user meets, driven with keys and clicks: the first start without a settings file,
// impossible and very large values, results that no longer fit the inputs, changes that are not
// saved, the run's status, the diagnostics of the last run, Escape and F1 in the small windows,
// and folders typed into the file dialog.
#include "UiFixture.h"
#include "solver/InputCheck.h"
#include "ui/GridBox.h"
#include "ui/RunPages.h"
#include "ui/frmCheck.h"
#include "ui/frmData.h"
#include "ui/frmDiagnostics.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmHelp.h"
#include "ui/frmInfo.h"
#include "ui/frmRun.h"
#include "ui/frmSaveAs.h"
#include "ui/frmStudy.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

using namespace korvix;
using namespace korvix::test;

namespace {

const std::string Example1 = "examples/01-coal-gasifier.kos";

// A click on Run (Alt+R is taken in the real-window test: the offscreen platform has no mnemonics).
void Run(Program& program) { QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton); }

QString StatusBarText(Program& program) { return program.Find<QLabel>("sbrKorvix_2")->text(); }

}  // namespace

class FirstUseTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutSettingsFileSolvesExample1();
    void impossibleTemperatureIsRefusedWithItsCode();
    void aLargeValueIsShownWholeAndReadsBack();
    void aStreamOpenedIntoASolvedCaseMakesItNotSolved();
    void aChangedCaseAsksBeforeARecentFileReplacesIt();
    void theCloseButtonAsksAsExitDoes();
    void diagnosticsHoldOnlyTheLastRun();
    void escapeClosesTheSmallWindowsAndF1OpensHelp();
    void aTypedFolderOpensAndEnterInTheFolderListOnlyOpens();
};

void FirstUseTest::firstStartWithoutSettingsFileSolvesExample1()
{
    Program program(false);
    ui::frmKorvix& window = Shown(program);
    QCOMPARE(program.frontend.messages, std::vector<std::string>{SettingsNotFoundMessage});
    window.OpenRecentFile(SourcePath(Example1));
    program.frontend.messages.clear();
    Run(program);
    QVERIFY(program.app->sim().solved);
    QVERIFY(program.app->sim().iterationCount < program.app->settings().MAXIT);
    // The Jacobian's bare numbers are named in tooltips.
    QCOMPARE(program.Find<QLabel>("Jac_1")->toolTip(), QString("10  Component balance    : Ar      (Inert)"));
    QVERIFY(program.Find<QLabel>("Jac_0")->toolTip().startsWith("501  P 1 CO2"));
    // The status, in the words of every program, on the Results page and in the status bar.
    auto* status = program.Find<QLabel>("lblStatus");
    QCOMPARE(status->text(), QString("Result: converged"));
    QCOMPARE(StatusBarText(program), QString("Last run: converged"));
}

void FirstUseTest::impossibleTemperatureIsRefusedWithItsCode()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    TypeOverAndLeave(program, "txtCond_301", "-300");
    program.frontend.messages.clear();
    Run(program);
    QCOMPARE(program.frontend.messages,
             std::vector<std::string>{"Temperature of Feed 3 is -300.00 °C, at or below absolute zero"});
    QCOMPARE(program.app->sim().CheckResult, int(CheckImpossibleValue));
    QCOMPARE(window.CurrentPage(), ui::Page::Conditions);
    QCOMPARE(StatusBarText(program), QString("Last run: input check failed"));
}

void FirstUseTest::aLargeValueIsShownWholeAndReadsBack()
{
    Program program;
    Shown(program);
    TypeOverAndLeave(program, "txtCond_201", "1E30");
    auto* box = program.Find<ui::GridBox>("txtCond_201");
    QCOMPARE(box->text(), QString("1E+30"));
    // What it shows, typed again, is the same number.
    const double stored = program.app->sim().stream[2].T;
    TypeOverAndLeave(program, "txtCond_201", box->text());
    QCOMPARE(program.app->sim().stream[2].T, stored);
    QCOMPARE(box->text(), QString("1E+30"));
}

void FirstUseTest::aStreamOpenedIntoASolvedCaseMakesItNotSolved()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    Run(program);
    QVERIFY(program.app->sim().solved);
    QVERIFY(program.Find<QTabBar>("tsDataEntry_1")->isVisible());

    // Ctrl+F, stream 4, a stream file: the result pages go with the solved state.
    program.frontend.inputAnswers = {"4"};
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    auto* dialog = window.findChild<ui::frmSaveAs*>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFileName"),
                     QString::fromStdString(SourcePath("examples/06-steam-30bar-350C.kog")));
    QTest::keyClick(dialog->findChild<QLineEdit*>("txtFileName"), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!program.app->sim().solved);
    QVERIFY(program.Find<QTabBar>("tsDataEntry_0")->isVisible());
    QVERIFY(!program.Find<QTabBar>("tsDataEntry_1")->isVisible());
    QVERIFY(window.windowTitle().endsWith("*"));
}

void FirstUseTest::aChangedCaseAsksBeforeARecentFileReplacesIt()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    const std::string example = SourcePath(Example1);
    window.OpenRecentFile(example);
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [01-coal-gasifier]"));
    TypeOverAndLeave(program, "txtCond_102", "31");
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [01-coal-gasifier]*"));

    // Cancel stays with the changed case.
    auto* recent = program.Menu("mnuFileList_1");
    QVERIFY(recent);
    program.frontend.questions.clear();
    program.frontend.yesNoCancelAnswers = {Answer::Cancel};
    recent->trigger();
    QCOMPARE(program.frontend.questions, std::vector<std::string>{"Save changes to 01-coal-gasifier?"});
    QCOMPARE(program.app->sim().stream[1].P, 31.0);

    // Yes saves into the case's own file (a copy here), then opens the recent file.
    const QString copy = program.Path("mine.kos");
    QVERIFY(QFile::copy(QString::fromStdString(example), copy));
    program.frontend.yesNoCancelAnswers = {Answer::No};
    window.OpenRecentFile(copy.toStdString());
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [mine]"));
    TypeOverAndLeave(program, "txtCond_102", "32");
    program.frontend.yesNoCancelAnswers = {Answer::Yes};
    program.Menu("mnuFileList_2")->trigger();        // the example, below the copy
    QCOMPARE(program.app->sim().stream[1].P, 30.0);  // the example's own pressure
    QVERIFY(ReadAll(copy).contains("32"));
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [01-coal-gasifier]"));

    // No goes on without saving; an unchanged case is not asked about.
    TypeOverAndLeave(program, "txtCond_102", "33");
    program.frontend.questions.clear();
    program.frontend.yesNoCancelAnswers = {Answer::No};
    program.Menu("mnuFileList_2")->trigger();
    QCOMPARE(program.frontend.questions.size(), 1u);
    program.Menu("mnuFileList_2")->trigger();
    QCOMPARE(program.frontend.questions.size(), 1u);
}

void FirstUseTest::theCloseButtonAsksAsExitDoes()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    QFile::remove(program.SettingsPath());
    program.frontend.yesNoAnswers = {false};
    QVERIFY(!window.close());
    QCOMPARE(program.frontend.questions, std::vector<std::string>{"Are you sure?"});
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(program.SettingsPath()));

    // Yes closes it; a changed case is asked about first; the place is kept.
    TypeOverAndLeave(program, "txtCond_102", "7");
    program.frontend.yesNoAnswers = {true};
    program.frontend.yesNoCancelAnswers = {Answer::No};
    QVERIFY(window.close());
    QCOMPARE(program.frontend.questions.back(), std::string("Save changes to Untitled?"));
    const QByteArray settings = ReadAll(program.SettingsPath());
    QVERIFY(settings.contains("[recent files]\r\n\r\n[window]\r\nLEFT     = "));
    QVERIFY(settings.contains(QString("WIDTH    = %1\r\n").arg(window.width()).toLatin1()));
}

void FirstUseTest::diagnosticsHoldOnlyTheLastRun()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    Run(program);
    auto* diagnostics = window.findChild<ui::frmDiagnostics*>();
    QVERIFY(diagnostics && !diagnostics->txtDiagnostics(5)->text().isEmpty());
    // The next run is interrupted after its first iteration: lines 2.. are not its own.
    TypeOverAndLeave(program, "txtCond_102", "31");
    auto* interrupt = program.Find<QPushButton>("cmdInterrupt");
    QTimer::singleShot(0, interrupt, [interrupt]() { QTest::mouseClick(interrupt, Qt::LeftButton); });
    Run(program);
    QCOMPARE(program.app->sim().iterationCount, 1);
    QVERIFY(!diagnostics->txtDiagnostics(1)->text().isEmpty());
    for (int line = 2; line <= 15; ++line)
        QVERIFY2(diagnostics->txtDiagnostics(line)->text().isEmpty(), qPrintable(QString::number(line)));
    QCOMPARE(StatusBarText(program), QString("Last run: interrupted"));
}

void FirstUseTest::escapeClosesTheSmallWindowsAndF1OpensHelp()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    const auto escapeCloses = [](QWidget* shown) {
        QVERIFY(shown && shown->isVisible());
        // The offscreen platform does not activate a window shown later by itself.
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
        QVERIFY2(!shown->isVisible(), shown->metaObject()->className());
    };
    program.Menu("mnuCalcCoal")->trigger();
    escapeCloses(window.findChild<ui::frmRun*>());
    program.Menu("mnuData")->trigger();
    escapeCloses(window.findChild<ui::frmData*>());
    program.Menu("mnuAbout")->trigger();
    escapeCloses(window.findChild<ui::frmInfo*>());
    program.Find<QPushButton>("cmdDiagnostics")->click();
    escapeCloses(window.findChild<ui::frmDiagnostics*>());
    program.Menu("mnuCheckSpecification")->trigger();
    escapeCloses(window.findChild<ui::frmCheck*>());
    program.Menu("mnuFullEquilibrium")->trigger();
    escapeCloses(window.findChild<ui::frmEquilibrium*>());
    program.Menu("mnuSensitivityStudy")->trigger();
    escapeCloses(window.findChild<ui::frmStudy*>());

    // F1 opens the user guide, or says where it was looked for.
    program.frontend.messages.clear();
    QTest::keyClick(&window, Qt::Key_F1);
    auto* help = window.findChild<ui::frmHelp*>();
    QVERIFY((help && help->isVisible()) || !program.frontend.messages.empty());
}

void FirstUseTest::aTypedFolderOpensAndEnterInTheFolderListOnlyOpens()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    QDir(program.folder.path()).mkpath("cases/inner");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    auto* dialog = window.findChild<ui::frmSaveAs*>();
    QVERIFY(dialog && dialog->isVisible());
    const QString cases = QDir(program.Path("cases")).canonicalPath();
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFileName"), cases);
    QTest::keyClick(dialog->findChild<QLineEdit*>("txtFileName"), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->folder(), cases);
    QVERIFY(dialog->findChild<QLineEdit*>("txtFileName")->text().isEmpty());
    QVERIFY(program.frontend.messages.empty());

    // Enter on a folder in the list opens it, and says nothing.
    dialog->findChild<QListWidget*>("dirList")->setFocus();
    const auto found = dialog->findChild<QListWidget*>("dirList")->findItems("inner", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    dialog->findChild<QListWidget*>("dirList")->setCurrentItem(found.front());
    QTest::keyClick(dialog->findChild<QListWidget*>("dirList"), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->folder(), cases + "/inner");
    QVERIFY(program.frontend.messages.empty());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(FirstUseTest)
#include "FirstUseTest.moc"
