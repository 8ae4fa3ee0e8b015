// The sensitivity study window on example 1: its points and file are those of korvix-cli's sweep
// of the same case and ranges, Cancel keeps the points done and the case, a second input draws a
// line per value, and while it runs the main window takes no change of the case.
#include "UiFixture.h"
#include "batch/BatchFrontend.h"
#include "files/SimulationFile.h"
#include "ui/frmStudy.h"
#include "ui/frmTemplate.h"
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <sstream>

using namespace korvix;
using namespace korvix::test;

namespace {

const std::string Example1 = "examples/01-coal-gasifier.kos";

ui::frmStudy& OpenStudy(Program& program)
{
    ui::frmKorvix& window = program.Start();
    window.show();
    window.OpenRecentFile(SourcePath(Example1));
    program.Menu("mnuSensitivityStudy")->trigger();
    ui::frmStudy* study = window.findChild<ui::frmStudy*>();
    if (!study) qFatal("no study window");
    return *study;
}

// Input k as a user picks it: the quantity by its name in the list, the range typed.
void SetInput(ui::frmStudy& study, int k, int id, const QString& from, const QString& to, const QString& step)
{
    study.cboInput(k)->setCurrentIndex(study.cboInput(k)->findData(id));
    study.txtFrom(k)->setText(from);
    study.txtTo(k)->setText(to);
    study.txtStep(k)->setText(step);
}

// Runs the study from its Run button and waits for its end.
bool RunToEnd(ui::frmStudy& study, const std::function<void()>& whileRunning = {})
{
    QSignalSpy finished(&study, &ui::frmStudy::Finished);
    QTest::mouseClick(study.findChild<QPushButton*>("cmdRunStudy"), Qt::LeftButton);
    if (!study.Running()) return false;
    if (whileRunning) whileRunning();
    return finished.count() > 0 || finished.wait(120000);
}

// The sweep file of korvix-cli for the example and the ranges.
QByteArray BatchSweep(Program& program, const QStringList& vary)
{
    QStringList args{"sweep",
                     QString::fromStdString(SourcePath(Example1)),
                     "--settings",
                     program.SettingsPath(),
                     "--no-autosave",
                     "--decimal",
                     ".",
                     "--csv",
                     program.Path("cli.csv")};
    for (const QString& v : vary) args << "--vary" << v;
    QProcess cli;
    cli.setWorkingDirectory(program.folder.path());
    cli.start(KORVIX_CLI, args);
    if (!cli.waitForFinished(120000)) return {};
    return ReadAll(program.Path("cli.csv"));
}

// The chart's points on its lines and its failed points.
int LinePoints(const QChartView* chart, int line)
{
    return static_cast<int>(static_cast<QLineSeries*>(chart->chart()->series().at(line))->count());
}
int FailedPoints(const QChartView* chart)
{
    return static_cast<int>(static_cast<QScatterSeries*>(chart->chart()->series().back())->count());
}

// The case as it would be saved, but for the study kept with it.
std::vector<std::string> CaseLines(Program& program)
{
    SimulationCase copy = program.app->sim();
    copy.study = StudySettings{};
    ProgramSettings settings = program.app->settings();
    std::ostringstream messages;
    batch::BatchFrontend frontend(messages);
    Session session{copy, settings, program.app->regional(), frontend, program.clock};
    return SimulationFileLines(session, "case.kos");
}

}  // namespace

class StudyTest : public QObject {
    Q_OBJECT
private slots:
    void oneInputGivesTheSweepOfTheBatchProgram();
    void cancelKeepsThePointsDoneAndTheCase();
    void aSecondInputDrawsALinePerValue();
    void aTemplateCaseIsStudiedAsItStands();
};

