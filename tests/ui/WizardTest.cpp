// The calculation-type wizard: what it shows of the case, its buttons page by page, Run only on
// page 3, and Run starting the run of the case.
#include "support/SessionBench.h"
#include "ui/frmRun.h"
#include <QtTest>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace korvix;

namespace {

// Enabled state of Cancel, << Back, Next >>, Run.
QString Buttons(const ui::frmRun& w)
{
    QString state;
    for (QPushButton* button : w.cmd) state += button->isEnabled() ? '1' : '0';
    return state;
}

int VisiblePage(const ui::frmRun& w)
{
    int page = -1, shown = 0;
    for (int p = 0; p < 4; ++p)
        if (w.fraRun[static_cast<std::size_t>(p)]->isVisible()) page = p, ++shown;
    return shown == 1 ? page : -1;
}

}  // namespace

class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void emptyCaseShowsZerosAndMinus273()
    {
        test::SessionBench b;
        ui::frmRun w(b.session);
        w.Activate();
        QCOMPARE(w.txtRun.all().size(), std::size_t(14 + 13 + 4));
        QCOMPARE(w.lblRun.all().size(), std::size_t(4));
        for (int index : {112, 205, 208, 211, 301}) QCOMPARE(w.txtRun(index)->text().trimmed(), QString("-273.15"));
        for (int index : {101, 110, 114, 207, 303, 304}) QCOMPARE(w.txtRun(index)->text().trimmed(), QString("0.0000"));
        for (int index : {113, 201, 204, 206, 302}) QCOMPARE(w.txtRun(index)->text().trimmed(), QString("0.00"));
        QCOMPARE(w.txtRun(111)->text().trimmed(), QString("0000"));
        QCOMPARE(w.lblRun(101)->text().trimmed(), QString("0.0000"));
        QCOMPARE(w.lblRun(202)->text().trimmed(), QString("0.00"));
    }

    // Page 1's rows against the quantity each shows, on a fuel whose every value differs: the
    // proximate and ultimate analyses on the MAF basis with their totals, the LHV and Feed 1.
    void fuelRowsShowTheirOwnQuantities()
    {
        test::SessionBench b;
        FuelProperties& fuel = b.sim.fuel;
        for (int i = 1; i <= 4; ++i) fuel.proximate[static_cast<std::size_t>(i)][BasisMAF] = 0.1 + 0.01 * i;
        for (int i = 1; i <= 6; ++i) fuel.ultimate[static_cast<std::size_t>(i)][BasisMAF] = 0.2 + 0.01 * i;
        fuel.lhvEntered = 23456;
        b.sim.stream[1].T = ToKelvin(123.45);
        b.sim.stream[1].P = 4.56;
        b.sim.stream[1].ratio = 0.789;
        ui::frmRun w(b.session, {});
        w.Activate();
        const std::pair<int, const char*> boxes[] = {
            {101, "0.1100"}, {102, "0.1200"}, {103, "0.1300"}, {104, "0.1400"},  // FC, VM, moisture, ash
            {105, "0.2100"}, {106, "0.2200"}, {107, "0.2300"}, {108, "0.2400"}, {109, "0.2500"},
            {110, "0.2600"}, {111, "23456"},  {112, "123.45"}, {113, "4.56"},   {114, "0.7890"},
        };
        for (const auto& [index, text] : boxes) QCOMPARE(w.txtRun(index)->text().trimmed(), QString(text));
        QCOMPARE(w.lblRun(101)->text().trimmed(), QString("0.5000"));  // 0.11 + 0.12 + 0.13 + 0.14
        QCOMPARE(w.lblRun(102)->text().trimmed(), QString("1.4100"));  // 0.21 + ... + 0.26
    }

    void buttonsPageByPageAndRunFromPageThree()
    {
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        int runs = 0;
        ui::frmRun w(b.session);
        connect(&w, &ui::frmRun::runRequested, this, [&] {
            ++runs;
            QVERIFY(b.Run());
        });
        w.Activate();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The case's values: Feed 2 is 95 % oxygen at 25 °C, the fuel on the MAF basis.
        QCOMPARE(w.txtRun(201)->text().trimmed(), QString("0.95"));
        QCOMPARE(w.txtRun(205)->text().trimmed(), QString("25.00"));
        QCOMPARE(w.lblRun(101)->text().trimmed(), QString("1.0000"));

        QCOMPARE(VisiblePage(w), 0);
        QCOMPARE(Buttons(w), QString("1010"));
        const QString afterNext[] = {"1110", "1110", "1101"};
        // Paging keeps the window's size.
        QApplication::processEvents();
        const QSize size = w.size();
        for (int p = 1; p <= 3; ++p) {
            QTest::mouseClick(w.cmd[2], Qt::LeftButton);
            QCOMPARE(VisiblePage(w), p);
            QCOMPARE(Buttons(w), afterNext[p - 1]);
            QApplication::processEvents();
            QCOMPARE(w.size(), size);
        }
        // Back from page 3 takes Run away again; forward once more brings it back.
        QTest::mouseClick(w.cmd[1], Qt::LeftButton);
        QCOMPARE(VisiblePage(w), 2);
        QCOMPARE(Buttons(w), QString("1110"));
        QTest::mouseClick(w.cmd[1], Qt::LeftButton);
        QTest::mouseClick(w.cmd[1], Qt::LeftButton);
        QCOMPARE(VisiblePage(w), 0);
        QCOMPARE(Buttons(w), QString("1010"));
        for (int p = 1; p <= 3; ++p) QTest::mouseClick(w.cmd[2], Qt::LeftButton);

        // Typed text is lost: the run uses the case, and the wizard shows the case as solved.
        w.txtRun(205)->setText("900");
        const QString before = w.txtRun(301)->text();
        QTest::mouseClick(w.cmd[3], Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(b.sim.solved);
        QCOMPARE(b.sim.stream[2].T, 298.15);
        QVERIFY(w.isVisible());  // the wizard stays open
        QCOMPARE(w.txtRun(205)->text().trimmed(), QString("25.00"));
        QVERIFY(w.txtRun(301)->text() != before);  // Product 1's temperature, solved
        QCOMPARE(w.txtRun(301)->text().trimmed(), QString("1456.69"));
        QTest::mouseClick(w.cmd[0], Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(WizardTest)
#include "WizardTest.moc"
