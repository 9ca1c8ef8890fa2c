#pragma once
// Names in the settings file. Its keys are case-sensitive (the registry they replace was
// not), so every place that reads or writes a name takes it from here.

#include <QString>

namespace SettingsKeys {

// Sections of the settings store TSettings.
inline const QString SectionStrings = QStringLiteral("Dynamic Strings");
inline const QString SectionConstStrings = QStringLiteral("Const Strings");
inline const QString SectionDoubles = QStringLiteral("Dynamic Doubles");
inline const QString SectionIntegers = QStringLiteral("Dynamic Integers");
inline const QString SectionBools = QStringLiteral("Dynamic Bool");

// Sections the main window keeps in the same file itself.
inline const QString SectionMainStrings = QStringLiteral("SecStrings");
inline const QString SectionMainIntegers = QStringLiteral("SecInt");

// A window place: the window's key prefix followed by these.
inline const QString PlaceTop = QStringLiteral("_top");
inline const QString PlaceLeft = QStringLiteral("_left");
inline const QString PlaceWidth = QStringLiteral("_width");
inline const QString PlaceHeight = QStringLiteral("_height");
inline const QString PlaceState = QStringLiteral("_state");

} // namespace SettingsKeys
