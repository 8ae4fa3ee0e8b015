/*
 * Compares computed product gas with measured values. Text files of measurements are parsed, the
 * simulation files they name are loaded, each loaded case is solved on a copy, and the differences
 * go into a text table, CSV rows or one squared sum. The fit of an approach repeats that solve and
 * sum for many trial values, passing the trial through the shared ValidationContext, which it puts
 * back afterwards. Problems travel as text beside the data, so one bad file or one case that does
 * not converge does not stop the others.
 */
#include "solver/Validation.h"
#include "casemodel/Frontend.h"
#include "casemodel/PathText.h"
#include "casemodel/Session.h"
#include "casemodel/TextFile.h"
#include "casemodel/Trimmed.h"
#include "files/CsvExport.h"
#include "files/SimulationFile.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace korvix {

namespace {

// Keeps the messages of a run, so that solving twenty cases shows nothing and a case that does
// not solve can say why.
class KeepingFrontend : public Frontend {
public:
    // Messages stay in the order they came; SolveValidationCase quotes the last one when a run
    // fails.
    void message(const std::string& text, const std::string&) override { messages.push_back(text); }
    // The questions are answered at once with no, cancel or no input, so a batch of solves cannot
    // stop to wait for a person.
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::vector<std::string> messages;
};

// A measured number: "." or "," as the decimal point, nothing else around it.
bool ParseMeasuredNumber(std::string text, double& out)
{
    text = Trimmed(text);
    // Turning commas into points means there is no thousands separator: "12,5" reads as 12.5, and
    // "1,234.5" becomes "1.234.5", which fails the test that the whole text was consumed.
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.empty()) return false;
    const char* first = text.data();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped here.
    if (*first == '+') ++first;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    // from_chars also reads words such as "inf" and "nan", hence the finite test; the comparison
    // with last rejects trailing text such as a unit.
    return ec == std::errc() && end == last && std::isfinite(out);
}

// The comparison is exact, including upper and lower case. Components count from 1, which leaves 0
// free to mean that none matches.
int ComponentByFormula(const ComponentTable& Data, const std::string& formula)
{
    for (int c = 1; c <= ComponentCount; ++c)
        if (Trimmed(Data[c].formula) == formula) return c;
    return 0;
}

std::string FormulaOf(const ComponentTable& Data, int c) { return Trimmed(Data[c].formula); }

// The width is measured with CharCount and not with the string's size. Text that is already wide
// enough comes back uncut, so a long run name pushes the rest of its table line to the right
// instead of losing characters.
std::string Padded(const std::string& text, int width)
{
    const int length = CharCount(text);
    return length >= width ? text : text + std::string(static_cast<std::size_t>(width - length), ' ');
}

const std::string OutletKey = "Outlet temperature (K)";

}  // namespace

// The result is all or nothing: the first bad line sets error and ends the parse. Keys may come in
// any order after the tag line; a repeated Run, Basis or outlet temperature overwrites the earlier
// one, while Case and component lines add up.
std::optional<MeasuredRun> ParseMeasuredLines(const std::vector<std::string>& lines, const ComponentTable& Data,
                                              std::string& error)
{
    if (lines.empty() || Trimmed(lines.front()) != MeasuredFileTag) {
        error = "line 1: \"" + MeasuredFileTag + "\" expected";
        return std::nullopt;
    }
    MeasuredRun run;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line = Trimmed(lines[i]);
        // Index 0 is the tag line, so i + 1 gives the line number as an editor shows it.
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (line.empty() || line[0] == '#') continue;
        // The first equals sign splits the line, so a value may itself contain one, as in a file
        // name.
        const std::size_t at = line.find('=');
        if (at == std::string::npos) {
            error = where + "\"Key = value\" expected";
            return std::nullopt;
        }
        const std::string key = Trimmed(line.substr(0, at)), value = Trimmed(line.substr(at + 1));
        if (key == "Run") {
            run.run = value;
        } else if (key == "Basis") {
            if (value != "dry" && value != "wet") {
                error = where + "the basis is dry or wet, not \"" + value + "\"";
                return std::nullopt;
            }
            run.dry = value == "dry";
        } else if (key == "Case") {
            const std::size_t bar = value.find('|');
            MeasuredRun::CaseFile file;
            // Without a bar both parts stay empty, so the one test below catches a missing bar, a
            // missing set name and a missing file name alike.
            if (bar != std::string::npos) file = {Trimmed(value.substr(0, bar)), Trimmed(value.substr(bar + 1))};
            if (file.set.empty() || file.file.empty()) {
                error = where + "\"Case = set name | case file\" expected";
                return std::nullopt;
            }
            run.cases.push_back(file);
        } else {
            double number = 0;
            if (!ParseMeasuredNumber(value, number)) {
                error = where + "no number after \"" + key + " =\"";
                return std::nullopt;
            }
            if (key == OutletKey) {
                if (!(number > 0)) {
                    error = where + "an outlet temperature above 0 K expected";
                    return std::nullopt;
                }
                run.outletKelvin = number;
                continue;
            }
            // Any key that is not a setting is taken as a component formula, so a misspelt setting
            // with a numeric value is reported here as unknown. A new setting has to be handled
            // before this point.
            const int c = ComponentByFormula(Data, key);
            if (c == 0) {
                error = where + "\"" + key + "\" is no component and no setting of this file";
                return std::nullopt;
            }
            if (number < 0 || number > 100) {
                error = where + "a share of 0..100 vol % expected for " + key;
                return std::nullopt;
            }
            run.species.push_back({c, number});
        }
    }
    // An outlet temperature alone is not enough: the later steps compare shares, and the table
    // prints a solved case on its species lines, so at least one species is required.
    if (run.species.empty() || run.cases.empty()) {
        error = "the file names no measured species or no case";
        return std::nullopt;
    }
    return run;
}

