// The comment editor: its text as the comment file gives it, OK, cancel, the close box and
// clearing, the main window's menu entry, and the printout's pages, copies and collation.

#include "../printing/PrintFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/MessageHook.h"
#include "dialogs/EKommentar.h"
#include "printing/Printer.h"

#include "support/PdfTools.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include <QFile>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::DrawOp;
using kvtest::ofKind;
using kvtest::ScriptedMessageBoxes;
using kvtest::TRecordingPrinter;

namespace {

// Fills the comment editor with text, operates it through its buttons and its close box, and
// checks what the memo, the fake main window, the comment file and the printout then hold. The
// fixture owns one form, which is also the global FormKommentar, so the free functions that read
// and store a comment file work on the same text as the tests. Print tests set the text first,
// then the copies, and then print into a recorder or a PDF, where pages are told apart by their
// footer and first comment line. The global flag Ende is shared with the form and has to be false
// again when the next test starts.
class KommentarTest : public kvtest::PrintTest {
protected:
    // Declared before the form so it is destroyed after it: the form's own teardown still sees
    // Ende set, and the next test starts with it clear again.
    struct EndeReset {
        ~EndeReset() { Ende = false; }
    } endeReset;
    TFormKommentar form;
    // Found through the form, so it has to be declared after it. The form owns the memo; this is
    // only a borrowed pointer.
    QPlainTextEdit* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("EditMemo"));

    void SetUp() override
    {
        // The base fixture comes first. If one of the assertions below fails, googletest skips the
        // test body, so tests may use memo unchecked.
        PrintTest::SetUp();
        ASSERT_NE(memo, nullptr);
        ASSERT_EQ(FormKommentar, &form);
    }
    void TearDown() override
    {
        Ende = true; // hiding on the way out leaves the fake main window alone
        // Hidden before the base class tears down, while what the base fixture set up is still
        // there.
        form.hide();
        PrintTest::TearDown();
    }
    void click(const char* button)
    {
        // A missing button ends only this helper, not the calling test, which runs on with the
        // failure recorded. The button's handler has finished when click() returns.
        auto* b = form.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // "Zeile 1" .. "Zeile n"
    static QString numberedLines(int count)
    {
        QString text;
        // Every line gets its line end, the last one too, so the text holds exactly count lines; a
        // count of 0 gives an empty text.
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("Zeile %1\r\n").arg(i);
        return text;
    }
};

// Page number and first printed comment line of each printed page.
std::vector<std::pair<int, QString>> printedPages(const TRecordingPrinter& printer)
{
    // Anchored at the end, so only a text that closes with the page count matches: ", Seite 2 von
    // 3" gives page 2.
    static const QRegularExpression pageOf(QStringLiteral(", Seite (\\d+) von (\\d+)$"));
    std::vector<std::pair<int, QString>> result;
    for (int page = 0; page < int(printer.pages().size()); ++page) {
        // Stays -1 on a page without a footer, which then matches no expected page.
        int number = -1;
        QString first;
        for (const DrawOp& op : ofKind(printer, page, DrawOp::Text)) {
            const auto match = pageOf.match(op.text);
            if (match.hasMatch())
                number = match.captured(1).toInt();
            // The font tells comment lines from headline and footer. A page's leading empty lines
            // are passed over, because first is still empty after them.
            if (first.isEmpty() && op.font.name == QStringLiteral("Courier New"))
                first = op.text;
        }
        result.push_back({number, first});
    }
    return result;
}

} // namespace

