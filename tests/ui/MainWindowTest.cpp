// The main window driven as a user drives it: typing into the grids and leaving the boxes,
// ticking unknowns, the tab strips, the recent-files menu, the menu shortcuts, start and exit.
#include "UiFixture.h"
#include "casemodel/StartUp.h"
#include "streams/StreamRoutines.h"
#include "ui/GridBox.h"
#include "ui/frmSaveAs.h"
#include "ui/frmSplash.h"
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScopeGuard>
#include <QTabBar>

using namespace korvix;
using namespace korvix::test;

namespace {

// Types text into a box of the window and leaves it with Tab, as a user moves on.
void TypeAndLeave(Program& program, const QString& box, const QString& text)
{
    // A QVERIFY that fails here returns from this helper alone, so the calling test goes on to its
    // own checks.
    auto* edit = program.Find<ui::GridBox>(box);
    QVERIFY(edit);
    // Focus that arrives by Tab selects the whole text of the box, so the keys typed next replace
    // the old value instead of being added to it.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Looks up the entries 1 to 4 by their object names and reads them in menu order. An entry that
// does not exist adds nothing, so a menu with three files compares equal to a list of three
// captions.
QStringList RecentCaptions(Program& program)
{
    QStringList captions;
    for (int n = 1; n <= 4; ++n)
        if (auto* item = program.window().findChild<QAction*>(QString("mnuFileList_%1").arg(n)))
            captions << item->text();
    return captions;
}

}  // namespace

// Each test builds its own Program, so the case, the queued answers and the recorded messages of
// one test do not reach the next. A test queues answers in program.frontend before the command
// that asks, then reads what was said from messages, prompts or questions.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void typedValueIsStoredAndShownAgain_data();
    void typedValueIsStoredAndShownAgain();
    void textIsRefusedOnceAndKeptUntilMended();
    void passingThroughABoxKeepsTheStoredDigits();
    void moleTickIsTheMassTick();
    void anEditBringsBackTheFourTabStrip();
    void recentFilesMoveToTheTop();
    void clearStreamAsksUntilTheNumberIsInRange();
    void streamAndFuelFilesOpenAsTheRecentFilesMenuOpensThem();
    void ctrlCCopiesInABoxAndOpensAFuelFileElsewhere();
    void aCommandTakesTheValueBeingTyped();
    void exitAnsweredNoKeepsTheProgramUp();
    void splashOkWaitsThenOpensTheFileOfTheCommandLine();
    void splashAppearsWithItsPictureAndItsTextsWhole_data();
    void splashAppearsWithItsPictureAndItsTextsWhole();
    void missingSettingsFileIsSaidOnTwoLines();
    void aDamagedFileIsReadUpToTheDamageAndSaidWhere();
};

// In these rows the id of a condition is the number in the box name plus 21 (501 gives 522, 704
// gives 725), while the number of a mole fraction box is the id itself (211).
void MainWindowTest::typedValueIsStoredAndShownAgain_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("variable");  // the VariableId the box writes
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // The one row where the typed and stored numbers differ: 25 + 273.15 = 298.15. The box shows
    // the value converted back, with two decimals.
    QTest::newRow("temperature in °C, stored in K") << "txtCond_501"
                                                    << "25" << 522 << 298.15 << "25.00";
    QTest::newRow("pressure") << "txtCond_502"
                              << "30" << 523 << 30.0 << "30.00";
    // Ratios and fractions are shown with four decimals, temperatures, pressures and heats with
    // two.
    QTest::newRow("ratio") << "txtCond_303"
                           << "1.5" << 324 << 1.5 << "1.5000";
    QTest::newRow("negative heat") << "txtCond_704"
                                   << "-12.5" << 725 << -12.5 << "-12.50";
    QTest::newRow("mole fraction") << "txtMol_211"
                                   << "1" << 211 << 1.0 << "1.0000";
}

