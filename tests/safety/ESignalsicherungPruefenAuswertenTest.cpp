/*
 * Drives the window that shows stored safety protocols through its own handlers and checks the
 * grid, the form's data, the bytes on disk and the recorded printout. A test builds a protocol in
 * memory, writes it to the fixture's temporary folder and loads it through a scripted file dialog.
 * The fixture's main window doubles as print service, so a print job ends in a recording printer
 * whose texts can be read back. The helpers script the file dialog but no message box: a test that
 * expects a box must register it before it calls the helper. Several tests damage a file on
 * purpose and follow the resulting mark row through display, saving and printing.
 */
#include "safety/SafetyFixture.h"
#include "safety/GanzLesbar.h"
#include "safety/ProtokollPdf.h"

#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "model/AuswertungData.h"
#include "printing/IDrucken.h"
#include "printing/PrintService.h"
#include "safety/ESignalsicherungPruefenAuswerten.h"
#include "safety/SignalsicherungPruefenDrucken.h"
#include "printing/Printer.h"
#include "text/MyEncoding.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

// A file that cannot be opened gives the same empty array as an empty file. Comparisons therefore
// take the expected bytes from a file that was written earlier in the test.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A main window whose print driver prints one copy on a recording printer.
class ProtokollMainWindow : public kvtest::SafetyMainWindow, public IPrintService {
public:
    // Each call replaces the recording printer, so the pages and texts a test reads are those of
    // the latest printout and never add up over several jobs.
    void Drucken(IDrucken* printout) override
    {
        // This printer just lends its page size; the one that records the job is built from those
        // two measures on the next line.
        const auto a4 = kvtest::TRecordingPrinter::a4(true);
        printer = std::make_unique<kvtest::TRecordingPrinter>(a4.pageWidth(), a4.pageHeight(), false);
        printout->SetKopieen(false, 1);
        printout->Drucken(*printer);
        dokumentName = printout->dokumentName();
    }
    // Null until something is printed. Tests assert it before they read pages, so a print command
    // that does nothing fails there and not in a null access.
    std::unique_ptr<kvtest::TRecordingPrinter> printer;
    QString dokumentName;
};

// googletest builds a new fixture for each test, so the folder, the printer and the window's state
// do not carry over from one test to the next.
class ProtokollFensterTest : public kvtest::SafetyFormTest<TFormESignalsicherungPruefenAuswerten> {
protected:
    // The order matters: the base is set up first, then the services and the data folder are
    // pointed at this fixture, and the window is opened last so that it meets them already in
    // place.
    void SetUp() override
    {
        SafetyFormTest::SetUp();
        setMainWindowServices(&protokollMain);
        setPrintService(&protokollMain);
        DirDatenSimu = dir.path();
        open();
    }
    void TearDown() override
    {
        // The print service is a global pointer to a member of this fixture. It is cleared here
        // because it would otherwise outlive the object it points to.
        setPrintService(nullptr);
        SafetyFormTest::TearDown();
    }

    // A stored protocol of n lines, every third one red.
    QString protokollDatei(const char* name, int n)
    {
        AuswertungDataVector v;
        v.Standort1 = QStringLiteral("Hauptstraße");
        v.Standort2 = QStringLiteral("Nord");
        v.Programmname = QStringLiteral("K 17");
        v.Protokollnummer = QStringLiteral("0042");
        v.Anlagentyp = 3;
        // Rows 1, 4, 7 and so on are red, not row 0. Tests count on this: row 4 is expected red
        // beside a plain row 3, and the fourth line of row 1 is expected to read "true". With n =
        // 1 no row is red.
        for (int i = 0; i < n; ++i)
            v.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Befund %1").arg(i), i % 3 == 1);
        const QString file = dir.filePath(QLatin1String(name));
        v.SaveToFile(file, MyEncoding());
        return file;
    }

