/*
 * Checks the printout that TAnlagenfunktionenDruck builds from the globals AD and AGD, plus one
 * flag kept in the database. A test changes AGD.KSLVersion and some AD fields, creates a fresh
 * printing object and hands it a printer. Page order, exact texts and layout are read from a
 * recording printer, while the PDF test writes a file and extracts its text again. The firmware
 * index in AGD.KSLVersion decides which lines appear and whether there is a second page, so the
 * tables run values on both sides of its thresholds.
 */
#include "../inputs/EditorFixture.h"

#include "support/PageChecks.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "timeswitching/AnlagenfunktionenDruck.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AnlagenfunktionenDruckTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        DefAD();
        AGD.ATyp = ATypKSL48;
    }
    // Each page as 1 or 2 (the second page holds the special inputs).
    static QString reihenfolge(bool collate, int copies)
    {
        TAnlagenfunktionenDruck druck;
        druck.SetKopieen(collate, copies);
        kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
        druck.Drucken(p);
        QString out;
        // Gives one digit per recorded page, so count and order are compared at once: two collated
        // copies of a two-page print read "1212", three uncollated ones "111222".
        for (int page = 0; page < int(p.pages().size()); ++page)
            out += p.texts(page).contains(QStringLiteral("Aktive Sondereingänge :")) ? u'2' : u'1';
        return out;
    }
    static QString pdf(const QTemporaryDir& dir, const QString& name, bool quer = false)
    {
        const QString file = dir.filePath(name);
        {
            // The inner block destroys the printer and then the writer before the path is
            // returned, so the file is complete and closed when the caller reads it.
            QPdfWriter writer(file);
            setUpPrintDevice(writer, quer);
            TPaintPrinter printer(writer);
            EXPECT_TRUE(printer.beginDoc());
            TAnlagenfunktionenDruck druck;
            druck.SetKopieen(true, 1);
            druck.Drucken(printer);
            EXPECT_TRUE(printer.endDoc());
        }
        return file;
    }
};

} // namespace

