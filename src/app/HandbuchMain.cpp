// Makes the manual and the symbol description beside the program: opens the program's windows
// offscreen on an example data set, grabs them, and sets the German Markdown text of the
// manual with those pictures as PDF.
//
//   kv_handbuch <folder of the Markdown text> <program folder> <folder for the pictures>

#include "app/AppExceptions.h"
#include "app/HandbuchBilder.h"
#include "app/HandbuchSatz.h"
#include "app/LanguageChoice.h"
#include "app/SymbolDokument.h"
#include "dialogs/FMessageBox.h"
#include "online/Uhrzeit.h"
#include "text/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

namespace {

QString readText(const QString& file, bool& ok)
{
    QFile f(file);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(f.readAll()) : QString();
}

int fail(const QString& message)
{
    std::fprintf(stderr, "kv_handbuch: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return fail(QStringLiteral("Aufruf: kv_handbuch <Textordner> <Programmordner> <Bilderordner>"));
    // The windows open on no screen, and the program's settings and folders go to a home of
    // their own, never the user's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF writer lists its fonts in the order of a hash; with one seed for every run the
    // files come out the same.
    QHashSeed::setDeterministicGlobalSeed();
    QTemporaryDir home;
    if (!home.isValid())
        return fail(QStringLiteral("kein temporärer Ordner"));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());

    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvalinde"));
    QApplication::setOrganizationName(QStringLiteral("Valmerik"));
    TMsgBox::installAsHook();
    // The manual is German whatever the builder's locale, and a window that proposes the PC's
    // time shows one example time: two builds of one text give the same pages.
    LanguageChoice::installLocale();
    LanguageChoice::installToolkitTexts();
    TFormUhrzeit::setUhr([] { return QDateTime(QDate(2026, 12, 7), QTime(7, 30, 0)); });

    const QString quelle = QString::fromLocal8Bit(argv[1]);
    const QString ziel = QString::fromLocal8Bit(argv[2]);
    const QString bilderOrdner = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(ziel);

    const HandbuchBilder::Ergebnis ergebnis = HandbuchBilder::grabAll(bilderOrdner);
    for (const QString& f : ergebnis.fehlend)
        std::fprintf(stderr, "kv_handbuch: Fenster nicht aufgenommen: %s\n", qPrintable(f));

    const QStringList kapitel = QDir(quelle).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    if (kapitel.isEmpty())
        return fail(QStringLiteral("kein Text in ") + quelle);
    QString markdown;
    for (const QString& datei : kapitel) {
        bool ok = false;
        markdown += readText(quelle + u'/' + datei, ok) + QStringLiteral("\n\n");
        if (!ok)
            return fail(QStringLiteral("nicht lesbar: ") + datei);
    }

    QString error;
    QTextDocument handbuch;
    if (!HandbuchSatz::build(handbuch, markdown, bilderOrdner, error))
        return fail(error);
    if (!HandbuchSatz::writePdf(handbuch, QStringLiteral("Handbuch Korvalinde"), ziel + u'/' + LoadStr(11696), error))
        return fail(error);

    bool ok = false;
    const QString tsv = readText(quelle + QStringLiteral("/baumsymbole.tsv"), ok);
    if (!ok)
        return fail(QStringLiteral("nicht lesbar: baumsymbole.tsv"));
    QHash<int, QString> bedeutungen = SymbolDokument::parseMeanings(tsv);
    const QString einleitung = bedeutungen.take(0);
    QTextDocument symbole;
    SymbolDokument::build(symbole, ergebnis, bedeutungen, einleitung);
    if (!HandbuchSatz::writePdf(symbole, QStringLiteral("Symbole Korvalinde"), ziel + u'/' + LoadStr(11697), error))
        return fail(error);
    return 0;
}
