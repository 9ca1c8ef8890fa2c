#pragma once
// Saves what a widget shows to build/screenshots/<name>.png, for a reader to look at.

#include <QString>

class QWidget;

namespace kvtest {

// Returns the file written, or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace kvtest
