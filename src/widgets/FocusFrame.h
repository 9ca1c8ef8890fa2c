#pragma once
// The focus frame from a window's first showing: the toolkit draws it only once a key has
// moved the focus, so a window opened from the keyboard showed no frame on the control that
// Space or Enter would press.

class QApplication;
class QObject;

namespace FocusFrame {

// The filter belongs to the application; deleting it removes it.
QObject* installFor(QApplication& app);

} // namespace FocusFrame
