#include "solver/InputCheck.h"
#include "casemodel/Concat.h"
#include "casemodel/Constants.h"
#include "casemodel/NumberText.h"
#include "casemodel/Trimmed.h"
#include "equations/Jacobian.h"
#include "files/FieldFormat.h"
#include "streams/StreamRoutines.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace korvix {

namespace {

using List = std::array<int, MaxListEntries + 1>;

// Sorts entries 1..n of a list ascending (n kept within the list).
void SortEntries(List& list, int n) { std::sort(list.begin() + 1, list.begin() + 1 + ListCount(n)); }

// Limits of Product 1's conditions that the equilibrium and dew-point relations need.
constexpr double MaxProductTemperature = 4000.0;  // [K]
constexpr double MaxProductPressure = 1000.0;     // [bar]
// Largest sum of mole fractions a message writes with all its digits.
constexpr double FractionSumShownInFull = 1E6;
// Allowed deviation of a fuel analysis sum from 1.
constexpr double AnalysisSumTolerance = 0.001;

// A number as text with a blank in front when it is not negative (" 5").
std::string WithLeadingBlank(int n) { return Concat(n >= 0 ? " " : "", std::to_string(n)); }

// "ListV:" followed by every entry right-aligned in five characters.
std::string ListCaption(const std::string& name, const List& list, int n, const Regional& regional)
{
    std::string caption = name + ":";
    for (int i = 1; i <= n; ++i) caption += FormatRight(list[i], "###0", regional);
    return caption;
}

// Step 3: every position 1..nV needs a non-zero entry that occurs once in its list.
bool ListsHaveZeroOrRepeatedEntry(const SimulationCase& sim)
{
    int faults = 0;
    for (int i = 1; i <= sim.nV; ++i) {
        if (sim.ListE[i] == 0 || sim.ListV[i] == 0) ++faults;
        for (int j = 1; j <= sim.nV; ++j) {
            if (j == i) continue;
            if (sim.ListE[j] == sim.ListE[i]) ++faults;
            if (sim.ListV[j] == sim.ListV[i]) ++faults;
        }
    }
    return faults > 0;
}

bool HasFractionUnknown(const SimulationCase& sim, int s)
{
    for (int i = 1; i <= std::clamp(sim.nV, 0, MaxListEntries); ++i) {
        const int item = sim.ListV[i] - 100 * s;
        if (item > 0 && item <= ComponentCount) return true;
    }
    return false;
}

// Step 7: in a stream without a mole-fraction unknown, x and w of every listed component are
// both zero or both non-zero.
bool FractionsDisagree(const SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        if (HasFractionUnknown(sim, s)) continue;
        const Stream& st = sim.stream[s];
        for (int j = 1; j <= sim.nC; ++j) {
            const int c = sim.ListC[j];
            if ((st.x[c] == 0.0) != (st.w[c] == 0.0)) return true;
        }
    }
    return false;
}

// Step 8: compression/expansion needs a temperature or pressure unknown of Feed 1 or Product 1,
// and Product 1 must be Feed 1 in components and amount. Code 9 replaces code 8.
int CompressionCode(const SimulationCase& sim)
{
    int code = CheckPassed;
    for (int i = 1; i <= sim.nE; ++i) {
        if (sim.ListE[i] != EqCompression) continue;
        const bool unknownTP = ListContains(sim.ListV, sim.nV, 522) || ListContains(sim.ListV, sim.nV, 523) ||
                               ListContains(sim.ListV, sim.nV, 122) || ListContains(sim.ListV, sim.nV, 123);
        if (!unknownTP) code = CheckCompressionUnknown;
        const Stream& feed = sim.stream[1];
        const Stream& product = sim.stream[Product1];
        if (product.componentCount != feed.componentCount || product.ratio != feed.ratio)
            code = CheckCompressionStreams;
    }
    return code;
}

