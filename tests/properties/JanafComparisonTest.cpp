// Kp of the five reactions from the built-in component table against the NIST-JANAF tables
// (tests/data/janaf-log10-kf.csv: log10 Kf of CO, CO2, H2O and CH4, 500..2000 K, 1 bar).
// The bounds are set just above the deviations measured on the table as it stands, so that a
// change of H0, S0, a heat-capacity coefficient or of FUND that moves log10 Kp is caught. The
// user guide's validation page reports the same bounds and deviations.
#include "properties/EquilibriumConstants.h"
#include "BuiltInTable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvix {
namespace {

using test::BuiltInTable;

struct JanafRow {
    double T;                  // [K]
    double CO, CO2, H2O, CH4;  // log10 Kf
};

std::vector<JanafRow> ReadJanafTable()
{
    const char* root = std::getenv("KORVIX_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/tests/data/janaf-log10-kf.csv";
    std::ifstream in(path);
    std::vector<JanafRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line[0] == 'T') continue;
        for (char& ch : line)
            if (ch == ',') ch = ' ';
        std::istringstream fields(line);
        JanafRow r{};
        if (fields >> r.T >> r.CO >> r.CO2 >> r.H2O >> r.CH4) rows.push_back(r);
    }
    return rows;
}

// log10 Kp of a reaction from the formation constants of its species (graphite and H2 are
// elements in their reference states, log10 Kf = 0).
double JanafLog10Kp(const JanafRow& r, int ReacNr)
{
    switch (ReacNr) {
    case 1: return r.CO - r.H2O;          // C + H2O <=> CO + H2
    case 2: return 2 * r.CO - r.CO2;      // C + CO2 <=> 2 CO
    case 3: return r.CH4;                 // C + 2 H2 <=> CH4
    case 4: return r.CO2 - r.CO - r.H2O;  // CO + H2O <=> CO2 + H2
    case 5: return r.CO - r.CH4 - r.H2O;  // CH4 + H2O <=> CO + 3 H2
    }
    return NAN;
}

// Largest |log10 Kp(Korvix) − log10 Kp(JANAF)| allowed over 500..2000 K, and the largest one
// measured: 0.0067, 0.0077, 0.0081, 0.0021, 0.0148. The table gives log10 Kf to three decimals,
// so a reaction built from three of them carries up to 0.0015 of rounding alone.
struct Bound {
    int ReacNr;
    const char* name;
    double bound;
};
constexpr Bound Bounds[] = {
    {1, "water gas", 0.0070}, {2, "Boudouard", 0.0080},       {3, "methanation", 0.0085},
    {4, "CO shift", 0.0025},  {5, "steam reforming", 0.0150},
};

TEST(JanafComparison, Log10KpOfEveryReactionStaysWithinItsBound)
{
    const std::vector<JanafRow> rows = ReadJanafTable();
    ASSERT_EQ(rows.size(), 16u) << "tests/data/janaf-log10-kf.csv: 500..2000 K in steps of 100 K";
    EXPECT_EQ(rows.front().T, 500);
    EXPECT_EQ(rows.back().T, 2000);
    for (const Bound& b : Bounds) {
        double largest = 0;
        for (const JanafRow& r : rows) {
            const double korvix = std::log10(Kp(BuiltInTable(), b.ReacNr, r.T));
            const double deviation = korvix - JanafLog10Kp(r, b.ReacNr);
            EXPECT_LE(std::fabs(deviation), b.bound) << b.name << " at " << r.T << " K: Korvix " << korvix;
            largest = std::fmax(largest, std::fabs(deviation));
        }
        // A bound far above the deviations would let a real change of the data pass unseen.
        EXPECT_GT(largest, 0.5 * b.bound) << b.name << ": the bound no longer fits the data";
    }
}

}  // namespace
}  // namespace korvix
