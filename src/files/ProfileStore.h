#pragma once
// The stored profiles of default group data. Each profile is one value in the "Profile"
// section of the settings file: its name is the profile's name, its data the 216 bytes of
// VORSTAMM (the six group kinds in row order). The built-in profile (text 3600) is never
// stored; its values come from SetDefault.

#include "model/GroupMasterData.h"

#include <QString>
#include <QStringList>

namespace ProfileStore {

// The name the built-in profile is stored under in the current-profile setting.
inline const QString StandardName = QStringLiteral("Standard");

// Whether the settings file and its profile section exist; nothing is created.
bool exists();

// The names of the stored profiles.
QStringList names();

// Reads the profile into the records. False, and the records untouched, when there is no
// such profile or its value is not exactly the 216 bytes of a profile.
bool read(const QString& name, VORSTAMM_TYP (&records)[6]);

// Stores the records under the name, creating the section when missing; the reserved bytes
// are written as 0. False when the settings file is missing or could not be written.
bool write(const QString& name, const VORSTAMM_TYP (&records)[6]);

// Deletes the profile; false when there was none of that name or the file could not be
// written.
bool remove(const QString& name);

// The built-in profile.
void SetDefault(VORSTAMM_TYP (&records)[6]);

// Loads the current profile (ProfilAktuell) into VORSTAMM: the built-in one for text 3600,
// else the stored one (a missing one leaves VORSTAMM as it was). Without a profile section
// the current profile becomes the built-in one.
void LadeProfil();

} // namespace ProfileStore
