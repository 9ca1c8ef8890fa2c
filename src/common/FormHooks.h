#pragma once
// Actions the common dialogs take in windows of later areas (the monitoring switches, the
// master/slave dialog, the group master-data, intergreen and interlock editors). Each of
// those windows installs its action here when it is built; until then a dialog can tell
// that the action is not there instead of pretending it ran.

#include <functional>

namespace FormHooks {

enum class Hook {
    OpenUeberw,           // create the monitoring-switch window when needed, show it without waiting
    OpenUeberwKSL48,      // the same for controllers of the 48 family
    FocusUeberw,          // give that window the focus when it exists and is visible
    FocusUeberwKSL48,
    MasterCodeEingegeben, // the master/slave dialog goes on once the user code is stored
    StammSetGrMinLim0,    // the group master-data editor lets minimum greens go down to 0
    ZwischenSetzeStatus,  // the intergreen editor re-applies its edit state
    GrVerSetzeStatus,     // the interlock editor re-applies its edit state
    DiscardUeberw,        // destroy the monitoring-switch windows of both families where they exist
};

// The action answers whether it could act.
using Action = std::function<bool()>;

// Installs the action and returns the one it replaces; an empty action removes it.
Action install(Hook hook, Action action);
bool installed(Hook hook);

// Runs the action; false when none is installed or it could not act.
bool run(Hook hook);

} // namespace FormHooks
