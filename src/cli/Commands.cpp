#include "cli/Commands.h"
#include "casemodel/Clock.h"
#include "casemodel/Regional.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "casemodel/TextFile.h"
#include "cli/CliFrontend.h"
#include "cli/Environment.h"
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
constexpr int BatchMaxIterations = 50;
constexpr double BatchTolAbs = 1E-10;
constexpr double BatchTolRel = 0.01;
// Below this TOLABS even a well-posed real case cannot converge.
constexpr double UnreachableTolAbs = 1E-13;

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool WriteCsv(Environment& env, const std::string& path, const std::string& layout)
{
    return ExportCsv(env.session, path, layout).ok;
}

int RunOnce(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    const RunOptions runOptions{options.autosave, ""};
    const RunOutcome outcome = RunCase(env.session, runOptions);
    for (const auto& line : SummaryLines(env.session, outcome, outcome.warnings, options.input)) out << line << '\n';
    out.flush();

    int code = ExitCodeOf(outcome.status);
    if (!options.output.empty()) {
        if (Finished(outcome.status)) {
            env.session.fileDialogMode = SaveSimulationMode;
            if (!WriteSimulationFile(env.session, options.output).ok && code == ExitConverged) code = ExitWriteFailed;
        } else {
            err << "korvix-cli: " << options.output << " not written: the case was not solved\n";
        }
    }
    if (!options.csv.empty()) {
        if (Finished(outcome.status)) {
            const std::string layout = !options.layout.empty() ? options.layout
                                       : env.settings.EXPORT == "Horizontal" ? "Horizontal"
                                                                             : "Vertical";
            if (!WriteCsv(env, options.csv, layout) && code == ExitConverged) code = ExitWriteFailed;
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
    bool missing = false;
    if (!IsFile(options.input) || !ReadFileBytes(options.input, &missing)) {
        err << "korvix-cli: cannot read " << options.input << (missing ? ": no such file" : "") << "\n";
        return ExitUnreadable;
    }
    int s = 1;
    std::string name = options.input;
    const ReadResult read = ReadFuelFile(env.session, s, name, "");
    if (!read.read) {
        err << "korvix-cli: " << options.input << " is not a Korvix fuel file\n";
        return ExitUnreadable;
    }
    if (!read.complete)
        err << "korvix-cli: " << options.input << " ends early or is damaged at line " << read.stoppedAt
            << "; the values read before are used\n";
    const bool ok = CoalProperties(env.sim, 1, env.frontend);
    for (int n = 1; n <= 26; ++n) out << FuelReportLine(env.sim, env.regional, n, true) << '\n';
    for (int n = 30; n <= 38; ++n) out << FuelReportLine(env.sim, env.regional, n, false) << '\n';
    return ok ? ExitConverged : ExitCheckFailed;
}

} // namespace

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
    std::string path = options.settingsFile;
    if (!path.empty()) {
        if (!IsFile(path) || !ReadFileBytes(path)) {
            err << "korvix-cli: cannot read the settings file " << path << "\n";
            return false;
        }
    } else {
        path = FindSettingsFile();
    }
    if (path.empty()) {
        env.settings.MAXIT = BatchMaxIterations;
        env.settings.TOLABS = BatchTolAbs;
        env.settings.TOLREL = BatchTolRel;
        env.settings.EXPORT = "Vertical";
        err << "korvix-cli: no settings file korvix.ini found; using MAXIT 50, TOLABS 1E-10, TOLREL 0.01\n";
        return true;
    }
    // The desktop program wrote the file under the machine's own separator, so it is read with
    // that one, whatever --decimal says for this call.
    ReadSettingsFile(env.settings, path, env.systemRegional, env.frontend);
    if (env.settings.TOLABS > 0 && env.settings.TOLABS < UnreachableTolAbs)
        err << "korvix-cli: TOLABS " << ShortNumber(env.settings.TOLABS) << " in " << path
            << " is below the rounding floor of real cases; expect runs to stop at MAXIT\n";
    return true;
}

// Reads a simulation file into the emptied case; false (after a message) when it cannot be read.
bool ReadCase(Environment& env, const std::string& path, std::ostream& err)
{
    bool missing = false;
    if (!IsFile(path) || !ReadFileBytes(path, &missing)) {
        err << "korvix-cli: cannot read " << path << (missing ? ": no such file" : "") << "\n";
        return false;
    }
    ResetAll(env.sim, env.frontend);
    std::string name = path;
    if (!ReadSimulationFile(env.session, name, "")) {
        err << "korvix-cli: " << path << " is not a Korvix simulation file\n";
        return false;
    }
    return true;
}

int ExitCodeOf(RunStatus status)
{
    switch (status) {
    case RunStatus::Converged: return ExitConverged;
    case RunStatus::IterationLimit: return ExitIterationLimit;
    case RunStatus::CheckFailed: return ExitCheckFailed;
    case RunStatus::Aborted:
    case RunStatus::Interrupted: return ExitAborted;
    }
    return ExitAborted;
}


std::string FindSettingsFile()
{
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') config = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') config = std::string(home) + "/.config";
    if (!config.empty()) {
        const std::string path = SettingsFilePath(config + "/korvix", DesktopExecutableName);
        if (IsFile(path)) return path;
    }
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::string path = SettingsFilePath(exe.parent_path().string(), DesktopExecutableName);
        if (IsFile(path)) return path;
    }
    return "";
}

int RunCommand(const Options& options, std::ostream& out, std::ostream& err)
{
    auto env = std::make_unique<Environment>(options, err);
    if (options.command == "report") return Report(*env, options, out, err);
    if (options.command == "fuel") return Fuel(*env, options, out, err);
    if (!LoadSettings(*env, options, err)) return ExitUnreadable;
    if (options.command == "sweep") return Sweep(*env, options, out, err);
    return RunOnce(*env, options, out, err);
}

} // namespace korvix::cli
