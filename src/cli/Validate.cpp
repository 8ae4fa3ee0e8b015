// validate [FOLDER] [--csv FILE] [--approach ID=DT] [--fit ID]: every validation case under the
// folder solved and set beside its measurements.
#include "casemodel/PathText.h"
#include "casemodel/TextFile.h"
#include "casemodel/Trimmed.h"
#include "cli/Environment.h"
#include "files/FieldFormat.h"
#include "solver/Validation.h"
#include <algorithm>
#include <filesystem>

namespace korvix::cli {

namespace {

void Print(const std::vector<std::string>& lines, std::ostream& out)
{
    for (const std::string& line : lines) out << line << '\n';
}

// The exit status of the table: 0 when every case solved, otherwise that of the first that did not.
int TableStatus(const std::vector<CaseResult>& results)
{
    // A case that was not read has no solver status worth translating, so it counts as unreadable.
    for (const CaseResult& r : results)
        if (!r.solved) return r.read ? ExitCodeOf(r.status) : ExitUnreadable;
    return ExitConverged;
}

// The set names in the order of their first case.
std::vector<std::string> SetNames(const std::vector<ValidationCase>& cases)
{
    std::vector<std::string> names;
    for (const ValidationCase& vc : cases)
        if (std::find(names.begin(), names.end(), vc.set) == names.end()) names.push_back(vc.set);
    return names;
}

std::string FitLine(const std::string& set, const FitResult& fit, const Regional& regional)
{
    const auto number = [&](double value) { return Trimmed(FormatNumber(value, "0.00", regional)); };
    return "Set " + set + ": approach of relation " + std::to_string(fit.relation) + " " + number(fit.approach) +
           " K; sum of squared deviations " + number(fit.before) + " before, " + number(fit.after) + " after (vol %)^2";
}

}  // namespace

int Validate(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    // With the error code passed in, a path that is missing or cannot be examined gives false
    // instead of an exception, and ends in the same message.
    if (!std::filesystem::is_directory(PathOf(options.input), ec)) {
        err << "korvix-cli: validate: " << options.input << " is no folder\n";
        return ExitUnreadable;
    }
    std::vector<std::string> problems;
    // A problem does not end the run: the cases that did load are still solved and printed, and
    // the exit status tells of the problem at the end.
    const std::vector<ValidationCase> cases = LoadValidationCases(options.input, env.regional, env.clock, problems);
    for (const std::string& p : problems) err << "korvix-cli: " << p << "\n";
    // The code below takes the first case's component table, so an empty list must not get past
    // here.
    if (cases.empty()) {
        err << "korvix-cli: validate: " << NoValidationCasesMessage(options.input) << "\n";
        return ExitUnreadable;
    }

    ValidationContext context{env.settings, env.regional, env.clock, {}};
    // Approaches are stored by their distance from EqHeatBalance: the relation with id
    // EqHeatBalance + 2 goes to element 2. An id below EqHeatBalance would turn into a huge index.
    for (const ApproachOption& a : options.approach)
        context.approach[static_cast<std::size_t>(a.id - EqHeatBalance)] = a.dT;
    std::vector<CaseResult> results = RunValidation(cases, context);
    int code = ExitConverged;
    // A reference into the first case, used for the rows of all cases; cases has to stay unchanged
    // until the CSV lines are made.
    const ComponentTable& Data = cases.front().sim.Data;
    if (options.fit != 0) {
        out << "Before the fit:\n";
        Print(ValidationTableLines(results, Data, env.regional), out);
        // Each set of cases gets its own approach: the sets model the runs in different ways.
        results.clear();
        // The second table is grouped by set: cases of the sets A, B, A come out as A, A, B.
        for (const std::string& set : SetNames(cases)) {
            std::vector<ValidationCase> members;
            for (const ValidationCase& vc : cases)
                if (vc.set == set) members.push_back(vc);
            // A copy for each set, so that one set's fitted approach does not carry over to the
            // next, while the approaches given by option hold for all.
            ValidationContext setContext = context;
            const FitResult fit = FitApproach(members, options.fit, setContext);
            if (!fit.found) {
                err << "korvix-cli: validate --fit " << options.fit << ": set \"" << set
                    << "\": no approach within -1000..1000 K lets every case solve\n";
                // A set without a fit has no rows in the second table or the CSV file; the
                // remaining sets are still fitted.
                code = ExitAborted;
                continue;
            }
            setContext.approach[static_cast<std::size_t>(options.fit - EqHeatBalance)] = fit.approach;
            const std::vector<CaseResult> fitted = RunValidation(members, setContext);
            results.insert(results.end(), fitted.begin(), fitted.end());
            out << FitLine(set, fit, env.regional) << "\n";
        }
        out << "\nAfter the fit:\n";
    }
    Print(ValidationTableLines(results, Data, env.regional), out);
    out.flush();

    // A failed fit keeps its status. Otherwise a loading problem comes before a case that did not
    // solve, and a failed CSV write below replaces them all.
    if (code == ExitConverged) code = problems.empty() ? TableStatus(results) : ExitUnreadable;
    if (!options.csv.empty()) {
        // The file gets the rows of the last table printed, so with a fit it holds the fitted
        // results and not those from before.
        const WriteResult written = WriteTextLines(options.csv,
                                                   ValidationCsvLines(results, Data, FileRegional(env.regional)));
        if (!written.ok) {
            err << "korvix-cli: could not write " << options.csv << ": " << written.error << "\n";
            code = ExitWriteFailed;
        }
    }
    return code;
}

}  // namespace korvix::cli
