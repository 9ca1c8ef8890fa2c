#pragma once
// What the finish button does before the window closes: the closing message, the custom
// action, the launch of the installed program and the restart.

namespace setup {

struct SetupState;

void RunFinishActions(SetupState& state);

} // namespace setup
