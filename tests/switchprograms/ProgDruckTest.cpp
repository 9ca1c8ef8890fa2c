// The printouts of the switch programs: pagination into a real PDF by time window, group
// page, assignment and copy, the legends, the plan excerpt on the page where the program
// joins its signal program, the bars' fill in colour and black and white, pilot-tone strokes
// in later windows, and the print dispatch's program numbers for both forms.

#include "SwitchEditorFixture.h"

#include "../printing/PdfDruck.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

#include "model/GroupMasterData.h"
#include "common/ProgramSettings.h"
#include "printing/PrintContributors.h"
#include "printing/Printer.h"
#include "switchprograms/EAProgDruck.h"
#include "switchprograms/ProgDruckAnmeldung.h"
#include "switchprograms/SchrittDruck.h"
#include "text/TextFields.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using kvtest::DrawOp;
using kvtest::TRecordingPrinter;
namespace PC = PrintContributors;

namespace {

// The tests fill the program arrays or the database, set PlanTyp on a print object, let WasDa()
// confirm that there is data, and then print. The output goes either into a real PDF, whose text
// and page pictures are examined, or into a recording printer, whose single draw operations can be
// located. Expected positions are recomputed from fractions of the page size, with the same
// truncations as the drawing. The interval printout takes programs from 1 and the step printout
// from 0, while WasDa() counts from 1 in both. Global print settings are fixed for each test and
// put back afterwards.
class ProgDruckTest : public kvtest::SwitchEditorTest {
protected:
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        // The values are kept by position, and TearDown() reads them back by the same indices. A
        // setting added here needs its own line there.
        gespeichert = {AnzGrpSeite, SeiteAnpassen, DruckInFarbe, DruckDruckInfo, DruckDatenpfad};
        // Under this setting the tests count 12 groups to a page, so 30 groups take three pages.
        ProgramSettings::setAnzGrpSeite(3);
        SeiteAnpassen = 0;
        DruckInFarbe = 1;
        DruckDruckInfo = 1;
        DruckDatenpfad = 0;
    }
    void TearDown() override
    {
        ProgramSettings::setAnzGrpSeite(gespeichert[0]);
        SeiteAnpassen = gespeichert[1];
        DruckInFarbe = gespeichert[2];
        DruckDruckInfo = gespeichert[3];
        DruckDatenpfad = gespeichert[4];
        SwitchEditorTest::TearDown();
    }

    // Every group red for the first half of the program and green for the rest.
    static void programm(EAP_TYP& P, int dauer, int gruppen)
    {
        // The group count is only raised, never lowered. A loop that goes from 30 groups back to 2
        // has to reset it itself.
        AD.phasenzahl = std::max(int(AD.phasenzahl), gruppen);
        P.Dauer = dauer;
        for (int g = 0; g < gruppen; ++g) {
            // The half is an integer division and is used as end and start alike, so the two
            // ranges meet without a gap: 150 s gives red 0 to 75 and green 75 to 150.
            rot(P, g, 0, dauer / 2);
            gruen(P, g, dauer / 2, dauer);
        }
    }

    static QString pdfDatei(const std::function<void(IPrinter&)>& drucken, const QString& name)
    {
        return kvtest::pdfDruck(drucken, name);
    }
    // The sheets as pdftotext reads them; their number as pdfinfo counts them.
    static QStringList pdfSeiten(const std::function<void(IPrinter&)>& drucken, const QString& name,
                                 int* blaetter = nullptr)
    {
        return kvtest::pdfDruckSeiten(drucken, name, blaetter);
    }
    // The footers are checked in sheet order, so the list of numbers also proves how copies are
    // collated. The total is the number of different pages and not of sheets: two copies of two
    // pages still read "von 2".
    static void erwarteFuesse(const QStringList& pages, const std::vector<int>& nummern, int von)
    {
        // A wrong sheet count ends this helper only, before the loop could index past the pages;
        // the calling test goes on.
        ASSERT_EQ(pages.size(), qsizetype(nummern.size()));
        for (size_t i = 0; i < nummern.size(); ++i) {
            EXPECT_TRUE(pages[qsizetype(i)].contains(QStringLiteral("Seite %1 von %2").arg(nummern[i]).arg(von)))
                << "sheet " << i << ":\n" << pages[qsizetype(i)].toStdString();
        }
    }

