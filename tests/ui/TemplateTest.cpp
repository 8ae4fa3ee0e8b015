// File › New from template: the dialog, driven with keys and clicks, gives the case korvix-cli
// new writes for the same values and fuel, takes a fuel's analysis as the fuel window takes it,
// finds a fuel file with Browse..., and asks before it replaces a changed case.
#include "UiFixture.h"
#include "files/CaseCommands.h"
#include "files/SimulationFile.h"
#include "solver/CaseTemplates.h"
#include "streams/FuelWindowText.h"
#include "ui/GridBox.h"
#include "ui/frmCoal.h"
#include "ui/frmTemplate.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace korvix;
using namespace korvix::test;

namespace {

// The dialog once it is open: picks the template of row, types the values into their boxes and
// presses OK (or Cancel).
void FillTemplateDialog(int row, const std::vector<std::pair<QString, QString>>& typed, bool ok,
                        QString* paragraph = nullptr)
{
    // The timer is queued before the menu item is triggered, because trigger() comes back only
    // once the modal dialog has closed. By then this function has long returned, so row, typed and
    // ok are captured by value. Only the pointer in paragraph is copied, so the caller's string
    // must live until the trigger is over.
    QTimer::singleShot(0, [=]() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("the template dialog did not open");
            return;
        }
        auto* list = dialog->findChild<QListWidget*>("lstTemplates");
        list->setCurrentRow(row);
        // Read after the row is set, so that it is the text of the picked template and not of the
        // one the dialog opened with.
        if (paragraph) *paragraph = dialog->findChild<QLabel*>("lblParagraph")->text();
        for (const auto& [name, text] : typed) {
            auto* box = dialog->findChild<QLineEdit*>(name);
            if (!box) {
                qWarning("no box %s", qPrintable(name));
                continue;
            }
            // Selecting everything first makes the typed keys replace what the box shows instead
            // of being added to it.
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        // An accepted OK ends the dialog and lets trigger() return. A refused one leaves it open,
        // so a test that expects a refusal must also queue something that closes it.
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    });
}

// The CLI's case for the same template and arguments, beside the window's in the program's folder.
QByteArray CliCase(Program& program, const QStringList& arguments)
{
    QProcess cli;
    cli.setWorkingDirectory(program.folder.path());
    // The CLI is given the program's own decimal separator, so a machine with a comma gets the
    // same comparison as one with a point.
    const QString sep = QString::fromStdString(program.app->regional().DecimalSeparator);
    cli.start(KORVIX_CLI,
              QStringList{"new"} + arguments + QStringList{"-o", program.Path("cli.kos"), "--decimal", sep});
    // A timeout or a nonzero exit code gives an empty array and puts the CLI's error text in the
    // test log.
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0) {
        qWarning("korvix-cli new failed: %s", cli.readAllStandardError().constData());
        return {};
    }
    return ReadAll(program.Path("cli.kos"));
}

// Saves the program's current case as gui.kos in its folder and returns the bytes, or an empty
// array when saving fails. The name differs from cli.kos, so both files can stand side by side.
QByteArray WindowCase(Program& program)
{
    if (!SaveSimulation(program.app->session(), program.Path("gui.kos").toStdString()).ok) return {};
    return ReadAll(program.Path("gui.kos"));
}

// Closes the dialog that a refused OK leaves open, after reading what check wants of it.
void CloseTemplateDialog(const std::function<void(ui::frmTemplate&)>& check = {})
{
    // Call this after FillTemplateDialog and before the trigger. The 50 ms let the 0 ms timer
    // there type and press OK first. If that OK was accepted after all, no modal dialog is left
    // and check is not called, so a flag that check should set stays false and the test fails.
    QTimer::singleShot(50, [check]() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (check) check(*dialog);
        dialog->close();
    });
}

// Drops the first line, which names the file and would differ between gui.kos and cli.kos. Empty
// bytes split into one empty line, so a file that could not be read gives an empty list.
QList<QByteArray> AfterHeader(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

}  // namespace

