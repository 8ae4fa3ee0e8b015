// Ready-made cases of the common kinds: each a complete, square, structurally regular system
// that converges as it stands, with the few values a user changes named as parameters. The
// example cases are built with the same builders.
#pragma once
#include "casemodel/Frontend.h"
#include "casemodel/Session.h"
#include "casemodel/SimulationCase.h"
#include "streams/FuelWindowText.h"
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvix {

// A value a template asks for, as the user types it: temperatures in °C, pressures in bar,
// ratios in kmol, heats in MJ. The value is set at id and at every id of alsoIds (a gasifier's
// pressure is that of its feeds and products alike).
struct TemplateParameter {
    int id = 0;
    std::string name;
    double value = 0;
    std::vector<int> alsoIds;
};

struct CaseTemplate {
    std::string id;          // "coal-oxygen"
    std::string title;       // one line
    std::string paragraph;   // what it fixes and what it solves
    bool takesFuel = false;  // a fuel file or analysis may replace the template's own fuel
    std::vector<TemplateParameter> parameters;
};

// Every template, in the order they are listed.
const std::vector<CaseTemplate>& CaseTemplates();
// The template of that id; nullptr when there is none.
const CaseTemplate* FindCaseTemplate(const std::string& id);

// Builds the template's case in the session's case: its own values, then each value of `values`
// (an id of the template's parameters and the number as typed), then, when fuelFile is not empty,
// the fuel of that file in place of the template's. Returns an empty text, or why the case was
// not built (an id that is no parameter of the template, a fuel file that cannot be read).
std::string BuildTemplateCase(Session& session, const CaseTemplate& tmpl,
                              const std::vector<std::pair<int, double>>& values, const std::string& fuelFile);

// The same with the fuel entered by its analysis, as the fuel window takes it and its Specify
// puts it into Feed 1, in place of the template's. Returns also why not when the template takes
// no fuel, the type is not Coal or Oil, a basis is not one of the four, or the fuel calculation
// refuses the analysis (its message has then been shown).
std::string BuildTemplateCase(Session& session, const CaseTemplate& tmpl,
                              const std::vector<std::pair<int, double>>& values, const FuelAnalysis& fuel);

// The template's own fuel, which its case holds unless another is given; nothing for a template
// that takes no fuel.
std::optional<FuelAnalysis> TemplateFuel(const CaseTemplate& tmpl);

// The file type a fuel file is looked for under, and what a template page says when its fuel
// is to come from a file that it does not name.
inline const std::string FuelFileTypeEntry = "Coal properties (*.kof)";
inline const std::string NoFuelFileMessage =
    "No fuel file given: type its name, choose it with Browse..., or enter the fuel's analysis";

// True when the item of id is a temperature, which the user types in °C.
bool IsTemperatureId(int id);

// Builders shared with the examples.
namespace case_builder {
// An empty case: no fuel, every stream at 25 °C and 1.013 bar with nothing in it.
void EmptyCase(SimulationCase& sim, Frontend& frontend);
// Conditions as typed: temperature in °C, pressure in bar, ratio in kmol, heat in MJ; the mole
// fractions given (the others zero) when there are any.
void SetStream(SimulationCase& sim, int s, double celsius, double bar, double kmol, double MJ,
               std::initializer_list<std::pair<int, double>> moleFractions);
void Unknowns(SimulationCase& sim, std::initializer_list<int> ids);
void Equations(SimulationCase& sim, std::initializer_list<int> ids);
// The lists of unknowns and target functions from the ticks, as a save makes them.
void MakeLists(SimulationCase& sim);

// The fuels of the templates, and each entered into Feed 1 as the fuel window's Specify does.
FuelAnalysis BituminousCoal();
FuelAnalysis HeavyFuelOil();
FuelAnalysis DryWood(const ComponentTable& data);
void EnterBituminousCoal(SimulationCase& sim, Frontend& frontend);
void EnterHeavyFuelOil(SimulationCase& sim, Frontend& frontend);
void EnterDryWood(SimulationCase& sim, Frontend& frontend);
void OxygenFeed(SimulationCase& sim, int s, double celsius, double bar, double kmol);
void SteamFeed(SimulationCase& sim, int s, double celsius, double bar, double kmol);
void RawGasStart(SimulationCase& sim, double celsius, double bar, double kmol, double lossMJ);
void RawGasSystem(SimulationCase& sim);

// The example cases 01 to 05 and the biomass case, with their lists made.
void CoalGasifier(SimulationCase& sim, Frontend& frontend, bool fixedOutletTemperature);
void OilGasifier(SimulationCase& sim, Frontend& frontend);
void SteamReformer(SimulationCase& sim, Frontend& frontend);
void AirCompressor(SimulationCase& sim, Frontend& frontend);
void BiomassAirGasifier(SimulationCase& sim, Frontend& frontend);
}  // namespace case_builder

}  // namespace korvix
