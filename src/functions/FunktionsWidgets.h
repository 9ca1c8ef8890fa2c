#pragma once
// The controls both program-function dialogs lay out alike: plain labels and the 24-column
// tick grids with the number row and the "Nr." corner.

class QLabel;
class QString;
class QWidget;
class TFlagGrid;

namespace FunktionsWidgets {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y);
TFlagGrid* grid(QWidget* parent, const char* name, int y);

} // namespace FunktionsWidgets