    // The second labels on the top ruler line: the program's own ruler and, where it is
    // printed, that of a signal-program excerpt.
    static int linealMarken(const TRecordingPrinter& printer, int seite)
    {
        // Only texts made of digits alone count, right of the name column and in the narrow band
        // from 9 to 10.9 percent of the height. A program's own ruler gives eleven such labels for
        // a window of 100 s, so a higher count means a second ruler.
        const int W = printer.pageWidth();
        const int H = printer.pageHeight();
        return int(printer
                       .ops(seite,
                            [&](const DrawOp& op) {
                                static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
                                return op.kind == DrawOp::Text && zahl.match(op.text).hasMatch() &&
                                       op.from.x() > int(W * 0.2) &&
                                       op.from.y() >= int(H * 0.09) - 5 && op.from.y() < int(H * 0.109);
                            })
                       .size());
    }

    std::vector<int> gespeichert;
};

TEST_F(ProgDruckTest, IntervalProgramsArePagedByWindowGroupsAndCopies)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    struct Case {
        const char* name;
        int typ, dauer, gruppen, anpassen, kopien;
        bool sortiert;
        std::vector<int> seiten;
        int von;
        const char* kopf;
        const char* letzteMarke; // the last ruler label of the last sheet
    };
    // A window covers 100 s, so 250 s needs three sheets unless it is fitted to one. In
    // "groupPages" 80 s fits one window and the 30 groups make the three sheets. "noCopies" shows
    // that 0 copies prints the same as one.
    const Case cases[] = {
        {"fitOn", 101, 250, 2, 1, 1, false, {1}, 1, "Einschaltprogramm, Programm 1", "250"},
        // The last window's ruler still runs to 300.
        {"fitOff", 102, 250, 2, 0, 1, false, {1, 2, 3}, 3, "Ausschaltprogramm, Programm 1", "300"},
        {"groupPages", 103, 80, 30, 0, 1, false, {1, 2, 3}, 3, "Ausschaltprogramm bei Störung, Programm 1", "100"},
        {"collated", 101, 150, 2, 0, 2, true, {1, 2, 1, 2}, 2, "Einschaltprogramm, Programm 1", "200"},
        {"uncollated", 101, 150, 2, 0, 2, false, {1, 1, 2, 2}, 2, "Einschaltprogramm, Programm 1", "200"},
        {"noCopies", 101, 150, 2, 0, 0, false, {1, 2}, 2, "Einschaltprogramm, Programm 1", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(AP1_P, 0, sizeof AP1_P);
        std::memset(AP2_P, 0, sizeof AP2_P);
        // The case with 30 groups would otherwise leave its group count to the cases after it, and
        // those would print extra group pages.
        AD.phasenzahl = 2;
        // Each plan type prints from its own array. The other two stay empty, so printing from the
        // wrong one would fail at WasDa().
        programm(c.typ == 101 ? EP_P[0] : c.typ == 102 ? AP1_P[0] : AP2_P[0], c.dauer, c.gruppen);
        SeiteAnpassen = c.anpassen;
        TEAProgDruck druck;
        druck.PlanTyp = c.typ;
        ASSERT_TRUE(druck.WasDa(1));
        druck.SetProgKopieen(c.sortiert, c.kopien);
        int blaetter = 0;
        const QStringList pages =
            pdfSeiten([&](IPrinter& p) { druck.Drucken(p, 1); }, QString::fromLatin1(c.name), &blaetter);
        // The sheets are counted separately from the extracted text, so a sheet without text would
        // show up too.
        EXPECT_EQ(blaetter, int(c.seiten.size()));
        erwarteFuesse(pages, c.seiten, c.von);
        for (const QString& page : pages)
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.kopf)));
        // The last ruler label is where the last window ends: 250 when fitted, otherwise the next
        // full hundred, such as 200 for a program of 150 s.
        EXPECT_TRUE(pages.back().contains(QString::fromLatin1(c.letzteMarke)));
    }
}

TEST_F(ProgDruckTest, GroupPagesShowTheirOwnGroups)
{
    programm(EP_P[0], 80, 30);
    TEAProgDruck druck;
    ASSERT_TRUE(druck.WasDa(1));
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    druck.Drucken(printer, 1);
    ASSERT_EQ(printer.pages().size(), 3u);
    // Each row holds the first and last group of a page and one group of a neighbouring page. 13,
    // 25 and 12 are not multiples of ten, so no ruler label can be mistaken for them.
    const struct {
        int seite, erste, letzte, fremd;
    } rows[] = {{0, 1, 12, 13}, {1, 13, 24, 25}, {2, 25, 30, 12}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seite);
        EXPECT_TRUE(printer.findText(r.seite, IntToS3(r.erste)));
        EXPECT_TRUE(printer.findText(r.seite, IntToS3(r.letzte)));
        EXPECT_FALSE(printer.findText(r.seite, IntToS3(r.fremd)));
    }
}

