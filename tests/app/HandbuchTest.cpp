// The manual and the symbol description: the build's own program makes both from the German
// text in the repository and the program's windows and puts them beside the program, and F1
// in the windows and the help menu open them there.

#include "AppFixture.h"
#include "support/PdfTools.h"

#include "app/ProgramForms.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FormTools.h"
#include "groups/Stamm.h"
#include "text/Texts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Named, as the test programs compile several sources as one.
namespace handbuchtest {

// The chapters of the manual in their order; the areas of the tree and the menus each show
// at least one window.
struct Kapitel {
    const char* titel;
    bool bereich;
};
const Kapitel kKapitel[] = {
    {"Wozu Korvalinde dient", false},
    {"Das Hauptfenster", false},
    {"Ein erster Datensatz Schritt für Schritt", false},
    {"Programmeinstellungen", true},
    {"Steuerung", true},
    {"Grunddaten", true},
    {"Zwischenzeiten", true},
    {"Programmerstellung", true},
    {"Sondermasken", true},
    {"Parameterlisten", true},
    {"Signalsicherung", true},
    {"Funkuhr / Grüne Welle", true},
    {"Programmschaltpunkte", true},
    {"Anlagenfunktionen", true},
    {"Simulation mit CPU", true},
    {"Mitschreiben aus CPU", true},
    {"Signalsicherung prüfen", true},
    {"Die Menüs", true},
    {"Einstellungen und Ablage der Dateien", false},
    {"Installation unter Linux", false},
    {"Was das Programm unter Linux nicht tut", false},
};

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages (1-based) that hold a picture, from the image list of pdfimages.
QList<int> bildSeiten(const QString& pdf)
{
    QList<int> seiten;
    const QStringList zeilen = output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& zeile : zeilen.mid(2)) {
        bool ok = false;
        const int seite = zeile.simplified().section(u' ', 0, 0).toInt(&ok);
        if (ok)
            seiten << seite;
    }
    return seiten;
}

QStringList seitenText(const QString& pdf) { return kvtest::pdfText(pdf, false).split(u'\f'); }

// The page of the heading: the last page with a line of exactly that text, as the contents
// at the front name it too.
int seiteVon(const QStringList& seiten, const QString& titel)
{
    int gefunden = -1;
    for (int i = 0; i < seiten.size(); ++i) {
        if (seiten[i].split(u'\n').contains(titel))
            gefunden = i + 1;
    }
    return gefunden;
}

bool istPdf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// Both documents as the build made them with its own program beside the program, which this
// test program's build waits for.
class HandbuchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kvtest::pdfToolsAvailable() || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            GTEST_SKIP() << "no PDF tools";
    }

    static QString datei(int textId) { return QStringLiteral(KV_PROGRAM_DIR "/") + LoadStr(textId); }
};

} // namespace handbuchtest

using handbuchtest::HandbuchTest;
using namespace handbuchtest;

TEST_F(HandbuchTest, TheManualHasItsChaptersAndAPictureInEveryArea)
{
    const QString handbuch = datei(11696);
    ASSERT_TRUE(istPdf(handbuch));
    const QStringList seiten = seitenText(handbuch);
    ASSERT_GT(seiten.size(), 25);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Inhalt")));

    QList<int> anfang;
    for (const Kapitel& k : kKapitel) {
        const int seite = seiteVon(seiten, QString::fromUtf8(k.titel));
        EXPECT_GT(seite, 1) << k.titel;
        if (!anfang.isEmpty()) {
            EXPECT_GT(seite, anfang.last()) << k.titel << " follows the chapter before it";
        }
        anfang << seite;
    }
    anfang << int(seiten.size()) + 1;

    const QList<int> bilder = bildSeiten(handbuch);
    for (size_t i = 0; i < std::size(kKapitel); ++i) {
        if (!kKapitel[i].bereich)
            continue;
        const int von = anfang[qsizetype(i)], bis = anfang[qsizetype(i) + 1];
        const bool mitBild = std::any_of(bilder.begin(), bilder.end(), [&](int s) { return s >= von && s < bis; });
        EXPECT_TRUE(mitBild) << kKapitel[i].titel << ", pages " << von << " to " << bis - 1;
    }
    for (int seite : {1, anfang[1], anfang[2], anfang[7]})
        kvtest::pdfPageToScreenshot(handbuch, seite, QStringLiteral("Handbuch-Seite%1").arg(seite), 60);
}

// The contents name for every chapter the page on which its heading shows. A heading that
// the layout moves to the next page, as it did not fit at the end of one, is on that next
// page (the earlier page keeps only a clipped copy in its text).
TEST_F(HandbuchTest, TheContentsNameThePageEachChapterStartsOn)
{
    const QString handbuch = datei(11696);
    ASSERT_TRUE(istPdf(handbuch));
    const QStringList seiten = seitenText(handbuch);
    const QString inhalt = kvtest::pdfText(handbuch, true).split(u'\f').mid(0, seiteVon(seiten, QString::fromUtf8(kKapitel[0].titel)) - 1).join(u'\n');
    for (const Kapitel& k : kKapitel) {
        const QString titel = QString::fromUtf8(k.titel);
        const QRegularExpression zeile(QStringLiteral("^\\s*") + QRegularExpression::escape(titel) + QStringLiteral("\\s+(\\d+)\\s*$"),
                                       QRegularExpression::MultilineOption);
        const QRegularExpressionMatch treffer = zeile.match(inhalt);
        ASSERT_TRUE(treffer.hasMatch()) << k.titel;
        EXPECT_EQ(treffer.captured(1).toInt(), seiteVon(seiten, titel)) << k.titel;
    }
}

