// The batch program's side of the boundary to the user: messages go to standard error, a
// question is answered No and an input box is cancelled, because no one sits at the terminal
// to answer. Ctrl+C asks a running iteration to stop between two steps.
#pragma once
#include "casemodel/Frontend.h"
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvix::cli {

class CliFrontend : public Frontend {
public:
    explicit CliFrontend(std::ostream& err);

    void message(const std::string& text, const std::string& title = "") override;
    bool askYesNo(const std::string& text, const std::string& title = "") override;
    // Answered Cancel: what would be replaced stays as it is.
    Answer askYesNoCancel(const std::string& text, const std::string& title = "") override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    bool interruptRequested() override;

    // Messages shown since the last call of ClearMessages, as one-line texts.
    const std::vector<std::string>& messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }

    // Messages that only say a step went well are not echoed while quiet is set (a sweep runs
    // the check dozens of times); every other message still is.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // Installs the Ctrl+C handler that interruptRequested() reports.
    static void CatchInterrupt();
    // True once Ctrl+C has been pressed; any thread may ask.
    static bool Interrupted();

private:
    std::ostream& m_err;
    std::vector<std::string> m_messages;
    bool m_quiet = false;
};

// A message text on one line: the CR / LF line breaks of the message boxes become " / ",
// runs of blanks stay as they are.
std::string OneLine(const std::string& text);

} // namespace korvix::cli