void MainWindowTest::typedValueIsStoredAndShownAgain()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, variable);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    Program program;
    ui::frmKorvix& window = Shown(program);
    // A widget on a hidden page cannot take the keyboard focus, so the page with the mole
    // fractions is brought up before the typing.
    if (box.startsWith("txtMol")) window.SetTopFrame(ui::Page::MolarFractions);
    TypeAndLeave(program, box, typed);
    // The tolerance allows for the rounding of the conversion to kelvin. The number is read from
    // the case by its id, which shows that the box wrote to the right variable and not merely that
    // it kept its own text.
    QVERIFY(qAbs(GetVariable(program.app->sim(), variable) - stored) < 1e-9);
    QCOMPARE(program.Find<ui::GridBox>(box)->text(), shown);
    QVERIFY(program.frontend.messages.empty());
}

// Follows one box through refusal, a second visit, a redraw and the correction. The refused() mark
// goes with text that was not stored; while it is set, neither leaving the box again nor a redraw
// from the case may replace the text or repeat the message.
void MainWindowTest::textIsRefusedOnceAndKeptUntilMended()
{
    Program program;
    Shown(program);
    // A known pressure is put straight into the case and the window redrawn from it, so that the
    // refused text has a stored value it could wrongly overwrite.
    program.app->sim().stream[1].P = 5;
    program.window().UpdateKorvixProtected();
    // Ctrl+A, abc, Tab: every key reaches the box, one message when it is left.
    auto* box = program.Find<ui::GridBox>("txtCond_102");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "abc");
    QVERIFY(program.frontend.messages.empty());
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(program.frontend.messages, std::vector<std::string>{"Value of Condition is non-numeric"});
    QCOMPARE(box->text(), QString("abc"));
    QVERIFY(box->refused());
    QCOMPARE(program.app->sim().stream[1].P, 5.0);  // nothing stored

    // Coming back and leaving again says nothing more; a redraw keeps the typed text.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    program.window().UpdateKorvixProtected();
    QCOMPARE(program.frontend.messages.size(), 1u);
    QCOMPARE(box->text(), QString("abc"));

    // Mended, it is taken and the mark goes.
    box->setFocus(Qt::TabFocusReason);
    // Coming in by Tab has selected "abc", so the 7 replaces it; otherwise the box would hold
    // "abc7" and be refused again.
    QTest::keyClicks(box, "7");
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(program.app->sim().stream[1].P, 7.0);
    QVERIFY(!box->refused());
    QCOMPARE(box->text(), QString("7.00"));
    QCOMPARE(program.frontend.messages.size(), 1u);

    // The start of a number being typed is no fault yet; a decimal comma is.
    program.frontend.messages.clear();
    TypeAndLeave(program, "txtCond_103", "-1,5");
    // The box holds a lone minus after the first key. That the first message recorded is the one
    // about the comma shows that the minus caused none.
    QCOMPARE(program.frontend.messages.front(),
             std::string("Use decimal point, not decimal comma in Condition.  Do not use thousand separators"));
}

// A box shows fewer digits than the case holds, so leaving it untouched must not write the shown
// text back. Only typed text is taken, on leaving or on Enter.
void MainWindowTest::passingThroughABoxKeepsTheStoredDigits()
{
    Program program;
    Shown(program);
    // Shown as 1456.69 °C (1729.8437 - 273.15 = 1456.6937). Storing that text again would give
    // 1729.84 and lose the last digits.
    program.app->sim().stream[5].T = 1729.8437;
    program.window().UpdateKorvixProtected();
    auto* box = program.Find<ui::GridBox>("txtCond_501");
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->selectedText(), box->text());  // the whole text is selected
    QTest::keyClick(box, Qt::Key_Tab);
    // QCOMPARE lets doubles differ by about one part in 10^12, far less than the 0.0037 that a
    // rewrite from the shown text would cost.
    QCOMPARE(program.app->sim().stream[5].T, 1729.8437);

    // Enter takes a typed value at once.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "1000");
    QTest::keyClick(box, Qt::Key_Return);
    // The focus is still in the box, so it was Enter that stored the value and reformatted the
    // text, not the leaving of the box.
    QVERIFY(box->hasFocus());
    QCOMPARE(box->text(), QString("1000.00"));
    QVERIFY(qAbs(program.app->sim().stream[5].T - 1273.15) < 1e-9);
}

