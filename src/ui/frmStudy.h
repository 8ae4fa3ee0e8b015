// The sensitivity study window (Tools › Sensitivity study): one or two inputs of the case with
// their ranges, the outputs to look at, and Run, which sweeps the case as it would be saved on
// the sweep engine in the background, on every core. A progress bar tells points done, failures
// and time left; Cancel stops within an iteration and keeps the points done. Each output gets a
// chart against the first input, one line per value of the second, drawn as the points arrive,
// with the failed points marked; a table below holds the same values. Export CSV writes the
// sweep's own file, Export picture the charts as PNG or SVG.
// While a study runs the window says so (RunningChanged), and the main window takes no change
// of the case; the study itself never changes the case, only its settings (kept with the case).
#pragma once
#include "batch/Study.h"
#include "batch/Sweep.h"
#include <array>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace korvix::ui {

class KorvixApp;

class frmStudy : public QWidget {
    Q_OBJECT
public:
    frmStudy(KorvixApp& app, QWidget* mainWindow);
    ~frmStudy() override;

    // Fills the boxes from the study kept with the case and brings the window to the front.
    void ShowStudy();

    // Input k (1, 2): the choice of quantity ("(none)" for a second input left out) and its range.
    QComboBox* cboInput(int k) const { return m_input[static_cast<std::size_t>(k - 1)].quantity; }
    QLineEdit* txtFrom(int k) const { return m_input[static_cast<std::size_t>(k - 1)].from; }
    QLineEdit* txtTo(int k) const { return m_input[static_cast<std::size_t>(k - 1)].to; }
    QLineEdit* txtStep(int k) const { return m_input[static_cast<std::size_t>(k - 1)].step; }
    QListWidget* lstOutputs() const { return m_outputs; }
    // Ticks an output in the list by the text it is kept under ("522", "H2/CO 5"); false when no
    // output has that text.
    bool SetOutputChecked(const std::string& text, bool on);

    // Run: the study from the case as it would be saved; false (after the message) when it cannot
    // start. Cancel: asks the running study to stop. The study ends in the event loop.
    bool Run();
    void Cancel();
    bool Running() const { return m_thread.joinable(); }
    // The threads a study runs on; 0 (the default): one per processor core.
    void SetJobs(int jobs) { m_jobs = jobs; }

    // The charts, one per output of the last run, and the table.
    std::vector<QChartView*> charts() const { return m_charts; }
    QTableWidget* tblStudy() const { return m_table; }
    QLabel* lblProgress() const { return m_progressText; }
    QProgressBar* pbrStudy() const { return m_progress; }
    std::size_t rowsReceived() const { return m_rows.size(); }

    // The sweep's CSV file of the last run (after a Cancel, the points done and the line that
    // says the file is incomplete); false (after the message) when there is none or it failed.
    bool ExportCsv(const std::string& path);
    // The charts as a picture: SVG for a name ending in ".svg", PNG otherwise.
    bool ExportPicture(const std::string& path);

signals:
    // A study started (true) or ended (false).
    void RunningChanged(bool running);
    // A study ended and its rows are all in.
    void Finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct InputRow {
        QComboBox* quantity = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLineEdit* step = nullptr;
    };
    // What a study's thread reads while it runs; it lives until the thread has been joined.
    struct RunState {
        std::unique_ptr<SimulationCase> start;
        ProgramSettings settings;
        Regional regional, fileRegional;
        std::vector<batch::VaryRange> vary;
        std::vector<StudyOutput> outputs;
        std::unique_ptr<batch::SweepSetup> setup;
        std::chrono::steady_clock::time_point started;
    };

    // The boxes into a study; false (after the message) when a box holds no number.
    bool ReadBoxes(StudySettings& study);
    // The study's settings into the case, when they differ from those it keeps.
    void KeepInCase(const StudySettings& study);
    void BuildCharts();
    void AddRow(const batch::PointRow& row);
    void RedrawCharts();
    void ShowProgress(std::size_t done, std::size_t failed);
    void EndRun(const batch::SweepTotals& totals);
    void SetRunning(bool running);
    // The second input's number of values (1 without one).
    std::size_t InnerCount() const;

    KorvixApp& m_app;
    std::array<InputRow, MaxStudyInputs> m_input{};
    QListWidget* m_outputs = nullptr;
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExportCsv = nullptr;
    QPushButton* cmdExportPicture = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QWidget* m_chartArea = nullptr;
    QVBoxLayout* m_chartLayout = nullptr;
    QTableWidget* m_table = nullptr;
    QTimer* m_redraw = nullptr;
    std::vector<QChartView*> m_charts;
    std::vector<StudyOutput> m_choices;  // the outputs of the list, in its order

    int m_jobs = 0;
    std::unique_ptr<RunState> m_run;
    std::atomic<bool> m_interrupt{false};
    std::thread m_thread;
    std::vector<batch::PointRow> m_rows;
    std::vector<double> m_firstInput;  // of each row: where it stands on the charts' axis
    std::size_t m_failed = 0;
    bool m_chartsStale = false;
    bool m_haveTotals = false;
    batch::SweepTotals m_totals;
};

}  // namespace korvix::ui