TEST_F(ProgDruckTest, AllReleasedPrintsTheProgramsWithDataWithoutABlankSheet)
{
    // Programs 1 and 3 have data and program 2 between them has none, so two sheets in a row prove
    // that the gap is skipped without a page break.
    AD.ProgDa[2] = 1;
    programm(EP_P[0], 40, 2);
    programm(EP_P[2], 40, 2); // program 2 is released without data
    TEAProgDruck druck;
    // 20 stands for all released programs. One program with data is enough for true; GetPoD() and
    // the return value of Drucken() then report the one left out.
    EXPECT_TRUE(druck.WasDa(20));
    EXPECT_EQ(druck.GetPoD(), 1);
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    EXPECT_EQ(druck.Drucken(printer, 20), 1);
    ASSERT_EQ(printer.pages().size(), 2u);
    EXPECT_TRUE(printer.findText(0, QStringLiteral(": ") + IntToS3(1)));
    EXPECT_TRUE(printer.findText(1, QStringLiteral(": ") + IntToS3(3)));

    // A single program without data prints nothing.
    EXPECT_FALSE(druck.WasDa(2));
    // The recorder starts with one page, so "nothing printed" shows as an empty first page and not
    // as no page.
    TRecordingPrinter leer = TRecordingPrinter::a4(true);
    druck.Drucken(leer, 2);
    EXPECT_TRUE(leer.pages().front().empty());
}

TEST_F(ProgDruckTest, LegendsFollowThePlanType)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    const QStringList alle = {"Rot", "Gelb", "Dunkel", "Blinken", "Wechselblinker", "Pilotton"};
    const QStringList nurMitGruen = {"Grün", "Rot/Gelb", "Rot+Blinken", "Grün+Blinken", "Rot+Gelb",
                                     "Grün+Gelb", "Signal Aus", "Grünblinken"};
    // The fault switch-off legend leaves out the entries with green, and several others with them.
    // The same list is therefore expected present for 101 and absent for 103.
    for (const int typ : {101, 103}) {
        SCOPED_TRACE(typ);
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(AP2_P, 0, sizeof AP2_P);
        programm(typ == 101 ? EP_P[0] : AP2_P[0], 40, 2);
        TEAProgDruck druck;
        druck.PlanTyp = typ;
        ASSERT_TRUE(druck.WasDa(1));
        const QStringList pages =
            pdfSeiten([&](IPrinter& p) { druck.Drucken(p, 1); }, QStringLiteral("legende%1").arg(typ));
        ASSERT_EQ(pages.size(), 1);
        for (const QString& t : alle)
            EXPECT_TRUE(pages[0].contains(t)) << t.toStdString();
        for (const QString& t : nurMitGruen)
            EXPECT_EQ(pages[0].contains(t), typ == 101) << t.toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Dauer")));
        // The blanks after the colon are matched loosely, since text extracted from a PDF does not
        // keep exact spacing.
        EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral(":\\s+40 s"))));
    }
}

// The duration reads alike whatever its digits: "Dauer : 8 s" beside "Dauer : 10 s", no
// column padding inside the text.
TEST_F(ProgDruckTest, TheDurationReadsAlikeWhateverItsDigits)
{
    for (const int dauer : {8, 10, 100}) {
        SCOPED_TRACE(dauer);
        std::memset(EP_P, 0, sizeof EP_P);
        programm(EP_P[0], dauer, 2);
        TEAProgDruck druck;
        druck.PlanTyp = 101;
        ASSERT_TRUE(druck.WasDa(1));
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        druck.Drucken(printer, 1);
        // The recorder keeps the text as it was drawn, so exactly one blank can be demanded here;
        // padding for 8 s would make the search fail.
        EXPECT_TRUE(printer.findText(0, QStringLiteral(": %1 s").arg(dauer)));
    }
}

TEST_F(ProgDruckTest, TheNoSignalSampleHasTenCrossesOfFixedWidth)
{
    programm(EP_P[0], 40, 2);
    TEAProgDruck druck;
    ASSERT_TRUE(druck.WasDa(1));
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    druck.Drucken(printer, 1);
    const DrawOp* label = printer.findText(0, QStringLiteral("Signal Aus"));
    ASSERT_TRUE(label);
    const int W = printer.pageWidth();
    // The truncation happens in two stages, as in the drawing. For a width of 1010 this gives 80 +
    // 90.9, cut to 170, while 17 percent taken at once would give 171.
    const int xs = int(int(W * 0.08) + W * 0.09);
    // The crosses of the sample row: rising diagonals starting at xs + i * 29.
    const auto kreuze = printer.ops(0, [&](const DrawOp& op) {
        // The y axis points down, so a start below the end means a rising stroke. That takes one
        // diagonal of each cross and leaves out the falling one.
        return op.kind == DrawOp::Line && op.from.y() > label->from.y() && op.from.y() < label->from.y() + 200 &&
               op.from.x() >= xs && op.from.y() > op.to.y() && op.to.x() - op.from.x() == 29;
    });
    // The count is asserted first because the loop ties each stroke to its index. The tenth starts
    // 261 units right of the first.
    ASSERT_EQ(kreuze.size(), 10u);
    for (size_t i = 0; i < kreuze.size(); ++i)
        EXPECT_EQ(kreuze[i].from.x(), xs + int(i) * 29);
}

