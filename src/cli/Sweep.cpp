// The sweep: one run per combination of the --vary values, each from the last converged
// solution, collected as rows of the horizontal CSV layout.
#include "casemodel/TextFile.h"
#include "cli/Environment.h"
#include "cli/Summary.h"
#include "files/CsvExport.h"
#include "solver/InputCheck.h"
#include "streams/Labels.h"
#include "streams/StreamRoutines.h"
#include <cmath>
#include <memory>

namespace korvix::cli {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UnitOf(int id)
{
    switch (ItemOf(id)) {
    case ItemTemperature: return "°C";
    case ItemPressure: return "bar";
    case ItemRatio: return "kmol";
    case ItemHeat: return "MJ";
    default: return "mol frac.";
    }
}

// A text for one unquoted cell: no separator and no line break in it.
std::string CellText(std::string text, const std::string& separator)
{
    for (char& ch : text)
        if (ch == separator[0] || ch == '\r' || ch == '\n') ch = ' ';
    return text;
}

bool HasFractionUnknown(const SimulationCase& sim, int s)
{
    for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i) {
        const int id = sim.ListV[static_cast<std::size_t>(i)];
        if (StreamOf(id) == s && ItemOf(id) >= 1 && ItemOf(id) <= ComponentCount) return true;
    }
    return false;
}

// Sets a varied quantity, typed in °C for a temperature. A mole fraction of a stream with fixed
// composition takes its mass fractions along, which the input check compares.
void SetVaried(SimulationCase& sim, int id, double typed)
{
    const int item = ItemOf(id);
    SetVariable(sim, id, item == ItemTemperature ? ToKelvin(typed) : typed);
    if (item >= 1 && item <= ComponentCount && !HasFractionUnknown(sim, StreamOf(id)))
        MoleToMassFractions(sim, StreamOf(id));
}

// The message of a point: what went wrong, or the warnings of a run that converged.
std::string PointMessage(const Session& session, const RunOutcome& outcome, const std::vector<std::string>& messages)
{
    if (const std::string note = StalledAtFloorNote(session, outcome); !note.empty())
        return MaxIterationsMessage + " / " + note;
    if (outcome.status == RunStatus::Converged) {
        std::string text;
        for (const auto& w : outcome.warnings) text += (text.empty() ? "" : " / ") + w;
        return text;
    }
    if (outcome.status == RunStatus::CheckFailed) return CheckMessage(outcome.checkResult);
    return RunMessages(messages);
}

} // namespace

int Sweep(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    SimulationCase& sim = env.sim;
    for (const auto& r : options.vary)
        for (int i = 1; i <= sim.nV && i <= MaxListEntries; ++i)
            if (sim.ListV[static_cast<std::size_t>(i)] == r.id) {
                err << "korvix-cli: --vary " << r.text << ": " << r.id << " (" << Trimmed(VariableLabel(sim, r.id))
                    << ") is an unknown of the case; vary a quantity the case gives\n";
                return ExitUsage;
            }

    // The file's cells use the separators a file can hold, as the CSV export does.
    const Regional fileRegional = FileRegional(env.regional);
    const std::string sep = CsvSeparator(fileRegional);
    std::vector<std::string> captions = HorizontalCsvCaptions(), units = HorizontalCsvUnits();
    for (const auto& r : options.vary) {
        captions.push_back(Trimmed(VariableLabel(sim, r.id)));
        units.push_back(UnitOf(r.id));
    }
    for (const char* extra : {"Status", "Iterations", "Chi", "Message"}) {
        captions.push_back(extra);
        units.push_back("");
    }
    std::vector<std::string> lines{JoinCsvCells(captions, sep), JoinCsvCells(units, sep)};

    std::vector<std::vector<double>> values;
    std::size_t points = 1;
    for (const auto& r : options.vary) {
        values.push_back(r.Values());
        points *= values.back().size();
    }

    // Each point starts from the last converged solution; at first that is the case as read.
    auto lastConverged = std::make_unique<SimulationCase>(sim);
    const RunOptions runOptions{options.autosave, ""};
    env.frontend.SetQuiet(true);
    int code = ExitConverged;
    std::size_t converged = 0;
    bool interrupted = false;
    for (std::size_t p = 0; p < points && !interrupted; ++p) {
        // The first --vary is the outermost: the last one changes with every point.
        std::vector<double> point(options.vary.size());
        std::size_t rest = p;
        for (std::size_t k = options.vary.size(); k-- > 0;) {
            point[k] = values[k][rest % values[k].size()];
            rest /= values[k].size();
        }
        sim = *lastConverged;
        std::string pointText;
        for (std::size_t k = 0; k < point.size(); ++k) {
            SetVaried(sim, options.vary[k].id, point[k]);
            if (k > 0) pointText += ' ';
            pointText += std::to_string(options.vary[k].id);
            pointText += '=';
            pointText += Trimmed(GeneralNumber(point[k], NumberSeparator(env.regional)));
        }
        env.frontend.ClearMessages();
        const RunOutcome outcome = RunCase(env.session, runOptions);
        const std::string message = PointMessage(env.session, outcome, env.frontend.messages());

        std::vector<std::string> cells;
        if (Finished(outcome.status)) cells = HorizontalCsvValues(sim, fileRegional);
        else cells.assign(static_cast<std::size_t>(HorizontalCsvColumns), "");
        for (double v : point) cells.push_back(GeneralNumber(v, NumberSeparator(fileRegional)));
        cells.push_back(StatusText(outcome.status));
        cells.push_back(std::to_string(outcome.iterations));
        cells.push_back(Finished(outcome.status) ? FormatNumber(outcome.Chi, "0.000E+00", fileRegional) : "");
        cells.push_back(CellText(message, sep));
        lines.push_back(JoinCsvCells(cells, sep));

        out << "point " << p + 1 << " of " << points << ": " << pointText << " -> " << StatusText(outcome.status);
        if (outcome.status != RunStatus::CheckFailed)
            out << ", " << outcome.iterations << " iterations, Chi " << FormatNumber(outcome.Chi, "0.000E+00", env.regional);
        if (!message.empty()) out << " (" << message << ")";
        out << '\n';
        out.flush();

        if (outcome.status == RunStatus::Converged) {
            *lastConverged = sim;
            ++converged;
        } else if (code == ExitConverged) {
            code = ExitCodeOf(outcome.status);
        }
        if (outcome.status == RunStatus::Interrupted) interrupted = true;
    }
    lines.push_back("End of export file");

    out << converged << " of " << points << " points converged";
    if (interrupted) out << "; the sweep was interrupted after " << lines.size() - 3 << " points";
    out << '\n';
    const WriteResult written = WriteTextLines(options.csv, lines);
    if (!written.ok) {
        err << "korvix-cli: could not write " << options.csv << ": " << written.error << "\n";
        return code == ExitConverged ? ExitWriteFailed : code;
    }
    return code;
}

} // namespace korvix::cli