// Each test builds its own Program, so the case, the recorded messages and the folder do not carry
// over from one to the next. The common pattern is to queue the timers that drive the dialog,
// trigger the menu item, and check the case and messages once the trigger has returned.
class TemplateTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowsCaseIsTheCliCase();
    void anAnalysisIsTheCliCase();
    void aRefusedAnalysisIsRefusedAsInTheFuelWindow();
    void browseFindsTheFuelFile();
    void aChangedCaseIsAskedFirst();
    void tabRunsFromTheListThroughTheValues();
};

void TemplateTest::theWindowsCaseIsTheCliCase()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    const std::string sep = program.app->regional().DecimalSeparator;
    QString paragraph;
    // Row 1 must be coal-1400C, which the paragraph comparison below confirms. The box takes 1300
    // in °C and the case holds kelvin, so stream 5 ends at 1573.15. The ratio is typed with the
    // regional separator, as 0.4 or 0,4, and must arrive as 0.4 either way.
    FillTemplateDialog(1, {{"txtValue_522", "1300"}, {"txtValue_324", QString::fromStdString("0" + sep + "4")}}, true,
                       &paragraph);
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(paragraph.toStdString(), FindCaseTemplate("coal-1400C")->paragraph);
    QVERIFY(program.frontend.messages.empty());
    const SimulationCase& sim = program.app->sim();
    QCOMPARE(sim.stream[5].T, ToKelvin(1300));
    QCOMPARE(sim.stream[3].ratio, 0.4);
    QVERIFY(program.app->caseChanged());

    QVERIFY(SaveSimulation(program.app->session(), program.Path("gui.kos").toStdString()).ok);
    QProcess cli;
    cli.setWorkingDirectory(program.folder.path());
    // The --set values are written with a point whatever separator is passed, unlike the text
    // typed into the box.
    cli.start(KORVIX_CLI, {"new", "coal-1400C", "-o", program.Path("cli.kos"), "--set", "522=1300", "--set", "324=0.4",
                           "--decimal", QString::fromStdString(sep)});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QList<QByteArray> gui = AfterHeader(ReadAll(program.Path("gui.kos")));
    // Without this, two unreadable files would both give empty lists and compare as equal.
    QVERIFY(gui.size() > 10);
    QCOMPARE(gui, AfterHeader(ReadAll(program.Path("cli.kos"))));
}

void TemplateTest::anAnalysisIsTheCliCase()
{
    Program program;
    program.Start().show();
    const QString sep = QString::fromStdString(program.app->regional().DecimalSeparator);
    // The checks below tie the boxes to the analysis: 108 fills ultimate[1], 112 fills ultimate[5]
    // and 116 the entered LHV. The same three values go to the CLI as ult.C, ult.S and LHV.
    FillTemplateDialog(
        0, {{"txtFuel_108", "0" + sep + "682"}, {"txtFuel_112", "0" + sep + "006"}, {"txtFuel_116", "33000"}}, true);
    program.Menu("mnuNewFromTemplate")->trigger();
    QVERIFY(program.frontend.messages.empty());
    const FuelProperties& fuel = program.app->sim().fuel;
    QCOMPARE(fuel.ultimate[1][0], 0.682);
    QCOMPARE(fuel.ultimate[5][0], 0.006);
    QCOMPARE(fuel.lhvEntered, 33000.0);

    const QList<QByteArray> gui = AfterHeader(WindowCase(program));
    QVERIFY(gui.size() > 10);
    QCOMPARE(gui, AfterHeader(CliCase(program, {"coal-oxygen", "--fuel-set", "ult.C=0.682", "--fuel-set", "ult.S=0.006",
                                                "--fuel-set", "LHV=33000"})));
}

