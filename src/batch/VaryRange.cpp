/*
 * Turns the text ID=FROM:TO:STEP into a VaryRange and works out the values the range holds.
 * ParseVary checks the id, then the three numbers, then the direction and size of the range, and
 * stops at the first mistake with a message in error. The number of values is decided in
 * StepCount, as a double; Count and Value build on it and do not check the range again, so they
 * need a STEP other than 0 and a count within MaxSweepPoints, as ParseVary ensures.
 */
#include "batch/VaryRange.h"
#include "casemodel/TextFile.h"
#include <charconv>
#include <cmath>

namespace korvix::batch {

// Works on its own copy of the text, so that a comma can become a point. "1,5" reads as 1.5, while
// "1,000.5" becomes "1.000.5", where the reading stops at the second point and the text is
// refused.
bool ParseNumber(std::string text, double& out)
{
    if (text.empty()) return false;
    for (char& ch : text)
        if (ch == ',') ch = '.';
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign.
    if (*first == '+') ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the test for a finite value. On failure out
    // keeps its old value.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseWhole(const std::string& text, int& out)
{
    if (text.empty()) return false;
    // For "12x" out is already 12 when false is returned, so use out after true alone.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        // Empty parts are kept: "1:2:" gives three parts, the last one empty, which ParseNumber
        // then refuses.
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// Where TO − FROM is beyond the range of a double (-1e308 to 1e308), the halves give the same
// number of steps.
double StepCount(const VaryRange& r)
{
    const double span = r.to - r.from;
    const double steps = std::isfinite(span) ? span / r.step : (r.to / 2 - r.from / 2) / (r.step / 2);
    // 1300 to 1500 by 50 is 4 steps, so 5 values. 0.3 / 0.1 comes out just below 3 in doubles;
    // without the allowance the value 0.3 would be lost.
    return std::floor(steps + 1e-9) + 1;
}

std::size_t VaryRange::Count() const { return static_cast<std::size_t>(StepCount(*this)); }

double VaryRange::Value(std::size_t k) const
{
    const double n = StepCount(*this);
    const double kk = static_cast<double>(k);
    double v = from + kk * step;
    // k·STEP beyond the range of a double while the value itself is not: the halves give it.
    if (!std::isfinite(v)) v = 2 * (from / 2 + kk * (step / 2));
    // 0 to 0.3 by 0.1 ends on exactly 0.3 instead of 0.30000000000000004. 0 to 10 by 4 ends on 8,
    // too far from TO to be replaced.
    if (kk + 1 >= n && std::fabs(v - to) <= 1e-9 * std::fabs(step)) v = to;
    return v;
}

std::optional<VaryRange> ParseVary(const std::string& text, std::string& error)
{
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) {
        error = "--vary '" + QuotedInput(text) + "': expected ID=FROM:TO:STEP, e.g. 522=1300:1500:50";
        return std::nullopt;
    }
    VaryRange r;
    r.text = text;
    if (!ParseWhole(text.substr(0, eq), r.id)) {
        error = "--vary '" + QuotedInput(text) + "': '" + QuotedInput(text.substr(0, eq)) +
                "' is not a quantity number (such as 522)";
        return std::nullopt;
    }
    // 522 gives stream 5, item 22. The approach ids 935..939 would give stream 9, so they are let
    // through separately.
    const int stream = r.id / 100, item = r.id % 100;
    if (!IsApproachVary(r.id) && (r.id < 0 || stream < 1 || stream > 7 || item < 1 || item > 25)) {
        error = "--vary '" + QuotedInput(text) + "': " + std::to_string(r.id) +
                " is no quantity; use 100*stream + item, stream 1..7, item 1..21 (mole fraction), "
                "22 (temperature), 23 (pressure), 24 (ratio), 25 (heat); or 935..939 for the temperature "
                "approach of equilibrium relation 35..39";
        return std::nullopt;
    }
    const std::vector<std::string> parts = Split(text.substr(eq + 1), ':');
    if (parts.size() != 3) {
        error = "--vary '" + QuotedInput(text) + "': expected three numbers FROM:TO:STEP after '='";
        return std::nullopt;
    }
    double* fields[3] = {&r.from, &r.to, &r.step};
    for (int i = 0; i < 3; ++i) {
        if (!ParseNumber(parts[static_cast<std::size_t>(i)], *fields[i])) {
            error = "--vary '" + QuotedInput(text) + "': '" + QuotedInput(parts[static_cast<std::size_t>(i)]) +
                    "' is not a number";
            return std::nullopt;
        }
    }
    // Must come before the division by STEP below.
    if (r.step == 0) {
        error = "--vary '" + QuotedInput(text) + "': STEP must not be 0";
        return std::nullopt;
    }
    // 1300 to 1500 by -50 gives -4 and is refused. FROM equal to TO gives 0 and passes with either
    // sign, as a range of one value.
    if ((r.to - r.from) / r.step < -1e-9) {
        error = "--vary '" + QuotedInput(text) + "': STEP leads away from TO (use a " +
                std::string(r.to < r.from ? "negative" : "positive") + " step)";
        return std::nullopt;
    }
    if (IsApproachVary(r.id) && (std::fabs(r.from) > 1000 || std::fabs(r.to) > 1000)) {
        error = "--vary '" + QuotedInput(text) + "': an approach stays within -1000..1000 K";
        return std::nullopt;
    }
    // Compared as a double, before Count converts it to an integer; the negated form refuses NaN
    // too.
    if (!(StepCount(r) <= MaxSweepPoints)) {
        error = "--vary '" + QuotedInput(text) + "': more values than a sweep can number (2^53)";
        return std::nullopt;
    }
    return r;
}

}  // namespace korvix::batch