void StudyTest::oneInputGivesTheSweepOfTheBatchProgram()
{
    Program program;
    ui::frmStudy& study = OpenStudy(program);
    // Feed 2's oxygen, named as on the Conditions page.
    SetInput(study, 1, 224, "1", "1.4", "0.05");
    QCOMPARE(study.cboInput(1)->currentText(), QString("Feed 2 Ratio [kmol]"));
    QVERIFY(study.SetOutputChecked("522", true));
    QVERIFY(study.SetOutputChecked("dry 503", true));
    QVERIFY(study.SetOutputChecked("cold-gas efficiency", true));

    // A step that is no number is refused with its input's name; nothing runs.
    study.txtStep(1)->setText("0,05x");
    QTest::mouseClick(study.findChild<QPushButton*>("cmdRunStudy"), Qt::LeftButton);
    QVERIFY(!study.Running());
    QCOMPARE(program.frontend.messages.back(), std::string("Feed 2 Ratio [kmol]: \"0,05x\" is not a number."));
    study.txtStep(1)->setText("0.05");

    auto* run = program.window().findChild<QPushButton*>("cmdRun");
    auto* file = program.Find<QMenu>("mnuFile");
    bool lockedWhileRunning = false;
    QVERIFY(RunToEnd(study, [&] { lockedWhileRunning = !run->isEnabled() && !file->menuAction()->isEnabled(); }));
    QVERIFY(lockedWhileRunning);
    QVERIFY(run->isEnabled());
    QVERIFY(file->menuAction()->isEnabled());

    // One point per sweep point on each chart: on its line, or marked as failed.
    QCOMPARE(study.rowsReceived(), std::size_t{9});
    QCOMPARE(study.charts().size(), std::size_t{3});
    for (const QChartView* chart : study.charts()) {
        QCOMPARE(chart->chart()->series().size(), 2);  // the line and the failed points
        QCOMPARE(LinePoints(chart, 0) + FailedPoints(chart), 9);
    }
    QVERIFY(LinePoints(study.charts()[0], 0) > 0);
    QCOMPARE(study.tblStudy()->rowCount(), 9);
    QCOMPARE(study.tblStudy()->horizontalHeaderItem(1)->text(), QString("Product 1 Temperature [°C]"));
    QVERIFY(study.lblProgress()->text().startsWith("9 of 9 points done"));

    QVERIFY(study.ExportCsv(program.Path("study.csv").toStdString()));
    const QByteArray batch = BatchSweep(program, {"224=1:1.4:0.05"});
    QVERIFY(!batch.isEmpty());
    QCOMPARE(ReadAll(program.Path("study.csv")), batch);

    // The study is kept with the case, to be saved with it.
    QCOMPARE(program.app->sim().study.inputs.size(), std::size_t{1});
    QCOMPARE(program.app->sim().study.outputs.size(), std::size_t{3});
    QVERIFY(program.app->caseChanged());
}

void StudyTest::cancelKeepsThePointsDoneAndTheCase()
{
    Program program;
    ui::frmStudy& study = OpenStudy(program);
    // 9 lines of 11 points, one block each, run one after another.
    study.SetJobs(1);
    SetInput(study, 1, 224, "1", "1.4", "0.05");
    SetInput(study, 2, 324, "0.25", "0.45", "0.02");
    QVERIFY(study.SetOutputChecked("H2/CO 5", true));
    const std::vector<std::string> before = CaseLines(program);

    QVERIFY(RunToEnd(study, [&] {
        // Cancel once the first block's rows are in.
        for (int waited = 0; study.rowsReceived() == 0 && waited < 60000; waited += 5) QTest::qWait(5);
        study.Cancel();
    }));
    const std::size_t rows = study.rowsReceived();
    QVERIFY(rows >= 11);
    QVERIFY(rows < 99);
    QVERIFY(study.lblProgress()->text().startsWith("Cancelled after"));
    QCOMPARE(CaseLines(program), before);

    // The file: the rows done as the whole sweep has them, then the interrupted point and the
    // line that says the file is incomplete.
    QVERIFY(study.ExportCsv(program.Path("study.csv").toStdString()));
    const QList<QByteArray> lines = ReadAll(program.Path("study.csv")).split('\n');
    const QList<QByteArray> whole = BatchSweep(program, {"224=1:1.4:0.05", "324=0.25:0.45:0.02"}).split('\n');
    QCOMPARE(lines.size(),
             static_cast<qsizetype>(2 + rows + 2));  // captions, units, rows, end, nothing after the last CR LF
    const qsizetype done = static_cast<qsizetype>(rows) - 1;
    QCOMPARE(lines.mid(0, 2 + done), whole.mid(0, 2 + done));
    QVERIFY(lines[2 + done].contains(",interrupted,"));
    QCOMPARE(lines[3 + done], QByteArray("Incomplete file: the sweep was interrupted after " +
                                         QByteArray::number(done) + " of 99 points\r"));
}

