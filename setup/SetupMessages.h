#pragma once
// The setup program's message boxes. One presenter shows them; tests replace it and script
// the answers.

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

namespace setup {

// Windows message-box flags and answers, as the setup data's texts expect them.
enum : int {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_RETRYCANCEL = 0x05,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

using MessagePresenter = std::function<int(const QString& text, const QString& caption, int flags)>;

// The answer of the button the flags make the default (Enter), and of the one Escape gives:
// Cancel, else No, else the only button; Abort in the Abort/Retry/Ignore box.
int DefaultAnswer(int flags);
int EscapeAnswer(int flags);

// The box the flags describe, as the user gets it; SetupMessageAnswer reads the answer of
// the button pressed (Cancel when the box was closed without one).
std::unique_ptr<QMessageBox> MakeSetupMessageBox(const QString& text, const QString& caption, int flags);
int SetupMessageAnswer(const QMessageBox& box);

// The toolkit's own texts (the buttons of the boxes, the file and folder dialogs) in the
// wizard's language, named by its short code ("de"); "en", or a language without such texts,
// leaves them English.
void UseToolkitLanguage(const QString& code);

// A box text whose language text names the cause as "Access is denied." with the cause the
// system gave in its place; a text in another wording gets the cause after it. An empty cause
// leaves the text as it is.
QString WithSystemCause(const QString& text, const QString& cause);

int ShowSetupMessage(const QString& text, const QString& caption, int flags);
// Returns the presenter in place before.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

} // namespace setup
