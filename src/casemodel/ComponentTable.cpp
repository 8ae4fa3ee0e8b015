/*
 * Holds the built-in component data as a constant table and copies it into a ComponentTable.
 * FillComponentTable goes through the rows in order, so the position of a row in BuiltInRows is
 * its component number in the filled table. The names pass through SetFormula and SetFullName,
 * which use FixedWidth to bring them to a fixed number of columns; the numbers are copied
 * directly, with the array indexes moved from a base of 0 to a base of 1.
 */
#include "casemodel/ComponentTable.h"
#include "casemodel/TextFile.h"

namespace korvix {

namespace {

// One built-in row in the order the initialisers are written, so moving a field here would put
// numbers under the wrong name without a compile error. A table with fewer rows than TableRows
// would also compile: the rows left out would have null names, from which no std::string may be
// made.
struct Row {
    const char* formula;
    const char* fullName;
    double MW, H0, S0, HV;
    double C[8];
    // Atoms in one molecule: CO2 is {1, 2, 0, 0, 0} and CH4 is {1, 0, 4, 0, 0}. Ar, Coal and Ash
    // have zeros throughout, so their make-up cannot be read from here.
    double E[5];  // C, O, H, N, S
};

// Rows 0..22. Row 20 holds the start-up values of the fuel pseudo-component: 100 kg/kmol,
// so that one kmol of it stands for 100 kg of fuel.
const Row BuiltInRows[TableRows] = {
    {"Total", "Total", 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"CO2",
     "Carbon Dioxide",
     44.011,
     -393785,
     213.82,
     0,
     {28.2643, 0.0565957, -4.40444e-05, 1.92261e-08, -4.49284e-12, 4.38269e-16, -1816.87, 138754},
     {1, 2, 0, 0, 0}},
    {"CO",
     "Carbon Monoxide",
     28.011,
     -110615,
     197.659,
     282989,
     {28.1555, -0.0077106, 2.90157e-05, -2.40369e-08, 8.36303e-12, -1.07228e-15, 470.573, -32536.9},
     {1, 1, 0, 0, 0}},
    {"H2",
     "Hydrogen",
     2.016,
     0,
     130.67,
     241827,
     {45.5007, -0.0366258, 3.86736e-05, -1.84508e-08, 4.34747e-12, -4.11034e-16, -2952.27, 98794.3},
     {0, 0, 2, 0, 0}},
    {"CH4",
     "Methane",
     16.043,
     -74922.8,
     186.229,
     802620,
     {-35.8653, 0.166304, -9.21765e-05, 2.74351e-08, -4.08663e-12, 2.23495e-16, 10486.3, -514756},
     {1, 0, 4, 0, 0}},
    {"C2H6",
     "Ethane",
     30.069,
     -84684,
     229.602,
     1427870,
     {5.4332, 0.17775, -6.8539e-05, 7.4385e-09, 9.8054e-13, -2.9281e-16, 0, 0},
     {2, 0, 6, 0, 0}},
    {"C3H8",
     "Propane",
     44.096,
     -103847,
     270.019,
     2044020,
     {-4.2185, 0.30603, -0.00015843, 3.1981e-08, 9.7354e-14, -2.435e-17, 0, 0},
     {3, 0, 8, 0, 0}},
    {"C4H10",
     "Butane",
     58.123,
     -126148,
     310.227,
     2657080,
     {9.3751, 0.33253, -0.00011653, 6.232e-09, -6.0678e-12, 1.4633e-15, 0, 0},
     {4, 0, 10, 0, 0}},
    {"C5H12",
     "Pentane",
     72.15,
     -146440,
     379.055,
     3272140,
     {-3.6252, 0.48703, -0.00025786, 5.2962e-08, 6.6191e-14, -2.4051e-17, 0, 0},
     {5, 0, 12, 0, 0}},
    {"N2",
     "Nitrogen",
     28.016,
     0,
     191.63,
     0,
     {32.2834, -0.0183495, 3.98854e-05, -2.94741e-08, 9.69405e-12, -1.19975e-15, -172.023, 48.7501},
     {0, 0, 0, 2, 0}},
    {"Ar", "Argon", 39.948, 0, 154.84, 0, {20.8084, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"O2",
     "Oxygen",
     31.999,
     0,
     205.153,
     0,
     {9.82419, 0.0472424, -3.8427e-05, 1.65863e-08, -3.50292e-12, 2.82948e-16, 3019.15, -152607},
     {0, 2, 0, 0, 0}},
    {"NH3",
     "Ammonia",
     17.032,
     -45898.5,
     192.59,
     317085,
     {2.8874, 0.0858238, -5.77309e-05, 2.99e-08, -9.69084e-12, 1.32459e-15, 4070.08, -183586},
     {0, 0, 3, 1, 0}},
    {"HCN",
     "Hydrogen Cyanide",
     27.027,
     135234,
     201.846,
     650013,
     {45.8159, 0.00162466, 1.5531e-05, -1.18273e-08, 3.48384e-12, -3.73973e-16, -4291.61, 259611},
     {1, 0, 1, 1, 0}},
    {"H2S",
     "Hydrogen Sulphide",
     34.082,
     -20431.6,
     205.781,
     518520,
     {28.7061, 0.00422929, 3.25557e-05, -2.91964e-08, 1.0027e-11, -1.24909e-15, 715.139, -33193.2},
     {0, 0, 2, 0, 1}},
    {"COS",
     "Carbonyl Sulphide",
     60.077,
     -138499,
     231.626,
     548760,
     {51.5584, 0.0176643, -8.44907e-06, 8.78059e-10, 4.94756e-13, -1.13694e-16, -5353.29, 299019},
     {1, 1, 0, 0, 1}},
    {"SO2",
     "Sulphur Dioxide",
     64.066,
     -297041,
     248.277,
     0,
     {6.53898, 0.114404, -0.000116861, 6.33135e-08, -1.74373e-11, 1.92103e-15, 2790.22, -112476},
     {0, 2, 0, 0, 1}},
    {"S2",
     "Sulphur",
     64.132,
     129121,
     228.222,
     0,
     {31.074, 0.014688, -1.38532e-05, 7.02813e-09, -1.82527e-12, 1.88875e-16, -405.643, 0},
     {0, 0, 0, 0, 2}},
    {"H2O",
     "Water (vap)",
     18.016,
     -241988,
     188.85,
     0,
     {28.8121, 0.00550576, 1.17455e-05, -6.79341e-09, 1.23253e-12, -4.57857e-17, 818.921, -43533.5},
     {0, 1, 2, 0, 0}},
    {"C",
     "Graphite",
     12.011,
     0,
     5.68986,
     393776,
     {-19.5731, 0.101573, -0.000107288, 6.01919e-08, -1.72098e-11, 1.96804e-15, 2040.75, -83245.7},
     {1, 0, 0, 0, 0}},
    {"Coal",
     "Fixed Carbon and VM",
     100,
     -43988.4,
     0,
     3325200,
     {-14.9413, 0.481511, -0.000193167, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0}},
    {"Ash", "Ash", 100, 0, 0, 0, {56.8999, 0.0539007, 1.35219e-06, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"H2O l",
     "Water (liq)",
     18.016,
     -285840,
     69.9565,
     0,
     {-7652.83, 28.4499, -0.0461253, 2.78678e-05, 0, 0, 778852, 0},
     {0, 1, 2, 0, 0}},
};

}  // namespace

std::string FixedWidth(const std::string& text, std::size_t width)
{
    // Widths count characters, as the columns of reports and files do ("°" is one column).
    const int columns = static_cast<int>(width);
    std::string out = Chars(text, 1, columns);
    // The blanks needed are worked out from characters, not from out.size(): a character of
    // several bytes would otherwise count as several columns and leave the text too short. "H2O"
    // at width 8 gets 5 blanks; a text that already fills the width gets none, which also keeps
    // the count passed to append positive.
    const int count = CharCount(out);
    if (count < columns) out.append(static_cast<std::size_t>(columns - count), ' ');
    return out;
}

// The text is stored with its padding, "CO" as "CO" and six blanks, so whoever compares it has to
// allow for the blanks. The longest built-in formula, "Total" or "H2O l" or "C4H10", has 5
// characters and fits.
void ComponentTable::SetFormula(int c, const std::string& text) { (*this)[c].formula = FixedWidth(text, 8); }
// The longest built-in name, "Fixed Carbon and VM", has 19 characters, so it fits with one blank
// to spare.
void ComponentTable::SetFullName(int c, const std::string& text) { (*this)[c].fullName = FixedWidth(text, 20); }

// Sets up the whole table again, whatever it held before: changes made to a row, such as other
// values for the fuel in row 20, are lost. Call it before such changes are made.
void FillComponentTable(ComponentTable& Data)
{
    for (int c = 0; c < TableRows; ++c) {
        const Row& src = BuiltInRows[c];
        ComponentData& row = Data[c];
        // Clears what an earlier use left in the row. It has to come before the names are set,
        // since it would wipe them as well.
        row = ComponentData{};
        Data.SetFormula(c, src.formula);
        Data.SetFullName(c, src.fullName);
        // Row 0 has its names by now; its numbers stay as ComponentData{} sets them.
        if (c == 0) continue;  // the label row carries no numbers
        row.MW = src.MW;
        row.H0 = src.H0;
        row.S0 = src.S0;
        row.HV = src.HV;
        // The filled row counts coefficients from 1: for CO2, C[1] is 28.2643 and C[8] is 138754.
        // Index 0 is not written here.
        for (int k = 1; k <= 8; ++k) row.C[static_cast<std::size_t>(k)] = src.C[k - 1];
        for (int e = 1; e <= ElementTypes; ++e) row.ElementCount[static_cast<std::size_t>(e)] = 0;
        // Elements count from 1 as well, in the order of Row::E: CH4 gets 1 at index 1 (C) and 4
        // at index 3 (H). ElementTypes must not exceed the five entries of E, or the loop would
        // read past its end.
        for (int e = 1; e <= ElementTypes; ++e)
            if (src.E[e - 1] != 0) row.ElementCount[static_cast<std::size_t>(e)] = src.E[e - 1];
    }
}

}  // namespace korvix