    // Builds the action that answers a file dialog once it opens. Title and path are captured by
    // value because the action runs later, inside the handler under test. An empty path cancels
    // the dialog.
    static ScriptedDialogs::Action pick(const QString& title, const QString& path)
    {
        return [title, path](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), title);
            auto& dialog = static_cast<QFileDialog&>(d);
            // Canonical paths resolve links and dot segments, so a temporary folder that is
            // reached through a link still compares equal.
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(DirDatenSimu).canonicalPath());
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            dialog.selectFile(path);
            d.accept();
        };
    }

    // Calls the load handler with one file dialog scripted. A pending count of 0 afterwards proves
    // that the dialog really opened; without that check a handler that returned early would go
    // unnoticed.
    void laden(const QString& file)
    {
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("OpenDialog"), pick(QStringLiteral("Sisitestdaten laden"), file));
        form->BtnLadenClick();
        EXPECT_EQ(dialoge.pending(), 0);
    }
    // The target's checks show up as message boxes, such as 7302 for the source itself or 7303 for
    // an existing file. The caller scripts those; here just the dialog is answered.
    void speichernUnter(const QString& ziel)
    {
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("SaveDialog"), pick(QStringLiteral("Speichern unter"), ziel));
        form->BtnSpeichernClick();
        EXPECT_EQ(dialoge.pending(), 0);
    }
    // Same dialog title as for the whole protocol, but started from the handler that stores the
    // selected rows.
    void bereichSpeichern(const QString& ziel)
    {
        ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("SaveDialog"), pick(QStringLiteral("Speichern unter"), ziel));
        form->MSpeichernClick();
        EXPECT_EQ(dialoge.pending(), 0);
    }
    // Both ends are included: 3 and 5 select three rows. ClearAndSelect drops an earlier
    // selection, so calls do not add up.
    void markiere(int von, int bis)
    {
        auto* grid = child<QTableView>(QStringLiteral("DGData"));
        const QItemSelection auswahl(grid->model()->index(von, 0), grid->model()->index(bis, 1));
        grid->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QTableView* grid() { return child<QTableView>(QStringLiteral("DGData")); }
    // Puts the file path in place of {1} in the resource text. Boxes that name a file are matched
    // by this full text, the others by their id.
    QString fehler(int id, const QString& file) { return StringTools::substResourceString(id, QStringLiteral("{1}"), file); }

    QTemporaryDir dir;
    ProtokollMainWindow protokollMain;
};

TEST_F(ProtokollFensterTest, LoadShowsTheProtocolAndShowingStartsEmpty)
{
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FSignalsicherungPruefenAuswerten));
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("BtnDrucken"))->isEnabled());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("BtnSpeichern"))->isEnabled());
    const QString file = protokollDatei("k17.kvs", 40);
    laden(file);
    EXPECT_EQ(form->getFilename(), file);
    ASSERT_EQ(grid()->model()->rowCount(), 40);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EditInfo"))->text(), QStringLiteral("K 17, Hauptstraße, Nord"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Auswertung Signalsicherung prüfen - 0042"));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("BtnDrucken"))->isEnabled());
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("BtnSpeichern"))->isEnabled());
    const QAbstractItemModel* m = grid()->model();
    EXPECT_EQ(m->index(4, 0).data().toString(), QStringLiteral("Prüfung 4"));
    EXPECT_EQ(m->index(4, 1).data().toString(), QStringLiteral("Befund 4"));
    for (int col : {0, 1}) {
        // A red row carries a colour of its own in both columns. A normal row returns no
        // foreground value at all, so the view's default applies; that is why the next check asks
        // for an invalid value and not for black.
        EXPECT_EQ(m->index(4, col).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_FALSE(m->index(3, col).data(Qt::ForegroundRole).isValid());
    }
    EXPECT_EQ(form->selectionTop(), 0);
    EXPECT_EQ(form->selectionBottom(), 0);
    // The position is that of the row's top edge within the viewport; at or beyond the viewport's
    // height the row would lie below the visible part.
    EXPECT_TRUE(grid()->rowViewportPosition(39) < grid()->viewport()->height()) << "the last line is in view";
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormESignalsicherungPruefenAuswerten"));

    form->hide();
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FSignalsicherungPruefenAuswerten));
    // The same form object is shown again. Rows, file name and the number in the title must be
    // gone, or the old protocol would pass for a newly loaded one.
    form->show();
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(form->getFilename().isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Auswertung Signalsicherung prüfen"));
}

