// The plots of a solved case: one point per iteration and the TOLABS line, one pair of bars per
// component of Product 1; both empty again when the case is not solved.
#include "support/SessionBench.h"
#include "ui/RunPlots.h"
#include <QtTest>
#include <QAbstractAxis>
#include <QBarSet>
#include <QChart>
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
            QCOMPARE(composition.wetBars()->at(int(i)),
                     b.sim.stream[Product1].x[static_cast<std::size_t>(bars[i].component)]);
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
        QVERIFY(composition.chart()
                    ->axes(Qt::Horizontal)
                    .contains(const_cast<QLogValueAxis*>(composition.logFractionAxis())));
        double smallest = 1;
        for (const CompositionBar& bar : bars)
            if (bar.wet > 0) smallest = std::min(smallest, bar.wet);
        QVERIFY(composition.logFractionAxis()->min() <= smallest);
        QCOMPARE(composition.wetBars()->count(), int(bars.size()));
        composition.grab();
        composition.SetLogarithmic(false);
        QVERIFY(
            composition.chart()->axes(Qt::Horizontal).contains(const_cast<QValueAxis*>(composition.fractionAxis())));

        // An edit makes the case not solved: both are empty after the redraw.
        b.sim.solved = false;
        convergence.Update(ConvergenceHistory(b.sim, b.settings));
        composition.Update(StreamComposition(b.sim, Product1));
        QCOMPARE(convergence.chiSeries()->count(), 0);
        QCOMPARE(convergence.tolAbsLine()->count(), 0);
        QCOMPARE(composition.wetBars()->count(), 0);
        QVERIFY(composition.categories().isEmpty());
    }

    // The convergence plot's axes: iterations from 1 to the last (at least 2), Chi from a decade
    // below the smallest of the points and TOLABS to a decade above the largest, with a label
    // every decade, every second decade past 6 and every third past 12.
    void convergenceAxesSpanWhatIsDrawn_data()
    {
        QTest::addColumn<QList<double>>("chi");
        QTest::addColumn<double>("tolAbs");
        QTest::addColumn<double>("iterationMax");
        QTest::addColumn<double>("chiMin");
        QTest::addColumn<double>("chiMax");
        QTest::addColumn<double>("base");
        QTest::newRow("one iteration") << QList<double>{1e-3} << 1e-10 << 2.0 << 1e-11 << 1e-2 << 100.0;
        QTest::newRow("TOLABS above the points")
            << QList<double>{1e-2, 1e-3, 1e-4} << 0.1 << 3.0 << 1e-5 << 1.0 << 10.0;
        QTest::newRow("from 1E+02 to 1E-12")
            << QList<double>{1e2, 1e-3, 1e-9, 1e-12} << 1e-10 << 4.0 << 1e-13 << 1e3 << 1000.0;
    }
    void convergenceAxesSpanWhatIsDrawn()
    {
        QFETCH(QList<double>, chi);
        QFETCH(double, tolAbs);
        ConvergenceSeries series;
        series.tolAbs = tolAbs;
        for (int k = 0; k < chi.size(); ++k) series.points.push_back({k + 1, chi[k]});
        ui::ConvergencePlot plot;
        plot.Update(series);

        const QList<QAbstractAxis*> horizontal = plot.chart()->axes(Qt::Horizontal);
        const QList<QAbstractAxis*> vertical = plot.chart()->axes(Qt::Vertical);
        QCOMPARE(horizontal.size(), 1);
        QCOMPARE(vertical.size(), 1);
        const auto* iterations = qobject_cast<const QValueAxis*>(horizontal.first());
        const auto* chiAxis = qobject_cast<const QLogValueAxis*>(vertical.first());
        QVERIFY(iterations && chiAxis);
        QCOMPARE(iterations->min(), 1.0);
        QTEST(iterations->max(), "iterationMax");
        QFETCH(double, chiMin);
        QFETCH(double, chiMax);
        QVERIFY2(std::fabs(chiAxis->min() / chiMin - 1) < 1e-12, qPrintable(QString::number(chiAxis->min())));
        QVERIFY2(std::fabs(chiAxis->max() / chiMax - 1) < 1e-12, qPrintable(QString::number(chiAxis->max())));
        QTEST(chiAxis->base(), "base");
    }
};

QTEST_MAIN(PlotsTest)
#include "PlotsTest.moc"
