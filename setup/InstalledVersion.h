#pragma once
// Finds this product's entry in the system's list of installed programs: its version, its
// uninstaller and the scope the earlier installation was made in.

namespace setup {

struct SetupState;

void DetectInstalledVersion(SetupState& state);

} // namespace setup