// Every page shows something between its running head and its page number: a word of the
// text or a picture. A chapter that must start on a new page after a table once left the
// layout a page that held nothing but the clipped copy of the next page's heading.
TEST_F(HandbuchTest, NoPageOfTheManualIsEmpty)
{
    const QString handbuch = datei(11696);
    ASSERT_TRUE(istPdf(handbuch));
    const int seiten = kvtest::pdfPageCount(handbuch);
    ASSERT_GT(seiten, 25);
    QList<int> gezeigt = bildSeiten(handbuch);
    // The text area of an A4 page in points: 24 mm from the top, 22 mm from the bottom.
    constexpr double mm = 72 / 25.4;
    for (const kvtest::PdfWord& wort : kvtest::pdfWords(handbuch))
        if (wort.box.top() >= 24 * mm - 1 && wort.box.bottom() <= wort.pageSize.height() - 22 * mm + 1)
            gezeigt << wort.page;
    for (int seite = 1; seite <= seiten; ++seite)
        EXPECT_TRUE(gezeigt.contains(seite)) << "page " << seite << " of " << seiten << " shows nothing";
}

TEST_F(HandbuchTest, TheSymbolDescriptionShowsWhatTheProgramPaints)
{
    const QString symbole = datei(11697);
    ASSERT_TRUE(istPdf(symbole));
    const QString text = kvtest::pdfText(symbole, false);
    for (const char* erwartet :
         {"Symbole des Navigationsbaums", "Symbole der Schaltflächen", "Das Fenster des Eintrags ist geöffnet",
          "Grünzeit zeichnen", "Dehnpunkt einfügen", "Rückgängig", "Daten zur Steuerung senden"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet;
    // The tree's pictures and at least the plan editor's drawing tools.
    EXPECT_GT(bildSeiten(symbole).size(), 28 + 40);
    kvtest::pdfPageToScreenshot(symbole, 1, QStringLiteral("Symbole-Seite1"), 60);
}

TEST(HandbuchBesideTheProgram, BothDocumentsLieWhereTheProgramLooks)
{
    for (int textId : {11696, 11697})
        EXPECT_TRUE(istPdf(QCoreApplication::applicationDirPath() + u'/' + LoadStr(textId))) << textId;
}

// F1 in the main window, an editor, the plan editor and a small dialog, and the two help
// entries, each ask the desktop for the document beside the program.
class HandbuchF1Test : public kvtest::MainWindowTest {};

TEST_F(HandbuchF1Test, F1AndTheHelpMenuOpenTheDocumentsBesideTheProgram)
{
    ASSERT_TRUE(QFileInfo(HilfeFile()).isFile()) << "the build puts the manual beside the tests";
    TProgramForms forms(QStringList{QStringLiteral("Korvalinde100")});
    FormHaupt->ShowInitExecuted = true;
    FormHaupt->FormShowInit();
    FormHaupt->mS250->stop();
    FormHaupt->IO->stop();
    QList<QUrl> geoeffnet;
    const Documents::Opener vorher = Documents::setOpener([&geoeffnet](const QUrl& url) {
        geoeffnet << url;
        return true;
    });
    const QUrl handbuch = QUrl::fromLocalFile(QFileInfo(HilfeFile()).absoluteFilePath());

    struct Fenster {
        const char* name;
        QWidget* ziel;
    };
    const Fenster fenster[] = {
        {"the main window's tree", FormHaupt->TreeView},
        {"the master data editor", EditorOpeners::window(EditorOpeners::FStamm)},
        {"the signal timing plan editor", EditorOpeners::window(EditorOpeners::FPhasenplan)},
        {"the error list", FormFehlerliste},
    };
    for (const Fenster& f : fenster) {
        ASSERT_NE(f.ziel, nullptr) << f.name;
        geoeffnet.clear();
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(f.ziel, &taste);
        EXPECT_EQ(geoeffnet, QList<QUrl>{handbuch}) << f.name;
    }

    FormHaupt->SetData();
    ASSERT_TRUE(FormHaupt->MHilfe->isVisible());
    ASSERT_TRUE(FormHaupt->MBeschreibung->isVisible());
    geoeffnet.clear();
    FormHaupt->MHilfe->trigger();
    FormHaupt->MBeschreibung->trigger();
    EXPECT_EQ(geoeffnet,
              (QList<QUrl>{handbuch, QUrl::fromLocalFile(QFileInfo(BeschreibungFile()).absoluteFilePath())}));
    Documents::setOpener(vorher);
}
