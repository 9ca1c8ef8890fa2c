#include "app/HauptLifecycle.h"

#include "app/Haupt.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <utility>

namespace HauptLifecycle {

namespace {

Terminator& installed()
{
    static Terminator t;
    return t;
}

} // namespace

void skipped(const TFormHaupt& main, const QString& step, const QString& key)
{
    if (FormConsole)
        FormConsole->WriteLine(&main, step + QStringLiteral(": übersprungen, ") + key + QStringLiteral(" nicht vorhanden"),
                               true);
}

QDialog* dialog(const TFormHaupt& main, const QString& key, const QString& step)
{
    auto* d = qobject_cast<QDialog*>(EditorOpeners::window(key));
    if (!d)
        skipped(main, step, key);
    return d;
}

Terminator setTerminator(Terminator terminator)
{
    return std::exchange(installed(), std::move(terminator));
}

void terminate()
{
    if (installed()) {
        const Terminator t = installed();
        t();
        return;
    }
    // Leaves the event loop without closing the windows again: their closing has been done.
    QCoreApplication::exit(0);
}

bool aenderungenVersorgt(TFormHaupt& main)
{
    const int answer = TMsgBox::ShowMessageBox(11707, 1006, MbYesNoCancel | MbIconInformation);
    if (answer != MsgBoxAnswer::Ja && answer != MsgBoxAnswer::Nein)
        return false;
    return answer != MsgBoxAnswer::Ja || main.DatenSpeichernUnter(true);
}

} // namespace HauptLifecycle