// The mole and mass fraction of a component are one unknown with a tick box on each of two pages.
// A click on either must change both, and the count of unknowns must go up or down by one, not
// two.
void MainWindowTest::moleTickIsTheMassTick()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.SetTopFrame(ui::Page::MolarFractions);
    auto* mole = program.Find<QCheckBox>("chkMol_503");
    auto* mass = program.Find<QCheckBox>("chkMass_503");
    QTest::mouseClick(mole, Qt::LeftButton);
    QVERIFY(mass->isChecked());
    QCOMPARE(program.Find<QLabel>("lblNr_1")->text(), QString("1"));
    // ListV is filled from index 1, and the id it holds for this unknown is the number in the
    // names of both tick boxes.
    QCOMPARE(program.app->sim().ListV[1], 503);

    window.SetTopFrame(ui::Page::MassFractions);
    QTest::mouseClick(mass, Qt::LeftButton);
    QVERIFY(!mole->isChecked());
    QCOMPARE(program.Find<QLabel>("lblNr_1")->text(), QString("0"));
}

// The strip with seven tabs belongs to a solved case. An edit makes the results out of date, so
// the strip with four tabs has to return, whether the edit is a typed value or a tick.
void MainWindowTest::anEditBringsBackTheFourTabStrip()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    auto* four = program.Find<QTabBar>("tsDataEntry_0");
    auto* seven = program.Find<QTabBar>("tsDataEntry_1");
    QCOMPARE(four->count(), 4);
    QCOMPARE(seven->count(), 7);

    // Sets the solved flag by hand instead of running the solver, then redraws and goes to the
    // results. It is called again before the second edit because the first one has brought the
    // four tabs back.
    auto solve = [&]() {
        program.app->sim().solved = true;
        window.UpdateKorvixProtected();
        window.SetTopFrame(ui::Page::Results);
        QVERIFY(seven->isVisible() && !four->isVisible());
    };
    solve();
    // The click goes to the middle of the first tab, since the middle of the whole strip would hit
    // another one.
    QTest::mouseClick(seven, Qt::LeftButton, {}, seven->tabRect(0).center());
    QCOMPARE(window.CurrentPage(), ui::Page::Conditions);
    TypeAndLeave(program, "txtCond_101", "100");
    QVERIFY(four->isVisible() && !seven->isVisible());

    solve();
    QTest::mouseClick(seven, Qt::LeftButton, {}, seven->tabRect(3).center());
    auto* heatBalance = program.Find<QCheckBox>("chkFunc_34");
    // A tick box reacts only over its mark and label. If it is wider than these, a click in its
    // middle could do nothing, hence the point near the left edge.
    QTest::mouseClick(heatBalance, Qt::LeftButton, {}, QPoint(8, heatBalance->height() / 2));  // on the tick
    QVERIFY(four->isVisible() && !seven->isVisible());
    // The user was on the fourth tab of the long strip and stays on the tab with the same index in
    // the short one, so the swap does not throw them to another page.
    QCOMPARE(four->currentIndex(), 3);
    QCOMPARE(program.Find<QLabel>("lblNr_2")->text(), QString("1"));
}

void MainWindowTest::recentFilesMoveToTheTop()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    // Names that end in no known extension open nothing but still move to the top.
    for (const char* name : {"a.Kos", "b.Kos", "c.Kos"}) window.AddToRecentFileList(name);
    QCOMPARE(RecentCaptions(program), (QStringList{"&1. c.Kos", "&2. b.Kos", "&3. a.Kos"}));

    // Picking the third entry moves a.Kos to the front and shifts the two before it down by one:
    // c, b, a becomes a, c, b.
    program.Menu("mnuFileList_3")->trigger();
    QCOMPARE(RecentCaptions(program), (QStringList{"&1. a.Kos", "&2. c.Kos", "&3. b.Kos"}));
    // Adding the name that is already on top must neither double it nor change the order.
    window.AddToRecentFileList("a.Kos");
    QCOMPARE(RecentCaptions(program), (QStringList{"&1. a.Kos", "&2. c.Kos", "&3. b.Kos"}));

    window.AddToRecentFileList("d.Kos");
    window.AddToRecentFileList("e.Kos");  // the fifth drops the oldest
    // From a, c, b the first addition gives d, a, c, b and the second e, d, a, c. The list holds
    // four names, so b, by then the least recently used, falls out.
    QCOMPARE(RecentCaptions(program), (QStringList{"&1. e.Kos", "&2. d.Kos", "&3. a.Kos", "&4. c.Kos"}));
    QVERIFY(program.Find<QAction>("mnuFileList_0")->isVisible());
}

