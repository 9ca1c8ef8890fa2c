#pragma once
// Every test runs with its own empty HOME and XDG folders, so nothing a test does can
// touch the real user's settings or files.

#include <QString>

namespace kvtest {

// The current test's home folder.
QString tempHome();

// Registers the listener that gives each test a fresh home; called once by the test main.
void installTempHomes();

} // namespace kvtest
