#pragma once
// The keys of the editor registry and of the printout registry, read from the headers that
// declare them, so that a key added later is walked by every test that walks them.

#include <QStringList>

#include <functional>

class QWidget;

namespace kvtest {

// Every declared key, in the order the headers declare them.
QStringList declaredRegistryKeys();

// Every printout key the printout registry declares.
QStringList declaredPrintoutKeys();

// The keys registered as commands rather than windows.
const QStringList& registryCommandKeys();

// Opens the window of every key that names a window, as the menus open it, and hands each one
// that shows to `fenster` (which closes or hides it again).
void jedesFensterDerRegistry(const std::function<void(const QString& key, QWidget* w)>& fenster);

} // namespace kvtest
