/*
 * Formats one stream of a case as fixed-width text, one line per call, with the line number
 * choosing between a condition and a mole fraction.
 */
#include "files/StreamReport.h"
#include <array>

namespace korvix {

std::string StreamReportLine(const SimulationCase& sim, const Regional& regional, int s, int n, PrecisionNotes* notes)
{
    if (s < 1 || s > StreamCount) return "";
    const Stream& st = sim.stream[static_cast<std::size_t>(s)];
    // The returned function builds the caption only when called, and holds its own copy of the
    // text because the argument may be a temporary.
    const auto where = [&](const std::string& what) { return [what, s] { return StreamCaption(s) + " " + what; }; };

    if (n >= 1 && n <= 4) {
        static const std::array<const char*, 4> names{"temperature", "pressure", "ratio", "heat"};
        const std::array<double, 4> values{ToCelsius(st.T), st.P, st.ratio, st.Q};
        const std::size_t k = static_cast<std::size_t>(n - 1);
        return StreamConditionLabels[k] + FitField(values[k], "0.000000E+00", regional, notes, where(names[k]));
    }
    if (n >= 6 && n <= StreamReportLines) {
        const int c = n - 5;
        const std::string formula = sim.Data[c].formula;
        return PadChars(formula, 8) + FitField(st.x[static_cast<std::size_t>(c)], "##0.0000", regional, notes,
                                               where("mole fraction " + LabelName(formula)));
    }
    return "";
}

}  // namespace korvix
