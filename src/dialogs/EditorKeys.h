#pragma once
// The two keys every editor answers alike besides the help keys: Esc is the editor's
// "Abbrechen" and Enter its "Ok", as the buttons themselves would be pressed. Only a key that
// no control of the window took arrives here, so a multi-line text, a grid cell being edited
// or a list that opens keeps its own meaning of the key; the tree and the controls marked
// with takesEnter keep Enter as well.

class QKeyEvent;
class QWidget;

namespace EditorKeys {

// Answers Esc or Enter for the window; true when the key was used. Enter on a push button
// that has the focus presses that button; without a cancel button Esc closes the window by
// its close path.
bool handle(QWidget* window, QKeyEvent* event);

// The control uses Enter itself (a matrix whose cells Enter toggles), even where it leaves
// the key to its parents.
void takesEnter(QWidget* control);

} // namespace EditorKeys