TEST_F(ProtokollFensterTest, LoadFaultsAreReported)
{
    const QString gut = protokollDatei("gut.kvs", 3);
    // A good file goes first so that the later checks can tell a replaced display from one that
    // was left standing.
    laden(gut);
    // A tag with the wrong case after two lines.
    const QString schlecht = dir.filePath(QStringLiteral("schlecht.kvs"));
    AuswertungDataVector v;
    v.AddDGAuswertung(QStringLiteral("a"), QStringLiteral("b"), false);
    v.AddDGAuswertung(QStringLiteral("c"), QStringLiteral("d"), true);
    // Writes the lines as they are, which lets the malformed one reach the disk after the lines
    // the vector produces.
    ASSERT_TRUE(MyEncoding::saveToFile(v.lines() << QStringLiteral("auswertungData_001"), schlecht));
    {
        ScriptedMessageBoxes boxen;
        boxen.expectText(fehler(7301, schlecht), Ok);
        laden(schlecht);
        EXPECT_EQ(boxen.pending(), 0);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].caption, LoadStr(1004));
    }
    ASSERT_EQ(grid()->model()->rowCount(), 3) << "the lines before the fault stay, and a mark after them";
    // The count cannot tell the two files apart, as gut.kvs has three rows as well. The message
    // can: it would be "Befund 2" there, and here it is the text of the mark.
    EXPECT_EQ(grid()->model()->index(2, 1).data().toString(), LoadStr(7296));
    EXPECT_EQ(form->getFilename(), schlecht) << "what is shown came from the faulty file";

    ScriptedMessageBoxes boxen;
    // A file that does not exist has a message of its own, 7300, apart from the 7301 of a file
    // that was read and found faulty.
    boxen.expect(7300, Ok);
    laden(dir.filePath(QStringLiteral("fehlt.kvs")));
    EXPECT_EQ(boxen.pending(), 0);
}

TEST_F(ProtokollFensterTest, SaveAsNeverOverTheSourceAndOnlyWhole)
{
    const QString quelle = protokollDatei("quelle.kvs", 5);
    const QByteArray quellBytes = bytesOf(quelle);
    laden(quelle);
    // The folder must exist, because a path through unter/.. resolves on disk through a real
    // directory.
    QDir(dir.path()).mkdir(QStringLiteral("unter"));
    ASSERT_TRUE(QFile::link(quelle, dir.filePath(QStringLiteral("verweis.kvs"))));
    // Three ways to name the source: its own path, a detour through a subfolder and a link.
    // Comparing path strings would catch just the first, and the other two would write over the
    // protocol being shown.
    for (const QString& gleich : {quelle, dir.path() + QStringLiteral("/unter/../quelle.kvs"),
                                  dir.filePath(QStringLiteral("verweis.kvs"))}) {
        SCOPED_TRACE(gleich.toStdString());
        ScriptedMessageBoxes boxen;
        boxen.expect(7302, Ok);
        speichernUnter(gleich);
        EXPECT_EQ(boxen.pending(), 0);
    }
    EXPECT_EQ(bytesOf(quelle), quellBytes);

    // The target holds one row and the source five, so their bytes differ and each check below can
    // tell which of the two is on disk.
    const QString ziel = protokollDatei("ziel.kvs", 1);
    const QByteArray altesZiel = bytesOf(ziel);
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7303, Nein);
        speichernUnter(ziel);
    }
    EXPECT_EQ(bytesOf(ziel), altesZiel);
    {
        // A copy that cannot be written whole leaves the old target.
        ScriptedMessageBoxes boxen;
        // Two boxes in this order: the question whether to replace the file, then the report that
        // writing failed.
        boxen.expect(7303, Ja).expectText(fehler(7304, ziel), Ok);
        // Applies to this block; the save in the next block needs it gone in order to succeed.
        // Writing straight into the target would already have destroyed the old content when the
        // limit struck.
        kvtest::FileSizeLimit limit(16);
        speichernUnter(ziel);
        EXPECT_EQ(boxen.pending(), 0);
    }
    EXPECT_EQ(bytesOf(ziel), altesZiel);
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7303, Ja);
        speichernUnter(ziel);
    }
    EXPECT_EQ(bytesOf(ziel), quellBytes);
    EXPECT_EQ(bytesOf(quelle), quellBytes);
}