void MainWindowTest::clearStreamAsksUntilTheNumberIsInRange()
{
    Program program;
    Shown(program);
    SimulationCase& sim = program.app->sim();
    sim.stream[2].P = 3;
    sim.stream[3].P = 4;
    sim.ticks[2].condition[2] = true;
    // 9 lies outside 1 to 7, so it brings the message and a second prompt. 2.7 is then cut to 2,
    // not rounded to 3, which is why stream 3 is given a pressure and must still have it
    // afterwards.
    program.frontend.inputAnswers = {"9", "2.7"};
    program.Menu("mnuClearStream")->trigger();
    QCOMPARE(program.frontend.prompts.size(), std::size_t{2});
    QCOMPARE(program.frontend.prompts.front(), std::string("Enter Stream number (1 - 7):"));
    QVERIFY(program.frontend.HasMessage("Stream number outside limits (1 - 7)"));
    QCOMPARE(sim.stream[2].P, 0.0);
    QVERIFY(!sim.ticks[2].condition[2]);
    QCOMPARE(sim.stream[3].P, 4.0);

    // Both queued answers are used up, and a prompt without an answer counts as cancelled.
    program.Menu("mnuClearStream")->trigger();  // cancelled: nothing changes
    QCOMPARE(sim.stream[3].P, 4.0);
    // The number given at the prompt chose only the stream to clear; the current stream of the
    // window is not moved to 2.
    QCOMPARE(program.app->dialog().currentStream, 1);
}

void MainWindowTest::streamAndFuelFilesOpenAsTheRecentFilesMenuOpensThem()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    const SimulationCase& sim = program.app->sim();
    // A stream file can go into any of the streams, so opening one asks for the number. The answer
    // has to be queued before the call, which prompts before it returns.
    program.frontend.inputAnswers = {"2"};
    window.OpenRecentFile(SourcePath("examples/06-oxygen-95.kog"));
    QCOMPARE(program.frontend.prompts.size(), std::size_t{1});
    QVERIFY(qAbs(sim.stream[2].T - 298.15) < 1e-9);
    QCOMPARE(sim.stream[2].P, 30.0);
    QCOMPARE(program.Find<ui::GridBox>("txtCond_202")->text(), QString("30.00"));
    QCOMPARE(sim.stream[1].P, 0.0);

    window.OpenRecentFile(SourcePath("examples/06-bituminous-coal.kof"));
    QCOMPARE(sim.fuelFileName, std::string("06-bituminous-coal"));
    QCOMPARE(sim.fuel.proximate[1][0], 0.45);  // fixed carbon as entered
    // Opening a fuel file brings in the entries only; the results calculated from them are not
    // taken as present.
    QVERIFY(!sim.fuelCalculated);
    QVERIFY(program.frontend.messages.empty());
    // The list is numbered from 1 with the newest file first. Only part of each entry is looked
    // for, because the folder before the name depends on where the examples lie.
    QVERIFY(program.app->settings().recentFiles[1].find("06-bituminous-coal.kof") != std::string::npos);
    QVERIFY(program.app->settings().recentFiles[2].find("06-oxygen-95.kog") != std::string::npos);
}

// Ctrl+C has two meanings: in a text box it copies, elsewhere it is the menu shortcut that opens a
// fuel file. The box must keep the key for itself, or copying a number would bring up a dialog.
void MainWindowTest::ctrlCCopiesInABoxAndOpensAFuelFileElsewhere()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    program.app->sim().stream[1].P = 12.5;
    window.UpdateKorvixProtected();
    auto* box = program.Find<ui::GridBox>("txtCond_102");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The clipboard gets the text as shown, "12.50", and all of it, since Tab has selected the
    // whole box.
    QCOMPARE(QApplication::clipboard()->text(), QString("12.50"));
    auto* dialog = window.findChild<ui::frmSaveAs*>();
    // The dialog may not have been created yet, so both no dialog and a hidden one count as not
    // open.
    QVERIFY(!dialog || !dialog->isVisible());

    auto* tick = program.Find<QCheckBox>("chkCond_102");
    // A tick box has no use for Ctrl+C, so from here the key reaches the menu.
    tick->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tick, Qt::Key_C, Qt::ControlModifier);
    dialog = window.findChild<ui::frmSaveAs*>();
    // The key press returns with the dialog still open, so it can be examined here directly and
    // must be closed by the test itself.
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Open Coal file"));
    dialog->reject();
}

