/*
 * Turns the argument list into a checked Options value, or into one error text for the first
 * mistake met. ParseArguments lets ReadArgument sort the arguments into option fields, positionals
 * and the raw --set and --fuel-set texts, and then takes positional[0] as the command. merge, new,
 * kp and validate each have a function for what they accept; the other commands share
 * CommandTakesOptions, and sweep adds SweepOptionsHold. Apart from merge, which scans the raw
 * arguments, the later checks recognise a given option by a field that differs from its default.
 */
#include "cli/Options.h"
#include "casemodel/TextFile.h"
#include "solver/CaseTemplates.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace korvix::cli {

using batch::ParseNumber;
using batch::ParseWhole;
using batch::Split;
using batch::StepCount;
using korvix::QuotedInput;

// The vector is a function-local static, built on the first call, so the returned reference stays
// valid for callers to keep. Box numbers have gaps (105 is followed by 108, 113 by 116), so each
// key carries its own instead of deriving it from its position.
const std::vector<FuelSetKey>& FuelSetKeys()
{
    static const std::vector<FuelSetKey> keys{
        {"prox.FC", 102}, {"prox.VM", 103}, {"prox.moisture", 104}, {"prox.ash", 105}, {"ult.C", 108}, {"ult.O", 109},
        {"ult.H", 110},   {"ult.N", 111},   {"ult.S", 112},         {"ult.ash", 113},  {"LHV", 116}};
    return keys;
}

