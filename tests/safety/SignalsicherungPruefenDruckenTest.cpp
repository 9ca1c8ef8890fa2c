/*
 * Checks the printed safety-test protocol by drawing it onto a recording printer and looking at
 * the texts, positions and colours it noted. The tests build a protocol with numbered checks and
 * findings, so the text of a line tells its index and whether it failed. Paging, copies, layout,
 * the type names and the red of failed findings are covered this way. The last test prints a real
 * PDF and counts red pixels in the rendered page, which shows that the colour also survives the
 * way through the PDF.
 */
#include "printing/PrintFixture.h"
#include "safety/ProtokollPdf.h"

#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "model/AuswertungData.h"
#include "printing/Printer.h"
#include "safety/SignalsicherungPruefenDrucken.h"
#include "text/Texts.h"

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

AuswertungDataVector protokoll(int zeilen)
{
    AuswertungDataVector v;
    v.Standort1 = QStringLiteral("Hauptstraße");
    v.Standort2 = QStringLiteral("Nord");
    v.Auftraggeber = QStringLiteral("Stadt Ölbach");
    v.Anlagentyp = 3;
    v.Programmname = QStringLiteral("K 17");
    v.Protokollnummer = QStringLiteral("0042");
    v.DateiName = QStringLiteral("/daten/k17.kvs");
    for (int i = 0; i < zeilen; ++i)
        v.AddDGAuswertung(QStringLiteral("Prüfung %1").arg(i), QStringLiteral("Befund %1").arg(i), i % 3 == 1);
    return v;
}

// Both helpers pick texts out by their wording, so other printed texts must not begin with
// "Prüfung " or contain ", Seite ".
class SignalsicherungPruefenDruckenTest : public kvtest::PrintTest {
protected:
    // The checks printed on each page, in order.
    static std::vector<QStringList> pruefungen(const kvtest::TRecordingPrinter& p)
    {
        std::vector<QStringList> seiten;
        for (size_t s = 0; s < p.pages().size(); ++s) {
            QStringList z;
            for (const QString& t : p.texts(int(s)))
                if (t.startsWith(QStringLiteral("Prüfung ")))
                    z << t;
            // A page without checks still adds an empty list, which keeps the index equal to the
            // page and the size equal to the page count.
            seiten.push_back(z);
        }
        return seiten;
    }
    static QStringList fuesse(const kvtest::TRecordingPrinter& p)
    {
        QStringList f;
        // The 2 skips the comma and the space, so a text ending in ", Seite 1 von 2" yields "Seite
        // 1 von 2".
        for (size_t s = 0; s < p.pages().size(); ++s)
            for (const QString& t : p.texts(int(s)))
                if (t.contains(QStringLiteral(", Seite ")))
                    f << t.mid(t.indexOf(QStringLiteral(", Seite ")) + 2);
        return f;
    }
};

