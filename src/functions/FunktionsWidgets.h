#pragma once
// What both program-function dialogs do alike: plain labels, the 24-column tick grids with
// the number row and the "Nr." corner, the program tabs, the caption, the copy targets and
// the clear choice.

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QString;
class QTabBar;
class QWidget;
class TDigitField;
class TEditorForm;
class TFlagGrid;
class TTabSperre;

namespace FunktionsWidgets {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y);
TFlagGrid* grid(QWidget* parent, const char* name, int y);

// "Programm {1}" by the dialog's text, for tabs and choices.
QString programm(int textId, int p);
// The program tabs at the top of the form, refused while an entry is in error; changed runs
// with the new index.
TTabSperre* programmTabs(TEditorForm* form, int width, std::function<void(int index)> changed);
// Without a released program there is no tab and no current program: says so and hides the
// form once its showing is done. True when the form was refused.
bool ohneProgrammAbweisen(QWidget* form);
// One tab per released program below the program limit.
void tabsFuellen(QTabBar* tabs, int textId, int maxProg);
// The program a tab stands for; fallback when none matches.
int tabProgramm(const QTabBar* tabs, int index, int textId, int maxProg, int fallback);
// "<title>: Programm n<name> / Gruppe g (<name>)" by the dialog's two texts, the numbers
// in the dialog's format (IntToAS when none is given).
QString titel(int progTextId, int grpTextId, int p, int g, QString (*zahl)(int32_t) = nullptr);
// Asks for the released programs to copy program p into, beside the form; empty when
// cancelled or none chosen.
std::vector<int> kopierZiele(const QWidget* form, int p);
// Which programs to clear: none, p alone, or all twelve (Alle). With more than one released
// program the choice is between p and all, else a question about p.
enum class Loeschen { Nichts, Programm, Alle };
Loeschen loeschWahl(bool mehrere, int progTextId, int alleTextId, int p);

// The check made when a seconds field is left, in the dialog's texts: a number from 0 to the
// field's maximum is taken. Without a cycle time (maximum 0) anything else is told with
// keineUmlaufzeit (caption "Fehler") and the field is set back to "0", so no wrong value stays;
// otherwise bereich ("Eingabe muß 0 bis {1} sein") is told with bereichCaption and the text
// stays as typed. Either way the field keeps the focus.
void sekundePruefen(TDigitField* feld, int keineUmlaufzeit, int bereich, int bereichCaption);

// Centres the text of a number memo.
void zentriert(QPlainTextEdit* memo);
// The check of a cycle second against 0..bis: the value, -1 for an empty text or one with
// other characters than digits, -3 above bis.
int sekundeOM(const QString& text, int bis);
// The same, telling the user in the dialog's texts: basis + 4 ("Eingabe fehlt.", caption
// basis + 5), basis ("Eingabe muß {1} bis {2} sein") and basis + 3 (above the cycle), both
// with caption basis + 1.
int sekunde(const QString& text, int bis, int basis);

} // namespace FunktionsWidgets
