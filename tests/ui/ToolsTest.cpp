// The Tools windows that look at the case as a whole: the check of the ticked system, with the
// findings after a run that stopped on division by zero, and the solved Product 1 beside full
// equilibrium.
#include "UiFixture.h"
#include "solver/EquilibriumComparison.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "solver/ApproachEntry.h"
#include "solver/Validation.h"
#include "ui/frmApproach.h"
#include "ui/frmCheck.h"
#include "ui/frmEquilibrium.h"
#include "ui/frmValidation.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

using namespace korvix;
using namespace korvix::test;

namespace {

// The case opened by each test here except the menu one. Expected literals below, such as 14
// unknowns or 1456.69 °C, hold for this example alone, so an edit to the example file can fail
// tests whose code has not changed.
const std::string Example1 = "examples/01-coal-gasifier.kos";

// The reference points at the main window of program's app, so use it only while program lives.
ui::frmKorvix& ShownWith(Program& program, const std::string& example)
{
    ui::frmKorvix& window = program.Start();
    window.show();
    window.activateWindow();
    // A window that does not become active gives only a warning here, so the test goes on and is
    // judged by its own checks.
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the main window did not become active");
    window.OpenRecentFile(SourcePath(example));
    return window;
}

// Sets or clears the ticks named, as a click on each would.
void Tick(Program& program, const QStringList& names, bool on)
{
    for (const QString& name : names) {
        auto* tick = program.Find<QCheckBox>(name);
        // A failed check returns from Tick alone: the test is marked as failed, yet its remaining
        // lines still run.
        QVERIFY2(tick, qPrintable(name));
        // click() toggles, so a box already in the wanted state would be turned the wrong way.
        // Stopping here also shows when the example no longer has the ticks a test starts from.
        QVERIFY2(tick->isChecked() != on, qPrintable(name + " is already as asked"));
        tick->click();
    }
}

// The texts in list order. A case without findings gives the single line "None", so an empty
// result does not mean that nothing was found.
QStringList Findings(const ui::frmCheck& check)
{
    QStringList lines;
    for (int k = 0; k < check.lstFindings->count(); ++k) lines << check.lstFindings->item(k)->text();
    return lines;
}

// A missing label gives an empty string, after the warning from Find, so a comparison with a real
// figure fails instead of reading through null.
QString Label(Program& program, const QString& name)
{
    auto* label = program.Find<QLabel>(name);
    return label ? label->text() : QString();
}

}  // namespace

// Each test, and each data row, builds its own Program, so the working folder, settings, case and
// windows start afresh and no order between tests matters. The tests act through menus, ticks and
// buttons, then read the tool windows' labels and lists and the case itself. Tool windows are
// mostly looked up as children of the main window once a menu entry or a run has brought them up.
class ToolsTest : public QObject {
    Q_OBJECT
private slots:
    void menuAccessKeysAreUniqueInEveryMenu();
    void checkedExampleIsRegularWithoutFindings();
    void checkWindowNamesTheTrapAsTheTicksChange_data();
    void checkWindowNamesTheTrapAsTheTicksChange();
    void divisionByZeroIsFollowedByTheFindings();
    void failedRunIsFollowedByTheFindings();
    void equilibriumWindowShowsTheSolvedGasBesideEquilibrium();
    void validationWindowShowsTheTableOfTheBatchProgram();
    void approachWindowWritesTheBoxesIntoTheCaseOrNothing();
};

