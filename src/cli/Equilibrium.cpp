// The equilibrium command: solves the case as run does, then prints Product 1 beside the full
// chemical equilibrium of its atoms; and the kp command, log10 Kp of the five reactions over a
// range of temperatures.
#include "cli/Environment.h"
#include "batch/Summary.h"
#include "files/FieldFormat.h"
#include "properties/EquilibriumConstants.h"
#include "solver/EquilibriumComparison.h"
#include <cmath>

namespace korvix::cli {

int Equilibrium(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    const RunOutcome outcome = SolveCase(env, options, err);
    // The outcome of the run, without the unknowns and the tables that the comparison repeats.
    for (const auto& line : RunSummary(env, options, outcome)) {
        if (line.rfind("Unknowns", 0) == 0) break;
        out << line << '\n';
    }
    if (!outcome.Finished()) {
        out.flush();
        err << "korvix-cli: " << NotSolvedForEquilibriumMessage << "\n";
        return ExitCodeOf(outcome.status);
    }
    const EquilibriumComparison comparison = CompareWithFullEquilibrium(env.sim, env.regional);
    if (!comparison.ok) {
        out.flush();
        err << "korvix-cli: " << comparison.message << "\n";
        return ExitAborted;
    }
    out << '\n';
    for (const auto& line : comparison.lines) out << line << '\n';
    return ExitCodeOf(outcome.status);
}

int KpTable(Environment& env, const Options& options, std::ostream& out)
{
    const Regional& rg = env.regional;
    out << "log10 Kp from the component table (partial pressures in atm)\n";
    out << "   T [K]  T [°C]   Water-gas   Boudouard Methanation    CO-Shift  Steam ref.\n";
    for (std::size_t k = 0; k < options.kpRange.Count(); ++k) {
        const double T = options.kpRange.Value(k);
        std::string line = FitRight(T, "###0.00", rg) + FitRight(ToCelsius(T), "###0.00", rg);
        for (int r = 1; r <= 5; ++r) line += FitRight(std::log10(Kp(env.sim.Data, r, T)), "####0.00000", rg);
        out << line << '\n';
    }
    return ExitConverged;
}

}  // namespace korvix::cli
