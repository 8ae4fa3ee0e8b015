/*
 * Turns the numbers of a simulation case into the texts of the windows and writes typed numbers
 * back into the case. For a stream value, a function checks its indices, picks the stored number
 * and its pattern, and lets BoxNumber or ShownOrZero make the text. Entry runs the other way: a
 * temperature becomes kelvin, and a typed fraction has the other basis of its stream recomputed.
 * Nothing is kept between calls, so after an entry the texts have to be asked for again.
 */
#include "streams/WindowText.h"
#include "casemodel/Trimmed.h"
#include "streams/StreamRoutines.h"
#include <array>

namespace korvix {

namespace {

// The sums of mole fractions take the equation numbers from EqFirstSum up to the one just before
// the heat balance.
constexpr int FirstFractionSum = EqFirstSum, LastFractionSum = EqHeatBalance - 1;

// Looked up by the distance of the equation number from EqFirstElement, so the order here must
// follow the numbering of the equations.
const std::array<const char*, 5> ElementNames{"C", "O", "H", "N", "S"};
const std::array<const char*, 5> EquilibriumNames{"Water gas", "Boudouard", "Methanation", "CO shift",
                                                  "Steam reforming"};

// The pattern of each condition on the Conditions page.
const std::array<const char*, 5> ConditionPatterns{"", "###0.00", "###0.00", "###0.0000", "###0.00"};

// A value in its box: the pattern's text when it fits the pattern's width; a wider one (whose
// leading digits FormatRight would drop: 1E30 as "00000.00") in the general number form, which
// reads back as the same number.
std::string BoxNumber(double value, const char* pattern, const Regional& regional)
{
    const std::string text = FormatNumber(value, pattern, regional);
    // The limit is the pattern's length plus one: with "###0.00", 7 characters long, a text of up
    // to 8 characters goes to FormatRight and one of 9, such as "123456.78", takes the general
    // form.
    if (text.size() <= std::string(pattern).size() + 1) return FormatRight(value, pattern, regional);
    return Trimmed(GeneralNumber(value, NumberSeparator(regional)));
}

std::string ShownOrZero(double value, const char* pattern, const Regional& regional)
{
    // The test is exact, so 1E-9 still goes through its pattern and can be told from a stored 0.
    if (value == 0.0) return "0";
    return BoxNumber(value, pattern, regional);
}

}  // namespace

std::string TargetFunctionCaption(const SimulationCase& sim, int e)
{
    if (e >= 1 && e <= ComponentCount) return "Component Balance: " + Trimmed(sim.Data[e].formula);
    if (e >= EqFirstElement && e < EqFirstSum)
        return std::string("Element Balance: ") + ElementNames[static_cast<std::size_t>(e - EqFirstElement)];
    if (e >= FirstFractionSum && e <= LastFractionSum) {
        // s counts the streams from 1, feeds first: FirstFractionSum gives "Feed 1", and s =
        // FeedCount + 1 gives "Product 1".
        const int s = e - FirstFractionSum + 1;
        std::string caption = "Sum of Molefractions: ";
        caption += s <= FeedCount ? "Feed " : "Product ";
        caption += std::to_string(s <= FeedCount ? s : s - FeedCount);
        return caption;
    }
    if (e == EqHeatBalance) return "Heat Balance";
    if (e >= EqFirstEquilibrium && e < EqCompression)
        return std::string("Equilibrium: ") + EquilibriumNames[static_cast<std::size_t>(e - EqFirstEquilibrium)];
    if (e == EqCompression) return "Compression/Expansion";
    if (e >= EqFirstFormation && e < EqDewPoint) {
        // The compound formed, in equation order: EqFirstFormation + 1 picks CompHCN, whose
        // formula is then read from the case's data.
        static const std::array<int, 5> formed{CompNH3, CompHCN, CompCOS, CompH2S, CompSO2};
        return "Formation: " + Trimmed(sim.Data[formed[static_cast<std::size_t>(e - EqFirstFormation)]].formula);
    }
    if (e == EqDewPoint) return "Dew point Product 1";
    return "";
}

std::string ConditionText(const SimulationCase& sim, int s, int c, const Regional& regional)
{
    if (s < 1 || s > StreamCount || c < CondTemperature || c > CondHeat) return "";
    const Stream& st = sim.stream[s];
    switch (c) {
    case CondTemperature:
        // A stored 0 K is an empty temperature: it shows as "0", not as -273.15.
        return st.T == 0.0 ? "0" : BoxNumber(ToCelsius(st.T), ConditionPatterns[1], regional);
    case CondPressure: return ShownOrZero(st.P, ConditionPatterns[2], regional);
    case CondRatio: return ShownOrZero(st.ratio, ConditionPatterns[3], regional);
    default: return ShownOrZero(st.Q, ConditionPatterns[4], regional);
    }
}

std::string FractionText(const SimulationCase& sim, int s, int j, FractionBasis basis, const Regional& regional)
{
    if (s < 1 || s > StreamCount || j < 1 || j > ComponentCount) return "";
    const Stream& st = sim.stream[s];
    return ShownOrZero(basis == FractionBasis::Mole ? st.x[j] : st.w[j], "##0.0000", regional);
}

std::string FractionSumText(const SimulationCase& sim, int s, FractionBasis basis, const Regional& regional)
{
    if (s < 1 || s > StreamCount) return "";
    // BoxNumber is called directly, so a sum of 0 keeps its decimals where a fraction of 0 shows
    // as "0".
    return BoxNumber(FractionSum(sim, s, static_cast<int>(basis)), "##0.0000", regional);
}

std::string ComponentCaption(const SimulationCase& sim, int j)
{
    if (j < 0 || j > ComponentCount) return "";
    return FixedWidth(sim.Data[j].formula, 8);
}

// The value is stored without a range check; an unknown stream or condition changes nothing.
void EnterCondition(SimulationCase& sim, int s, int c, double typed)
{
    if (s < 1 || s > StreamCount) return;
    Stream& st = sim.stream[s];
    switch (c) {
    case CondTemperature: st.T = ToKelvin(typed); break;
    case CondPressure: st.P = typed; break;
    case CondRatio: st.ratio = typed; break;
    case CondHeat: st.Q = typed; break;
    default: break;
    }
}

void EnterFraction(SimulationCase& sim, int s, int j, FractionBasis basis, double typed)
{
    if (s < 1 || s > StreamCount || j < 1 || j > ComponentCount) return;
    if (basis == FractionBasis::Mole) {
        // The typed value has to be stored first: the conversion gets just the case and the stream
        // number and works from what stands there.
        sim.stream[s].x[j] = typed;
        MoleToMassFractions(sim, s);
    } else {
        sim.stream[s].w[j] = typed;
        MassToMoleFractions(sim, s);
    }
}

// i is not checked here, so the caller must pass a row the table has.
ComponentDataRow ComponentDataText(const ComponentTable& Data, int i, const Regional& regional)
{
    const ComponentData& row = Data[i];
    return {FixedWidth(row.formula, 8),
            FormatRight(row.MW, "###0.000", regional),
            FormatRight(row.H0, "#####0.0", regional),
            FormatRight(row.S0, "###0.00", regional),
            FormatRight(row.HV, "######0", regional),
            FixedWidth(row.fullName, 20)};
}

// One decimal is kept, so 1.26E-08 shows as 1.3E-08.
std::string ToleranceText(double value, const Regional& regional) { return FormatNumber(value, "0.0E+00", regional); }

std::string IterationLimitText(int maxIterations) { return std::to_string(maxIterations); }

std::string IterationCounterText(int iteration) { return std::to_string(iteration); }

}  // namespace korvix