TEST_F(ProgDruckTest, ThePlanExcerptStandsWhereTheProgramJoinsItsSignalProgram)
{
    struct Case {
        const char* name;
        bool schritt;
        int typ, dauer;
        std::vector<bool> auszug;
    };
    // A switch-on program joins its signal program at its end, so the excerpt is on the last page;
    // a switch-off program leaves it at the start, so it is on the first. The fault switch-off has
    // no excerpt.
    const Case cases[] = {
        {"ein180", false, 101, 180, {false, true}},
        {"aus180", false, 102, 180, {true, false}},
        {"stoer180", false, 103, 180, {false, false}},
        {"einSchritt101", true, 101, 101, {false, true}},
        {"ausSchritt101", true, 102, 101, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(AP1_P, 0, sizeof AP1_P);
        std::memset(AP2_P, 0, sizeof AP2_P);
        std::memset(EP_S, 0, sizeof EP_S);
        std::memset(AP1_S, 0, sizeof AP1_S);
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        if (c.schritt) {
            // A reference to the whole array of three steps; a plain copy would leave the program
            // itself unchanged.
            EAS_TYP(&s)[3] = c.typ == 101 ? EP_S[0] : AP1_S[0];
            // 100 s of red and a last second of green make 101 s, just one second past the first
            // window. The middle step stays at zero.
            s[0] = {c.dauer - 1, {1, 1}, {}, {}};
            s[2] = {1, {}, {}, {1, 1}};
            TSchrittDruck druck;
            druck.PlanTyp = c.typ;
            ASSERT_TRUE(druck.WasDa(1));
            // The step printout counts programs from 0, so this is the same program 1 that
            // WasDa(1) asked for.
            druck.Drucken(printer, 0);
        } else {
            programm(c.typ == 101 ? EP_P[0] : c.typ == 102 ? AP1_P[0] : AP2_P[0], c.dauer, 2);
            TEAProgDruck druck;
            druck.PlanTyp = c.typ;
            ASSERT_TRUE(druck.WasDa(1));
            druck.Drucken(printer, 1);
        }
        ASSERT_EQ(printer.pages().size(), c.auszug.size());
        for (size_t i = 0; i < c.auszug.size(); ++i) {
            // 0, 10 .. 100 or 100, 110 .. 200: eleven labels of the program's own.
            EXPECT_EQ(linealMarken(printer, int(i)) > 11, c.auszug[i]) << i;
            EXPECT_GE(linealMarken(printer, int(i)), 11) << i;
        }
    }
}

TEST_F(ProgDruckTest, TransitionProgramsPrintASetPerAssignment)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    struct Zuordnung {
        int von, nach, ue, gsp;
    };
    struct Case {
        const char* name;
        int dauer;
        std::vector<Zuordnung> zuordnungen;
        std::vector<QString> koepfe;
        std::vector<int> seiten;
        int von;
    };
    const QString k1 = QStringLiteral("Übergangsprogramm 1, von Programm 1 nach Programm 2, GSP 1");
    const QString k2 = QStringLiteral("Übergangsprogramm 1, von Programm 2 nach Programm 1, GSP 1");
    // Only assignments naming transition program 1 count. "zwei" has three, but the one from 3 to
    // 4 belongs to program 2, so two sheets remain. "keine" has no match and still prints one
    // sheet, with a heading that names no programs.
    const Case cases[] = {
        {"zwei", 60, {{1, 2, 1, 1}, {3, 4, 2, 1}, {2, 1, 1, 1}}, {k1, k2}, {1, 2}, 2},
        {"keine", 60, {{1, 2, 2, 1}}, {QStringLiteral("Übergangsprogramm 1")}, {1}, 1},
        // Past one window of 130 s: the footer counts the windows too.
        {"lang", 200, {{1, 2, 1, 1}}, {k1, k1}, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UebergangsprogrammeData ue;
        programm(ue[0], c.dauer, 2);
        // Transition programs and their assignments are read from the database and not from the
        // global arrays, so both are saved before the print object is asked. Fresh objects in each
        // round overwrite what the last case stored.
        host.db.SaveData(&ue);
        ZuordnungUebergangsProgData zu;
        for (size_t i = 0; i < c.zuordnungen.size(); ++i) {
            const Zuordnung& z = c.zuordnungen[i];
            zu[int(i)].Von = z.von;
            zu[int(i)].Nach = z.nach;
            zu[int(i)].Uebergangsprogramm = z.ue;
            zu[int(i)].Gsp = z.gsp;
        }
        host.db.SaveData(&zu);
        TEAProgDruck druck;
        druck.PlanTyp = 104;
        ASSERT_TRUE(druck.WasDa(1));
        // Only program 1 was given a duration, so program 2 counts as having no data even where an
        // assignment names it.
        EXPECT_FALSE(druck.WasDa(2));
        int blaetter = 0;
        const QStringList pages = pdfSeiten([&](IPrinter& p) { druck.DruckenUebergang(p, 1); },
                                            QString::fromLatin1(c.name), &blaetter);
        EXPECT_EQ(blaetter, int(c.seiten.size()));
        erwarteFuesse(pages, c.seiten, c.von);
        // The page count is checked here as well, so that a missing sheet is reported above and
        // does not break the loop.
        for (size_t i = 0; i < c.koepfe.size() && i < size_t(pages.size()); ++i) {
            EXPECT_TRUE(pages[qsizetype(i)].contains(c.koepfe[i])) << i;
            EXPECT_TRUE(pages[qsizetype(i)].contains(QStringLiteral("Gruppe/Bezeichnung")));
        }
        // The source and target excerpts only where there is an assignment.
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        druck.DruckenUebergang(printer, 1);
        // In each case the first assignment decides about the first sheet. In "keine" it names
        // program 2, so only the program's own ruler may appear.
        EXPECT_EQ(linealMarken(printer, 0) > 11, c.zuordnungen[0].ue == 1);
        // One picture is enough, so only the case with several assignments saves it.
        if (c.zuordnungen.size() > 1) {
            const QString pdf = pdfDatei([&](IPrinter& p) { druck.DruckenUebergang(p, 1); }, QStringLiteral("bild"));
            EXPECT_FALSE(kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("UebergangDruck"), 100).isEmpty());
        }
    }
}