// Each case named in a measured-values file becomes one ValidationCase carrying that file's
// measurements, so a file with three Case lines yields three entries with the same measured
// shares. Files that fail to parse are reported in problems and skipped.
std::vector<ValidationCase> LoadValidationCases(const std::string& folder, const Regional& regional, Clock& clock,
                                                std::vector<std::string>& problems)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(PathOf(folder), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == MeasuredFileExtension) files.push_back(it->path());
    // An error while walking the folders ends the search, but the files found up to then are still
    // used.
    if (ec) problems.push_back(folder + ": " + ec.message());
    // The order in which a directory is walked is unspecified. Sorting fixes the order of the
    // cases, and with it the order of sets and rows in the reports.
    std::sort(files.begin(), files.end());

    std::vector<ValidationCase> cases;
    ComponentTable Data;
    FillComponentTable(Data);
    for (const fs::path& path : files) {
        const auto lines = ReadTextLines(TextOf(path));
        std::string error;
        const std::optional<MeasuredRun> run = lines ? ParseMeasuredLines(*lines, Data, error) : std::nullopt;
        if (!run) {
            problems.push_back(TextOf(path) + ": " + (lines ? error : "cannot be read"));
            continue;
        }
        for (const MeasuredRun::CaseFile& file : run->cases) {
            ValidationCase vc;
            vc.set = file.set;
            vc.run = run->run.empty() ? TextOf(path.stem()) : run->run;
            // The case file is looked up relative to the folder of the measured-values file, not
            // the working directory; an absolute path replaces that folder.
            vc.file = TextOf(path.parent_path() / PathOf(file.file));
            vc.dry = run->dry;
            vc.measured = run->species;
            vc.measuredKelvin = run->outletKelvin;

            ProgramSettings settings;
            KeepingFrontend frontend;
            // The session works on vc.sim itself, so reading the file fills the case that is
            // stored below. The move into cases therefore has to come after the last use of the
            // session.
            Session session{vc.sim, settings, regional, frontend, clock};
            ResetAll(vc.sim, frontend);
            std::string name = vc.file;
            ReadResult read;
            // A case file that is unreadable or damaged is still kept, with its problem as text.
            // SolveValidationCase then passes it on without a run, so it counts among the cases of
            // its set but not among the solved ones.
            if (!ReadSimulationFile(session, name, "", &read)) vc.problem = "not a Korvix simulation file";
            else if (read.damaged()) vc.problem = DamagedFileMessage(vc.file, read);
            cases.push_back(std::move(vc));
        }
    }
    return cases;
}

// The share is in vol %, and on the dry basis the fractions are scaled to the gas without its
// water. With 0.30 of a component and 0.25 of water, the wet share is 30 and the dry share 100 *
// 0.30 / 0.75 = 40. Water itself is 0 on the dry basis.
double ProductShare(const SimulationCase& sim, int c, bool dry)
{
    const Stream& p1 = sim.stream[Product1];
    const double whole = dry ? 1.0 - p1.x[CompH2O] : 1.0;
    if (dry && c == CompH2O) return 0.0;
    return 100.0 * p1.x[static_cast<std::size_t>(c)] / whole;
}

