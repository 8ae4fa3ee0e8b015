/*
 * Draws the convergence history as a line chart and the wet and dry fractions as pairs of bars.
 * Each constructor builds its series and axes once and then calls Update with empty input, so a
 * new chart starts in the same state as one whose data was taken away. Later calls of Update
 * exchange the data and work out the axis ranges from it. SetLogarithmic swaps the fraction axis
 * and runs Update again on the bars kept from the last call.
 */
#include "ui/RunPlots.h"
#include <QBarCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace korvix::ui {

ConvergencePlot::ConvergencePlot(QWidget* parent)
        : QChartView(parent), m_chi(new QLineSeries), m_tolAbs(new QLineSeries), m_iterationAxis(new QValueAxis),
          m_chiAxis(new QLogValueAxis)
{
    setObjectName(QStringLiteral("chtConvergence"));
    setRenderHint(QPainter::Antialiasing);
    QChart* plot = chart();
    plot->setTitle(tr("Convergence"));
    m_chi->setName(QStringLiteral("Chi"));
    m_chi->setPointsVisible(true);
    m_tolAbs->setName(QStringLiteral("TOLABS"));
    QPen dashed(Qt::red);
    dashed.setStyle(Qt::DashLine);
    m_tolAbs->setPen(dashed);
    plot->addSeries(m_chi);
    plot->addSeries(m_tolAbs);

    m_iterationAxis->setTitleText(tr("Iteration"));
    m_iterationAxis->setLabelFormat(QStringLiteral("%d"));
    m_chiAxis->setTitleText(QStringLiteral("Chi"));
    m_chiAxis->setBase(10);
    m_chiAxis->setLabelFormat(QStringLiteral("%.0e"));
    plot->addAxis(m_iterationAxis, Qt::AlignBottom);
    plot->addAxis(m_chiAxis, Qt::AlignLeft);
    // A series can only be attached to an axis its chart already holds, so this comes after the
    // addSeries and addAxis calls.
    for (QLineSeries* s : {m_chi, m_tolAbs}) {
        s->attachAxis(m_iterationAxis);
        s->attachAxis(m_chiAxis);
    }
    Update({});
}

void ConvergencePlot::Update(const ConvergenceSeries& series)
{
    QList<QPointF> points;
    for (const ConvergencePoint& p : series.points) points.append(QPointF(p.iteration, p.chi));
    m_chi->replace(points);
    // The ranges for an empty plot are placeholders; the Chi axis still needs a lower end above
    // zero because it is logarithmic.
    if (points.isEmpty()) {
        m_tolAbs->clear();
        m_iterationAxis->setRange(0, 1);
        m_chiAxis->setRange(1, 10);
        return;
    }
    const int last = series.points.back().iteration;
    // Two points are enough for a level line. After a single iteration both lie at 1, so the line
    // has no length.
    m_tolAbs->replace(QList<QPointF>{QPointF(1, series.tolAbs), QPointF(last, series.tolAbs)});

    // A decade of room below and above what is drawn.
    double low = series.tolAbs, high = series.tolAbs;
    for (const ConvergencePoint& p : series.points) {
        low = std::min(low, p.chi);
        high = std::max(high, p.chi);
    }
    // The upper end is at least 2, so a run of one iteration still gets an axis with some width.
    m_iterationAxis->setRange(1, std::max(last, 2));
    // One tick for each iteration up to eleven: last = 5 gives 5 ticks at 1 to 5, and last = 1
    // gives the 2 ticks of the range 1 to 2.
    m_iterationAxis->setTickCount(std::min(std::max(last, 2), 11));
    // A label at every power of the base: wide ranges get every third or second decade.
    const double decades = std::log10(high / low) + 2;
    // With low = 1e-6 and high = 100 the quotient spans 8 decades, the added room makes 10, and
    // the base becomes 100. The quotient and the axis both need Chi and TOLABS above zero.
    m_chiAxis->setBase(decades > 12 ? 1000 : decades > 6 ? 100 : 10);
    m_chiAxis->setRange(low / 10, high * 10);
}