TEST_F(ProtokollFensterTest, RangeSaveStoresTheSelectedLines)
{
    const QString quelle = protokollDatei("quelle.kvs", 8);
    const QByteArray quellBytes = bytesOf(quelle);
    laden(quelle);
    // The case without a selection comes last on purpose: it follows two range saves, so its
    // single row 0 also shows that the earlier selection is no longer in effect.
    const struct {
        const char* name;
        int von, bis; // -1: no selection made
        QStringList pruefungen;
    } faelle[] = {
        {"rows 3 to 5", 3, 5, {QStringLiteral("Prüfung 3"), QStringLiteral("Prüfung 4"), QStringLiteral("Prüfung 5")}},
        {"rows 0 to 1", 0, 1, {QStringLiteral("Prüfung 0"), QStringLiteral("Prüfung 1")}},
        {"no selection", -1, -1, {QStringLiteral("Prüfung 0")}},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.von >= 0)
            markiere(f.von, f.bis);
        // A new name per case, bereich0 to bereich2, keeps the question about replacing a file out
        // of the loop. The first of them is used again below as an existing target.
        const QString ziel = dir.filePath(QStringLiteral("bereich%1.kvs").arg(n++));
        const double vorher = form->getData().Zeit;
        bereichSpeichern(ziel);
        AuswertungDataVector gelesen;
        gelesen.LoadFromFile(ziel, MyEncoding());
        QStringList p;
        for (const AuswertungData& d : gelesen)
            p << d.Pruefung;
        EXPECT_EQ(p, f.pruefungen);
        EXPECT_EQ(gelesen.Protokollnummer, QStringLiteral("0042"));
        EXPECT_EQ(gelesen.Anlagentyp, 3);
        // The stored time has passed through text, so it is compared at 15 significant digits. The
        // form's own value never leaves memory and is compared exactly.
        EXPECT_EQ(QString::number(gelesen.Zeit, 'g', 15), QString::number(vorher, 'g', 15))
            << "a range keeps the time its test ran";
        EXPECT_EQ(form->getData().Zeit, vorher) << "the shown protocol keeps its time";
        EXPECT_EQ(form->selectionTop(), 0);
        EXPECT_EQ(form->selectionBottom(), 0);
    }
    EXPECT_EQ(grid()->model()->rowCount(), 8);

    const QString ziel = dir.filePath(QStringLiteral("bereich0.kvs"));
    const QByteArray altesZiel = bytesOf(ziel);
    {
        ScriptedMessageBoxes boxen;
        boxen.expect(7303, Ja).expectText(fehler(7304, ziel), Ok);
        kvtest::FileSizeLimit limit(16);
        // All eight rows are selected, so the content is well over the limit of 16 and the write
        // cannot complete.
        markiere(0, 7);
        bereichSpeichern(ziel);
        EXPECT_EQ(boxen.pending(), 0);
    }
    EXPECT_EQ(bytesOf(ziel), altesZiel);
    EXPECT_EQ(bytesOf(quelle), quellBytes);
}