void ToolsTest::menuAccessKeysAreUniqueInEveryMenu()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    // Collects the letter after the first ampersand of each text, in lower case because access
    // keys ignore case: "&File" gives "f". Texts without an ampersand, or with one only at the
    // very end, add nothing.
    const auto keys = [](const QList<QAction*>& actions) {
        QStringList found;
        for (const QAction* action : actions) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf('&');
            if (amp >= 0 && amp + 1 < text.size()) found << text.mid(amp + 1, 1).toLower();
        }
        return found;
    };
    const QStringList bar = keys(window.menuBar()->actions());
    // The set drops repeats, so equal sizes mean unique keys: f, e, f would give 2 against 3.
    QCOMPARE(QSet<QString>(bar.begin(), bar.end()).size(), bar.size());
    for (const QAction* title : window.menuBar()->actions()) {
        // Each entry of the bar must hold a menu, as its actions are read at once. Only the
        // entries directly in that menu are compared; those of a submenu are not visited.
        const QStringList items = keys(title->menu()->actions());
        QVERIFY2(QSet<QString>(items.begin(), items.end()).size() == items.size(),
                 qPrintable(title->text() + ": " + items.join(' ')));
    }
    QVERIFY(program.Menu("mnuCheckSpecification"));
    QVERIFY(program.Menu("mnuFullEquilibrium"));
}

void ToolsTest::checkedExampleIsRegularWithoutFindings()
{
    Program program;
    ShownWith(program, Example1);
    // A copy by value, taken before the check, so that the live case can be compared with it
    // afterwards.
    const SimulationCase before = program.app->sim();
    program.Menu("mnuCheckSpecification")->trigger();

    auto* check = program.window().findChild<ui::frmCheck*>();
    QVERIFY(check && check->isVisible());
    QCOMPARE(check->lblCheck->text(), QString::fromStdString("Input check: " + CheckPassedMessage));
    QCOMPARE(check->lblSystem->text(),
             QString("System: 14 unknowns, 14 target functions: square, structurally regular"));
    QCOMPARE(Findings(*check), QStringList{"None"});
    // The check ran on a copy: no box, the case's lists and start values as they were.
    QVERIFY(program.frontend.messages.empty());
    QCOMPARE(program.app->sim().nC, before.nC);
    QCOMPARE(program.app->sim().stream[5].x, before.stream[5].x);
    // Checking alone must not mark the case as solved.
    QVERIFY(!program.app->sim().solved);
}

// Example 1 with the ticks an engineer gets wrong, changed while the window is open.
void ToolsTest::checkWindowNamesTheTrapAsTheTicksChange_data()
{
    // The values of each row below must follow the order of these columns. The system text is
    // given without its "System: " prefix, which the test adds.
    QTest::addColumn<QStringList>("untick");
    QTest::addColumn<QStringList>("tick");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("findings");
    // One equation fewer leaves 13 functions for 14 unknowns, so the count alone shows the trap.
    QTest::newRow("N balance unticked")
        << QStringList{"chkFunc_25"} << QStringList{} << "14 unknowns, 13 target functions: not square"
        << QStringList{"Warning: Nitrogen is in Feed 1, Feed 2 and Product 1 but its element balance is not ticked"};
    // One equation out and one in keeps 14 by 14. The count looks right, and only the structure
    // tells that an equation has no unknown to act on.
    QTest::newRow("CO shift replaced by a fraction sum no unknown changes")
        << QStringList{"chkFunc_38"} << QStringList{"chkFunc_28"}
        << "14 unknowns, 14 target functions: square, singular in structure"
        << QStringList{"Sum of fractions of Feed 2 does not depend on any unknown"};
    // Two unknowns and two functions are added, so 14 by 14 becomes 16 by 16. Structure finds
    // nothing wrong here either; the trap is that one equation is the sum of the three others.
    QTest::newRow("the sulphur shares with the S balance")
        << QStringList{} << QStringList{"chkMol_516", "chkCond_203", "chkFunc_44", "chkFunc_45"}
        << "16 unknowns, 16 target functions: square, structurally regular, dependent whatever the values"
        << QStringList{"Sulphur balance, COS formation, H2S formation and SO2 formation are dependent (Sulphur "
                       "balance = COS formation + H2S formation + SO2 formation): untick one"};
}

