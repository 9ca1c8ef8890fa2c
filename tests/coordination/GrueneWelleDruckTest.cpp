/*
 * Checks the printout of TGrueneWelleDruck at two levels: the texts it hands to a recording
 * printer, compared blank by blank, and the text read back from a real PDF. The data come from the
 * globals AD and PD, while AGD's type and firmware version decide how many pages and program
 * columns appear. The first page holds the coordination data and, from firmware 6 on in these
 * cases, a second holds the protocol mode. AGD therefore has to be set before each print.
 */
#include "../inputs/EditorFixture.h"

#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "coordination/GrueneWelleDruck.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GrueneWelleDruckTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 6;
    }
    static void drucken(kvtest::TRecordingPrinter& p, bool collate, int copies)
    {
        // A new object for each print, so no copy setting carries over from an earlier call.
        TGrueneWelleDruck druck;
        druck.SetKopieen(collate, copies);
        druck.Drucken(p);
    }
    // Each page as 1 or 2 (the second page holds the protocol mode).
    static QString reihenfolge(bool collate, int copies)
    {
        // Each call records into its own printer, so the string describes a single print job, such
        // as "1212" for two collated copies.
        kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
        drucken(p, collate, copies);
        QString out;
        for (int page = 0; page < int(p.pages().size()); ++page)
            out += p.texts(page).contains(QStringLiteral("Protokollmodus Funkuhr")) ? u'2' : u'1';
        return out;
    }
    static QString pdf(const QTemporaryDir& dir, const QString& name)
    {
        const QString file = dir.filePath(name);
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        // Drucken is bracketed by beginDoc and endDoc here, so the document is finished before its
        // path goes back to the caller.
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        TGrueneWelleDruck druck;
        druck.SetKopieen(true, 1);
        druck.Drucken(printer);
        EXPECT_TRUE(printer.endDoc());
        return file;
    }
};

} // namespace

