// The balance table: amount, mass and heat contents of the seven streams with the feed and
// product totals, as numbers and as the texts the Balances page shows.
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <array>
#include <string>

namespace korvix {

struct BalanceTable {
    // value[r][j]: rows 1..7 streams, 8 total feed, 9 total product; columns 1..8 amount [kmol],
    // mass [kg], Formation, Sensible, Indirect, Total FSI, Combust., Com + Sen [MJ].
    std::array<std::array<double, 9>, 10> value{};
    // FormatRight(value, "##0.00"), or the whole number when it is wider than that field; no
    // braces: clang 14 crashes on a brace-initialised array of strings
    std::array<std::array<std::string, 9>, 10> text;
};

inline const std::array<std::string, 10> BalanceRowCaptions{
    "", "Feed 1", "Feed 2", "Feed 3", "Feed 4", "Product 1", "Product 2", "Product 3", "Total feed", "Total product"};
inline const std::array<std::string, 9> BalanceColumnCaptions{"",
                                                              "kmol",
                                                              "Mass [kg]",
                                                              "Formation [MJ]",
                                                              "Sensible [MJ]",
                                                              "Indirect [MJ]",
                                                              "Total FSI [MJ]",
                                                              "Combust. [MJ]",
                                                              "Com + Sen [MJ]"};

// Computes the stream properties, then the table.
BalanceTable UpdateBalanceTable(SimulationCase& sim, const Regional& regional);

}  // namespace korvix
