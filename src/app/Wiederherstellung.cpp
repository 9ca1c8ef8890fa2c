#include "app/Wiederherstellung.h"

#include "app/Haupt.h"
#include "app/HauptLifecycle.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "text/StringTools.h"
#include "common/Settings.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/OffeneEingaben.h"
#include "dialogs/FMessageBox.h"
#include "model/CommentFile.h"
#include "model/DataFile.h"
#include "platform/EndSignals.h"
#include "platform/SettingsLocation.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Wiederherstellung {

namespace {

const QString kVorsilbe = QStringLiteral("Wiederherstellung");
const QString kBeschaedigt = QStringLiteral("Beschaedigt-");

QString ordner() { return QFileInfo(SettingsLocation::filePath()).absolutePath(); }

// This run's name: its process and its start, so neither another copy running now nor a
// later one that gets the same process number takes it for its own.
QString& kennung()
{
    static QString k;
    return k;
}

void neuerLauf()
{
    static int laeufe = 0;
    QString k = QString::number(QCoreApplication::applicationPid()) + u'-'
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // A second main window in one process (only tests make one) is a run of its own.
    if (laeufe++ > 0)
        k += u'-' + QString::number(laeufe);
    kennung() = k;
}

bool& endet()
{
    static bool e = false;
    return e;
}

// A recovery is being read in: the data set is half the old and half the kept one, and
// nothing of it is to be kept; the file being read stays.
bool& liestEin()
{
    static bool l = false;
    return l;
}

// The files of one recovery: its data file's path without ".kvd", and the endings beside it.
QString basisVon(const QString& daten) { return daten.chopped(4); }

QString kommentarVon(const QString& basis) { return basis + QStringLiteral(".txt"); }

// The file the recovered data set belongs to; empty for a data set never saved.
QString herkunftVon(const QString& basis) { return basis + QStringLiteral(".herkunft"); }

// Every file of one recovery: the data file and all that share its name.
QStringList dateienVon(const QString& daten)
{
    const QFileInfo info(daten);
    QStringList dateien;
    const QDir dir(info.absolutePath());
    for (const QString& name : dir.entryList({info.completeBaseName() + QStringLiteral(".*")}, QDir::Files))
        dateien << dir.filePath(name);
    return dateien;
}

void entfernenVon(const QString& daten)
{
    for (const QString& f : dateienVon(daten))
        QFile::remove(f);
}

// Owner-only, as the settings beside them: the set may hold access codes and the comment
// anything.
class NurEigentuemer {
public:
    NurEigentuemer() : m_vorher(::umask(077)) {}
    ~NurEigentuemer() { ::umask(m_vorher); }
    NurEigentuemer(const NurEigentuemer&) = delete;
    NurEigentuemer& operator=(const NurEigentuemer&) = delete;

private:
    mode_t m_vorher;
};

bool schreiben(const QString& datei, const QByteArray& bytes)
{
    QSaveFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Kept where the user finds it, out of the way of the next offers, with all it came with.
QString beschaedigtBehalten(const QString& daten)
{
    QString behalten;
    for (const QString& f : dateienVon(daten)) {
        const QFileInfo info(f);
        const QString ziel = info.absolutePath() + u'/' + kBeschaedigt + info.fileName();
        QFile::remove(ziel);
        if (!QFile::rename(f, ziel))
            continue;
        if (f == daten)
            behalten = ziel;
    }
    return behalten;
}

bool gehoertZumSatz(const QString& datei)
{
    const QString endung = QFileInfo(datei).suffix();
    return endung == u"kvd" || endung == u"txt" || endung == u"herkunft";
}

// What windows kept of their own lies beside the set, named after the key their window is
// opened by; each goes back to its window, opened for it.
void eigeneArbeitZurueck(const QString& daten)
{
    for (const QString& f : dateienVon(daten)) {
        if (gehoertZumSatz(f))
            continue;
        const QString schluessel = QFileInfo(f).suffix();
        QFile datei(f);
        if (!datei.open(QIODevice::ReadOnly) || !EditorOpeners::open(schluessel))
            continue;
        if (auto* fenster = EditorOpeners::existingWindowAs<IOffeneEingaben>(schluessel))
            fenster->EigeneArbeitZurueck(datei.readAll());
    }
}

// One recovery offered; false when the offer is to stop here (the session ends).
bool anbietenEine(TFormHaupt& main, const QString& daten)
{
    const QString basis = basisVon(daten);
    QFile name(herkunftVon(basis));
    const QString ziel = name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()) : QString();
    const QString frage = LoadStr(11971).replace(QStringLiteral("{1}"), ziel.isEmpty() ? LoadStr(11972) : ziel);
    const int antwort = TMsgBox::ShowMessageBox(frage, LoadStr(1006), MbYesNo | MbIconQuestion);
    // An end while the question stands is no answer: the recovery stays for the next start.
    if (endet())
        return false;
    if (antwort != MsgBoxAnswer::Ja) {
        entfernenVon(daten);
        return true;
    }
    // A set recovered before is a change like any other: the user saves it or lets it go
    // before this one replaces it, or this one waits for the next start.
    if (main.AndersAlles() && !HauptLifecycle::aenderungenVersorgt(main))
        return !endet();
    // Read as a load reads it, then taken as a change of the data set as it stood before:
    // the user saves it where it belongs, and ending without saving asks.
    std::vector<int8_t> vorher(CP, CP + sizeof CP);
    const QStringList kommentarVorher = main.Kommentar;
    main.bDateiGeladen = false;
    liestEin() = true;
    main.DatenLaden(daten);
    liestEin() = false;
    if (endet())
        return false;
    if (!main.bDateiGeladen) {
        const QString behalten = beschaedigtBehalten(daten);
        TMsgBox::ShowMessageBox(StringTools::substResourceString(15300, QStringLiteral("{1}"),
                                                                 behalten.isEmpty() ? daten : behalten),
                                LoadStr(1004), MbIconError);
        return !endet();
    }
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
    eigeneArbeitZurueck(daten);
    entfernenVon(daten);
    return true;
}

} // namespace

