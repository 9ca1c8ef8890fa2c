#pragma once
// The user's logo as the program holds it for the printouts: loaded from the file the
// settings name when the main window is first shown, and again whenever the user-data dialog
// changes it, so a printout has the logo whether or not that dialog was ever made.

#include "printing/LogoPicture.h"

class QString;

namespace LogoStore {

// Loads the logo file. A folder (the program folder stands in the setting when no logo is
// chosen), a missing file or `off` give the default picture; a file that cannot be read is
// reported and gives the default picture too, and the settings keep the logo loaded before.
void load(const QString& path, bool off = false);
// The default picture, the program folder's "logo.bmp" or none; no logo counts as loaded.
void showDefault();
// Holds a picture held before again, as it was.
void put(const LogoPicture& picture);
LogoPicture picture();
// The file's extension with its dot as the settings keep it, letter case and all; empty
// without one.
QString extension(const QString& path);
// Holds no picture: the one who made the printouts take it goes.
void clear();

} // namespace LogoStore
