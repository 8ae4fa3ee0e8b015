// A run from the main window of an operating point that the Newton iteration alone does not
// solve: the damped iteration solves it, the window shows its result, and Interrupt stops the
// damped iteration as it stops the first.
#include "UiFixture.h"
#include "solver/RunDriver.h"
#include "files/SimulationFile.h"
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace korvix;
using namespace korvix::test;

namespace {

// Example 1 with 2.17 kmol of oxygen, 0.37 kmol of steam and Product 1 at 10.7 bar: from the
// file's start values the Newton iteration converges in 19 iterations to CH4 -0.12.
// The case is written as a user would have saved it after typing the three values.
std::string WriteDampedCase(Program& program, ui::frmKorvix& window)
{
    window.OpenRecentFile(SourcePath("examples/01-coal-gasifier.kos"));
    SimulationCase& sim = program.app->sim();
    sim.stream[2].ratio = 2.17;
    sim.stream[3].ratio = 0.37;
    sim.stream[Product1].P = 10.7;
    std::string path = program.Path("damped.kos").toStdString();
    if (!WriteSimulationFile(program.app->session(), path).ok) qWarning("damped.kos not written");
    return path;
}

QString Label(Program& program, const QString& name)
{
    auto* label = program.Find<QLabel>(name);
    return label ? label->text() : QString();
}

}  // namespace

class DampedRunTest : public QObject {
    Q_OBJECT
private slots:
    void pointTheNewtonIterationMissesIsSolvedByTheDampedIteration();
    void interruptStopsTheDampedIteration();
};

void DampedRunTest::pointTheNewtonIterationMissesIsSolvedByTheDampedIteration()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    window.OpenRecentFile(WriteDampedCase(program, window));
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);

    const SimulationCase& sim = program.app->sim();
    QVERIFY(sim.solved);
    QVERIFY(IsPhysical(sim));
    QVERIFY(sim.stream[Product1].x[CompCH4] > 0.0);
    for (const auto& m : program.frontend.messages) {
        QVERIFY2(m.find("Maximum nr.") == std::string::npos, m.c_str());
        QVERIFY2(m.find("Not physical") == std::string::npos, m.c_str());
        QVERIFY2(m != NegativeFractionWarning, m.c_str());
    }
    // The Results page shows the damped iteration's count and Chi.
    QCOMPARE(Label(program, "lblResult_501"), QString::number(sim.iterationCount));
    QVERIFY(sim.Chi < program.app->settings().TOLABS);
}

void DampedRunTest::interruptStopsTheDampedIteration()
{
    Program program;
    ui::frmKorvix& window = program.Start();
    window.show();
    window.OpenRecentFile(WriteDampedCase(program, window));
    auto* interrupt = program.Find<QPushButton>("cmdInterrupt");
    // The iteration counter starts again from 1 when the damped iteration begins: Interrupt is
    // pressed in its second iteration.
    int last = 0;
    bool pressed = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        const int now = Label(program, "lblIteration").toInt();
        if (!pressed && now == 2 && last > 2) {
            pressed = true;
            QTest::mouseClick(interrupt, Qt::LeftButton);
        }
        if (now > 0) last = std::max(last, now);
    });
    watch.start();
    QTest::mouseClick(program.Find<QPushButton>("cmdRun"), Qt::LeftButton);
    watch.stop();

    QVERIFY(pressed);
    QCOMPARE(program.frontend.messages.back(), std::string("Calculation interrupted after 2 iterations"));
    const SimulationCase& sim = program.app->sim();
    QVERIFY(!sim.solved);
    QCOMPARE(sim.iterationCount, 2);
    QVERIFY(program.Find<QPushButton>("cmdRun")->isEnabled());
    QVERIFY(!window.Running());
}

QTEST_MAIN(DampedRunTest)
#include "DampedRunTest.moc"
