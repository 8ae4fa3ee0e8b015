#include "cli/Progress.h"
#include <algorithm>
#include <cmath>

namespace korvix::cli {

namespace {

constexpr auto RedrawInterval = std::chrono::milliseconds(200);

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

std::string TimeLeftText(double seconds)
{
    const long long s = std::llround(std::max(0.0, seconds));
    if (s >= 3600) return "about " + std::to_string(s / 3600) + " h " + TwoDigits(s % 3600 / 60) + " min left";
    if (s >= 60) return "about " + std::to_string(s / 60) + " min " + TwoDigits(s % 60) + " s left";
    return "about " + std::to_string(s) + " s left";
}

Progress::Progress(std::ostream& err, bool shown, std::size_t total)
        : m_err(err), m_shown(shown), m_total(total), m_start(std::chrono::steady_clock::now()), m_drawn(m_start)
{
}

void Progress::Show(std::size_t done, std::size_t failed)
{
    if (!m_shown) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_width > 0 && now - m_drawn < RedrawInterval) return;
    m_drawn = now;
    std::string line = "sweep: " + std::to_string(done) + " of " + std::to_string(m_total) + " points done, " +
                       std::to_string(failed) + " failed, ";
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    if (done == 0) line += "time left not known yet";
    else line += TimeLeftText(elapsed / static_cast<double>(done) * static_cast<double>(m_total - done));
    // Blanks over what a longer line before left on the terminal.
    const std::size_t width = line.size();
    if (width < m_width) line.append(m_width - width, ' ');
    m_width = width;
    m_err << '\r' << line << std::flush;
}

void Progress::Clear()
{
    if (!m_shown || m_width == 0) return;
    m_err << '\r' << std::string(m_width, ' ') << '\r' << std::flush;
    m_width = 0;
}

} // namespace korvix::cli