void StudyTest::aSecondInputDrawsALinePerValue()
{
    Program program;
    ui::frmStudy& study = OpenStudy(program);
    SetInput(study, 1, 224, "1.1", "1.3", "0.1");
    SetInput(study, 2, 324, "0.3", "0.4", "0.05");
    QVERIFY(study.SetOutputChecked("522", true));
    QVERIFY(study.SetOutputChecked("carbon activity", true));
    QVERIFY(RunToEnd(study));
    QCOMPARE(study.rowsReceived(), std::size_t{9});
    for (const QChartView* chart : study.charts()) {
        const QList<QAbstractSeries*> series = chart->chart()->series();
        QCOMPARE(series.size(), 4);
        QCOMPARE(series[0]->name(), QString("Feed 3 Ratio [kmol] = 0.3"));
        QCOMPARE(series[2]->name(), QString("Feed 3 Ratio [kmol] = 0.4"));
        QCOMPARE(LinePoints(chart, 0) + LinePoints(chart, 1) + LinePoints(chart, 2) + FailedPoints(chart), 9);
    }

    // The charts as pictures, and the settings as the window shows them again.
    QVERIFY(study.ExportPicture(program.Path("study.png").toStdString()));
    QVERIFY(ReadAll(program.Path("study.png")).startsWith("\x89PNG"));
    QVERIFY(study.ExportPicture(program.Path("study.svg").toStdString()));
    QVERIFY(ReadAll(program.Path("study.svg")).contains("<svg"));
    study.txtFrom(2)->setText("9");
    study.ShowStudy();
    QCOMPARE(study.txtFrom(2)->text(), QString("0.3"));
    QCOMPARE(study.cboInput(2)->currentData().toInt(), 324);
}

// From nothing to a plotted oxygen study: a new case from the coal template, then the study
// window alone, without a look at the Conditions or Functions pages.
void StudyTest::aTemplateCaseIsStudiedAsItStands()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    QTimer::singleShot(0, []() {
        auto* dialog = qobject_cast<ui::frmTemplate*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->findChild<QListWidget*>("lstTemplates")->setCurrentRow(0);  // coal, oxygen and steam
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    program.Menu("mnuNewFromTemplate")->trigger();
    QVERIFY(program.frontend.messages.empty());

    program.Menu("mnuSensitivityStudy")->trigger();
    ui::frmStudy* study = window.findChild<ui::frmStudy*>();
    QVERIFY(study);
    QComboBox* input = study->cboInput(1);
    input->setCurrentIndex(input->findText("Feed 2 Ratio [kmol]"));
    QCOMPARE(input->currentData().toInt(), 224);
    study->txtFrom(1)->setText("1.6");
    study->txtTo(1)->setText("2");
    study->txtStep(1)->setText("0.1");
    QVERIFY(study->SetOutputChecked("522", true));
    QVERIFY(RunToEnd(*study));

    QCOMPARE(study->rowsReceived(), std::size_t{5});
    QCOMPARE(study->charts().size(), std::size_t{1});
    QCOMPARE(LinePoints(study->charts()[0], 0), 5);
    QCOMPARE(FailedPoints(study->charts()[0]), 0);
    QVERIFY(study->lblProgress()->text().startsWith("5 of 5 points done, 0 failed"));
}

QTEST_MAIN(StudyTest)
#include "StudyTest.moc"
