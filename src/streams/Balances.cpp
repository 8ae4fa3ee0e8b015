#include "streams/Balances.h"
#include "streams/StreamRoutines.h"

namespace korvix {

namespace {

constexpr int RowTotalFeed = 8, RowTotalProduct = 9, ColumnCount = 8;

// A cell right-aligned in its field of seven. A wider number (a ton of coal burns to 33252 MJ) is
// shown whole: the field would keep only its last characters, and -9999.99 would read 9999.99.
std::string CellText(double value, const Regional& regional)
{
    const std::string full = FormatNumber(value, "##0.00", regional);
    const std::string right = FormatRight(value, "##0.00", regional);
    return right.size() < full.size() ? full : right;
}

}  // namespace

BalanceTable UpdateBalanceTable(SimulationCase& sim, const Regional& regional)
{
    ComputeStreamProperties(sim);

    BalanceTable table;
    auto& v = table.value;
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        const StreamProperties& SP = sim.props[s];
        const double R = st.ratio;
        v[s][1] = SP.amount;
        v[s][2] = SP.mass;
        v[s][3] = R * SP.formationHeat;
        v[s][4] = R * SP.sensibleHeat;
        v[s][5] = st.Q;
        v[s][6] = R * SP.enthalpy + st.Q;  // formation + sensible + indirect heat
        v[s][7] = R * SP.combustionHeat;
        v[s][8] = R * (SP.combustionHeat + SP.sensibleHeat);
    }

    // Totals from the stream values themselves, never from the rounded texts.
    for (int j = 1; j <= ColumnCount; ++j) {
        double feed = 0, product = 0;
        for (int s = 1; s <= FeedCount; ++s) feed += v[s][j];
        for (int s = Product1; s <= StreamCount; ++s) product += v[s][j];
        v[RowTotalFeed][j] = feed;
        v[RowTotalProduct][j] = product;
    }

    // A stream with ratio 0 multiplies its negative heats of formation into -0, which is no
    // negative value: it shows as 0.00 like every other zero.
    for (int r = 1; r <= RowTotalProduct; ++r)
        for (int j = 1; j <= ColumnCount; ++j) {
            if (v[r][j] == 0) v[r][j] = 0;
            table.text[r][j] = CellText(v[r][j], regional);
        }
    return table;
}

}  // namespace korvix
