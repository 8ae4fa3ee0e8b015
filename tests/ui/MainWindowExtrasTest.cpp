// The fuel window, the wizard, printing, help and the plots reached from the main window of the
// running program, with its real message boxes answered by a timer.
#include "support/SessionBench.h"
#include "casemodel/StartUp.h"
#include "files/SimulationPrint.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include "ui/ReportPrinter.h"
#include "ui/RunPlots.h"
#include "ui/GridBox.h"
#include "ui/frmCoal.h"
#include "ui/frmKorvix.h"
#include "ui/frmRun.h"
#include <QTemporaryDir>
#include <QtTest>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

using namespace korvix;

class MainWindowExtrasTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_home;
    QStringList m_boxes;  // texts of the message boxes answered
    QTimer m_answer;
    test::FakeClock m_clock;
    ui::QtFrontend m_frontend;
    std::unique_ptr<ui::KorvixApp> m_app;
    int m_printed = 0;

    ui::frmKorvix& Main() { return *m_app->mainWindow(); }
    void Trigger(const char* action)
    {
        QAction* item = Main().findChild<QAction*>(action);
        QVERIFY2(item, action);
        item->trigger();
    }

private slots:
    void initTestCase()
    {
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());  // the autosaves of a run go here
        // Every message box is answered with its default button, and its text kept; the question
        // whether to save a changed case before another replaces it is answered No (its default,
        // Yes, would write over the example).
        connect(&m_answer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxes << box->text();
                if (box->text().startsWith("Save changes to")) box->button(QMessageBox::No)->click();
                else box->defaultButton() ? box->defaultButton()->click() : box->accept();
            }
        });
        m_answer.start(20);
        ui::SetPrintDialogStep([this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QString("print%1.pdf").arg(++m_printed)));
            return true;
        });

        ProgramSettings settings = test::CoalCaseSettings();
        const std::string ini = m_dir.filePath("korvix.ini").toStdString();
        QVERIFY(WriteSettingsFile(settings, ini, StartUp()));
        Regional regional;
        m_app = std::make_unique<ui::KorvixApp>(m_frontend, m_clock, regional, SettingsLocation{ini, ini});
        m_app->Confirm();
        QVERIFY(m_app->mainWindow());
    }
    void cleanupTestCase()
    {
        m_app.reset();
        ui::SetPrintDialogStep({});
        QDir::setCurrent(m_home);
    }

    void wizardRunsTheCaseAndThePlotsShowTheRun()
    {
        Main().OpenRecentFile(test::SourcePath("examples/01-coal-gasifier.kos"));
        Trigger("mnuCalcCoal");
        auto* wizard = Main().findChild<ui::frmRun*>();
        QVERIFY(wizard && wizard->isVisible());
        for (int p = 1; p <= 3; ++p) QTest::mouseClick(wizard->cmd[2], Qt::LeftButton);
        m_boxes.clear();
        QTest::mouseClick(wizard->cmd[3], Qt::LeftButton);
        const SimulationCase& sim = m_app->sim();
        QVERIFY(sim.solved);
        QVERIFY(m_boxes.contains("Checking of input complete, no errors found..."));
        QVERIFY(QFile::exists("LAST.kos"));

        auto* convergence = Main().findChild<ui::ConvergencePlot*>();
        auto* composition = Main().findChild<ui::CompositionChart*>();
        QVERIFY(convergence && composition);
        QCOMPARE(convergence->chiSeries()->count(), sim.iterationCount);
        QCOMPARE(composition->wetBars()->count(), int(StreamComposition(sim, Product1).size()));

        // A case whose check fails (one target function fewer than unknowns) leaves both empty.
        for (int e = 1; e <= EquationCount; ++e)
            if (m_app->sim().equationTick[static_cast<std::size_t>(e)]) {
                m_app->sim().equationTick[static_cast<std::size_t>(e)] = false;
                break;
            }
        Main().GetListE();
        QTest::mouseClick(wizard->cmd[3], Qt::LeftButton);
        QVERIFY(!sim.solved);
        QCOMPARE(convergence->chiSeries()->count(), 0);
        QCOMPARE(composition->wetBars()->count(), 0);
        wizard->hide();
    }

    void fuelWindowFromTheEditMenuAndItsCancel()
    {
        Main().OpenRecentFile(test::SourcePath("examples/01-coal-gasifier.kos"));
        const double fixedCarbon = m_app->sim().fuel.proximate[1][0];
        Trigger("mnuEditCoal");
        auto* coal = Main().findChild<ui::frmCoal*>();
        QVERIFY(coal && coal->isVisible());
        QCOMPARE(coal->windowTitle(), QString("Coal for Stream 1"));
        m_app->sim().fuel.proximate[1][0] = 0.99;  // as an entry would
        QTest::mouseClick(coal->cmdCancel, Qt::LeftButton);
        QVERIFY(!coal->isVisible());
        QCOMPARE(m_app->sim().fuel.proximate[1][0], fixedCarbon);

        // The fuel window's Print recalculates the fuel and prints it, one job.
        Trigger("mnuEditCoal");
        const int before = m_printed;
        coal->findChild<QAction*>("mnuPrint")->trigger();
        QCOMPARE(m_printed, before + 1);
        QVERIFY(m_app->sim().fuelCalculated);
        coal->Exit();

        // A fuel file opened from the recent-files list refreshes the window and shows it, the
        // result columns empty until the next Calculate.
        Main().OpenRecentFile(test::SourcePath("examples/06-bituminous-coal.kof"));
        QVERIFY(coal->isVisible());
        QCOMPARE(coal->windowTitle(), QString("Coal for Stream 1 [06-bituminous-coal]"));
        QCOMPARE(coal->txtCoal(102)->text().trimmed(), QString("0.4500"));
        QVERIFY(coal->lblCoal(208)->text().isEmpty());
        coal->Exit();
    }

    void printCommandsAndHelp()
    {
        Main().OpenRecentFile(test::SourcePath("examples/01-coal-gasifier.kos"));
        m_boxes.clear();
        const int before = m_printed;
        Trigger("mnuPrintSimulation");
        Trigger("mnuPrintCoal");
        QCOMPARE(m_printed, before + 2);
        QVERIFY(QFile::exists(m_dir.filePath(QString("print%1.pdf").arg(m_printed))));
        QVERIFY(m_boxes.isEmpty());

        // The test program has no guide beside it: Help says where it looked.
        Trigger("mnuHelp");
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes[0].startsWith("The user guide user-guide.md was not found."));
    }
};

QTEST_MAIN(MainWindowExtrasTest)
#include "MainWindowExtrasTest.moc"