TEST_F(ProgDruckTest, StepProgramsArePagedAndSkipProgramsWithoutDuration)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    // Programs 3 and 4 are released in addition, which puts two programs without a duration
    // between the two that print.
    AD.ProgDa[2] = AD.ProgDa[3] = 1;
    EP_S[0][0] = {10, {1, 1}, {}, {}};
    EP_S[0][1] = {0, {}, {1, 1}, {}}; // a zero step
    EP_S[0][2] = {20, {}, {}, {1, 1}};
    // Program 2 is released without data; program 3 has flags but no duration.
    EP_S[2][0] = {0, {1}, {}, {}};
    EP_S[3][0] = {30, {}, {}, {1, 1}};
    TSchrittDruck druck;
    druck.PlanTyp = 101;
    EXPECT_TRUE(druck.WasDa(20));
    // Programs 2 and 3 both stay out, yet the value is 1, so it must not be read as the number of
    // programs not printed.
    EXPECT_EQ(druck.GetPoD(), 1);
    druck.SetProgKopieen(true, 2);
    int blaetter = 0;
    // 19 is the zero-based form of "all released", the 20 passed to WasDa() above.
    const QStringList pages = pdfSeiten([&](IPrinter& p) { druck.Drucken(p, 19); }, QStringLiteral("schritt"), &blaetter);
    ASSERT_EQ(blaetter, 4);
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Two collated copies of two one-page programs give four sheets in the order 1, 1, 4, 4.
        // Pages are numbered within each program, so every footer reads 1 of 1.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Seite 1 von 1"))) << i;
        EXPECT_TRUE(pages[i].contains(i < 2 ? QStringLiteral("Einschaltprogramm, Programm 1")
                                            : QStringLiteral("Einschaltprogramm, Programm 4")))
            << i;
    }
    // The duration is the sum of the steps, 10 + 0 + 20.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral(":\\s+30 s"))));
    const QString pdf = pdfDatei([&](IPrinter& p) { druck.Drucken(p, 0); }, QStringLiteral("schrittBild"));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("SchrittDruck"), 100).isEmpty());

    // The step ends are labelled above the bars: the zero step's end once.
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    // The earlier call covered all programs. Asking again for program 1 and setting one copy
    // brings the printout back to a single page.
    ASSERT_TRUE(druck.WasDa(1));
    druck.SetProgKopieen(false, 1);
    druck.Drucken(printer, 0);
    ASSERT_EQ(printer.pages().size(), 1u);
    const int H = printer.pageHeight();
    // The search starts below the ruler band, since the ruler prints 0, 10 and 30 as well.
    const auto ueberBalken = [&](const QString& text) {
        return printer
            .ops(0,
                 [&](const DrawOp& op) {
                     return op.kind == DrawOp::Text && op.text == text && op.from.y() > int(H * 0.109) &&
                            op.from.y() < int(H * 0.2);
                 })
            .size();
    };
    // The steps end at 10, 10 and 30 s. With two bars each label appears twice; if the zero step
    // were labelled on its own, "10" would appear four times.
    for (const char* t : {"0", "10", "30"})
        EXPECT_EQ(ueberBalken(QString::fromLatin1(t)), 2u) << t << ": one label per bar";
}

