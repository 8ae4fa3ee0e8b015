/*
 * One static table drives the wizard's text: each row ties a field's kind and index to a caption,
 * a function that reads the case, and a number pattern. WizardFields groups the rows by page once
 * and hands out that layout, while WizardFieldText looks up a single row and formats the value the
 * case holds at that moment. No case data is kept between calls, so a text is as current as the
 * case passed in.
 */
#include "solver/RunWizardText.h"
#include "casemodel/Constants.h"
#include <functional>

namespace korvix {

namespace {

// label and index form the key together, since index 101 is both the field Fixed Carbon and the
// label Total. The pair must stay unique, because the lookup stops at the first match.
struct FieldValue {
    bool label;
    int index;
    const char* caption;
    std::function<double(const SimulationCase&)> value;
    const char* pattern;
};

const std::vector<FieldValue>& Table()
{
    using S = const SimulationCase&;
    // The inner lambda copies its indices, because the table outlives these helpers and calls the
    // readers long after Table has returned.
    const auto prox = [](int i) {
        return [i](S sim) { return sim.fuel.proximate[static_cast<std::size_t>(i)][BasisMAF]; };
    };
    const auto ult = [](int i) {
        return [i](S sim) { return sim.fuel.ultimate[static_cast<std::size_t>(i)][BasisMAF]; };
    };
    const auto x = [](int s, int c) {
        return [s, c](S sim) { return sim.stream[static_cast<std::size_t>(s)].x[static_cast<std::size_t>(c)]; };
    };
    const auto T = [](int s) { return [s](S sim) { return ToCelsius(sim.stream[static_cast<std::size_t>(s)].T); }; };
    const auto P = [](int s) { return [s](S sim) { return sim.stream[static_cast<std::size_t>(s)].P; }; };
    const auto ratio = [](int s) { return [s](S sim) { return sim.stream[static_cast<std::size_t>(s)].ratio; }; };
    const auto Q = [](int s) { return [s](S sim) { return sim.stream[static_cast<std::size_t>(s)].Q; }; };

    // Row order is display order within a page, and the hundreds of the index choose the page.
    static const std::vector<FieldValue> table{
        {false, 101, "Fixed Carbon", prox(1), "##0.0000"},
        {false, 102, "Volatile matter", prox(2), "##0.0000"},
        {false, 103, "Moisture", prox(3), "##0.0000"},
        {false, 104, "Ash", prox(4), "##0.0000"},
        {true, 101, "Total",
         [](S sim) {
             // Adds the unrounded entries, so the total can differ in its last digit from the sum
             // of the four texts shown.
             double sum = 0;
             for (int i = 1; i <= 4; ++i) sum += sim.fuel.proximate[static_cast<std::size_t>(i)][BasisMAF];
             return sum;
         },
         "##0.0000"},
        {false, 105, "Carbon", ult(1), "##0.0000"},
        {false, 106, "Oxygen", ult(2), "##0.0000"},
        {false, 107, "Hydrogen", ult(3), "##0.0000"},
        {false, 108, "Nitrogen", ult(4), "##0.0000"},
        {false, 109, "Sulphur", ult(5), "##0.0000"},
        {false, 110, "Ash", ult(6), "##0.0000"},
        {true, 102, "Total",
         [](S sim) {
             double sum = 0;
             for (int i = 1; i <= 6; ++i) sum += sim.fuel.ultimate[static_cast<std::size_t>(i)][BasisMAF];
             return sum;
         },
         "##0.0000"},
        {false, 111, "LHV (MAF) [kJ/kg]", [](S sim) { return sim.fuel.lhvEntered; }, "##0000"},
        {false, 112, "Temperature [°C]", T(1), "###0.00"},
        {false, 113, "Pressure [bar]", P(1), "##0.00"},
        {false, 114, "Ratio [kmol]", ratio(1), "##0.0000"},

        {false, 201, "O2", x(2, CompO2), "##0.00"},
        {false, 202, "N2", x(2, CompN2), "##0.00"},
        {false, 203, "Ar", x(2, CompAr), "##0.00"},
        {false, 204, "H2O", x(2, CompH2O), "##0.00"},
        {true, 201, "Steam", x(3, CompH2O), "##0.00"},
        {true, 202, "CO2", x(4, CompCO2), "##0.00"},
        {false, 205, "Oxygen", T(2), "###0.00"},
        {false, 206, "Oxygen", P(2), "##0.00"},
        {false, 207, "Oxygen", ratio(2), "##0.0000"},
        {false, 208, "Steam", T(3), "###0.00"},
        {false, 209, "Steam", P(3), "##0.00"},
        {false, 210, "Steam", ratio(3), "##0.0000"},
        {false, 211, "CO2", T(4), "###0.00"},
        {false, 212, "CO2", P(4), "##0.00"},
        {false, 213, "CO2", ratio(4), "##0.0000"},

        {false, 301, "Temp [°C]", T(Product1), "###0.00"},
        {false, 302, "Pressure [bar]", P(Product1), "##0.00"},
        {false, 303, "Heat loss [MJ]", Q(Product1), "##0.0000"},
        {false, 304, "Ratio [kmol]", ratio(Product1), "##0.0000"},
    };
    return table;
}

}  // namespace

const std::vector<WizardField>& WizardFields(int page)
{
    static const std::vector<std::vector<WizardField>> pages = [] {
        // Slot 0 stays empty so that a page number indexes directly; the integer division below
        // sends 213 to page 2. Indices in the table must stay below 400, as the vector ends at
        // page 3.
        std::vector<std::vector<WizardField>> all(4);
        for (const FieldValue& f : Table())
            all[static_cast<std::size_t>(f.index / 100)].push_back({f.label, f.index, f.caption});
        return all;
    }();
    // Static because the function returns a reference, which must outlive the call for a page out
    // of range too.
    static const std::vector<WizardField> none;
    return page >= 1 && page <= 3 ? pages[static_cast<std::size_t>(page)] : none;
}

std::string WizardFieldText(const SimulationCase& sim, bool label, int index, const Regional& regional)
{
    for (const FieldValue& f : Table())
        if (f.label == label && f.index == index) return FormatRight(f.value(sim), f.pattern, regional);
    return "";
}

}  // namespace korvix
