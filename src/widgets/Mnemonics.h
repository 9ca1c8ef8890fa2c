#pragma once
// Underlined letters, so that menus, menu entries and buttons are reached with Alt and a
// letter: distinct among what shows together, the first letter of a word where it is still
// free, else another letter or digit of the caption; where the free letters run short, an
// entry gives up its first choice for one that has no other. A caption that has a letter of
// its own keeps it. Entries of one caption share a letter: of such twins the controller type
// shows one. Menus take their letters anew each time they open, among the entries they show
// then, so the window list's entries of the open windows have theirs.

class QMenu;
class QMenuBar;
class QWidget;

void giveMnemonics(QMenuBar* bar);
void giveMnemonics(QMenu* menu);
// The window's menu bar and its Ok, Abbrechen and Löschen buttons, which share the window's
// Alt letters with the letters its other controls already have.
void giveWindowMnemonics(QWidget* window);
