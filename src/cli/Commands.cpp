#include "cli/Commands.h"
#include "batch/BatchSettings.h"
#include "batch/CaseFiles.h"
#include "batch/Summary.h"
#include "casemodel/Clock.h"
#include "casemodel/PathText.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "cli/CliFrontend.h"
#include "cli/Environment.h"
#include "cli/OutputPaths.h"
#include "cli/StreamCommand.h"
#include "files/CaseCommands.h"
#include "files/CsvExport.h"
#include "files/FuelFile.h"
#include "files/FuelReport.h"
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "solver/RunDriver.h"
#include "streams/FuelCalculation.h"
#include <memory>

namespace korvix::cli {

namespace {

bool WriteCsv(Environment& env, const std::string& path, const std::string& layout)
{
    return ExportCsv(env.session, path, layout).ok;
}

int RunOnce(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    ApplyApproaches(env.sim, options);
    const RunOutcome outcome = SolveCase(env, options, err);
    for (const auto& line : RunSummary(env, options, outcome)) out << line << '\n';
    out.flush();
    WarnAfterFailedRun(env.sim, outcome.status, err);

    int code = ExitCodeOf(outcome.status);
    if (!options.output.empty()) {
        if (Finished(outcome.status)) {
            // An output that was not written is the outcome, whatever the run did.
            if (!SaveSimulation(env.session, options.output).ok) code = ExitWriteFailed;
        } else {
            err << "korvix-cli: " << options.output << " not written: the case was not solved\n";
        }
    }
    if (!options.csv.empty()) {
        if (Finished(outcome.status)) {
            const std::string layout = !options.layout.empty()               ? options.layout
                                       : env.settings.EXPORT == "Horizontal" ? "Horizontal"
                                                                             : "Vertical";
            if (!WriteCsv(env, options.csv, layout)) code = ExitWriteFailed;
        } else {
            err << "korvix-cli: " << options.csv << " not written: the case was not solved\n";
        }
    }
    return code;
}

int Report(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    for (const auto& line : SimulationFileLines(env.session, BareFileName(options.input))) out << line << '\n';
    return ExitConverged;
}

int Fuel(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!Readable(options.input, "", err)) return ExitUnreadable;
    // As the desktop program opens a fuel file.
    int s = 1;
    std::string name = options.input;
    const ReadResult read = OpenFuel(env.session, s, name, "");
    if (!read.read) {
        err << "korvix-cli: " << options.input << " is not a Korvix fuel file\n";
        return ExitUnreadable;
    }
    // A damaged fuel file would be calculated from the values before the damage: it is refused.
    if (read.damaged()) {
        err << "korvix-cli: " << DamagedFileMessage(options.input, read) << "\n";
        return ExitUnreadable;
    }
    const bool ok = CoalProperties(env.sim, 1, env.frontend);
    for (int n = 1; n <= 26; ++n) out << FuelReportLine(env.sim, env.regional, n, true) << '\n';
    for (int n = 30; n <= 38; ++n) out << FuelReportLine(env.sim, env.regional, n, false) << '\n';
    return ok ? ExitConverged : ExitCheckFailed;
}

}  // namespace

bool Readable(const std::string& path, const std::string& what, std::ostream& err)
{
    const std::string unreadable = batch::UnreadableMessage(path, what);
    if (unreadable.empty()) return true;
    err << "korvix-cli: " << unreadable << "\n";
    return false;
}

Environment::Environment(const Options& options, std::ostream& err)
        : systemRegional(ReadRegional()), regional(systemRegional),
          frontend(err), session{sim, settings, regional, frontend, clock}
{
    // --decimal replaces the separator; a thousands separator equal to it gives way.
    if (!options.decimal.empty()) {
        const char decimal = options.decimal[0];
        regional.DecimalSeparator = std::string(1, decimal);
        if (regional.ThousandsSeparator == regional.DecimalSeparator)
            regional.ThousandsSeparator = std::string(1, decimal == ',' ? '.' : ',');
    }
    InitializeCase(sim);
}

// Reads the settings; false (after a message) when a file named by --settings cannot be read.
bool LoadSettings(Environment& env, const Options& options, std::ostream& err)
{
    const std::string path = !options.settingsFile.empty() ? options.settingsFile : batch::FindBatchSettingsFile();
    // A settings file there that cannot be read (a folder of that name, a file of megabytes)
    // is refused as one named by --settings is: the run would not use the settings it expects.
    if (!path.empty() && !Readable(path, "the settings file ", err)) return false;
    for (const auto& note : batch::LoadBatchSettings(env.settings, path, env.systemRegional, env.frontend))
        err << "korvix-cli: " << note << "\n";
    return true;
}

// Reads a simulation file into the emptied case; false (after a message) when it cannot be read.
bool ReadCase(Environment& env, const std::string& path, std::ostream& err)
{
    const std::string error = batch::ReadCaseFile(env.session, path);
    if (error.empty()) return true;
    err << "korvix-cli: " << error << "\n";
    return false;
}

void ApplyApproaches(SimulationCase& sim, const Options& options)
{
    for (const ApproachOption& a : options.approach) SetApproach(sim, a.id, a.dT);  // checked by the parser
}

RunOutcome SolveCase(Environment& env, const Options& options, std::ostream& err)
{
    // Nothing shows the run's display: the summary is made from the case.
    const RunOptions runOptions{options.autosave, "", SolveStrategy::NewtonThenDamped, false};
    env.frontend.ClearMessages();
    return RunCase(env.session, runOptions, [&err](const SimulationCase& sim) { WarnOfSingularStructure(sim, err); });
}

std::vector<std::string> RunSummary(const Environment& env, const Options& options, const RunOutcome& outcome)
{
    return SummaryLines(env.session, outcome, outcome.warnings, options.input, RunMessages(env.frontend.messages()));
}

int ExitCodeOf(RunStatus status)
{
    switch (status) {
    case RunStatus::Converged: return ExitConverged;
    case RunStatus::IterationLimit: return ExitIterationLimit;
    case RunStatus::CheckFailed: return ExitCheckFailed;
    case RunStatus::Aborted:
    case RunStatus::Interrupted: return ExitAborted;
    case RunStatus::NotPhysical: return ExitNotPhysical;
    }
    return ExitAborted;
}


int RunCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    // A template is no file: new reads only its fuel file, which is never written.
    if (options.command == "new") {
        auto env = std::make_unique<Environment>(options, err);
        return NewCase(*env, options, out, err);
    }
    // Before anything is read or run: an output must not overwrite the case or another output.
    if (const std::string collision = OutputCollision(options); !collision.empty()) {
        err << "korvix-cli: " << collision << "\n";
        return ExitUsage;
    }
    if (options.command == "merge") return Merge(options, out, err);
    auto env = std::make_unique<Environment>(options, err);
    if (options.command == "report") return Report(*env, options, out, err);
    if (options.command == "fuel") return Fuel(*env, options, out, err);
    if (options.command == "check") return Check(*env, options, out, err);
    if (options.command == "kp") return KpTable(*env, options, out);
    if (options.command == "stream") return StreamReport(*env, options, out, err);
    if (!LoadSettings(*env, options, err)) return ExitUnreadable;
    if (options.command == "sweep") return Sweep(*env, options, out, err);
    if (options.command == "equilibrium") return Equilibrium(*env, options, out, err);
    if (options.command == "validate") return Validate(*env, options, out, err);
    return RunOnce(*env, options, out, err);
}

}  // namespace korvix::cli
