// Sending the stored data file of the data set, with its comment file and site-plan picture,
// to the user's mail client, where the user addresses and sends the message.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "dialogs/FMessageBox.h"
#include "common/FileNames.h"
#include "files/MailClient.h"
#include "text/StringTools.h"

#include <QFileInfo>

void TFormHaupt::MEmailVersendenClick()
{
    // The comment file and the picture lie beside the data file under its name.
    const QString name = DeleteExtension(DirDatenSp);
    QStringList anhaenge;
    for (const QString& datei : {DirDatenSp, name + QStringLiteral(".txt"), name + QStringLiteral(".jpg")}) {
        if (QFileInfo(datei).isFile())
            anhaenge << datei;
    }
    if (Datenquelle != DatenquelleGeladen && Datenquelle != DatenquelleGespeichert) {
        TMsgBox::ShowMessageBox(11807, 1001, MbIconInformation);
        return;
    }
    if (AndersAlles()) {
        TMsgBox::ShowMessageBox(11808, 1001, MbIconInformation);
        return;
    }
    const QString betreff = StringTools::substResourceString(11809, QStringLiteral("{1}"), ProgCaption);
    // Handing the message over is all the mail client tells; it is not reported as sent.
    if (MapiSendMail(nullptr, nullptr, betreff, QString(), &anhaenge) != 0)
        TMsgBox::ShowMessageBox(11810, 1001, MbIconInformation);
}
