// The component database: molar masses, heats of formation, entropies, heating values,
// heat-capacity coefficients and element counts of the 21 stream components, liquid water
// (row 22) and the label row 0 "Total".
#pragma once
#include "casemodel/Constants.h"
#include <array>
#include <string>

namespace korvix {

struct ComponentData {
    std::string formula;                   // fixed width 8, blank-padded ("CO2     ")
    std::string fullName;                  // fixed width 20, blank-padded
    double MW = 0;                         // molar mass [kg/kmol]
    double H0 = 0;                         // heat of formation at 25 °C [kJ/kmol]
    double S0 = 0;                         // standard entropy [kJ/(kmol·K)]
    double HV = 0;                         // lower heating value [kJ/kmol]
    std::array<double, 9> C{};             // C[1]..C[8] heat-capacity coefficients; C[0] unused
    std::array<double, 6> ElementCount{};  // [1] C, [2] O, [3] H, [4] N, [5] S; [0] unused
};

// Column numbers of the stored table: 1 MW, 2 H0, 3 S0, 4 HV, 5..12 C1..C8.
inline constexpr int ColMW = 1, ColH0 = 2, ColS0 = 3, ColHV = 4, ColC1 = 5;

class ComponentTable {
public:
    ComponentData& operator[](int c) { return m_rows.at(static_cast<std::size_t>(c)); }
    const ComponentData& operator[](int c) const { return m_rows.at(static_cast<std::size_t>(c)); }

    // Value of a stored column (1..12) of row c; 0 for any other column.
    double Column(int c, int col) const
    {
        const ComponentData& r = (*this)[c];
        switch (col) {
        case ColMW: return r.MW;
        case ColH0: return r.H0;
        case ColS0: return r.S0;
        case ColHV: return r.HV;
        default:
            if (col >= ColC1 && col <= ColC1 + 7) return r.C[static_cast<std::size_t>(col - ColC1 + 1)];
            return 0;
        }
    }

    // Sets the formula or the full name at its fixed width (padded or cut).
    void SetFormula(int c, const std::string& text);
    void SetFullName(int c, const std::string& text);

private:
    std::array<ComponentData, TableRows> m_rows{};
};

// Pads with blanks or cuts to exactly width characters (not bytes).
std::string FixedWidth(const std::string& text, std::size_t width);

// Fills every row with the built-in data (row 20 with its start-up fuel values).
void FillComponentTable(ComponentTable& Data);

}  // namespace korvix