// The colour of the page picture around a point given in page fractions.
QColor farbeBei(const QImage& bild, double x, double y)
{
    // Fractions keep the check independent of the picture's resolution. They must stay below 1,
    // which would already point past the last pixel.
    return bild.pixelColor(int(x * bild.width()), int(y * bild.height()));
}

TEST_F(ProgDruckTest, ARedRunIsFilledOnlyInColour)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    AP2_P[0].Dauer = 100;
    AD.phasenzahl = 1;
    // Red covers the whole program, so any point within the bar will do.
    rot(AP2_P[0], 0, 0, 100);
    for (const int farbe : {1, 0}) {
        SCOPED_TRACE(farbe);
        DruckInFarbe = farbe;
        TEAProgDruck druck;
        druck.PlanTyp = 103;
        ASSERT_TRUE(druck.WasDa(1));
        const QString pdf = pdfDatei([&](IPrinter& p) { druck.Drucken(p, 1); }, QStringLiteral("rot%1").arg(farbe));
        const QString png = kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("EAProgDruck%1").arg(farbe), 100);
        ASSERT_FALSE(png.isEmpty());
        const QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        // The first bar's upper and lower half, mid-program, and the legend's red sample.
        const double dick = 0.02;
        // With a bar height of 0.02 the two points lie at 0.134 and 0.144 of the page height, the
        // middles of the upper and lower half. Across, 0.595 is the middle of the 53 percent that
        // 100 s take up.
        for (const double y : {0.109 + dick + dick / 4, 0.109 + dick + 3 * dick / 4}) {
            const QColor c = farbeBei(bild, 0.33 + 0.53 / 2, y);
            if (farbe) {
                EXPECT_GT(c.red(), 200);
                EXPECT_LT(c.green(), 80);
            } else {
                // Without colour the bar is not filled, so the point shows the white of the paper.
                // Red is high in both cases, and green and blue make the difference.
                EXPECT_GT(c.red(), 200);
                EXPECT_GT(c.green(), 200);
                EXPECT_GT(c.blue(), 200);
            }
        }
    }
}

