// The quantity a sweep varies and the values it takes: ID=FROM:TO:STEP, and the number text the
// ranges are typed in.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvix::batch {

// One --vary ID=FROM:TO:STEP. Values are in the units the user types: °C for temperatures.
struct VaryRange {
    int id = 0;  // VariableId: 100·stream + item (1..21 fraction, 22 T, 23 P, 24 ratio, 25 Q)
    double from = 0, to = 0, step = 0;
    std::string text;  // as typed

    // Number of values from FROM to TO (TO included when a whole number of steps reaches it).
    std::size_t Count() const;
    // Value k, 0 <= k < Count(): FROM + k·STEP, and TO itself for the last one when the steps reach it.
    double Value(std::size_t k) const;
};

// A sweep varies the temperature approach of equilibrium relation q (35..39) through the id
// ApproachVaryBase + q (935..939), outside the range of stream quantities; values in kelvin.
inline constexpr int ApproachVaryBase = 900;
inline bool IsApproachVary(int id) { return id >= ApproachVaryBase + 35 && id <= ApproachVaryBase + 39; }

// One --approach ID=DT: the temperature approach [K] of equilibrium relation ID (35..39).
struct ApproachOption {
    int id = 0;
    double dT = 0;
};

// Largest number of runs a sweep may ask for: beyond it the point numbers are no longer exact
// in a double, so the values of the points could not be told apart.
inline constexpr double MaxSweepPoints = 9007199254740992.0;  // 2^53

// Parses "ID=FROM:TO:STEP"; nullopt and error on a mistake. Numbers take "." or "," as the
// decimal point and no thousands separator.
std::optional<VaryRange> ParseVary(const std::string& text, std::string& error);

// A number as typed in a range: sign, digits, one "." or "," as the decimal point, optional
// exponent. The whole text must be the number and it must be finite.
bool ParseNumber(std::string text, double& out);
// A whole number, all of the text.
bool ParseWhole(const std::string& text, int& out);
// The parts of text between the characters by (one part more than there are of them).
std::vector<std::string> Split(const std::string& text, char by);
// Number of values FROM + k·STEP, k = 0, 1, ..., that do not pass TO; a rounding allowance of
// 1e-9 steps lets TO itself count when the steps reach it.
double StepCount(const VaryRange& r);

}  // namespace korvix::batch