void TemplateTest::aRefusedAnalysisIsRefusedAsInTheFuelWindow()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    // A reference to the program's own case, not a copy, so the checks after each refusal see
    // whatever the dialog did to it.
    SimulationCase& sim = program.app->sim();

    // What the fuel window says of the same entries: a text that is no number, left; then the
    // coal with 2 % sulphur, whose ultimate analysis adds up to 1.004, calculated.
    program.Menu("mnuEditCoal")->trigger();
    auto* coal = window.findChild<ui::frmCoal*>();
    QVERIFY(coal);
    // A widget gets keyboard focus only in an active window, and activation arrives through the
    // event loop. Hence the wait here and the polling for focus below, before any key is sent.
    QApplication::setActiveWindow(coal);
    QVERIFY(QTest::qWaitForWindowActive(coal));
    ui::GridBox* hydrogen = coal->txtCoal(110);
    hydrogen->setFocus();
    QTRY_VERIFY(hydrogen->hasFocus());
    QTest::keyClicks(hydrogen, "abc");
    QTest::keyClick(hydrogen, Qt::Key_Tab);
    FuelAnalysis sulphur = *TemplateFuel(*FindCaseTemplate("coal-oxygen"));
    // Index 5 is the slot that box 112 fills, so this is the same analysis that the last part of
    // the test types into the template dialog.
    sulphur.ultimate[5] = 0.02;
    EnterFuelAnalysis(sim, sulphur);
    coal->UpdateCoal();
    coal->Calculate();
    coal->Cancel();
    // Copied because the list is cleared next. Entry 0 is the refusal of the text and entry 1 that
    // of the sum. Both serve as the expected messages below, so the two windows are held to the
    // same wording.
    const std::vector<std::string> fuelWindow = program.frontend.messages;
    QCOMPARE(fuelWindow.size(), std::size_t{2});
    QCOMPARE(fuelWindow[0], std::string("Value of Coal is non-numeric"));
    program.frontend.messages.clear();

    // The 7 is only a mark: any replacement of the case would overwrite it.
    sim.stream[2].ratio = 7;  // the case the refusals must leave
    program.app->SetCaseChanged(true);
    bool marked = false;
    FillTemplateDialog(0, {{"txtFuel_110", "abc"}}, true);
    CloseTemplateDialog([&](ui::frmTemplate& dialog) {
        // The property has to be read while the refused dialog is still open, which is why it is
        // done in the closing callback and not after the trigger.
        marked = dialog.findChild<QLineEdit*>("txtFuel_110")->property("refused").toBool();
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.messages, std::vector<std::string>{fuelWindow[0]});
    QVERIFY(marked);

    // The file side picked by typing into its box, but no name in it.
    program.frontend.messages.clear();
    // A space is a keystroke, so it picks the file side, yet it leaves the name blank.
    FillTemplateDialog(0, {{"txtFuelFile", " "}}, true);
    CloseTemplateDialog();
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.messages, std::vector<std::string>{NoFuelFileMessage});
    program.frontend.messages.clear();

    const QString sep = QString::fromStdString(program.app->regional().DecimalSeparator);
    // These entries are numbers, so the refusal comes later than the two above: the changed case
    // is asked about first and needs an answer. Even after No, the old ratio and the changed mark
    // must survive the failed attempt.
    program.frontend.yesNoCancelAnswers = {Answer::No};
    FillTemplateDialog(0, {{"txtFuel_112", "0" + sep + "02"}}, true);
    CloseTemplateDialog();
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.messages.size(), std::size_t{2});  // the fuel window's, then that no case was made
    QCOMPARE(program.frontend.messages[0], fuelWindow[1]);
    QCOMPARE(sim.stream[2].ratio, 7.0);
    QVERIFY(program.app->caseChanged());
}