// Green with a flashing range on a group switched to green flashing: firmware that has green
// flashing prints the range as green with small crosses (one lime fill), older firmware as
// green over flashing (lime above, amber below).
TEST_F(ProgDruckTest, GreenFlashingBarsFollowTheFirmware)
{
    AD.phasenzahl = 1;
    AD.GruenBlinken[0] = 1;
    AGD.ATyp = ATypKSL48;
    EP_P[0].Dauer = 100;
    gruen(EP_P[0], 0, 0, 100);
    // The flashing range lies on top of the green one, from second 80 to the end, so both apply
    // there at once.
    EP_P[0].BlinkenV[0] = 80;
    EP_P[0].BlinkenB[0] = 100;
    const struct {
        const char* name;
        uint8_t version;
        bool kreuze;
    } faelle[] = {{"firmware with green flashing", 9, true}, {"older firmware", 8, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = f.version;
        TEAProgDruck druck;
        ASSERT_TRUE(druck.WasDa(1));
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        druck.Drucken(printer, 1);
        const int W = printer.pageWidth();
        const int H = printer.pageHeight();
        // The bar of group 1: right of the name column, in the first row.
        const auto imBalken = [&](const DrawOp& op) {
            // The limit is at 66.5 percent of the width. The plain green fill starts at 33 percent
            // and is left out, while the flashing range starts at about 75 percent and is kept.
            return op.kind == DrawOp::Fill && op.rect.left() > int(W * 0.33) + int(W * 0.67 * 0.5)
                   && op.rect.top() > int(H * 0.1) && op.rect.bottom() < int(H * 0.16);
        };
        const auto farbe = [](const QColor& c) { return [c](const DrawOp& op) { return op.brushColour == c; }; };
        std::vector<DrawOp> fuellungen = printer.ops(0, imBalken);
        const auto gelb = std::count_if(fuellungen.begin(), fuellungen.end(), farbe(QColor(255, 255, 0)));
        const auto limone = std::count_if(fuellungen.begin(), fuellungen.end(), farbe(QColor(0, 255, 0)));
        // Exactly one yellow fill is the lower half of the range on older firmware. Lime has to
        // appear in both cases, so a bar without any fill cannot pass.
        EXPECT_EQ(gelb, f.kreuze ? 0 : 1);
        EXPECT_GE(limone, 1);
    }
}

TEST_F(ProgDruckTest, TheFaultLegendHasNoGreenButItsFlashers)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    for (const int typ : {101, 103}) {
        SCOPED_TRACE(typ);
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(AP2_P, 0, sizeof AP2_P);
        EAP_TYP& P = typ == 101 ? EP_P[0] : AP2_P[0];
        P.Dauer = 40;
        // The program is red only, and bars start right of the area examined, so green found there
        // comes from the legend.
        rot(P, 0, 0, 40);
        TEAProgDruck druck;
        druck.PlanTyp = typ;
        ASSERT_TRUE(druck.WasDa(1));
        const QString pdf = pdfDatei([&](IPrinter& p) { druck.Drucken(p, 1); }, QStringLiteral("fl%1").arg(typ));
        const QString png = kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("EAProgDruckLegende%1").arg(typ), 60);
        const QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        // The legend's column of samples: green fills and the alternating flasher's yellow.
        int gruen = 0, gelb = 0;
        // The area covers 17 to 22 percent of the width and 9 to 65 percent of the height.
        // Counting pixels by threshold spares the test the exact place of each sample and
        // tolerates blended edges.
        for (int y = int(0.09 * bild.height()); y < int(0.65 * bild.height()); ++y) {
            for (int x = int(0.17 * bild.width()); x < int(0.22 * bild.width()); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.green() > 200 && c.red() < 80 && c.blue() < 80)
                    ++gruen;
                if (c.green() > 200 && c.red() > 200 && c.blue() < 80)
                    ++gelb;
            }
        }
        // Any green pixel at all decides, and for 103 there must be none. Yellow is expected for
        // both types, which also proves that the area really meets the legend.
        EXPECT_EQ(gruen > 0, typ == 101);
        EXPECT_GT(gelb, 0);
    }
}

TEST_F(ProgDruckTest, PilotToneStrokesFollowTheWindow)
{
    SigGrpStamm[0].KFBP = 6;
    AP2_P[0].Dauer = 200;
    // The yellow range lies wholly in the second window: seconds 120 to 140 become 20 to 40 on a
    // page that starts at 100.
    AP2_P[0].GelbV[0] = 120;
    AP2_P[0].GelbB[0] = 140;
    rot(AP2_P[0], 0, 0, 200);
    TEAProgDruck druck;
    druck.PlanTyp = 103;
    ASSERT_TRUE(druck.WasDa(1));
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    druck.Drucken(printer, 1);
    ASSERT_EQ(printer.pages().size(), 2u);
    const int W = printer.pageWidth();
    const int H = printer.pageHeight();
    // The bar height is truncated before it enters the next line, as in the drawing; rounding only
    // at the end could move y0 by one unit.
    const int dick = int(H * 0.02);
    const int y0 = int(H * 0.109 + dick);
    const int x0 = int(W * 0.33);
    // A second has a whole number of units, so positions are multiples of it and the bar may end
    // slightly short of 53 percent of the width.
    const int pps = int(W * 0.53 / 100);
    for (int seite = 0; seite < 2; ++seite) {
        SCOPED_TRACE(seite);
        const auto striche = printer.ops(seite, [&](const DrawOp& op) {
            // The strokes fill the lowest quarter of the bar. The two divisions are kept apart:
            // for a height of 51 they give 25 + 12 = 37, while three quarters at once would be 38.
            return op.vertical() && op.from.y() == y0 + dick / 2 + dick / 4 && op.to.y() == y0 + dick;
        });
        if (seite == 0) {
            // The first page ends at second 100, so neither strokes nor the label of the later
            // range may appear there.
            EXPECT_TRUE(striche.empty());
            EXPECT_FALSE(printer.findText(seite, QStringLiteral("120")));
            continue;
        }
        ASSERT_FALSE(striche.empty());
        // The first stroke stands exactly at the start of the range, and the last one stays short
        // of its end.
        EXPECT_EQ(striche.front().from.x(), x0 + 20 * pps);
        EXPECT_LT(striche.back().from.x(), x0 + 40 * pps);
        const DrawOp* v = printer.findText(seite, QStringLiteral("120"));
        const DrawOp* b = printer.findText(seite, QStringLiteral("140"));
        ASSERT_TRUE(v && b);
        // Labels are centred on their second. Halving the text width can lose a unit, hence the
        // tolerance of 1.
        EXPECT_NEAR(v->from.x() + v->textSize.width() / 2, x0 + 20 * pps, 1);
        EXPECT_NEAR(b->from.x() + b->textSize.width() / 2, x0 + 40 * pps, 1);
    }
}

