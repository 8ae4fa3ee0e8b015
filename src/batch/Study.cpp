/*
 * Supplies what a sensitivity study needs around the sweep: the quantities on offer, the check of
 * the chosen inputs, the measuring of a solved case, the wording shown to the user and the case to
 * start from. Quantities travel as one integer, 100 times the stream number plus an item, which
 * StreamOf and ItemOf take apart again. Chosen inputs go through StudyInputProblem first and are
 * then turned into ranges by StudyRanges, while StudyMeasure packs the chosen outputs into the
 * function that is applied to a solved case. Undefined results are carried as NaN and become empty
 * text in StudyValueText.
 */
#include "batch/Study.h"
#include "batch/BatchFrontend.h"
#include "casemodel/Clock.h"
#include "casemodel/TextFile.h"
#include "casemodel/Trimmed.h"
#include "files/FieldFormat.h"
#include "files/SimulationFile.h"
#include "solver/CarbonActivity.h"
#include "streams/StreamRoutines.h"
#include "streams/WindowText.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace korvix::batch {

namespace {

// Marks a value that is not defined at a point, so that it cannot be mistaken for a measured 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const Stream& StreamAt(const SimulationCase& sim, int s) { return sim.stream[static_cast<std::size_t>(s)]; }

// The stream's mole fraction of a component without its water; NaN for a stream all water.
double DryFraction(const Stream& st, double x)
{
    // With x 0.2 and water 0.5 the dry fraction is 0.2 / 0.5 = 0.4. The test for a basis above 0
    // keeps out the division by zero.
    const double dryBasis = 1.0 - st.x[CompH2O];
    return dryBasis > 0 ? x / dryBasis : NaN;
}

// The heat of combustion a stream carries [MJ]: its amount times its heat per kmol.
double CombustionHeat(const SimulationCase& sim, int s)
{
    // A stream of no amount carries none, whatever its properties (not defined without a temperature).
    const double ratio = StreamAt(sim, s).ratio;
    return ratio == 0 ? 0.0 : ratio * sim.props[static_cast<std::size_t>(s)].combustionHeat;
}

std::string ComponentName(const SimulationCase& sim, int c) { return Trimmed(sim.Data[c].formula); }

}  // namespace

// How output.id is read depends on the quantity: stream and item together for Variable and
// DryFraction, the bare stream number for H2ToCO and COPlusH2, and not at all for the two
// quantities of the whole case.
double MeasureStudyOutput(const SimulationCase& sim, const StudyOutput& output)
{
    switch (output.quantity) {
    case StudyQuantity::Variable: {
        const double v = GetVariable(sim, output.id);
        return ItemOf(output.id) == ItemTemperature ? ToCelsius(v) : v;
    }
    case StudyQuantity::DryFraction: {
        const Stream& st = StreamAt(sim, StreamOf(output.id));
        // Water has no share in a gas counted without water, so it is 0 here; the division would
        // give 1 for a stream half water (0.5 / 0.5).
        return ItemOf(output.id) == CompH2O ? 0.0 : DryFraction(st, st.x[static_cast<std::size_t>(ItemOf(output.id))]);
    }
    case StudyQuantity::H2ToCO: {
        const Stream& st = StreamAt(sim, output.id);
        // The comparison with 0 is exact: it prevents only the division by zero, and a mere trace
        // of CO still gives a ratio, however large.
        return st.x[CompCO] != 0 ? st.x[CompH2] / st.x[CompCO] : NaN;
    }
    case StudyQuantity::COPlusH2: {
        const Stream& st = StreamAt(sim, output.id);
        return DryFraction(st, st.x[CompCO] + st.x[CompH2]);
    }
    case StudyQuantity::ColdGasEfficiency: {
        // What the raw gas could give on burning, of what the feeds could: both lower heating
        // values at 25 °C, the fuel's as its heating value on the basis the fuel data hold.
        double fed = 0;
        // Streams 1 to FeedCount are the feeds. If their sum is 0, negative or NaN, the test below
        // fails and the efficiency is NaN.
        for (int s = 1; s <= FeedCount; ++s) fed += CombustionHeat(sim, s);
        return fed > 0 ? CombustionHeat(sim, Product1) / fed : NaN;
    }
    case StudyQuantity::CarbonActivity: return JudgedCarbonActivity(sim).activity;
    }
    // Reached only by a quantity that none of the cases above handles.
    return NaN;
}

std::function<std::vector<double>(const SimulationCase&)> StudyMeasure(std::vector<StudyOutput> outputs)
{
    // The list is moved into the function object, which therefore stays usable after the caller's
    // vector is gone. Value i of the result belongs to output i.
    return [outputs = std::move(outputs)](const SimulationCase& sim) {
        std::vector<double> values;
        values.reserve(outputs.size());
        for (const StudyOutput& output : outputs) values.push_back(MeasureStudyOutput(sim, output));
        return values;
    };
}