void TemplateTest::browseFindsTheFuelFile()
{
    Program program;
    program.Start().show();
    // Example 6's coal with 1 % more carbon and 1 % less sulphur, in a fuel file of its own.
    QByteArray kof = ReadAll(QString::fromStdString(SourcePath("examples/06-bituminous-coal.kof")));
    // The replacement needs the exact spacing of the example file; without a match the bytes stay
    // as they are. Carbon rises by 0.010 and sulphur falls by 0.010, so the analysis keeps its
    // sum.
    kof.replace("Carbon                  0.6720", "Carbon                  0.6820");
    kof.replace("Sulphur                 0.0160", "Sulphur                 0.0060");
    QFile file(program.Path("mine.kof"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kof);
    // Closing flushes the buffered bytes, which both the dialog and the CLI read later by name.
    file.close();
    const QString path = program.Path("mine.kof");

    QString shown;
    bool byFile = false;
    // Capturing by reference works here because the trigger below blocks until the dialog is
    // closed, so the locals outlive both nested callbacks.
    QTimer::singleShot(0, [&]() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->findChild<QListWidget*>("lstTemplates")->setCurrentRow(1);
        // Queued before the click on Browse, since that click returns only when the file dialog
        // has closed. The lines after the click can therefore read the chosen name straight away.
        QTimer::singleShot(50, [&]() {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files) {
                qWarning("Browse... opened no file dialog");
                return;
            }
            // The file's name typed into the dialog's name box, then Enter.
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (!name) {
                qWarning("the file dialog has no name box");
                files->close();
                return;
            }
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
            // Keeps the test from hanging if Enter does not close the file dialog. With files as
            // the context object, the call is dropped once that dialog has been destroyed.
            QTimer::singleShot(3000, files, [files]() {
                qWarning("the file dialog stayed open");
                files->close();
            });
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdBrowse"), Qt::LeftButton);
        shown = dialog->findChild<QLineEdit*>("txtFuelFile")->text();
        byFile = dialog->findChild<QRadioButton*>("optFuelFile")->isChecked();
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    // Canonical paths are compared because the dialog may spell the same file differently, for
    // example through a symbolic link in the temporary folder.
    QCOMPARE(QFileInfo(shown).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(byFile);
    QVERIFY(program.frontend.messages.empty());
    QCOMPARE(program.app->sim().fuel.ultimate[5][0], 0.006);
    QCOMPARE(AfterHeader(WindowCase(program)), AfterHeader(CliCase(program, {"coal-1400C", "--fuel", path})));
}

void TemplateTest::aChangedCaseIsAskedFirst()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    SimulationCase& sim = program.app->sim();
    sim.stream[2].ratio = 7;
    program.app->SetCaseChanged(true);

    // Cancel at the question: the case stays.
    program.frontend.yesNoCancelAnswers = {Answer::Cancel};
    FillTemplateDialog(5, {}, true);
    // After Cancel at the question the template dialog may still be open and would keep the
    // trigger from returning. If it has already closed, nothing happens.
    QTimer::singleShot(50, []() {
        if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.questions.size(), std::size_t{1});
    QCOMPARE(program.frontend.questions[0], std::string("Save changes to Untitled?"));
    QCOMPARE(sim.stream[2].ratio, 7.0);

    // A value that is no number is refused before anything is asked.
    FillTemplateDialog(5, {{"txtValue_523", "six"}}, true);
    QTimer::singleShot(50, []() {
        if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    // The questions add up over the whole test, so a count still at 1 shows that the refused value
    // led to no new one. The accepted run below brings it to 2.
    QCOMPARE(program.frontend.questions.size(), std::size_t{1});
    QVERIFY(!program.frontend.messages.empty());
    QCOMPARE(sim.stream[2].ratio, 7.0);

    // No: the compressor replaces the case.
    program.frontend.yesNoCancelAnswers = {Answer::No};
    // No closing timer is needed this time, as the accepted OK ends the dialog itself.
    FillTemplateDialog(5, {}, true);
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.questions.size(), std::size_t{2});
    QCOMPARE(sim.stream[2].ratio, 0.0);
    QCOMPARE(sim.nV, 2);
}

void TemplateTest::tabRunsFromTheListThroughTheValues()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    QStringList focused;
    QTimer::singleShot(0, [&focused]() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) qWarning("the template dialog did not become active");
        auto* list = dialog->findChild<QListWidget*>("lstTemplates");
        list->setFocus(Qt::TabFocusReason);
        // Six Tabs cover the five value boxes and the first fuel option. The focus widget is
        // looked up anew for each key because the one before has just moved it, and the loop ends
        // early if nothing has focus.
        for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget()) focused << QApplication::focusWidget()->objectName();
        }
        // Leaves without making a case and lets the trigger return, after which the collected
        // names are compared in order.
        dialog->reject();
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    // The coal gasifier's oxygen, steam, steam temperature, pressure and heat loss, then the fuel.
    QCOMPARE(focused, (QStringList{"txtValue_224", "txtValue_324", "txtValue_322", "txtValue_523", "txtValue_525",
                                   "optFuelFile"}));
}

QTEST_MAIN(TemplateTest)
#include "TemplateTest.moc"
