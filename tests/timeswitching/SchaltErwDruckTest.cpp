/*
 * Checks the printout of the weekly switching times: which pages appear, in what order, and what
 * their cells say. The fixture resets the data, fills plans and prints to a recording printer,
 * whose pages are reduced to short tokens for comparison. One test reads the recorded texts
 * directly, and the last one prints a real PDF and reads it back. Day plans print in two blocks, 1
 * to 5 and 6 to 10, followed by the assignment page.
 */
#include "printing/PrintFixture.h"

#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "timeswitching/SchaltErwDruck.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// Each test starts from default switching data with program 1 as the only one present; a test that
// needs another program must mark it in AD.ProgDa itself.
class SchaltErwDruckTest : public kvtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        DefSchaltErw();
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
    }
    // n switching points of program 1, a minute apart, from 06:00.
    static void fuelle(int plan, int n)
    {
        for (int i = 0; i < n; ++i) {
            SCH_ERW.Startzeit[plan - 1][i] = uint16_t(360 + i);
            SCH_ERW.Prog[plan - 1][i] = 1;
        }
    }
    // Each page as "T<first plan>-<first row>" for a day-plan page, "Z" for the assignment
    // page, with the footer's page number.
    static QStringList reihenfolge(const kvtest::TRecordingPrinter& p)
    {
        QStringList out;
        for (int page = 0; page < int(p.pages().size()); ++page) {
            const QStringList t = p.texts(page);
            QString seite;
            for (const QString& s : t) {
                // Takes what follows ", Seite " up to the next space, which leaves the bare page
                // number.
                if (s.contains(QStringLiteral(", Seite ")))
                    seite = s.section(QStringLiteral(", Seite "), 1).section(u' ', 0, 0);
            }
            if (t.contains(QStringLiteral("Zuordnung Tagespläne Wochenautomatik DCF Uhr")))
                out << QStringLiteral("Z/") + seite;
            else
            {
                // The first row number printed after the column heading.
                const QRegularExpression zahl(QStringLiteral("^\\d\\d$"));
                // Searching starts at the "Nr.:" heading so that a two-digit text recorded before
                // it is not taken for a row number. Row numbers are padded, hence "01". Without a
                // match the token's row part stays empty.
                const int erste = int(t.indexOf(zahl, t.indexOf(QStringLiteral("Nr.:"))));
                // The list is searched for a text that is exactly "Plan 6", which appears only on
                // pages of the second block; all other day-plan pages count as plan 1.
                out << QStringLiteral("T%1-%2/%3")
                           .arg(t.contains(QStringLiteral("Plan 6")) ? 6 : 1)
                           .arg(erste >= 0 ? t[erste] : QString())
                           .arg(seite);
            }
        }
        return out;
    }
    static QStringList drucke(bool collate, int copies)
    {
        TSchaltErwDruck druck;
        // Copies and their order are set before printing, because Drucken itself writes the
        // repeated pages.
        druck.SetKopieen(collate, copies);
        kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
        druck.Drucken(p);
        return reihenfolge(p);
    }
};

} // namespace

