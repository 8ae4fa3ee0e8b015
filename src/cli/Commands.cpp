#include "cli/Commands.h"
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
#include "cli/Summary.h"
#include "files/CsvExport.h"
#include "files/FuelFile.h"
#include "files/FuelReport.h"
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"
#include "solver/Newton.h"
#include "solver/RunDriver.h"
#include "streams/FuelCalculation.h"
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace korvix::cli {

namespace {

// What the desktop program calls its settings file; the batch program reads that one.
const std::string DesktopExecutableName = "korvix";

// Iteration settings when no settings file exists. The desktop program uses TOLABS 1E-15 then,
// which real cases never reach (the mean residual of a heat balance of 1E5 kJ stalls near
// 1E-11); a batch run would always end at MAXIT, so the batch program takes 1E-10.
constexpr int BatchMaxIterations = DefaultMaxIterations;
constexpr double BatchTolAbs = DefaultTolAbs;
constexpr double BatchTolRel = DefaultTolRel;
// Below this TOLABS even a well-posed real case cannot converge.
constexpr double UnreachableTolAbs = 1E-13;
// A path in a message is shown whole up to this length, escaped.
constexpr std::size_t MaxQuotedPath = 512;
// TOLREL, the last value a run reads from the settings file, is on its line 6.
constexpr int SettingsTolRelLine = 6;

// A number in the general form without its leading blank.
std::string Number(double value)
{
    const std::string text = ShortNumber(value);
    return text.empty() || text[0] != ' ' ? text : text.substr(1);
}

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
            env.session.fileDialogMode = SaveSimulationMode;
            // An output that was not written is the outcome, whatever the run did.
            if (!WriteSimulationFile(env.session, options.output).ok) code = ExitWriteFailed;
        } else {
            err << "korvix-cli: " << options.output << " not written: the case was not solved\n";
        }
    }
    if (!options.csv.empty()) {
        if (Finished(outcome.status)) {
            const std::string layout = !options.layout.empty() ? options.layout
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
    // As the desktop program opens a fuel file: the fuel data reset first, so a fuel that fails
    // its check shows zeros for the pseudo-component, not the component table's start-up values.
    env.sim.fuelCalculated = false;
    ResetFuelData(env.sim);
    int s = 1;
    std::string name = options.input;
    const ReadResult read = ReadFuelFile(env.session, s, name, "");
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

} // namespace

bool Readable(const std::string& path, const std::string& what, std::ostream& err)
{
    // The readers' own bounds, before a reader takes the file whole.
    const FileCheck check = CheckTextFile(path);
    if (check.ok()) return true;
    err << "korvix-cli: cannot read " << what << QuotedInput(path, MaxQuotedPath) << ": " << check.Reason() << "\n";
    return false;
}

Environment::Environment(const Options& options, std::ostream& err)
        : systemRegional(ReadRegional()), regional(systemRegional), frontend(err),
          session{sim, settings, regional, frontend, clock, ""}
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
    const std::string path = !options.settingsFile.empty() ? options.settingsFile : FindSettingsFile();
    // A settings file there that cannot be read (a folder of that name, a file of megabytes)
    // is refused as one named by --settings is: the run would not use the settings it expects.
    if (!path.empty() && !Readable(path, "the settings file ", err)) return false;
    // The batch values stand for whatever a settings file does not give: none at all, or a
    // damaged one whose reading stopped early (all zeros would never converge).
    env.settings.MAXIT = BatchMaxIterations;
    env.settings.TOLABS = BatchTolAbs;
    env.settings.TOLREL = BatchTolRel;
    env.settings.EXPORT = "Vertical";
    if (path.empty()) {
        err << "korvix-cli: no settings file korvix.ini found; using MAXIT 50, TOLABS 1E-10, TOLREL 0.01\n";
        return true;
    }
    // The desktop program wrote the file under the machine's own separator, so it is read with
    // that one, whatever --decimal says for this call.
    // Reading stops at a damaged line; TOLREL, the last iteration value, is on line 6.
    SettingsStop stop;
    const int lines = ReadSettingsFile(env.settings, path, env.systemRegional, env.frontend, &stop);
    std::string unusable;
    const auto note = [&](const std::string& what) { unusable += (unusable.empty() ? "" : ", ") + what; };
    if (stop.line != 0 && stop.line <= SettingsTolRelLine)
        note("line " + std::to_string(stop.line) + " (" + QuotedInput(stop.text) + ") cannot be used");
    else if (stop.line == 0 && lines < SettingsTolRelLine)
        note(lines == 0 ? std::string("it is empty") : "it ends after line " + std::to_string(lines));
    // Values the reader takes but no run can work with.
    if (env.settings.MAXIT < 0) {
        note("MAXIT " + std::to_string(env.settings.MAXIT) + " cannot be used");
        env.settings.MAXIT = BatchMaxIterations;
    }
    if (!(env.settings.TOLABS > 0)) {
        note("TOLABS " + Number(env.settings.TOLABS) + " cannot be used");
        env.settings.TOLABS = BatchTolAbs;
    }
    if (!(env.settings.TOLREL > 0)) {
        note("TOLREL " + Number(env.settings.TOLREL) + " cannot be used");
        env.settings.TOLREL = BatchTolRel;
    }
    if (!unusable.empty())
        err << "korvix-cli: " << path << ": " << unusable << "; MAXIT " << env.settings.MAXIT << ", TOLABS "
            << Number(env.settings.TOLABS) << ", TOLREL " << Number(env.settings.TOLREL) << " used\n";
    if (env.settings.TOLABS > 0 && env.settings.TOLABS < UnreachableTolAbs)
        err << "korvix-cli: TOLABS " << Number(env.settings.TOLABS) << " in " << path
            << " is below the rounding floor of real cases; expect runs to stop at MAXIT\n";
    return true;
}

// Reads a simulation file into the emptied case; false (after a message) when it cannot be read.
bool ReadCase(Environment& env, const std::string& path, std::ostream& err)
{
    if (!Readable(path, "", err)) return false;
    ResetAll(env.sim, env.frontend);
    // A damaged file is read up to the damage; the case then holds the values up to there, and a
    // report or run of it would pass for the file's own: it is refused, saying where.
    std::string name = path;
    ReadResult read;
    if (!ReadSimulationFile(env.session, name, "", &read)) {
        err << "korvix-cli: " << path << " is not a Korvix simulation file\n";
        return false;
    }
    if (read.damaged()) {
        err << "korvix-cli: " << DamagedFileMessage(path, read) << "\n";
        return false;
    }
    return true;
}

void ApplyApproaches(SimulationCase& sim, const Options& options)
{
    for (const ApproachOption& a : options.approach) SetApproach(sim, a.id, a.dT);  // checked by the parser
}

RunOutcome SolveCase(Environment& env, const Options& options, std::ostream& err)
{
    const RunOptions runOptions{options.autosave, ""};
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


std::string FindSettingsFile()
{
    // Found as the desktop program finds its own file; used only when it exists (a folder of
    // that name included, which the caller refuses).
    const std::string path = korvix::FindSettingsFile(DesktopExecutableName).readPath;
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(PathOf(path), ec) ? path : "";
}

int RunCommand(const Options& options, std::ostream& out, std::ostream& err)
{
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

} // namespace korvix::cli
