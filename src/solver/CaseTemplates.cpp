/*
 * Builds simulation cases for typical plants from a table that pairs a template's description with
 * a builder function and, where the fuel can be exchanged, the fuel it enters. A builder resets
 * the case, fills the streams, ticks as many target functions as unknowns and makes the lists.
 * BuildTemplateCase checks its arguments, runs the builder, overwrites the chosen values, puts in
 * another fuel if one is given and makes the lists again. The order matters, because the builder's
 * reset comes first and would undo anything set before it.
 */
#include "solver/CaseTemplates.h"
#include "casemodel/Constants.h"
#include "casemodel/PathText.h"
#include "files/FileFields.h"
#include "files/FuelFile.h"
#include "streams/FuelCalculation.h"
#include "streams/FuelWindowText.h"
#include "streams/StreamRoutines.h"
#include <cmath>

namespace korvix {

namespace case_builder {

// The common start of the builders. It has to run before fuel or streams are entered. Streams a
// builder does not mention afterwards stay at 25 °C, 1.013 bar and an amount of 0.
void EmptyCase(SimulationCase& sim, Frontend& frontend)
{
    ResetAll(sim, frontend);
    sim.fuel.fuelType = "Gas";
    for (int s = 1; s <= StreamCount; ++s) SetStream(sim, s, 25, 1.013, 0, 0, {});
}

// Takes the temperature in °C and stores it in K; the other conditions are stored as given. The
// mole fractions are taken as they stand, without normalising, so a list should sum to 1.
void SetStream(SimulationCase& sim, int s, double celsius, double bar, double kmol, double MJ,
               std::initializer_list<std::pair<int, double>> moleFractions)
{
    Stream& st = sim.stream[static_cast<std::size_t>(s)];
    st.T = ToKelvin(celsius);
    st.P = bar;
    st.ratio = kmol;
    st.Q = MJ;
    // An empty list keeps the fractions the stream already has. The gasifier builders rely on
    // this: they enter the fuel into Feed 1 first and then set its conditions and amount with {}.
    if (moleFractions.size() == 0) return;
    // A given list replaces the whole composition: components it does not name become 0. The mass
    // fractions are then derived again so that both sets describe the same gas.
    st.x.fill(0);
    for (const auto& [c, x] : moleFractions) st.x[static_cast<std::size_t>(c)] = x;
    MoleToMassFractions(sim, s);
}

// An id is the stream number followed by a two-digit item: 501 is item 1 of stream 5 (Product 1),
// 522 its temperature. Ticks are only added, never cleared, so a builder may call this several
// times.
void Unknowns(SimulationCase& sim, std::initializer_list<int> ids)
{
    for (int id : ids) {
        const auto s = static_cast<std::size_t>(StreamOf(id));
        const int item = ItemOf(id);
        // Items up to ComponentCount are mole fractions; the ones above are the stream's
        // conditions, counted from 1 again.
        if (item <= ComponentCount) sim.ticks[s].fraction[static_cast<std::size_t>(item)] = true;
        else sim.ticks[s].condition[static_cast<std::size_t>(item - ComponentCount)] = true;
    }
}

// Adds ticks like Unknowns. A builder must end with as many equations ticked as unknowns.
void Equations(SimulationCase& sim, std::initializer_list<int> ids)
{
    for (int id : ids) sim.equationTick[static_cast<std::size_t>(id)] = true;
}

// Comes last in a builder, after its ticks are set, and once more in BuildCase when values and
// fuel are final.
void MakeLists(SimulationCase& sim)
{
    GetListV(sim);
    GetListE(sim);
}

namespace {
// A solid or liquid fuel by its proximate (FC, VM, moisture, ash) and ultimate (C, O, H, N, S,
// ash) analysis, in mass fractions on the bases given, and its LHV [kJ/kg].
FuelAnalysis Fuel(const char* type, const std::array<double, 5>& proximate, const std::array<double, 7>& ultimate,
                  AnalysisBasis basis, double lhv)
{
    // The one basis serves both the proximate and the ultimate analysis. Index 0 of both arrays is
    // unused, which is why the lists below start with 0.
    return FuelAnalysis{type, basis, basis, proximate, ultimate, lhv};
}

// The analysis entered as the fuel window takes it, then put into Feed 1 as its Specify does.
void EnterFuel(SimulationCase& sim, Frontend& frontend, const FuelAnalysis& analysis)
{
    EnterFuelAnalysis(sim, analysis);
    TransferCoal(sim, 1, frontend);
}
}  // namespace

// A bituminous coal, as received: 8 % moisture, 12 % ash; MAF 84 % C, 5.5 % H, 7 % O, 1.5 % N,
// 2 % S. The AR ultimate analysis carries the moisture's H and O.
FuelAnalysis BituminousCoal()
{
    // The ultimate list runs C, O, H, N, S, ash, with oxygen before hydrogen. The coal is 80 %
    // MAF, so C is 0.84 · 0.80 = 0.672. H is 0.055 · 0.80 = 0.044 plus about 0.009 from the
    // moisture, and O is 0.056 plus about 0.071.
    return Fuel("Coal", {0, 0.4500, 0.3500, 0.0800, 0.1200}, {0, 0.6720, 0.1270, 0.0530, 0.0120, 0.0160, 0.1200},
                BasisAR, 34500);  // LHV per kg MAF
}

// A heavy fuel oil: no moisture, no ash; 85.2 % C, 10.5 % H, 3.5 % S, 0.6 % N, 0.2 % O.
FuelAnalysis HeavyFuelOil()
{
    // Without moisture and ash the as-received and MAF bases coincide, so the heating value needs
    // no conversion.
    return Fuel("Oil", {0, 0.1000, 0.9000, 0, 0}, {0, 0.8520, 0.0020, 0.1050, 0.0060, 0.0350, 0}, BasisAR, 40200);
}

// A dry rubberwood: proximate FC 19.2, VM 80.1, ash 0.7 %; ultimate C 50.6, H 6.5, O 42.0,
// N 0.2, ash 0.7 %, moisture free; HHV 19.6 MJ/kg dry, entered as the LHV of the MAF wood (the
// dry HHV less the heat of condensation of the water its hydrogen forms, per kg MAF).
FuelAnalysis DryWood(const ComponentTable& D)
{
    // One kmol of H2 forms one kmol of water, so the hydrogen's kmol per kg of dry wood times the
    // difference between vapour and liquid heats of formation gives the heat of condensation. With
    // about 44,000 kJ/kmol that is some 1,420 kJ/kg dry.
    const double condensation = (0.065 / D[CompH2].MW) * (D[CompH2O].H0 - D[CompH2OLiquid].H0);  // kJ/kg dry
    // Dividing by the ash-free share 0.993 turns the value per kg dry into one per kg MAF: (19600
    // − 1420) / 0.993 is about 18,300 kJ/kg.
    return Fuel("Coal", {0, 0.192, 0.801, 0, 0.007}, {0, 0.506, 0.420, 0.065, 0.002, 0, 0.007}, BasisMF,
                std::round((19600 - condensation) / (1 - 0.007)));
}

void EnterBituminousCoal(SimulationCase& sim, Frontend& frontend) { EnterFuel(sim, frontend, BituminousCoal()); }
void EnterHeavyFuelOil(SimulationCase& sim, Frontend& frontend) { EnterFuel(sim, frontend, HeavyFuelOil()); }
void EnterDryWood(SimulationCase& sim, Frontend& frontend) { EnterFuel(sim, frontend, DryWood(sim.Data)); }

// 95 % oxygen from an air separation unit.
void OxygenFeed(SimulationCase& sim, int s, double celsius, double bar, double kmol)
{
    SetStream(sim, s, celsius, bar, kmol, 0, {{CompO2, 0.9500}, {CompN2, 0.0100}, {CompAr, 0.0400}});
}

// Pure H2O at the given state; nothing here fixes the phase, so the same function also serves for
// liquid water.
void SteamFeed(SimulationCase& sim, int s, double celsius, double bar, double kmol)
{
    SetStream(sim, s, celsius, bar, kmol, 0, {{CompH2O, 1.0}});
}

// Start values of a raw gas from an oxygen-blown gasifier.
void RawGasStart(SimulationCase& sim, double celsius, double bar, double kmol, double lossMJ)
{
    // The fractions sum to 1. Those ticked by RawGasSystem are only a first guess for the solver,
    // while the pressure and the heat loss in Q stay as given.
    SetStream(sim, Product1, celsius, bar, kmol, lossMJ,
              {{CompCO2, 0.0500},
               {CompCO, 0.5500},
               {CompH2, 0.2800},
               {CompCH4, 0.0010},
               {CompN2, 0.0100},
               {CompAr, 0.0100},
               {CompH2O, 0.0925},
               {CompH2S, 0.0050},
               {CompCOS, 0.0005},
               {CompNH3, 0.0005},
               {CompHCN, 0.0005}});
}

// The unknown fractions of the raw gas and the target functions that fix them.
void RawGasSystem(SimulationCase& sim)
{
    // Twelve unknowns stand against thirteen equations, so the caller has to add one more unknown.
    // The oil gasifier adds 522; the coal gasifier adds 624 together with equation 21, and then
    // 522 or 224.
    Unknowns(sim, {501, 502, 503, 504, 509, 510, 518, 514, 515, 512, 513, 524});
    Equations(sim, {22, 23, 24, 25, 26, 10, 31, 34, 38, 39, 41, 42, 43});
}

// Both coal templates share this builder. The flag decides which quantity closes the system of 14
// unknowns and 14 equations: the oxygen amount when the outlet temperature is fixed, otherwise the
// outlet temperature.
void CoalGasifier(SimulationCase& sim, Frontend& frontend, bool fixedOutletTemperature)
{
    EmptyCase(sim, frontend);
    EnterBituminousCoal(sim, frontend);
    SetStream(sim, 1, 25, 30, 1.0, 0, {});
    // With a fixed outlet temperature the 1.9 is a start value for the unknown 224; otherwise 1.8
    // is the fixed oxygen feed, the same number as the template's default.
    OxygenFeed(sim, 2, 25, 30, fixedOutletTemperature ? 1.9000 : 1.8000);
    SteamFeed(sim, 3, 350, 30, 0.3500);
    RawGasStart(sim, 1400, 30, 6.5, 40);
    SetStream(sim, 6, 1400, 30, 0.1, 0, {{CompAsh, 1.0}});  // the slag, at the gasifier temperature
    RawGasSystem(sim);
    Unknowns(sim, {624});  // ash ratio, by the ash balance
    Equations(sim, {21});
    if (fixedOutletTemperature) Unknowns(sim, {224});  // the oxygen that gives the outlet temperature
    else Unknowns(sim, {522});                         // the outlet temperature, by the heat balance
    MakeLists(sim);
}

// The oil carries no ash, so there is no slag stream and no ash balance: RawGasSystem plus the
// outlet temperature gives 13 unknowns for 13 equations.
void OilGasifier(SimulationCase& sim, Frontend& frontend)
{
    EmptyCase(sim, frontend);
    EnterHeavyFuelOil(sim, frontend);
    SetStream(sim, 1, 150, 50, 1.0, 0, {});
    OxygenFeed(sim, 2, 25, 50, 3.3000);
    SteamFeed(sim, 3, 400, 50, 1.2000);
    RawGasStart(sim, 1350, 50, 10, 40);
    RawGasSystem(sim);
    Unknowns(sim, {522});
    MakeLists(sim);
}

void SteamReformer(SimulationCase& sim, Frontend& frontend)
{
    EmptyCase(sim, frontend);
    // The 250 MJ is a start value, since the heat of Feed 1 (125) is solved for. No fuel is
    // entered here; the gas is given directly by its composition.
    SetStream(sim, 1, 500, 30, 1.0, 250,
              {{CompCH4, 0.9300}, {5, 0.0400}, {6, 0.0100}, {CompCO2, 0.0100}, {CompN2, 0.0100}});
    SteamFeed(sim, 3, 500, 30, 3.1500);
    SetStream(sim, Product1, 850, 28, 5.0, 0,
              {{CompCO2, 0.0500},
               {CompCO, 0.0800},
               {CompH2, 0.4500},
               {CompCH4, 0.0300},
               {CompN2, 0.0020},
               {CompH2O, 0.3880}});
    // Eight unknowns for the eight equations below. The outlet temperature is not among them, so
    // the duty has to adjust to it.
    Unknowns(sim, {501, 502, 503, 504, 509, 518, 524, 125});  // the raw gas and the reformer duty
    Equations(sim, {22, 23, 24, 9, 31, 34, 38, 39});
    MakeLists(sim);
}

void AirCompressor(SimulationCase& sim, Frontend& frontend)
{
    EmptyCase(sim, frontend);
    // The braces make this a std::initializer_list whose elements live as long as the variable, so
    // inlet and outlet can both be set from it.
    const auto air = {std::pair{CompN2, 0.7808}, std::pair{CompO2, 0.2095}, std::pair{CompAr, 0.0093},
                      std::pair{CompCO2, 0.0004}};
    SetStream(sim, 1, 25, 1.013, 1.0, 5, air);
    // Composition and amount equal those of the inlet and are not ticked. Only the 200 °C here and
    // the 5 MJ of Feed 1 are start values.
    SetStream(sim, Product1, 200, 6, 1.0, 0, air);
    Unknowns(sim, {522, 125});  // outlet temperature and the work put in
    Equations(sim, {40, 34});
    MakeLists(sim);
}

// 100 kg of dry wood (Feed 1), air (Feed 2) and the wood's moisture as liquid water (Feed 3) at
// 25 °C and 1.013 bar; the producer gas (Product 1) and the ash (Product 2). All the carbon is
// gasified; the CO shift and steam reforming hold in the gas.
void BiomassAirGasifier(SimulationCase& sim, Frontend& frontend)
{
    EmptyCase(sim, frontend);
    EnterDryWood(sim, frontend);
    const ComponentTable& D = sim.Data;
    double meanMW = 0;
    // Feed 1 holds the wood's composition at this point, so the sum of x · MW is its mean molar
    // mass in kg/kmol. Dividing 100 kg by it gives the feed in kmol: a mean of 10 would give 10
    // kmol.
    for (int c = 1; c <= ComponentCount; ++c) meanMW += sim.stream[1].x[static_cast<std::size_t>(c)] * D[c].MW;
    const double bar = 1.013;
    SetStream(sim, 1, 25, bar, 100 / meanMW, 0, {});
    SetStream(sim, 2, 25, bar, 9.5, 0, {{CompO2, 0.21}, {CompN2, 0.79}});
    // 1.03 kmol is about 18.6 kg of water. At 25 °C its saturation pressure is far below 1.013
    // bar, so it counts as liquid.
    SteamFeed(sim, 3, 25, bar, 1.03);
    // Start values: a producer gas near equilibrium at about 750 °C.
    SetStream(sim, Product1, 750, bar, 16, 80,
              {{CompCO2, 0.0900},
               {CompCO, 0.2200},
               {CompH2, 0.1900},
               {CompCH4, 0.0010},
               {CompN2, 0.4500},
               {CompH2O, 0.0490}});
    SetStream(sim, 6, 750, bar, 0.007, 0, {{CompAsh, 1.0}});
    // Nine unknowns for nine equations, the ash amount 624 and the outlet temperature 522
    // included.
    Unknowns(sim, {501, 502, 503, 504, 509, 518, 524, 624, 522});
    Equations(sim, {21, 22, 23, 24, 25, 31, 34, 38, 39});
    MakeLists(sim);
}

}  // namespace case_builder

namespace {

using Builder = void (*)(SimulationCase&, Frontend&);
using OwnFuel = FuelAnalysis (*)(const ComponentTable&);

// One row of the table. A row that leaves out the last member has no exchangeable fuel, and
// TemplateFuel then returns nothing for it.
struct Entry {
    CaseTemplate tmpl;
    Builder build;
    OwnFuel fuel = nullptr;  // the fuel the builder enters, for a template that takes one
};

// Gives the coal the signature OwnFuel asks for; unlike DryWood, its analysis needs nothing from
// the component table.
FuelAnalysis CoalFuel(const ComponentTable&) { return case_builder::BituminousCoal(); }
FuelAnalysis OilFuel(const ComponentTable&) { return case_builder::HeavyFuelOil(); }

// A plain function pointer cannot carry the flag, so each coal template has its own wrapper.
void CoalOxygen(SimulationCase& sim, Frontend& f) { case_builder::CoalGasifier(sim, f, false); }
void CoalFixedTemperature(SimulationCase& sim, Frontend& f) { case_builder::CoalGasifier(sim, f, true); }

// Made on the first call and kept. A parameter lists its id, label, default and the ids that
// follow it. BuildCase never reads the default, which repeats a number in the builder, so the two
// must be changed together.
const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries = {
        {{"coal-oxygen",
          "Entrained-flow coal gasifier, oxygen and steam",
          "A bituminous coal (or the fuel given by a file or its analysis) with 95 % oxygen and steam at one "
          "pressure. Fixed: the feeds, the pressure and the heat loss; solved: the raw gas (CO, H2, CO2, H2O, CH4, "
          "N2, Ar, H2S, COS, NH3, HCN), its amount, the slag and the outlet temperature from the heat balance, with "
          "the CO shift and steam reforming at equilibrium.",
          true,
          {{224, "Oxygen (kmol per kmol fuel)", 1.8, {}},
           {324, "Steam (kmol per kmol fuel)", 0.35, {}},
           {322, "Steam temperature (°C)", 350, {}},
           {523, "Pressure (bar)", 30, {123, 223, 323, 623}},
           {525, "Heat loss (MJ)", 40, {}}}},
         CoalOxygen,
         CoalFuel},
        {{"coal-1400C",
          "Entrained-flow coal gasifier at a fixed outlet temperature",
          "The coal gasifier with oxygen and steam, its outlet temperature fixed. Fixed: the fuel, the steam, the "
          "pressure, the heat loss and the outlet temperature; solved: the oxygen that gives that temperature, the "
          "raw gas, its amount and the slag.",
          true,
          {{522, "Outlet temperature (°C)", 1400, {622}},
           {324, "Steam (kmol per kmol fuel)", 0.35, {}},
           {322, "Steam temperature (°C)", 350, {}},
           {523, "Pressure (bar)", 30, {123, 223, 323, 623}},
           {525, "Heat loss (MJ)", 40, {}}}},
         CoalFixedTemperature,
         CoalFuel},
        {{"biomass-air",
          "Air-blown biomass gasifier at 1 bar",
          "100 kg of dry wood (a rubberwood, or the fuel given by a file or its analysis) with air and the wood's "
          "moisture as water, at 1.013 bar. Fixed: the feeds and the heat loss; solved: the producer gas (CO, H2, "
          "CO2, H2O, CH4, N2), its amount, the ash and the outlet temperature from the heat balance, with the CO "
          "shift and steam reforming at equilibrium; all the carbon is gasified.",
          true,
          {{224, "Air (kmol)", 9.5, {}},
           {324, "Moisture (kmol water)", 1.03, {}},
           {222, "Air temperature (°C)", 25, {}},
           {525, "Heat loss (MJ)", 80, {}}}},
         case_builder::BiomassAirGasifier,
         case_builder::DryWood},
        {{"oil-pox",
          "Oil partial oxidation with oxygen and steam",
          "A heavy fuel oil (or the fuel given by a file or its analysis) with 95 % oxygen and steam. Fixed: the "
          "feeds, the pressure and the heat loss; solved: the raw gas, its amount and the outlet temperature from "
          "the heat balance, with the CO shift and steam reforming at equilibrium.",
          true,
          {{224, "Oxygen (kmol per kmol fuel)", 3.3, {}},
           {324, "Steam (kmol per kmol fuel)", 1.2, {}},
           {122, "Oil temperature (°C)", 150, {}},
           {322, "Steam temperature (°C)", 400, {}},
           {523, "Pressure (bar)", 50, {123, 223, 323}},
           {525, "Heat loss (MJ)", 40, {}}}},
         case_builder::OilGasifier,
         OilFuel},
        {{"steam-reformer",
          "Steam methane reformer",
          "A natural gas with steam, reformed at a fixed outlet temperature and pressure. Fixed: the feeds and the "
          "outlet temperature; solved: the reformed gas (CO, H2, CO2, H2O, CH4), its amount and the heat the "
          "reformer takes in, with the CO shift and steam reforming at equilibrium.",
          false,
          {{324, "Steam (kmol per kmol gas)", 3.15, {}},
           {122, "Feed temperature (°C)", 500, {322}},
           {522, "Outlet temperature (°C)", 850, {}},
           {523, "Outlet pressure (bar)", 28, {}}}},
         case_builder::SteamReformer},
        {{"air-compressor",
          "Air compressor",
          "Air compressed at a fixed efficiency. Fixed: the inlet, the outlet pressure and the efficiency; solved: "
          "the outlet temperature and the work put in.",
          false,
          {{122, "Inlet temperature (°C)", 25, {}}, {523, "Outlet pressure (bar)", 6, {}}}},
         case_builder::AirCompressor},
    };
    return entries;
}

}  // namespace

