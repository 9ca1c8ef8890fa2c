#pragma once
// The walk through every window of the main window's trees, for each kind of controller, as
// a user opens them one after another by a click on the tree's entry.

#include <QList>
#include <QStringView>

#include <functional>

class QAbstractButton;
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

// Brings the window to the front and makes it the active one, as the user finds it opened;
// other windows an entry opened besides wait hidden.
void fensterAktivieren(QWidget* w);

// The tab stop before the field, from which Tab enters it.
QWidget* tabVorgaenger(QWidget* f);

// The window's own visible, enabled button with this text (letter marks ignored).
QAbstractButton* knopfMit(QWidget* w, QStringView beschriftung);

} // namespace kvtest
