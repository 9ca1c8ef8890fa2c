/*
 * Holds one replaceable callback for the whole process and forwards each query to it.
 */
#include "SignalTimeChecks.h"

#include <utility>

namespace {

SignalTimeChecks::TransitionCheck& installed()
{
    // Built on first use, so installing works even during static initialisation.
    static SignalTimeChecks::TransitionCheck check;
    return check;
}

} // namespace

namespace SignalTimeChecks {

TransitionCheck installTransitionMinGreenDark(TransitionCheck check)
{
    // Hands back the previous check so a caller can restore it; an empty one uninstalls.
    return std::exchange(installed(), std::move(check));
}

std::optional<int> ErsteProgrammNrMitFehler()
{
    if (!installed())
        return std::nullopt;
    // The copy keeps the callable alive if it installs another check while running.
    const TransitionCheck check = installed();
    return check();
}

} // namespace SignalTimeChecks