// Copies the descriptions once, in table order, without the function pointers. The list is never
// changed afterwards, so references and pointers into it stay valid.
const std::vector<CaseTemplate>& CaseTemplates()
{
    static const std::vector<CaseTemplate> list = [] {
        std::vector<CaseTemplate> l;
        for (const Entry& e : Entries()) l.push_back(e.tmpl);
        return l;
    }();
    return list;
}

// The id must match exactly; the result is null when none does. The pointer leads into the shared
// list and must not be deleted.
const CaseTemplate* FindCaseTemplate(const std::string& id)
{
    for (const CaseTemplate& t : CaseTemplates())
        if (t.id == id) return &t;
    return nullptr;
}

bool IsTemperatureId(int id) { return ItemOf(id) == ItemTemperature; }

// Gives nothing for an unknown id or for a template without a fuel of its own. It fills its own
// component table, because DryWood reads molar masses and heats of formation and there is no case
// to take them from.
std::optional<FuelAnalysis> TemplateFuel(const CaseTemplate& tmpl)
{
    for (const Entry& e : Entries()) {
        if (e.tmpl.id != tmpl.id || e.fuel == nullptr) continue;
        ComponentTable data;
        FillComponentTable(data);
        return e.fuel(data);
    }
    return std::nullopt;
}

