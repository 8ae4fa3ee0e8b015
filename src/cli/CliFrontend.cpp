#include "cli/CliFrontend.h"
#include "casemodel/Interrupt.h"
#include "solver/InputCheck.h"
#include <atomic>
#include <csignal>

namespace korvix::cli {

namespace {

// Set by the signal handler, read by every thread of a sweep: a lock-free atomic is safe in both.
std::atomic<bool> interruptFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { interruptFlag.store(true, std::memory_order_relaxed); }

} // namespace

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

CliFrontend::CliFrontend(std::ostream& err) : m_err(err) {}

void CliFrontend::message(const std::string& text, const std::string& title)
{
    const std::string line = OneLine(text);
    m_messages.push_back(line);
    if (m_quiet && text == CheckPassedMessage) return;
    m_err << "korvix-cli: ";
    if (!title.empty()) m_err << title << ": ";
    m_err << line << '\n';
}

bool CliFrontend::askYesNo(const std::string& text, const std::string& title)
{
    m_err << "korvix-cli: ";
    if (!title.empty()) m_err << title << ": ";
    m_err << OneLine(text) << " -> answered No\n";
    return false;
}

std::optional<std::string> CliFrontend::inputBox(const std::string& prompt, const std::string& title,
                                                 const std::string&)
{
    m_err << "korvix-cli: ";
    if (!title.empty()) m_err << title << ": ";
    m_err << OneLine(prompt) << " -> cancelled\n";
    return std::nullopt;
}

bool CliFrontend::interruptRequested() { return Interrupted(); }

bool CliFrontend::Interrupted() { return interruptFlag.load(std::memory_order_relaxed); }

void CliFrontend::CatchInterrupt() { InstallInterruptHandler(OnInterrupt); }

} // namespace korvix::cli
