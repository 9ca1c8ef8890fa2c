#pragma once
// The way non-UI code puts a message box to the user: the UI installs the one message box
// here at start-up. Without it (a tool or test that has no UI) a request answers -1, which
// matches no button, so no caller can take it for a confirmation.

#include <QString>

// The styles of a message box, in the platform's flags: the buttons in the low four bits, the
// image in the next four; a style is one of each, e.g. MbYesNoCancel | MbIconQuestion.
// MbDefButton2 makes the second button the one the box starts on, and Escape answers it: a
// question whose first answer destroys data puts its safe answer there.
enum MsgBoxStyle : int {
    MbOk = 0x00,
    MbOkCancel = 0x01,
    MbAbortRetryIgnore = 0x02,
    MbYesNoCancel = 0x03,
    MbYesNo = 0x04,
    MbRetryCancel = 0x05,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbButtonsMask = 0x0F,
    MbIconMask = 0xF0,
    MbDefButton2 = 0x100,
};

// The answer of a message box: the button pressed. A file that reads many answers says
// `using namespace MsgBoxAnswer;`.
namespace MsgBoxAnswer {
enum : int {
    Ok = 1,
    Abbrechen = 2,
    Wiederholen = 4,
    Ignorieren = 5,
    Ja = 6,
    Nein = 7,
};
} // namespace MsgBoxAnswer

namespace MessageHook {

using Presenter = int (*)(const QString& text, const QString& caption, int flags);

// Installs the presenter and returns the one it replaces.
Presenter install(Presenter presenter);

int show(const QString& text, const QString& caption, int flags);
int show(int textId, int captionId, int flags);

} // namespace MessageHook
