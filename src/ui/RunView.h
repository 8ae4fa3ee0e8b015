// What a run shows of itself while it goes on, and the main window's pages it turns to. The main
// window implements it; the Qt side of the boundary to the user passes the run's calls on to it.
#pragma once
#include <QString>

namespace korvix::ui {

// The main window's pages, numbered as the core names them (1..7).
enum class Page { Conditions = 1, MolarFractions, MassFractions, Functions, Results, Balances, Jacobian };

class RunView {
public:
    virtual ~RunView() = default;

    // Shows the page alone and selects its tab; hides the checking frame.
    virtual void SetTopFrame(Page page) = 0;
    virtual void ShowCheckingStep(int step, const QString& caption) = 0;
    virtual void HideChecking() = 0;
    virtual void StatusText(const QString& text) = 0;
    virtual void EnableViewJacobian(bool on) = 0;
    virtual void DiagnosticsLine(int line, const QString& text) = 0;
    virtual void IterationProgress(int iteration, int maxIterations) = 0;
    // The window redrawn from the case, its boxes' change handlers quiet meanwhile.
    virtual void UpdateKorvixProtected() = 0;
    // True once the user asked the run to stop.
    virtual bool InterruptRequested() const = 0;
};

}  // namespace korvix::ui
