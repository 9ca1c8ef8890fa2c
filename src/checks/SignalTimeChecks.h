#pragma once
// The signal-time checker's test of minimum green and dark times at program changes, over
// the transition programs only and without entries in the error list. The intergreen area
// installs it when it joins the program; until then it cannot be asked.

#include <functional>
#include <optional>

namespace SignalTimeChecks {

// Answers the number of the first program with a fault, -1 when none failed.
using TransitionCheck = std::function<int()>;

TransitionCheck installTransitionMinGreenDark(TransitionCheck check);
// Empty while nothing is installed.
std::optional<int> ErsteProgrammNrMitFehler();

} // namespace SignalTimeChecks