void MainWindowTest::aCommandTakesTheValueBeingTyped()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    auto* box = program.Find<ui::GridBox>("txtCond_502");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "30");
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);  // saved before the box was left
    auto* dialog = window.findChild<ui::frmSaveAs*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Save Simulation"));
    // A shortcut does not move the focus, so the box is never left in the usual way. The command
    // has to take the typed 30 first, or the file would be saved with the old pressure.
    QCOMPARE(program.app->sim().stream[5].P, 30.0);
    dialog->reject();
}

void MainWindowTest::exitAnsweredNoKeepsTheProgramUp()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    program.app->settings().recentFiles[1] = "kept.kos";
    // With the file gone beforehand, its existence later tells whether leaving the program wrote
    // the settings: not after No, but after Yes.
    QFile::remove(program.SettingsPath());
    // No answer is queued, which the question takes as No.
    QTest::mouseClick(program.Find<QPushButton>("cmdExit"), Qt::LeftButton);
    QCOMPARE(program.frontend.questions, std::vector<std::string>{"Are you sure?"});
    QVERIFY(window.isVisible());
    QVERIFY(!QFile::exists(program.SettingsPath()));

    program.frontend.yesNoAnswers = {true};
    program.Menu("mnuExit")->trigger();
    QVERIFY(!window.isVisible());
    // The name set in memory above reaches the file under its own section, with CR LF line ends.
    QVERIFY(ReadAll(program.SettingsPath()).contains("[recent files]\r\nkept.kos\r\n"));
}

void MainWindowTest::splashOkWaitsThenOpensTheFileOfTheCommandLine()
{
    Program program;
    const std::string example = SourcePath("examples/01-coal-gasifier.kos");
    program.app->ShowSplash(example);
    ui::frmSplash* splash = program.app->splash();
    QCOMPARE(splash->lblSplash(2)->text(), QString("Version 2.01d"));
    QVERIFY(!program.app->mainWindow());
    QTest::mouseClick(splash->cmdSplash, Qt::LeftButton);

    // The wait is read from the program's clock instead of being timed here, with 0.01 s allowed
    // below the minimum.
    QVERIFY(program.clock.Waited() > SplashMinimumSeconds - 0.01);
    QVERIFY(!splash->isVisible());
    ui::frmKorvix& window = program.window();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QString("Korvix 2.01d - [01-coal-gasifier]"));
    QCOMPARE(program.Find<ui::GridBox>("txtCond_502")->text(), QString("30.00"));
    // The recent-files list keeps the absolute path, so an entry still works when the program is
    // later started from another folder.
    QCOMPARE(QString::fromStdString(program.app->settings().recentFiles[1]),
             QFileInfo(QString::fromStdString(example)).absoluteFilePath());

    // A file that is not there is said, and the program stays up.
    program.app->ShowSplash(program.Path("missing.kos").toStdString());
    // The splash is fetched again rather than reused from the pointer above, since the second
    // ShowSplash may have made a new one.
    QTest::mouseClick(program.app->splash()->cmdSplash, Qt::LeftButton);
    QVERIFY(program.app->mainWindow()->isVisible());
    QCOMPARE(program.frontend.messages.back(),
             "Cannot open " + program.Path("missing.kos").toStdString() + ": there is no such file");
}

void MainWindowTest::splashAppearsWithItsPictureAndItsTextsWhole_data()
{
    QTest::addColumn<int>("pointSize");  // of the program's font; 0 for the usual one
    QTest::newRow("usual fonts") << 0;
    QTest::newRow("large fonts: the window grows") << 20;
}