CaseResult SolveValidationCase(const ValidationCase& vc, ValidationContext& context)
{
    CaseResult result;
    result.set = vc.set;
    result.run = vc.run;
    result.file = vc.file;
    result.measuredKelvin = vc.measuredKelvin;
    result.problem = vc.problem;
    // Computed share and difference start at 0 and keep that value if the case is not solved, so
    // readers of the result must look at solved before using them.
    for (const MeasuredSpecies& m : vc.measured) result.species.push_back({m.component, m.percent, 0, 0});
    if (!vc.problem.empty()) {
        result.read = false;
        return result;
    }

    // The run changes the case it solves. Working on a copy lets FitApproach solve the same
    // ValidationCase again and again from the same start values.
    SimulationCase sim = vc.sim;
    for (int r = 1; r <= ReactionCount; ++r)
        if (const auto& dT = context.approach[static_cast<std::size_t>(r)]) SetApproach(sim, EqHeatBalance + r, *dT);
    // Copied as well, so that nothing a run does to its settings reaches the next case.
    ProgramSettings settings = context.settings;
    KeepingFrontend frontend;
    Session session{sim, settings, context.regional, frontend, context.clock};
    const RunOutcome outcome = RunCase(session, RunOptions{false, ""});
    result.status = outcome.status;
    result.solved = outcome.status == RunStatus::Converged;
    result.outletKelvin = sim.stream[Product1].T;
    if (!result.solved) {
        result.problem = RunStatusText(outcome.status, outcome.method);
        if (!frontend.messages.empty()) result.problem += ": " + frontend.messages.back();
        return result;
    }
    for (SpeciesResult& s : result.species) {
        s.computed = ProductShare(sim, s.component, vc.dry);
        // Computed minus measured: a positive difference means the model gives too much of the
        // component.
        s.difference = s.computed - s.measured;
    }
    return result;
}

std::vector<CaseResult> RunValidation(const std::vector<ValidationCase>& cases, ValidationContext& context)
{
    std::vector<CaseResult> results;
    results.reserve(cases.size());
    for (const ValidationCase& vc : cases) results.push_back(SolveValidationCase(vc, context));
    return results;
}

// Sets appear in the order of their first result. The sums are kept in a parallel structure:
// sums[k][i] belongs to sets[k].meanAbsolute[i], so an entry must be added to both at the same
// time.
std::vector<SetSummary> SummariseSets(const std::vector<CaseResult>& results)
{
    std::vector<SetSummary> sets;
    std::vector<std::vector<std::pair<double, int>>> sums;  // per set: (sum, count) by species position
    for (const CaseResult& r : results) {
        auto it = std::find_if(sets.begin(), sets.end(), [&](const SetSummary& s) { return s.set == r.set; });
        if (it == sets.end()) {
            sets.push_back({r.set, 0, 0, {}, 0});
            sums.emplace_back();
            // push_back may move the vector's elements, which makes the old iterator invalid, so
            // it is taken anew.
            it = sets.end() - 1;
        }
        const std::size_t k = static_cast<std::size_t>(it - sets.begin());
        ++it->cases;
        // Unsolved cases raise the case count but stay out of the errors, as their differences are
        // mere placeholders.
        if (!r.solved) continue;
        ++it->solved;
        for (const SpeciesResult& s : r.species) {
            auto pos = std::find_if(it->meanAbsolute.begin(), it->meanAbsolute.end(),
                                    [&](const auto& m) { return m.first == s.component; });
            if (pos == it->meanAbsolute.end()) {
                it->meanAbsolute.emplace_back(s.component, 0.0);
                sums[k].emplace_back(0.0, 0);
                pos = it->meanAbsolute.end() - 1;
            }
            auto& [sum, count] = sums[k][static_cast<std::size_t>(pos - it->meanAbsolute.begin())];
            sum += std::fabs(s.difference);
            ++count;
        }
    }
    for (std::size_t k = 0; k < sets.size(); ++k) {
        double all = 0;
        int count = 0;
        for (std::size_t i = 0; i < sets[k].meanAbsolute.size(); ++i) {
            // The count is at least 1, because an entry is created only when a value is about to
            // be added to it.
            sets[k].meanAbsolute[i].second = sums[k][i].first / sums[k][i].second;
            all += sums[k][i].first;
            count += sums[k][i].second;
        }
        // The overall mean weighs every value equally and is not a mean of the means. Differences
        // of 1 and 3 for one species and 5 for another give 9 / 3 = 3, not (2 + 5) / 2 = 3.5. A
        // set without a solved case gets 0.
        sets[k].meanAll = count > 0 ? all / count : 0;
    }
    return sets;
}