TEST_F(ProtokollFensterTest, PrintsAllOrTheSelectedRange)
{
    laden(protokollDatei("k17.kvs", 40));
    // Collects the check names over all pages in print order and skips headings and findings. The
    // printer is looked up at each call, so the same lambda serves every printout of this test.
    const auto gedruckt = [this] {
        QStringList z;
        for (size_t s = 0; s < protokollMain.printer->pages().size(); ++s)
            for (const QString& t : protokollMain.printer->texts(int(s)))
                if (t.startsWith(QStringLiteral("Prüfung ")))
                    z << t;
        return z;
    };
    child<QToolButton>(QStringLiteral("BtnDrucken"))->click();
    ASSERT_TRUE(protokollMain.printer);
    EXPECT_EQ(gedruckt().size(), 40);
    EXPECT_EQ(protokollMain.dokumentName, QStringLiteral("k17")) << "a PDF of it is proposed under the protocol's name";
    EXPECT_EQ(protokollMain.printer->pages().size(), 2u);

    markiere(30, 35);
    // The test opens no real context menu, so the handler that sets the state of its entries is
    // called by hand before that state is checked.
    form->PopupMenuDataPopup();
    auto* mDrucken = form->findChild<QAction*>(QStringLiteral("MDrucken"));
    ASSERT_TRUE(mDrucken && mDrucken->isEnabled());
    mDrucken->trigger();
    EXPECT_EQ(gedruckt(), (QStringList{QStringLiteral("Prüfung 30"), QStringLiteral("Prüfung 31"), QStringLiteral("Prüfung 32"),
                                       QStringLiteral("Prüfung 33"), QStringLiteral("Prüfung 34"), QStringLiteral("Prüfung 35")}));
    // The state after any action: the first line only.
    mDrucken->trigger();
    EXPECT_EQ(gedruckt(), QStringList{QStringLiteral("Prüfung 0")});

    form->hide();
    form->show();
    // The reopened window has no rows, and the handler must now disable both range entries, though
    // the same action was enabled before.
    form->PopupMenuDataPopup();
    EXPECT_FALSE(mDrucken->isEnabled());
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("MSpeichern"))->isEnabled());
}

