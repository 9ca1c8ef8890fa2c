#pragma once
// Saves what a widget shows to build/screenshots/<name>.png, for a reader to look at.

#include <QString>

class QWidget;

namespace kvtest {

// Returns the file written, or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);
// The same for a window, with a strip above it that carries the window's title as the
// window system's frame would, so the reader sees the title too.
QString saveWindowScreenshot(QWidget* window, const QString& name);

} // namespace kvtest