std::vector<std::string> ValidationTableLines(const std::vector<CaseResult>& results, const ComponentTable& Data,
                                              const Regional& regional)
{
    const auto number = [&](double value) { return FormatRight(value, "###0.00", regional); };
    // Columns: run 1..34, status 35..48, outlet temperature 49..56, species 59..65, measured
    // 68..75, computed 79..86, difference 92..99.
    const std::string columns = Padded("Run", 34) + Padded("Status", 14) + "T out(K)" + "  " + Padded("Species", 7) +
                                "  " + "Measured" + "   " + "Computed" + "   " + "Difference";
    std::vector<std::string> lines;
    const std::vector<SetSummary> sets = SummariseSets(results);
    for (const SetSummary& set : sets) {
        lines.push_back("Set: " + set.set + " (" + std::to_string(set.solved) + " of " + std::to_string(set.cases) +
                        " cases solved; vol %)");
        lines.push_back(columns);
        for (const CaseResult& r : results) {
            if (r.set != set.set) continue;
            const std::string status = r.solved ? "converged" : "not solved";
            std::string head = Padded(r.run, 34) + Padded(status, 14) +
                               (r.solved ? number(r.outletKelvin) : "        ");
            // An unsolved case takes one line, with the reason where the species columns would
            // begin.
            if (!r.solved) {
                lines.push_back(head + "  " + r.problem);
                continue;
            }
            bool first = true;
            for (const SpeciesResult& s : r.species) {
                // Only the first species line carries the run, status and temperature; the others
                // start with 56 blanks, the width of those three columns. Five blanks precede the
                // difference because its heading is ten characters wide and the number eight, so
                // both end at column 99.
                lines.push_back((first ? head : std::string(56, ' ')) + "  " + Padded(FormulaOf(Data, s.component), 7) +
                                "  " + number(s.measured) + "   " + number(s.computed) + "     " +
                                number(s.difference));
                first = false;
            }
            if (r.measuredKelvin)
                lines.push_back(std::string(34, ' ') + Padded("measured", 14) + number(*r.measuredKelvin));
        }
        lines.push_back("Mean absolute error (vol %):");
        // The blanks put the mean under the differences: 58 + 7 + 26 = 91 characters come before
        // it, so it starts at column 92.
        for (const auto& [c, mae] : set.meanAbsolute)
            lines.push_back(std::string(58, ' ') + Padded(FormulaOf(Data, c), 7) + std::string(26, ' ') + number(mae));
        lines.push_back(std::string(58, ' ') + Padded("all", 7) + std::string(26, ' ') + number(set.meanAll));
        lines.emplace_back();
    }
    return lines;
}

std::vector<std::string> ValidationCsvLines(const std::vector<CaseResult>& results, const ComponentTable& Data,
                                            const Regional& regional)
{
    const std::string sep = CsvSeparator(regional);
    const auto number = [&](double value) { return Trimmed(FormatNumber(value, "0.0000", regional)); };
    // A separator inside a name would split the cell and shift the columns after it, so it is
    // replaced by a blank. Names and paths in the output can therefore differ from the originals.
    const auto cell = [&](std::string text) {
        for (char& ch : text)
            if (ch == sep[0]) ch = ' ';
        return text;
    };
    std::vector<std::string> lines{JoinCsvCells({"Set", "Run", "Case", "Status", "T out (K)", "T measured (K)",
                                                 "Species", "Measured (vol %)", "Computed (vol %)", "Difference"},
                                                sep)};
    for (const CaseResult& r : results) {
        const std::string status = r.solved ? "converged" : "not solved";
        const std::string T = r.solved ? number(r.outletKelvin) : "";
        const std::string Tm = r.measuredKelvin ? number(*r.measuredKelvin) : "";
        // One row per measured species, with the case data repeated in each, so that rows can be
        // filtered or sorted on their own. An unsolved case keeps its measured shares and leaves
        // the computed cells empty.
        for (const SpeciesResult& s : r.species)
            lines.push_back(JoinCsvCells({cell(r.set), cell(r.run), cell(r.file), status, T, Tm,
                                          FormulaOf(Data, s.component), number(s.measured),
                                          r.solved ? number(s.computed) : "", r.solved ? number(s.difference) : ""},
                                         sep));
    }
    // The summary rows have the same ten cells as the header, with the mean in the Difference
    // column and the label in the Run column.
    for (const SetSummary& set : SummariseSets(results)) {
        for (const auto& [c, mae] : set.meanAbsolute)
            lines.push_back(JoinCsvCells(
                {cell(set.set), "mean absolute error", "", "", "", "", FormulaOf(Data, c), "", "", number(mae)}, sep));
        lines.push_back(JoinCsvCells(
            {cell(set.set), "mean absolute error", "", "", "", "", "all", "", "", number(set.meanAll)}, sep));
    }
    return lines;
}

