// File › New from template: the dialog, driven with keys and clicks, gives the case korvix-cli
// new writes for the same values, and asks before it replaces a changed case.
#include "UiFixture.h"
#include "files/FuelReport.h"
#include "files/SimulationFile.h"
#include "solver/CaseTemplates.h"
#include "ui/frmTemplate.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace korvix;
using namespace korvix::test;

namespace {

// The dialog once it is open: picks the template of row, types the values into their boxes and
// presses OK (or Cancel).
void FillTemplateDialog(int row, const std::vector<std::pair<QString, QString>>& typed, bool ok, QString* paragraph = nullptr)
{
    QTimer::singleShot(0, [=]() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("the template dialog did not open");
            return;
        }
        auto* list = dialog->findChild<QListWidget*>("lstTemplates");
        list->setCurrentRow(row);
        if (paragraph) *paragraph = dialog->findChild<QLabel*>("lblParagraph")->text();
        for (const auto& [name, text] : typed) {
            auto* box = dialog->findChild<QLineEdit*>(name);
            if (!box) {
                qWarning("no box %s", qPrintable(name));
                continue;
            }
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    });
}

QList<QByteArray> AfterHeader(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
}

} // namespace

class TemplateTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowsCaseIsTheCliCase();
    void aChangedCaseIsAskedFirst();
};

void TemplateTest::theWindowsCaseIsTheCliCase()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    const std::string sep = program.app->regional().DecimalSeparator;
    QString paragraph;
    FillTemplateDialog(1, {{"txtValue_522", "1300"}, {"txtValue_324", QString::fromStdString("0" + sep + "4")}}, true,
                       &paragraph);
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(paragraph.toStdString(), FindCaseTemplate("coal-1400C")->paragraph);
    QVERIFY(program.frontend.messages.empty());
    const SimulationCase& sim = program.app->sim();
    QCOMPARE(sim.stream[5].T, ToKelvin(1300));
    QCOMPARE(sim.stream[3].ratio, 0.4);
    QVERIFY(program.app->caseChanged());

    program.app->session().fileDialogMode = SaveSimulationMode;
    QVERIFY(WriteSimulationFile(program.app->session(), program.Path("gui.kos").toStdString()).ok);
    QProcess cli;
    cli.setWorkingDirectory(program.folder.path());
    cli.start(KORVIX_CLI, {"new", "coal-1400C", "-o", program.Path("cli.kos"), "--set", "522=1300", "--set", "324=0.4",
                           "--decimal", QString::fromStdString(sep)});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QList<QByteArray> gui = AfterHeader(ReadAll(program.Path("gui.kos")));
    QVERIFY(gui.size() > 10);
    QCOMPARE(gui, AfterHeader(ReadAll(program.Path("cli.kos"))));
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
    QCOMPARE(program.frontend.questions.size(), std::size_t{1});
    QVERIFY(!program.frontend.messages.empty());
    QCOMPARE(sim.stream[2].ratio, 7.0);

    // No: the compressor replaces the case.
    program.frontend.yesNoCancelAnswers = {Answer::No};
    FillTemplateDialog(5, {}, true);
    program.Menu("mnuNewFromTemplate")->trigger();
    QCOMPARE(program.frontend.questions.size(), std::size_t{2});
    QCOMPARE(sim.stream[2].ratio, 0.0);
    QCOMPARE(sim.nV, 2);
}

QTEST_MAIN(TemplateTest)
#include "TemplateTest.moc"
