#pragma once
// The focus frame from a window's first showing: the toolkit draws it only once a key has
// moved the focus, so a window opened from the keyboard showed no frame on the control that
// Space or Enter would press.

class QApplication;
class QObject;
class QPushButton;
class QWidget;

namespace FocusFrame {

// The filter belongs to the application; deleting it removes it.
QObject* installFor(QApplication& app);

// Lets a control that draws no focus of its own, a label that carries a menu, take the focus
// by Tab and show the style's focus frame over what it shows while it has the focus.
void drawOn(QWidget* control);

// Frames a one-line text field in the highlight colour while it has the focus, so the field
// the keys go to shows itself as a line does.
void frameFocusedField(QWidget* field);

} // namespace FocusFrame

namespace FocusFrame {

// Marks the button that Return presses by a bold caption instead of the style's outline, which
// is the one the focus frame draws: the focused button and the default one look apart.
void markDefaultApart(QPushButton* button);

} // namespace FocusFrame
