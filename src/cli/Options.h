// The command line of korvix-cli: the command, its file, the options, and the --vary ranges
// of a sweep.
#pragma once
#include "batch/VaryRange.h"
#include "streams/FuelWindowText.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvix::cli {

// Exit status of the program.
enum ExitCode {
    ExitConverged = 0,
    ExitCheckFailed = 1,     // the input check refused the case, or the fuel calculation failed
    ExitAborted = 2,         // the iteration failed or was interrupted
    ExitIterationLimit = 3,  // the run stopped at MAXIT
    ExitUnreadable = 4,      // a case, fuel or settings file could not be read
    ExitWriteFailed = 5,     // the solved case or the CSV file could not be written
    ExitNotPhysical = 6,     // the run ended at a root with a negative mole fraction
    ExitUsage = 64,          // the command line is wrong
};

// The sweep's ranges and their number text live in the batch library.
using batch::ApproachOption;
using batch::ApproachVaryBase;
using batch::IsApproachVary;
using batch::MaxSweepPoints;
using batch::ParseVary;
using batch::VaryRange;

struct Options {
    std::string command;  // "run", "report", "fuel", "sweep", "merge", "check", "equilibrium", "kp", "stream",
                          // "validate", "new", "help"
    std::string input;
    std::string output;        // -o
    std::string csv;           // --csv; merge: the file it writes
    std::string layout;        // --layout: "Vertical" or "Horizontal"; empty: the EXPORT setting
    std::string decimal;       // --decimal: "," or "."; empty: the regional separator
    std::string settingsFile;  // --settings
    bool autosave = true;      // --no-autosave turns it off
    int stream = 0;            // --stream: 1..7; 0 when not given
    std::vector<VaryRange> vary;
    std::vector<ApproachOption> approach;  // --approach, in the order given; they override the file's
    int fit = 0;                           // validate --fit: the relation 35..39 whose approach is fitted
    int jobs = 0;                          // --jobs: threads of a sweep; 0: one per processor core
    int shard = 0, shards = 0;             // --shard K/N: the sweep runs part shard of shards (0/0: all of it)
    std::vector<std::string> shardFiles;   // merge: the shard files, in any order (the output is csv)
    VaryRange kpRange{0, 500, 2000, 100, "500:2000:100"};  // kp: temperatures [K]
    // new: the template (input), --list, the --set values (id and the number as typed, in the
    // order given), the --fuel file, and the template's fuel with the --fuel-set values given.
    bool listTemplates = false;
    std::vector<std::pair<int, double>> templateValues;
    std::string fuelFile;
    std::optional<FuelAnalysis> fuelAnalysis;
};

// The keys of new's --fuel-set for the fuel window's entry boxes, in the order of the window
// ("prox.FC" box 102, ..., "ult.ash" 113, "LHV" 116); "type", "prox.basis" and "ult.basis" take
// the fuel type and the bases.
struct FuelSetKey {
    std::string key;
    int box = 0;
};
const std::vector<FuelSetKey>& FuelSetKeys();

// Parses the arguments after the program name. On a mistake returns nullopt and sets error to
// a one-line explanation.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error);

// Parses "ID=DT" of --approach; nullopt and error on a mistake.
std::optional<ApproachOption> ParseApproach(const std::string& text, std::string& error);

// The text of --help.
std::string HelpText();

}  // namespace korvix::cli
