// The sweep command: the batch library's sweep engine, its rows to the CSV file and the summary
// to standard output, the progress line on a terminal.
#include "batch/Sweep.h"
#include "batch/SweepPlan.h"
#include "casemodel/Console.h"
#include "casemodel/TextFile.h"
#include "cli/Environment.h"
#include "cli/Progress.h"
#include "cli/StreamedFile.h"
#include "files/CsvExport.h"
#include "files/SimulationFile.h"
#include <iostream>

namespace korvix::cli {

using batch::ShardEndLine;
using batch::ShardHeaderLine;
using batch::SweepFingerprint;

namespace {

// The rows of the sweep to the file and standard output, its messages to standard error.
class CliSweepSink : public batch::SweepSink {
public:
    CliSweepSink(StreamedFile& file, cli::Progress& progress, std::ostream& out, std::ostream& err)
            : m_file(file), m_progress(progress), m_out(out), m_err(err)
    {
    }

    void Note(const std::string& text) override { m_err << "korvix-cli: " << text << "\n"; }
    void Row(const batch::PointRow& row) override
    {
        m_progress.Clear();
        m_err << row.messages;
        m_file.WriteLine(row.csv);
        m_out << row.report << '\n';
    }
    bool BlockDone() override
    {
        m_out.flush();
        return m_file.Flush();
    }
    void Progress(std::size_t done, std::size_t failed) override { m_progress.Show(done, failed); }

private:
    StreamedFile& m_file;
    cli::Progress& m_progress;
    std::ostream& m_out;
    std::ostream& m_err;
};

// The first lines of the sweep's file: for a shard, the line that says which part it is of
// which sweep; then the captions and the units.
void WriteHeadLines(StreamedFile& file, const Environment& env, const Options& options, const batch::SweepPlan& plan,
                    std::size_t points, const Regional& fileRegional)
{
    const SimulationCase& sim = env.sim;
    if (options.shards > 0) {
        const std::string caseBytes = ReadFileBytes(options.input).value_or("");
        file.WriteLine(
            ShardHeaderLine({options.shard, options.shards, points, plan.Layout(),
                             SweepFingerprint(caseBytes, options.vary, env.settings, fileRegional, options.approach)}));
    }
    for (const std::string& line : batch::SweepCsvHead(sim, options.vary, fileRegional)) file.WriteLine(line);
}

// The summary line on standard output, and on standard error what an interrupt left.
void PrintSummary(const Options& options, const batch::SweepTotals& totals, std::size_t points, std::ostream& out,
                  std::ostream& err)
{
    if (options.shards > 0) out << "shard " << options.shard << " of " << options.shards << ": ";
    out << totals.converged << " of " << points << " points converged";
    if (totals.interrupted) out << "; the sweep was interrupted after " << totals.rowsDone << " points";
    out << '\n';
    if (totals.interrupted)
        err << "korvix-cli: sweep interrupted; " << options.csv << " holds the first " << totals.rowsDone
            << " points and its last line says the file is incomplete\n";
}

}  // namespace

int Sweep(Environment& env, const Options& options, std::ostream& out, std::ostream& err)
{
    if (!ReadCase(env, options.input, err)) return ExitUnreadable;
    ApplyApproaches(env.sim, options);
    SimulationCase& sim = env.sim;
    if (const std::string unknown = batch::VariedUnknownMessage(sim, options.vary); !unknown.empty()) {
        err << "korvix-cli: " << unknown << "\n";
        return ExitUsage;
    }

    // The file's cells use the separators a file can hold, as the CSV export does.
    const Regional fileRegional = FileRegional(env.regional);
    const batch::SweepPlan plan(options.vary);
    const bool sharded = options.shards > 0;
    // The points this run writes: every n-th block of the sweep for shard k of n.
    const batch::PointRange points{0, plan.Layout().ShardPointCount(options.shard, options.shards)};

    StreamedFile file;
    if (!file.Open(options.csv)) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        return ExitWriteFailed;
    }
    WriteHeadLines(file, env, options, plan, points.count, fileRegional);

    // The case is written to SAVE.kos once, as it is before its first run; the points themselves
    // run without autosaves.
    if (options.autosave)
        WriteSimulationFile(env.session, AutosavePath(RunOptions{}, SaveAutosaveName), CaseAfterFailedWrite::AsWritten);
    env.frontend.SetQuiet(true);

    Progress progress(err, &err == &std::cerr && IsTerminal(StandardErrorStream), points.count);
    CliSweepSink sink(file, progress, out, err);
    const batch::SweepSetup setup{sim,
                                  options.vary,
                                  env.settings,
                                  env.regional,
                                  fileRegional,
                                  options.jobs,
                                  options.shard,
                                  options.shards,
                                  CliFrontend::InterruptFlag(),
                                  "korvix-cli: ",
                                  {}};
    const batch::SweepTotals totals = batch::RunSweep(setup, sink);
    if (totals.noThreads) return ExitAborted;
    progress.Clear();
    out.flush();

    const bool interrupted = totals.interrupted;
    const int code = totals.firstFailure ? ExitCodeOf(*totals.firstFailure) : ExitConverged;
    if (sharded && !interrupted) file.WriteLine(ShardEndLine(options.shard, options.shards, code));
    else file.WriteLine(batch::SweepCsvEnd(totals));
    if (totals.stopped || !file.Commit()) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        file.Discard();
        return ExitWriteFailed;  // an output not written comes first, whatever the points gave
    }
    if (!file.afterward().empty())
        err << "korvix-cli: " << options.csv << " is written, but " << file.afterward() << "\n";

    PrintSummary(options, totals, points.count, out, err);
    return interrupted ? ExitAborted : code;
}

}  // namespace korvix::cli