TEST_F(ProgDruckTest, ThePageShowsFrameLegendGroupsBarsRulersAndFooter)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    AD.phasenzahl = 4;
    EAP_TYP& P = EP_P[0];
    P.Dauer = 60;
    // Group 1 runs through red, red with yellow, green, yellow and red without a gap. Group 2 has
    // nothing from 30 to 33, group 3 flashes throughout and group 4 is off from 10 to 40, so the
    // picture shows each kind of bar.
    rot(P, 0, 0, 20);
    P.RGeV[0] = 20;
    P.RGeB[0] = 22;
    gruen(P, 0, 22, 50);
    P.GelbV[0] = 50;
    P.GelbB[0] = 53;
    rot(P, 0, 53, 60);
    gruen(P, 1, 0, 30);
    rot(P, 1, 33, 60);
    P.BlinkenV[2] = 0;
    P.BlinkenB[2] = 60;
    P.AusV[3] = 10;
    P.AusB[3] = 40;
    TEAProgDruck druck;
    ASSERT_TRUE(druck.WasDa(1));
    const QString pdf = pdfDatei([&](IPrinter& p) { druck.Drucken(p, 1); }, QStringLiteral("seite"));
    // Only the existence of the picture is checked; what it shows is left to the eye.
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("EAProgDruck"), 100).isEmpty());
}

// The dispatch hands every printout the program from 1 and 20 for all; the step form counts
// from 0, and under plan kind 104 the interval form prints the transition program.
TEST_F(ProgDruckTest, TheRegisteredPrintoutsTakeTheMenuProgram)
{
    // Registration is global, so it is undone at the end, and the last check confirms that the
    // interval entry is gone.
    ProgDruckAnmeldung::anmelden();
    // Only program 2 has steps, so asking for program 1 finds nothing, and a printout that is off
    // by one would meet an empty program.
    EP_S[1][0] = {20, {1, 1}, {}, {}};
    programm(EP_P[1], 30, 2);
    UebergangsprogrammeData ue;
    // Index 2 is transition program 3, a number that neither of the other two data sets uses.
    programm(ue[2], 30, 2);
    host.db.SaveData(&ue);

    const PC::Contributor* s = PC::find(PC::SchaltprogrammeSchritt);
    const PC::Contributor* i = PC::find(PC::SchaltprogrammeIntervall);
    ASSERT_TRUE(s && i);
    s->setPlanTyp(101);
    i->setPlanTyp(101);
    EXPECT_EQ(s->missing(PrintChoice::program(2)), 0);
    EXPECT_EQ(s->missing(PrintChoice::program(1)), PC::kNichts);
    EXPECT_EQ(s->missing(PrintChoice::allReleased()), 1) << "program 1 is released without steps";
    const struct {
        const PC::Contributor* c;
        int typ;
        PrintChoice what;
        const char* kopf;
    } rows[] = {
        {s, 101, PrintChoice::program(2), "Einschaltprogramm, Programm 2"},
        {s, 101, PrintChoice::allReleased(), "Einschaltprogramm, Programm 2"},
        {i, 101, PrintChoice::program(2), "Einschaltprogramm, Programm 2"},
        {i, 104, PrintChoice::program(3), "Übergangsprogramm 3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kopf);
        // The plan type is set again in each round because the interval form goes from 101 to 104
        // between the last two rows.
        r.c->setPlanTyp(r.typ);
        // A result above zero need not prevent printing: "all released" reports 1 for the step
        // form and still prints its sheet.
        ASSERT_LE(r.c->missing(r.what), 12);
        TRecordingPrinter printer = TRecordingPrinter::a4(true);
        r.c->setCopies(false, 1);
        r.c->print(printer, r.what);
        ASSERT_EQ(printer.pages().size(), 1u);
        bool gefunden = false;
        // The heading may continue after the program number, so each text is searched for the
        // expected part and not compared as a whole.
        for (const QString& t : printer.texts(0))
            gefunden = gefunden || t.contains(QString::fromUtf8(r.kopf));
        EXPECT_TRUE(gefunden);
    }
    ProgDruckAnmeldung::abmelden();
    EXPECT_FALSE(PC::has(PC::SchaltprogrammeIntervall));
}

} // namespace
