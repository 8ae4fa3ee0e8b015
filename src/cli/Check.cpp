// The check command: the input check and what is wrong with the ticked system, without a run;
// the warnings a run prints before it iterates on a system singular in structure, and those it
// prints after an iteration that failed.
#include "cli/Environment.h"
#include "solver/InputCheck.h"
#include "solver/Structure.h"

namespace korvix::cli {

int Check(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    const SpecificationFindings f = CheckSpecification(env.session);
    out << "Case        : " << options.input << '\n';
    out << "Input check : " << f.checkMessage;
    if (f.checkResult != CheckPassed) out << " (code " << f.checkResult << ")";
    out << '\n';
    out << "System      : " << SystemText(f) << '\n';
    if (f.analysed) {
        out << "Findings    :" << (f.findings.empty() ? " none" : "") << '\n';
        for (const auto& line : f.Lines()) out << "  " << line << '\n';
    }
    out.flush();
    return f.Solvable() ? ExitConverged : ExitCheckFailed;
}

void WarnOfSingularStructure(const SimulationCase& sim, std::ostream& err)
{
    if (IsStructurallyRegular(sim)) return;
    const SpecificationFindings f = CheckStructure(sim, false);
    for (const auto& finding : f.findings) err << "korvix-cli: Warning: " << finding.text << '\n';
    err.flush();
}

void WarnAfterFailedRun(const SimulationCase& sim, RunStatus status, std::ostream& err)
{
    if (status != RunStatus::Aborted && status != RunStatus::IterationLimit && status != RunStatus::NotPhysical) return;
    // A system singular in structure was named before the iteration.
    if (!IsStructurallyRegular(sim)) return;
    const SpecificationFindings f = CheckStructure(sim, true, ValuePoint::RunEnd);
    for (const auto& finding : f.findings) err << "korvix-cli: Warning: " << finding.text << '\n';
    err.flush();
}

}  // namespace korvix::cli