// Only the linear fraction axis is handed to the chart here. The logarithmic one starts with the
// view as its parent, because no chart owns it until SetLogarithmic adds it.
CompositionChart::CompositionChart(QWidget* parent)
        : QChartView(parent), m_wet(new QBarSet(tr("wet"))), m_dry(new QBarSet(tr("dry"))),
          m_componentAxis(new QBarCategoryAxis), m_fractionAxis(new QValueAxis),
          m_logFractionAxis(new QLogValueAxis(this))
{
    setObjectName(QStringLiteral("chtComposition"));
    setRenderHint(QPainter::Antialiasing);
    QChart* plot = chart();
    plot->setTitle(tr("Product 1"));
    // Bars across, so that every component's formula has room beside its pair of bars.
    auto* bars = new QHorizontalBarSeries;
    bars->append(m_wet);
    bars->append(m_dry);
    plot->addSeries(bars);
    m_fractionAxis->setTitleText(tr("Mole fraction"));
    m_fractionAxis->setLabelFormat(QStringLiteral("%.2f"));
    m_logFractionAxis->setTitleText(tr("Mole fraction"));
    m_logFractionAxis->setBase(10);
    m_logFractionAxis->setLabelFormat(QStringLiteral("%.0e"));
    plot->addAxis(m_componentAxis, Qt::AlignLeft);
    plot->addAxis(m_fractionAxis, Qt::AlignBottom);
    bars->attachAxis(m_componentAxis);
    bars->attachAxis(m_fractionAxis);
    Update({});
}

void CompositionChart::SetLogarithmic(bool on)
{
    if (on == m_logarithmic) return;
    m_logarithmic = on;
    QChart* plot = chart();
    QAbstractSeries* bars = plot->series().front();
    QAbstractAxis* from = on ? static_cast<QAbstractAxis*>(m_fractionAxis) : m_logFractionAxis;
    QAbstractAxis* to = on ? static_cast<QAbstractAxis*>(m_logFractionAxis) : m_fractionAxis;
    // The old axis leaves the series and the chart before the new one is added, so that only one
    // fraction axis is at the bottom at a time.
    bars->detachAxis(from);
    plot->removeAxis(from);
    from->setParent(this);  // the chart gave it back: the axis not shown belongs to the view
    plot->addAxis(to, Qt::AlignBottom);
    bars->attachAxis(to);
    // Update assigns its argument to m_bars, so it gets a copy rather than a reference to the
    // member itself.
    const std::vector<CompositionBar> shown = m_bars;
    Update(shown);
}

void CompositionChart::Update(const std::vector<CompositionBar>& bars)
{
    // Both bar sets and the categories are emptied together and refilled from one list in the same
    // order, which keeps each formula beside its own bars.
    m_wet->remove(0, m_wet->count());
    m_dry->remove(0, m_dry->count());
    m_componentAxis->clear();
    double top = 0, bottom = 0;  // a negative fraction (a warned run) shows below the axis
    QStringList names;
    for (const CompositionBar& bar : bars) {
        names << QString::fromStdString(bar.formula).trimmed();
        m_wet->append(bar.wet);
        m_dry->append(bar.dry);
        top = std::max({top, bar.wet, bar.dry});
        bottom = std::min({bottom, bar.wet, bar.dry});
    }
    m_componentAxis->append(names);
    // Kept for SetLogarithmic, which has no other source for the bars.
    m_bars = bars;
    // Round ticks: the range widened to nice numbers (0.1, 0.2, ...), never beyond 0..1 needlessly.
    m_fractionAxis->setRange(bottom * 1.1, top > 0 ? std::min(1.0, top * 1.1) : 1.0);
    m_fractionAxis->applyNiceNumbers();
    // The logarithmic axis reaches down to the smallest fraction shown (a negative one has no place
    // on it), at most twelve decades below 1.
    double smallest = 1.0;
    for (const CompositionBar& bar : bars)
        for (const double x : {bar.wet, bar.dry})
            if (x > 0) smallest = std::min(smallest, x);
    // The smallest fraction is rounded down to a whole decade: 3e-5 gives 1e-5, while 1e-15 is
    // held at 1e-12.
    const double floor = std::max(1e-12, std::pow(10.0, std::floor(std::log10(smallest))));
    m_logFractionAxis->setRange(floor, 1.0);
}

QStringList CompositionChart::categories() const { return m_componentAxis->categories(); }

}  // namespace korvix::ui
