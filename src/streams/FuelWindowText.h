// What the fuel window shows of the case's fuel, as text, and how a value typed into it enters
// the case. Controls are addressed as the window addresses them: txtCoal(100 + r) the entry boxes,
// lblCoal(100·k + r) the labels (k = 2..5 the columns MAF, AF, MF, AR; r the row).
#pragma once
#include "casemodel/NumberText.h"
#include "casemodel/SimulationCase.h"
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// The entry boxes: 102..105 the proximate analysis, 108..113 the ultimate analysis, 116 the LHV.
bool IsFuelEntryBox(int index);
// Every entry box, in the order of the window.
const std::vector<int>& FuelEntryBoxes();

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

// A coal or an oil as the window's boxes and lists hold it: the type, the bases of the two
// analyses (BasisMAF..BasisAR), the entered mass fractions (proximate 1 fixed carbon, 2 volatile
// matter, 3 moisture, 4 ash; ultimate 1 carbon, 2 oxygen, 3 hydrogen, 4 nitrogen, 5 sulphur,
// 6 ash; element 0 unused) and the LHV of the MAF fuel [kJ/kg].
struct FuelAnalysis {
    std::string fuelType = "Coal";
    int proximateBasis = BasisAR;
    int ultimateBasis = BasisAR;
    std::array<double, 5> proximate{};
    std::array<double, 7> ultimate{};
    double lhv = 0;
};
// The value of entry box index (FuelEntryBoxes) in an analysis; nullptr for no entry box.
double* FuelAnalysisValue(FuelAnalysis& analysis, int index);
double FuelAnalysisValue(const FuelAnalysis& analysis, int index);
// The captions of the window: the type list, the two analyses with the rows in the order of
// their boxes (the last the total), the LHV box.
inline const std::string FuelTypeCaption = "Fuel type";
inline const std::string ProximateCaption = "Proximate analysis";
inline const std::string UltimateCaption = "Ultimate analysis";
inline const std::array<std::string, 5> ProximateRowCaptions{"Fixed Carbon", "Volatile matter", "Moisture", "Ash",
                                                             "Total"};
inline const std::array<std::string, 7> UltimateRowCaptions{"Carbon",  "Oxygen", "Hydrogen", "Nitrogen",
                                                            "Sulphur", "Ash",    "Total"};
inline const std::string FuelLhvCaption = "LHV (MAF) [kJ/kg]";
// What the message of a box that holds no number calls the box ("Value of Coal is non-numeric").
inline const std::string FuelEntryLabel = "Coal";
// Enters an analysis as the window takes it when the type and the bases are chosen and each box
// is typed and left: the type, both bases, then every box's value through EnterFuelValue.
void EnterFuelAnalysis(SimulationCase& sim, const FuelAnalysis& analysis);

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

}  // namespace korvix
