/*
 * Shows the standard dialogs through one replaceable set of functions. Callers take it from
 * SetupDialogs() and call its members. It starts as the Qt dialogs, and SetDialogPresenter puts
 * another in its place, such as the one from UnattendedDialogs.
 */
#include "SetupDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace setup {

namespace {

// Building the presenter opens nothing; the widgets are made when a function is called, so the
// QApplication must exist by then.
DialogPresenter standardDialogs()
{
    DialogPresenter p;
    p.input = [](const QString& caption, const QString& prompt, QString* answer) {
        bool ok = false;
        *answer = QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    p.openFile = [](const QString& filter) { return QFileDialog::getOpenFileName(nullptr, QString(), QString(), filter); };
    p.selectFolder = [](const QString& initial) {
        return QFileDialog::getExistingDirectory(nullptr, QCoreApplication::translate("setup", "Select Folder"), initial);
    };
    p.overwrite = [](const QString& text) {
        const auto button = QMessageBox::warning(nullptr, QString(), text,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll);
        switch (button) {
        case QMessageBox::Yes: return OverwriteAnswer::Yes;
        case QMessageBox::YesToAll: return OverwriteAnswer::YesToAll;
        case QMessageBox::NoToAll: return OverwriteAnswer::NoToAll;
        // Closing the box without a choice counts as No, so nothing is overwritten by accident.
        default: return OverwriteAnswer::No;
        }
    };
    return p;
}

// Built on first use and then kept for the whole run.
DialogPresenter& current()
{
    static DialogPresenter presenter = standardDialogs();
    return presenter;
}

} // namespace

// Each function holds its own copy of note, which must not be empty, since calling an empty
// std::function throws.
DialogPresenter UnattendedDialogs(std::function<void(const QString& line)> note)
{
    DialogPresenter p;
    p.unattended = true;
    p.input = [note](const QString& caption, const QString& prompt, QString* answer) {
        note(caption + QStringLiteral("\tInput box: ") + prompt);
        answer->clear();
        return false;
    };
    p.openFile = [note](const QString& filter) {
        note(QStringLiteral("\tFile choice: ") + filter);
        return QString();
    };
    p.selectFolder = [note](const QString& initial) {
        note(QStringLiteral("\tFolder choice: ") + initial);
        return QString();
    };
    p.overwrite = [note](const QString& text) {
        note(QStringLiteral("\tOverwrite question: ") + text);
        return OverwriteAnswer::No;
    };
    return p;
}

// The reference is to the live presenter, so one kept across SetDialogPresenter sees the new
// functions.
const DialogPresenter& SetupDialogs()
{
    return current();
}

// To restore the earlier dialogs, pass the returned presenter back in.
DialogPresenter SetDialogPresenter(DialogPresenter presenter)
{
    DialogPresenter before = std::move(current());
    current() = std::move(presenter);
    return before;
}

} // namespace setup