TEST_F(GrueneWelleDruckTest, PageOrdersCollatedAndNot)
{
    // Collated copies repeat the whole set, 1212; otherwise each page is repeated before the next,
    // 1122. With a single page both orders look alike, and a count of 0 still prints one set.
    const struct {
        const char* name;
        int version;
        bool collate;
        int copies;
        const char* seiten;
    } rows[] = {
        {"firmware 5 prints one page per copy, collated regardless", 5, false, 2, "11"},
        {"firmware 6 collated", 6, true, 2, "1212"},
        {"firmware 6 not collated", 6, false, 2, "1122"},
        {"no copies print one", 6, false, 0, "12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AGD.KSLVersion = uint8_t(row.version);
        EXPECT_EQ(reihenfolge(row.collate, row.copies), QString::fromLatin1(row.seiten));
    }
}

TEST_F(GrueneWelleDruckTest, LinesAlignEachValueUnderItsProgram)
{
    // Values are printed with three digits in the column of their program: PD[0] gives 007 under
    // program 1, PD[5] gives 030 under program 6.
    PD[0].anforderzeit1 = 7;
    PD[1].anforderzeit1 = 120;
    PD[5].syncp2 = 30;
    AD.fehla1 = 3;
    AD.SynAus2 = 12;
    AD.FSyn1 = 155; // the fixed continue time prints nothing
    // The value 27 is 16 + 8 + 2 + 1, which marks four of the five evaluation columns and leaves
    // the third blank. FSyn1 is 128 + 27 and shows the same four marks; FSynDCF with 4 fills just
    // the third column.
    AD.FSyn2 = 27;
    AD.FSynDCF = 4;
    AD.BeiSYN1 = 0;
    // No listed method has the value 0; the printout then names the first one, the text the
    // Funkuhr dialog shows for 1.
    AD.RueckRechen = 0;
    kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
    drucken(p, true, 1);
    const QStringList t = p.texts(0);
    // The blanks belong to the expectation: each number has to stand under its program, so a
    // changed width fails here.
    EXPECT_TRUE(t.contains(QStringLiteral("Programm:               1    2    3    4    5    6   ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Synpunkt   1        : 007  120  000  000  000  000  ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Synausgang 2        : 000  000  000  000  000  030  ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rückrechenverfahren : Jahresanfang (Siemens 2)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Automatische Brücke Syn Eingang 1 nach :   3 mal fehlen")));
    EXPECT_TRUE(t.contains(QStringLiteral("Dauer Ausgabe Syn 2 : 12 s")));
    const QString eingang1 = QStringLiteral("Eingang 1 (Klemmen) :     x         x               x       x          ");
    const QString eingang2 = QStringLiteral("Eingang 2 (Klemmen) :     x         x               x       x         x");
    EXPECT_TRUE(t.contains(eingang1));
    EXPECT_TRUE(t.contains(eingang2));
    EXPECT_TRUE(t.contains(QStringLiteral("Eingang Funkuhr     :                        x                        x")));
}

TEST_F(GrueneWelleDruckTest, PdfTextForFirmware5And6And12Columns)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Each table gets its own hundred and each program its own unit, so a number found in the text
    // tells both: 205 is the offset of program 6.
    for (int p = 0; p < 12; ++p) {
        PD[p].weiterzeit1 = 100 + p;
        AD.ProgVersatz[p] = 200 + p;
        AD.FUPManUmlauf[p] = uint16_t(300 + p);
    }
    AD.RueckRechen = 3;
    AD.FUPBetriebsart = 1;
    AD.FUPUmlauf = 2;
    // Twelve columns appear for the 48 family at firmware 7; the other type keeps six even at 9.
    // The second page depends on the version alone in these rows.
    const struct {
        const char* name;
        int typ, version;
        int seiten, spalten;
    } rows[] = {
        {"firmware 5", ATypKSL48, 5, 1, 6},
        {"firmware 6", ATypKSL48, 6, 2, 6},
        {"firmware 7 of the 48 family", ATypKSL48, 7, 2, 12},
        {"another type at firmware 9", ATypKSL3900, 9, 2, 6},
    };
    // Declared outside the loop because the directory and the files in it are removed when it is
    // destroyed.
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AGD.ATyp = row.typ;
        AGD.KSLVersion = uint8_t(row.version);
        const QString file = pdf(dir, QStringLiteral("GrueneWelle%1_%2.pdf").arg(row.typ).arg(row.version));
        if (row.version == 7)
            kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("GrueneWelleDruck"));
        // With the layout kept, so the lines come in the order they stand on the page.
        const QStringList seiten = kvtest::pdfText(file).split(u'\f', Qt::SkipEmptyParts);
        // A form feed ends each PDF page, so the parts are the pages. The check has to stop the
        // test on a mismatch, as the pages are indexed below.
        ASSERT_EQ(seiten.size(), row.seiten);
        // Runs of blanks shrink to one, so the expected texts need not repeat the column spacing.
        const QString seite1 = seiten[0].simplified();
        EXPECT_TRUE(seite1.contains(QStringLiteral("Funkuhr / Grüne Welle")));
        QString weiter = QStringLiteral("Weiterzeit 1 :");
        for (int p = 0; p < row.spalten; ++p)
            weiter += QStringLiteral(" %1").arg(100 + p);
        // The next label is part of the search text, which proves that the row ends after its last
        // column: a seventh number after 105 would break the match.
        EXPECT_TRUE(seite1.contains(weiter + QStringLiteral(" Syn Verz."))) << qPrintable(seite1);
        const bool versatz = row.version > 5;
        EXPECT_EQ(seite1.contains(QStringLiteral("Versatzzeit : 200")), versatz);
        EXPECT_EQ(seite1.contains(QStringLiteral("Rückrechenverfahren : Tagesbeginn")), versatz);
        EXPECT_EQ(seite1.contains(QStringLiteral("Notprog. Versatz")), versatz) << qPrintable(seite1);
        if (row.seiten == 2) {
            const QString seite2 = seiten[1].simplified();
            EXPECT_TRUE(seite2.contains(QStringLiteral("Betriebsart: Manuell Umlaufzeit : Feste Umlaufzeit senden")));
            // 311 is 300 + 11, the cycle time of program 12, and can be there only if twelve
            // columns are printed.
            EXPECT_EQ(seite2.contains(QStringLiteral("311")), row.spalten == 12);
            EXPECT_TRUE(seite2.contains(QStringLiteral("Umlaufzeit: 300 301 302 303 304 305")));
        }
    }
}

TEST_F(GrueneWelleDruckTest, ProtocolModeWithoutCycleChoiceEndsAfterItsModeLine)
{
    for (const int8_t art : {int8_t(2), int8_t(3)}) {
        SCOPED_TRACE(art);
        AD.FUPBetriebsart = art;
        // Mode 1 prints a line for this choice, as the PDF test shows; setting it here proves that
        // modes 2 and 3 leave it out although a value is stored.
        AD.FUPUmlauf = 2;
        kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
    drucken(p, true, 1);
        ASSERT_EQ(p.pages().size(), 2u);
        const QStringList t = p.texts(1);
        EXPECT_TRUE(t.contains(QStringLiteral("Betriebsart: ") +
                               (art == 2 ? QStringLiteral("Nur Datum / Uhrzeit auswerten") : QStringLiteral("Protokollmodus aus"))));
        // Searched in the joined text, since contains() on the list would match whole entries
        // only.
        EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("Umlaufzeit")));
    }
}