QString datei()
{
    if (kennung().isEmpty())
        neuerLauf();
    return ordner() + u'/' + kVorsilbe + u'-' + kennung() + QStringLiteral(".kvd");
}

QStringList vorhandene()
{
    const QDir dir(ordner());
    const QString eigene = QFileInfo(datei()).fileName();
    QStringList dateien;
    // The one fixed name of earlier versions is found as well.
    for (const QString& name : dir.entryList({kVorsilbe + QStringLiteral("*.kvd")}, QDir::Files, QDir::Time | QDir::Reversed))
        if (name != eigene)
            dateien << dir.filePath(name);
    return dateien;
}

void entfernen() { entfernenVon(datei()); }

bool sitzungEndet() { return endet(); }

bool sichern(TFormHaupt& main)
{
    if (liestEin())
        return true;
    // Edits not yet taken over are part of the set as the user left it, and a window's work
    // of its own goes with it.
    const std::vector<IOffeneEingaben::EigeneArbeit> eigene = OffeneEingabenBeimSitzungsende();
    if (!main.AndersAlles() && eigene.empty()) {
        entfernen();
        return true;
    }
    if (!SettingsLocation::prepare(SettingsLocation::filePath()))
        return false;
    const NurEigentuemer nurEigentuemer;
    const QString basis = basisVon(datei());
    const QString ziel = DirDaten;
    // A set never saved has a folder for its path, not a file of its own.
    const bool eigeneDatei = QFileInfo(ziel).isFile();
    const QStringList zeilen = FormKommentar ? FormKommentar->lines() : QStringList();
    const bool ok = schreiben(herkunftVon(basis), (eigeneDatei ? ziel : QString()).toUtf8())
                    && AllesSpeichernMitKommentar(datei(), kommentarVon(basis), KommentarBytes(zeilen))
                           == PaarErgebnis::Ganz
                    && std::all_of(eigene.begin(), eigene.end(), [&basis](const IOffeneEingaben::EigeneArbeit& a) {
                           return schreiben(basis + u'.' + a.schluessel, a.bytes);
                       });
    DataSetOrigin::setDirDaten(ziel);
    // A half-kept recovery is none: the next start would offer the set of a file without it.
    if (!ok)
        entfernen();
    return ok;
}

void anbieten(TFormHaupt& main)
{
    for (const QString& daten : vorhandene())
        if (!anbietenEine(main, daten))
            return;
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
    neuerLauf();
    endet() = false;
    liestEin() = false;
    QPointer<TFormHaupt> fenster(&main);
    EndSignals::install([fenster] {
        endet() = true;
        if (fenster) {
            sichern(*fenster);
            // The port choices and what the windows wrote to the settings, as a normal end
            // writes them.
            fenster->WriteEinstell(fenster->Einstellungen.get());
            TSettings::saveAndDeleteInstance();
            SettingsLocation::finish();
        }
        // The session ends: nobody is there to answer a question.
        if (beenden())
            beenden()();
    });
}

} // namespace Wiederherstellung
