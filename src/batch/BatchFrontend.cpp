#include "batch/BatchFrontend.h"
#include "solver/InputCheck.h"
#include <utility>

namespace korvix::batch {

std::string OneLine(const std::string& text)
{
    std::string out;
    bool lastWasBreak = false;
    for (char ch : text) {
        if (ch == '\r' || ch == '\n') {
            if (!lastWasBreak && !out.empty()) out += " / ";
            lastWasBreak = true;
            continue;
        }
        lastWasBreak = false;
        out += ch;
    }
    while (out.size() >= 3 && out.compare(out.size() - 3, 3, " / ") == 0) out.resize(out.size() - 3);
    return out;
}

BatchFrontend::BatchFrontend(std::ostream& err, std::string prefix, const std::atomic<bool>* interrupt)
        : m_err(err), m_prefix(std::move(prefix)), m_interrupt(interrupt)
{
}

void BatchFrontend::message(const std::string& text, const std::string& title)
{
    const std::string line = OneLine(text);
    m_messages.push_back(line);
    if (m_quiet && text == CheckPassedMessage) return;
    m_err << m_prefix;
    if (!title.empty()) m_err << title << ": ";
    m_err << line << '\n';
}

bool BatchFrontend::askYesNo(const std::string& text, const std::string& title)
{
    m_err << m_prefix;
    if (!title.empty()) m_err << title << ": ";
    m_err << OneLine(text) << " -> answered No\n";
    return false;
}

Answer BatchFrontend::askYesNoCancel(const std::string& text, const std::string& title)
{
    m_err << m_prefix;
    if (!title.empty()) m_err << title << ": ";
    m_err << OneLine(text) << " -> answered Cancel\n";
    return Answer::Cancel;
}

std::optional<std::string> BatchFrontend::inputBox(const std::string& prompt, const std::string& title,
                                                   const std::string&)
{
    m_err << m_prefix;
    if (!title.empty()) m_err << title << ": ";
    m_err << OneLine(prompt) << " -> cancelled\n";
    return std::nullopt;
}

bool BatchFrontend::interruptRequested() { return InterruptSet(m_interrupt); }

}  // namespace korvix::batch