std::string StudyInputCaption(const SimulationCase& sim, int id)
{
    const int s = StreamOf(id), item = ItemOf(id);
    // An id that names no known stream or item is shown as its bare number, so a caption is never
    // empty.
    if (s < 1 || s > StreamCount) return std::to_string(id);
    // The conditions are numbered after the components, so taking ComponentCount off the item
    // gives its place in ConditionCaptions.
    if (item >= ItemTemperature && item <= ItemHeat)
        return StreamCaption(s) + " " + ConditionCaptions[static_cast<std::size_t>(item - ComponentCount)];
    if (item >= 1 && item <= ComponentCount) return StreamCaption(s) + " " + ComponentName(sim, item) + " [mol/mol]";
    return std::to_string(id);
}

std::string StudyOutputCaption(const SimulationCase& sim, const StudyOutput& output)
{
    switch (output.quantity) {
    case StudyQuantity::Variable: return StudyInputCaption(sim, output.id);
    case StudyQuantity::DryFraction:
        return StreamCaption(StreamOf(output.id)) + " " + ComponentName(sim, ItemOf(output.id)) + " dry [mol/mol]";
    case StudyQuantity::H2ToCO: return StreamCaption(output.id) + " H2/CO [mol/mol]";
    case StudyQuantity::COPlusH2: return StreamCaption(output.id) + " CO + H2 dry [mol/mol]";
    case StudyQuantity::ColdGasEfficiency: return "Cold-gas efficiency [-]";
    case StudyQuantity::CarbonActivity: return "Carbon activity [-]";
    }
    return "";
}

// The ids come stream by stream, conditions before components; component 5 of stream 2 is 205. The
// items must stay below 100, or the ids of two streams would overlap.
std::vector<int> StudyInputChoices()
{
    std::vector<int> ids;
    for (int s = 1; s <= StreamCount; ++s) {
        for (int item = ItemTemperature; item <= ItemHeat; ++item) ids.push_back(100 * s + item);
        for (int c = 1; c <= ComponentCount; ++c) ids.push_back(100 * s + c);
    }
    return ids;
}

std::vector<StudyOutput> StudyOutputChoices()
{
    std::vector<StudyOutput> outputs;
    for (int s = 1; s <= StreamCount; ++s) {
        for (int item = ItemTemperature; item <= ItemHeat; ++item)
            outputs.push_back({StudyQuantity::Variable, 100 * s + item});
        for (int c = 1; c <= ComponentCount; ++c) outputs.push_back({StudyQuantity::Variable, 100 * s + c});
        // Water is left out because its dry fraction is 0 by definition and would only draw a flat
        // line.
        for (int c = 1; c <= ComponentCount; ++c)
            if (c != CompH2O) outputs.push_back({StudyQuantity::DryFraction, 100 * s + c});
        outputs.push_back({StudyQuantity::H2ToCO, s});
        outputs.push_back({StudyQuantity::COPlusH2, s});
    }
    outputs.push_back({StudyQuantity::ColdGasEfficiency, 0});
    outputs.push_back({StudyQuantity::CarbonActivity, 0});
    return outputs;
}

std::vector<VaryRange> StudyRanges(const StudySettings& study, const Regional& regional)
{
    std::vector<VaryRange> ranges;
    const std::string separator = NumberSeparator(regional);
    for (const StudyInput& input : study.inputs) {
        VaryRange r{input.id, input.from, input.to, input.step, ""};
        // The text is rebuilt from the numbers with the separator of regional: id 203 from 1 to 3
        // in steps of 1 becomes "203=1:3:1". Trimmed removes the blanks around each number, which
        // would otherwise end up inside the text.
        r.text = std::to_string(input.id) + "=" + Trimmed(GeneralNumber(input.from, separator)) + ":" +
                 Trimmed(GeneralNumber(input.to, separator)) + ":" + Trimmed(GeneralNumber(input.step, separator));
        ranges.push_back(std::move(r));
    }
    return ranges;
}

// Reports the first problem it meets, input by input. The total of points comes last because it is
// known only when each range has been counted.
std::string StudyInputProblem(const SimulationCase& sim, const StudySettings& study)
{
    if (study.inputs.empty()) return "Choose an input to vary.";
    if (study.inputs.size() > MaxStudyInputs) return "A study varies one or two inputs.";
    std::set<int> seen;
    double points = 1;
    for (const StudyInput& input : study.inputs) {
        const std::string name = StudyInputCaption(sim, input.id);
        if (!seen.insert(input.id).second) return name + " is chosen twice.";
        // This must come before the division below, which needs finite numbers and a step other
        // than 0.
        if (!std::isfinite(input.from) || !std::isfinite(input.to) || !std::isfinite(input.step) || input.step == 0)
            return name + ": from, to and a step other than 0 are needed.";
        // The quotient is the number of steps, negative when the step points the wrong way: from 1
        // to 2 by -0.1 gives -10. The small margin lets rounding noise around 0 pass, and a range
        // whose two ends are equal gives 0.
        if ((input.to - input.from) / input.step < -1e-9)
            return name + ": the step leads away from the end of the range.";
        const double count = StepCount(VaryRange{input.id, input.from, input.to, input.step, ""});
        // Written as a negation so that a count of NaN is refused too.
        if (!(count >= 1))
            return name + ": no value from " + ShortNumber(input.from) + " to " + ShortNumber(input.to) + ".";
        // The product is kept as a double, so two very large counts cannot wrap around an integer
        // and slip under the limit. Two ranges of 1000 values make 1000000 points, which is
        // refused below.
        points *= count;
        // ListV is used from index 1. The second bound keeps the index within the list even if nV
        // were larger.
        for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i)
            if (sim.ListV[static_cast<std::size_t>(i)] == input.id)
                return name + " is an unknown of the case; vary a quantity the case gives.";
    }
    if (points > static_cast<double>(MaxStudyPoints))
        return "The study has " + ShortNumber(points) + " points; at most " + std::to_string(MaxStudyPoints) +
               " are run in the window (korvix-cli sweep runs any number).";
    return "";
}

