#pragma once
// The uninstall data ("Uninstall.ini") that the package's uninstaller reads: prepared before
// the first file, filled by every step, saved and stored beside the installed product; and
// the product's entry in the list of installed programs.

#include <QString>

namespace setup {

struct SetupState;

// The working copy in the setup temp folder.
QString UninstallWorkFile(const SetupState& state);
// Where the installed product keeps it: the uninstaller's name with ".ini".
QString StoredUninstallFile(const SetupState& state);

void PrepareUninstallData(SetupState& state);
// Writes the working copy and stores it in the installation folder; failures are logged, set
// the error flag and give false, with the file not written and the system's words for why.
bool SaveUninstallData(SetupState& state, QString* unsaved = nullptr, QString* why = nullptr);
void WriteUninstallEntry(SetupState& state);

// Folders an uninstaller must never delete whole: drive roots, the system's and programs'
// folders on any drive, the user profile and its special folders.
bool IsProtectedFolder(const SetupState& state, const QString& folder);

} // namespace setup