namespace {

// The fuel in place of the template's: a fuel file's, or an analysis as the fuel window takes it.
struct OtherFuel {
    // At most one of the two is set; both null keeps the template's own fuel. The pointers own
    // nothing and refer to the caller's arguments during the call.
    const std::string* file = nullptr;
    const FuelAnalysis* analysis = nullptr;
};

bool IsBasis(int basis) { return basis >= BasisMAF && basis <= BasisAR; }

// Returns "" on success, otherwise the message to show. Errors found before the builder runs leave
// the session untouched; a fuel that fails later leaves the builder's case in it.
std::string BuildCase(Session& session, const CaseTemplate& tmpl, const std::vector<std::pair<int, double>>& values,
                      OtherFuel fuel)
{
    const Entry* entry = nullptr;
    for (const Entry& e : Entries())
        if (e.tmpl.id == tmpl.id) entry = &e;
    if (entry == nullptr) return "'" + tmpl.id + "' is no template";
    for (const auto& [id, value] : values) {
        bool known = false;
        // Only a parameter's main id is accepted. For coal-oxygen 523 is known, but 623 is
        // refused, as it merely follows 523.
        for (const TemplateParameter& p : tmpl.parameters) known = known || p.id == id;
        if (!known) return std::to_string(id) + " is no value of the template " + tmpl.id;
        if (!std::isfinite(value)) return "the value of " + std::to_string(id) + " is no number";
    }
    if (fuel.file && !tmpl.takesFuel) return "the template " + tmpl.id + " takes no fuel file";
    if (const FuelAnalysis* a = fuel.analysis) {
        if (!tmpl.takesFuel) return "the template " + tmpl.id + " takes no fuel";
        if (!SpecifiesIntoFeed(a->fuelType)) return "the fuel type '" + a->fuelType + "' is not Coal or Oil";
        if (!IsBasis(a->proximateBasis) || !IsBasis(a->ultimateBasis))
            return "the basis of an analysis is not MAF, AF, MF or AR";
        // Checked here because a NaN or infinity would otherwise enter the fuel calculation after
        // the case has been replaced.
        for (int index : FuelEntryBoxes())
            if (!std::isfinite(FuelAnalysisValue(*a, index))) return "a value of the fuel's analysis is no number";
    }

    SimulationCase& sim = session.sim;
    // Replaces the session's case. Parameters not listed in the values keep the numbers the
    // builder sets.
    entry->build(sim, session.frontend);
    for (const auto& [id, value] : values)
        for (const TemplateParameter& p : tmpl.parameters) {
            if (p.id != id) continue;
            // Values arrive in the units of the label, so temperatures turn from °C into K: 322
            // given as 400 is stored as 673.15.
            const double stored = IsTemperatureId(id) ? ToKelvin(value) : value;
            SetVariable(sim, p.id, stored);
            // Keeps linked streams equal: 523 given as 40 for coal-oxygen also sets 123, 223, 323
            // and 623 to 40 bar.
            for (int also : p.alsoIds) SetVariable(sim, also, IsTemperatureId(also) ? ToKelvin(value) : value);
        }
    if (fuel.file) {
        const std::string& fuelFile = *fuel.file;
        // Cleared so that the test after TransferCoal speaks for this fuel and not for the one the
        // builder entered.
        sim.fuelCalculated = false;
        ResetFuelData(sim);
        int s = 1;
        // The reader gets a copy of the name, so the messages below still quote the caller's.
        std::string name = fuelFile;
        const ReadResult read = ReadFuelFile(session, s, name, "");
        if (!read.read) return fuelFile + " is not a Korvix fuel file";
        if (read.damaged()) return DamagedFileMessage(fuelFile, read);
        TransferCoal(sim, 1, session.frontend);
        if (!sim.fuelCalculated) return "the fuel of " + fuelFile + " could not be calculated";
    } else if (fuel.analysis) {
        // The same steps as for a file, with the analysis entered directly instead of read.
        sim.fuelCalculated = false;
        ResetFuelData(sim);
        EnterFuelAnalysis(sim, *fuel.analysis);
        TransferCoal(sim, 1, session.frontend);
        if (!sim.fuelCalculated) return "the fuel's analysis could not be calculated; no case was made";
    }
    // The builder made its lists before the values and the fuel were exchanged, so they are made
    // again from the final case.
    case_builder::MakeLists(sim);
    return "";
}

}  // namespace

// An empty file name means the template's own fuel stays.
std::string BuildTemplateCase(Session& session, const CaseTemplate& tmpl,
                              const std::vector<std::pair<int, double>>& values, const std::string& fuelFile)
{
    return BuildCase(session, tmpl, values, OtherFuel{fuelFile.empty() ? nullptr : &fuelFile, nullptr});
}

// Here the given analysis always takes the place of the template's fuel.
std::string BuildTemplateCase(Session& session, const CaseTemplate& tmpl,
                              const std::vector<std::pair<int, double>>& values, const FuelAnalysis& fuel)
{
    return BuildCase(session, tmpl, values, OtherFuel{nullptr, &fuel});
}

}  // namespace korvix