TEST_F(AnlagenfunktionenDruckTest, PageOrdersCollatedAndNot)
{
    // Indexes 4 and 5 lie on either side of the step from one page to two. A copy count of 0 still
    // gives one full set, "12".
    const struct {
        const char* name;
        int index;
        bool collate;
        int copies;
        const char* seiten;
    } rows[] = {
        {"index 4, one page per copy", 4, true, 2, "11"},
        {"index 4 not collated", 4, false, 3, "111"},
        {"index 5 collated", 5, true, 2, "1212"},
        {"index 5 not collated", 5, false, 3, "111222"},
        {"no copies print one", 9, false, 0, "12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AGD.KSLVersion = uint8_t(row.index);
        EXPECT_EQ(reihenfolge(row.collate, row.copies), QString::fromLatin1(row.seiten));
    }
}

TEST_F(AnlagenfunktionenDruckTest, PdfTextAtEachFirmwareIndex)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Some values differ from what is printed where the firmware lacks the setting: at indexes 0
    // and 4 the duration must read 20 although AD holds 33, and at index 0 the baud rate must read
    // 1200 although BaudDrucker is 1.
    AD.DruckDauer = 33;
    AD.LSAAusDunkel = 1;
    AD.BaudDrucker = 1;
    AD.Stoer1Imp = 1;
    AD.StoerAus1 = 5;
    AD.ExtMelEin = 7;
    // Only bit 7 is set; it makes the Synpunkte line appear from index 6, except on ATypKSL3900.
    AD.FSyn1 = 0x80;
    AD.AutAusStd = 3;
    AD.Relais = 0;
    AD.QuittungDauerSignal = 0;
    // Neighbouring rows show which index brings a line: 5 the second page, 6 Takten and Synpunkte,
    // 8 the external mode, 9 the automatic switch-off, 99 the manual relay. Rows 11 and 13 repeat
    // the result of 9, and the last row shows what the type alone takes away.
    const struct {
        int index;
        int typ;
        bool seite2, takten, extern_, synpunkte, dunkel, autAus, relaisManuell;
        const char* druckDauer;
    } rows[] = {
        {0, ATypKSL48, false, false, false, false, false, false, false, "20"},
        {4, ATypKSL48, false, false, false, false, true, false, false, "20"},
        {5, ATypKSL48, true, false, false, false, true, false, false, "33"},
        {6, ATypKSL48, true, true, false, true, true, false, false, "33"},
        {8, ATypKSL48, true, true, true, true, true, false, false, "33"},
        {9, ATypKSL48, true, true, true, true, true, true, false, "33"},
        {11, ATypKSL48, true, true, true, true, true, true, false, "33"},
        {13, ATypKSL48, true, true, true, true, true, true, false, "33"},
        {99, ATypKSL48, true, true, true, true, true, true, true, "33"},
        {9, ATypKSL3900, true, true, true, false, true, true, false, "33"},
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "index " << row.index << " type " << row.typ);
        AGD.KSLVersion = uint8_t(row.index);
        AGD.ATyp = row.typ;
        // Index 9 occurs with two types, so the type is part of the name and no file is written
        // twice.
        const QString file = pdf(dir, QStringLiteral("Anlagenfunktionen%1_%2.pdf").arg(row.index).arg(row.typ));
        // The extraction ends each page with a form feed; dropping empty parts keeps the one after
        // the last page from counting as a page.
        const QStringList seiten = kvtest::pdfText(file, false).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(seiten.size(), row.seite2 ? 2 : 1);
        // Blanks as the text extraction gives them; the exact padding is checked on the drawn texts.
        const QString text = seiten.join(u' ').simplified();
        // The wanted text is squeezed the same way as the page text, otherwise the three blanks
        // before the 5 below could never match.
        auto hat = [&text](const QString& s) { return text.contains(s.simplified()); };
        EXPECT_TRUE(hat(QStringLiteral("Störausgang 1 - Impuls für   5 Sekunden")));
        EXPECT_EQ(hat(QStringLiteral("Schlüsselschalter Takten")), row.takten);
        EXPECT_EQ(hat(QStringLiteral("Betriebsart Programme Extern")), row.extern_);
        EXPECT_EQ(hat(QStringLiteral("Einschalten über Meldereingang")), row.extern_);
        EXPECT_EQ(hat(QStringLiteral("Sonderfunktion Synpunkte")), row.synpunkte);
        EXPECT_EQ(hat(QStringLiteral("Unterspannungsüberwachung")), row.typ != ATypKSL3900);
        EXPECT_EQ(hat(QStringLiteral("Anlage Dunkel")), row.dunkel);
        EXPECT_TRUE(hat(QStringLiteral("Druckerschnittstelle : ") + (row.index == 0 ? "1200" : "9600")));
        EXPECT_TRUE(hat(QStringLiteral("Dauer Druckfunktion      : ") + row.druckDauer));
        EXPECT_EQ(hat(QStringLiteral("Ausgabe Quittungssignale : Blinken")), row.index >= 7);
        EXPECT_EQ(hat(QStringLiteral("3 Stunde(n), 0 Minute(n), 0 Sekunde(n)")), row.autAus);
        EXPECT_EQ(hat(QStringLiteral("Manuell schalten")), row.relaisManuell);
        EXPECT_EQ(seiten[0].simplified().contains(QStringLiteral("Alle Gruppen vorsetzen bei Handbetrieb : ja")), row.index < 5);
    }
    AGD.KSLVersion = 99;
    AGD.ATyp = ATypKSL48;
    // Landscape: the two columns of Courier lines need the width.
    const QString voll = pdf(dir, QStringLiteral("Anlagenfunktionen.pdf"), true);
    // Index 99 on ATypKSL48 has every optional line of the table, so both pages exist; page
    // numbers count from 1 here.
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(voll, 1, QStringLiteral("TFormAnlagenfunktionen_Seite1"), 60).isEmpty());
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(voll, 2, QStringLiteral("TFormAnlagenfunktionen_Seite2"), 60).isEmpty());
}

