/*
 * Checks the pages that TDruckenPwDErweitert draws from a PwDErweitertData record. A test takes
 * its sample from beispiel(), saves it in host.db, builds the print object on that database and
 * calls Drucken(), so the record has to be saved before printing. Two tests draw on a recording
 * printer and look up texts and lines page by page; the last one writes a real PDF and reads it
 * back. The stored base position decides how much of the record appears, and m_Copies how many
 * pages there are.
 */
#include "inputs/EditorFixture.h"

#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "functions/PwDErweitertDruck.h"
#include "model/Database.h"
#include "printing/Printer.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// beispiel() returns a new record by value, so a test can alter its own before saving it, as the
// PDF test does with three options.
class PwDErweitertDruckTest : public kvtest::EditorTest {
protected:
    // Channel 1 activated by input 3 and ended by input 5, changing to program 7 with
    // priority; release and log-off seconds on every list.
    static PwDErweitertData beispiel(int grundstellung)
    {
        PwDErweitertData d;
        d.GrundstellungCBIndex = grundstellung;
        d.GrundstellungMinZeit = 45;
        d.FunktionAktivieren[0][2] = true;
        d.FunktionDeaktivieren[0][4] = true;
        // Codes above 100 are programs, so 107 is program 7, while 1 prints as "Allrot". The
        // counts of "Programm 7" and "Keine Aktion" below rest on these two entries.
        d.KanalWechselnNach[0] = 107;
        d.KanalWechselnNach[1] = 1;
        d.VorrangKanal[0] = true;
        d.VorrangWeiterMit = 1;
        // The four values differ from each other and from the minimum time of 45, so finding 012,
        // 034, 056 or 078 on the page points to one field only.
        d.FreigabeKanalInSekunde[0] = 12;
        d.FreigabeProgrammInSekunde[1] = 34;
        d.KanalAbmeldenInSekunde[2] = 56;
        d.AbmeldungProgrammInSekunde[7] = 78;
        return d;
    }
};

