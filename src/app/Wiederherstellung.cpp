#include "app/Wiederherstellung.h"

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EKommentar.h"
#include "dialogs/FMessageBox.h"
#include "model/CommentFile.h"
#include "model/DataFile.h"
#include "platform/EndSignals.h"
#include "platform/SettingsLocation.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <cstring>
#include <utility>
#include <vector>

namespace Wiederherstellung {

namespace {

QString ordner() { return QFileInfo(SettingsLocation::filePath()).absolutePath(); }

QString kommentar() { return ordner() + QStringLiteral("/Wiederherstellung.txt"); }

// The file the recovered data set belongs to; empty for a data set never saved.
QString herkunft() { return ordner() + QStringLiteral("/Wiederherstellung.herkunft"); }

} // namespace

QString datei() { return ordner() + QStringLiteral("/Wiederherstellung.kvd"); }

void entfernen()
{
    for (const QString& f : {datei(), kommentar(), herkunft()})
        QFile::remove(f);
}

bool sichern(TFormHaupt& main)
{
    if (!main.AndersAlles()) {
        entfernen();
        return true;
    }
    if (!SettingsLocation::prepare(SettingsLocation::filePath()))
        return false;
    const QString ziel = DirDaten;
    // A set never saved has a folder for its path, not a file of its own.
    const bool eigeneDatei = QFileInfo(ziel).isFile();
    QSaveFile name(herkunft());
    if (!name.open(QIODevice::WriteOnly) || name.write((eigeneDatei ? ziel : QString()).toUtf8()) < 0
        || !name.commit())
        return false;
    const QStringList zeilen = FormKommentar ? FormKommentar->lines() : QStringList();
    const bool ok = AllesSpeichernMitKommentar(datei(), kommentar(), KommentarBytes(zeilen)) == PaarErgebnis::Ganz;
    DataSetOrigin::setDirDaten(ziel);
    return ok;
}

void anbieten(TFormHaupt& main)
{
    if (!QFileInfo::exists(datei()))
        return;
    QFile name(herkunft());
    const QString ziel = name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()) : QString();
    const QString frage = LoadStr(11971).replace(QStringLiteral("{1}"), ziel.isEmpty() ? LoadStr(11972) : ziel);
    if (TMsgBox::ShowMessageBox(frage, LoadStr(1006), MbYesNo | MbIconQuestion) == MsgBoxAnswer::Ja) {
        // Read as a load reads it, then taken as a change of the data set as it stood before:
        // the user saves it where it belongs, and ending without saving asks.
        std::vector<int8_t> vorher(CP, CP + sizeof CP);
        const QStringList kommentarVorher = main.Kommentar;
        main.DatenLaden(datei());
        std::memcpy(CP, vorher.data(), vorher.size());
        main.Kommentar = kommentarVorher;
        if (ziel.isEmpty()) {
            DataSetOrigin::setDirDatenStandard();
            DataSetOrigin::setNeuAnfang(true);
            DirDatenSp = DirDaten;
            ProgCaption = LoadStr(11972);
        } else {
            DataSetOrigin::setDirDaten(ziel);
            DirDatenSp = ziel;
            ProgCaption = QFileInfo(ziel).completeBaseName();
        }
        main.SetCaption();
    }
    entfernen();
}

namespace {

std::function<void()>& beenden()
{
    static std::function<void()> b = [] { QCoreApplication::exit(0); };
    return b;
}

} // namespace

std::function<void()> setBeenden(std::function<void()> b) { return std::exchange(beenden(), std::move(b)); }

void beimSitzungsendeSichern(TFormHaupt& main)
{
    QPointer<TFormHaupt> fenster(&main);
    EndSignals::install([fenster] {
        if (fenster)
            sichern(*fenster);
        // The session ends: nobody is there to answer a question.
        if (beenden())
            beenden()();
    });
}

} // namespace Wiederherstellung