void ToolsTest::checkWindowNamesTheTrapAsTheTicksChange()
{
    QFETCH(QStringList, untick);
    QFETCH(QStringList, tick);
    QFETCH(QString, system);
    QFETCH(QStringList, findings);
    Program program;
    ShownWith(program, Example1);
    // Opened before the ticks change, so the texts checked below are right only if the open window
    // follows the clicks.
    program.Menu("mnuCheckSpecification")->trigger();
    auto* check = program.window().findChild<ui::frmCheck*>();
    QVERIFY(check);
    Tick(program, untick, false);
    Tick(program, tick, true);

    QCOMPARE(check->lblSystem->text(), "System: " + system);
    QCOMPARE(Findings(*check), findings);
    QVERIFY(program.frontend.messages.empty());
}

void ToolsTest::divisionByZeroIsFollowedByTheFindings()
{
    Program program;
    ShownWith(program, Example1);
    Tick(program, {"chkFunc_38"}, false);
    Tick(program, {"chkFunc_28"}, true);
    // Starts as true so that the check below also fails if the callback never meets the message.
    bool checkShownWithTheMessage = true;
    // Runs inside message(), at the moment a real box would be up, and so catches whether the
    // check window is already visible then. Other messages are passed over.
    program.frontend.onMessage = [&](const std::string& text) {
        if (text != DivisionByZeroMessage) return;
        auto* check = program.window().findChild<ui::frmCheck*>();
        checkShownWithTheMessage = check && check->isVisible();
    };
    // No wait follows, so the test counts on the run being over when the click returns.
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);

    QVERIFY(program.frontend.HasMessage(DivisionByZeroMessage));
    QVERIFY(!checkShownWithTheMessage);  // the findings follow the message, not beside it
    auto* check = program.window().findChild<ui::frmCheck*>();
    QVERIFY(check && check->isVisible());
    QCOMPARE(check->lblHeading->text(), QString("The case as the run left it"));
    // isVisibleTo asks whether the label itself is hidden, whatever the state of the window around
    // it.
    QVERIFY(!check->lblCheck->isVisibleTo(check));
    QCOMPARE(check->lblSystem->text(),
             QString("System: 14 unknowns, 14 target functions: square, singular in structure"));
    QCOMPARE(Findings(*check), QStringList{"Sum of fractions of Feed 2 does not depend on any unknown"});

    // Mended, the window follows the case as it stands again.
    Tick(program, {"chkFunc_28"}, false);
    Tick(program, {"chkFunc_38"}, true);
    // After the first click only 13 functions remain and the second brings back 14; just this end
    // state is checked.
    QCOMPARE(check->lblHeading->text(), QString("The case as it stands"));
    QCOMPARE(Findings(*check), QStringList{"None"});
}

// Water gas and Boudouard beside the CO shift: the run ends at the iteration limit, and the
// window shows what the values where it stopped say.
void ToolsTest::failedRunIsFollowedByTheFindings()
{
    Program program;
    ShownWith(program, Example1);
    Tick(program, {"chkFunc_39", "chkFunc_43"}, false);
    // Two out and two in keep the system at 14 by 14. Water gas (C + H2O = CO + H2) less Boudouard
    // (C + CO2 = 2 CO) leaves the CO shift (CO + H2O = CO2 + H2), which is still ticked, so the
    // third equation adds nothing new.
    Tick(program, {"chkFunc_35", "chkFunc_36"}, true);
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);

    auto* check = program.window().findChild<ui::frmCheck*>();
    QVERIFY(check && check->isVisible());
    QCOMPARE(check->lblHeading->text(), QString("The case as the run left it"));
    QCOMPARE(check->lblSystem->text(), QString("System: 14 unknowns, 14 target functions: square, structurally "
                                               "regular, dependent whatever the values"));
    const QStringList findings = Findings(*check);
    QVERIFY(!findings.isEmpty());
    // Only the first finding is fixed; others may follow it.
    QCOMPARE(findings.front(), QString("Water-gas equilibrium, Boudouard equilibrium and CO-shift equilibrium are "
                                       "dependent (CO-shift = Water-gas − Boudouard): untick one"));
}

