// Menu commands of the main window driven as a user would: Edit › Clear Simulation and Clear
// Coal, Tools › View Jacobian, File › Open Stream file and Print Stream (both ask the stream
// first), and closing the fuel window.
#include "UiFixture.h"
#include "files/PrintPages.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "ui/GridBox.h"
#include "ui/ReportPrinter.h"
#include "ui/frmCoal.h"
#include "ui/frmSaveAs.h"
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

using namespace korvix;
using namespace korvix::test;

namespace {

const std::string Example1 = "examples/01-coal-gasifier.kos";

// Trims the text, so that padding in a box does not matter to the comparisons.
QString BoxText(Program& program, const QString& box) { return program.Find<ui::GridBox>(box)->text().trimmed(); }

// Adds up absolute values, so that entries of opposite sign cannot cancel and a sum of 0 means
// that every entry is 0.
double FuelSum(const SimulationCase& sim)
{
    double sum = 0;
    for (const auto& row : sim.fuel.proximate)
        for (const double v : row) sum += std::fabs(v);
    for (const auto& row : sim.fuel.ultimate)
        for (const double v : row) sum += std::fabs(v);
    return sum;
}

double FractionSum(const Stream& st)
{
    double sum = 0;
    // Components are numbered from 1, so element 0 of x is left out.
    for (int c = 1; c <= ComponentCount; ++c) sum += std::fabs(st.x[static_cast<std::size_t>(c)]);
    return sum;
}

// The non-empty lines of a PDF as pdftotext gives them, blanks collapsed.
QStringList PdfLines(const QString& pdf)
{
    QProcess process;
    // The final "-" sends the text to standard output instead of a file, and -layout keeps the
    // columns of one printed line together on one line.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A missing pdftotext, a run over 30 seconds and an error code all give an empty list, which
    // the caller has to check for.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    QStringList lines;
    // Pages are parted by form feeds, so these split the text as well; otherwise the first line of
    // a page would carry one.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression("[\n\f]")))
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    return lines;
}

}  // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void clearSimulationAsksForAChangedCaseThenEmptiesIt();
    void clearCoalEmptiesTheFuelAndFeedOneOnly();
    void viewJacobianShowsThePatternOfTheLastRun();
    void openStreamAsksTheStreamThenReadsTheFileChosen();
    void printStreamPrintsTheStreamAsked();
    void closingTheFuelWindowKeepsItsEntriesAndRedrawsTheMainWindow();
};

void MenuCommandsTest::clearSimulationAsksForAChangedCaseThenEmptiesIt()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    const SimulationCase& sim = program.app->sim();
    QVERIFY(sim.nV > 0);
    // Typing through the box, rather than setting the pressure in the case, is what marks the case
    // as changed and so brings up the question.
    TypeOverAndLeave(program, "txtCond_202", "31");
    QCOMPARE(sim.stream[2].P, 31.0);
    QVERIFY(program.app->caseChanged());

    // Cancel keeps everything.
    program.frontend.yesNoCancelAnswers = {Answer::Cancel};
    program.Menu("mnuClearSimulation")->trigger();
    QCOMPARE(program.frontend.questions, std::vector<std::string>{"Save changes to 01-coal-gasifier?"});
    QCOMPARE(sim.stream[2].P, 31.0);
    QVERIFY(sim.nV > 0);
    // The file name is checked too, since a clear that stopped half way could keep the numbers and
    // lose the name.
    QVERIFY(!sim.fileName.empty());

    // No: the case, every stream, the fuel and the lists are empty, and so is the window.
    program.frontend.yesNoCancelAnswers = {Answer::No};
    program.Menu("mnuClearSimulation")->trigger();
    QCOMPARE(program.frontend.questions.size(), std::size_t{2});
    QCOMPARE(sim.nV, 0);
    QCOMPARE(sim.nE, 0);
    QVERIFY(sim.fileName.empty());
    QVERIFY(sim.simulationName.empty());
    for (int s = 1; s <= StreamCount; ++s) {
        QCOMPARE(sim.stream[s].P, 0.0);
        QCOMPARE(FractionSum(sim.stream[s]), 0.0);
    }
    QCOMPARE(FuelSum(sim), 0.0);
    // Clearing changes everything in the case, yet the empty case counts as unchanged. The last
    // part of this test relies on that: the count of questions stays at 2.
    QVERIFY(!program.app->caseChanged());
    QCOMPARE(BoxText(program, "txtCond_202"), QString("0"));
    QVERIFY(!window.windowTitle().endsWith("*"));
    QVERIFY(!window.windowTitle().contains("01-coal-gasifier"));

    // An empty case is cleared without a question.
    program.Menu("mnuClearSimulation")->trigger();
    QCOMPARE(program.frontend.questions.size(), std::size_t{2});
}