// Differences of 1.5 and -2 give 2.25 + 4 = 6.25. The outlet temperature does not enter the sum.
// One unsolved case makes it infinite; otherwise a fit could look better merely because a badly
// matching case had dropped out.
double SquaredDeviation(const std::vector<CaseResult>& results)
{
    double sum = 0;
    for (const CaseResult& r : results) {
        if (!r.solved) return std::numeric_limits<double>::infinity();
        for (const SpeciesResult& s : r.species) sum += s.difference * s.difference;
    }
    return sum;
}

FitResult FitApproach(const std::vector<ValidationCase>& cases, int EquationId, ValidationContext& context)
{
    FitResult fit;
    fit.relation = EquationId;
    // For an equation outside the equilibrium relations the result holds nothing but the relation,
    // and no case is solved.
    if (EquationId < EqFirstEquilibrium || EquationId > EqSteamReforming) return fit;
    const std::size_t r = static_cast<std::size_t>(EquationId - EqHeatBalance);
    const std::optional<double> given = context.approach[r];
    fit.before = SquaredDeviation(RunValidation(cases, context));

    // Each call solves every case once, which is the cost of the fit, and leaves the trial value
    // in the context.
    const auto objective = [&](double dT) {
        context.approach[r] = dT;
        return SquaredDeviation(RunValidation(cases, context));
    };
    // The scan: every 20 K over the whole range.
    constexpr double Step = 20, Tolerance = 0.01;
    double best = 0, bestValue = std::numeric_limits<double>::infinity();
    // A scan over the whole range comes first because golden section closes in on one minimum and
    // could settle on a lesser one. The strict comparison keeps the lowest dT among equals and
    // ignores infinite values, so if no trial solves all cases, found is not set.
    for (double dT = -MaxApproach; dT <= MaxApproach; dT += Step) {
        const double value = objective(dT);
        if (value < bestValue) best = dT, bestValue = value;
    }
    if (std::isfinite(bestValue)) {
        // Golden section on the two steps around the best point of the scan.
        const double g = (std::sqrt(5.0) - 1) / 2;
        // The bracket is cut off at the limits, so no trial leaves the permitted range when the
        // best scan point lies at its edge.
        double a = std::max(best - Step, -MaxApproach), b = std::min(best + Step, MaxApproach);
        double c = b - g * (b - a), d = a + g * (b - a);
        double fc = objective(c), fd = objective(d);
        // Each pass keeps about 0.618 of the bracket and reuses one inner point, so it needs one
        // new evaluation. From a = 0 and b = 40 the points are 15.28 and 24.72; if the left is no
        // worse, b becomes 24.72, 15.28 serves as d, and only c = 9.44 is new. A 40 K bracket
        // takes 18 passes to reach the tolerance.
        while (b - a > Tolerance) {
            if (fc <= fd) {
                b = d, d = c, fd = fc;
                c = b - g * (b - a), fc = objective(c);
            } else {
                a = c, c = d, fc = fd;
                d = a + g * (b - a), fd = objective(d);
            }
        }
        const double middle = (a + b) / 2, fm = objective(middle);
        // The refined point is taken only if it is no worse than the best of the scan, since the
        // deviation need not have a single minimum within the bracket.
        if (fm <= bestValue) best = middle, bestValue = fm;
        fit.found = true;
        fit.approach = best;
        fit.after = bestValue;
    }
    // The trial values have overwritten this entry; restoring it lets the caller use the context
    // again, and decide for itself whether to adopt the fitted approach.
    context.approach[r] = given;
    return fit;
}

std::string NoValidationCasesMessage(const std::string& folder)
{
    return "No measured-values file (*" + MeasuredFileExtension + ") names a case under " + folder;
}

std::vector<std::string> ValidationReportLines(const std::string& folder, const ProgramSettings& settings,
                                               const Regional& regional, Clock& clock)
{
    std::vector<std::string> problems;
    const std::vector<ValidationCase> cases = LoadValidationCases(folder, regional, clock, problems);
    std::vector<std::string> lines = problems;
    // This return also protects the use of cases.front() below, which needs at least one case.
    if (cases.empty()) {
        lines.push_back(NoValidationCasesMessage(folder));
        return lines;
    }
    // The approaches are left empty, so each case is solved with those of its own file.
    ValidationContext context{settings, regional, clock, {}};
    const std::vector<std::string> table = ValidationTableLines(RunValidation(cases, context), cases.front().sim.Data,
                                                                regional);
    if (!lines.empty()) lines.emplace_back();
    lines.insert(lines.end(), table.begin(), table.end());
    return lines;
}

}  // namespace korvix
