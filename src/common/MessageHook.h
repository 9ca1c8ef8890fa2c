#pragma once
// The way non-UI code puts a message box to the user: the UI installs the one message box
// here at start-up. Without it (a tool or test that has no UI) a request answers -1, which
// matches no button, so no caller can take it for a confirmation.

#include <QString>

namespace MessageHook {

using Presenter = int (*)(const QString& text, const QString& caption, int flags);

// Installs the presenter and returns the one it replaces.
Presenter install(Presenter presenter);

int show(const QString& text, const QString& caption, int flags);
int show(int textId, int captionId, int flags);

} // namespace MessageHook
