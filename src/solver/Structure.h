//! @file Structure.h
// What is wrong with the ticked system, said before the first iteration: unknowns that no
// ticked equation contains, equations that contain no unknown, groups of equations with fewer
// unknowns than equations and groups of unknowns with fewer equations than unknowns (from a
// maximum matching of equations to unknowns and its Dulmage–Mendelsohn decomposition), rows
// of the Jacobian at the start point that are combinations of others, and elements present
// in the streams without a balance; and target functions that depend on one another whatever
// the values (RelationDependence.h).
#pragma once
#include "casemodel/Session.h"
#include "solver/RelationDependence.h"
#include <string>
#include <vector>

namespace korvix {

struct SpecificationFinding {
    std::string text;      // one sentence in the engineer's words, without a final full stop
    bool warning = false;  // the system may solve, but the answer may mean nothing
};

// Where the value test evaluates the Jacobian: at the start values of a run, or where a run
// that failed stopped (where a dependence that holds only at the solution shows).
enum class ValuePoint { Start, RunEnd };

struct SpecificationFindings {
    int checkResult = CheckResultNotRun;  // CheckResult of the input check; CheckResultNotRun when none ran
    std::string checkMessage;             // its message, as the run shows it
    bool analysed = false;                // false: the lists hold a zero or repeated entry, or nothing
                                          // is ticked, and no finding was sought
    int unknowns = 0;                     // distinct ticked unknowns
    int equations = 0;                    // distinct ticked target functions
    bool square = false;                  // as many unknowns as target functions, and at least one
    bool structurallyRegular = false;     // square, and every equation can be paired with an unknown
                                          // of its own among those it contains
    bool dependent = false;               // target functions that depend on one another whatever
                                          // the values (dependences below): no run can solve it
    std::vector<RelationDependence> dependences;
    bool dependentInValue = false;  // regular in structure, but the Jacobian at the value
                                    // point has rows that are combinations of others (a
                                    // warning: elsewhere they may not be)
    ValuePoint valuePoint = ValuePoint::Start;
    std::vector<SpecificationFinding> findings;  // errors first, then the warnings

    static constexpr int CheckResultNotRun = -1;

    // The findings as lines of text, warnings preceded by "Warning: ".
    std::vector<std::string> Lines() const;

    // The system is one the iteration can be expected to solve (warnings allowed): the input
    // check passed, it is square and regular in structure, and no relations depend on one
    // another whatever the values.
    bool Solvable() const { return checkResult == 0 /* CheckPassed */ && square && structurallyRegular && !dependent; }
};

// The system in a few words: "14 unknowns, 14 target functions: square, structurally regular",
// "..., singular in structure", "..., dependent whatever the values", "..., dependent in value
// at the start values" (or "where the run stopped"), "...: not square";
// for findings that were not analysed, that they were not and why.
std::string SystemText(const SpecificationFindings& findings);

// The findings for the case as it stands after an input check that built its lists: ListV,
// ListE, ListC and the component counts (CheckInput, or a run that stopped). The value test,
// when asked for, evaluates the Jacobian on a copy at the values the case holds, which are
// those of `point`; the case is not changed. No input check is run.
SpecificationFindings CheckStructure(const SimulationCase& sim, bool valueTest = true,
                                     ValuePoint point = ValuePoint::Start);

// CheckStructure(sim).structurallyRegular, decided without seeking the findings: a run asks it
// before every solve, so it builds no text and takes next to nothing when the system is sound.
bool IsStructurallyRegular(const SimulationCase& sim);

// The input check and the findings for the case of the session, without a run: both work on a
// copy, so the case, its lists and its start values stay as they are, and nothing is shown
// through the session's frontend. The copy is prepared as a run prepares the case before it
// iterates (start values, the fuel recalculated). The structure is also analysed when the
// check refuses the counts; not when a list holds a zero or repeated entry.
SpecificationFindings CheckSpecification(const Session& session);

// A target function in a few words: "Heat balance", "Sulphur balance", "Ash balance",
// "COS formation", "Sum of fractions of Product 1"; "Target function N" outside 1..46.
std::string EquationName(const SimulationCase& sim, int EquationId);

// A quantity by its label without the padding: "P 1 N2", "F 1 Heat".
std::string VariableName(const SimulationCase& sim, int VariableId);

}  // namespace korvix
