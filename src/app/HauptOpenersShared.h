#pragma once
// How the main window's openers bring a registered window up, shared by the editor and the
// online openers; and what the tree's pictures and the print menu both ask of a window.

#include <QString>

class QWidget;
class TFormHaupt;

namespace HauptOpeners {

enum class ShowWay {
    Common,         // normal size, lock the main window for a moment, show in front
    DisHauptOnly,   // lock the main window, then make and show the window in its size state
    ShowThenNormal, // show in front, then normal size; the main window stays usable
    ShowOnly,       // show in front as it is
};

// Brings up the window registered under the key the way given and answers it; null, after
// telling the user the function is not available, when nobody registered the window.
QWidget* openWindow(TFormHaupt& main, const QString& key, ShowWay way);

// Tells the user that the function is not available in this program.
void sayNotAvailable();

// The group assignment list is one to one; without its window nothing says otherwise. Before
// the window is made the stored list answers, as the window answers from it.
bool groupAssignmentOneToOne();
// The stored group assignment list gives every group in use exactly one output; asked only
// where the list's window is in the program.
bool groupAssignmentValid();

} // namespace HauptOpeners
