// What one call of korvix-cli works with, and the steps its commands share.
#pragma once
#include "batch/Summary.h"
#include "casemodel/Clock.h"
#include "casemodel/NumberText.h"
#include "casemodel/Session.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "cli/CliFrontend.h"
#include "cli/Options.h"
#include "solver/RunDriver.h"
#include <ostream>
#include <string>
#include <vector>

namespace korvix::cli {

// The one case, the settings, the regional values (with --decimal applied), the frontend and
// the clock of one call.
struct Environment {
    Regional systemRegional;  // the machine's own, for the desktop program's settings file
    Regional regional;        // the machine's own with --decimal applied
    ProgramSettings settings;
    SimulationCase sim;
    CliFrontend frontend;
    SystemClock clock;
    Session session;

    Environment(const Options& options, std::ostream& err);
};

// True when path is a regular file that can be read; otherwise says why on err. what names the
// kind of file in the message ("" for a case or fuel, "the settings file ").
bool Readable(const std::string& path, const std::string& what, std::ostream& err);

// Reads the settings (see FindSettingsFile); false, after a message, when the file named by
// --settings cannot be read.
bool LoadSettings(Environment& env, const Options& options, std::ostream& err);

// Empties the case and reads a simulation file into it; false, after a message, when the file
// cannot be read, is no simulation file or is damaged (the message names the line and what is
// wrong there).
bool ReadCase(Environment& env, const std::string& path, std::ostream& err);

// Solves the case read into env as the run command does: autosaves as options ask, the warnings
// of a system singular in structure on err.
RunOutcome SolveCase(Environment& env, const Options& options, std::ostream& err);
// The summary of that run of the case options.input names, with the messages it gave.
std::vector<std::string> RunSummary(const Environment& env, const Options& options, const RunOutcome& outcome);

// Exit status of a run.
int ExitCodeOf(RunStatus status);

// The run's summary and status words come from the batch library.
using batch::Finished;
using batch::RunMessages;
using batch::StatusText;
using batch::SummaryLines;

// Sets the --approach values in the case read (they override the file's), in the order given.
void ApplyApproaches(SimulationCase& sim, const Options& options);

// validate: solves every validation case under the folder and prints the table (and --fit).
int Validate(Environment& env, const Options& options, std::ostream& out, std::ostream& err);

// The sweep command.
int Sweep(Environment& env, const Options& options, std::ostream& out, std::ostream& err);

// The merge command: the shards of one sweep into the file of the whole sweep.
int Merge(const Options& options, std::ostream& out, std::ostream& err);

// The check command: the input check and the findings on out; 0 when the check passes, the
// system is square and structurally regular and no relations depend on one another whatever
// the values (warnings allowed), else 1.
int Check(Environment& env, const Options& options, std::ostream& out, std::ostream& err);

// The findings of a system singular in structure, as warnings on err; nothing for a regular one.
void WarnOfSingularStructure(const SimulationCase& sim, std::ostream& err);

// After a run that failed (aborted, at the iteration limit, at a root that is not physical) of
// a system regular in structure: the findings with the value test where the run stopped, as
// warnings on err; nothing after any other run.
void WarnAfterFailedRun(const SimulationCase& sim, RunStatus status, std::ostream& err);

// The new command: the case of a template, with the --set values and the --fuel file, written
// to -o (4 when the fuel file cannot be read, 5 when the case is not written); --list: the
// templates, their paragraphs and their values.
int NewCase(Environment& env, const Options& options, std::ostream& out, std::ostream& err);
void ListTemplates(std::ostream& out);

// The equilibrium command: the run, then Product 1 beside its full equilibrium.
int Equilibrium(Environment& env, const Options& options, std::ostream& out, std::ostream& err);
// The kp command: log10 Kp of the five reactions at the temperatures of options.kpRange.
int KpTable(Environment& env, const Options& options, std::ostream& out);

}  // namespace korvix::cli
