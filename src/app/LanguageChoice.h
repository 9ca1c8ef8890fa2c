#pragma once
// The language the program shows its texts in. The choice belongs to one program file: it is
// kept in the settings file under the program file's full path, so a copy of the program in
// another folder has its own. It takes effect at the next start: main() reads it before any
// text is loaded and, for English, lays the English texts beside the program over the
// built-in German table, so a text the English file lacks stays German.

#include <QCoreApplication>
#include <QString>

namespace LanguageChoice {

inline const QString German = QStringLiteral("de-DE");
inline const QString English = QStringLiteral("ENU");

// The file of English texts beside the program, in the format of the built-in table.
QString englishFile();

// The stored choice for the program file; empty when none is stored.
QString stored(const QString& programFile = QCoreApplication::applicationFilePath());
// Stores the choice; false when the settings file could not be written.
bool store(const QString& locale, const QString& programFile = QCoreApplication::applicationFilePath());
// Removes the stored choice; false when none was stored.
bool remove(const QString& programFile = QCoreApplication::applicationFilePath());
// Whether the settings file holds the section of language choices.
bool sectionExists();

// Installs the texts of the stored choice (the system's language when none is stored).
// Returns whether English texts are in use afterwards; a missing English file leaves German.
bool loadTexts(const QString& englishTexts = englishFile());

// With German texts, the toolkit's German translations for its own dialogs (file, print and
// message dialogs); false when English texts are in use or the translations are not installed.
bool installToolkitTexts();
// Dates, month and day names follow the language of the texts, whatever the system's locale
// is: the default locale becomes German with the German texts, English with the English ones
// (the system's own when that is English). Called before any window is made, since a window
// keeps the locale it was made with.
void installLocale();
// Takes the toolkit's translations out again.
void removeToolkitTexts();

// English was chosen but the English texts are not in use: the English file is missing.
bool englishFileMissing();
// Tells the user so (text 11897); nothing when the chosen language is in use.
void checkAtStart();

} // namespace LanguageChoice
