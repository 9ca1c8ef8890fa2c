#pragma once
// Finds this product's entry in the system's list of installed programs: its version, its
// uninstaller and the scope the earlier installation was made in.

#include <QString>

namespace setup {

struct SetupState;

void DetectInstalledVersion(SetupState& state);
// The uninstall data beside an uninstaller: its path with the extension ".ini".
QString UninstallDataFileOf(const QString& uninstaller);

} // namespace setup
