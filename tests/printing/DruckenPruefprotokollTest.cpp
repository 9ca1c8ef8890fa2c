// The acceptance form: copies, the check list's boxes and lines, and the real page printed
// into a PDF and read back.

#include "PrintFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "printing/DruckenPruefprotokoll.h"
#include "printing/InfoBlock.h"
#include "printing/Printer.h"
#include "text/TextFields.h"

#include "model/GeneralData.h"

#include "support/PdfTools.h"

#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kvtest::DrawOp;
using kvtest::ofKind;
using kvtest::TRecordingPrinter;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Finds check boxes by position, since a recorded rectangle does not say which item it belongs to.
// A row is identified by the y of its text.
class PruefprotokollTest : public kvtest::PrintTest {
protected:
    // Matches exactly: a box counts when its top lies 10 pixels below the text's y, so text at y =
    // 500 finds boxes whose top is 510. Boxes of both columns come back together, on the first
    // page only.
    static std::vector<DrawOp> boxesAt(const TRecordingPrinter& printer, int y)
    {
        return printer.ops(0, [y](const DrawOp& op) { return op.kind == DrawOp::Rectangle && op.rect.top() == y + 10; });
    }
    // The boxes of the text's row in the text's column (the columns meet at the page's middle).
    static std::vector<DrawOp> boxesBeside(const TRecordingPrinter& printer, const DrawOp& text)
    {
        // Text and box are put to the same test against half the page width, so a row with two
        // boxes per column yields two here and four from boxesAt.
        const bool left = text.from.x() < printer.pageWidth() / 2;
        std::vector<DrawOp> result;
        for (const DrawOp& box : boxesAt(printer, text.from.y()))
            if ((box.rect.left() < printer.pageWidth() / 2) == left)
                result.push_back(box);
        return result;
    }
};

// Writes into the globals that the printout reads and returns nothing, so it has to run before
// Drucken.
void fillSampleDataSet()
{
    PutString256(QStringLiteral("LSA 4711 mobil"), AD.PlanNr);
    PutString256(QStringLiteral("M. Muster"), AD.Erstellt);
    PutString256(QStringLiteral("01.03.2024"), AD.ErstelltDatum);
    PutString256(QStringLiteral("Phasenfolge geändert"), AD.Anders1);
    PutString256(QStringLiteral("15.04.2024"), AD.Anders1Datum);
    PutStringN(QStringLiteral("Baustelle B 12"), AD.standort1, 32);
    PutStringN(QStringLiteral("km 3,4 bis 4,1"), AD.standort2, 32);
    PutStringN(QStringLiteral("Straßenbauamt Nord"), AD.auftrag, 32);
    PutString256(QStringLiteral("Fahrbahnerneuerung"), AD.Bauvorhaben);
    PutString256(QStringLiteral("Landkreis Musterland"), AD.Behoerde);
    PutString256(QStringLiteral("Frau Beispiel"), AD.Sachbearbeiter);
    // Type 4 together with AllrotFunkt 1 gives the "Ja" behind "Überprogrammierung" that the PDF
    // test looks for.
    AGD.ATyp = 4;
    AD.AllrotFunkt = 1;
    SFirma = QStringLiteral("Signalbau Nord GmbH");
    SStrasse = QStringLiteral("Am Ring 5");
    SPLZ = QStringLiteral("12345");
    SOrt = QStringLiteral("Neustadt");
    STelefon = QStringLiteral("0123 45678");
    SFax = QStringLiteral("0123 45679");
    SEmailAdresse = QStringLiteral("info@signalbau-nord.example");
    // The path comes out again in the footer, as "Projekt /daten/Baustelle B12.kvd".
    DataSetOrigin::setDirDaten(QStringLiteral("/daten/Baustelle B12.kvd"));
}

} // namespace

TEST_F(PruefprotokollTest, EachCopyIsAWholePage)
{
    struct Case {
        int copies;
        size_t pages;
    };
    // A count below one still prints one page: 0 and -3 both end at a single page.
    for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, 1}, Case{-3, 1}}) {
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        TDruckenPruefprotokoll(c.copies).Drucken(printer);
        // Has to be an ASSERT: the loop below indexes the pages by the expected count.
        ASSERT_EQ(printer.pages().size(), c.pages) << c.copies;
        for (int page = 0; page < int(c.pages); ++page) {
            const kvtest::Page& ops = printer.pages()[size_t(page)];
            EXPECT_EQ(ops.front().kind, DrawOp::Fill) << "the page starts with its frame";
            ASSERT_NE(printer.findText(page, QStringLiteral("Prüfprotokoll für mobile Lichtsignalanlagen")), nullptr);
            EXPECT_NE(printer.findText(page, QStringLiteral("Plan Nr.:")), nullptr) << "info block";
            const QStringList texts = printer.texts(page);
            EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Projekt "))) << "the footer comes last";
            // The page number stands just before the footer's last text. It reads 1 of 1 on both
            // pages of a double print, because each copy counts its pages for itself.
            EXPECT_TRUE(texts.at(texts.size() - 2).endsWith(QStringLiteral(", Seite 1 von 1")));
        }
    }
}

