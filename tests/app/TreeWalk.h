#pragma once
// The walk through the trees of every controller kind that the sweeps over every window share:
// each leaf chosen as a click chooses it, in the program as main() builds it.

#include <functional>
#include <vector>

class QTreeWidgetItem;
class QWidget;

namespace kvtest {

// The controller kinds the walk goes through, in its order.
const std::vector<int>& alleBaumTypen();

// A set whose every program is released and whose day plan has a switching point, so that
// every entry of the trees, the holidays and special dates too, opens its own window; the
// guards that first send the user to missing data stand aside.
void setFuerAlleFenster();

// Opens every leaf of the tree, for each kind of controller given, and hands each window the
// click showed to `fenster`, before which `vorher` runs; the box of an opening is answered by
// the test's presenter, a dialog by its runner.
void jedesFensterDerBaeume(const std::function<void()>& vorher,
                           const std::function<void(int typ, QTreeWidgetItem* item, QWidget* w)>& fenster,
                           const std::vector<int>& typen = alleBaumTypen());

} // namespace kvtest
