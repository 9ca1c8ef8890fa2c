#pragma once
// The program settings that more than one window changes: the logo file, the current profile
// of default group data, the user's code for controllers and the groups per printed page.
// The settings store keeps them: the main window's reading of the settings fills them, and
// the dialogs that edit them (user data, default group data and its profiles, print options)
// store the user's choice through it. Everybody else reads the globals of AppGlobals.h, which
// cannot be written.

#include <QString>

namespace ProgramSettings {

void setDirLogo(const QString& pfad);
void setProfilAktuell(const QString& name);
// The code in its scrambled form; empty when none is kept.
void setBenutzercode(const QString& code);
// 1 = 32, 2 = 24, 3 = 12 groups per page.
void setAnzGrpSeite(int wahl);

} // namespace ProgramSettings
