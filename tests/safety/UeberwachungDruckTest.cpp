#include "printing/PrintFixture.h"

#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"
#include "printing/Printer.h"
#include "safety/UeberwachungDruck.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class UeberwachungDruckTest : public kvtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        DefAlleSaetze();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 7;
        AD.phasenzahl = 1;
        DefUeber();
        // Every flag clear, so each case sets only what it looks at.
        UEBER_TYP& u = UEBERWACHUNGEN;
        std::memset(u.RotADef, 0, offsetof(UEBER_TYP, UlaUe) - offsetof(UEBER_TYP, RotADef));
        std::memset(u.RotAus, 0, offsetof(UEBER_TYP, Reserve1) - offsetof(UEBER_TYP, RotAus));
    }
    // The card rows of the report (the heading lines never start with "Karte").
    static QStringList kartenZeilen()
    {
        QStringList zeilen;
        for (const QString& z : TUeberwachungDruck::Bericht()) {
            if (z.startsWith(QStringLiteral("Karte : ")))
                zeilen << z;
        }
        return zeilen;
    }
};

// Each flag puts its tick at its own fixed character position, under its heading.
TEST_F(UeberwachungDruckTest, TicksAtTheirColumns)
{
    using F = uint8_t (UEBER_TYP::*)[12][32][4];
    struct Fall {
        const char* name;
        F feld;
        int spalte;
        const char* kopf;
    } faelle[] = {
        {"red A", &UEBER_TYP::RotADef, 13, "Rot A"},        {"red B", &UEBER_TYP::RotBDef, 21, "Rot B"},
        {"amber", &UEBER_TYP::GelbDef, 55, "Gelb"},         {"green", &UEBER_TYP::GruenDef, 62, "Grün"},
        {"status red A", &UEBER_TYP::RotAStatus, 84, "Rot A"}, {"status red B", &UEBER_TYP::RotBStatus, 92, "Rot B"},
        {"status amber", &UEBER_TYP::GelbStatus, 100, "Gelb"}, {"status green", &UEBER_TYP::GruenStatus, 107, "Grün"},
    };
    const QStringList leer = kartenZeilen();
    ASSERT_EQ(leer.size(), 1);
    EXPECT_EQ(leer[0].trimmed(), QStringLiteral("Karte :  1"));
    const QString kopf = TUeberwachungDruck::Bericht().filter(QStringLiteral("Rotlampenfehlermeldung")).value(0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        (UEBERWACHUNGEN.*f.feld)[0][0][0] = 1;
        const QString z = kartenZeilen().value(0);
        EXPECT_EQ(z.indexOf(u'X'), f.spalte) << z.toStdString();
        EXPECT_EQ(z.count(u'X'), 1);
        const QString wort = QString::fromUtf8(f.kopf);
        EXPECT_LE(kopf.lastIndexOf(wort, f.spalte), f.spalte);
        EXPECT_GE(kopf.lastIndexOf(wort, f.spalte) + wort.size(), f.spalte);
        (UEBERWACHUNGEN.*f.feld)[0][0][0] = 0;
    }
    UEBERWACHUNGEN.UlaUe[0][0] = 0;
    EXPECT_EQ(kartenZeilen().value(0).indexOf(u'X'), 69) << "the blind-module adaptation";
    EXPECT_EQ(kartenZeilen().value(0).size(), 108);
}

