// The new command: a case from one of the core's templates, written as the desktop program's
// File › New from template writes it.
#include "cli/Environment.h"
#include "files/CaseCommands.h"
#include "solver/CaseTemplates.h"
#include <charconv>

namespace korvix::cli {

namespace {

// The shortest text that reads back as value, with ".".
std::string PlainNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The paragraph in lines of at most width characters, each indented.
void WriteWrapped(std::ostream& out, const std::string& text, const std::string& indent, std::size_t width)
{
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out << indent << line << '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out << indent << line << '\n';
}

}  // namespace

void ListTemplates(std::ostream& out)
{
    bool first = true;
    for (const CaseTemplate& t : CaseTemplates()) {
        if (!first) out << '\n';
        first = false;
        out << t.id << ": " << t.title << '\n';
        WriteWrapped(out, t.paragraph, "  ", 90);
        out << "  --set ID=VALUE (temperatures in deg C), default in brackets:\n";
        for (const TemplateParameter& p : t.parameters)
            out << "    " << p.id << "  " << p.name << " [" << PlainNumber(p.value) << "]\n";
        if (const std::optional<FuelAnalysis> fuel = TemplateFuel(t)) {
            out << "  --fuel FILE.kof replaces the template's fuel, or --fuel-set KEY=VALUE changes its analysis:\n";
            const auto basis = [](int b) { return BasisItems[static_cast<std::size_t>(b - BasisMAF)]; };
            std::string analysis = "type=" + fuel->fuelType + " prox.basis=" + basis(fuel->proximateBasis) +
                                   " ult.basis=" + basis(fuel->ultimateBasis);
            for (const FuelSetKey& k : FuelSetKeys())
                analysis += " " + k.key + "=" + PlainNumber(FuelAnalysisValue(*fuel, k.box));
            WriteWrapped(out, analysis, "    ", 86);
        }
    }
}

int NewCase(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.listTemplates) {
        ListTemplates(out);
        return ExitConverged;
    }
    const CaseTemplate* tmpl = FindCaseTemplate(options.input);  // checked by the parser
    if (tmpl == nullptr) return ExitUsage;
    if (!options.fuelFile.empty() && !Readable(options.fuelFile, "", err)) return ExitUnreadable;
    const std::string error = options.fuelAnalysis
                                  ? BuildTemplateCase(env.session, *tmpl, options.templateValues, *options.fuelAnalysis)
                                  : BuildTemplateCase(env.session, *tmpl, options.templateValues, options.fuelFile);
    if (!error.empty()) {
        err << "korvix-cli: " << error << "\n";
        // The parser has checked the keys, type and bases: what is left is the fuel calculation
        // refusing the analysis, a failure as of the fuel command.
        if (options.fuelAnalysis) return ExitCheckFailed;
        return options.fuelFile.empty() ? ExitUsage : ExitUnreadable;
    }
    if (!SaveSimulation(env.session, options.output).ok) return ExitWriteFailed;
    out << options.output << ": " << tmpl->title << ", " << env.sim.nV << " unknowns, " << env.sim.nE
        << " target functions\n";
    return ExitConverged;
}

}  // namespace korvix::cli
