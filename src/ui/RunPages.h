// What the main window shows of a run: the checking frame while it runs, and afterwards the
// Results, Balances and Jacobian pages. They render the texts the run gives back and show every
// row, scrolling when there are more than fit.
#pragma once
#include "solver/RunDriver.h"
#include "streams/Labels.h"
#include "ui/ControlArray.h"
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace korvix::ui {

// The checking frame: the step captions of the input check, the iteration counter, the
// progress bar and Interrupt.
class CheckingFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit CheckingFrame(QWidget* parent = nullptr);
    ControlArray<QLabel> lblChecking;  // 1..11
    QLabel* lblIteration;              // the count of "Number of iterations"
    QProgressBar* pbr1;
    QPushButton* cmdInterrupt;

    // The frame at the start of a run: no step shown, no iteration yet.
    void Clear();
    void ShowStep(int step, const QString& caption);
    void ShowIteration(int iteration, int maxIterations);

private:
    QWidget* m_iterationFrame;
};

// Page 5: the unknowns with their values, the residual target functions and the iteration
// history of the last run.
class ResultsView : public QWidget {
    Q_OBJECT
public:
    explicit ResultsView(QWidget* parent = nullptr);
    ControlArray<QLabel> lblResult;  // 100 + i, 200 + i, 300 + i, 400 + i, 501..503, 504 carbon activity
    QLabel* lblStatus;               // the status of the run, above everything else

    void Show(const ResultsPage& page);
    // The carbon activity of the gas the lay-down warning judged, as the core words it; "" for none.
    void ShowCarbonActivity(const std::string& text);
    // The run's status words; a result that is no answer (not converged) stands out.
    void ShowStatus(const QString& status, bool converged);

private:
    void Fill(QGridLayout* grid, int labels, int values, const std::vector<ResultsRow>& rows);
    QGridLayout* m_variables;
    QGridLayout* m_functions;
};

// Page 6: the balance table.
class BalancesView : public QWidget {
    Q_OBJECT
public:
    explicit BalancesView(QWidget* parent = nullptr);
    ControlArray<QLabel> lblBalance;  // 10·row + column, rows 1..9, columns 1..8

    void Show(const BalanceTable& table);
};

// Page 7: the pattern of the first Jacobian of the last run.
class JacobianView : public QWidget {
    Q_OBJECT
public:
    explicit JacobianView(QWidget* parent = nullptr);
    ControlArray<QLabel> Jac;  // 0 the header, 1..n the rows

    void Show(const JacobianPattern& pattern);
    // Tooltips: each row the target function it stands for, the header every unknown.
    void ShowNames(const JacobianNames& names);

private:
    QVBoxLayout* m_rows;
};

}  // namespace korvix::ui