namespace {

bool SameLetters(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One --fuel-set KEY=VALUE into the analysis: a box's number, the type Coal or Oil, a basis MAF,
// AF, MF or AR (keys and words in any case). False, with error, for anything else.
bool ApplyFuelSet(FuelAnalysis& fuel, const std::string& text, std::string& error)
{
    // ult.S=0.01 gives the key ult.S and the value 0.01. A missing '=' needs its own case, because
    // npos + 1 wraps to 0 and would make the whole text the value as well.
    const std::size_t eq = text.find('=');
    const std::string key = eq == std::string::npos ? text : text.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : text.substr(eq + 1);
    const std::string intro = "--fuel-set '" + QuotedInput(text) + "': ";
    if (eq == std::string::npos) {
        error = intro + "expected KEY=VALUE, e.g. ult.S=0.01 (korvix-cli --help lists the keys)";
        return false;
    }
    if (SameLetters(key, "type")) {
        for (const std::string& type : FuelTypeItems)
            if (SpecifiesIntoFeed(type) && SameLetters(value, type)) {
                // Stores the spelling of the list, not the one typed, so COAL ends up as the item
                // that matched it.
                fuel.fuelType = type;
                return true;
            }
        error = intro + "the type is Coal or Oil";
        return false;
    }
    if (SameLetters(key, "prox.basis") || SameLetters(key, "ult.basis")) {
        // The position in BasisItems plus BasisMAF is the number stored: the first item gives
        // BasisMAF itself, the second BasisMAF + 1. The order of BasisItems and the numbering of
        // the bases must therefore stay in step.
        for (std::size_t i = 0; i < BasisItems.size(); ++i)
            if (SameLetters(value, BasisItems[i])) {
                (SameLetters(key, "prox.basis") ? fuel.proximateBasis : fuel.ultimateBasis) = static_cast<int>(i) +
                                                                                              BasisMAF;
                return true;
            }
        error = intro + "a basis is MAF, AF, MF or AR";
        return false;
    }
    for (const FuelSetKey& k : FuelSetKeys())
        if (SameLetters(key, k.key)) {
            // The result of FuelAnalysisValue is dereferenced unchecked, so a key added to
            // FuelSetKeys needs a box number for which it returns a field. ParseNumber writes
            // straight into the analysis; after a failure the caller drops the whole Options.
            if (!ParseNumber(value, *FuelAnalysisValue(fuel, k.box))) {
                error = intro + "'" + QuotedInput(value) + "' is no number";
                return false;
            }
            return true;
        }
    error = intro + "no such key (korvix-cli --help lists the keys)";
    return false;
}

// merge OUT.csv SHARD...: the first file is the one written, and no option applies.
std::optional<Options> MergeArguments(Options o, const std::vector<std::string>& args,
                                      const std::vector<std::string>& positional, std::string& error)
{
    // ReadArgument has already taken the options out of positional, so the raw arguments are
    // scanned here. A lone "-" passes as a file name.
    for (const auto& a : args)
        if (a.size() > 1 && a[0] == '-') {
            error = "merge takes no options ('" + QuotedInput(a) + "')";
            return std::nullopt;
        }
    // positional[0] is the word merge itself, so three entries mean one output and one shard. With
    // merge all.csv a.csv b.csv, all.csv is the output and the other two are shards.
    if (positional.size() < 3) {
        error = "merge: give the file to write and at least one shard: merge OUT.csv SHARD...";
        return std::nullopt;
    }
    o.csv = positional[1];
    o.shardFiles.assign(positional.begin() + 2, positional.end());
    return o;
}

// validate [FOLDER]: the folder of the validation cases (the current folder when none is given),
// and only --csv, --approach, --fit, --settings and --decimal.
std::optional<Options> ValidateArguments(Options o, const std::vector<std::string>& positional, std::string& error)
{
    if (positional.size() > 2) {
        error = "validate: one folder only ('" + QuotedInput(positional[2]) + "' is extra)";
        return std::nullopt;
    }
    o.input = positional.size() == 2 ? positional[1] : ".";
    // Zero means not given for jobs, shards and stream, because ReadArgument accepts no value
    // below 1 for them.
    if (!o.output.empty() || !o.layout.empty() || !o.vary.empty() || o.jobs != 0 || o.shards != 0 || o.stream != 0) {
        error = "validate takes only FOLDER, --csv, --approach, --fit, --settings and --decimal";
        return std::nullopt;
    }
    return o;
}

// Largest number of temperatures kp prints.
constexpr int MaxKpTemperatures = 10000;

// The temperatures of kp, "FROM:TO:STEP" in K.
std::optional<VaryRange> ParseKpRange(const std::string& text, std::string& error)
{
    VaryRange r;
    r.text = text;
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 3 || !ParseNumber(parts[0], r.from) || !ParseNumber(parts[1], r.to) ||
        !ParseNumber(parts[2], r.step)) {
        error = "kp '" + QuotedInput(text) + "': expected FROM:TO:STEP in K, e.g. 500:2000:100";
        return std::nullopt;
    }
    // Written as !(x > 0) so that a NaN, for which these comparisons are false, is refused too.
    // FROM may equal TO: 500:500:100 passes, 2000:500:100 does not.
    if (!(r.from > 0) || !(r.to > 0) || !(r.step > 0) || r.to < r.from) {
        error = "kp '" + QuotedInput(text) + "': temperatures above 0 K, FROM up to TO, and a positive STEP";
        return std::nullopt;
    }
    // Keeps a tiny step from asking for an enormous table: 500:2000:0.001 spans about 1.5 million
    // steps and is refused.
    if (StepCount(r) > static_cast<double>(MaxKpTemperatures)) {
        error = "kp '" + QuotedInput(text) + "': more than " + std::to_string(MaxKpTemperatures) + " temperatures";
        return std::nullopt;
    }
    return r;
}

// new TEMPLATE -o CASE.kos [--set ID=VALUE ...] [--fuel FILE.kof], or new --list: the template
// and every --set are checked here, so a mistake in them is one of the command line.
std::optional<Options> NewArguments(Options o, const std::vector<std::string>& positional,
                                    const std::vector<std::string>& sets, const std::vector<std::string>& fuelSets,
                                    std::string& error)
{
    if (!o.csv.empty() || !o.layout.empty() || !o.settingsFile.empty() || !o.autosave || !o.vary.empty() ||
        o.jobs != 0 || o.shards != 0 || !o.approach.empty() || o.fit != 0 || o.stream != 0) {
        error = "new takes only TEMPLATE, -o, --set, --fuel, --fuel-set, --decimal and --list";
        return std::nullopt;
    }
    if (o.listTemplates) {
        // positional[0] is the word new, so a second entry would be a template name, which the
        // list has no use for. --decimal is let through.
        if (positional.size() > 1 || !o.output.empty() || !sets.empty() || !o.fuelFile.empty() || !fuelSets.empty()) {
            error = "new --list takes nothing else";
            return std::nullopt;
        }
        return o;
    }
    if (positional.size() != 2) {
        error = positional.size() < 2 ? "new: no template given (korvix-cli new --list shows them)"
                                      : "new: one template only ('" + QuotedInput(positional[2]) + "' is extra)";
        return std::nullopt;
    }
    o.input = positional[1];
    const CaseTemplate* tmpl = FindCaseTemplate(o.input);
    if (tmpl == nullptr) {
        error = "new: '" + QuotedInput(o.input) + "' is no template (korvix-cli new --list shows them)";
        return std::nullopt;
    }
    if (o.output.empty()) {
        error = "new needs -o CASE.kos";
        return std::nullopt;
    }
    if (!o.fuelFile.empty() && !tmpl->takesFuel) {
        error = "new: the template " + tmpl->id + " takes no --fuel";
        return std::nullopt;
    }
    if (!fuelSets.empty()) {
        // An empty result means that the template has no analysis to modify. takesFuel above
        // governs --fuel only.
        const std::optional<FuelAnalysis> own = TemplateFuel(*tmpl);
        if (!own) {
            error = "new: the template " + tmpl->id + " takes no --fuel-set";
            return std::nullopt;
        }
        if (!o.fuelFile.empty()) {
            error = "new: --fuel or --fuel-set, not both (a fuel file or an analysis)";
            return std::nullopt;
        }
        // The edits start from the template's own analysis, so boxes that are not named keep its
        // values. They apply in the order given: ult.S=0.01 followed by ult.S=0.02 leaves 0.02.
        o.fuelAnalysis = *own;
        for (const std::string& text : fuelSets)
            if (!ApplyFuelSet(*o.fuelAnalysis, text, error)) return std::nullopt;
    }
    for (const std::string& text : sets) {
        const std::size_t eq = text.find('=');
        int id = 0;
        double value = 0;
        // 224=1.9 gives id 224 and value 1.9. The test for '=' must come first, since the substr
        // calls rely on a valid position.
        if (eq == std::string::npos || !ParseWhole(text.substr(0, eq), id) ||
            !ParseNumber(text.substr(eq + 1), value)) {
            error = "--set '" + QuotedInput(text) + "': expected ID=VALUE, e.g. 224=1.9 (temperatures in deg C)";
            return std::nullopt;
        }
        bool known = false;
        for (const TemplateParameter& p : tmpl->parameters) known = known || p.id == id;
        if (!known) {
            error = "--set '" + QuotedInput(text) + "': " + std::to_string(id) + " is no value of the template " +
                    tmpl->id + " (korvix-cli new --list shows them)";
            return std::nullopt;
        }
        // A repeated ID is not merged: 224=1.9 and 224=2.1 give two entries in that order.
        o.templateValues.emplace_back(id, value);
    }
    return o;
}

// Reads the option args[i] (with its value, i then at the value) into o, or a positional
// argument, or a --set or --fuel-set for new. False with error on a mistake; --help sets the
// command "help".
bool ReadArgument(const std::vector<std::string>& args, std::size_t& i, Options& o,
                  std::vector<std::string>& positional, std::vector<std::string>& sets,
                  std::vector<std::string>& fuelSets, std::string& error)
{
    // a stays bound to the option itself while value() moves i on, so messages still name the
    // option.
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
        // An empty value counts as missing, which lets an empty string field mean not given in the
        // later checks. The next argument is taken whatever it begins with.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    if (a == "--help" || a == "-h") {
        o.command = "help";
    } else if (a == "-o" || a == "--output") {
        if (!value(o.output)) return false;
    } else if (a == "--csv") {
        if (!value(o.csv)) return false;
    } else if (a == "--layout") {
        std::string l;
        if (!value(l)) return false;
        // Two spellings of each word are accepted and one is stored, so the field holds only
        // Vertical, Horizontal or nothing.
        if (l == "vertical" || l == "Vertical") o.layout = "Vertical";
        else if (l == "horizontal" || l == "Horizontal") o.layout = "Horizontal";
        else {
            error = "--layout '" + QuotedInput(l) + "': use vertical or horizontal";
            return false;
        }
    } else if (a == "--decimal") {
        if (!value(o.decimal)) return false;
        if (o.decimal != "," && o.decimal != ".") {
            error = "--decimal '" + QuotedInput(o.decimal) + "': use , or .";
            return false;
        }
    } else if (a == "--settings") {
        if (!value(o.settingsFile)) return false;
    } else if (a == "--stream") {
        std::string n;
        if (!value(n)) return false;
        // 0 is outside the range, which keeps it free to mean not given; the same holds for --fit
        // below.
        if (!ParseWhole(n, o.stream) || o.stream < 1 || o.stream > 7) {
            error = "--stream '" + QuotedInput(n) + "': use a stream number 1..7 (Feed 1..4, Product 1..3)";
            return false;
        }
    } else if (a == "--no-autosave") {
        o.autosave = false;
    } else if (a == "--vary") {
        std::string v;
        if (!value(v)) return false;
        auto r = ParseVary(v, error);
        if (!r) return false;
        // Each --vary adds a range, whereas a single-valued option such as --csv keeps the last
        // value when given twice.
        o.vary.push_back(*r);
    } else if (a == "--approach") {
        std::string v;
        if (!value(v)) return false;
        auto r = ParseApproach(v, error);
        if (!r) return false;
        o.approach.push_back(*r);
    } else if (a == "--fit") {
        std::string n;
        if (!value(n)) return false;
        if (!ParseWhole(n, o.fit) || o.fit < 35 || o.fit > 39) {
            error = "--fit '" + QuotedInput(n) + "': use an equilibrium relation 35..39";
            return false;
        }
    } else if (a == "--jobs") {
        std::string n;
        if (!value(n)) return false;
        if (!ParseWhole(n, o.jobs) || o.jobs < 1) {
            error = "--jobs '" + QuotedInput(n) + "': give the number of threads, 1 or more";
            return false;
        }
    } else if (a == "--shard") {
        std::string kn;
        if (!value(kn)) return false;
        const std::vector<std::string> parts = Split(kn, '/');
        // 2/8 gives shard 2 of 8. Both numbers are parsed before they are compared, and requiring
        // N >= 1 lets shards == 0 mean that no --shard was given.
        if (parts.size() != 2 || !ParseWhole(parts[0], o.shard) || !ParseWhole(parts[1], o.shards) || o.shards < 1 ||
            o.shard < 1 || o.shard > o.shards) {
            error = "--shard '" + QuotedInput(kn) + "': expected K/N with 1 <= K <= N, e.g. 2/8";
            return false;
        }
    } else if (a == "--set") {
        std::string v;
        if (!value(v)) return false;
        // Kept as text, because the IDs can only be checked once the template is known, and its
        // name may come later on the line.
        sets.push_back(v);
    } else if (a == "--fuel") {
        if (!value(o.fuelFile)) return false;
    } else if (a == "--fuel-set") {
        std::string v;
        if (!value(v)) return false;
        fuelSets.push_back(v);
    } else if (a == "--list") {
        o.listTemplates = true;
    } else if (a.size() > 1 && a[0] == '-') {
        error = "unknown option '" + QuotedInput(a) + "'";
        return false;
    } else {
        // The first of these becomes the command, wherever it stands among the options; a lone "-"
        // lands here too.
        positional.push_back(a);
    }
    return true;
}

