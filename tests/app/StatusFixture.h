#pragma once
// A main window in which every window and command of the later areas is registered, so the
// enable states, icons and print menu show what the data set and the open windows allow and
// not what is missing; windows are marked open and closed through the window-open state,
// without showing anything.

#include "OpenerFixture.h"

#include <QString>

namespace kvtest {

class StatusTest : public OpenerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Marks the window of the key open or closed, as its show and hide handlers do.
    static void open(const QString& key);
    static void close(const QString& key);

    // Every window of the window list and the others the main window opens, the commands of
    // the File menu and the transfers, and the monitoring switches.
    void registerEverything();
    // The tree nodes (by member name) that are disabled.
    QStringList disabledNodes() const;
    // The member name of a node position; empty when no member holds it.
    QString memberOf(int index) const;
};

} // namespace kvtest
