#pragma once
// How the common dialogs hand a pressed key to the program's shared key handling (help on
// F1, the main window on F12, F10 kept from the menu). The shared handler installs itself
// here; until it does, F10 is still swallowed and every other key passes unchanged.

namespace SharedKeys {

enum class Handling {
    Grund, // the key handler of the windows: F1, F10 and F12
    F1,    // the key handler of the small dialogs: F1 and F10 only
};

// The key is a Qt key code; a handler sets it to 0 when nothing else may process it.
using Handler = void (*)(int& key, Handling handling);

// Installs the handler and returns the one it replaces; null goes back to the fallback.
Handler install(Handler handler);

void pass(int& key, Handling handling);

} // namespace SharedKeys