// Protocol A of another site, every check passed, then a damaged protocol B: "Speichern"
// stores what is shown, B's bytes that read back to its rows and its mark, and never A. A
// protocol that could not be read at all is not stored.
TEST_F(ProtokollFensterTest, SpeichernStoresWhatIsShownNeverTheFileBefore)
{
    AuswertungDataVector a;
    a.Standort1 = QStringLiteral("Bahnhofstraße");
    a.Programmname = QStringLiteral("K 3");
    a.Protokollnummer = QStringLiteral("0007");
    for (int i = 0; i < 4; ++i)
        a.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), LoadStr(7299), false);
    const QString dateiA = dir.filePath(QStringLiteral("a.kvs"));
    a.SaveToFile(dateiA, MyEncoding());
    laden(dateiA);
    // The baseline: an untouched file is found whole, so the findings further down come from the
    // damage done to B.
    ASSERT_EQ(form->getData().Befund, Dateibefund::Ganz);

    // B as the program wrote it, one failure turned black by hand.
    const QString dateiB = protokollDatei("b.kvs", 6);
    QStringList zeilen;
    ASSERT_EQ(MyEncoding::loadFromFile(dateiB, zeilen), MyEncoding::LoadResult::Ok);
    // Thirteen header lines and four per row put row 1 at index 17 and its fourth line, the red
    // flag, at index 20. The assertion guards this layout before the line is changed.
    ASSERT_EQ(zeilen[13 + 4 + 3], QStringLiteral("true"));
    zeilen[13 + 4 + 3] = QStringLiteral("false");
    ASSERT_TRUE(MyEncoding::saveToFile(zeilen, dateiB));
    const QByteArray bytesB = bytesOf(dateiB);
    {
        ScriptedMessageBoxes boxen;
        boxen.expectText(fehler(7301, dateiB), Ok);
        laden(dateiB);
        EXPECT_EQ(boxen.pending(), 0);
    }
    // A copy, so it keeps B's rows when other files are loaded later in the test.
    const std::vector<AuswertungData> gezeigt = form->getData();
    ASSERT_EQ(gezeigt.size(), 7u) << "B's six rows and the mark";
    EXPECT_EQ(gezeigt.back().Pruefung, QStringLiteral("Protokolldatei b.kvs verändert"));
    EXPECT_TRUE(gezeigt.back().SchriftRot);
    // B changes on disk after it was shown: the copy is still of what is shown.
    ASSERT_TRUE(QFile::remove(dateiB));
    const QString kopie = dir.filePath(QStringLiteral("kopie.kvs"));
    speichernUnter(kopie);
    EXPECT_EQ(bytesOf(kopie), bytesB);
    EXPECT_NE(bytesOf(kopie), bytesOf(dateiA));
    {
        ScriptedMessageBoxes boxen;
        boxen.expectText(fehler(7301, kopie), Ok);
        laden(kopie);
        EXPECT_EQ(boxen.pending(), 0);
    }
    // Seven again and not eight: the copy holds B's bytes without the mark as a stored row, and
    // loading makes the mark anew under the copy's name.
    ASSERT_EQ(form->getData().size(), 7u);
    EXPECT_EQ(form->getData().back().Pruefung, QStringLiteral("Protokolldatei kopie.kvs verändert"))
        << "the copy shows the mark again";

    // Nothing of a file too large to read is shown but the mark; there is nothing to store.
    const QString gross = dir.filePath(QStringLiteral("gross.kvs"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit. resize sets the length directly, so no buffer of that size is
        // needed.
        ASSERT_TRUE(f.resize(MyEncoding::MaxFileBytes + 1));
    }
    {
        ScriptedMessageBoxes boxen;
        boxen.expectText(fehler(7301, gross), Ok);
        laden(gross);
        EXPECT_EQ(boxen.pending(), 0);
    }
    // The single entry is the mark. It must not count as content, or the save below would write a
    // protocol made of nothing but a warning.
    ASSERT_EQ(form->getData().size(), 1u);
    const QString ziel = dir.filePath(QStringLiteral("ziel.kvs"));
    ScriptedMessageBoxes boxen;
    boxen.expect(15005, Ok);
    speichernUnter(ziel);
    EXPECT_EQ(boxen.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(ziel));
}

// A range printed or stored from a protocol not found whole keeps its mark; a protocol of an
// earlier build shows that it has no closing row.
TEST_F(ProtokollFensterTest, ARangeOfAMarkedProtocolKeepsTheMark)
{
    AuswertungDataVector v;
    v.Programmname = QStringLiteral("K 17");
    for (int i = 0; i < 10; ++i)
        v.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Befund %1").arg(i), i == 4);
    QStringList zeilen = v.lines();
    // Cuts the last four lines, the closing row, which takes as many lines as any other row. The
    // ten checks before it stay intact.
    zeilen.erase(zeilen.end() - 4, zeilen.end());
    const QString alt = dir.filePath(QStringLiteral("alt.kvs"));
    ASSERT_TRUE(MyEncoding::saveToFile(zeilen, alt));
    laden(alt);
    // Ten checks and the mark, which therefore sits at index 10.
    ASSERT_EQ(grid()->model()->rowCount(), 11);
    EXPECT_EQ(grid()->model()->index(10, 0).data().toString(), QStringLiteral("Protokolldatei alt.kvs ohne Abschluss"));
    EXPECT_EQ(grid()->model()->index(10, 1).data().toString(), QStringLiteral("Vollständigkeit nicht geprüft"));

    markiere(2, 3);
    form->MDruckenClick();
    ASSERT_TRUE(protokollMain.printer);
    QStringList gedruckt;
    // The second prefix lets the mark through the filter. It lies at row 10, outside the selected
    // rows 2 and 3, and must be printed after them all the same.
    for (const QString& t : protokollMain.printer->texts(0))
        if (t.startsWith(QStringLiteral("Prüfung ")) || t.startsWith(QStringLiteral("Protokolldatei")))
            gedruckt << t;
    EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("Prüfung 2"), QStringLiteral("Prüfung 3"),
                                     QStringLiteral("Protokolldatei alt.kvs ohne Abschluss")}));

    // Selected again because printing resets the selection; without this the save would start from
    // row 0 alone.
    markiere(2, 3);
    const QString ziel = dir.filePath(QStringLiteral("bereich.kvs"));
    bereichSpeichern(ziel);
    AuswertungDataVector bereich;
    bereich.LoadFromFile(ziel, MyEncoding());
    // Two selected rows and the mark, now stored as an ordinary row. It still names alt.kvs, the
    // file with the defect, and not bereich.kvs.
    ASSERT_EQ(bereich.size(), 3u);
    EXPECT_EQ(bereich.back().Pruefung, QStringLiteral("Protokolldatei alt.kvs ohne Abschluss"));
    EXPECT_TRUE(bereich.back().SchriftRot);
}

