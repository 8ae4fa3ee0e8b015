// What a run on a frontend shows of the Newton iteration: the observer of its iterations, and
// its outcome once it has ended.
#include "casemodel/Concat.h"
#include "casemodel/NumberText.h"
#include "solver/Newton.h"
#include <string>

namespace korvix {

void FrontendNewtonObserver::IterationBegun(int iteration)
{
    // The count with a blank in front when it is not negative ("Iteration  3").
    m_frontend.statusText(Concat("Iteration ", iteration >= 0 ? " " : "", std::to_string(iteration)));
}

NewtonAnswer FrontendNewtonObserver::IterationDone(const NewtonIterationState& state)
{
    if (state.iteration < 10 && m_display) {
        m_frontend.diagnosticsLine(state.iteration,
                                   Concat(ShortNumber(state.iteration), ":  ", ShortNumber(state.mean), ":   ",
                                          ShortNumber((state.prev - state.mean) / state.mean)));
    }
    m_frontend.iterationProgress(state.iteration, state.maxIterations);
    // The user is asked only between two iterations.
    if (state.last) return NewtonAnswer::Continue;
    return m_frontend.interruptRequested() ? NewtonAnswer::Stop : NewtonAnswer::Continue;
}

void ShowNewtonOutcome(const NewtonResult& result, Frontend& frontend, bool holdMendable)
{
    if (result.message.empty() || (result.mendable && holdMendable)) return;
    frontend.message(result.message);
    if (result.zeroRow) frontend.enableViewJacobian(true);
    if (result.status == NewtonStatus::Aborted || result.status == NewtonStatus::Interrupted) frontend.setTopFrame(1);
}

NewtonResult NewtonSolve(Session& session, const NewtonControl& control)
{
    FrontendNewtonObserver observer(session.frontend, control.display);
    NewtonResult result = NewtonSolve(session, control, observer);
    ShowNewtonOutcome(result, session.frontend, control.holdMendableFailure);
    return result;
}

NewtonResult NewtonSolve(Session& session) { return NewtonSolve(session, NewtonControl{}); }

}  // namespace korvix
