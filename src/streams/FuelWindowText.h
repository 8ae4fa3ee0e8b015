// What the fuel window shows of the case's fuel, as text, and how a value typed into it enters
// the case. Controls are addressed as the window addresses them: txtCoal(100 + r) the entry boxes,
// lblCoal(100·k + r) the labels (k = 2..5 the columns MAF, AF, MF, AR; r the row).
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <array>
#include <optional>
#include <string>

namespace korvix {

// The entry boxes: 102..105 the proximate analysis, 108..113 the ultimate analysis, 116 the LHV.
bool IsFuelEntryBox(int index);

// "Coal for Stream 1", with " [name]" when a fuel file name is known.
std::string FuelWindowCaption(const SimulationCase& sim);

// The items of the fuel type list ("Coal", "Oil", "Gas" and an empty one), of the basis lists.
inline const std::array<std::string, 4> FuelTypeItems{"Coal", "Oil", "Gas", ""};
inline const std::array<std::string, 4> BasisItems{"MAF", "AF", "MF", "AR"};
// List position of the fuel type: 0 Coal, 1 Oil, 2 Gas, 3 (the empty item) for any other.
int FuelTypePosition(const std::string& fuelType);
// The fuel type of a list position; nothing for the empty item or a typed text (position -1).
std::optional<std::string> FuelTypeAt(int position);
inline const std::string IllegalFuelTypeMessage = "Illegal fuel type";
// True for a coal or an oil, which Specify puts into Feed 1; a gas is entered as a composition.
bool SpecifiesIntoFeed(const std::string& fuelType);

// Text of entry box txtCoal(index): the entered value, "0" for exactly 0; "" for no entry box.
// Call UpdateSums first, as the window's refresh does.
std::string FuelEntryText(const SimulationCase& sim, int index, const Regional& regional);
// Text of label lblCoal(index): the totals of the entered analyses; the converted analyses when
// the fuel is calculated (empty otherwise); the two correlations; the three heating values as a
// percentage of correlation 2 (empty while it is 0). "" for any other index.
std::string FuelLabelText(const SimulationCase& sim, int index, const Regional& regional);

// Stores a value typed into entry box index: the proximate and ultimate boxes as entered values
// (an ultimate value also in the column of the ultimate basis), the LHV box as the entered LHV.
void EnterFuelValue(SimulationCase& sim, int index, double value);

// The Reset button: every analysis value and the three heating values to 0; the fuel type, the
// bases, the calculated flag and the component table stay.
void ClearFuelEntries(SimulationCase& sim);

// What Cancel in the fuel window puts back: the analyses on every basis, both bases, the entered
// LHV, and whether the fuel was calculated with the two correlations it gave, so that the
// converted columns and the correlations agree with the analyses again.
struct FuelEntries {
    std::array<std::array<double, 5>, 5> proximate{};
    std::array<std::array<double, 5>, 7> ultimate{};
    int proximateBasis = 0;
    int ultimateBasis = 0;
    double lhvEntered = 0;
    bool fuelCalculated = false;
    double lhvCorrelation1 = 0;
    double lhvCorrelation2 = 0;
};
FuelEntries SaveFuelEntries(const SimulationCase& sim);
void RestoreFuelEntries(SimulationCase& sim, const FuelEntries& saved);

} // namespace korvix
