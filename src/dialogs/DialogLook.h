#pragma once
// The look the program's small dialogs share: a cream background, their design font, and
// design values given at 96 pixels per inch turned into the window's pixels.

#include <QColor>
#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace DialogLook {

inline const QColor cream{255, 251, 240};

// Cream background and the font of the design, its size in design pixels.
void apply(QWidget* window, const QString& fontFamily, int fontPixels);

// A design value in the window's pixels, rounded to the nearest.
int scaled(const QWidget* window, int designValue);

// A dialog with a single border and only the system menu: title and close box, fixed size.
Qt::WindowFlags fixedDialogFlags();

// The yellow background of the lists the pickers choose from.
void yellowList(QWidget* list);

// A field for an access code: every typed character shows as '#', so no code is readable.
void maskCode(QLineEdit* field);

} // namespace DialogLook