void ToolsTest::equilibriumWindowShowsTheSolvedGasBesideEquilibrium()
{
    Program program;
    ui::frmKorvix& window = ShownWith(program, Example1);
    program.Menu("mnuFullEquilibrium")->trigger();
    auto* equilibrium = window.findChild<ui::frmEquilibrium*>();
    QVERIFY(equilibrium && equilibrium->isVisible());
    QCOMPARE(equilibrium->lblHeading->text(), QString::fromStdString(NotSolvedForEquilibriumMessage));
    QVERIFY(!equilibrium->grdComparison->isVisibleTo(equilibrium));

    // Solved with the window open: it shows the comparison once the run is over.
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);
    QVERIFY(program.app->sim().solved);
    QVERIFY(equilibrium->grdComparison->isVisibleTo(equilibrium));
    QVERIFY(equilibrium->lblHeading->text().startsWith("Full equilibrium of Product 1 at 1456.69 °C and 30.00 bar"));
    QTableWidget* grid = equilibrium->grdComparison;
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Component"));
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("difference"));
    QCOMPARE(grid->item(grid->rowCount() - 1, 0)->text(), QString("kmol"));

    // Every fraction of Product 1 on the Results page is the solved column's figure, and its
    // amount the solved total in kmol.
    int compared = 0;
    // Labels 101, 102 and so on carry the names, and 201, 202 and so on the figures of the same
    // rows. The loop ends at the first number without a label, so a gap would cut the comparison
    // short.
    for (int i = 1; program.window().findChild<QLabel*>(QString("lblResult_%1").arg(100 + i)); ++i) {
        const QString label = Label(program, QString("lblResult_%1").arg(100 + i)).simplified();
        if (!label.startsWith("P 1 ") || label == "P 1 Temp" || label == "P 1 Pres" || label == "P 1 Heat") continue;
        // "P 1 CO" gives "CO", the text in the grid's first column; the ratio row is matched with
        // the total, "kmol".
        const QString formula = label == "P 1 Ratio" ? QString("kmol") : label.mid(4);
        const QList<QTableWidgetItem*> found = grid->findItems(formula, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty() && found.front()->column() == 0, qPrintable(formula));
        const int row = found.front()->row();
        // Compared as text, so both windows must also format the figure alike.
        QCOMPARE(grid->item(row, 1)->text(), Label(program, QString("lblResult_%1").arg(200 + i)));
        const double difference = grid->item(row, 3)->text().toDouble();
        // The three figures are rounded separately, so they need not add up exactly. With six
        // decimals each may be off by 0.5e-6, together 1.5e-6, which stays inside the limit.
        QVERIFY(std::abs(grid->item(row, 2)->text().toDouble() - grid->item(row, 1)->text().toDouble() - difference) <
                2e-6);
        ++compared;
    }
    // Keeps the test from passing when the loop matched few rows or none.
    QVERIFY(compared >= 6);

    QStringList departures;
    for (int k = 0; k < equilibrium->lstDepartures->count(); ++k)
        departures << equilibrium->lstDepartures->item(k)->text();
    QCOMPARE(departures.front(), QString("Reference species: CO, H2, H2O, N2, H2S, Ar"));
    QVERIFY(departures.filter(QRegularExpression("^  NH3 .*more than at equilibrium.*equation 41\\)$")).size() == 1);

    // An edit leaves the case unsolved, and the comparison goes with it.
    Tick(program, {"chkFunc_34"}, false);
    QCOMPARE(equilibrium->lblHeading->text(), QString::fromStdString(NotSolvedForEquilibriumMessage));
    QVERIFY(!equilibrium->grdComparison->isVisibleTo(equilibrium));
}