TEST_F(KommentarTest, TheFormAsTheUserSeesIt)
{
    form.setText(QStringLiteral("Baustellenampel B 12\r\nFestzeit 90 s, Räumzeiten geprüft\r\n"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Programmkommentar"));
    EXPECT_EQ(form.size(), QSize(583, 273));
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (const char* name : {"ButtonOk", "ButtonAbbruch", "ButtonClear", "Panel1"})
        EXPECT_NE(form.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("ButtonClear"))->text(), QStringLiteral("Löschen"));
    EXPECT_EQ(memo->textCursor().position(), 0) << "the caret starts at the beginning";
    kvtest::saveScreenshot(&form, QStringLiteral("TFormKommentar"));
}

TEST_F(KommentarTest, TheMainWindowsMenuEntryShowsWhileTheEditorIsOpen)
{
    form.show();
    EXPECT_EQ(main.kommentarShown, 1);
    // Showing and hiding each refresh the status once, hence 1 here and 2 after the hide.
    EXPECT_EQ(main.statusRefreshes, 1);
    form.hide();
    EXPECT_EQ(main.kommentarHidden, 1);
    EXPECT_EQ(main.statusRefreshes, 2);

    form.show();
    // Set only after the second show, so that the hide alone runs under it; the count of hides
    // stays at 1.
    Ende = true;
    form.hide();
    EXPECT_EQ(main.kommentarHidden, 1) << "not while the program ends";
    Ende = false;

    // Without a main window the editor opens and closes all the same.
    setMainWindowServices(nullptr);
    form.show();
    form.hide();
}

TEST_F(KommentarTest, OkGivesTheLastLineItsLineEnd)
{
    struct Case {
        QString text, after;
    };
    // A missing line end is added, an existing one is not doubled, and an empty text stays empty
    // instead of becoming one blank line. The memo reports "\n" where the text was set with
    // "\r\n".
    const Case cases[] = {
        {"abc", "abc\n"}, {"", ""}, {"abc\r\n", "abc\n"}, {"a\r\nb", "a\nb\n"},
    };
    for (const Case& c : cases) {
        form.setText(c.text);
        form.show();
        click("ButtonOk");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(memo->toPlainText(), c.after) << c.text.toStdString();
    }
}

TEST_F(KommentarTest, CancelAndTheCloseBoxDropOrKeepTheEdits)
{
    form.setText(QStringLiteral("alt\r\n"));
    form.show();
    memo->setPlainText(QStringLiteral("neu"));
    click("ButtonAbbruch");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("alt\n"));

    {
        ScriptedMessageBoxes boxes;
        // Answer 7 is No, 6 further down is Yes.
        boxes.expect(14404, 7);
        form.show();
        memo->setPlainText(QStringLiteral("neu"));
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("alt\n")) << "no discards the edits";
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, 6);
        form.show();
        memo->setPlainText(QStringLiteral("neu"));
        form.close();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("neu\n")) << "yes keeps them as OK does";
    }
    {
        // Unchanged since it was shown, the close box asks nothing.
        ScriptedMessageBoxes boxes;
        // The memo still holds "neu\n" from the block before. Changes are measured from the latest
        // showing, not from the text first set, so nothing counts as edited.
        form.show();
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(boxes.shown().size(), 0u);
    }
    {
        // After the close box's question the next change asks again.
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, 7);
        form.show();
        memo->setPlainText(QStringLiteral("anders"));
        form.close();
        EXPECT_EQ(boxes.pending(), 0);
    }
}

TEST_F(KommentarTest, ClearAsksFirst)
{
    form.setText(QStringLiteral("Text\r\n"));
    form.show();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5200, 7);
        click("ButtonClear");
        // The text is untouched after No. Its closing line end opens no second, empty line.
        EXPECT_EQ(form.lines(), QStringList{QStringLiteral("Text")});
        EXPECT_EQ(boxes.shown().at(0).caption, QStringLiteral("Bitte bestätigen:"));
        EXPECT_EQ(boxes.shown().at(0).flags, MbYesNo | MbDefButton2) << "its safe answer is Nein";
    }
    ScriptedMessageBoxes boxes;
    boxes.expect(5200, 6);
    click("ButtonClear");
    EXPECT_TRUE(form.lines().isEmpty());
}

