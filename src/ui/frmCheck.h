// The Check specification window: what the input check says of the case, whether the ticked
// system is square and regular in structure, and what is wrong with it, warnings marked. The
// check and the analysis work on a copy of the case, so opening the window changes nothing.
#pragma once
#include <QLabel>
#include <QListWidget>
#include <QWidget>

namespace korvix {
struct SpecificationFindings;
}

namespace korvix::ui {

class KorvixApp;

class frmCheck : public QWidget {
    Q_OBJECT
public:
    frmCheck(KorvixApp& app, QWidget* mainWindow);
    QLabel* lblHeading;        // which state of the case the findings are of
    QLabel* lblCheck;          // the input check's message; hidden when no check ran
    QLabel* lblSystem;         // counts, square, regular in structure, dependent in value
    QListWidget* lstFindings;  // one line per finding, warnings as "Warning: ..."

    // Redraws from the case as it stands and brings the window to the front.
    void ShowCheck();
    // Redraws from the case as it stands.
    void Redraw();
    // The findings for the case as a run that stopped on a singular Jacobian left it (its
    // lists and the values it reached), brought to the front.
    void ShowAfterRun();
    // After a run whose iteration failed otherwise (aborted, at the iteration limit, at a root
    // that is not physical): the findings with the value test where it stopped, brought to the
    // front when there are any or the window is open.
    void ShowAfterFailedRun();

private:
    void Show(const SpecificationFindings& findings, const QString& heading);
    void Front();
    KorvixApp& m_app;
};

}  // namespace korvix::ui
