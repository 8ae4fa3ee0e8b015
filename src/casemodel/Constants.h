// Physical constants and fixed sizes shared by the whole core.
#pragma once

namespace korvix {

// Gas constant [kJ/(kmol·K)]: the value the component data were fitted with, not CODATA.
inline constexpr double GasConstant = 8.31441;
// Reference temperature of all enthalpies and of ln Kp [K].
inline constexpr double TRef = 298.15;
// R·TRef written as one constant [kJ/kmol], as the equilibrium constants use it.
inline constexpr double GasConstantTimesTRef = 2478.9413415;
// Kelvin at 0 °C: temperatures are stored in K and shown in °C.
inline constexpr double ZeroCelsius = 273.15;
// Critical point of water as the saturation line uses it: [K] and [bar].
inline constexpr double WaterTc = 647.1;
inline constexpr double WaterPc = 220.55;

// Sizes of the case.
inline constexpr int StreamCount = 7;  // Feed 1..4, Product 1..3
inline constexpr int FeedCount = 4;
inline constexpr int ComponentCount = 21;  // stream components 1..21
inline constexpr int TableRows = 23;       // table rows 0..22 (0 "Total", 22 liquid water)
inline constexpr int ElementTypes = 5;     // C, O, H, N, S
inline constexpr int EquationCount = 46;   // target functions 1..46
inline constexpr int MaxListEntries = 46;  // list vectors ListV, ListE, ListC
// A list count from the case, kept within the lists so that a damaged count never indexes past them.
inline constexpr int ListCount(int n) { return n < 0 ? 0 : n > MaxListEntries ? MaxListEntries : n; }
// A component index that addresses the stream arrays (1..21). Lists are built by the input check,
// but a damaged file may put anything there.
inline constexpr bool ValidComponent(int c) { return c >= 1 && c <= ComponentCount; }
inline constexpr int HistoryLength = 100;  // IterationHistory entries 1..100

// Component indices used by name.
inline constexpr int CompCO2 = 1, CompCO = 2, CompH2 = 3, CompCH4 = 4, CompN2 = 9, CompAr = 10, CompO2 = 11,
                     CompNH3 = 12, CompHCN = 13, CompH2S = 14, CompCOS = 15, CompSO2 = 16, CompS2 = 17, CompH2O = 18,
                     CompC = 19, CompFuel = 20, CompAsh = 21, CompH2OLiquid = 22;

// Pressure in atm from bar, as the equilibrium relations and Kp take partial pressures.
inline double PressureInAtm(double bar) { return bar * 100000.0 / 101325.0; }

inline double ToCelsius(double kelvin) { return kelvin - ZeroCelsius; }
inline double ToKelvin(double celsius) { return celsius + ZeroCelsius; }

}  // namespace korvix
