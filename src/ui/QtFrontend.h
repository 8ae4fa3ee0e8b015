// The desktop program's side of the boundary to the user: modal message boxes, Yes/No questions
// and input boxes, and the run display passed on to the main window. During a run it lets the
// window repaint and take the Interrupt click between two iterations.
#pragma once
#include "casemodel/Frontend.h"
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace korvix::ui {

class RunView;

class QtFrontend : public Frontend {
public:
    void message(const std::string& text, const std::string& title = "") override;
    bool askYesNo(const std::string& text, const std::string& title = "") override;
    Answer askYesNoCancel(const std::string& text, const std::string& title = "") override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

    void setTopFrame(int page) override;
    void showCheckingStep(int step, const std::string& caption) override;
    void hideChecking() override;
    void statusText(const std::string& text) override;
    void enableViewJacobian(bool on) override;
    void diagnosticsLine(int line, const std::string& text) override;
    void redraw() override;
    void iterationProgress(int iteration, int maxIterations) override;
    bool interruptRequested() override;

    // The window that shows the run (the main window); nullptr before it exists.
    void SetWindow(RunView* window) { m_window = window; }

    // A message text as a box shows it: a carriage return (alone or before a line feed) starts
    // a new line.
    static QString BoxText(const std::string& text);

private:
    QWidget* Parent() const;
    RunView* m_window = nullptr;
};

}  // namespace korvix::ui
