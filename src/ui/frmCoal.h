// The fuel window: the fuel of Feed 1 with its type, its proximate and ultimate analyses on the
// chosen bases and its LHV; after Calculate the analyses on all four bases and the two heating
// value correlations; Specify puts the fuel into Feed 1. Created once, then shown and hidden; the
// main window refreshes it with UpdateCoal. What it asks of the rest of the program it signals.
#pragma once
#include "casemodel/Session.h"
#include "streams/FuelWindowText.h"
#include "ui/ControlArray.h"
#include "ui/KorvixApp.h"
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace korvix::ui {

class GridBox;

class frmCoal : public QWidget {
    Q_OBJECT
public:
    explicit frmCoal(Session& session, QWidget* parent = nullptr);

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

signals:
    void redrawRequested();           // the main window's ordinary redraw
    void protectedRedrawRequested();  // its protected redraw
    void fileDialogRequested(korvix::ui::FileDialogMode mode);
    void printRequested();  // the fuel report printed
    void inputChanged();    // an input of the case changed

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
    bool m_inputGuard = false;  // true while the user may edit; false while the window fills its boxes
    FuelEntries m_saved;        // put back by Cancel
};

}  // namespace korvix::ui