// kp [FROM:TO:STEP]: no case, only the temperatures and --decimal.
std::optional<Options> KpArguments(Options o, const std::vector<std::string>& positional, std::string& error)
{
    if (positional.size() > 2) {
        error = "kp: one range only ('" + QuotedInput(positional[2]) + "' is extra)";
        return std::nullopt;
    }
    if (!o.output.empty() || !o.csv.empty() || !o.layout.empty() || !o.settingsFile.empty() || !o.autosave ||
        !o.vary.empty() || o.jobs != 0 || o.shards != 0 || !o.approach.empty() || o.fit != 0) {
        error = "kp takes only FROM:TO:STEP and --decimal";
        return std::nullopt;
    }
    // Without a range, o.kpRange keeps its default of 500 to 2000 K in steps of 100.
    if (positional.size() == 2) {
        auto r = ParseKpRange(positional[1], error);
        if (!r) return std::nullopt;
        o.kpRange = *r;
    }
    return o;
}

// The options that only some of the commands on a file take.
bool CommandTakesOptions(const Options& o, std::string& error)
{
    const bool isRun = o.command == "run", isSweep = o.command == "sweep";
    // equilibrium shares the settings file and the autosave with run and sweep, but not the output
    // options checked below.
    const bool solves = isRun || isSweep || o.command == "equilibrium";
    if (!solves && !o.settingsFile.empty()) {
        error = "--settings is an option of run, sweep and equilibrium";
        return false;
    }
    if (!solves && !o.autosave) {
        error = "--no-autosave is an option of run, sweep and equilibrium";
        return false;
    }
    if (!o.output.empty() && !isRun) {
        error = "-o is an option of run";
        return false;
    }
    if (!o.csv.empty() && !isRun && !isSweep) {
        error = "--csv is an option of run and sweep";
        return false;
    }
    if (!o.layout.empty() && !isRun) {
        error = isSweep ? "--layout: a sweep always writes the horizontal layout" : "--layout is an option of run";
        return false;
    }
    // Only run gets this far with a layout, so --csv is the one thing left to ask for.
    if (!o.layout.empty() && o.csv.empty()) {
        error = "--layout needs --csv";
        return false;
    }
    if (o.stream != 0 && o.command != "stream") {
        error = "--stream is an option of stream";
        return false;
    }
    if (!o.vary.empty() && !isSweep) {
        error = "--vary is an option of sweep";
        return false;
    }
    if ((o.jobs != 0 || o.shards != 0) && !isSweep) {
        error = std::string(o.jobs != 0 ? "--jobs" : "--shard") + " is an option of sweep";
        return false;
    }
    return true;
}

