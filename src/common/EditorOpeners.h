#pragma once
// How windows of the shared code open the editors of later areas. The main window registers
// one opener per editor it has, under the name of the editor's window-list entry; an editor
// nobody registered is not available, and whoever lists it shows it as such.
//
// An opener shows its editor without waiting, for the data set in memory, and creates it on
// first use. Editors are windows of their own, not children of the main window, so a list
// that is modal to the main window leaves them usable.

#include <QString>

#include <functional>

namespace EditorOpeners {

// Window-list entries of the program-function editors.
inline const QString FZuAnf = QStringLiteral("FZuAnf");           // detector assignment
inline const QString FPWD = QStringLiteral("FPWD");               // program change on demand
inline const QString FPwD_VTR = QStringLiteral("FPwD_VTR");       // the same for the VTR family
inline const QString FDvAb = QStringLiteral("FDvAb");             // early end of extension
inline const QString FMelder = QStringLiteral("FMelder");         // detector pre-storage
inline const QString FVorgespAnf = QStringLiteral("FVorgespAnf"); // delete stored demands
inline const QString FPha_Aut = QStringLiteral("FPha_Aut");       // signal-plan automation
inline const QString FGrMax = QStringLiteral("FGrMax");           // maximum green

struct Opener {
    // Shows the editor.
    std::function<void()> open;
    // The editor's window-list entry is visible, that is the editor is open.
    std::function<bool()> isOpen;
};

// Registers (or replaces) the opener of an editor; one without an open action removes it.
void add(const QString& editor, Opener opener);
void remove(const QString& editor);

bool has(const QString& editor);
// Shows the editor; false, and nothing happens, when it is not available.
bool open(const QString& editor);
// False for an editor that is not available.
bool isOpen(const QString& editor);

} // namespace EditorOpeners
