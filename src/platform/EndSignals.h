#pragma once
// The end a desktop logout or a system shutdown asks for: SIGTERM or SIGHUP. The signal only
// wakes the event loop; what the program does then runs there, in its own thread, where it
// may write files and leave.

#include <functional>

namespace EndSignals {

// Calls onEnd from the event loop each time SIGTERM or SIGHUP arrives. Installed once; a
// second call replaces onEnd. False when the signals could not be taken over.
bool install(std::function<void()> onEnd);

} // namespace EndSignals