// The red report piece appears only with both red outputs monitored.
TEST_F(UeberwachungDruckTest, RedReportPiece)
{
    struct Fall {
        const char* name;
        bool A, B, oder;
        const char* stueck;
    } faelle[] = {
        {"red A only", true, false, true, "                            "},
        {"or", true, true, true, "     Rot A oder Rot B defekt"},
        {"and", true, true, false, "     Rot A und Rot B defekt "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UEBERWACHUNGEN.RotADef[0][0][0] = f.A;
        UEBERWACHUNGEN.RotBDef[0][0][0] = f.B;
        UEBERWACHUNGEN.RotDefOder[0][0][0] = f.oder;
        EXPECT_EQ(kartenZeilen().value(0).mid(22, 28), QString::fromUtf8(f.stueck));
    }
}

// The fault-shutdown lines name the selected cards within the card count, joined by the
// colour's logic.
TEST_F(UeberwachungDruckTest, ShutdownLines)
{
    UEBER_TYP& u = UEBERWACHUNGEN;
    u.Kartenzahl[0] = 3;
    for (int p = 0; p < 12; ++p) {
        u.RotAus[p][0][0] = u.RotAus[p][0][2] = 1;
        u.RotAusOder[p][0] = 1;
        u.GelbAus[p][0][1] = u.GelbAus[p][0][2] = 1;
        u.GelbAusOder[p][0] = 0;
        u.GruenAus[p][0][3] = 1; // beyond the card count
    }
    const QStringList b = TUeberwachungDruck::Bericht();
    EXPECT_TRUE(b.contains(QStringLiteral("Rot   : Karte 1 oder Karte 3")));
    EXPECT_TRUE(b.contains(QStringLiteral("Gelb  : Karte 2 und Karte 3")));
    EXPECT_TRUE(b.contains(QStringLiteral("Grün  : Keine")));
    EXPECT_EQ(kartenZeilen().size(), 3);
}

// A KSL 12 switches the controller off per colour of a group's one card: each colour's line
// says whether it does, in every printed program, and a second card's flags are never read.
TEST_F(UeberwachungDruckTest, KSL12ShutdownLines)
{
    AGD.ATyp = ATypKSL12MasterSlave;
    AD.phasenzahl = 12;
    UEBER_TYP& u = UEBERWACHUNGEN;
    for (int g = 0; g < 12; ++g)
        u.Kartenzahl[g] = 1;
    u.GelbDef[1][0][0] = 1; // twelve programs are printed
    u.RotAus[0][0][0] = 1;
    u.GruenAus[11][11][0] = 1; // the last group of the last program
    u.GelbAus[0][0][1] = 1;    // a second card the type does not have
    const QStringList b = TUeberwachungDruck::Bericht();
    ASSERT_EQ(b.filter(QStringLiteral("Fehlerabschaltung Steuerung")).size(), 12 * 12);
    const qsizetype erste = b.indexOf(QStringLiteral("Fehlerabschaltung Steuerung"));
    EXPECT_EQ(b.mid(erste + 2, 3), (QStringList{QStringLiteral("Rot   : Ja"), QStringLiteral("Gelb  : Nein"),
                                                 QStringLiteral("Grün  : Nein")}));
    const qsizetype letzte = b.lastIndexOf(QStringLiteral("Fehlerabschaltung Steuerung"));
    EXPECT_EQ(b.mid(letzte + 2, 3), (QStringList{QStringLiteral("Rot   : Nein"), QStringLiteral("Gelb  : Nein"),
                                                  QStringLiteral("Grün  : Ja")}));
    EXPECT_EQ(b.filter(QStringLiteral(": Ja")).size(), 2);
    EXPECT_TRUE(b.filter(QStringLiteral("Karte ")).isEmpty()) << "a KSL 12 names no cards";
}

// 34 lines a page; a block never starts at the bottom of one page and continues on the
// next. After the 15 legend lines a 21-line block (4 cards and a program heading) goes to
// page 2; a block that ends on line 34 leaves the next one at the top without blanks.
TEST_F(UeberwachungDruckTest, PageBreaks)
{
    UEBER_TYP& u = UEBERWACHUNGEN;
    u.GelbDef[5][0][0] = 1; // twelve programs are printed
    AD.phasenzahl = 3;
    u.Kartenzahl[0] = 4; // 21 lines with the program heading
    u.Kartenzahl[1] = 2; // 16 lines
    u.Kartenzahl[2] = 1; // 15 lines
    const QStringList b = TUeberwachungDruck::Bericht();
    auto leer = [&b](int von, int bis) {
        for (int i = von; i <= bis; ++i)
            EXPECT_EQ(b[i], QStringLiteral(" ")) << i;
    };
    leer(15, 33);
    EXPECT_EQ(b[36], QStringLiteral("Programm :  1"));
    leer(55, 67);
    EXPECT_TRUE(b[70].startsWith(QStringLiteral("Gruppe   :  2 ")));
    EXPECT_TRUE(b[86].startsWith(QStringLiteral("Gruppe   :  3 ")));
    leer(99, 101);
    EXPECT_EQ(b[104], QStringLiteral("Programm :  2"));

    // One program, blocks of 17 lines: the second leaves two blanks on page 1, the third
    // fills page 2 exactly, and the fourth starts page 3 without blanks.
    std::memset(u.GelbDef, 0, sizeof u.GelbDef);
    AD.phasenzahl = 4;
    u.Kartenzahl[0] = u.Kartenzahl[1] = u.Kartenzahl[2] = u.Kartenzahl[3] = 3;
    const QStringList c = TUeberwachungDruck::Bericht();
    ASSERT_EQ(c.size(), 85);
    EXPECT_TRUE(c[17].startsWith(QStringLiteral("Gruppe   :  1 ")));
    EXPECT_EQ(c[31], QStringLiteral("Grün  : Keine"));
    EXPECT_EQ(c[32], QStringLiteral(" "));
    EXPECT_EQ(c[33], QStringLiteral(" "));
    EXPECT_TRUE(c[36].startsWith(QStringLiteral("Gruppe   :  2 ")));
    EXPECT_TRUE(c[53].startsWith(QStringLiteral("Gruppe   :  3 ")));
    EXPECT_EQ(c[67], QStringLiteral("Grün  : Keine"));
    EXPECT_TRUE(c[70].startsWith(QStringLiteral("Gruppe   :  4 ")));
}

// Without active groups the 48/24 family prints the legend only; the other types print
// nothing, not even a page.
TEST_F(UeberwachungDruckTest, NoActiveGroup)
{
    AD.phasenzahl = 0;
    EXPECT_EQ(TUeberwachungDruck::Bericht().size(), 15);
    AGD.ATyp = ATypKSL12Master;
    EXPECT_TRUE(TUeberwachungDruck::Bericht().isEmpty());
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    TUeberwachungDruck druck;
    druck.Drucken(printer);
    EXPECT_TRUE(printer.pages().front().empty());
}

// Copies collated print 1, 2, 1, 2; not collated 1, 1, 2, 2. The lines stand at the text
// column, the group headings bold, a program heading also underlined.
TEST_F(UeberwachungDruckTest, CopiesAndBoldLines)
{
    AD.phasenzahl = 2;
    UEBERWACHUNGEN.Kartenzahl[0] = UEBERWACHUNGEN.Kartenzahl[1] = 4;
    struct Fall {
        bool collate;
        std::vector<int> folge;
    } faelle[] = {{true, {1, 2, 1, 2}}, {false, {1, 1, 2, 2}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.collate);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        TUeberwachungDruck druck;
        druck.SetKopieen(f.collate, 2);
        druck.Drucken(printer);
        std::vector<int> folge;
        for (size_t s = 0; s < printer.pages().size(); ++s)
            folge.push_back(printer.findText(int(s), QStringLiteral("----- Legende -----")) ? 1 : 2);
        EXPECT_EQ(folge, f.folge);
    }

    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    TUeberwachungDruck druck;
    druck.SetKopieen(false, 0);
    druck.Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 2u);
    const QStringList bericht = TUeberwachungDruck::Bericht();
    const kvtest::DrawOp* karte = printer.findText(0, bericht[23]);
    ASSERT_NE(karte, nullptr);
    EXPECT_TRUE(bericht[23].startsWith(QStringLiteral("Karte :  1")));
    EXPECT_FALSE(karte->font.bold);
    EXPECT_EQ(karte->font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(karte->font.size, 10);
    const int H = printer.pageHeight();
    EXPECT_EQ(karte->from, QPoint(int(printer.pageWidth() * 0.11), int(H * 0.086 + 23 * int(H * 0.016))));
    const auto gruppe = printer.ops(1, [](const kvtest::DrawOp& op) {
        return op.kind == kvtest::DrawOp::Text && op.text.startsWith(QStringLiteral("Gruppe   :  2"));
    });
    ASSERT_EQ(gruppe.size(), 1u);
    EXPECT_TRUE(gruppe[0].font.bold);
    EXPECT_FALSE(gruppe[0].font.underline);

    UEBERWACHUNGEN.GelbDef[5][0][0] = 1;
    kvtest::TRecordingPrinter zwoelf = kvtest::TRecordingPrinter::a4(true);
    druck.Drucken(zwoelf);
    const kvtest::DrawOp* programm = zwoelf.findText(1, QStringLiteral("Programm :  1"));
    ASSERT_NE(programm, nullptr);
    EXPECT_TRUE(programm->font.bold);
    EXPECT_TRUE(programm->font.underline);
}

// Into a PDF: the ticks stand at their fixed character positions, as the fixed-pitch font
// keeps them.
TEST_F(UeberwachungDruckTest, PdfKeepsTheColumns)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    AD.phasenzahl = 2;
    UEBER_TYP& u = UEBERWACHUNGEN;
    u.Kartenzahl[1] = 2;
    for (int p = 0; p < 12; ++p) {
        u.RotADef[p][1][0] = u.RotBDef[p][1][0] = u.RotDefOder[p][1][0] = 1;
        u.GruenStatus[p][1][1] = 1;
        u.RotAus[p][1][0] = u.RotAus[p][1][1] = 1;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ueberwachung.pdf"));
    {
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        TUeberwachungDruck druck;
        druck.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    EXPECT_TRUE(kvtest::pdfFonts(file).contains(QStringLiteral("LiberationMono")));
    // Read back on a grid of the font's 6-point pitch, a character a column.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QStringLiteral("6"), file, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList zeilen = text.split(u'\n');
    QString kopf, karte1, karte2;
    for (const QString& z : zeilen) {
        if (z.contains(QStringLiteral("Rotlampenfehlermeldung")) && kopf.isEmpty())
            kopf = z;
        if (z.contains(QStringLiteral("Rot A oder Rot B defekt")))
            karte1 = z;
        if (z.contains(QStringLiteral("Karte :  2")))
            karte2 = z;
    }
    ASSERT_FALSE(kopf.isEmpty());
    ASSERT_FALSE(karte1.isEmpty());
    ASSERT_FALSE(karte2.isEmpty());
    const int links = karte1.indexOf(QStringLiteral("Karte"));
    EXPECT_EQ(kopf.indexOf(QStringLiteral("Rot A")) - links, 11);
    EXPECT_EQ(karte1.indexOf(u'X') - links, 13);
    EXPECT_EQ(karte2.lastIndexOf(u'X') - karte2.indexOf(QStringLiteral("Karte")), 107);
    EXPECT_TRUE(text.contains(QStringLiteral("Rot   : Karte 1 und Karte 2")));
    kvtest::pdfPageToScreenshot(file, 2, QStringLiteral("UeberwachungDruck_Seite2"));
}

} // namespace
