#pragma once
// Entry fields that offer their whole text for replacement when the user enters them, by Tab
// or by the click that gives them the focus: typing then replaces the value instead of adding
// to it. A later click inside a field that has the focus places the cursor as usual, and a
// drag on the entering click keeps the part it selected.

class QLineEdit;
class QPlainTextEdit;

void selectOnEntry(QLineEdit* field);
void selectOnEntry(QPlainTextEdit* field);

// A text field without the focus shows no selection, though it keeps it: only the field the
// user types into shows its text highlighted. Line edits drop their selection themselves.
void hideSelectionWithoutFocus(QPlainTextEdit* field);