TEST_F(SignalsicherungPruefenDruckenTest, TwentySixLinesAPage)
{
    // The bounds count from 0 and include both ends: 30 to 35 gives 35 - 30 + 1 = 6 lines, and -1
    // as the end means up to the last line. Page numbers refer to the printed range, not to the
    // whole protocol. Each copy starts on a new page and counts from 1 again, so 27 lines twice
    // make four pages of 26, 1, 26 and 1 lines.
    const struct {
        const char* name;
        int zeilen, von, bis, kopien;
        std::vector<int> proSeite;
        QStringList fuesse;
    } faelle[] = {
        {"26 lines", 26, 0, -1, 1, {26}, {QStringLiteral("Seite 1 von 1")}},
        {"27 lines", 27, 0, -1, 1, {26, 1}, {QStringLiteral("Seite 1 von 2"), QStringLiteral("Seite 2 von 2")}},
        {"lines 30 to 35 of 100", 100, 30, 35, 1, {6}, {QStringLiteral("Seite 1 von 1")}},
        {"two copies", 27, 0, -1, 2, {26, 1, 26, 1},
         {QStringLiteral("Seite 1 von 2"), QStringLiteral("Seite 2 von 2"), QStringLiteral("Seite 1 von 2"),
          QStringLiteral("Seite 2 von 2")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto p = kvtest::TRecordingPrinter::a4(true);
        SignalsicherungPruefenDrucken druck(nullptr, f.von, f.bis);
        druck.SetKopieen(false, f.kopien);
        druck.Drucken(p, protokoll(f.zeilen));
        const auto seiten = pruefungen(p);
        // Has to stop the test on a mismatch, since the loop below indexes both vectors with the
        // same s.
        ASSERT_EQ(seiten.size(), f.proSeite.size());
        for (size_t s = 0; s < seiten.size(); ++s)
            EXPECT_EQ(seiten[s].size(), f.proSeite[s]) << "page " << s + 1;
        EXPECT_EQ(seiten.front().front(), QStringLiteral("Prüfung %1").arg(f.von));
        EXPECT_EQ(fuesse(p), f.fuesse);
        EXPECT_TRUE(p.texts(0).contains(QStringLiteral("Projekt /daten/k17.kvs")));
    }

    auto leer = kvtest::TRecordingPrinter::a4(true);
    SignalsicherungPruefenDrucken druck(nullptr);
    druck.Drucken(leer, protokoll(0));
    // The recorder holds one page even then, so the page count alone proves nothing and the page's
    // drawing operations are checked as well.
    ASSERT_EQ(leer.pages().size(), 1u);
    EXPECT_TRUE(leer.pages()[0].empty()) << "an empty protocol prints nothing";
}

// Positions are fractions of the page size cut to whole units. Lines start at 0.1 of the height
// and are 0.02 apart, so 26 of them end near 0.1 + 26 * 0.02 = 0.62, above the info block at
// 0.651.
TEST_F(SignalsicherungPruefenDruckenTest, LinesAndInfoBlockWhereTheLayoutPutsThem)
{
    auto p = kvtest::TRecordingPrinter::a4(true);
    SignalsicherungPruefenDrucken druck(nullptr);
    AuswertungDataVector v = protokoll(3);
    v.IstSimu = true;
    druck.Drucken(p, v);
    const int B = p.pageWidth(), H = p.pageHeight();
    const kvtest::DrawOp* erste = p.findText(0, QStringLiteral("Prüfung 0"));
    const kvtest::DrawOp* befund = p.findText(0, QStringLiteral("Befund 0"));
    const kvtest::DrawOp* zweite = p.findText(0, QStringLiteral("Prüfung 1"));
    // findText() gives a pointer that is dereferenced below, so a missing text has to end the test
    // here.
    ASSERT_TRUE(erste && befund && zweite);
    EXPECT_EQ(erste->from, QPoint(int(B * 0.088), int(H * 0.1)));
    EXPECT_EQ(befund->from, QPoint(int(B * 0.6), int(H * 0.1)));
    // The step is cut on its own. int(H * 0.12) - int(H * 0.1) could differ from it by one.
    EXPECT_EQ(zweite->from.y() - erste->from.y(), int(H * 0.02));
    EXPECT_FALSE(erste->font.bold);
    EXPECT_NE(p.findText(0, LoadStr(13400)), nullptr);

    // The list is searched for whole entries, so each label and value has to be drawn as a text of
    // its own.
    const QStringList texte = p.texts(0);
    for (const char* t : {"Standort:", "Auftraggeber:", "Anlagetyp:", "Programmname:", "Protokollnummer:",
                          "Test ausgeführt am:", "KSL 48 (Simulation)", "0042"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    // The value column stands where the table text puts it, not at the frame's default.
    const kvtest::DrawOp* client = p.findText(0, QStringLiteral("Stadt Ölbach"));
    ASSERT_NE(client, nullptr);
    // The two parts are cut separately, and the second is calculated in float. At a width of 2490
    // this gives 176 + 313 = 489, whereas cutting 0.197 of the width once would give 490.
    EXPECT_EQ(client->from.x(), int(B * 0.071) + int(float(B) * 0.126f));
    EXPECT_GE(client->from.y(), int(H * 0.651));
}

// The check text of the failed line stays black as well; red is reserved for its finding.
TEST_F(SignalsicherungPruefenDruckenTest, OnlyTheFindingOfAFailedCheckIsRed)
{
    auto p = kvtest::TRecordingPrinter::a4(true);
    SignalsicherungPruefenDrucken druck(nullptr);
    druck.Drucken(p, protokoll(3));
    EXPECT_EQ(p.findText(0, QStringLiteral("Befund 1"))->font.colour, QColor(Qt::red));
    for (const char* t : {"Prüfung 1", "Prüfung 0", "Befund 0", "Befund 2", "Prüfung 2"})
        EXPECT_EQ(p.findText(0, QString::fromUtf8(t))->font.colour, QColor(Qt::black)) << t;
    // Goes over the remaining texts too, such as the head and the info block, which need not be
    // black but must not be red.
    for (const QString& t : p.texts(0)) {
        if (t != QStringLiteral("Befund 1")) {
            EXPECT_NE(p.findText(0, t)->font.colour, QColor(Qt::red)) << qPrintable(t);
        }
    }
}

// Types 0 and 6 have no name and give "unbekannt"; the simulation suffix is appended to that as
// well.
TEST_F(SignalsicherungPruefenDruckenTest, TypeTexts)
{
    const struct {
        int typ;
        bool simu;
        const char* text;
    } faelle[] = {{3, false, "KSL 48"}, {4, false, "KSL 12"}, {5, false, "KSL 12 Master und Slave"}, {7, false, "KSL 24"},
                  {6, false, "unbekannt"}, {0, false, "unbekannt"}, {3, true, "KSL 48 (Simulation)"},
                  {6, true, "unbekannt (Simulation)"}};
    for (const auto& f : faelle)
        EXPECT_EQ(SignalsicherungPruefenDrucken::getAnlageTyp(f.typ, f.simu), QString::fromUtf8(f.text)) << f.typ;
    // The longest of them is printed whole in its cell.
    auto p = kvtest::TRecordingPrinter::a4(true);
    SignalsicherungPruefenDrucken druck(nullptr);
    AuswertungDataVector v = protokoll(1);
    v.Anlagentyp = 5;
    v.IstSimu = true;
    druck.Drucken(p, v);
    // Matches only if the text was drawn in one piece; broken over two lines it would be two
    // entries.
    EXPECT_TRUE(p.texts(0).contains(QStringLiteral("KSL 12 Master und Slave (Simulation)"))) << qPrintable(p.texts(0).join(u'|'));
}

// On paper as well: red pixels only right of the finding column's start.
TEST_F(SignalsicherungPruefenDruckenTest, PdfRedOnlyInTheFindingColumn)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("protokoll.pdf"));
    // The writer is local to the call, so the file is finished before the tools read it. 27 lines
    // are one more than a page holds, hence two pages.
    kvtest::druckeProtokoll(protokoll(27), file);
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    const QString text = kvtest::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Protokollausdruck Test Signalsicherung")));
    // Index 25 is the 26th line, the last one on the first page.
    EXPECT_TRUE(text.contains(QStringLiteral("Befund 25")));
    const QString png = kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("SignalsicherungPruefenDrucken"), 100);
    ASSERT_FALSE(png.isEmpty());
    const QImage bild(png);
    ASSERT_FALSE(bild.isNull());
    int rotLinks = 0, rotRechts = 0;
    // The finding column starts at 0.6 of the width; two pixels are allowed for rounding and
    // smoothed edges. A width of 827 gives 496 - 2 = 494.
    const int grenze = int(bild.width() * 0.6) - 2;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // Counts strong red only: black text fails on the red part, white paper and pale edge
            // pixels on green and blue.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++(x < grenze ? rotLinks : rotRechts);
        }
    EXPECT_EQ(rotLinks, 0);
    // Without this the test would also pass on a page with no red at all.
    EXPECT_GT(rotRechts, 0);
}

} // namespace
