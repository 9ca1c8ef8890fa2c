#pragma once
// Reading numbers the user typed, and the standard yes/no questions of the editors.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The value of a text of the digits 0-9 only that lies within from..to; otherwise -1 after
// telling the user ("Eingabe fehlt." for an empty text, else the allowed range). A sign, a
// blank or a point makes the text invalid; leading zeros are allowed; a value beyond the
// 32-bit range is out of range.
int32_t NurZiffern(const QString& text, int32_t from, int32_t to);
// The same without any message.
int32_t NurZiffernOM(const QString& text, int32_t from, int32_t to);
// The value of a text of digits only; 0 for anything else, the empty text and values
// beyond the 32-bit range included.
int32_t GetInt(const QString& text);

// The value of a typed decimal number: digits with at most one decimal separator, "." and ","
// alike whatever the locale, blanks around it allowed; none for any other text (a sign, an
// exponent, "nan" or a second separator).
std::optional<double> Dezimalzahl(const QString& text);

// Each answers with the message box: 6 yes, 7 no, -1 when the box could not open.
int FrageClear();
int FrageProgClear(int p);
// The answer to an editor's close question after an edit: take the edits over and close, drop
// them and close, or stay in the window with its edits ("Abbrechen", also Esc).
enum class Uebernahme { Ja, Nein, Bleiben };
// Asks with "Ja", "Nein" and "Abbrechen". A box that could not open keeps the window and its
// edits. A window whose close words the question its own way passes its text.
Uebernahme FrageUebernehmen(int textId = 14404);
// An editor's close after its own checks passed: with values as the window showed them it
// closes without the question; otherwise "Nein" lets it close with the edits dropped,
// "Abbrechen" keeps it open with its edits, and "Ja" runs the window's OK, which closes the
// window by itself when it succeeds, so this close does not go on; a refused OK keeps the
// window open.
void SchliessenFragen(bool geaendert, bool& CanClose, const std::function<void()>& ok);
// The answer to the next FrageUebernehmen, given before the question came: that question is
// then not put again. The program's end asks an editor's question itself, with a third
// button, and then lets the editor close as its own close does. Lasts for one question at
// most, and ends with the scope.
class UebernehmenBeantwortet {
public:
    explicit UebernehmenBeantwortet(bool ja);
    ~UebernehmenBeantwortet();
    UebernehmenBeantwortet(const UebernehmenBeantwortet&) = delete;
    UebernehmenBeantwortet& operator=(const UebernehmenBeantwortet&) = delete;
};
bool FrageStammdaten();
bool FrageZwischen();
bool FrageVerriegelungen();
bool FrageBerechnen();
bool FrageSignalzeiten();
