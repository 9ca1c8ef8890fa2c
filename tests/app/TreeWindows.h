#pragma once
// The walk through every window of the main window's trees, for each kind of controller, as
// a user opens them one after another by a click on the tree's entry.

#include <QList>

#include <functional>

class QTreeWidgetItem;
class QWidget;

namespace kvtest {

// A set whose every program is released and whose day plan has a switching point, so that
// every entry of the trees, the holidays and special dates too, opens its own window; the
// guards that first send the user to missing data stand aside.
void setFuerAlleFenster();

// The kinds of controller whose trees the walk goes through.
QList<int> baumTypen();

// Chooses the tree's entry as a click does and gives the windows that the click showed.
QList<QWidget*> eintragOeffnen(QTreeWidgetItem* item);

// Opens every leaf of the tree, for each kind of controller given (every kind without one),
// and hands each window the click showed to `fenster`, before which `vorher` runs; the box
// of an opening is answered by its close box, a dialog is cancelled.
void jedesFensterDerBaeume(const std::function<void()>& vorher,
                           const std::function<void(int typ, QTreeWidgetItem* item, QWidget* w)>& fenster,
                           const QList<int>& typen = {});

} // namespace kvtest
