/*
 * Maps the control numbers of the fuel window to places in the case's fuel data and back. Column 0
 * of each analysis holds what was typed, columns 1 to 4 the four bases, and row 0 of each column
 * its sum. Typed values go in through EnterFuelValue, and the two text functions only read and
 * format. Nothing here adds up or converts, so the totals and converted columns are as fresh as
 * the last UpdateSums or fuel calculation.
 */
#include "streams/FuelWindowText.h"

namespace korvix {

namespace {

const std::string AnalysisPattern = "##0.0000";
const std::string LhvPattern = "######";
const std::string PercentPattern = "##0.000";

constexpr int LhvBox = 116;
constexpr int ProximateTotal = 106, UltimateTotal = 114;

// A value of an analysis: "0" when it is exactly 0.
std::string AnalysisText(double value, const Regional& regional)
{
    // The test is for exactly 0, so a tiny non-zero value still goes through the pattern.
    return value != 0 ? FormatRight(value, AnalysisPattern, regional) : "0";
}

// The analysis item a row r stands for: proximate rows 2..6 (6 the sum), ultimate rows 8..14
// (14 the sum); nullptr for another row.
const double* RowValue(const FuelProperties& fuel, int r, int basis)
{
    // Item numbers start at 1 while the rows start at 2, hence r - 1. Row 4, for example, reads
    // proximate[3], the moisture. The ultimate rows start at 8 and take r - 7 in the same way.
    if (r >= 2 && r <= 5) return &fuel.proximate[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(basis)];
    if (r == 6) return &fuel.proximate[0][static_cast<std::size_t>(basis)];
    if (r >= 8 && r <= 13) return &fuel.ultimate[static_cast<std::size_t>(r - 7)][static_cast<std::size_t>(basis)];
    if (r == 14) return &fuel.ultimate[0][static_cast<std::size_t>(basis)];
    return nullptr;
}

}  // namespace

bool IsFuelEntryBox(int index)
{
    // The gaps are deliberate: 106 and 114 are the totals, which are shown but not typed.
    return (index >= 102 && index <= 105) || (index >= 108 && index <= 113) || index == LhvBox;
}

const std::vector<int>& FuelEntryBoxes()
{
    static const std::vector<int> boxes{102, 103, 104, 105, 108, 109, 110, 111, 112, 113, 116};
    return boxes;
}

std::string FuelWindowCaption(const SimulationCase& sim)
{
    std::string caption = sim.fuel.fuelType + " for Stream" + " 1";
    if (!sim.fuelFileName.empty()) caption += " [" + sim.fuelFileName + "]";
    return caption;
}

int FuelTypePosition(const std::string& fuelType)
{
    // The loop stops before the empty fourth item, so an empty or unknown type reaches the return
    // of 3 below.
    for (int i = 0; i < 3; ++i)
        if (FuelTypeItems[static_cast<std::size_t>(i)] == fuelType) return i;
    return 3;
}

std::optional<std::string> FuelTypeAt(int position)
{
    // Position 3 is a real list entry but names no fuel, so it gives nothing just as -1 does.
    if (position < 0 || position > 2) return std::nullopt;
    return FuelTypeItems[static_cast<std::size_t>(position)];
}

bool SpecifiesIntoFeed(const std::string& fuelType) { return IsSolidOrLiquidFuel(fuelType); }

std::string FuelEntryText(const SimulationCase& sim, int index, const Regional& regional)
{
    const FuelProperties& fuel = sim.fuel;
    // The LHV box has to be dealt with first. IsFuelEntryBox accepts 116, but RowValue returns
    // nullptr for row 16, and the last line dereferences the result unchecked.
    if (index == LhvBox) return fuel.lhvEntered != 0 ? FormatNumber(fuel.lhvEntered, LhvPattern, regional) : "0";
    if (!IsFuelEntryBox(index)) return "";
    return AnalysisText(*RowValue(fuel, index - 100, BasisEntered), regional);
}

std::string FuelLabelText(const SimulationCase& sim, int index, const Regional& regional)
{
    const FuelProperties& fuel = sim.fuel;
    // The totals and the two correlations are taken before the index is split, and are shown
    // whether or not the fuel is calculated.
    if (index == ProximateTotal) return FormatRight(fuel.proximate[0][0], AnalysisPattern, regional);
    if (index == UltimateTotal) return FormatRight(fuel.ultimate[0][0], AnalysisPattern, regional);
    if (index == 316) return FormatRight(fuel.lhvCorrelation1, LhvPattern, regional);
    if (index == 416) return FormatRight(fuel.lhvCorrelation2, LhvPattern, regional);

    // The hundreds pick the column and the last two digits the row: 408 gives k = 4 and r = 8,
    // which reads ultimate[1][3], carbon on the MF basis.
    const int k = index / 100, r = index % 100;
    if (r == 17 && k >= 2 && k <= 4) {
        // Correlation 2 is the divisor of all three percentages. With 31000 for correlation 1 and
        // 32000 for correlation 2, label 317 shows 96.875.
        if (fuel.lhvCorrelation2 == 0) return "";
        const double value = k == 2 ? fuel.lhvEntered : k == 3 ? fuel.lhvCorrelation1 : fuel.lhvCorrelation2;
        return FormatRight(value / fuel.lhvCorrelation2 * 100, PercentPattern, regional);
    }
    if (k < 2 || k > 5) return "";
    // Storage column 0 holds the entered values, so label column k reads basis k - 1.
    const double* value = RowValue(fuel, r, k - 1);
    if (value == nullptr || !sim.fuelCalculated) return "";
    // The sums always show their figure, the items "0" for exactly 0.
    return r == 6 || r == 14 ? FormatRight(*value, AnalysisPattern, regional) : AnalysisText(*value, regional);
}

void EnterFuelValue(SimulationCase& sim, int index, double value)
{
    FuelProperties& fuel = sim.fuel;
    if (index >= 102 && index <= 105) {
        fuel.proximate[static_cast<std::size_t>(index - 101)][0] = value;
    } else if (index >= 108 && index <= 113) {
        auto& item = fuel.ultimate[static_cast<std::size_t>(index - 107)];
        item[0] = value;
        // With basis 4, typing carbon sets both ultimate[1][0] and ultimate[1][4]. The range check
        // keeps an unset or odd basis from writing outside the five columns. A proximate value
        // goes to column 0 alone.
        if (sim.ultimateBasis >= 0 && sim.ultimateBasis <= 4) item[static_cast<std::size_t>(sim.ultimateBasis)] = value;
    } else if (index == LhvBox) {
        fuel.lhvEntered = value;
    }
}

double* FuelAnalysisValue(FuelAnalysis& analysis, int index)
{
    if (index >= 102 && index <= 105) return &analysis.proximate[static_cast<std::size_t>(index - 101)];
    if (index >= 108 && index <= 113) return &analysis.ultimate[static_cast<std::size_t>(index - 107)];
    if (index == LhvBox) return &analysis.lhv;
    return nullptr;
}

double FuelAnalysisValue(const FuelAnalysis& analysis, int index)
{
    if (index >= 102 && index <= 105) return analysis.proximate[static_cast<std::size_t>(index - 101)];
    if (index >= 108 && index <= 113) return analysis.ultimate[static_cast<std::size_t>(index - 107)];
    return index == LhvBox ? analysis.lhv : 0;
}

void EnterFuelAnalysis(SimulationCase& sim, const FuelAnalysis& analysis)
{
    // The bases must be set before the loop, because EnterFuelValue reads ultimateBasis to choose
    // the second column it writes.
    sim.fuel.fuelType = analysis.fuelType;
    sim.proximateBasis = analysis.proximateBasis;
    sim.ultimateBasis = analysis.ultimateBasis;
    for (int index : FuelEntryBoxes()) EnterFuelValue(sim, index, FuelAnalysisValue(analysis, index));
}

void ClearFuelEntries(SimulationCase& sim)
{
    FuelProperties& fuel = sim.fuel;
    // Filling whole rows also clears the sums in row 0 and every converted column.
    for (auto& row : fuel.proximate) row.fill(0);
    for (auto& row : fuel.ultimate) row.fill(0);
    fuel.lhvEntered = fuel.lhvCorrelation1 = fuel.lhvCorrelation2 = 0;
}

FuelEntries SaveFuelEntries(const SimulationCase& sim)
{
    // The values are matched to the members by position, so this order must follow the declaration
    // of FuelEntries.
    return FuelEntries{sim.fuel.proximate,  sim.fuel.ultimate,  sim.proximateBasis,       sim.ultimateBasis,
                       sim.fuel.lhvEntered, sim.fuelCalculated, sim.fuel.lhvCorrelation1, sim.fuel.lhvCorrelation2};
}

void RestoreFuelEntries(SimulationCase& sim, const FuelEntries& saved)
{
    // The fuel type and the file name are not part of the snapshot and keep their current values.
    sim.fuel.proximate = saved.proximate;
    sim.fuel.ultimate = saved.ultimate;
    sim.proximateBasis = saved.proximateBasis;
    sim.ultimateBasis = saved.ultimateBasis;
    sim.fuel.lhvEntered = saved.lhvEntered;
    sim.fuelCalculated = saved.fuelCalculated;
    sim.fuel.lhvCorrelation1 = saved.lhvCorrelation1;
    sim.fuel.lhvCorrelation2 = saved.lhvCorrelation2;
}

}  // namespace korvix
