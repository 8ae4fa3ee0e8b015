// Dense elimination with partial pivoting: a known answer under both callers' options, and each
// option where it decides whether a system counts as singular.
#include "solver/DenseElimination.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace korvix {
namespace {

TEST(DenseElimination, SolvesAKnownAnswerUnderBothCallersOptions)
{
    // rhs = A·x for a chosen x; the first column needs a row exchange.
    const DenseMatrix A{{0.0, 2.0, 1.0, -1.0}, {3.0, 1.0, 0.0, 2.0}, {1.0, -1.0, 4.0, 0.5}, {2.0, 0.0, 1.0, 5.0}};
    const std::vector<double> expected{1.5, -2.0, 0.25, 3.0};
    std::vector<double> rhs(4, 0.0);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) rhs[i] += A[i][j] * expected[j];
    for (const EliminationOptions& options : {ScaledElimination, PlainElimination}) {
        std::vector<double> x;
        ASSERT_TRUE(SolveDenseSystem(A, rhs, x, options));
        ASSERT_EQ(x.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(x[i], expected[i], 16 * std::numeric_limits<double>::epsilon() * 5.0) << "x" << i;
    }
}

TEST(DenseElimination, EachOptionDecidesWhereItShould)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        DenseMatrix a;
        bool scaled, plain;  // solvable under ScaledElimination, PlainElimination
    };
    const Case cases[] = {
        // A last pivot of 5e-13: above the full equilibrium's limit, below the comparison's.
        {"pivot between the limits", {{1.0, 1.0}, {1.0, 1.0 + 5e-13}}, true, false},
        // An element of tiny total: singular unless its row is scaled first.
        {"row of small entries", {{1e-14, 0.0}, {0.0, 1.0}}, true, false},
        {"row of zeros", {{1.0, 2.0}, {0.0, 0.0}}, false, false},
        {"dependent rows", {{1.0, 2.0}, {2.0, 4.0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x;
        EXPECT_EQ(SolveDenseSystem(c.a, {1.0, 1.0}, x, ScaledElimination), c.scaled);
        EXPECT_EQ(SolveDenseSystem(c.a, {1.0, 1.0}, x, PlainElimination), c.plain);
    }

    // A factor of exactly 0 leaves its row alone when asked: no 0·∞ from the pivot row.
    const DenseMatrix huge{{1.0, inf}, {0.0, 1.0}};
    std::vector<double> x;
    EXPECT_FALSE(SolveDenseSystem(huge, {1.0, 1.0}, x, {false, 1e-12, false}));
    ASSERT_TRUE(SolveDenseSystem(huge, {1.0, 1.0}, x, {false, 1e-12, true}));
    EXPECT_EQ(x[1], 1.0);
    EXPECT_EQ(x[0], -inf);
}

}  // namespace
}  // namespace korvix
