// The plots of a solved case: one point per iteration and the TOLABS line, one pair of bars per
// component of Product 1; both empty again when the case is not solved.
#include "support/SessionBench.h"
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include "ui/RunPlots.h"
#include <QBarSet>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <cmath>

using namespace korvix;

class PlotsTest : public QObject {
    Q_OBJECT
private slots:
    void plotsDrawTheCoreValuesOfARun()
    {
        test::SessionBench b;
        QVERIFY(b.OpenExample("01-coal-gasifier.kos"));
        ui::ConvergencePlot convergence;
        ui::CompositionChart composition;
        convergence.Update(ConvergenceHistory(b.sim, b.settings));
        composition.Update(StreamComposition(b.sim, Product1));
        QCOMPARE(convergence.chiSeries()->count(), 0);
        QCOMPARE(composition.wetBars()->count(), 0);

        QVERIFY(b.Run());
        const ConvergenceSeries history = ConvergenceHistory(b.sim, b.settings);
        const std::vector<CompositionBar> bars = StreamComposition(b.sim, Product1);
        convergence.Update(history);
        composition.Update(bars);
        convergence.resize(600, 400);
        convergence.grab();  // draws with a logarithmic axis without complaint

        QCOMPARE(convergence.chiSeries()->count(), b.sim.iterationCount);
        for (int k = 0; k < b.sim.iterationCount; ++k) {
            QCOMPARE(convergence.chiSeries()->at(k).x(), double(k + 1));
            QCOMPARE(convergence.chiSeries()->at(k).y(), b.sim.IterationHistory[static_cast<std::size_t>(k + 1)]);
        }
        QCOMPARE(convergence.tolAbsLine()->count(), 2);
        QCOMPARE(convergence.tolAbsLine()->at(0).y(), b.settings.TOLABS);
        QCOMPARE(convergence.tolAbsLine()->at(1).x(), double(b.sim.iterationCount));

        QVERIFY(!bars.empty());
        QCOMPARE(composition.wetBars()->count(), int(bars.size()));
        QCOMPARE(composition.dryBars()->count(), int(bars.size()));
        QCOMPARE(composition.categories().size(), int(bars.size()));
        for (std::size_t i = 0; i < bars.size(); ++i) {
            QCOMPARE(composition.categories().at(int(i)), QString::fromStdString(bars[i].formula).trimmed());
            QCOMPARE(composition.wetBars()->at(int(i)), b.sim.stream[Product1].x[static_cast<std::size_t>(bars[i].component)]);
            QCOMPARE(composition.dryBars()->at(int(i)), bars[i].dry);
        }
        QVERIFY(composition.categories().contains(QStringLiteral("CO")));

        // Round ticks: the step between them is 1, 2, 2.5 or 5 times a power of ten, and the
        // axis starts at a multiple of it.
        const QValueAxis* axis = composition.fractionAxis();
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        QVERIFY2(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 2.5) < 1e-9 ||
                     std::fabs(mantissa - 5) < 1e-9,
                 qPrintable(QString::number(step)));
        QVERIFY(std::fabs(axis->min() / step - std::round(axis->min() / step)) < 1e-9);
        // The logarithmic axis, chosen, reaches down to the smallest fraction drawn.
        composition.SetLogarithmic(true);
        QVERIFY(composition.chart()->axes(Qt::Horizontal).contains(const_cast<QLogValueAxis*>(composition.logFractionAxis())));
        double smallest = 1;
        for (const CompositionBar& bar : bars)
            if (bar.wet > 0) smallest = std::min(smallest, bar.wet);
        QVERIFY(composition.logFractionAxis()->min() <= smallest);
        QCOMPARE(composition.wetBars()->count(), int(bars.size()));
        composition.grab();
        composition.SetLogarithmic(false);
        QVERIFY(composition.chart()->axes(Qt::Horizontal).contains(const_cast<QValueAxis*>(composition.fractionAxis())));

        // An edit makes the case not solved: both are empty after the redraw.
        b.sim.solved = false;
        convergence.Update(ConvergenceHistory(b.sim, b.settings));
        composition.Update(StreamComposition(b.sim, Product1));
        QCOMPARE(convergence.chiSeries()->count(), 0);
        QCOMPARE(convergence.tolAbsLine()->count(), 0);
        QCOMPARE(composition.wetBars()->count(), 0);
        QVERIFY(composition.categories().isEmpty());
    }
};

QTEST_MAIN(PlotsTest)
#include "PlotsTest.moc"