// sweep: at least one --vary, --csv, points that can be numbered, and no quantity varied twice.
bool SweepOptionsHold(const Options& o, std::string& error)
{
    if (o.vary.empty()) {
        error = "sweep needs at least one --vary ID=FROM:TO:STEP";
        return false;
    }
    if (o.csv.empty()) {
        error = "sweep needs --csv OUT.csv";
        return false;
    }
    // Multiplied as double, where a huge product grows towards infinity rather than wrapping round
    // like an integer; two ranges of 100 points give 10000. The negated <= refuses a NaN as well.
    double points = 1;
    for (const auto& r : o.vary) points *= static_cast<double>(r.Count());
    if (!(points <= MaxSweepPoints)) {
        error = "sweep: the --vary ranges make more runs than a sweep can number (2^53)";
        return false;
    }
    for (std::size_t i = 0; i < o.vary.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (o.vary[i].id == o.vary[j].id) {
                error = "sweep: quantity " + std::to_string(o.vary[i].id) + " is varied twice";
                return false;
            }
    return true;
}

}  // namespace

// Splits at the first '=': 39=-250 gives relation 39 and an approach of -250 K. It sees one option
// at a time, so a repeated ID is not noticed here.
std::optional<ApproachOption> ParseApproach(const std::string& text, std::string& error)
{
    const std::size_t eq = text.find('=');
    ApproachOption a;
    if (eq == std::string::npos || !ParseWhole(text.substr(0, eq), a.id) || !ParseNumber(text.substr(eq + 1), a.dT)) {
        error = "--approach '" + QuotedInput(text) + "': expected ID=DT, e.g. 39=-250 (kelvin)";
        return std::nullopt;
    }
    if (a.id < 35 || a.id > 39) {
        error = "--approach '" + QuotedInput(text) + "': " + std::to_string(a.id) +
                " is no equilibrium relation; use 35..39";
        return std::nullopt;
    }
    // Both limits are allowed, so 1000 passes and 1000.5 does not; negating <= also refuses a NaN.
    if (!(std::fabs(a.dT) <= 1000)) {
        error = "--approach '" + QuotedInput(text) + "': an approach stays within -1000..1000 K";
        return std::nullopt;
    }
    return a;
}

