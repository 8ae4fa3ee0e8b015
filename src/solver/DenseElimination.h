//! @file DenseElimination.h
// Gaussian elimination with partial pivoting on a small dense system, for the element balances
// of the full equilibrium and the reaction spans of the equilibrium comparison. Each caller
// names its options, so that each keeps the figures it has always given.
#pragma once
#include <vector>

namespace korvix {

using DenseMatrix = std::vector<std::vector<double>>;

struct EliminationOptions {
    // Scale each row to a largest entry of 1 before eliminating, so that an element of small
    // total does not pass for a singular row; a row of zeros is then singular at once.
    bool scaleRows = false;
    // Singular when the largest pivot left in a column is not above this.
    double pivotLimit = 1e-12;
    // Leave a row alone when its factor is exactly 0 (no 0·∞ from a huge entry of the pivot row).
    bool skipZeroFactors = false;
};

// The element balances of the full equilibrium: scaled rows, a pivot limit of 1e-13.
inline constexpr EliminationOptions ScaledElimination{true, 1e-13, true};
// The reaction spans of the equilibrium comparison: rows as they are, a pivot limit of 1e-12.
inline constexpr EliminationOptions PlainElimination{false, 1e-12, false};

// Solves a·x = rhs (a square, as many rows as rhs) by elimination with partial pivoting and back
// substitution. False, x unspecified, when the system is singular by the options' rule.
bool SolveDenseSystem(DenseMatrix a, std::vector<double> rhs, std::vector<double>& x,
                      const EliminationOptions& options);

}  // namespace korvix
