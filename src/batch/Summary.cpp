/*
 * Turns the outcome of a run and the case it left behind into lines of text for a reader at a
 * console. SummaryLines puts the report together from top to bottom and leaves out whatever the
 * status gives no ground for; the other functions supply its parts or stand alone as short texts.
 * The atom balances are recomputed from the streams, so they check the result instead of repeating
 * what the solver reported. Nothing here changes the session, and numbers are formatted under its
 * regional settings.
 */
#include "batch/Summary.h"
#include "casemodel/NumberText.h"
#include "files/FieldFormat.h"
#include "solver/CarbonActivity.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <cmath>

namespace korvix::batch {

namespace {

// Place 0 stays empty so that the element numbers 1 to ElementTypes serve directly as the index,
// as they do in ElementCount.
const std::array<std::string, ElementTypes + 1> ElementSymbols{"", "C", "O", "H", "N", "S"};

// The width is counted in bytes. A text already that long is kept whole, so a column may shift but
// no letter is lost.
std::string Pad(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The value of a quantity in the unit it is typed in, with that unit.
std::string QuantityText(const SimulationCase& sim, int id, const Regional& regional)
{
    // GetVariable gives a temperature in the unit of the case, hence the conversion; the other
    // quantities are printed as they are stored. Mole fractions fall to the default and have no
    // unit.
    const double v = GetVariable(sim, id);
    switch (ItemOf(id)) {
    case ItemTemperature: return FitRight(ToCelsius(v), "#####0.00", regional) + " °C";
    case ItemPressure: return FitRight(v, "#####0.000", regional) + " bar";
    case ItemRatio: return FitRight(v, "####0.000000", regional) + " kmol";
    case ItemHeat: return FitRight(v, "#####0.000", regional) + " MJ";
    default: return FitRight(v, "####0.000000", regional);
    }
}

}  // namespace

std::array<ElementClosure, ElementTypes + 1> ElementClosures(const SimulationCase& sim)
{
    std::array<ElementClosure, ElementTypes + 1> closure{};
    for (int s = 1; s <= StreamCount; ++s) {
        const Stream& st = sim.stream[static_cast<std::size_t>(s)];
        // A stream without components is not in use, and whatever its fields still hold must not
        // enter the balance.
        if (st.componentCount <= 0) continue;
        for (int e = 1; e <= ElementTypes; ++e) {
            double atoms = 0;
            // The kmol of atoms are fraction times amount times atoms per molecule: 2 kmol with a
            // fraction of 0.5 of a component with 4 H carry 2 * 0.5 * 4 = 4 kmol of H.
            for (int c = 1; c <= ComponentCount; ++c)
                atoms += st.x[static_cast<std::size_t>(c)] * st.ratio *
                         sim.Data[c].ElementCount[static_cast<std::size_t>(e)];
            // Streams numbered up to FeedCount are feeds; those after them are products.
            if (s <= FeedCount) closure[static_cast<std::size_t>(e)].in += atoms;
            else closure[static_cast<std::size_t>(e)].out += atoms;
        }
    }
    return closure;
}

std::string StatusText(RunStatus status) { return RunStatusText(status); }

std::string StalledAtFloorNote(const Session& session, const RunOutcome& outcome)
{
    // The negated comparison also gives no note when Chi is NaN.
    if (outcome.status != RunStatus::IterationLimit || !(outcome.Chi < session.settings.TOLABS)) return "";
    return "Chi is below TOLABS, but the mean residual still fell by more than TOLREL in the last "
           "iteration; the values are solved to at least that Chi";
}

std::string RunMessages(const std::vector<std::string>& messages)
{
    std::string text;
    // The separator depends on the text gathered so far, not on the position in the list, so
    // leaving out the first message does not leave a " / " at the front.
    for (const auto& m : messages)
        if (m != CheckPassedMessage) text += (text.empty() ? "" : " / ") + m;
    return text;
}

std::vector<std::string> SummaryLines(const Session& session, const RunOutcome& outcome,
                                      const std::vector<std::string>& warnings, const std::string& caseName,
                                      const std::string& failure)
{
    const SimulationCase& sim = session.sim;
    const Regional& rg = session.regional;
    std::vector<std::string> out;
    out.push_back("Case        : " + caseName);
    std::string result = RunStatusText(outcome.status, outcome.method);
    if (outcome.status == RunStatus::CheckFailed)
        result += " (code " + std::to_string(outcome.checkResult) + ": " + CheckMessage(sim, rg, outcome.checkResult) +
                  ")";
    // These two statuses ended without a result. They alone show the failure text, and the carbon
    // and warning lines are withheld from them; a run that reached MAXIT or a root that is not
    // physical keeps both.
    const bool stopped = outcome.status == RunStatus::Aborted || outcome.status == RunStatus::Interrupted;
    if (stopped && !failure.empty()) result += " (" + failure + ")";
    out.push_back("Result      : " + result);
    // After a failed input check the report ends with the case and the reason, so that values of
    // the case are not read as results.
    if (outcome.status == RunStatus::CheckFailed) return out;

    out.push_back("Iterations  : " + std::to_string(outcome.iterations));
    // A failed iteration leaves no mean residual; 0 would read as a perfect solution.
    out.push_back("Chi         : " + (outcome.status == RunStatus::Aborted
                                          ? std::string("-")
                                          : FormatNumber(outcome.Chi, "0.000E+00", rg)));
    if (const std::string note = StalledAtFloorNote(session, outcome); !note.empty())
        out.push_back("Note        : " + note);
    if (stopped) out.push_back("Note        : not solved; the values below are those the iteration had reached");
    if (outcome.status == RunStatus::NotPhysical)
        out.push_back("Note        : not physical; the values below solve the equations, but some mole fractions "
                      "are negative");
    // The gas the carbon lay-down warning judges, after a run that ended with results.
    if (const std::string carbon = CarbonActivityText(sim, rg); !stopped && !carbon.empty())
        out.push_back("Carbon      : activity " + carbon);
    out.push_back("Unknowns    :");
    for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i) {
        const int id = sim.ListV[static_cast<std::size_t>(i)];
        out.push_back("  " + Pad(VariableLabel(sim, id), 12) + " " + QuantityText(sim, id, rg));
    }
    // The warnings are only looked for after a finished run.
    if (!stopped && warnings.empty()) out.push_back("Warnings    : none");
    // A stopped run gets no warnings line at all, since "none" would suggest that they had been
    // looked for.
    if (!stopped && !warnings.empty()) {
        out.push_back("Warnings    :");
        for (const auto& w : warnings) out.push_back("  " + w);
    }

