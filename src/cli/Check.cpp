// The check command: the input check and what is wrong with the ticked system, without a run;
// and the warnings a run prints before it iterates on a system singular in structure.
#include "cli/Environment.h"
#include "solver/InputCheck.h"
#include "solver/Structure.h"

namespace korvix::cli {

namespace {

std::string SystemText(const SpecificationFindings& f)
{
    std::string text = std::to_string(f.unknowns) + (f.unknowns == 1 ? " unknown, " : " unknowns, ") +
                       std::to_string(f.equations) + (f.equations == 1 ? " target function: " : " target functions: ");
    if (!f.square) return text + "not square";
    text += f.structurallyRegular ? "square, structurally regular" : "square, singular in structure";
    if (f.dependentInValue) text += ", dependent in value at the start values";
    return text;
}

} // namespace

int Check(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    const SpecificationFindings f = CheckSpecification(env.session);
    out << "Case        : " << options.input << '\n';
    out << "Input check : " << f.checkMessage;
    if (f.checkResult != CheckPassed) out << " (code " << f.checkResult << ")";
    out << '\n';
    if (!f.analysed) {
        // The input check's message says what to mend first.
        out << "System      : not analysed until the input check passes its lists\n";
    } else {
        out << "System      : " << SystemText(f) << '\n';
        out << "Findings    :" << (f.findings.empty() ? " none" : "") << '\n';
        for (const auto& line : f.Lines()) out << "  " << line << '\n';
    }
    out.flush();
    return f.checkResult == CheckPassed && f.square && f.structurallyRegular ? ExitConverged : ExitCheckFailed;
}

void WarnOfSingularStructure(const SimulationCase& sim, std::ostream& err)
{
    const SpecificationFindings f = CheckStructure(sim, false);
    if (f.structurallyRegular) return;
    for (const auto& finding : f.findings) err << "korvix-cli: Warning: " << finding.text << '\n';
    err.flush();
}

} // namespace korvix::cli
