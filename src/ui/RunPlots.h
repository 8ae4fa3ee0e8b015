// The two charts of a solved case: the convergence plot (the mean residual Chi of each iteration
// on a logarithmic axis, with TOLABS as a line) for the Results page, and Product 1's composition
// wet and dry as bars for the Balances page. They draw the core's values and nothing else, and
// are empty while the case is not solved.
#pragma once
#include "solver/RunPlots.h"
#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace korvix::ui {

class ConvergencePlot : public QChartView {
    Q_OBJECT
public:
    explicit ConvergencePlot(QWidget* parent = nullptr);
    // Draws the history (no points: an empty plot).
    void Update(const ConvergenceSeries& series);

    const QLineSeries* chiSeries() const { return m_chi; }
    const QLineSeries* tolAbsLine() const { return m_tolAbs; }

private:
    QLineSeries* m_chi;
    QLineSeries* m_tolAbs;
    QValueAxis* m_iterationAxis;
    QLogValueAxis* m_chiAxis;
};

class CompositionChart : public QChartView {
    Q_OBJECT
public:
    explicit CompositionChart(QWidget* parent = nullptr);
    // One pair of bars per component (no components: an empty chart).
    void Update(const std::vector<CompositionBar>& bars);
    // The fractions on a logarithmic axis, where the minor species show, or on a linear one.
    void SetLogarithmic(bool on);
    bool logarithmic() const { return m_logarithmic; }

    const QBarSet* wetBars() const { return m_wet; }
    const QBarSet* dryBars() const { return m_dry; }
    QStringList categories() const;
    const QValueAxis* fractionAxis() const { return m_fractionAxis; }
    const QLogValueAxis* logFractionAxis() const { return m_logFractionAxis; }

private:
    QBarSet* m_wet;
    QBarSet* m_dry;
    QBarCategoryAxis* m_componentAxis;
    QValueAxis* m_fractionAxis;
    QLogValueAxis* m_logFractionAxis;
    bool m_logarithmic = false;
    std::vector<CompositionBar> m_bars;
};

}  // namespace korvix::ui
