/*
 * Shows the result of CompareWithFullEquilibrium as a heading, a table and a list. The constructor
 * builds the empty controls, and Redraw does the comparison afresh each time and spreads its lines
 * and table over them; ShowEquilibrium redraws before it brings the window up. When the comparison
 * is not ok, only its message remains visible.
 */
#include "ui/frmEquilibrium.h"
#include "ui/WindowKeys.h"
#include "casemodel/Trimmed.h"
#include "solver/EquilibriumComparison.h"
#include "ui/KorvixApp.h"
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvix::ui {

namespace {

constexpr int Columns = 4;  // component, solved, equilibrium, difference

// Table cells and heading lines lose their padding here, because the controls do their own
// alignment.
QString Cell(const std::string& text) { return QString::fromStdString(Trimmed(text)); }

}  // namespace

frmEquilibrium::frmEquilibrium(KorvixApp& app, QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_app(app)
{
    CloseOnEscape(this);
    setObjectName("frmEquilibrium");
    setWindowTitle("Full equilibrium");
    move(Twips(1100), Twips(700));
    resize(Twips(10500), Twips(9600));

    lblHeading = new QLabel;
    lblHeading->setObjectName("lblHeading");
    lblHeading->setWordWrap(true);
    lblHeading->setTextInteractionFlags(Qt::TextSelectableByMouse);

    grdComparison = new QTableWidget(0, Columns);
    grdComparison->setObjectName("grdComparison");
    grdComparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComparison->verticalHeader()->hide();
    grdComparison->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    grdComparison->setFont(fixed);
    // One line of text to a row, so that the gas of a case fits without scrolling.
    grdComparison->verticalHeader()->setDefaultSectionSize(QFontMetrics(fixed).height() + 6);

    auto* departures = new QGroupBox("Away from equilibrium");
    auto* list = new QVBoxLayout(departures);
    lstDepartures = new QListWidget;
    lstDepartures->setObjectName("lstDepartures");
    lstDepartures->setWordWrap(true);
    lstDepartures->setFont(fixed);  // the species names of the departures line up
    lstDepartures->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addWidget(lstDepartures);

    // The table and the list share one parent widget, so that Redraw can hide or show both with a
    // single call.
    m_comparison = new QWidget;
    auto* comparison = new QVBoxLayout(m_comparison);
    comparison->setContentsMargins(0, 0, 0, 0);
    comparison->addWidget(grdComparison, 3);
    comparison->addWidget(departures, 2);

    auto* close = new QPushButton("Close");
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading, 0, Qt::AlignTop);
    layout->addWidget(m_comparison, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void frmEquilibrium::ShowEquilibrium()
{
    Redraw();
    show();
    raise();
    activateWindow();
}

void frmEquilibrium::Redraw()
{
    const EquilibriumComparison c = CompareWithFullEquilibrium(m_app.sim(), m_app.regional());
    // Emptied before the result is tested, so no rows of an earlier case survive a comparison that
    // fails.
    grdComparison->clearContents();
    grdComparison->setRowCount(0);
    lstDepartures->clear();
    m_comparison->setVisible(c.ok);
    if (!c.ok) {
        lblHeading->setText(QString::fromStdString(c.message));
        return;
    }

    // The lines before the table say where and of which atoms; those after it, what holds the
    // gas away from equilibrium.
    QStringList heading;
    // tableLine is the index in c.lines at which the table begins; the second test keeps the loop
    // inside the list if there are fewer lines than that.
    for (std::size_t k = 0; k < c.tableLine && k < c.lines.size(); ++k) heading << Cell(c.lines[k]);
    lblHeading->setText(heading.join('\n'));

    if (!c.table.empty()) {
        const auto& header = c.table.front();
        QStringList captions;
        for (const auto& caption : header) captions << Cell(caption);
        grdComparison->setHorizontalHeaderLabels(captions);
        // The first row of c.table holds the captions, so a table of 20 rows gives 19 grid rows,
        // and row 1 of the table lands in grid row 0.
        grdComparison->setRowCount(static_cast<int>(c.table.size() - 1));
        for (std::size_t row = 1; row < c.table.size(); ++row)
            for (int column = 0; column < Columns; ++column) {
                // Every row must have at least four cells, since the column index is not checked
                // against its length. The grid takes ownership of the item.
                auto* item = new QTableWidgetItem(Cell(c.table[row][static_cast<std::size_t>(column)]));
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignRight | Qt::AlignVCenter);
                grdComparison->setItem(static_cast<int>(row - 1), column, item);
            }
    }
    for (std::size_t k = c.tableLine + c.table.size(); k < c.lines.size(); ++k)
        lstDepartures->addItem(QString::fromStdString(c.lines[k]));
}

}  // namespace korvix::ui