void ToolsTest::validationWindowShowsTheTableOfTheBatchProgram()
{
    Program program;
    ui::frmKorvix& window = ShownWith(program, Example1);
    // Only the presence of the menu entry is checked; the window is built directly below so that
    // the folder can be given.
    QVERIFY(program.Menu("mnuValidation"));
    const SimulationCase before = program.app->sim();
    auto* validation = new ui::frmValidation(*program.app, &window);
    const QString folder = QString::fromStdString(SourcePath("examples/validation"));
    validation->ShowValidation(folder);
    QVERIFY(validation->isVisible());
    QCOMPARE(validation->lblFolder->text(), folder);
    QStringList expected;
    // Built from the same settings, regional format and clock as the window uses, so any
    // difference comes from the display. The literal set line checked further down keeps two
    // equally empty reports from passing.
    for (const std::string& line : ValidationReportLines(folder.toStdString(), program.app->settings(),
                                                         program.app->regional(), program.app->session().clock))
        expected << QString::fromStdString(line);
    QCOMPARE(validation->txtTable->toPlainText(), expected.join('\n'));
    QVERIFY(validation->txtTable->toPlainText().contains("Set: Downdraft 1150 K (9 of 9 cases solved"));
    // The cases ran on copies: the case of the main window is as it was.
    QCOMPARE(program.app->sim().stream[5].x, before.stream[5].x);
    QCOMPARE(program.app->sim().nV, before.nV);
}

void ToolsTest::approachWindowWritesTheBoxesIntoTheCaseOrNothing()
{
    Program program;
    ShownWith(program, Example1);
    program.Menu("mnuApproach")->trigger();
    auto* approach = program.window().findChild<ui::frmApproach*>();
    QVERIFY(approach && approach->isVisible());
    // An empty box stands for an approach that is not set. Equations 35 to 39 are held at
    // approach[1] to approach[5], so equation 39 is at index 5.
    for (int q = 35; q <= 39; ++q) QCOMPARE(approach->txtApproach(q)->text(), QString());

    approach->txtApproach(39)->setText("-300");
    approach->txtApproach(38)->setText("25");
    QTest::mouseClick(approach->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!approach->isVisible());
    QCOMPARE(program.app->sim().approach[5], std::optional<double>(-300.0));
    QCOMPARE(program.app->sim().approach[4], std::optional<double>(25.0));
    QVERIFY(program.frontend.messages.empty());

    // A value the core refuses: its message, the window open, the case unchanged.
    program.Menu("mnuApproach")->trigger();
    // The pointer from the first opening still serves: OK hides the window, and the menu shows the
    // same one again with the case's values.
    QCOMPARE(approach->txtApproach(39)->text(), QString("-300"));
    // A valid change beside the refused one: 38 must keep its 25 although clearing it alone would
    // be accepted, which shows that the boxes are written together or not at all.
    approach->txtApproach(38)->setText("");
    approach->txtApproach(35)->setText("2000");
    QTest::mouseClick(approach->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(approach->isVisible());
    QCOMPARE(program.frontend.messages.size(), std::size_t{1});
    // SetApproach is called again just for its refusal text. The check of approach[1] below
    // therefore also covers that this call left the value unset.
    QCOMPARE(QString::fromStdString(program.frontend.messages.front()),
             QString::fromStdString("Approach of 35 Water-gas: " + SetApproach(program.app->sim(), 35, 2000)));
    QCOMPARE(program.app->sim().approach[4], std::optional<double>(25.0));
    QVERIFY(!program.app->sim().approach[1]);

    // A box left as shown keeps every digit of its value.
    SetApproach(program.app->sim(), 37, -295.69123456789012);
    approach->ShowApproach();
    QVERIFY(approach->Apply());
    QCOMPARE(program.app->sim().approach[3], std::optional<double>(-295.69123456789012));
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(ToolsTest)
#include "ToolsTest.moc"
