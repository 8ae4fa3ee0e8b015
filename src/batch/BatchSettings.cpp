#include "batch/BatchSettings.h"
#include "casemodel/PathText.h"
#include "casemodel/TextFile.h"
#include <filesystem>

namespace korvix::batch {

namespace {

// What the desktop program calls its settings file; the batch program reads that one.
const std::string DesktopExecutableName = "korvix";

// Iteration settings when no settings file exists: the same defaults as the desktop program's.
constexpr int BatchMaxIterations = DefaultMaxIterations;
constexpr double BatchTolAbs = DefaultTolAbs;
constexpr double BatchTolRel = DefaultTolRel;
// Below this TOLABS even a well-posed real case cannot converge.
constexpr double UnreachableTolAbs = 1E-13;
// TOLREL, the last value a run reads from the settings file, is on its line 6.
constexpr int SettingsTolRelLine = 6;

// A number in the general form without its leading blank.
std::string Number(double value)
{
    const std::string text = ShortNumber(value);
    return text.empty() || text[0] != ' ' ? text : text.substr(1);
}

}  // namespace

std::vector<std::string> LoadBatchSettings(ProgramSettings& settings, const std::string& path,
                                           const Regional& systemRegional, Frontend& frontend)
{
    std::vector<std::string> notes;
    // The batch values stand for whatever a settings file does not give: none at all, or a
    // damaged one whose reading stopped early (all zeros would never converge).
    settings.MAXIT = BatchMaxIterations;
    settings.TOLABS = BatchTolAbs;
    settings.TOLREL = BatchTolRel;
    settings.EXPORT = "Vertical";
    if (path.empty()) {
        notes.push_back("no settings file korvix.ini found; using MAXIT 50, TOLABS 1E-10, TOLREL 0.01");
        return notes;
    }
    // The desktop program wrote the file under the machine's own separator, so it is read with
    // that one, whatever --decimal says for this call.
    // Reading stops at a damaged line; TOLREL, the last iteration value, is on line 6.
    SettingsStop stop;
    const int lines = ReadSettingsFile(settings, path, systemRegional, frontend, &stop);
    std::string unusable;
    const auto note = [&](const std::string& what) { unusable += (unusable.empty() ? "" : ", ") + what; };
    if (stop.line != 0 && stop.line <= SettingsTolRelLine)
        note("line " + std::to_string(stop.line) + " (" + QuotedInput(stop.text) + ") cannot be used");
    else if (stop.line == 0 && lines < SettingsTolRelLine)
        note(lines == 0 ? std::string("it is empty") : "it ends after line " + std::to_string(lines));
    // Values the reader takes but no run can work with.
    if (settings.MAXIT < 0) {
        note("MAXIT " + std::to_string(settings.MAXIT) + " cannot be used");
        settings.MAXIT = BatchMaxIterations;
    }
    if (!(settings.TOLABS > 0)) {
        note("TOLABS " + Number(settings.TOLABS) + " cannot be used");
        settings.TOLABS = BatchTolAbs;
    }
    if (!(settings.TOLREL > 0)) {
        note("TOLREL " + Number(settings.TOLREL) + " cannot be used");
        settings.TOLREL = BatchTolRel;
    }
    if (!unusable.empty())
        notes.push_back(path + ": " + unusable + "; MAXIT " + std::to_string(settings.MAXIT) + ", TOLABS " +
                        Number(settings.TOLABS) + ", TOLREL " + Number(settings.TOLREL) + " used");
    if (settings.TOLABS > 0 && settings.TOLABS < UnreachableTolAbs)
        notes.push_back("TOLABS " + Number(settings.TOLABS) + " in " + path +
                        " is below the rounding floor of real cases; expect runs to stop at MAXIT");
    return notes;
}

std::string FindBatchSettingsFile()
{
    // Found as the desktop program finds its own file; used only when it exists (a folder of
    // that name included, which the caller refuses).
    const std::string path = FindSettingsFile(DesktopExecutableName).readPath;
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(PathOf(path), ec) ? path : "";
}

}  // namespace korvix::batch
