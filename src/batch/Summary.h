// The summary the batch program prints after a run: outcome, unknowns, warnings, Product 1's
// composition and how well each element balance closes.
#pragma once
#include "casemodel/Session.h"
#include "solver/RunDriver.h"
#include <array>
#include <string>
#include <vector>

namespace korvix::batch {

// Atoms of one element fed with the feeds and carried out by the products [kmol].
struct ElementClosure {
    double in = 0;
    double out = 0;
    double difference() const { return in - out; }
};

// C, O, H, N, S ([1..5], element order of the component table) over the streams in use and
// all 21 components, from the element columns of the component table. Counted independently
// of the ticked target functions, so an element whose balance was left out shows up.
std::array<ElementClosure, ElementTypes + 1> ElementClosures(const SimulationCase& sim);

// A run that ended with results: converged, stopped at MAXIT, or at a root that is not physical.
inline bool Finished(RunStatus status)
{
    return status == RunStatus::Converged || status == RunStatus::IterationLimit || status == RunStatus::NotPhysical;
}

// The status words of the run (RunStatusText) without the method.
std::string StatusText(RunStatus status);

// For a run that stopped at MAXIT with Chi already below TOLABS: the mean residual was still
// falling by more than TOLREL per iteration, so the test for a stalled residual had not passed.
// "" otherwise.
std::string StalledAtFloorNote(const Session& session, const RunOutcome& outcome);

// The lines of the summary. warnings are the warning messages of the run; failure is the
// message that ended an aborted or interrupted run ("" when there is none).
std::vector<std::string> SummaryLines(const Session& session, const RunOutcome& outcome,
                                      const std::vector<std::string>& warnings, const std::string& caseName,
                                      const std::string& failure = "");

// The messages of a run that did not converge, joined by " / ": what stopped it, then the
// warnings; the message that the input check passed is left out.
std::string RunMessages(const std::vector<std::string>& messages);

}  // namespace korvix::batch
