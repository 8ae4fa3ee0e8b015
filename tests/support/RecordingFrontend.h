// A Frontend for tests: keeps every call in order and answers prompts from a script.
#pragma once
#include "casemodel/Frontend.h"
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace korvix::test {

// Stands in for the user interface in a test: apart from the interrupt poll, each override appends
// a Call to one list, so a test can check which calls came, in what order and with what text or
// number. The three prompts record themselves first and then take the front entry of their own
// answer queue, so the queues must be filled before the code under test asks. An empty queue
// answers like a user who declines, which keeps an unscripted prompt from blocking the test.
class RecordingFrontend : public Frontend {
public:
    // The kind is the name of the overridden method, and the filters below compare it letter for
    // letter. The number carries a page, step, line or on/off flag and stays 0 for calls that have
    // none.
    struct Call {
        std::string kind;  // "message", "askYesNo", "inputBox", "setTopFrame", ...
        std::string text;
        int number = 0;
    };

    std::vector<Call> calls;
    std::deque<bool> yesNoAnswers;                        // answers to askYesNo, then No
    std::deque<Answer> yesNoCancelAnswers;                // answers to askYesNoCancel, then Cancel
    std::deque<std::optional<std::string>> inputAnswers;  // answers to inputBox, then Cancel
    // With -1 no poll ever interrupts. The count must exceed this value: with 2, the first two
    // polls return false and the third returns true; with 0 the very first does.
    int interruptAfterPolls = -1;                         // interruptRequested() true from this poll on

    void message(const std::string& text, const std::string& title = "") override
    {
        // The title is dropped, so tests can check only the text.
        calls.push_back({"message", text, 0});
        (void)title;
    }
    bool askYesNo(const std::string& text, const std::string& = "") override
    {
        calls.push_back({"askYesNo", text, 0});
        if (yesNoAnswers.empty()) return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    Answer askYesNoCancel(const std::string& text, const std::string& = "") override
    {
        calls.push_back({"askYesNoCancel", text, 0});
        if (yesNoCancelAnswers.empty()) return Answer::Cancel;
        const Answer a = yesNoCancelAnswers.front();
        yesNoCancelAnswers.pop_front();
        return a;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&, const std::string&) override
    {
        calls.push_back({"inputBox", prompt, 0});
        if (inputAnswers.empty()) return std::nullopt;
        // A queued nullopt cancels just this prompt, and the entries behind it still answer the
        // later ones.
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    void setTopFrame(int page) override { calls.push_back({"setTopFrame", "", page}); }
    void showCheckingStep(int step, const std::string& caption) override
    {
        calls.push_back({"showCheckingStep", caption, step});
    }
    void hideChecking() override { calls.push_back({"hideChecking", "", 0}); }
    void statusText(const std::string& text) override { calls.push_back({"statusText", text, 0}); }
    void enableViewJacobian(bool on) override { calls.push_back({"enableViewJacobian", "", on ? 1 : 0}); }
    void diagnosticsLine(int line, const std::string& text) override
    {
        calls.push_back({"diagnosticsLine", text, line});
    }
    void redraw() override { calls.push_back({"redraw", "", 0}); }
    bool interruptRequested() override
    {
        // Polls are counted but not put in the list, where their number would swamp the calls a
        // test compares.
        ++m_polls;
        return interruptAfterPolls >= 0 && m_polls > interruptAfterPolls;
    }

    // The texts of all message boxes, in order.
    std::vector<std::string> messages() const
    {
        // Returns copies, so the result stays valid when later calls make the list grow.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == "message") out.push_back(c.text);
        return out;
    }
    // The calls of one kind.
    std::vector<Call> callsOf(const std::string& kind) const
    {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

private:
    int m_polls = 0;
};

}  // namespace korvix::test