TEST_F(PruefprotokollTest, CheckItemsHaveBoxesAndCommentLines)
{
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    TDruckenPruefprotokoll(1).Drucken(printer);
    const int H = printer.pageHeight();
    // The division by 13 is one of integers, so a row is a whole number of pixels before it
    // becomes a float. A block height of 142 gives 10, not 10.92.
    const float zA = float(int(0.28 * H) / 13);
    // The divisor is 25.6, which makes a millimetre 23.4375 pixels and 7 of them 164.0625. The box
    // distance and the comment line's height below both rest on this value.
    const float mm = 600 / 25.6f;
    ASSERT_EQ(mm, 23.4375f);

    // Row 2 of the left column: both boxes, 7 mm apart, and the comment line.
    const DrawOp* item = printer.findText(0, QStringLiteral("Verkehrstechnische Unterlagen vollständig"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->font.bold);
    // The text's y is the key to the whole row: the boxes and the comment line are both looked up
    // from it.
    const int y = item->from.y();
    const auto boxes = boxesAt(printer, y);
    ASSERT_EQ(boxes.size(), 4u) << "two per column";
    // Within the left column the green box is recorded first and the red one second, and the
    // checks below use them by that index.
    EXPECT_EQ(boxes[0].penColour, kGreen);
    EXPECT_EQ(boxes[1].penColour, kRed);
    EXPECT_EQ(boxes[0].penWidth, 10);
    const int apart = boxes[1].rect.left() - boxes[0].rect.left();
    // Both left edges are truncated on their own, so the distance depends on where the first one
    // falls: 100.5 and 264.5625 are 164 apart, 100.95 and 265.0125 are 165.
    EXPECT_TRUE(apart == 164 || apart == 165) << apart << ": 164.0625 pixels before truncation";
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The box thus keeps 10
    // pixels to the row's lower end, as it does to the text's y above.
    EXPECT_EQ(boxes[0].rect.bottom() + 1, int(y + zA) - 10);
    // Without the reset, whatever is drawn after a red box would come out red as well.
    EXPECT_EQ(printer.canvas().penColour(), QColor(Qt::black)) << "pen colour put back";

    // The line sits one millimetre above the row's lower end. The sum is formed in float and
    // truncated once; truncating its parts singly could miss the line by a pixel.
    const auto commentLines = [&](int rowY) {
        const int lineY = int(rowY + zA - mm);
        return printer.ops(0, [lineY](const DrawOp& op) { return op.horizontal() && op.from.y() == lineY; });
    };
    const auto line = commentLines(y);
    ASSERT_EQ(line.size(), 2u) << "one per column";
    EXPECT_EQ(line[0].penWidth, 1);
    EXPECT_GT(line[0].from.x(), boxes[1].rect.left());

    // The header's comment word is centred over the comment line.
    const DrawOp* header = printer.findText(0, QStringLiteral("Bemerkung"));
    ASSERT_NE(header, nullptr);
    // Comparing doubled centres avoids a division. A tolerance of 1 allows for the half pixel lost
    // in centring: for a line from 1000 to 1401 and a text 100 wide, x is 1150, and 2400 stands
    // against 2401.
    EXPECT_LE(std::abs(2 * header->from.x() + header->textSize.width() - (line[0].from.x() + line[0].to.x())), 1);
    EXPECT_TRUE(printer.findText(0, QStringLiteral("Unterlagen"))->font.bold);
    EXPECT_TRUE(boxesAt(printer, header->from.y()).empty()) << "the header has no boxes";

    // Row 19: boxes, no comment line. Titles: bold, neither.
    const DrawOp* running = printer.findText(0, QStringLiteral("Anlage in Betrieb:"));
    ASSERT_NE(running, nullptr);
    // Looks at this column alone, because the item beside it in the other column may have boxes of
    // its own.
    EXPECT_EQ(boxesBeside(printer, *running).size(), 2u);
    // The search runs across the page's full width, so neither column may have a comment line at
    // this height.
    EXPECT_TRUE(commentLines(running->from.y()).empty());
    for (const char* title : {"Verkabelung:", "Programmablauf:", "Sicherungseinrichtungen:"}) {
        const DrawOp* op = printer.findText(0, QString::fromUtf8(title));
        ASSERT_NE(op, nullptr) << title;
        EXPECT_TRUE(op->font.bold) << title;
        EXPECT_TRUE(boxesBeside(printer, *op).empty()) << title;
    }

    // The check list is printed in the size the info block leaves, in Times New Roman.
    for (const char* text : {"Zugentlastungen:", "Rotlampenüberwachung:", "Unterschrift Errichter", "Uhrzeit:"}) {
        const DrawOp* op = printer.findText(0, QString::fromUtf8(text));
        ASSERT_NE(op, nullptr) << text;
        EXPECT_EQ(op->font.size, 8) << text;
        EXPECT_EQ(op->font.name, QStringLiteral("Times New Roman")) << text;
    }
    const DrawOp* defects = printer.findText(0, QStringLiteral("folgende festgestellte Mängel sind abzustelleb bis:"));
    ASSERT_NE(defects, nullptr) << "printed as stored";
    EXPECT_TRUE(defects->font.bold);
    EXPECT_FALSE(printer.findText(0, QStringLiteral("Auftraggeber"))->font.bold);

    // Nothing of the check list reaches into the info block.
    const int blockTop = int(0.651 * H);
    for (const DrawOp& op : ofKind(printer, 0, DrawOp::Rectangle)) {
        // The pen width tells check boxes from the info block's own frame, which is drawn 2 pixels
        // wide and does lie below blockTop.
        if (op.penWidth == 10) {
            EXPECT_LT(op.rect.bottom(), blockTop);
        }
    }
}

TEST_F(PruefprotokollTest, PrintedIntoAPdf)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    fillSampleDataSet();
    main.typeShort = QStringLiteral("KSL 12");
    main.appVersion = QStringLiteral("3.20");
    QImage logo(270, 190, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    {
        // The painter is confined to its own block so that it has finished before the image is
        // captured below.
        QPainter p(&logo);
        p.fillRect(40, 40, 190, 110, QColor(250, 200, 0));
    }
    // The image is captured by value, so the source does not depend on the local variable.
    UserLogo::setSource([logo] { return logo; });
    LogoGeladen = true;
    LogoExt = QStringLiteral(".jpg");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Abnahmeprotokoll.pdf"));
    {
        QPdfWriter writer(file);
        // Page size, orientation and resolution have to be set before beginDoc, because painting
        // starts with them. The 600 dots and the landscape page are checked right after.
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        EXPECT_EQ(printer.pixelsPerInchX(), 600);
        EXPECT_FALSE(printer.portrait());
        EXPECT_GT(printer.pageWidth(), printer.pageHeight());
        // Two copies become two pages, and the title, printed once on each, is counted twice in
        // the extracted text.
        TDruckenPruefprotokoll(2).Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }

    // The file is read after the block above has closed, when printer and writer are gone and the
    // PDF is complete.
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    const QString text = kvtest::pdfText(file, false);
    for (const char* expected :
         {"Prüfprotokoll für mobile Lichtsignalanlagen", "Verkehrstechnische Unterlagen vollständig",
          "Übereinstimmung mit dem Signallageplan:", "Fremdlichtüberwachung:",
          "folgende festgestellte Mängel sind abzustelleb bis:", "Inbetriebnahme", "Behörde / Amt", "Plan Nr.:",
          "LSA 4711 mobil", "Überprogrammierung Ja", "Version 3.20", "Signalbau Nord GmbH", "12345 Neustadt",
          "info@signalbau-nord.example", "Seite 1 von 1", "Projekt /daten/Baustelle B12.kvd",
          "Erstellt mit Korvalinde 1.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(text.count(QStringLiteral("Prüfprotokoll für mobile Lichtsignalanlagen")), 2);

    // In the page's layout the two columns' items share their rows.
    const QString layout = kvtest::pdfText(file, true);
    // One line holding both texts is enough: the first item is from the left column, the second
    // from the right.
    bool sameRow = false;
    for (const QString& line : layout.split(u'\n'))
        sameRow = sameRow || (line.contains(QStringLiteral("Verkehrstechnische Unterlagen")) &&
                              line.contains(QStringLiteral("Markierung:")));
    EXPECT_TRUE(sameRow) << layout.toStdString();

    // The form asks for Times New Roman, while the PDF is expected to carry Liberation Serif, its
    // metric-compatible substitute. The check therefore depends on the fonts installed on the
    // machine.
    EXPECT_TRUE(kvtest::pdfFonts(file).contains(QStringLiteral("LiberationSerif"))) << kvtest::pdfFonts(file).toStdString();
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("TDruckenPruefprotokoll"), 110).isEmpty());
}
