/*
 * Holds one replaceable check and runs it on request; without one the answer is nullopt.
 */
#include "SignalTimeChecks.h"

namespace {

SignalTimeChecks::TransitionCheck& installed()
{
    static SignalTimeChecks::TransitionCheck check;
    return check;
}

} // namespace

namespace SignalTimeChecks {

TransitionCheck installTransitionMinGreenDark(TransitionCheck check)
{
    TransitionCheck previous = std::move(installed());
    installed() = std::move(check);
    return previous;
}

std::optional<int> ErsteProgrammNrMitFehler()
{
    if (!installed())
        return std::nullopt;
    // The call runs on a copy, so a check that installs another does not replace itself mid-call.
    const TransitionCheck check = installed();
    return check();
}

} // namespace SignalTimeChecks