void MenuCommandsTest::clearCoalEmptiesTheFuelAndFeedOneOnly()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    const SimulationCase& sim = program.app->sim();
    QVERIFY(FuelSum(sim) > 0);
    QVERIFY(FractionSum(sim.stream[1]) > 0);
    // A copy taken before the command. sim refers to the live case, so after the clear there would
    // be nothing left to compare with.
    const Stream oxygen = sim.stream[2];

    program.Menu("mnuClearCoal")->trigger();
    // The case has just been opened and not edited, and clearing the fuel asks nothing. It does
    // mark the case as changed, so a later command can still offer to save it.
    QVERIFY(program.frontend.questions.empty());
    QCOMPARE(FuelSum(sim), 0.0);
    QCOMPARE(FractionSum(sim.stream[1]), 0.0);
    // Feed 1 is the stream that belongs to the fuel, so its pressure and composition go with it,
    // while the oxygen in feed 2 must stay as it was.
    QCOMPARE(sim.stream[1].P, 0.0);
    QCOMPARE(sim.stream[2].P, oxygen.P);
    QCOMPARE(sim.stream[2].x[CompO2], oxygen.x[CompO2]);
    QVERIFY(sim.nV > 0);  // the ticks stay
    QVERIFY(program.app->caseChanged());
    QVERIFY(window.windowTitle().endsWith("*"));
    QCOMPARE(BoxText(program, "txtCond_102"), QString("0"));
    QCOMPARE(BoxText(program, "txtCond_202"), QString("30.00"));
}

// Example 1 with the SO2 balance in place of the Ar balance: no unknown moves SO2, the Jacobian
// has a row of zeros, and the run ends pointing to View Jacobian.
void MenuCommandsTest::viewJacobianShowsThePatternOfTheLastRun()
{
    // The pattern the core gives for the first Jacobian of that case.
    SessionBench b;
    QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
    // The swap below relies on this starting state. The tick boxes in the window are toggled, so
    // if the example had other ticks the same clicks would do the opposite.
    QVERIFY(b.sim.equationTick[CompAr] && !b.sim.equationTick[CompSO2]);
    b.sim.equationTick[CompAr] = false;
    // One balance is exchanged for another, so there are still as many target functions as
    // unknowns, and the run gets past the input check to the solver.
    b.sim.equationTick[CompSO2] = true;
    // The list of functions has to be rebuilt after ticks are changed directly in the case; in the
    // window the clicks see to that.
    GetListE(b.sim);
    const RunOutcome expected = RunCase(b.session, RunOptions{false, ""});
    QCOMPARE(expected.status, RunStatus::Aborted);
    const std::vector<std::string>& pattern = expected.display.jacobian.Jac;
    // The pattern has one line more than there are target functions.
    QCOMPARE(pattern.size(), std::size_t(b.sim.nE) + 1);

    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    program.Find<QCheckBox>(QString("chkFunc_%1").arg(CompAr))->click();
    program.Find<QCheckBox>(QString("chkFunc_%1").arg(CompSO2))->click();
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);
    QVERIFY(program.frontend.HasMessage(DivisionByZeroMessage));
    QVERIFY(!program.app->sim().solved);
    QVERIFY(program.Menu("mnuViewJacobian")->isEnabled());

    // Going to another page first makes sure that it is the menu command that brings up the
    // Jacobian page, not the run before it.
    window.SetTopFrame(ui::Page::Conditions);
    program.Menu("mnuViewJacobian")->trigger();
    QCOMPARE(window.CurrentPage(), ui::Page::Jacobian);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        auto* row = program.Find<QLabel>(QString("Jac_%1").arg(i));
        QVERIFY(row);
        // The expected lines come from a run of the same case without a window, so the test checks
        // that the window shows what the solver gives and does not depend on a fixed picture of
        // the matrix.
        QCOMPARE(row->text(), QString::fromStdString(pattern[i]));
        QVERIFY(row->isVisible());
    }
}

