#include "SetupDialogs.h"

#include <QFileDialog>
#include <QInputDialog>

namespace setup {

namespace {

DialogPresenter standardDialogs()
{
    DialogPresenter p;
    p.input = [](const QString& caption, const QString& prompt, QString* answer) {
        bool ok = false;
        *answer = QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    p.openFile = [](const QString& filter) { return QFileDialog::getOpenFileName(nullptr, QString(), QString(), filter); };
    p.selectFolder = [](const QString& initial) { return QFileDialog::getExistingDirectory(nullptr, QString(), initial); };
    return p;
}

DialogPresenter& current()
{
    static DialogPresenter presenter = standardDialogs();
    return presenter;
}

} // namespace

const DialogPresenter& SetupDialogs()
{
    return current();
}

DialogPresenter SetDialogPresenter(DialogPresenter presenter)
{
    DialogPresenter before = std::move(current());
    current() = std::move(presenter);
    return before;
}

} // namespace setup
