/*
 * Prints the all-red and priority form and checks the pages it produces, through a recording
 * printer that keeps the texts of each page and once through a real PDF. The tests put their data
 * into the global ALLVOR, AD and AGD records, and the demand lock into the database, then call
 * SetKopieen for the collation and number of copies and Drucken for the output. What is printed
 * comes from this stored data, not from fields being edited in the open dialog.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "functions/AllVor.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "printing/Printer.h"
#include "text/Texts.h"

#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class AllVorDruckTest : public kvtest::EditorTest {
protected:
    // The base set-up goes first and the form is built last, when the firmware, the cleared
    // records and the one released program are already in place. Tests change the globals
    // afterwards and print with the same form.
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 12;
        std::memset(ALLVOR, 0, sizeof ALLVOR);
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
        form = std::make_unique<TFormAllVor>();
    }
    // The form is destroyed before the base takes down the surroundings it was created in.
    void TearDown() override
    {
        form.reset();
        EditorTest::TearDown();
    }
    // Turns a print job into the sequence of its headline ids, page by page, so copy order can be
    // compared as a simple list. A page with neither headline adds nothing, and one with both
    // would add two entries.
    QStringList headlines(const kvtest::TRecordingPrinter& printer)
    {
        QStringList h;
        for (int p = 0; p < int(printer.pages().size()); ++p) {
            for (int id : {2315, 2321}) {
                if (printer.findText(p, LoadStr(id)))
                    h << QString::number(id);
            }
        }
        return h;
    }
    std::unique_ptr<TFormAllVor> form;
};

TEST_F(AllVorDruckTest, CopiesCollatedOrPageByPage)
{
    // Two copies of two pages: collated, the whole set is repeated; otherwise each page is
    // repeated before the next one starts.
    struct Fall {
        bool collate;
        QStringList order;
    } faelle[] = {{true, {"2315", "2321", "2315", "2321"}}, {false, {"2315", "2315", "2321", "2321"}}};
    for (const Fall& f : faelle) {
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        form->SetKopieen(f.collate, 2);
        form->Drucken(printer);
        EXPECT_EQ(headlines(printer), f.order) << f.collate;
    }
}

// Twelve program rows from the 7.x firmware of the 48 family on, six otherwise; numbers as
// three digits; the stored demand lock is printed whatever the gate.
TEST_F(AllVorDruckTest, RowsByFirmwareAndThreeDigitNumbers)
{
    struct Fall {
        const char* name;
        int version;
        bool zwoelf;
    } faelle[] = {{"7.2x", 12, true}, {"6.7x", 6, false}};
    // The records are chosen by row: index 0 and index 5, the last of six rows, must print in both
    // cases, while index 11 is row 12 and its "007" may appear just with twelve rows.
    ALLVOR[0].WeiterInSek = 5;
    ALLVOR[5].HaltepunktInSek = 42;
    ALLVOR[11].SprungInSek = 7;
    // Index 23 is the last of the 24 input columns, so a mark there needs the full width of the
    // table.
    ALLVOR[1].AVAD[23] = 1;
    EAllRotVorrangschaltungData daten;
    // The lock is not part of ALLVOR and has to reach the printout through the database. Its 9 is
    // expected as "009" for both firmware versions.
    daten.Anforderungssperre[0] = 9;
    host.database()->SaveData(&daten);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = uint8_t(f.version);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        form->SetKopieen(true, 1);
        form->Drucken(printer);
        // The page count is asserted before the texts of page 0 are read.
        ASSERT_EQ(printer.pages().size(), 2u);
        const QStringList texts = printer.texts(0);
        EXPECT_TRUE(texts.contains(QStringLiteral("005")));
        EXPECT_TRUE(texts.contains(QStringLiteral("042")));
        EXPECT_TRUE(texts.contains(QStringLiteral("009")));
        EXPECT_TRUE(texts.contains(QStringLiteral("P6")));
        EXPECT_TRUE(texts.contains(QStringLiteral("P 6")));
        EXPECT_EQ(texts.contains(QStringLiteral("P12")), f.zwoelf);
        EXPECT_EQ(texts.contains(QStringLiteral("P7")), f.zwoelf);
        EXPECT_EQ(texts.contains(QStringLiteral("007")), f.zwoelf);
        EXPECT_TRUE(texts.contains(QStringLiteral("24"))) << "every input column";
        EXPECT_GT(texts.count(QStringLiteral("X")), 0);
    }
}

TEST_F(AllVorDruckTest, PrintsTheStoredDataNotTheOpenEdit)
{
    AD.ProgDa[0] = 1;
    kvtest::showActive(*form);
    // Both values are typed but not confirmed with OK, so the second page must still show the
    // stored 0 as "000" and no "077".
    kvtest::typeInto(form->findChild<QPlainTextEdit*>(QStringLiteral("MemoWeiterInSek")), QStringLiteral("0"));
    kvtest::typeInto(form->findChild<QPlainTextEdit*>(QStringLiteral("MemoDeakt")), QStringLiteral("77"));
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    form->SetKopieen(true, 1);
    form->Drucken(printer);
    EXPECT_FALSE(printer.texts(1).contains(QStringLiteral("077")));
    EXPECT_TRUE(printer.texts(1).contains(QStringLiteral("000")));
    // Cancel ends the open edit without storing it, before the fixture destroys the form.
    form->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
}

TEST_F(AllVorDruckTest, PdfOfBothPages)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    ALLVOR[0].AVAD[0] = 1;
    ALLVOR[0].AVAD[1] = 2;
    ALLVOR[0].WeiterInSek = 12;
    ALLVOR[0].Vorrangschaltung = 1;
    ALLVOR[1].SpringInSek = 1;
    ALLVOR[1].SprungInSek = 30;
    QTemporaryDir dir;
    // The inner block destroys printer and writer before the PDF is read back, so the tools below
    // see a finished document.
    const QString file = dir.filePath(QStringLiteral("AllVor.pdf"));
    {
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        // One copy of each page, hence the two pages expected further down.
        form->SetKopieen(false, 1);
        form->Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    // The extracted text has a form feed between pages; empty parts are dropped so that a closing
    // one does not count as a page.
    const QStringList pages = kvtest::pdfText(file, false).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Allrot / Vorrangschaltung - Aktivierung")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Vorgespeicherte Anforderungen löschen")));
    // The jump target 30 set above, in its three-digit form.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("030")));
    // Pages are counted from 1 here, whereas the list of page texts starts at 0.
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("AllVorDruck_Seite1"));
    kvtest::pdfPageToScreenshot(file, 2, QStringLiteral("AllVorDruck_Seite2"));
}

} // namespace