TEST_F(KommentarTest, CommentFileFillsAndTakesTheEditorsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plan.txt"));
    // The last line has no line end here, but the stored file below has one. The no-break space
    // becomes the single byte A0.
    form.setText(QStringLiteral("Zeile mit\u00a0festem Leerzeichen\r\n\r\nEnde"));
    ASSERT_TRUE(StoreKommentarPfad(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after \xa0 because the escape would otherwise take in the "fe" of
    // "festem" as further hex digits.
    EXPECT_EQ(file.readAll(), QByteArray("Zeile mit\xa0" "festem Leerzeichen\r\n\r\nEnde\r\n"));

    // A different text goes in first, so the check below can pass only if the file's text really
    // replaced it.
    form.setText(QStringLiteral("anderer Text"));
    ASSERT_TRUE(ReadKommentarPfad(path));
    EXPECT_EQ(form.lines(), (QStringList{QStringLiteral("Zeile mit\u00a0festem Leerzeichen"), QString(),
                                         QStringLiteral("Ende")}));

    // A failed read leaves no text of the previous data set.
    EXPECT_FALSE(ReadKommentarPfad(dir.filePath(QStringLiteral("fehlt.txt"))));
    EXPECT_TRUE(form.lines().isEmpty());
}

TEST_F(KommentarTest, PagesOfOneCopy)
{
    struct Case {
        QString text;
        int pages;
    };
    // A page holds 34 lines: 34 fit on one, 35 start a second, 68 fill two. Text of blank lines
    // alone counts as no page, like an empty one.
    const Case cases[] = {
        {numberedLines(34), 1}, {numberedLines(35), 2}, {numberedLines(68), 2}, {numberedLines(1), 1},
        {"\r\n\r\n\r\n", 0},     {"", 0},
    };
    for (const Case& c : cases) {
        form.setText(c.text);
        EXPECT_EQ(form.GetSeiten(), c.pages) << form.lines().size() << " lines";
    }
}

TEST_F(KommentarTest, CopiesPrintCollatedOrPageByPage)
{
    form.setText(numberedLines(40));
    ASSERT_EQ(form.GetSeiten(), 2);
    const QString one = QStringLiteral("Zeile 1"), two = QStringLiteral("Zeile 35");
    struct Case {
        bool collate;
        int copies;
        std::vector<std::pair<int, QString>> pages;
    };
    // Collated, whole copies follow each other (1 2 1 2 1 2); otherwise each page is repeated
    // before the next (1 1 1 2 2 2). A copy count of 0 still prints one copy.
    const Case cases[] = {
        {true, 3, {{1, one}, {2, two}, {1, one}, {2, two}, {1, one}, {2, two}}},
        {false, 3, {{1, one}, {1, one}, {1, one}, {2, two}, {2, two}, {2, two}}},
        {false, 0, {{1, one}, {2, two}}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so its pages are those of this one printout.
        TRecordingPrinter printer = TRecordingPrinter::a4(false);
        form.SetKopieen(c.collate, c.copies);
        form.Drucken(printer);
        EXPECT_EQ(printedPages(printer), c.pages) << c.collate << " " << c.copies;
    }
}

TEST_F(KommentarTest, LinesOfAPage)
{
    DataSetOrigin::setDirDaten(QStringLiteral("/daten/Plan.kvd"));
    // The last line has no line end and still counts: 37 lines, 34 on the first page and 3 on the
    // second.
    form.setText(numberedLines(36) + QStringLiteral("Größe Ω"));
    ASSERT_EQ(form.GetSeiten(), 2);
    form.SetKopieen(true, 1);
    TRecordingPrinter printer = TRecordingPrinter::a4(false);
    form.Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 2u);
    ASSERT_NE(printer.findText(0, QStringLiteral("Programmkommentar")), nullptr) << "the page's headline";
    EXPECT_NE(printer.findText(0, QStringLiteral("Projekt /daten/Plan.kvd")), nullptr);

    const int W = printer.pageWidth(), H = printer.pageHeight();
    const auto courier = [&](int page) {
        return printer.ops(page, [](const DrawOp& op) {
            return op.kind == DrawOp::Text && op.font.name == QStringLiteral("Courier New");
        });
    };
    const auto first = courier(0);
    ASSERT_EQ(first.size(), 34u);
    for (int z = 0; z < 34; ++z) {
        EXPECT_EQ(first[size_t(z)].text, QStringLiteral("Zeile %1").arg(z + 1));
        // The line step is cut to whole units before it is multiplied, so all lines are equally
        // far apart. With H = 2970 the step is 47, not 47.52, and line z = 2 lies at 255.42 + 94,
        // cut to 349; an uncut step would give 350.
        EXPECT_EQ(first[size_t(z)].from, QPoint(int(W * 0.085), int(H * 0.086 + z * int(H * 0.016)))) << z;
        EXPECT_EQ(first[size_t(z)].font.size, 10);
        EXPECT_FALSE(first[size_t(z)].font.bold);
    }
    const auto second = courier(1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].text, QStringLiteral("Zeile 35"));
    // The umlaut and the ß survive the code page, while Ω has no place in it and becomes a
    // question mark.
    EXPECT_EQ(second[2].text, QStringLiteral("Größe ?")) << "printed as the code page holds it";
    EXPECT_LT(second[2].from.y() + second[2].textSize.height(), int(H * 0.651)) << "above the info block";
}

TEST_F(KommentarTest, PrintedIntoAPdf)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    DataSetOrigin::setDirDaten(QStringLiteral("/daten/Plan.kvd"));
    // Three lines, the blank one included, plus 40 make 43, so one copy still takes two pages.
    form.setText(QStringLiteral("Kommentar zur Baustellenampel\r\n\r\nFestzeitprogramm 1: Umlauf 90 s\r\n") +
                 numberedLines(40));
    const int pages = form.GetSeiten();
    ASSERT_EQ(pages, 2);
    form.SetKopieen(false, 2);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kommentar.pdf"));
    {
        // The block destroys the printer and then its writer before the file is examined. Drucken
        // only adds pages; the caller begins and ends the document around it.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        form.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    // Two pages in two copies. The footers count the pages of one copy, so each of them appears
    // twice.
    EXPECT_EQ(kvtest::pdfPageCount(file), 4);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_EQ(text.count(QStringLiteral("Seite 1 von 2")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Seite 2 von 2")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Festzeitprogramm 1: Umlauf 90 s")));
    EXPECT_TRUE(kvtest::pdfFonts(file).contains(QStringLiteral("LiberationMono")));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("TFormKommentar_Druck"), 60).isEmpty());
}
