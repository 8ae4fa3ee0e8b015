// The calculation-type wizard: four pages that show the key inputs of a gasification case (the
// fuel, the gasification agents, the gasifier) and end with Run, which starts the same run as the
// main window's Run button. The pages only show the case; nothing typed into them is stored.
#pragma once
#include "casemodel/Session.h"
#include "ui/ControlArray.h"
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvix::ui {

class frmRun : public QWidget {
    Q_OBJECT
public:
    explicit frmRun(Session& session, QWidget* parent = nullptr);

    // Activation: page 0, the buttons of page 0, every field filled from the case; then shown.
    void Activate();
    int CurrentPage() const { return m_page; }

    std::array<QGroupBox*, 4> fraRun{};  // 0 "Calculation type", 1 "Fuel", 2 "Gasification agent", 3 "Gasifier"
    std::array<QPushButton*, 4> cmd{};   // 0 "Cancel", 1 "<< Back", 2 "Next >>", 3 "Run"
    ControlArray<QLineEdit> txtRun;      // 101..114, 201..213, 301..304
    ControlArray<QLabel> lblRun;         // 101, 102, 201, 202

signals:
    // Run: the run of the main window (its checking frame and progress included), over before
    // the signal returns; the wizard then shows the case as the run left it.
    void runRequested();

private:
    void BuildPages();
    void Fill();
    void ShowPage(int page);
    void Back();
    void Next();

    Session& m_session;
    int m_page = 0;
};

}  // namespace korvix::ui
