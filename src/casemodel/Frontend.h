// The boundary between the core and whoever shows things to the user: the desktop windows,
// the batch program or a test. The core never shows anything itself.
#pragma once
#include <optional>
#include <string>

namespace korvix {

// The answer to a question with Yes, No and Cancel.
enum class Answer { Yes, No, Cancel };

class Frontend {
public:
    virtual ~Frontend() = default;

    // A modal box with an OK button.
    virtual void message(const std::string& text, const std::string& title = "") = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title = "") = 0;
    // A modal question with Yes, No and Cancel ("Save changes to ...?").
    virtual Answer askYesNoCancel(const std::string& text, const std::string& title = "") = 0;
    // An input box; an empty optional means Cancel.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;

    // The run display of the main window.
    virtual void setTopFrame(int /*page*/) {}
    virtual void showCheckingStep(int /*step*/, const std::string& /*caption*/) {}
    virtual void hideChecking() {}
    virtual void statusText(const std::string& /*text*/) {}
    virtual void enableViewJacobian(bool /*on*/) {}
    virtual void diagnosticsLine(int /*line*/, const std::string& /*text*/) {}
    virtual void redraw() {}
    // After each Newton iteration: the count so far and the iteration limit of the run.
    virtual void iterationProgress(int /*iteration*/, int /*maxIterations*/) {}
    // Polled between Newton iterations; true stops the run.
    virtual bool interruptRequested() { return false; }
};

// A frontend that says nothing and answers No / Cancel; for batch work where no one answers.
class SilentFrontend : public Frontend {
public:
    void message(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

}  // namespace korvix
