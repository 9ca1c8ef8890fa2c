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

// Creates the file's folder and an empty file owner-only (0600) when they are missing, and
// makes an existing file owner-only. False when the file cannot be created or restricted.
bool prepare(const QString& path);

// A store on the file, prepared first. An empty path means filePath().
std::unique_ptr<QSettings> open(const QString& path = QString());

} // namespace SettingsLocation
