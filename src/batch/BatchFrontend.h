// The boundary to the user of a run that no one watches (the batch program, a sweep's threads,
// the Python module): messages go to a stream, each line after a prefix, and are kept as
// one-line texts; a question is answered No (or Cancel) and an input box is cancelled, because
// no one is there to answer. The interrupt is a flag its owner sets (Ctrl+C, a study window's
// Stop).
#pragma once
#include "casemodel/Frontend.h"
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvix::batch {

class BatchFrontend : public Frontend {
public:
    // prefix goes in front of every line on err ("korvix-cli: "); interrupt, when given, asks a
    // running iteration to stop between two steps once it is set, and must outlive the frontend.
    explicit BatchFrontend(std::ostream& err, std::string prefix = "", const std::atomic<bool>* interrupt = nullptr);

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

private:
    std::ostream& m_err;
    std::string m_prefix;
    const std::atomic<bool>* m_interrupt;
    std::vector<std::string> m_messages;
    bool m_quiet = false;
};

// True once the flag is set; false for no flag.
inline bool InterruptSet(const std::atomic<bool>* interrupt)
{
    return interrupt != nullptr && interrupt->load(std::memory_order_relaxed);
}

// A message text on one line: the CR / LF line breaks of the message boxes become " / ",
// runs of blanks stay as they are.
std::string OneLine(const std::string& text);

}  // namespace korvix::batch