// Takes p apart like a number with one digit per range, the last range changing fastest. With
// ranges of 3 and 4 values, p = 6 gives 6 % 4 = 2 for the second range, then 6 / 4 = 1 for the
// first: its second value with the third of the other. The numbering must stay that of the sweep,
// or values would be shown at the wrong points.
std::vector<double> StudyPointValues(const std::vector<VaryRange>& ranges, std::size_t p)
{
    std::vector<double> values(ranges.size());
    for (std::size_t k = ranges.size(); k-- > 0;) {
        // A range without values counts as one, since the remainder and the division below cannot
        // take 0.
        const std::size_t n = std::max<std::size_t>(ranges[k].Count(), 1);
        values[k] = ranges[k].Value(p % n);
        p /= n;
    }
    return values;
}

std::string StudyLineName(const SimulationCase& sim, const VaryRange& second, std::size_t k, const Regional& regional)
{
    return StudyInputCaption(sim, second.id) + " = " + StudyValueText(second.Value(k), regional);
}

std::string StudyNumberMessage(const std::string& input, const std::string& typed)
{
    return input + ": \"" + QuotedInput(typed) + "\" is not a number.";
}

std::string StudyWriteFailedMessage(const std::string& path, const std::string& reason)
{
    return "Could not write " + path + ": " + reason;
}

// Failed points are not taken off the points done: "21 of 21 points done, 2 failed" is printed
// from 21 rows done and 2 failed.
std::string StudyEndText(const SweepTotals& totals, std::size_t failed)
{
    const std::string counts = std::to_string(totals.rowsDone) + " of " + std::to_string(totals.points) + " points";
    const std::string failures = ", " + std::to_string(failed) + " failed";
    if (totals.interrupted) return "Cancelled after " + counts + failures;
    return counts + " done" + failures;
}

namespace {

// A number in the general form, with the zero before the decimal separator that a person writes.
std::string WithLeadingZero(std::string text, const std::string& separator)
{
    text = Trimmed(text);
    // The position after a minus sign, where a missing zero belongs: "-.35" becomes "-0.35", while
    // "12.5" stays as it is. An empty text passes through unchanged.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.compare(digits, separator.size(), separator) == 0) text.insert(digits, "0");
    return text;
}

}  // namespace

std::string StudyValueText(double value, const Regional& regional)
{
    const std::string separator = NumberSeparator(regional);
    return std::isnan(value) ? "" : WithLeadingZero(GeneralNumber(value, separator, 6), separator);
}

std::string StudyNumberText(double value, const Regional& regional)
{
    const std::string separator = NumberSeparator(regional);
    return WithLeadingZero(GeneralNumber(value, separator), separator);
}

std::unique_ptr<SimulationCase> CaseAsSaved(const Session& session, std::string& error)
{
    // Writing recomputes the fuel and may change the fuel type: on a copy.
    auto written = std::make_unique<SimulationCase>(session.sim);
    // Both sessions below work on this copy of the settings, so nothing that writing or reading
    // sets in it reaches the user's session.
    ProgramSettings settings = session.settings;
    // Messages from writing and reading are collected here and dropped; the caller learns of a
    // failure from error alone.
    std::ostringstream messages;
    BatchFrontend frontend(messages);
    SystemClock clock;
    Session writer{*written, settings, session.regional, frontend, clock, session.write};
    const std::vector<std::string> lines = SimulationFileLines(writer, "study.kos");

    auto read = std::make_unique<SimulationCase>();
    Session reader{*read, settings, session.regional, frontend, clock};
    const ReadResult result = ReadSimulationText(reader, lines);
    if (!result.complete) {
        error = DamagedFileMessage("the case", result);
        // DamagedFileMessage can come back empty, so a text of its own is set here: a nullptr is
        // always accompanied by a reason. On success error is left as it was.
        if (error.empty()) error = "the case does not read back from its file";
        return nullptr;
    }
    return read;
}

}  // namespace korvix::batch