// Works in two stages: the arguments are read first, then the command decides which of them it
// accepts, so options may stand before or after the command.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    std::vector<std::string> positional, sets, fuelSets;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ReadArgument(args, i, o, positional, sets, fuelSets, error)) return std::nullopt;
        // --help ends the reading at once, so mistakes after it go unnoticed, while one before it
        // is still reported.
        if (o.command == "help") return o;
    }
    if (positional.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    o.command = positional[0];
    if (o.command == "help") return o;
    // merge and new branch off before the next check: merge refuses options by itself, and new
    // owns the ones refused there.
    if (o.command == "merge") return MergeArguments(std::move(o), args, positional, error);
    if (o.command == "new") return NewArguments(std::move(o), positional, sets, fuelSets, error);
    if (o.listTemplates || !sets.empty() || !o.fuelFile.empty() || !fuelSets.empty()) {
        error = std::string(o.listTemplates     ? "--list"
                            : !sets.empty()     ? "--set"
                            : !fuelSets.empty() ? "--fuel-set"
                                                : "--fuel") +
                " is an option of new";
        return std::nullopt;
    }
    // kp returns here, before the list of commands, which is why the list does not name it; help,
    // merge and new have returned as well.
    if (o.command == "kp") return KpArguments(std::move(o), positional, error);
    if (o.command != "run" && o.command != "report" && o.command != "fuel" && o.command != "sweep" &&
        o.command != "check" && o.command != "equilibrium" && o.command != "stream" && o.command != "validate") {
        error = "unknown command '" + QuotedInput(o.command) + "'";
        return std::nullopt;
    }
    // validate leaves before the checks on --fit and --approach, which it accepts, and may go
    // without a folder, unlike the commands below, which need a file.
    if (o.command == "validate") return ValidateArguments(std::move(o), positional, error);
    if (o.fit != 0) {
        error = "--fit is an option of validate";
        return std::nullopt;
    }
    if (!o.approach.empty() && o.command != "run" && o.command != "sweep") {
        error = "--approach is an option of run, sweep and validate";
        return std::nullopt;
    }
    // The count includes the command word, so exactly two entries mean one file.
    if (positional.size() < 2) {
        error = o.command + ": no file given";
        return std::nullopt;
    }
    if (positional.size() > 2) {
        error = o.command + ": one file only ('" + QuotedInput(positional[2]) + "' is extra)";
        return std::nullopt;
    }
    o.input = positional[1];

    if (!CommandTakesOptions(o, error)) return std::nullopt;
    if (o.command == "sweep" && !SweepOptionsHold(o, error)) return std::nullopt;
    return o;
}

}  // namespace korvix::cli