    const Stream& p1 = sim.stream[Product1];
    out.push_back("Product 1   : " + FormatNumber(ToCelsius(p1.T), "0.00", rg) + " °C, " +
                  FormatNumber(p1.P, "0.00", rg) + " bar, " + FormatNumber(p1.ratio, "0.000000", rg) + " kmol");
    const double water = p1.x[CompH2O];
    // For a stream that is all water this is 0, and the dry column is then left blank instead of
    // dividing by it.
    const double dryBasis = 1 - water;
    out.push_back("  Component      wet         dry");
    for (int c = 1; c <= ComponentCount; ++c) {
        const double x = p1.x[static_cast<std::size_t>(c)];
        // Only fractions of exactly 0 are skipped. Negative ones, which a root that is not
        // physical can have, are listed.
        if (x == 0) continue;
        std::string line = "  " + sim.Data[c].formula + FitRight(x, "###0.000000", rg);
        if (c == CompH2O) line += "           -";
        else if (dryBasis > 0) line += FitRight(x / dryBasis, "###0.000000", rg);
        out.push_back(line);
    }

    out.push_back("Element balances [kmol of atoms]          in            out       in - out");
    const auto closure = ElementClosures(sim);
    for (int e = 1; e <= ElementTypes; ++e) {
        const ElementClosure& ec = closure[static_cast<std::size_t>(e)];
        // The difference is printed with an exponent because it is usually far smaller than the
        // two sums: 2E-9 would read as 0.000000 in their format.
        out.push_back("  " + Pad(ElementSymbols[static_cast<std::size_t>(e)], 30) + " " +
                      FitRight(ec.in, "#####0.000000", rg) + " " + FitRight(ec.out, "#####0.000000", rg) + "  " +
                      FitRight(ec.difference(), "0.000E+00", rg));
    }
    return out;
}

}  // namespace korvix::batch
