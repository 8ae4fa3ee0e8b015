// The progress line of a long sweep on a terminal: points done of all, failures so far and an
// estimate of the time left, redrawn in place on standard error.
#pragma once
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace korvix::cli {

class Progress {
public:
    // shown: whether standard error is a terminal; otherwise every call does nothing.
    Progress(std::ostream& err, bool shown, std::size_t total);

    // Redraws the line, at most a few times a second.
    void Show(std::size_t done, std::size_t failed);
    // Takes the line away, so that other text can go to standard error; Show brings it back.
    void Clear();

private:
    std::ostream& m_err;
    bool m_shown;
    std::size_t m_total;
    std::chrono::steady_clock::time_point m_start, m_drawn;
    std::size_t m_width = 0;  // characters of the line on the terminal
};

}  // namespace korvix::cli
