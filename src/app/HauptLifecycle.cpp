#include "app/HauptLifecycle.h"

#include "app/AppExceptions.h"
#include "app/Haupt.h"
#include "common/Exception.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "platform/SettingsLocation.h"
#include "platform/WholeFile.h"
#include "text/Texts.h"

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

void stepCouldNotRun()
{
    // The complete program registers every window a step needs, so this is a fault of the
    // build. The user is told in plain words that the step did not run, and a test that
    // reaches it fails on the message box it did not expect.
    TMsgBox::ShowMessageBox(QStringLiteral("Ein Arbeitsschritt konnte nicht ausgeführt werden, weil der dafür "
                                           "nötige Programmteil fehlt. Was er prüfen sollte, ist nicht geprüft."),
                            LoadStr(1004), MbOk | MbIconError);
}

QDialog* dialog(const QString& key)
{
    auto* d = qobject_cast<QDialog*>(EditorOpeners::window(key));
    if (!d)
        stepCouldNotRun();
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

void meldeEinstellungenNichtGeschrieben(QObject* sender)
{
    const QString file = SettingsLocation::filePath();
    const QString grund = WholeFile::whyNotWritable(file, 65536);
    AppExceptions::handle(sender, Exception(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\r\nDatei: ")
                                            + file + (grund.isEmpty() ? QString() : QStringLiteral("\r\n") + grund)));
}

} // namespace HauptLifecycle
