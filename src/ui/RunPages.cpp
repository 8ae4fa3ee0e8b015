/*
 * Builds and fills the four displays of a run: the checking steps with the iteration progress, the
 * results, the balances and the Jacobian pattern. Labels are kept in control arrays under index
 * numbers that encode their place, and the filling code finds them again by that number. The
 * results and the Jacobian create labels as a run needs them, reuse them in the next run and hide
 * the surplus. JacobianView::ShowNames works on lines that Show has created, so Show comes first.
 */
#include "ui/RunPages.h"
#include "streams/Balances.h"
#include "streams/WindowText.h"
#include <QFontDatabase>
#include <QGridLayout>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

constexpr int CheckingSteps = 11;
// The group of 500 lies outside the groups 100 to 400 that Fill writes, so its hiding of surplus
// rows leaves these four alone.
constexpr int IterationsLabel = 501, ElapsedLabel = 502, ChiLabel = 503, CarbonLabel = 504;

QFont FixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// The label of index in the array, created in the grid at (row, column) when it is not there yet.
QLabel* LabelAt(ControlArray<QLabel>& array, const char* name, int index, QGridLayout* grid, int row, int column)
{
    // Row and column matter only on the first call for an index; later calls return the label
    // where it already stands.
    QLabel* label = array(index);
    if (!label) {
        label = new QLabel;
        label->setFont(FixedFont());
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        array.Add(name, index, label);
        // The grid's widget becomes the label's parent here and deletes it with itself.
        grid->addWidget(label, row, column);
    }
    return label;
}

}  // namespace

CheckingFrame::CheckingFrame(QWidget* parent) : QGroupBox("Checking", parent)
{
    auto* layout = new QVBoxLayout(this);
    for (int step = 1; step <= CheckingSteps; ++step) {
        auto* label = new QLabel;
        if (step > 8) label->setFont(FixedFont());  // the sorted lists, in columns of five
        lblChecking.Add("lblChecking", step, label);
        layout->addWidget(label);
    }
    // A widget of its own, so that the caption, the counter and the bar can be hidden and shown
    // together.
    m_iterationFrame = new QWidget;
    auto* iteration = new QGridLayout(m_iterationFrame);
    iteration->addWidget(new QLabel("Number of iterations"), 0, 0);
    lblIteration = new QLabel;
    lblIteration->setObjectName("lblIteration");
    iteration->addWidget(lblIteration, 0, 1);
    iteration->setColumnStretch(2, 1);
    pbr1 = new QProgressBar;
    pbr1->setObjectName("pbr1");
    pbr1->setTextVisible(false);  // the counter beside it says how far the run is
    iteration->addWidget(pbr1, 1, 0, 1, 3);
    layout->addWidget(m_iterationFrame);
    cmdInterrupt = new QPushButton("Interrupt");
    cmdInterrupt->setObjectName("cmdInterrupt");
    layout->addWidget(cmdInterrupt, 0, Qt::AlignLeft);
    layout->addStretch(1);
    Clear();
}

// Brings the frame back to the state before a run. The step labels keep their old captions but are
// hidden, and ShowStep sets the text before it shows one again. The Interrupt button is not
// touched.
void CheckingFrame::Clear()
{
    for (const auto& [step, label] : lblChecking.all()) label->hide();
    m_iterationFrame->hide();
    pbr1->hide();
    pbr1->setValue(0);
    lblIteration->clear();
}

void CheckingFrame::ShowStep(int step, const QString& caption)
{
    // A step without a label, such as 12, is ignored.
    if (QLabel* label = lblChecking(step)) {
        label->setText(caption);
        label->show();
    }
}

void CheckingFrame::ShowIteration(int iteration, int maxIterations)
{
    m_iterationFrame->show();
    pbr1->show();
    // The range comes before the value, because a progress bar ignores a value outside its range:
    // iteration 150 of 200 would be lost while the range still ended at 100.
    pbr1->setRange(0, maxIterations);
    pbr1->setValue(iteration);
    lblIteration->setText(QString::fromStdString(IterationCounterText(iteration)));
}

