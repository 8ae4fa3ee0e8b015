//! @file Validation.h
// Cases beside measured plants: a measured-values file names the gas a plant made and the cases
// that model that run; every case is solved as it stands and its Product 1 compared with the
// measurement, species by species, with the mean absolute error per species and per set of
// cases. The temperature approach of one equilibrium relation can be fitted to a whole set.
//
// The measured-values file (.kvm) is plain text, one "Key = value" per line, numbers with "."
// or "," as the decimal point; empty lines and lines starting with "#" are comments:
//   KORVIX measured values                  the first line, always
//   Run = Jayah et al. (2003), run 1        the run's name in the table
//   Basis = dry                             dry: Product 1 without its water; wet: with it
//   CO = 19.6                               a measured species by its formula [vol %]
//   Outlet temperature (K) = 1150           optional: the measured outlet temperature
//   Case = Downdraft 1150 K | run-1.kos     a set name and a case file (relative to this file)
#pragma once
#include "casemodel/Clock.h"
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"
#include "casemodel/SimulationCase.h"
#include "solver/RunDriver.h"
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

inline const std::string MeasuredFileTag = "KORVIX measured values";
inline const std::string MeasuredFileExtension = ".kvm";

// A measured species: the component and its share of the gas [vol %].
struct MeasuredSpecies {
    int component = 0;
    double percent = 0;
};

// One measured run and the cases that model it.
struct MeasuredRun {
    std::string run;
    bool dry = true;
    std::vector<MeasuredSpecies> species;
    std::optional<double> outletKelvin;
    struct CaseFile {
        std::string set;
        std::string file;  // as written, relative to the measured-values file
    };
    std::vector<CaseFile> cases;
};

// Reads the lines of a measured-values file; nullopt and error ("line 4: ...") when a line is
// not as above. Species are known by their formula in Data.
std::optional<MeasuredRun> ParseMeasuredLines(const std::vector<std::string>& lines, const ComponentTable& Data,
                                              std::string& error);

// A case ready to solve, with what was measured.
struct ValidationCase {
    std::string set;
    std::string run;
    std::string file;  // path of the case file
    bool dry = true;
    std::vector<MeasuredSpecies> measured;
    std::optional<double> measuredKelvin;
    SimulationCase sim;   // as read from the file, not solved
    std::string problem;  // why the case could not be read; "" when it was
};

// Every case named by the measured-values files under folder (searched through its sub-folders,
// in the order of their paths). A file that cannot be read is named in problems; a case file
// that cannot be read is kept with its problem, so that the table shows it as not solved.
std::vector<ValidationCase> LoadValidationCases(const std::string& folder, const Regional& regional, Clock& clock,
                                                std::vector<std::string>& problems);

// What solving the cases needs: the iteration settings, the regional values and a clock. The
// runs' messages are kept with their results, not shown. Approaches given here override those
// of the case files.
struct ValidationContext {
    ProgramSettings settings;
    Regional regional;
    Clock& clock;
    std::array<std::optional<double>, ReactionCount + 1> approach{};  // by reaction 1..5
};

struct SpeciesResult {
    int component = 0;
    double measured = 0;
    double computed = 0;    // Product 1 on the measured basis [vol %]
    double difference = 0;  // computed − measured
};

struct CaseResult {
    std::string set, run, file;
    RunStatus status = RunStatus::CheckFailed;
    bool read = true;     // the case file could be read
    bool solved = false;  // converged to a physical root
    std::vector<SpeciesResult> species;
    double outletKelvin = 0;  // Product 1's temperature as solved
    std::optional<double> measuredKelvin;
    std::string problem;
};

// Product 1 of a solved case in vol % on the dry or wet basis: its mole fraction of c, over the
// sum of the fractions without water when dry.
double ProductShare(const SimulationCase& sim, int c, bool dry);

// Solves one case from its own start values (no autosave) and compares it.
CaseResult SolveValidationCase(const ValidationCase& vc, ValidationContext& context);
std::vector<CaseResult> RunValidation(const std::vector<ValidationCase>& cases, ValidationContext& context);

// Mean absolute error of a set of cases, per species in the order they first appear and over
// all its species; only the cases that solved count.
struct SetSummary {
    std::string set;
    int cases = 0, solved = 0;
    std::vector<std::pair<int, double>> meanAbsolute;  // (component, MAE [vol %])
    double meanAll = 0;
};
std::vector<SetSummary> SummariseSets(const std::vector<CaseResult>& results);

// The table as text lines: per set, per case and species the measured, computed and difference,
// the outlet temperature, then the mean absolute errors. The decimal separator is regional's.
std::vector<std::string> ValidationTableLines(const std::vector<CaseResult>& results, const ComponentTable& Data,
                                              const Regional& regional);
// The same table as CSV lines with the regional separators: a row per case and species, then a
// row per set and species with its mean absolute error (Run "mean absolute error").
std::vector<std::string> ValidationCsvLines(const std::vector<CaseResult>& results, const ComponentTable& Data,
                                            const Regional& regional);

// The objective of a fit: the sum over the cases and their measured species of (computed −
// measured)² [(vol %)²]; infinite when a case did not solve.
double SquaredDeviation(const std::vector<CaseResult>& results);

struct FitResult {
    bool found = false;
    int relation = 0;     // EquationId 35..39
    double approach = 0;  // [K]
    double before = 0;    // objective with the approaches as given
    double after = 0;     // objective with the fitted approach
};

// The one approach of relation EquationId (35..39) within ±MaxApproach that minimises
// SquaredDeviation over all cases: a scan in steps of 20 K, then golden-section search around the
// best step to 0.01 K. The other approaches stay as the context gives them.
FitResult FitApproach(const std::vector<ValidationCase>& cases, int EquationId, ValidationContext& context);

// The desktop program's window: its title, and what it shows for a folder: the files that could
// not be read, then the table of every case found (or a line that none was).
inline const std::string ValidationWindowTitle = "Validation";
std::string NoValidationCasesMessage(const std::string& folder);
std::vector<std::string> ValidationReportLines(const std::string& folder, const ProgramSettings& settings,
                                               const Regional& regional, Clock& clock);

}  // namespace korvix
