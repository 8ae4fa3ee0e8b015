/*
 * Reduces private copies of the matrix and right-hand side to upper triangular form, then finds
 * the unknowns from the last up.
 */
#include "solver/DenseElimination.h"
#include <cmath>
#include <utility>

namespace korvix {

bool SolveDenseSystem(DenseMatrix a, std::vector<double> rhs, std::vector<double>& x, const EliminationOptions& options)
{
    const std::size_t m = rhs.size();
    if (options.scaleRows) {
        for (std::size_t i = 0; i < m; ++i) {
            double big = 0;
            for (double v : a[i]) big = std::fmax(big, std::fabs(v));
            if (!(big > 0)) return false;
            for (double& v : a[i]) v /= big;
            rhs[i] /= big;
        }
    }
    for (std::size_t k = 0; k < m; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < m; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        // Negated so that a NaN pivot also counts as singular.
        if (!(std::fabs(a[p][k]) > options.pivotLimit)) return false;
        std::swap(a[p], a[k]);
        std::swap(rhs[p], rhs[k]);
        for (std::size_t i = k + 1; i < m; ++i) {
            // For rows (2 1 | 5) and (4 4 | 12) the second becomes the pivot row, f is 0.5, the
            // other row turns into (0 -1 | -1), and x is (2, 1).
            const double f = a[i][k] / a[k][k];
            if (options.skipZeroFactors && f == 0) continue;
            for (std::size_t j = k; j < m; ++j) a[i][j] -= f * a[k][j];
            rhs[i] -= f * rhs[k];
        }
    }
    x.assign(m, 0.0);
    // The test comes before the decrement, so the unsigned k stops after 0 and an empty system
    // skips the loop.
    for (std::size_t k = m; k-- > 0;) {
        double sum = rhs[k];
        for (std::size_t j = k + 1; j < m; ++j) sum -= a[k][j] * x[j];
        x[k] = sum / a[k][k];
    }
    return true;
}

}  // namespace korvix
