/*
 * Paints one line over itself with a carriage return and remembers how wide it was, so that a
 * shorter line or a clear can blank it out.
 */
#include "cli/Progress.h"
#include "batch/Sweep.h"
#include <algorithm>

namespace korvix::cli {

namespace {

constexpr auto RedrawInterval = std::chrono::milliseconds(200);

}  // namespace

Progress::Progress(std::ostream& err, bool shown, std::size_t total)
        : m_err(err), m_shown(shown), m_total(total), m_start(std::chrono::steady_clock::now()), m_drawn(m_start)
{
}

void Progress::Show(std::size_t done, std::size_t failed)
{
    if (!m_shown) return;
    const auto now = std::chrono::steady_clock::now();
    // A width of 0 means no line is showing, so the first call and the one after a Clear draw at
    // once.
    if (m_width > 0 && now - m_drawn < RedrawInterval) return;
    m_drawn = now;
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    std::string line = "sweep: " + batch::SweepProgressText(done, failed, m_total, elapsed);
    // Blanks over what a longer line before left on the terminal.
    const std::size_t width = line.size();
    if (width < m_width) line.append(m_width - width, ' ');
    // The width without the padding: 40 characters after 50 are padded to 50, but the next line
    // need only cover 40.
    m_width = width;
    m_err << '\r' << line << std::flush;
}

void Progress::Clear()
{
    if (!m_shown || m_width == 0) return;
    m_err << '\r' << std::string(m_width, ' ') << '\r' << std::flush;
    m_width = 0;
}

}  // namespace korvix::cli
