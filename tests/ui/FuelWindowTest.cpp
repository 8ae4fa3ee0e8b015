// The fuel window driven as a user would: typing into its boxes and leaving them, the lists, the
// buttons and menus, Escape, and Cancel after the window was opened a second time.
#include "support/SessionBench.h"
#include "files/FuelFile.h"
#include "ui/GridBox.h"
#include "ui/frmCoal.h"
#include <QtTest>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

using namespace korvix;

class FuelWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SessionBench> b;
    std::unique_ptr<ui::frmCoal> w;
    QStringList doors;  // what the window signalled to the rest of the program

    void Record()
    {
        connect(w.get(), &ui::frmCoal::redrawRequested, this, [this] { doors << "redrawMain"; });
        connect(w.get(), &ui::frmCoal::protectedRedrawRequested, this, [this] { doors << "redrawMainProtected"; });
        connect(w.get(), &ui::frmCoal::fileDialogRequested, this,
                [this](ui::FileDialogMode mode) { doors << QString::fromStdString(ui::ModeCaption(mode)); });
        connect(w.get(), &ui::frmCoal::printRequested, this, [this] { doors << "printFuelReport"; });
    }

    void Show()
    {
        w->UpdateCoal();
        w->ShowWindow();
        // The offscreen platform does not activate a window shown again by itself.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // Types text into a box and leaves it with Tab.
    void Type(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
        if (auto* list = qobject_cast<QComboBox*>(box)) list->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Picks a list item and leaves the list.
    void Pick(QComboBox* list, int position)
    {
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        list->setCurrentIndex(position);
        QTest::keyClick(list, Qt::Key_Tab);
    }
    QString Label(int index) { return w->lblCoal(index)->text().trimmed(); }
    // The example fuel read as the file dialog's "Open Coal file" reads it.
    void OpenExampleFuel()
    {
        SimulationCase& sim = b->sim;
        sim.fuelCalculated = false;
        ResetFuelData(sim);
        int s = 1;
        std::string path = test::SourcePath("examples/06-bituminous-coal.kof");
        QVERIFY(ReadFuelFile(b->session, s, path, "").complete);
        w->UpdateCoal();
    }
    QStringList Messages()
    {
        QStringList list;
        for (const std::string& m : b->frontend.messages()) list << QString::fromStdString(m);
        return list;
    }

private slots:
    void init()
    {
        b = std::make_unique<test::SessionBench>();
        doors.clear();
        w = std::make_unique<ui::frmCoal>(b->session);
        Record();
    }
    void cleanup()
    {
        w.reset();
        b.reset();
    }

    void typedValuesAreStoredAndTotalled()
    {
        Show();
        b->sim.solved = true;
        Type(w->txtCoal(102), "0.5");
        QCOMPARE(b->sim.fuel.proximate[1][0], 0.5);
        QCOMPARE(Label(106), QString("0.5000"));
        QVERIFY(!b->sim.solved);
        QVERIFY(Messages().isEmpty());

        // Text is refused once, on leaving; it stays in the box, marked, and nothing is stored.
        Type(w->txtCoal(103), "abc");
        QCOMPARE(Messages(), QStringList{"Value of Coal is non-numeric"});
        QCOMPARE(w->txtCoal(103)->text(), QString("abc"));
        QVERIFY(w->txtCoal(103)->refused());
        QCOMPARE(b->sim.fuel.proximate[2][0], 0.0);

        // An ultimate value typed under "MF" is the entered value and the MF column's.
        Pick(w->cboUlt, 2);
        QCOMPARE(b->sim.ultimateBasis, int(BasisMF));
        Type(w->txtCoal(108), "0.7");
        QCOMPARE(b->sim.fuel.ultimate[1][0], 0.7);
        QCOMPARE(b->sim.fuel.ultimate[1][BasisMF], 0.7);
        QCOMPARE(w->cboUlt->currentText(), QString("MF"));

        // Choosing "AR" for the ultimate analysis leaves the proximate basis alone.
        Pick(w->cboProx, 1);
        Pick(w->cboUlt, 3);
        QCOMPARE(b->sim.ultimateBasis, int(BasisAR));
        QCOMPARE(b->sim.proximateBasis, int(BasisAF));

        // A fuel type typed that is none of the items.
        b->frontend.calls.clear();
        Type(w->cboFuelType, "Wood");
        QCOMPARE(Messages(), QStringList{"Illegal fuel type"});
        QCOMPARE(QString::fromStdString(b->sim.fuel.fuelType), QString("Coal"));
        Pick(w->cboFuelType, 1);
        QCOMPARE(QString::fromStdString(b->sim.fuel.fuelType), QString("Oil"));
        QCOMPARE(w->windowTitle(), QString("Oil for Stream 1"));
    }

    void calculateShowsTheFourBasesAndCorrelationsOfTheFuelReport()
    {
        OpenExampleFuel();
        Show();
        // Right after a fuel file is read the result columns stay empty.
        QCOMPARE(Label(208), QString());
        QCOMPARE(w->txtCoal(102)->text().trimmed(), QString("0.4500"));
        QCOMPARE(w->txtCoal(116)->text(), QString("34500"));

        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        QVERIFY(Messages().isEmpty());
        QVERIFY(b->sim.fuelCalculated);
        // Rows of the window against the lines korvix-cli fuel prints (report lines 1..26 first):
        // proximate rows 2..6 are lines 2..5 and 7, ultimate rows 8..14 lines 10..15 and 17.
        QProcess cli;
        cli.start(KORVIX_CLI, {"fuel", QString::fromStdString(test::SourcePath("examples/06-bituminous-coal.kof")),
                               "--decimal", "."});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
        QVERIFY(printed.size() > 26);
        const std::pair<int, int> rows[] = {{2, 2},  {3, 3},   {4, 4},   {5, 5},   {6, 7},   {8, 10},
                                            {9, 11}, {10, 12}, {11, 13}, {12, 14}, {13, 15}, {14, 17}};
        for (const auto& [r, n] : rows) {
            const QString& line = printed[n - 1];
            for (int k = 2; k <= 5; ++k) {
                QString expected = line.mid(10 * k + 10, 10).trimmed();
                if (expected == "0.0000" && r != 6 && r != 14) expected = "0";
                QVERIFY2(Label(100 * k + r) == expected, qPrintable(QString("lblCoal(%1)").arg(100 * k + r)));
            }
        }
        QCOMPARE(Label(208), QString("0.8400"));
        // The correlations to the kJ/kg, and as percentages of correlation 2.
        for (const auto& [index, n] : {std::pair{316, 20}, std::pair{416, 21}}) {
            const double report = printed[n - 1].mid(28, 9).toDouble();
            QVERIFY(report > 20000);
            QVERIFY(qAbs(Label(index).toDouble() - report) <= 0.5);
        }
        QCOMPARE(Label(417), QString("100.000"));
        QVERIFY(!Label(217).isEmpty());
        QVERIFY(!Label(317).isEmpty());
    }

    void specifyFillsFeedOneForACoalAndOnlyHidesForAGas()
    {
        OpenExampleFuel();
        Show();
        QTest::mouseClick(w->cmdSpecify, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(doors, QStringList{"redrawMainProtected"});
        const Stream& feed = b->sim.stream[1];
        QCOMPARE(feed.w[CompH2O], 0.08);
        QCOMPARE(feed.w[CompAsh], 0.12);
        QCOMPARE(feed.w[CompFuel], 0.45 + 0.35);
        QVERIFY(feed.x[CompFuel] > 0);

        // A gas: Feed 1 stays as it is, from the menu and from Escape alike.
        ResetStream(b->sim, 1, b->frontend);
        for (int way = 0; way < 2; ++way) {
            doors.clear();
            Show();
            Pick(w->cboFuelType, 2);
            if (way == 0) w->findChild<QAction*>("mnuSpecify")->trigger();
            else QTest::keyClick(w.get(), Qt::Key_Escape);
            QVERIFY(!w->isVisible());
            QCOMPARE(doors, QStringList{"redrawMainProtected"});
            QCOMPARE(b->sim.stream[1].w[CompFuel], 0.0);
        }
    }

    void resetEmptiesEverythingAndCalculateThenReportsTheSum()
    {
        OpenExampleFuel();
        Show();
        w->Calculate();
        QTest::mouseClick(w->cmdReset, Qt::LeftButton);
        QCOMPARE(w->cboProx->currentText(), QString("AR"));
        QCOMPARE(w->cboUlt->currentText(), QString("AR"));
        for (const auto& [index, box] : w->txtCoal.all())
            QVERIFY2(box->text().isEmpty(), qPrintable(QString::number(index)));
        for (const auto& [index, label] : w->lblCoal.all())
            QVERIFY2(label->text().isEmpty(), qPrintable(QString::number(index)));
        QCOMPARE(b->sim.fuel.proximate[1][0], 0.0);
        QCOMPARE(b->sim.fuel.lhvEntered, 0.0);
        QVERIFY(Messages().isEmpty());

        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{"Proximate analysis error: sum of mass fractions =  0 <> 1.0"});
        QVERIFY(!b->sim.fuelCalculated);
    }

    void cancelPutsBackWhatWasThereWhenTheWindowOpened()
    {
        Show();
        Type(w->txtCoal(102), "0.3");
        w->Exit();  // the entry stays
        QCOMPARE(doors, QStringList{"redrawMain"});

        // The second opening: Cancel gives back the 0.3 entered since the window was created.
        Show();
        Type(w->txtCoal(102), "0.6");
        Pick(w->cboProx, 0);
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(b->sim.fuel.proximate[1][0], 0.3);
        QCOMPARE(b->sim.proximateBasis, 0);
        QCOMPARE(doors.back(), QString("redrawMainProtected"));
    }

    void cancelPutsBackTheCalculatedColumnsAndCorrelations()
    {
        OpenExampleFuel();
        Show();
        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        w->Exit();
        Show();  // Cancel's copy holds the calculated fuel
        const QString column = Label(202), correlation = Label(316);
        QVERIFY(!column.isEmpty() && !correlation.isEmpty());
        // An entry that breaks the sum: Calculate refuses it and empties the columns.
        Type(w->txtCoal(102), "0.9");
        QTest::mouseClick(w->cmdCalculate, Qt::LeftButton);
        QCOMPARE(Label(202), QString());
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(b->sim.fuelCalculated);
        Show();
        QCOMPARE(Label(202), column);
        QCOMPARE(Label(316), correlation);
    }

    void fileMenuGoesThroughTheFileDialogAndPrinter()
    {
        OpenExampleFuel();
        Show();
        w->findChild<QAction*>("mnuOpen")->trigger();
        w->findChild<QAction*>("mnuSave")->trigger();
        QVERIFY(b->sim.fuelCalculated);  // saved as calculated
        b->sim.fuelCalculated = false;
        w->findChild<QAction*>("mnuPrint")->trigger();
        QVERIFY(b->sim.fuelCalculated);
        QCOMPARE(doors, (QStringList{"Open Coal file", "Save Coal file", "printFuelReport"}));
    }
};

QTEST_MAIN(FuelWindowTest)
#include "FuelWindowTest.moc"
