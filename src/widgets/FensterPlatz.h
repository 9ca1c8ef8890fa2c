#pragma once
// Where a window was last closed: it opens there again, wherever the toolkit or the window's
// own placing would put it, so it neither wanders nor jumps to a corner. The window keeps its
// place itself, for as long as it lives.

class QWidget;

namespace FensterPlatz {

// Takes down the window's place as it is hidden.
void merken(QWidget* window);
// Puts the window where it was last hidden; false, and it stays where it is, when it was not
// hidden before.
bool wiederherstellen(QWidget* window);

} // namespace FensterPlatz