void MainWindowTest::splashAppearsWithItsPictureAndItsTextsWhole()
{
    QFETCH(int, pointSize);
    const QFont usual = QApplication::font();
    QFont font = usual;
    if (pointSize > 0) font.setPointSize(pointSize);
    QApplication::setFont(font);
    // The font belongs to the whole application and would carry over into later tests. The guard
    // puts it back even when a failed check returns early.
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
    Program program;
    program.app->ShowSplash();
    ui::frmSplash* splash = program.app->splash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    // The position is the same for both font sizes: a larger font may make the window grow but not
    // move it.
    QCOMPARE(splash->pos(), QPoint(ui::Twips(3810), ui::Twips(2790)));
    // The picture is built into the program, the same wherever it runs.
    auto* picture = splash->findChild<QLabel*>("picSplash");
    QVERIFY(picture && !picture->pixmap().isNull());
    // Pixmaps have no comparison of their own, so both are turned into images and compared by
    // their pixels.
    QCOMPARE(picture->pixmap().toImage(), QPixmap(":/korvix/splash.png").toImage());
    // Laid out as the window appeared: the picture, the texts and OK whole, inside it, apart.
    const std::vector<QWidget*> parts{picture, splash->lblSplash(0), splash->lblSplash(1), splash->lblSplash(2),
                                      splash->cmdSplash};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QWidget* part = parts[i];
        QVERIFY2(splash->rect().contains(part->geometry()), qPrintable(part->objectName()));
        // The size hint is what a widget needs to show its content whole; anything smaller would
        // cut off text.
        QVERIFY2(part->width() >= part->sizeHint().width() && part->height() >= part->sizeHint().height(),
                 qPrintable(part->objectName()));
        // Comparing each part only with those before it checks every pair once, ten pairs for the
        // five parts.
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!part->geometry().intersects(parts[j]->geometry()),
                     qPrintable(part->objectName() + " on " + parts[j]->objectName()));
    }
}

void MainWindowTest::missingSettingsFileIsSaidOnTwoLines()
{
    // The argument false has the fixture start without a settings file.
    Program program(false);
    program.Start();
    QCOMPARE(program.frontend.messages, std::vector<std::string>{SettingsNotFoundMessage});
    QCOMPARE(ui::QtFrontend::BoxText(SettingsNotFoundMessage),
             QString("    Korvix.ini not found.\nDefault values will be used."));
    // The default stands in the settings although nothing was read.
    QCOMPARE(program.app->settings().MAXIT, std::int16_t{50});
}

// The empty line before the entered heating value deleted: the reader stops there, the case keeps
// what came before (the streams), and the window says at which line the file is damaged.
void MainWindowTest::aDamagedFileIsReadUpToTheDamageAndSaidWhere()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    QByteArray text = ReadAll(QString::fromStdString(SourcePath("examples/01-coal-gasifier.kos")));
    const QByteArray cut = "\r\n\r\nMAF LHV given value";
    const qsizetype at = text.indexOf(cut);
    QVERIFY(at > 0);
    // The text found starts with two line ends: the first closes the line before, the second is
    // the empty line. Taking out two bytes removes one CR LF, so just the empty line goes.
    text.remove(at, 2);
    const QString damaged = program.Path("damaged.kos");
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // The given value now stands where the empty line was, so correlation 1 is the first line
    // found where the given value belongs.
    const int line = int(text.left(text.indexOf("MAF LHV correlation 1")).count('\n')) + 1;

    window.OpenRecentFile(damaged.toStdString());
    QCOMPARE(program.frontend.messages.size(), std::size_t{1});
    const std::string expected = damaged.toStdString() + " is damaged at line " + std::to_string(line) + ":";
    // Only the start of the message is compared, up to the colon after the line number; the
    // wording that follows is left open.
    QCOMPARE(QString::fromStdString(program.frontend.messages.front()).left(int(expected.size())),
             QString::fromStdString(expected));
    const SimulationCase& sim = program.app->sim();
    QCOMPARE(sim.stream[2].P, 30.0);
    // The entered heating value comes after the damage, so it keeps the value of an empty case,
    // while the pressure of stream 2 comes before it and is read.
    QCOMPARE(sim.fuel.lhvEntered, 0.0);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