TEST_F(SchaltErwDruckTest, PagesForTheBlocksWithEntriesInCopyOrder)
{
    struct Row {
        const char* name;
        int plan, eintraege;
        bool collate;
        int copies;
        QStringList seiten;
    };
    const QStringList zweiKollationiert{"T1-01/1", "Z/2", "T1-01/1", "Z/2"};
    // A page holds 30 rows: 30 points need one page, 31 need two and 90 need three. A block
    // without entries is left out, while the assignment page prints even with no data. The fullest
    // plan sets a block's page count, and a copy repeats the page number instead of counting on.
    const Row rows[] = {
        {"nothing at all", 0, 0, true, 1, {"Z/1"}},
        {"plans 1..5 short, 6..10 empty", 2, 30, true, 1, {"T1-01/1", "Z/2"}},
        {"31 entries in plan 7 only", 7, 31, true, 1, {"T6-01/1", "T6-31/2", "Z/3"}},
        {"90 entries in plan 1", 1, 90, false, 1, {"T1-01/1", "T1-31/2", "T1-61/3", "Z/4"}},
        {"2 copies collated", 1, 5, true, 2, zweiKollationiert},
        {"2 copies not collated", 1, 5, false, 2, {"T1-01/1", "T1-01/1", "Z/2", "Z/2"}},
        {"0 copies print one", 1, 5, true, 0, {"T1-01/1", "Z/2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous case's points, which would otherwise add pages to this one.
        DefSchaltErw();
        if (row.plan != 0)
            fuelle(row.plan, row.eintraege);
        EXPECT_EQ(drucke(row.collate, row.copies), row.seiten);
    }
}

TEST_F(SchaltErwDruckTest, CellTextsAndAssignments)
{
    // The 32-character field keeps the two leading blanks and the name up to "Programmname d".
    // Printing drops the blanks, so 30 characters are left to be cut.
    PutString32(QStringLiteral("  Ein sehr langer Programmname der nie passt"), PROGBEZ[0]);
    AD.ProgDa[1] = 1;
    PutString32(QStringLiteral("Kurz"), PROGBEZ[1]);
    // The index gives the hour: code 2 falls on 01:00, 100 on 07:00 and 200 on 10:00. Index 0 uses
    // 1440 instead, the stored form of midnight.
    const int codes[] = {1, 2, 3, 14, 15, 98, 99, 100, 101, 13, 200};
    for (int i = 0; i < 11; ++i) {
        SCH_ERW.Startzeit[0][i] = uint16_t(i == 0 ? 1440 : 60 * i);
        SCH_ERW.Prog[0][i] = uint8_t(codes[i]);
    }
    PutStringN(QStringLiteral("Werktag"), SCH_ERW.PlanBez[0], 20);
    SCH_ERW.WoPlan[0] = 1;
    SCH_ERW.WoPlan[6] = 12; // from a file: no plan of that number
    SCH_ERW.FeierPlanBew[20] = 1;
    // Day, month, two-digit year and plan number; the assignment page prints the date as
    // 24.12.2030.
    const uint8_t datum[4] = {24, 12, 30, 1};
    std::memcpy(SCH_ERW.SonderPlan[0], datum, 4);

    TSchaltErwDruck druck;
    kvtest::TRecordingPrinter p = kvtest::TRecordingPrinter::a4(false);
    druck.Drucken(p);
    ASSERT_EQ(p.pages().size(), 2u);
    const QStringList t = p.texts(0);
    EXPECT_TRUE(t.contains(QStringLiteral(" (Werktag)")));
    EXPECT_TRUE(t.contains(QStringLiteral("01:00 - Programm 2 (Kurz)")));
    EXPECT_TRUE(t.contains(QStringLiteral("02:00 - Programm 3"))) << "a program without name";
    EXPECT_TRUE(t.contains(QStringLiteral("03:00 - Dunkelschaltung")));
    EXPECT_TRUE(t.contains(QStringLiteral("07:00 - Param. Aus")));
    EXPECT_TRUE(t.contains(QStringLiteral("08:00 - Parameterliste 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("09:00 - 13"))) << "codes no editor makes print as numbers";
    EXPECT_TRUE(t.contains(QStringLiteral("10:00 - 200")));
    // The long name is cut character by character until it fits the column.
    const int w = int(p.pageWidth() * 0.15);
    const QString* lang = nullptr;
    for (const QString& s : t) {
        if (s.startsWith(QStringLiteral("24:00 - Programm 1 (")))
            lang = &s;
    }
    ASSERT_NE(lang, nullptr) << "1440 prints as 24:00";
    EXPECT_TRUE(lang->endsWith(QStringLiteral("...)")));
    // "24:00 - Programm 1 (" has 20 characters and the closing "...)" has 4, so only the printed
    // part of the name remains. It must be a true beginning of the stored name and shorter than
    // its 30 characters.
    const QString gedruckt = lang->mid(20).chopped(4);
    EXPECT_TRUE(QStringLiteral("Ein sehr langer Programmname d").startsWith(gedruckt)) << qPrintable(*lang);
    EXPECT_LT(gedruckt.size(), 30) << "cut to fit";
    const kvtest::DrawOp* op = p.findText(0, *lang);
    ASSERT_NE(op, nullptr);
    EXPECT_LE(op->textSize.width(), w);

    const QStringList z = p.texts(1);
    EXPECT_TRUE(z.contains(QStringLiteral(":    1  (Werktag)")));
    EXPECT_TRUE(z.contains(QStringLiteral(":  12 "))) << "a plan number without plan prints as a number";
    EXPECT_TRUE(z.contains(QStringLiteral("24.12.2030")));
    EXPECT_TRUE(z.contains(QStringLiteral("Auffahrt")));
}

TEST_F(SchaltErwDruckTest, AllTenPlansFullToPdfInBothCopyOrders)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Ten full plans give three pages for each of the two blocks plus the assignment page, seven
    // in all.
    for (int plan = 1; plan <= 10; ++plan)
        fuelle(plan, 90);
    SCH_ERW.WoPlan[0] = 1;
    QTemporaryDir dir;
    // The footers' page numbers of a print, page by page.
    auto drucke = [&dir](bool collate, int copies, const QString& name) {
        // The inner scope destroys printer and writer before the file is read, so the PDF is
        // complete on disk by then.
        const QString file = dir.filePath(name);
        {
            QPdfWriter writer(file);
            setUpPrintDevice(writer, false);
            TPaintPrinter printer(writer);
            EXPECT_TRUE(printer.beginDoc());
            TSchaltErwDruck druck;
            druck.SetKopieen(collate, copies);
            druck.Drucken(printer);
            EXPECT_TRUE(printer.endDoc());
        }
        QStringList nummern;
        // Pages are separated by form feeds, and the one after the last page leaves an empty piece
        // that must not count as a page.
        QStringList seiten = kvtest::pdfText(file, false).split(u'\f');
        seiten.removeAll(QString());
        for (const QString& seite : seiten)
            nummern << seite.section(QStringLiteral(", Seite "), 1).section(u' ', 0, 0);
        return std::pair{file, nummern};
    };
    const auto [eine, einzeln] = drucke(true, 1, QStringLiteral("Wochenautomatik.pdf"));
    EXPECT_EQ(einzeln, QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    const QStringList seiten = kvtest::pdfText(eine, false).split(u'\f');
    // Index 5 is the sixth page, the last of the second block, so it carries both plan 10 and row
    // 90. Index 6 is the assignment page.
    EXPECT_TRUE(seiten[5].contains(QStringLiteral("Plan 10")));
    EXPECT_TRUE(seiten[5].contains(QStringLiteral("90")));
    EXPECT_TRUE(seiten[6].contains(QStringLiteral("Sonderschaltpunkte:")));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(eine, 1, QStringLiteral("TFormSchaltErw_Tagesplaene"), 60).isEmpty());
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(eine, 7, QStringLiteral("TFormSchaltErw_Zuordnung"), 60).isEmpty());

    // Collated copies run through the whole document twice, and the footer starts again at 1 with
    // the second copy.
    EXPECT_EQ(drucke(true, 2, QStringLiteral("Kollationiert.pdf")).second,
              QStringList({"1", "2", "3", "4", "5", "6", "7", "1", "2", "3", "4", "5", "6", "7"}));
    // Uncollated, each page comes out twice before the next one, both times with the same number.
    EXPECT_EQ(drucke(false, 2, QStringLiteral("Seitenweise.pdf")).second,
              QStringList({"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7"}));
}