// What the base position lets through: the standard function prints no cross, every second
// as "000" and no channel target; the dark position crosses, targets and log-off seconds but
// no release seconds; a program as base position everything.
TEST_F(PwDErweitertDruckTest, TheBasePositionDecidesWhatIsPrinted)
{
    struct Fall {
        const char* name;
        int grundstellung;
        const char* grundText;
        // Stands for the targets, the priority, the minimum time and the log-off seconds too; the
        // release seconds have their own flag.
        bool kreuze;
        bool freigabe;
    } faelle[] = {
        {"standard function", 0, "Standardfunktion aktiv", false, false},
        {"dark", 1, "Dunkel", true, false},
        {"program 3", 103, "Programm 3", true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs a new printer: the page count must be exactly one, and the text counts
        // must not include the case before.
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        const PwDErweitertData d = beispiel(f.grundstellung);
        host.db.SaveData(&d);
        TDruckenPwDErweitert druck(&host.db);
        EXPECT_TRUE(druck.DatenVorhanden());
        druck.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u);
        const QStringList t = printer.texts(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Programmwechsel auf Anforderung erweitert / Dunkelschaltung")));
        // The log-off column names programs 1 to 8 as well.
        EXPECT_EQ(t.count(QString::fromUtf8(f.grundText)), f.grundstellung > 100 ? 2 : 1);
        // Two grid crosses, the priority and the three options that are on when cleared.
        EXPECT_EQ(t.count(QStringLiteral("X")), f.kreuze ? 6 : 0);
        // The log-off column names program 7 once in every case; the target of channel 1 adds the
        // second where targets are printed.
        EXPECT_EQ(t.count(QStringLiteral("Programm 7")), f.kreuze ? 2 : 1);
        EXPECT_EQ(t.contains(QStringLiteral("Allrot")), f.kreuze);
        // Eight channels each print a target. The sample sets two of them, which leaves 8 - 2 = 6;
        // under the standard function all eight print as having none.
        EXPECT_EQ(t.count(QStringLiteral("Keine Aktion")), f.kreuze ? 6 : 8);
        EXPECT_EQ(t.contains(QStringLiteral("012")), f.freigabe);
        EXPECT_EQ(t.contains(QStringLiteral("034")), f.freigabe);
        EXPECT_EQ(t.contains(QStringLiteral("056")), f.kreuze);
        EXPECT_EQ(t.contains(QStringLiteral("078")), f.kreuze);
        EXPECT_TRUE(t.contains(f.kreuze ? QStringLiteral("045 Sekunden") : QStringLiteral("000 Sekunden")));
        // The stored 1 in VorrangWeiterMit prints as "nächster Kanal". Under the standard function
        // the page shows "letzter Kanal" although the 1 is still stored.
        EXPECT_EQ(t.contains(QStringLiteral("nächster Kanal")), f.kreuze);
        EXPECT_EQ(t.contains(QStringLiteral("letzter Kanal")), !f.kreuze);
        EXPECT_TRUE(t.contains(QStringLiteral("Kanal 8")));
        EXPECT_TRUE(t.contains(QStringLiteral("Programm 8")));
        EXPECT_TRUE(t.contains(QStringLiteral("24")));
    }
    // Neither a null database nor a newly constructed record counts as something to print.
    EXPECT_FALSE(TDruckenPwDErweitert(nullptr).DatenVorhanden());
    host.db.SaveData(std::make_unique<PwDErweitertData>().get());
    EXPECT_FALSE(TDruckenPwDErweitert(&host.db).DatenVorhanden());
}

// One millimetre is the printer's pixels per inch over 25.6: the two grids start 7.5 mm and
// 70 mm below the top of the print area, 5 mm right of the frame's margin.
TEST_F(PwDErweitertDruckTest, MillimetreScaleAndCopies)
{
    EXPECT_FLOAT_EQ(TDruckenPwDErweitert::dpmm(600), 23.4375f);
    const PwDErweitertData d = beispiel(1);
    host.db.SaveData(&d);
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    TDruckenPwDErweitert druck(&host.db);
    druck.m_Copies = 3;
    druck.Drucken(printer);
    // Stops here on a wrong count, because the loop at the end reads pages 0 to 2 by index.
    ASSERT_EQ(printer.pages().size(), 3u);
    const float mm = TDruckenPwDErweitert::dpmm(600);
    const int oben = int(printer.pageHeight() * 0.076);
    std::vector<int> waagrecht;
    int links = 0;
    // Only the first page is searched for grid lines; the other copies are compared by their texts
    // and the position of "Kanal 1".
    for (const kvtest::DrawOp& op : printer.ops(0, [](const kvtest::DrawOp& o) { return o.kind == kvtest::DrawOp::Line; })) {
        if (op.horizontal())
            waagrecht.push_back(op.from.y());
    }
    const kvtest::DrawOp* kanal = printer.findText(0, QStringLiteral("Kanal 1"));
    ASSERT_NE(kanal, nullptr);
    links = kanal->from.x();
    // The offsets are cut to whole pixels: 7.5 * 23.4375 = 175.78 and 70 * 23.4375 = 1640.63, so
    // lines are expected exactly 175 and 1640 pixels below oben.
    for (int y : {int(oben + 7.5f * mm), int(oben + 70.0f * mm)})
        EXPECT_NE(std::find(waagrecht.begin(), waagrecht.end(), y), waagrecht.end()) << y;
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(printer.texts(s).contains(QStringLiteral("Aktivierung durch Meldereingang:"))) << s;
        EXPECT_TRUE(printer.texts(s).contains(QStringLiteral("Funktion beenden durch Meldereingang:"))) << s;
        const kvtest::DrawOp* k = printer.findText(s, QStringLiteral("Kanal 1"));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->from.x(), links) << "every copy the same page";
    }
}

TEST_F(PwDErweitertDruckTest, Pdf)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    PwDErweitertData d = beispiel(103);
    d.Vorrangsperre = true;
    d.AktivierenMeldevorspeicherung = true;
    d.DeaktivierenRuecksprungUeberGrundstellung = true;
    host.db.SaveData(&d);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PwDErweitert.pdf"));
    {
        // The writer and the painter live only in this block, so both are destroyed before the
        // file is read below.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter pdf(writer);
        ASSERT_TRUE(pdf.beginDoc());
        TDruckenPwDErweitert druck(&host.db);
        druck.m_Copies = 2;
        druck.Drucken(pdf);
        ASSERT_TRUE(pdf.endDoc());
    }
    // The sample fills one page, so two copies make two.
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Programmwechsel auf Anforderung erweitert / Dunkelschaltung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rücksprung über Grundstellung:")));
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("PwDErweitertDruck"));
}

} // namespace