// Steps 11 and 12: the analyses of a coal or oil on the MAF basis must add up, and some feed
// must carry the fuel.
int FuelCode(const SimulationCase& sim)
{
    if (!IsSolidOrLiquidFuel(sim.fuel.fuelType)) return CheckPassed;
    const FuelProperties& f = sim.fuel;
    double proximate = 0.0;
    for (int i = 1; i <= 4; ++i) proximate += f.proximate[i][BasisMAF];
    if (!(std::fabs(proximate - 1.0) <= AnalysisSumTolerance)) return CheckProximate;
    double ultimate = 0.0;
    for (int i = 1; i <= 6; ++i) ultimate += f.ultimate[i][BasisMAF];
    if (!(std::fabs(ultimate - 1.0) <= AnalysisSumTolerance)) return CheckUltimate;

    double fed = 0.0;
    for (int s = 1; s <= FeedCount; ++s) fed += sim.stream[s].ratio * sim.stream[s].x[CompFuel];
    if (fed == 0.0) return CheckNoFuelFeed;
    return CheckPassed;
}

// Steps 2..12 in order, then the values no stream can have; returns the code of the first
// failing step.
int RunChecks(Session& session, bool captions)
{
    SimulationCase& sim = session.sim;
    Frontend& frontend = session.frontend;

    // Counts. Equal counts outside the lists (a damaged file) are refused before anything
    // indexes them; unequal ones are reported as such, which reads no list.
    if (sim.nV > sim.nE) return CheckMoreVariables;
    if (sim.nV < sim.nE) return CheckFewerVariables;
    if (sim.nV < 0 || sim.nV > MaxListEntries) return CheckListCount;
    if (sim.nE == 0) return CheckNothingTicked;

    frontend.showCheckingStep(2, CheckingStepCaptions[2]);
    if (ListsHaveZeroOrRepeatedEntry(sim)) return CheckListEntry;
    // An entry that names nothing would be read and written as some other quantity, or make a
    // target function that is always zero.
    if (FindListQuantityFault(sim).found) return CheckListQuantity;

    for (int i = sim.nV + 1; i <= MaxListEntries; ++i) sim.ListE[i] = sim.ListV[i] = 0;
    frontend.showCheckingStep(3, CheckingStepCaptions[3]);
    frontend.showCheckingStep(4, CheckingStepCaptions[4]);
    sim.ListC.fill(0);
    sim.nC = 0;
    BuildComponentList(sim);
    // After the component list, so that a case refused here has its lists as a later fault leaves them.
    if (FindFractionSumFault(sim).stream != 0) return CheckFractionSum;

    frontend.showCheckingStep(5, CheckingStepCaptions[5]);
    const Stream& p1 = sim.stream[Product1];
    // Written so that a temperature or pressure that is not a number fails as well.
    if (!(p1.T > 0.0 && p1.T <= MaxProductTemperature)) return CheckTemperature;
    if (!(p1.P > 0.0 && p1.P <= MaxProductPressure)) return CheckPressure;

    frontend.showCheckingStep(6, CheckingStepCaptions[6]);
    if (FractionsDisagree(sim)) return CheckFractions;

    frontend.showCheckingStep(7, CheckingStepCaptions[7]);
    if (const int code = CompressionCode(sim); code != CheckPassed) return code;

    for (int i = 1; i <= sim.nV; ++i)
        if (GetVariable(sim, sim.ListV[i]) == 0.0) SetVariable(sim, sim.ListV[i], UnknownStartValue);

    frontend.showCheckingStep(8, CheckingStepCaptions[8]);
    SortEntries(sim.ListV, sim.nV);
    if (captions) frontend.showCheckingStep(9, ListCaption("ListV", sim.ListV, sim.nV, session.regional));
    SortEntries(sim.ListE, sim.nE);
    if (captions) frontend.showCheckingStep(10, ListCaption("ListE", sim.ListE, sim.nE, session.regional));
    SortEntries(sim.ListC, sim.nC);
    if (captions) frontend.showCheckingStep(11, ListCaption("ListC", sim.ListC, sim.nC, session.regional));

    if (const int code = FuelCode(sim); code != CheckPassed) return code;
    // Last, so that a case refused by an earlier step keeps that step's code and message.
    if (FindImpossibleValue(sim).stream != 0) return CheckImpossibleValue;
    return CheckPassed;
}

