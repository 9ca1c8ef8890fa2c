#pragma once
// Entry fields that offer their whole text for replacement when the user enters them, by Tab,
// by the click that gives them the focus, or as the field that has the focus when their window
// opens: typing then replaces the value instead of adding to it. One rule for every one-line
// field a user types into. A later click inside a field that has the focus places the cursor
// as usual, and a drag on the entering click keeps the part it selected.

class QLineEdit;
class QPlainTextEdit;

void selectOnEntry(QLineEdit* field);
void selectOnEntry(QPlainTextEdit* field);

// A text field without the focus shows no selection, though it keeps it: only the field the
// user types into shows its text highlighted. Line edits drop their selection themselves.
void hideSelectionWithoutFocus(QPlainTextEdit* field);

// Keeps the entering selection of the field that has the focus across a refill of the
// window's fields: a field whose whole text was chosen has it chosen again afterwards, so a
// window that shows its data anew as another field is left does not turn the entered
// field's replacement into an addition.
class QWidget;
class KeepEntrySelection {
public:
    explicit KeepEntrySelection(QWidget* window);
    ~KeepEntrySelection();
    KeepEntrySelection(const KeepEntrySelection&) = delete;
    KeepEntrySelection& operator=(const KeepEntrySelection&) = delete;

private:
    QWidget* m_field = nullptr;
};
