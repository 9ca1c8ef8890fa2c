#pragma once
// The one settings file of the program, standing in for the per-user registry key
// "Software\Valmerik\Korvalinde\V1.00": an INI file in the user's config folder for the
// program (organisation and application name as main() sets them), named after the
// version key, so a later version gets a fresh file as it got a fresh key. The settings
// may hold access codes, so the file is readable by its owner only.

#include <QSettings>
#include <QString>

#include <memory>

namespace SettingsLocation {

// <config folder>/Valmerik/Korvalinde/V1.00.ini
QString filePath();

// The real file takes a few kilobytes; one larger than this is not read, as the INI reader
// would hold the start and the end of the program for minutes.
constexpr qint64 MaxFileBytes = qint64(1) << 20;

// The file the stores of this run read and write. Normally filePath(); when that names a file
// larger than MaxFileBytes or no regular file (a device, a pipe), a stand-in that starts empty,
// so the program runs on the defaults and the refused file stays untouched. The choice is made
// at the first call for a path and kept for the run.
QString storePath();

// True once after the settings file was refused, so the user is told a single time.
bool takeRefusalNotice();

// The user has saved settings: from the end of this run on, the stand-in's content replaces
// the refused file. Without this, finish() leaves the refused file as it is.
void userSavedSettings();

// At the end of the run, after every store has been written: puts the stand-in's content in
// the refused file's place when the user saved settings. False when that write failed.
bool finish();

// Creates the file's folder and an empty file owner-only (0600) when they are missing, and
// makes an existing file owner-only. False when the file cannot be created or restricted.
bool prepare(const QString& path);

// A store on the file, prepared first. An empty path means storePath().
std::unique_ptr<QSettings> open(const QString& path = QString());

} // namespace SettingsLocation