// What the message says is wrong with a value of an item.
std::string ImpossibleValueText(const SimulationCase& sim, const ImpossibleValueFault& fault, const Regional& regional)
{
    const std::string stream = StreamCaption(fault.stream);
    switch (fault.item) {
    case ItemTemperature:
        return Concat("Temperature of ", stream, " is ", FormatNumber(fault.value - ZeroCelsius, "0.00", regional),
                      " °C, at or below absolute zero");
    case ItemPressure:
        return Concat("Pressure of ", stream, " is ", FormatNumber(fault.value, "0.00", regional),
                      " bar, at or below 0");
    case ItemRatio:
        return Concat("Ratio of ", stream, " is ", FormatNumber(fault.value, "0.0000", regional), ", below 0");
    default:
        return Concat("Mole fraction of ", Trimmed(sim.Data[fault.item].formula), " in ", stream, " is ",
                      FormatNumber(fault.value, "0.0000", regional), ", outside 0..1");
    }
}

}  // namespace

void BuildComponentList(SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        int count = 0;
        for (int c = 1; c <= ComponentCount; ++c) {
            const bool unknown = ListContains(sim.ListV, sim.nV, 100 * s + c);
            if (!unknown && !(sim.stream[s].x[c] > 0.0)) continue;
            ++count;
            if (!ListContains(sim.ListC, sim.nC, c)) sim.ListC[++sim.nC] = c;
        }
        sim.stream[s].componentCount = static_cast<std::int16_t>(count);
    }
}

std::string CheckMessage(int code)
{
    switch (code) {
    case CheckMoreVariables: return "Number of variables > number of equations";
    case CheckFewerVariables: return "Number of variables < number of equations";
    case CheckListEntry: return "Zero or multiple entry in list vector";
    case CheckListCount: return "Number of variables or equations outside 0..46";
    case CheckTemperature: return Concat("Temperature in stream ", WithLeadingBlank(Product1), " zero or invalid");
    case CheckPressure: return Concat("Pressure in stream ", WithLeadingBlank(Product1), " zero or invalid");
    case CheckFractions: return "Mass and Mole fractions do not match";
    case CheckCompressionUnknown: return "Temperature in stream 5 must be variable for compression";
    case CheckCompressionStreams: return "Stream 5 must equal stream 1 for compression/expansion";
    case CheckNothingTicked: return "No equations specified";
    case CheckProximate:
        return Concat("Proximate analysis error in stream ", WithLeadingBlank(1), ": Sum of mass fractions >< 1 ");
    case CheckUltimate:
        return Concat("Ultimate analysis error in stream ", WithLeadingBlank(1), ": Sum of mass fractions >< 1 ");
    case CheckNoFuelFeed: return "No feed component with ultimate analysis specified.";
    case CheckFractionSum: return "Sum of mole fractions of a stream is not 1";
    case CheckListQuantity: return "Entry in list vector is no quantity of a stream or no equation 1..46";
    case CheckImpossibleValue: return "A given value of a stream is impossible";
    default: return "";
    }
}

std::string CheckMessage(const SimulationCase& sim, const Regional& regional, int code)
{
    if (code == CheckFractionSum) {
        const FractionSumFault fault = FindFractionSumFault(sim);
        if (fault.stream == 0) return CheckMessage(code);
        // Six decimals show how far a sum is off; a sum of millions or more is shown in the
        // general form (1E+308 rather than its 309 digits).
        std::string sum = std::fabs(fault.sum) < FractionSumShownInFull
                              ? FormatNumber(fault.sum, "0.000000", regional)
                              : GeneralNumber(fault.sum, NumberSeparator(regional), 7);
        if (sum.front() == ' ') sum.erase(0, 1);
        return Concat("Sum of mole fractions of ", StreamCaption(fault.stream), " is ", sum, " instead of 1");
    }
    if (code == CheckListQuantity) {
        const ListQuantityFault fault = FindListQuantityFault(sim);
        if (!fault.found) return CheckMessage(code);
        if (fault.variable)
            return Concat("Variable ", std::to_string(fault.entry),
                          " in list vector is no quantity of a stream (stream 1..7, item 1..25)");
        return Concat("Equation ", std::to_string(fault.entry), " in list vector is outside 1..46");
    }
    if (code == CheckImpossibleValue) {
        const ImpossibleValueFault fault = FindImpossibleValue(sim);
        if (fault.stream == 0) return CheckMessage(code);
        return ImpossibleValueText(sim, fault, regional);
    }
    return CheckMessage(code);
}

