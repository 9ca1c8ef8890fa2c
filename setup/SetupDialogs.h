#pragma once
// The small standard dialogs of the setup program: the input box, the file-open dialog and
// the folder choice. One presenter shows them; tests replace it and script the answers.

#include <QString>

#include <functional>

namespace setup {

enum class OverwriteAnswer { Yes, No, NoToAll, YesToAll };

struct DialogPresenter {
    // False when the user cancelled; the answer is what was typed.
    std::function<bool(const QString& caption, const QString& prompt, QString* answer)> input;
    // The chosen file; empty when cancelled.
    std::function<QString(const QString& filter)> openFile;
    // The chosen folder, starting at initial; empty when cancelled.
    std::function<QString(const QString& initial)> selectFolder;
    // The overwrite question with Yes, No, No to all and Yes to all.
    std::function<OverwriteAnswer(const QString& text)> overwrite;
    // Nobody is there to answer (no display, or an unattended run): the dialogs return at
    // once as cancelled, and the callers log what they took instead.
    bool unattended = false;
};

// The presenter of a run that has nobody to answer: every dialog is written as a line to
// note and returns as cancelled (the overwrite question as No).
DialogPresenter UnattendedDialogs(std::function<void(const QString& line)> note);

const DialogPresenter& SetupDialogs();
// Returns the presenter in place before.
DialogPresenter SetDialogPresenter(DialogPresenter presenter);

} // namespace setup
