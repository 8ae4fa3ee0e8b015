/*
 * Lets the user set up a study, runs it as a sweep on a background thread and shows the results as
 * charts and a table. Run reads the boxes, keeps the settings in the case and freezes what the
 * sweep needs in m_run before the thread starts. The thread touches no widget: its sink posts
 * rows, progress and the end of the run to the event loop, where AddRow, ShowProgress and EndRun
 * take them. AddRow only marks the charts stale, and a timer redraws them. EndRun joins the
 * thread, and only then do the exports and another run become possible.
 */
#include "ui/frmStudy.h"
#include "batch/Summary.h"
#include "batch/SweepPlan.h"
#include "casemodel/TextFile.h"
#include "files/FieldFormat.h"
#include "ui/KorvixApp.h"
#include "ui/QtFrontend.h"
#include "ui/WindowKeys.h"
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace korvix::ui {

namespace {

// How often the charts are redrawn while the points come in.
constexpr int RedrawIntervalMs = 150;

// The conversion reads the bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// The rows and the progress of the sweep, handed to the window's thread.
class StudySink : public batch::SweepSink {
public:
    // The two callbacks are run in the window's thread, not in the one that calls the sink, so
    // they may use widgets.
    StudySink(frmStudy* window, std::function<void(batch::PointRow)> row,
              std::function<void(std::size_t, std::size_t)> progress)
            : m_window(window), m_row(std::move(row)), m_progress(std::move(progress))
    {
    }

    // Notes from the sweep are dropped; the window shows progress and failures in its own way.
    void Note(const std::string&) override {}
    void Row(const batch::PointRow& row) override
    {
        // The callback and the row are copied into the posted call, because it runs later, when
        // the caller's row and even this sink may be gone. Posted calls keep their order, and
        // AddRow relies on that to number the points. With the window as context, calls still
        // waiting are discarded when the window is destroyed.
        QMetaObject::invokeMethod(
            m_window, [f = m_row, row]() { f(row); }, Qt::QueuedConnection);
    }
    bool BlockDone() override { return true; }
    void Progress(std::size_t done, std::size_t failed) override
    {
        // Posted like the rows, so a progress report never overtakes a row that was posted before
        // it.
        QMetaObject::invokeMethod(
            m_window, [f = m_progress, done, failed]() { f(done, failed); }, Qt::QueuedConnection);
    }

private:
    // Not owned: it names the thread the calls are to run in. The window's destructor joins the
    // sweep's thread, so the pointer stays valid while the sink is in use.
    frmStudy* m_window;
    std::function<void(batch::PointRow)> m_row;
    std::function<void(std::size_t, std::size_t)> m_progress;
};

// A point that ran and did not reach a physical solution (not one that was interrupted).
bool FailedPoint(const batch::PointRow& row)
{
    // A failed point is counted in m_failed and marked on the charts; an interrupted one is
    // neither.
    return row.status != RunStatus::Converged && row.status != RunStatus::Interrupted;
}

}  // namespace

// Builds the widgets and connects them, but reads no study from the case; ShowStudy does that.
frmStudy::frmStudy(KorvixApp& app, QWidget* mainWindow)
        : QWidget(mainWindow, Qt::Window), m_app(app), m_choices(batch::StudyOutputChoices())
{
    setObjectName("frmStudy");
    CloseOnEscape(this);  // as the other small windows; a study that runs is cancelled
    setWindowTitle(Text(batch::StudyWindowTitle));
    resize(Twips(13500), Twips(11000));

    // The inputs, by the names of the Conditions and fraction pages.
    auto* inputs = new QGridLayout;
    const std::vector<int> ids = batch::StudyInputChoices();
    for (std::size_t k = 0; k < MaxStudyInputs; ++k) {
        InputRow& row = m_input[k];
        const QString n = QString::number(k + 1);
        row.quantity = new QComboBox;
        row.quantity->setObjectName("cboInput_" + n);
        // Id 0 stands for no input, and ReadBoxes skips it. The first row does not offer it, so
        // with k = 0 the list begins with a real quantity and with k = 1 it begins with the empty
        // choice.
        if (k > 0) row.quantity->addItem(Text(batch::StudyNoInputCaption), 0);
        for (int id : ids) row.quantity->addItem(Text(batch::StudyInputCaption(m_app.sim(), id)), id);
        row.from = new QLineEdit;
        row.from->setObjectName("txtFrom_" + n);
        row.to = new QLineEdit;
        row.to->setObjectName("txtTo_" + n);
        row.step = new QLineEdit;
        row.step->setObjectName("txtStep_" + n);
        const int r = static_cast<int>(k);
        inputs->addWidget(new QLabel("Input " + n), r, 0);
        inputs->addWidget(row.quantity, r, 1);
        inputs->addWidget(new QLabel("from"), r, 2);
        inputs->addWidget(row.from, r, 3);
        inputs->addWidget(new QLabel("to"), r, 4);
        inputs->addWidget(row.to, r, 5);
        inputs->addWidget(new QLabel("step"), r, 6);
        inputs->addWidget(row.step, r, 7);
    }
    inputs->setColumnStretch(1, 1);

    m_outputs = new QListWidget;
    m_outputs->setObjectName("lstOutputs");
    // Item i of the list is m_choices[i]. The other methods go from one to the other by this
    // index, so the list must not be sorted or filtered.
    for (const StudyOutput& output : m_choices) {
        auto* item = new QListWidgetItem(Text(batch::StudyOutputCaption(m_app.sim(), output)), m_outputs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_outputs->setMaximumHeight(Twips(2200));
    auto* basis = new QLabel(Text(batch::StudyEfficiencyNote));
    basis->setObjectName("lblBasis");
    basis->setWordWrap(true);

    cmdRun = new QPushButton("&Run");
    cmdRun->setObjectName("cmdRunStudy");
    cmdCancel = new QPushButton("Cancel");
    cmdCancel->setObjectName("cmdCancelStudy");
    cmdCancel->setEnabled(false);
    cmdExportCsv = new QPushButton("Export &CSV...");
    cmdExportCsv->setObjectName("cmdExportCsv");
    cmdExportPicture = new QPushButton("Export &picture...");
    cmdExportPicture->setObjectName("cmdExportPicture");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdRun, cmdCancel, cmdExportCsv, cmdExportPicture}) buttons->addWidget(button);
    buttons->addStretch();

    m_progress = new QProgressBar;
    m_progress->setObjectName("pbrStudy");
    // An empty range of 0 to 0 would make the bar show a busy animation, so before the first run
    // it goes from 0 to 1.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progressText = new QLabel;
    m_progressText->setObjectName("lblProgress");

    m_chartArea = new QWidget;
    m_chartArea->setObjectName("fraCharts");
    m_chartLayout = new QVBoxLayout(m_chartArea);
    auto* scroll = new QScrollArea;
    // The chart area follows the width of the scroll area, and its height grows with the minimum
    // heights of the charts in it.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_chartArea);
    m_table = new QTableWidget;
    m_table->setObjectName("tblStudy");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(scroll);
    split->addWidget(m_table);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({Twips(7500), Twips(2500)});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(new QLabel("Outputs"));
    layout->addWidget(m_outputs);
    layout->addWidget(basis);
    layout->addLayout(buttons);
    layout->addWidget(m_progress);
    layout->addWidget(m_progressText);
    layout->addWidget(split, 1);

    m_redraw = new QTimer(this);
    m_redraw->setInterval(RedrawIntervalMs);
    // However many rows arrive between two ticks, they cost one redraw, and a tick without new
    // rows costs none.
    connect(m_redraw, &QTimer::timeout, this, [this]() {
        if (m_chartsStale) RedrawCharts();
    });
    connect(cmdRun, &QPushButton::clicked, this, [this]() { Run(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmStudy::Cancel);
    connect(cmdExportCsv, &QPushButton::clicked, this, [this]() {
        const QString path = QFileDialog::getSaveFileName(this, "Export CSV", QString(), "CSV files (*.csv)");
        // The path is empty when the user cancels the file dialog.
        if (!path.isEmpty()) ExportCsv(path.toStdString());
    });
    connect(cmdExportPicture, &QPushButton::clicked, this, [this]() {
        const QString path = QFileDialog::getSaveFileName(this, "Export picture", QString(),
                                                          "PNG pictures (*.png);;SVG pictures (*.svg)");
        if (!path.isEmpty()) ExportPicture(path.toStdString());
    });
}

frmStudy::~frmStudy()
{
    // The thread reads the run's state: it stops, and ends, before the state goes.
    m_interrupt = true;
    // Destroying a std::thread that is still joinable would end the program. Calls the thread has
    // posted by now do not run any more: the event loop does not turn here, and they are discarded
    // with the window.
    if (m_thread.joinable()) m_thread.join();
}

// Brings captions and boxes up to date with the case each time the window is shown, as another
// case may have been loaded since.
void frmStudy::ShowStudy()
{
    const SimulationCase& sim = m_app.sim();
    const StudySettings& study = sim.study;
    // The names follow the case: the fuel's own name for its fraction in Feed 1.
    for (const InputRow& row : m_input)
        for (int i = 0; i < row.quantity->count(); ++i)
            if (const int id = row.quantity->itemData(i).toInt(); id != 0)
                row.quantity->setItemText(i, Text(batch::StudyInputCaption(sim, id)));
    for (int i = 0; i < m_outputs->count(); ++i)
        m_outputs->item(i)->setText(Text(batch::StudyOutputCaption(sim, m_choices[static_cast<std::size_t>(i)])));
    for (std::size_t k = 0; k < MaxStudyInputs; ++k) {
        InputRow& row = m_input[k];
        if (k < study.inputs.size()) {
            const StudyInput& input = study.inputs[k];
            // findData gives -1 for an id that is not in the list; the first entry is chosen then.
            row.quantity->setCurrentIndex(std::max(0, row.quantity->findData(input.id)));
            row.from->setText(Text(batch::StudyNumberText(input.from, m_app.regional())));
            row.to->setText(Text(batch::StudyNumberText(input.to, m_app.regional())));
            row.step->setText(Text(batch::StudyNumberText(input.step, m_app.regional())));
        } else if (k > 0) {
            // A second input that the study does not have is set to none. The first row has no
            // such entry, so without a stored input it keeps what it shows.
            row.quantity->setCurrentIndex(0);
        }
    }
    // A study without outputs leaves the ticks as they are instead of clearing them.
    if (!study.outputs.empty())
        for (int i = 0; i < m_outputs->count(); ++i) {
            const bool on = std::find(study.outputs.begin(), study.outputs.end(),
                                      m_choices[static_cast<std::size_t>(i)]) != study.outputs.end();
            m_outputs->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    show();
    raise();
    activateWindow();
}

// Returns false both for a text that does not parse and for an output that is not offered in the
// list.
bool frmStudy::SetOutputChecked(const std::string& text, bool on)
{
    const std::optional<StudyOutput> output = ParseStudyOutput(text);
    if (!output) return false;
    const auto at = std::find(m_choices.begin(), m_choices.end(), *output);
    if (at == m_choices.end()) return false;
    m_outputs->item(static_cast<int>(at - m_choices.begin()))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return true;
}

// Appends to the study, so the caller passes an empty one. When it returns false the study may be
// partly filled and must not be used.
bool frmStudy::ReadBoxes(StudySettings& study)
{
    for (std::size_t k = 0; k < MaxStudyInputs; ++k) {
        const InputRow& row = m_input[k];
        const int id = row.quantity->currentData().toInt();
        // The range boxes of an input that is left out are not read, so whatever stands in them
        // cannot stop the run.
        if (id == 0) continue;
        StudyInput input{id, 0, 0, 0};
        // Each box is paired with the field it fills, so one loop reads all three and stops at the
        // first that holds no number.
        for (const auto& [box, value] :
             {std::pair{row.from, &input.from}, std::pair{row.to, &input.to}, std::pair{row.step, &input.step}})
            if (!batch::ParseNumber(box->text().trimmed().toStdString(), *value)) {
                m_app.frontend().message(
                    batch::StudyNumberMessage(batch::StudyInputCaption(m_app.sim(), id), box->text().toStdString()));
                // Puts the cursor into the box the message was about.
                box->setFocus();
                return false;
            }
        study.inputs.push_back(input);
    }
    for (int i = 0; i < m_outputs->count(); ++i)
        if (m_outputs->item(i)->checkState() == Qt::Checked)
            study.outputs.push_back(m_choices[static_cast<std::size_t>(i)]);
    return true;
}

void frmStudy::KeepInCase(const StudySettings& study)
{
    // Without this test, running an unchanged study again would mark the case as changed.
    if (m_app.sim().study == study) return;
    m_app.sim().study = study;
    m_app.SetCaseChanged(true);  // the file the case was read from does not hold this study
}

// Everything that can fail comes first, while m_run and the rows of the last study are untouched:
// after a refused start the old results can still be seen and exported.
bool frmStudy::Run()
{
    if (Running()) return false;
    StudySettings study;
    if (!ReadBoxes(study)) return false;
    // A problem with the inputs is reported before missing outputs, so the user gets one message
    // at a time.
    std::string problem = batch::StudyInputProblem(m_app.sim(), study);
    if (problem.empty() && study.outputs.empty()) problem = batch::StudyNoOutputMessage;
    if (!problem.empty()) {
        m_app.frontend().message(problem);
        return false;
    }
    // From here the settings stay in the case, even if the start fails just below.
    KeepInCase(study);

    auto run = std::make_unique<RunState>();
    std::string error;
    run->start = batch::CaseAsSaved(m_app.session(), error);
    if (!run->start) {
        m_app.frontend().message(error);
        return false;
    }
    // Settings and number formats are copied into the run, so a later change in the program
    // reaches neither the thread nor the export of these results.
    run->settings = m_app.settings();
    run->regional = m_app.regional();
    run->fileRegional = FileRegional(run->regional);
    run->vary = batch::StudyRanges(study, run->regional);
    run->outputs = study.outputs;
    // Built last from the fields above, which must be filled by now. They lie in a RunState on the
    // heap, so moving the pointer into m_run does not change their addresses. The interrupt flag
    // is passed by address and belongs to the window.
    run->setup = std::make_unique<batch::SweepSetup>(
        batch::SweepSetup{*run->start, run->vary, run->settings, run->regional, run->fileRegional, m_jobs, 0, 0,
                          &m_interrupt, "", batch::StudyMeasure(run->outputs)});
    run->started = std::chrono::steady_clock::now();
    // This frees the previous run's state. No thread can be reading it, since Running() was false
    // on entry and nothing has been started since.
    m_run = std::move(run);

    // m_rows and m_firstInput run in parallel, one entry per point, and are cleared together. This
    // comes before BuildCharts, which draws from them.
    m_rows.clear();
    m_firstInput.clear();
    m_failed = 0;
    // Blocks both exports until EndRun has the totals of the new run.
    m_haveTotals = false;
    BuildCharts();
    const std::size_t points = batch::SweepPlan(m_run->vary).Points();
    m_progress->setRange(0, static_cast<int>(std::min<std::size_t>(points, batch::MaxStudyPoints)));
    m_progress->setValue(0);
    ShowProgress(0, 0);

    // The flag is still set after a cancelled study and would stop the new one at once, so it is
    // cleared before the thread starts.
    m_interrupt = false;
    SetRunning(true);
    // The thread gets the plain pointer and does not go through m_run, which belongs to the
    // window's thread.
    const batch::SweepSetup* setup = m_run->setup.get();
    // The sink lives on the thread's stack for as long as the sweep runs. The callbacks capture
    // the window but are executed in its own thread.
    m_thread = std::thread([this, setup]() {
        StudySink sink(
            this, [this](const batch::PointRow& row) { AddRow(row); },
            [this](std::size_t done, std::size_t failed) { ShowProgress(done, failed); });
        const batch::SweepTotals totals = batch::RunSweep(*setup, sink);
        // Posted after RunSweep has returned, so it runs behind the rows and progress reports the
        // sweep has already posted. EndRun therefore finds the rows complete.
        QMetaObject::invokeMethod(
            this, [this, totals]() { EndRun(totals); }, Qt::QueuedConnection);
    });
    m_redraw->start();
    return true;
}

// Only sets the flag and returns without waiting. The study counts as running until EndRun has
// joined the thread.
void frmStudy::Cancel()
{
    if (Running()) m_interrupt = true;
}

// Locks the inputs and the exports during a study and frees them afterwards; Cancel is enabled
// just the other way round.
void frmStudy::SetRunning(bool running)
{
    cmdRun->setEnabled(!running);
    cmdCancel->setEnabled(running);
    cmdExportCsv->setEnabled(!running);
    cmdExportPicture->setEnabled(!running);
    for (const InputRow& row : m_input)
        for (QWidget* box : std::initializer_list<QWidget*>{row.quantity, row.from, row.to, row.step})
            box->setEnabled(!running);
    m_outputs->setEnabled(!running);
    // Sent last, so whoever listens finds the window's own controls already switched.
    emit RunningChanged(running);
}

std::size_t frmStudy::InnerCount() const { return m_run && m_run->vary.size() > 1 ? m_run->vary[1].Count() : 1; }

void frmStudy::BuildCharts()
{
    // Deleting a view also takes it out of the layout and removes its chart with it.
    for (QChartView* view : m_charts) delete view;
    m_charts.clear();
    // Captions come from the case the run started with, not from the one now in the program, so
    // they match the results.
    const SimulationCase& sim = *m_run->start;
    const std::vector<batch::VaryRange>& vary = m_run->vary;
    const std::size_t lines = InnerCount();
    for (std::size_t i = 0; i < m_run->outputs.size(); ++i) {
        auto* view = new QChartView;
        view->setObjectName(QString("chtStudy_%1").arg(i + 1));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(Twips(4000));
        QChart* chart = view->chart();
        const QString caption = Text(batch::StudyOutputCaption(sim, m_run->outputs[i]));
        chart->setTitle(caption);
        auto* x = new QValueAxis;
        x->setTitleText(Text(batch::StudyInputCaption(sim, vary[0].id)));
        auto* y = new QValueAxis;  // named by the chart's title
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // One line per value of the second input, added in the order of these values. RedrawCharts
        // finds line j as series j of the chart.
        for (std::size_t j = 0; j < lines; ++j) {
            auto* line = new QLineSeries;
            line->setName(lines > 1 ? Text(batch::StudyLineName(sim, vary[1], j, m_run->regional)) : caption);
            line->setPointsVisible(true);
            // A series must belong to the chart before axes can be attached to it.
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        auto* failed = new QScatterSeries;
        failed->setObjectName("failed");
        failed->setName(Text(batch::StudyFailedCaption));
        failed->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        failed->setMarkerSize(9);
        failed->setColor(Qt::red);
        // Added after the lines, because RedrawCharts takes the last series of the chart for the
        // failed points.
        chart->addSeries(failed);
        failed->attachAxis(x);
        failed->attachAxis(y);
        m_chartLayout->addWidget(view);
        m_charts.push_back(view);
    }

    // Clearing removes contents and headers but keeps the rows, so the row count is set to 0
    // separately.
    m_table->clear();
    m_table->setRowCount(0);
    QStringList headers;
    // Inputs, outputs, status: AddRow fills its cells in this same order.
    for (const batch::VaryRange& r : vary) headers << Text(batch::StudyInputCaption(sim, r.id));
    for (const StudyOutput& output : m_run->outputs) headers << Text(batch::StudyOutputCaption(sim, output));
    headers << "Status";
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->resizeColumnsToContents();  // to the captions: the rows are yet to come
    m_chartsStale = true;
    RedrawCharts();
}

void frmStudy::AddRow(const batch::PointRow& row)
{
    if (!m_run) return;
    // The number of rows so far is the point's index in the plan. This holds only while rows come
    // in plan order, and the input values below are worked out from it.
    const std::size_t p = m_rows.size();
    m_rows.push_back(row);
    if (FailedPoint(row)) ++m_failed;
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    int column = 0;
    const std::vector<double> values = batch::StudyPointValues(m_run->vary, p);
    m_firstInput.push_back(values[0]);
    for (double v : values)
        m_table->setItem(r, column++, new QTableWidgetItem(Text(batch::StudyValueText(v, m_run->regional))));
    for (std::size_t i = 0; i < m_run->outputs.size(); ++i) {
        // A point may have fewer measured values than there are outputs; the missing ones count as
        // not a number, and the charts leave them out.
        const double v = i < row.measured.size() ? row.measured[i] : std::nan("");
        m_table->setItem(r, column++, new QTableWidgetItem(Text(batch::StudyValueText(v, m_run->regional))));
    }
    m_table->setItem(r, column, new QTableWidgetItem(Text(batch::StatusText(row.status))));
    m_chartsStale = true;
}

// Draws every chart anew from all rows received so far; an interrupted or unmeasured point simply
// leaves no mark on a line.
void frmStudy::RedrawCharts()
{
    m_chartsStale = false;
    if (!m_run) return;
    const std::size_t inner = InnerCount();
    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        QChart* chart = m_charts[i]->chart();
        const QList<QAbstractSeries*> series = chart->series();
        std::vector<QList<QPointF>> lines(inner);
        QList<double> failedX;
        // Starts with low at plus and high at minus infinity, so the first finite value sets both.
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (std::size_t p = 0; p < m_rows.size(); ++p) {
            const batch::PointRow& row = m_rows[p];
            const double x = m_firstInput[p];
            // The mark for a failure does not depend on the value: a failed point that has a
            // finite one also appears on its line.
            if (FailedPoint(row)) failedX.append(x);
            const double v = i < row.measured.size() ? row.measured[i] : std::nan("");
            if (!std::isfinite(v)) continue;
            lines[p % inner].append(QPointF(x, v));
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // True when there was no finite value at all; the axis then goes from 0 to 1.
        if (!(low <= high)) {
            low = 0;
            high = 1;
        }
        // Leaves 5 percent free above and below: values from 10 to 30 give an axis from 9 to 31.
        // When all values are equal, the room is 5 percent of their size, so 40 gives 38 to 42.
        // The smallest room is then 1e-9, so that a flat line at 0 still gets an axis with some
        // height.
        const double room = high > low ? 0.05 * (high - low) : std::max(1e-9, 0.05 * std::fabs(high));
        low -= room;
        high += room;
        for (std::size_t j = 0; j < inner; ++j)
            static_cast<QLineSeries*>(series[static_cast<int>(j)])->replace(lines[j]);
        // The failed points stand on the lower edge of the chart, where no value of the output is.
        QList<QPointF> failed;
        for (double x : failedX) failed.append(QPointF(x, low));
        static_cast<QScatterSeries*>(series.back())->replace(failed);
        const batch::VaryRange& first = m_run->vary[0];
        // The ends come from the planned range, not from the points received, so the axis stands
        // still while the study runs. A range from 5 down to 1 is shown as 1 to 5, and a single
        // value 5 as 5 to 6.
        const double a = first.Value(0), b = first.Value(first.Count() - 1);
        auto* x = static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
        auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        x->setRange(std::min(a, b), a == b ? a + 1 : std::max(a, b));
        y->setRange(low, high);
    }
}

void frmStudy::ShowProgress(std::size_t done, std::size_t failed)
{
    if (!m_run) return;
    const std::size_t points = batch::SweepPlan(m_run->vary).Points();
    // The bar ignores a value beyond its range, so the count is held to the number of points.
    m_progress->setValue(static_cast<int>(std::min(done, points)));
    // Measured on the steady clock, which a change of the system time does not disturb.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_run->started).count();
    m_progressText->setText(Text(batch::SweepProgressText(done, failed, points, elapsed)));
}

void frmStudy::EndRun(const batch::SweepTotals& totals)
{
    // Posting this call was the last thing the thread did, so the join hardly waits. It makes
    // Running() false, which the exports and the next Run depend on, and must come before
    // SetRunning tells others that the study is over.
    if (m_thread.joinable()) m_thread.join();
    m_redraw->stop();
    m_totals = totals;
    m_haveTotals = true;
    // Shows the rows that came after the last tick of the timer, which has just been stopped.
    RedrawCharts();
    m_progress->setValue(static_cast<int>(std::min<std::size_t>(totals.rowsDone, batch::MaxStudyPoints)));
    m_progressText->setText(Text(batch::StudyEndText(totals, m_failed)));
    SetRunning(false);
    if (totals.noThreads) m_app.frontend().message(batch::StudyNoThreadMessage);
    // Comes last, when rows, totals, charts and controls are all in their final state.
    emit Finished();
}

bool frmStudy::ExportCsv(const std::string& path)
{
    // Needs a run that has ended, whether completed or cancelled. While a new study runs, the rows
    // of the old one are already gone.
    if (!m_run || !m_haveTotals || Running()) {
        m_app.frontend().message(batch::StudyNothingToExportMessage);
        return false;
    }
    std::vector<std::string> lines = batch::SweepCsvHead(*m_run->start, m_run->vary, m_run->fileRegional);
    // Takes the line the sweep itself made for each point, not the texts of the table, which are
    // formatted for the screen.
    for (const batch::PointRow& row : m_rows) lines.push_back(row.csv);
    lines.push_back(batch::SweepCsvEnd(m_totals));
    const WriteResult result = WriteTextLines(path, lines);
    if (!result.ok) m_app.frontend().message(batch::StudyWriteFailedMessage(path, result.error));
    return result.ok;
}

bool frmStudy::ExportPicture(const std::string& path)
{
    if (!m_run || !m_haveTotals || Running()) {
        m_app.frontend().message(batch::StudyNothingToExportMessage);
        return false;
    }
    // The picture is first made in memory and then written in one go, by the same code for both
    // formats.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString name = Text(path);
    // The ending decides, in either case of letters: "Chart.SVG" becomes an SVG, while a name with
    // another ending or none gets PNG data under the name as given.
    if (name.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(m_chartArea->size());
        // With a view box as large as the picture, one unit of the drawing is one pixel of the
        // chart area.
        svg.setViewBox(QRect(QPoint(0, 0), m_chartArea->size()));
        svg.setTitle(Text(batch::StudyWindowTitle));
        QPainter painter(&svg);
        // Renders the whole chart area, including charts that are scrolled out of view.
        m_chartArea->render(&painter);
        // The generator writes its output when painting ends, so this must happen before the
        // buffer is closed.
        painter.end();
    } else {
        m_chartArea->grab().save(&buffer, "PNG");
    }
    buffer.close();
    const WriteResult result = WriteFileAtomically(path, bytes.toStdString());
    if (!result.ok) m_app.frontend().message(batch::StudyWriteFailedMessage(path, result.error));
    return result.ok;
}

void frmStudy::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the study; the points done stay for the next time it is shown.
    Cancel();
    // Accepting only hides the window. It lives on, so EndRun still arrives through the event loop
    // and joins the thread.
    event->accept();
}

}  // namespace korvix::ui
