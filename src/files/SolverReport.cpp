/*
 * Builds the solver section and the component-data section as text lines. SolverReportLine and
 * ComponentDataLine each make one line from its number and an index, and return an empty string
 * when the index does not apply. The section functions decide which of these lines appear, how
 * often and in what order, and they clamp the counts in the case before looping. The printed
 * report and the section functions share SolverSectionBody, so a change there shows in both. The
 * case is only read, and the solver results are used only once it is marked as solved.
 */
#include "files/SolverReport.h"
#include "files/FieldFormat.h"
#include "properties/EquilibriumConstants.h"
#include "properties/HeatCapacity.h"
#include "properties/WaterVapour.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <algorithm>

namespace korvix {

namespace {

const std::string Asterisks(73, '*');

// Positions count from 1. The second bound matters when a count in the case is larger than the
// lists can hold.
bool InList(int k, int count) { return k >= 1 && k <= count && k <= MaxListEntries; }

std::string Formula(const SimulationCase& sim, int c) { return FixedWidth(sim.Data[c].formula, 8); }

// Line 5 (and 12 for row 22): formula, molar mass, heat of formation and entropy.
std::string BasicDataLine(const SimulationCase& sim, const Regional& regional, int row)
{
    const ComponentData& d = sim.Data[row];
    return Formula(sim, row) + " MW=" + FitRight(d.MW, "###0.000", regional) + " (kg/kmol) " +
           " H0=" + FitRight(d.H0, "#######0.0", regional) + " (kJ/kmol) " +
           " S0=" + FitRight(d.S0, "###0.0", regional) + " (kJ/kmol.K)";
}

// Lines 6, 7 (no blank after a coefficient) and 13, 14 (a blank after each).
std::string CoefficientLine(const SimulationCase& sim, const Regional& regional, int row, int first, bool blankAfter)
{
    // first has to be 1 or 5; the label has no other form, and the loop below takes the four
    // coefficients from there on.
    std::string text = first == 1 ? "Cp coeff. C1..C4 : " : "Cp coeff. C5..C8 : ";
    for (int i = first; i < first + 4; ++i) {
        text += FitRight(sim.Data[row].C[static_cast<std::size_t>(i)], "  0.0000E+0000", regional);
        // The blank also follows the fourth coefficient, so such a line ends in one.
        if (blankAfter) text += " ";
    }
    return text;
}

int HistoryCount(const SimulationCase& sim) { return std::clamp(sim.iterationCount, 0, HistoryLength); }

}  // namespace

bool HoldsCondensedWater(const SimulationCase& sim, int j)
{
    const Stream& st = sim.stream[j];
    // Unlike HoldsLiquidWater this does not test for zero water first, so
    // ComponentDataSectionLines checks the mole fraction itself before calling it.
    return WaterIsLiquid(st.T, st.x[CompH2O] * st.P);
}

std::string SolverReportLine(const SimulationCase& sim, const Regional& regional, int n, int k)
{
    const auto F = [&](double v, const char* p) { return FitRight(v, p, regional); };
    switch (n) {
    case 1: return "Independent variables: ";
    case 2:
    case 6:
    case 12:
    case 15: return Asterisks;
    case 3:
        if (!InList(k, sim.nV)) return "";
        return VariableLabel(sim, sim.ListV[k]) + "    :  " + F(GetVariable(sim, sim.ListV[k]), "0.000000E+00");
    case 5: return "Residual target functions: ";
    case 7:
        if (!InList(k, sim.nE)) return "";
        // The residual is stored by list position k, while the label needs the equation ID found
        // at that position.
        return EquationLabel(sim, sim.ListE[k]) + "    :  " + F(sim.F[k], "0.000000E+00");
    case 9: {
        if (!InList(k, sim.nE)) return "";
        const int id = sim.ListE[k];
        // Only the equilibrium equations have a Kp, so the ID is checked before a temperature and
        // a relation number are derived from it.
        if (id < EqFirstEquilibrium || id > EqSteamReforming) return "";
        const double T = EquilibriumTemperature(sim, id);  // with the relation's approach, if any
        // Kp numbers its relations from 1, so the ID EqFirstEquilibrium becomes 1 and the next ID
        // 2.
        return EquationLabel(sim, id) + " Kp at" + F(ToCelsius(T), "####0.00") +
               " (°C) = " + F(Kp(sim.Data, id - EqFirstEquilibrium + 1, T), "0.000000E+00");
    }
    case 11: return "Iteration history: ";
    case 13: return " iter,    Mean residual target F";
    case 14:
        if (k < 1 || k > HistoryLength) return "";
        // The mean residual is given a fixed point as its decimal separator, whereas the numbers
        // passed through F follow the regional settings.
        return F(k, "####") + "    " + GeneralNumber(sim.IterationHistory[static_cast<std::size_t>(k)], ".");
    case 16: return "Convergence in    : " + F(sim.iterationCount, "###") + " iterations";
    case 17: return "Total time used   : " + F(sim.runTime, "##0.00") + " sec.";
    case 20: return "Not Solved...";
    default: return "";
    }
}

std::string ComponentDataLine(const SimulationCase& sim, const Regional& regional, int n, int m, int j)
{
    const auto F = [&](double v, const char* p) { return FitRight(v, p, regional); };
    const bool needsComponent = n >= 5 && n <= 9;
    const bool needsStream = (n >= 8 && n <= 11) || n == 15 || n == 16;
    // m is a position in ListC, not a component ID. Both the position and the ID found there are
    // checked before the component data is indexed; lines that need no component ignore m.
    if (needsComponent && !InList(m, sim.nC)) return "";
    const int c = needsComponent ? sim.ListC[static_cast<std::size_t>(m)] : 0;
    if (needsComponent && (c < 1 || c > ComponentCount)) return "";
    if (needsStream && (j < 1 || j > StreamCount)) return "";
    // Read only after j has been checked. Lines that need no stream get 0 and do not use it; p is
    // the partial pressure of water, the stream pressure times its mole fraction.
    const double T = needsStream ? sim.stream[j].T : 0.0;
    const double p = needsStream ? sim.stream[j].x[CompH2O] * sim.stream[j].P : 0.0;

    switch (n) {
    case 1: return "Component basic data: ";
    case 2: return Asterisks;
    case 3: return "Cp correlation: C1+C2*T+C3*T^2+C4*T^3+C5*T^4+C6*T^5+C7/T+C8/T^2  (kJ/kmol°K)";
    case 5: return BasicDataLine(sim, regional, c);
    case 6: return CoefficientLine(sim, regional, c, 1, false);
    case 7: return CoefficientLine(sim, regional, c, 5, false);
    case 8:
        return "Heat capacity at " + F(ToCelsius(T), "####0.00") + " (°C) = " + F(T, "####0.00") +
               " (°K) = " + F(Cp(sim.Data, c, T), "#############") + " (kJ/kmol.K)";
    case 9:
        return "Enthalpy at      " + F(ToCelsius(T), "####0.00") + " (°C) = " + F(T, "####0.00") +
               " (°K) = " + F(Enthalpy(sim.Data, c, T, 0), "#############") + " (kJ/kmol)";
    case 10:
        return "Temperature:" + F(ToCelsius(T), "####0.00") + " °C in Stream " + F(j, "#") +
               " below dew point:" + F(ToCelsius(DewT(p)), "####0.00") + " °C at" + F(p, "###0.00") + " bar";
    case 11: return "Using H2O (liquid) properties for Stream " + F(j, "#");
    case 12: return BasicDataLine(sim, regional, CompH2OLiquid);
    case 13: return CoefficientLine(sim, regional, CompH2OLiquid, 1, true);
    case 14: return CoefficientLine(sim, regional, CompH2OLiquid, 5, true);
    case 15:
        return "Heat capacity at " + F(ToCelsius(T), "####0.00") + " °C = " + F(T, "####0.00") +
               " K = " + F(Cp(sim.Data, CompH2OLiquid, T), "#############") + " (kJ/kmol.K)";
    case 16:
        return "Enthalpy at      " + F(ToCelsius(T), "####0.00") + " °C = " + F(T, "####0.00") +
               " K = " + F(Enthalpy(sim.Data, CompH2OLiquid, T, 0), "#############") + " (kJ/kmol)";
    default: return "";
    }
}

std::vector<std::string> ApproachReportLines(const SimulationCase& sim, const Regional& regional)
{
    std::vector<std::string> lines;
    for (int q = EqFirstEquilibrium; q <= EqSteamReforming; ++q)
        if (const auto& dT = sim.approach[static_cast<std::size_t>(q - EqHeatBalance)])
            lines.push_back(EquationLabel(sim, q) + " approach (K) = " + FitRight(*dT, "###0.00", regional));
    return lines;
}

std::vector<std::string> SolverSectionBody(const SimulationCase& sim, const Regional& regional)
{
    std::vector<std::string> lines;
    const auto add = [&](int n, int k = 0) { lines.push_back(SolverReportLine(sim, regional, n, k)); };
    const int nV = std::clamp(sim.nV, 0, MaxListEntries);
    const int nE = std::clamp(sim.nE, 0, MaxListEntries);
    for (int k = 1; k <= nV; ++k) add(3, k);
    add(4), add(5), add(6);
    for (int k = 1; k <= nE; ++k) add(7, k);
    add(8);
    for (int k = 1; k <= nE; ++k)
        if (sim.ListE[k] >= EqFirstEquilibrium && sim.ListE[k] <= EqSteamReforming) add(9, k);
    add(10), add(11), add(12), add(13);
    for (int k = 1; k <= HistoryCount(sim); ++k) add(14, k);
    add(15), add(16), add(17);
    return lines;
}

std::vector<std::string> SolverSectionLines(const SimulationCase& sim, const Regional& regional)
{
    // An unsolved case gives this single line, without the heading.
    if (!sim.solved) return {SolverReportLine(sim, regional, 20)};
    std::vector<std::string> lines{SolverReportLine(sim, regional, 1), SolverReportLine(sim, regional, 2)};
    const std::vector<std::string> body = SolverSectionBody(sim, regional);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

std::vector<std::string> ComponentDataSectionLines(const SimulationCase& sim, const Regional& regional,
                                                   ComponentSectionForm form)
{
    std::vector<std::string> lines;
    const auto add = [&](int n, int m = 0, int j = 0) { lines.push_back(ComponentDataLine(sim, regional, n, m, j)); };
    for (int n = 1; n <= 4; ++n) add(n);
    const int nC = std::clamp(sim.nC, 0, MaxListEntries);
    for (int m = 1; m <= nC; ++m) {
        const int c = sim.ListC[static_cast<std::size_t>(m)];
        // An entry outside the component range is left out together with its blank line.
        if (c < 1 || c > ComponentCount) continue;
        add(5, m), add(6, m), add(7, m);
        for (int j = 1; j <= StreamCount; ++j) {
            if (sim.stream[j].x[c] == 0) continue;
            // Streams with condensed water are left to the liquid block further down, so their
            // water is not listed with the gas data as well.
            if (c == CompH2O && HoldsCondensedWater(sim, j)) continue;
            add(8, m, j), add(9, m, j);
        }
        lines.emplace_back();
    }
    // The print form has one extra blank line before the liquid blocks and none between them; the
    // file form ends each block with a blank line instead.
    if (form == ComponentSectionForm::Print) lines.emplace_back();
    for (int j = 1; j <= StreamCount; ++j) {
        // This block does not look at ListC, so condensed water is reported even when H2O is not
        // among the listed components.
        if (sim.stream[j].x[CompH2O] == 0 || !HoldsCondensedWater(sim, j)) continue;
        for (int n = 10; n <= 16; ++n) add(n, 0, j);
        if (form == ComponentSectionForm::File) lines.emplace_back();
    }
    return lines;
}

}  // namespace korvix