// The columns of Courier lines are laid out for a landscape page; on a narrower printable
// area the left column's lines must not run into the right column's.
TEST_F(AnlagenfunktionenDruckTest, TheColumnsStayApartOnEveryPage)
{
    AD.Stoer1Imp = 1;
    AD.StoerAus1 = 5;
    AD.StoerFrei = 14;
    AD.FSyn1 = 0x80;
    const struct {
        // The sizes are A4 at 600 dots per inch. The margin row takes off 6 mm on both sides: 2 *
        // 6 / 25.4 * 600 is about 283 dots per direction.
        const char* name;
        int width, height;
        bool portrait;
    } pages[] = {
        {"landscape A4", 7016, 4960, false},
        {"landscape A4 within a printer's margins of 6 mm", 7016 - 283, 4960 - 283, false},
        {"portrait A4", 4960, 7016, true},
    };
    for (const auto& page : pages) {
        for (int index : {4, 6, 9, 99}) {
            SCOPED_TRACE(testing::Message() << page.name << ", index " << index);
            AGD.KSLVersion = uint8_t(index);
            TAnlagenfunktionenDruck druck;
            druck.SetKopieen(true, 1);
            kvtest::TRecordingPrinter p(page.width, page.height, page.portrait);
            druck.Drucken(p);
            for (const kvtest::Page& seite : p.pages()) {
                // Joining the reported texts and comparing with an empty string makes a failure
                // name the lines concerned.
                EXPECT_EQ(kvtest::textCollisions(seite).join(u'\n').toStdString(), "");
                EXPECT_EQ(kvtest::outsidePage(seite, QSize(page.width, page.height)).join(u'\n').toStdString(), "");
            }
            const kvtest::DrawOp* links = p.findText(0, StringTools::substResourceString(
                                                              2621, QStringLiteral("{1}"), QStringLiteral("14")));
            ASSERT_NE(links, nullptr);
            // The left edge is a fraction of the page width: 7016 * 0.088 gives 617 dots, 4960 *
            // 0.088 gives 436. Only the portrait page is allowed another font size.
            EXPECT_EQ(links->from.x(), int(page.width * 0.088)) << "the columns keep their places";
            if (!page.portrait) {
                EXPECT_EQ(links->font.size, 10) << "where the lines fit, the font is the one laid out";
            }
        }
    }
}

TEST_F(AnlagenfunktionenDruckTest, NoLimitReplacesThePrintDurationWhereTheFirmwareHasIt)
{
    AnlagenfunktionenData daten;
    daten.KeineBeschraenkung = true;
    // The flag comes from the database and not from AD, so it has to be saved before printing.
    // Index 12 must ignore it and print the 33 minutes.
    hostDatabase()->SaveData(&daten);
    AD.DruckDauer = 33;
    const struct {
        int index;
        const char* zeile;
    } rows[] = {{13, "Dauer Druckfunktion      : Keine Beschränkung"}, {12, "Dauer Druckfunktion      : 33 Minuten(n)"}};
    for (const auto& row : rows) {
        AGD.KSLVersion = uint8_t(row.index);
        TAnlagenfunktionenDruck druck;
        kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
        druck.Drucken(p);
        EXPECT_TRUE(p.texts(0).contains(QString::fromUtf8(row.zeile))) << row.index;
        EXPECT_TRUE(p.texts(0).contains(QStringLiteral("Störausgang 1 - Impuls für   2 Sekunden")));
    }
    // The detector inputs of the external mode: "nein" for none, else the number in two places.
    AGD.KSLVersion = 8;
    AD.ExtMelEin = 7;
    TAnlagenfunktionenDruck druck;
    kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
    druck.Drucken(p);
    // Stops here when there is no second page, since the checks below read page index 1.
    ASSERT_EQ(p.pages().size(), 2u);
    EXPECT_TRUE(p.texts(1).contains(QStringLiteral("Einschalten über Meldereingang :  7")));
    EXPECT_TRUE(p.texts(1).contains(QStringLiteral("Ausschalten über Meldereingang : nein")));
}