ResultsView::ResultsView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    lblStatus = new QLabel;
    lblStatus->setObjectName("lblStatus");
    QFont large = lblStatus->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    lblStatus->setFont(large);
    layout->addWidget(lblStatus);
    auto* variables = new QGroupBox("Independant Variables");
    m_variables = new QGridLayout(variables);
    auto* functions = new QGroupBox("Residual target functions");
    m_functions = new QGridLayout(functions);
    auto* columns = new QHBoxLayout;
    columns->addWidget(variables, 0, Qt::AlignTop);
    columns->addWidget(functions, 1, Qt::AlignTop);
    layout->addLayout(columns);

    auto* history = new QGroupBox("Iteration history");
    auto* grid = new QGridLayout(history);
    const std::array<std::pair<int, const char*>, 4> rows{{{IterationsLabel, "No. of iterations"},
                                                           {ElapsedLabel, "Elapsed time (sec.)"},
                                                           {ChiLabel, "Chi"},
                                                           {CarbonLabel, "Carbon activity"}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r].second), static_cast<int>(r), 0);
        // Creating the four value labels here is what lets Show and ShowCarbonActivity use them
        // without a null check.
        LabelAt(lblResult, "lblResult", rows[r].first, grid, static_cast<int>(r), 1);
    }
    layout->addWidget(history, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

// labels and values are the base numbers of two index groups. With bases 100 and 200, the third
// row uses labels 103 and 203 and stands in grid row 2. A group has room for 99 rows; a hundredth
// would take number 200, which belongs to the next group.
void ResultsView::Fill(QGridLayout* grid, int labels, int values, const std::vector<ResultsRow>& rows)
{
    const int count = static_cast<int>(rows.size());
    for (int i = 1; i <= count; ++i) {
        const ResultsRow& row = rows[static_cast<std::size_t>(i - 1)];
        QLabel* label = LabelAt(lblResult, "lblResult", labels + i, grid, i - 1, 0);
        QLabel* value = LabelAt(lblResult, "lblResult", values + i, grid, i - 1, 1);
        label->setText(QString::fromStdString(row.label));
        value->setText(QString::fromStdString(row.value));
        value->setAlignment(Qt::AlignRight);
        label->show();
        value->show();
    }
    // Labels of a longer earlier run stay hidden.
    for (const auto& [index, label] : lblResult.all()) {
        const int i = index % 100;
        // After a run with 12 rows, one with 8 hides 109 to 112 and 209 to 212. The test on the
        // hundreds keeps the other table's labels out of it.
        if ((index / 100 == labels / 100 || index / 100 == values / 100) && i > count) label->hide();
    }
}

void ResultsView::ShowStatus(const QString& status, bool converged)
{
    lblStatus->setText("Result: " + status);
    lblStatus->setStyleSheet(converged ? "color: #006400;" : "color: #b00000;");
}

// Leaves the carbon activity as it was; that label changes only through ShowCarbonActivity.
void ResultsView::Show(const ResultsPage& page)
{
    Fill(m_variables, 100, 200, page.variables);
    Fill(m_functions, 300, 400, page.functions);
    lblResult(IterationsLabel)->setText(QString::fromStdString(page.iterations));
    lblResult(ElapsedLabel)->setText(QString::fromStdString(page.elapsed));
    lblResult(ChiLabel)->setText(QString::fromStdString(page.chi));
}

void ResultsView::ShowCarbonActivity(const std::string& text)
{
    lblResult(CarbonLabel)->setText(text.empty() ? QString("-") : QString::fromStdString(text));
}

BalancesView::BalancesView(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    // Captions are used from entry 1 on, because column 0 holds the row captions and row 0 the
    // column captions.
    for (int col = 1; col < static_cast<int>(BalanceColumnCaptions.size()); ++col) {
        auto* caption = new QLabel(QString::fromStdString(BalanceColumnCaptions[static_cast<std::size_t>(col)]));
        caption->setAlignment(Qt::AlignRight);
        grid->addWidget(caption, 0, col);
    }
    for (int row = 1; row < static_cast<int>(BalanceRowCaptions.size()); ++row) {
        grid->addWidget(new QLabel(QString::fromStdString(BalanceRowCaptions[static_cast<std::size_t>(row)])), row, 0);
        for (int col = 1; col < static_cast<int>(BalanceColumnCaptions.size()); ++col) {
            // Row 2, column 3 becomes index 23. The numbers stay unique only while the column is a
            // single digit.
            QLabel* cell = LabelAt(lblBalance, "lblBalance", 10 * row + col, grid, row, col);
            cell->setAlignment(Qt::AlignRight);
        }
    }
    // The empty row below the last one takes the spare height, so the table stays together at the
    // top.
    grid->setRowStretch(static_cast<int>(BalanceRowCaptions.size()), 1);
}

void BalancesView::Show(const BalanceTable& table)
{
    // Undoes the numbering of the constructor: cell 23 shows table.text[2][3], so the table must
    // reach as far as the captions do.
    for (const auto& [index, cell] : lblBalance.all())
        cell->setText(QString::fromStdString(
            table.text[static_cast<std::size_t>(index / 10)][static_cast<std::size_t>(index % 10)]));
}

JacobianView::JacobianView(QWidget* parent) : QWidget(parent)
{
    m_rows = new QVBoxLayout(this);
    m_rows->setSpacing(0);
    // This stretch stays last, since Show inserts its lines before it.
    m_rows->addStretch(1);
}

void JacobianView::Show(const JacobianPattern& pattern)
{
    const int count = static_cast<int>(pattern.Jac.size());
    for (int i = 0; i < count; ++i) {
        QLabel* line = Jac(i);
        if (!line) {
            line = new QLabel;
            line->setFont(FixedFont());
            Jac.Add("Jac", i, line);
            // Lines are created in ascending order without gaps, so i is also the next free
            // position in the layout.
            m_rows->insertWidget(i, line);
        }
        line->setText(QString::fromStdString(pattern.Jac[static_cast<std::size_t>(i)]));
        line->show();
    }
    // Lines left from a larger earlier pattern are kept for reuse but hidden: after 20 lines, a
    // pattern of 15 hides 15 to 19.
    for (const auto& [i, line] : Jac.all())
        if (i >= count) line->hide();
}

void JacobianView::ShowNames(const JacobianNames& names)
{
    QStringList columns;
    for (const std::string& column : names.columns) columns << QString::fromStdString(column);
    if (QLabel* header = Jac(0)) header->setToolTip(columns.join('\n'));
    for (std::size_t i = 0; i < names.rows.size(); ++i)
        if (QLabel* row = Jac(static_cast<int>(i) + 1)) row->setToolTip(QString::fromStdString(names.rows[i]));
}

}  // namespace korvix::ui