void MenuCommandsTest::openStreamAsksTheStreamThenReadsTheFileChosen()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    const SimulationCase& sim = program.app->sim();

    // Cancel at the stream number: no file dialog.
    program.Menu("mnuOpenStream")->trigger();
    QCOMPARE(program.frontend.prompts, std::vector<std::string>{"Enter Stream number (1 - 7):"});
    auto* dialog = window.findChild<ui::frmSaveAs*>();
    QVERIFY(!dialog || !dialog->isVisible());

    program.frontend.inputAnswers = {"3"};
    program.Menu("mnuOpenStream")->trigger();
    dialog = window.findChild<ui::frmSaveAs*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Open Feed file"));
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFileName"),
                     QString::fromStdString(SourcePath("examples/06-steam-30bar-350C.kog")));
    // Return in the name box accepts the dialog, and the file is read into the stream number given
    // before it opened.
    QTest::keyClick(dialog->findChild<QLineEdit*>("txtFileName"), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QVERIFY(program.frontend.messages.empty());
    // The file gives 350 °C, which the case holds as 623.15 K.
    QVERIFY(std::fabs(sim.stream[3].T - ToKelvin(350)) < 1e-9);
    QCOMPARE(sim.stream[3].P, 30.0);
    QCOMPARE(sim.stream[3].x[CompH2O], 1.0);
    QCOMPARE(sim.stream[2].P, 0.0);  // only the stream asked
    QCOMPARE(BoxText(program, "txtCond_302"), QString("30.00"));
}

void MenuCommandsTest::printStreamPrintsTheStreamAsked()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("stream.pdf");
    int printed = 0;
    // Stands in for the print dialog: it sends the job to a PDF in the temporary folder, counts
    // it, and returns true to let the printing go on.
    ui::SetPrintDialogStep([&](QPrinter& printer, QWidget*) {
        ++printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // The step above refers to local variables, so it must be removed before they go. As a
    // destructor this also happens when a failed check returns early.
    struct Reset {
        ~Reset() { ui::SetPrintDialogStep({}); }
    } reset;

    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    program.Menu("mnuPrintStream")->trigger();  // cancelled at the stream number
    QCOMPARE(printed, 0);

    program.frontend.inputAnswers = {"2"};
    program.Menu("mnuPrintStream")->trigger();
    QCOMPARE(printed, 1);
    QVERIFY(program.frontend.messages.empty());
    // Every line of Feed 2's report, in order; Feed 3's differ.
    const QStringList lines = PdfLines(pdf);
    QVERIFY(!lines.isEmpty());
    // The date is taken from the program's own clock, so that the expected report carries the same
    // date as the printed one.
    const std::string date = ui::SystemShortDate(program.clock.Now());
    const PrintDocument feed2 = StreamReportPrint(program.app->session(), 2, date);
    // The place reached in the PDF only moves forward, so the lines must appear in the order of
    // the report. Lines found in between are passed over.
    int at = 0;
    for (const PrintPage& page : feed2.pages)
        for (const PrintLine& line : page.lines) {
            // Blanks are collapsed here as in PdfLines, because the spacing that pdftotext gives
            // need not match that of the report.
            const QString wanted = QString::fromStdString(line.text).simplified();
            if (wanted.isEmpty()) continue;
            while (at < lines.size() && lines[at] != wanted) ++at;
            QVERIFY2(at < lines.size(), qPrintable("missing: " + wanted));
            // Steps past the line just matched, so a line that occurs twice in the report must
            // also be printed twice.
            ++at;
        }
    const PrintDocument feed3 = StreamReportPrint(program.app->session(), 3, date);
    bool differs = false;
    for (const PrintPage& page : feed3.pages)
        for (const PrintLine& line : page.lines)
            if (!lines.contains(QString::fromStdString(line.text).simplified())) differs = true;
    // At least one line of feed 3's report is absent from the PDF. If the two reports were alike,
    // the match above would not tell which stream was printed.
    QVERIFY(differs);
}

void MenuCommandsTest::closingTheFuelWindowKeepsItsEntriesAndRedrawsTheMainWindow()
{
    Program program;
    ui::frmKorvix& window = Shown(program);
    window.OpenRecentFile(SourcePath(Example1));
    SimulationCase& sim = program.app->sim();
    program.Menu("mnuEditCoal")->trigger();
    auto* coal = window.findChild<ui::frmCoal*>();
    QVERIFY(coal && coal->isVisible());
    // These are copies, so the comparison at the end would notice if closing the window rewrote or
    // cleared the fuel entries.
    const auto proximate = sim.fuel.proximate;
    const auto ultimate = sim.fuel.ultimate;

    // A change to the case while the fuel window is open shows in the main window once it closes.
    sim.stream[2].P = 7;
    // A change made directly in the case does not redraw anything, so the old 30.00 still stands.
    // That makes the 7.00 found later the work of the closing.
    QCOMPARE(BoxText(program, "txtCond_202"), QString("30.00"));
    // close() returns true only if the window accepts being closed.
    QVERIFY(coal->close());
    QVERIFY(!coal->isVisible());
    QCOMPARE(BoxText(program, "txtCond_202"), QString("7.00"));
    QVERIFY(sim.fuel.proximate == proximate);
    QVERIFY(sim.fuel.ultimate == ultimate);
    QVERIFY(program.frontend.messages.empty());
}

QTEST_MAIN(MenuCommandsTest)
#include "MenuCommandsTest.moc"