FractionSumFault FindFractionSumFault(const SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        // A stream with no amount and no unknown amount carries nothing, whatever its fractions;
        // one without any component is not in use (it adds nothing to a balance but its heat).
        const bool carriesFlow = st.ratio != 0.0 || ListContains(sim.ListV, sim.nV, 100 * s + ItemRatio);
        const bool inUse = std::any_of(st.x.begin() + 1, st.x.end(), [](double x) { return x != 0.0; });
        if (!carriesFlow || !inUse || HasFractionUnknown(sim, s)) continue;
        const double sum = FractionSum(sim, s, 1);
        // Written so that a sum that is not a number fails as well.
        if (!(std::fabs(sum - 1.0) <= FractionSumTolerance)) return {s, sum};
    }
    return {};
}

ImpossibleValueFault FindImpossibleValue(const SimulationCase& sim)
{
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[s];
        const bool ratioUnknown = ListContains(sim.ListV, sim.nV, 100 * s + ItemRatio);
        // As for the sums: a stream without amount, or without any component, carries nothing.
        const bool inUse = HasFractionUnknown(sim, s) ||
                           std::any_of(st.x.begin() + 1, st.x.end(), [](double x) { return x != 0.0; });
        if ((st.ratio == 0.0 && !ratioUnknown) || !inUse) continue;
        const auto given = [&](int item) { return !ListContains(sim.ListV, sim.nV, 100 * s + item); };
        // Written so that a value that is not a number fails as well.
        if (given(ItemTemperature) && !(st.T > 0.0)) return {s, ItemTemperature, st.T};
        if (given(ItemPressure) && !(st.P > 0.0)) return {s, ItemPressure, st.P};
        if (!ratioUnknown && !(st.ratio >= 0.0)) return {s, ItemRatio, st.ratio};
        for (int j = 1; j <= ComponentCount; ++j)
            if (given(j) && !(st.x[j] >= 0.0 && st.x[j] <= 1.0)) return {s, j, st.x[j]};
    }
    return {};
}

ListQuantityFault FindListQuantityFault(const SimulationCase& sim)
{
    const int n = std::clamp(sim.nV, 0, MaxListEntries);
    for (int i = 1; i <= n; ++i) {
        const int id = sim.ListV[i];
        const int stream = StreamOf(id), item = ItemOf(id);
        if (stream < 1 || stream > StreamCount || item < 1 || item > ItemHeat) return {true, true, id};
    }
    const int m = std::clamp(sim.nE, 0, MaxListEntries);
    for (int i = 1; i <= m; ++i)
        if (sim.ListE[i] < 1 || sim.ListE[i] > EquationCount) return {true, false, sim.ListE[i]};
    return {};
}

int CheckPage(int code)
{
    switch (code) {
    case CheckFractions:
    case CheckFractionSum: return 2;
    case CheckListQuantity:
    case CheckImpossibleValue: return 1;
    case CheckNothingTicked: return 4;
    case CheckProximate:
    case CheckUltimate:
    case CheckNoFuelFeed: return 0;
    default: return code >= 1 && code <= 10 ? 1 : 0;
    }
}

int CheckInput(Session& session, bool captions)
{
    SimulationCase& sim = session.sim;
    Frontend& frontend = session.frontend;

    sim.CheckResult = CheckPassed;
    frontend.showCheckingStep(1, CheckingStepCaptions[1]);
    sim.CheckResult = RunChecks(session, captions);

    if (sim.CheckResult == CheckPassed) {
        frontend.message(CheckPassedMessage);
        return sim.CheckResult;
    }
    frontend.message(CheckMessage(sim, session.regional, sim.CheckResult));
    if (const int page = CheckPage(sim.CheckResult); page != 0) frontend.setTopFrame(page);
    frontend.hideChecking();
    return sim.CheckResult;
}

}  // namespace korvix