// A protocol edited by hand, a stray line after its twentieth row: what was read is shown and
// printed marked as incomplete, the failures after the stray line are not passed off as the
// whole protocol, and while the error box stands no line of the protocol shown before is seen.
TEST_F(ProtokollFensterTest, AProtocolThatDoesNotReadToItsEndIsMarkedOnScreenAndPaper)
{
    // Five rows of another protocol are on screen first, so that anything left of them would show
    // up in the count taken under the error box.
    laden(protokollDatei("vorher.kvs", 5));
    AuswertungDataVector v;
    v.Programmname = QStringLiteral("K 17");
    // Rows 20 to 29 are the red ones. The stray line goes in at 13 + 20 * 4 = 93, right before
    // them, so every row that can still be read is black and the mark alone warns of the lost
    // failures.
    for (int i = 0; i < 30; ++i)
        v.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Befund %1").arg(i), i >= 20);
    // The longest verdict the test writes, wider than its column.
    v[3].Meldung = LoadStr(7266) + LoadStr(7277);
    QStringList zeilen = v.lines();
    // Thirteen header lines, four per row.
    zeilen.insert(13 + 20 * 4, QStringLiteral("von Hand"));
    const QString datei = dir.filePath(QStringLiteral("bearbeitet.kvs"));
    ASSERT_TRUE(MyEncoding::saveToFile(zeilen, datei));
    // Stays -1 if the inspector never runs, which the check below would report as a failure.
    int unterDerBox = -1;
    {
        ScriptedMessageBoxes boxen;
        // Reads the row count while the box is up. Checking after laden returns would miss old
        // rows that are cleared only once the box is closed.
        boxen.setInspector([this, &unterDerBox](TMsgBox&) { unterDerBox = grid()->model()->rowCount(); });
        boxen.expectText(fehler(7301, datei), Ok);
        laden(datei);
        EXPECT_EQ(boxen.pending(), 0);
    }
    EXPECT_EQ(unterDerBox, 21) << "the rows read and the mark, none of the protocol before";
    const AuswertungDataVector& gezeigt = form->getData();
    ASSERT_EQ(gezeigt.size(), 21u);
    EXPECT_EQ(gezeigt.back().Pruefung, QStringLiteral("Protokolldatei bearbeitet.kvs nicht bis zum Ende lesbar"));
    EXPECT_EQ(gezeigt.back().Meldung, LoadStr(7296));
    EXPECT_TRUE(gezeigt.back().SchriftRot);
    EXPECT_EQ(grid()->model()->index(20, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(kvtest::abgeschnitteneZellen(*grid()), QStringList{}) << "the mark is read whole";
    // Skipping leaves the test at this point, so the checks of the screen above are made even
    // where the PDF tools are absent.
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    const QString pdf = dir.filePath(QStringLiteral("bearbeitet.pdf"));
    // Prints the form's own data, mark included, so paper and screen are compared from one source.
    kvtest::druckeProtokoll(gezeigt, pdf);
    const QString text = kvtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("nicht bis zum Ende lesbar"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(LoadStr(7296))) << qPrintable(text);
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("SignalsicherungProtokollUnvollstaendig"), 60);
}

} // namespace
