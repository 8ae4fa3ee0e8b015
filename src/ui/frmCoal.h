// The fuel window: the fuel of Feed 1 with its type, its proximate and ultimate analyses on the
// chosen bases and its LHV; after Calculate the analyses on all four bases and the two heating
// value correlations; Specify puts the fuel into Feed 1. Created once, then shown and hidden; the
// main window and the file dialog refresh it with UpdateCoal.
#pragma once
#include "casemodel/Session.h"
#include "streams/FuelWindowText.h"
#include "ui/ControlArray.h"
#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace korvix::ui {

class GridBox;

class frmCoal : public QWidget {
    Q_OBJECT
public:
    // What the fuel window asks of the rest of the program.
    struct Doors {
        std::function<void()> redrawMain;           // the main window's ordinary redraw
        std::function<void()> redrawMainProtected;  // its protected redraw
        std::function<void(const std::string& mode)> fileDialog;
        std::function<void()> printFuelReport;
        std::function<void()> parseFileName;  // the file dialog's ParseFileName
        std::function<void()> caseChanged;    // an input of the case changed
    };

    frmCoal(Session& session, Doors doors, QWidget* parent = nullptr);

    // Refreshes every box, list and label from the case.
    void UpdateCoal();
    // Shows the window and keeps the fuel as it is now for Cancel.
    void ShowWindow();

    ControlArray<GridBox> txtCoal;  // 102..105, 108..113, 116
    ControlArray<QLabel> lblCoal;   // 106, 114, 100·k + r, 316, 416, 217, 317, 417
    QComboBox* cboFuelType;
    QComboBox* cboProx;
    QComboBox* cboUlt;
    QPushButton* cmdReset;
    QPushButton* cmdCalculate;
    QPushButton* cmdSpecify;
    QPushButton* cmdCancel;

    // The commands of the buttons and menus.
    void Reset();
    void Calculate();
    void Specify();
    void Cancel();
    void OpenFile();
    void SaveFile();
    void Print();
    void Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void OnEntryEdited();
    void CaseChanged();
    void OnEntryLeft(int index);
    void OnFuelTypeLeft();
    // The two bases from the lists into the case (list position + 1; 0 for no selection).
    void TakeBases();
    // A box being typed in when a command starts keeps its value: it is left first.
    void CommitFocusedBox();
    void ClearGivens();
    void ClearCoalResults();

    Session& m_session;
    Doors m_doors;
    bool m_inputGuard = false;  // true while the user may edit; false while the window fills its boxes
    FuelEntries m_saved;        // put back by Cancel
};

} // namespace korvix::ui
