// The printed timing plans: pagination into a real PDF, the boxes on paper, the legend's
// values, the table printouts, and an open editor left as it was by a printout.

#include "../printing/PdfDruck.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/TempHome.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "plan/MaxPlan.h"
#include "timeplans/PlanDruck.h"
#include "timeplans/PlanFixture.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "model/TimeSwitching.h"
#include "printing/Printer.h"
#include "text/TextFields.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using kvtest::DrawOp;
using kvtest::TRecordingPrinter;

namespace {

// Fixture for printouts. The print options, the switching points and the groups per page are
// global, so it saves them, sets known values and puts them back for the next test.
class PlanDruckTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The switching points are copied before they are cleared; in the other order the saved
        // copy would be empty.
        std::memcpy(&savedSchalt, &SCHALT, sizeof SCHALT);
        RecordImage::zero(SCHALT);
        RecordImage::blanks(PROGBEZ);
        gespeichertAnzGrp = AnzGrpSeite;
        // Values are stored by position. settings() returns the pointers in a fixed order, so
        // TearDown can pair each saved value with its variable by index.
        for (int* v : settings())
            gespeichert.push_back(*v);
        // The value is a choice, not a count. In the pagination cases below 3 stands for 12 groups
        // a page, so 32 groups need three pages, while 1 puts all 32 on one page.
        ProgramSettings::setAnzGrpSeite(3);
        SeiteAnpassen = 0;
        DruckInFarbe = 1;
        DruckDehn = DruckWarte = DruckGrEndeAnfang = DruckGrZeiten = DruckRGGelb = 1;
        DruckDruckInfo = 1;
        DruckDatenpfad = 0;
    }
    void TearDown() override
    {
        // What this class changed is restored before the base class cleans up, the reverse of
        // SetUp. The groups per page go back through their setter, as they are not in settings().
        for (size_t i = 0; i < settings().size(); ++i)
            *settings()[i] = gespeichert[i];
        ProgramSettings::setAnzGrpSeite(gespeichertAnzGrp);
        std::memcpy(&SCHALT, &savedSchalt, sizeof SCHALT);
        PlanFixture::TearDown();
    }
    static std::vector<int*> settings()
    {
        return {&SeiteAnpassen,     &DruckInFarbe,  &DruckDehn,   &DruckWarte,     &DruckGrEndeAnfang,
                &DruckGrZeiten, &DruckRGGelb,   &DruckDruckInfo, &DruckDatenpfad};
    }

    // Program p with a green for every group, so every row has boxes.
    static void programm(int p, int umlauf, int gruppen)
    {
        AD.ProgDa[p] = 1;
        // The group count belongs to the whole station, so with several calls the last one decides
        // it for all programs.
        AD.phasenzahl = gruppen;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = umlauf;
        for (int g = 0; g < gruppen; ++g)
            gruen1(PD[p], g, 5 + g, 40 + g);
    }

    // A printout on A4 landscape into a PDF file; the file's path.
    static QString pdfDatei(const std::function<void(IPrinter&)>& drucken, const QString& name)
    {
        return kvtest::pdfDruck(drucken, name);
    }
    // The pages of a printout as pdftotext reads them.
    static QStringList pdfSeiten(const std::function<void(IPrinter&)>& drucken, const QString& name, int* seiten = nullptr)
    {
        return kvtest::pdfDruckSeiten(drucken, name, seiten);
    }

    // A page of 100 s at 30 dots per second, bars 100 high, the row at y 1000.
    static void zeilenMasse(TPlanDruck& druck)
    {
        druck.PLLS = 100;
        druck.PPpS = 30;
        druck.PLSP = 3000;
        druck.PDick = 100;
        druck.PZAbst = 200;
        druck.PStartY = 1000;
        druck.Boxen.CalcSW(100);
    }

    SCH_TYP savedSchalt;
    std::vector<int> gespeichert;
    int gespeichertAnzGrp = 3;
};

// Builds the footer text that a sheet must contain.
QString seiteVon(int n, int von)
{
    return QStringLiteral("Seite %1 von %2").arg(n).arg(von);
}

} // namespace

TEST_F(PlanDruckTest, PaginationByCycleGroupsAndCopies)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    struct Case {
        const char* name;
        int umlauf, gruppen, anzGrp, anpassen, kopien;
        bool sortiert;
        PrintChoice code;
        std::vector<int> seitenNummern; // the footer's page number of each sheet
        int von;                         // the footer's page count
        const char* letzteMarke;         // the last label of the first page's scales
    };
    // The page count is time slices times group pages, with 100 s to a slice: 150 s and 20 groups
    // make 2 * 2 = 4. With fitting switched on the 150 s share one slice, so two pages remain and
    // the scale runs to 150. Copies add sheets but leave the footer's numbering alone: two copies
    // of two pages read 1, 2, 1, 2 collated and 1, 1, 2, 2 otherwise.
    const Case cases[] = {
        {"c100g20", 100, 20, 3, 0, 1, false, PrintChoice::program(1), {1, 2}, 2, "100"},
        {"c150g20", 150, 20, 3, 0, 1, false, PrintChoice::program(1), {1, 2, 3, 4}, 4, "100"},
        {"c100g32x1", 100, 32, 1, 0, 1, false, PrintChoice::program(1), {1}, 1, "100"},
        {"c150g32x1", 150, 32, 1, 0, 1, false, PrintChoice::program(1), {1, 2}, 2, "100"},
        {"c100g32x2", 100, 32, 2, 0, 1, false, PrintChoice::program(1), {1, 2}, 2, "100"},
        {"c100g32x3", 100, 32, 3, 0, 1, false, PrintChoice::program(1), {1, 2, 3}, 3, "100"},
        {"c150fit", 150, 20, 3, 1, 1, false, PrintChoice::program(1), {1, 2}, 2, "150"},
        {"collated", 100, 20, 3, 0, 2, true, PrintChoice::program(1), {1, 2, 1, 2}, 2, "100"},
        {"uncollated", 100, 20, 3, 0, 2, false, PrintChoice::program(1), {1, 1, 2, 2}, 2, "100"},
        // A stored value the dialog cannot give prints as its default of 12 groups.
        {"badSetting", 100, 20, 7, 0, 1, false, PrintChoice::program(1), {1, 2}, 2, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The programs are cleared for each case, so greens of a case with 32 groups do not stay
        // behind in one with 20.
        RecordImage::zero(PD);
        programm(0, c.umlauf, c.gruppen);
        ProgramSettings::setAnzGrpSeite(c.anzGrp);
        SeiteAnpassen = c.anpassen;
        TPlanDruck druck;
        ASSERT_EQ(druck.WasDa(c.code), 0);
        druck.SetProgKopieen(c.sortiert, c.kopien);
        int blaetter = 0;
        const QStringList pages =
            pdfSeiten([&](IPrinter& p) { druck.Drucken(p, c.code); }, QString::fromLatin1(c.name), &blaetter);
        // Both counts are asserted before the loop, since it uses one index for the expected
        // numbers and the pages read.
        ASSERT_EQ(blaetter, int(c.seitenNummern.size()));
        ASSERT_EQ(pages.size(), blaetter);
        for (int i = 0; i < blaetter; ++i) {
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Signalzeitenplan Programm 1"))) << i;
            // The title of a maximum plan contains the minimum plan's title, so the check above
            // would accept either. This one settles that it is the minimum plan.
            EXPECT_FALSE(pages[i].contains(QStringLiteral("Max. Signalzeitenplan"))) << i;
            EXPECT_TRUE(pages[i].contains(seiteVon(c.seitenNummern[i], c.von))) << i;
        }
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(c.letzteMarke)));
    }
}

TEST_F(PlanDruckTest, LaterTimeSlicesAndGroupPagesCarryTheirOwnLabelsAndGroups)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    programm(0, 150, 20);
    TPlanDruck druck;
    ASSERT_EQ(druck.WasDa(PrintChoice::program(1)), 0);
    const QStringList pages = pdfSeiten([&](IPrinter& p) { druck.Drucken(p, PrintChoice::program(1)); }, QStringLiteral("slices"));
    ASSERT_EQ(pages.size(), 4);
    // Slice 1: seconds 0 .. 100, groups 1 - 12, then 13 - 20; slice 2 labelled to 200.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("200")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("200")));
    // The greens are shifted by one second per group: group 1 has 5 .. 40 and group 13, the first
    // of the second group page, has 5 + 12 = 17 to 40 + 12 = 52. Each text therefore identifies
    // its group page.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("005-040")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("017-052")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("017-052")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("005-040")));
}

TEST_F(PlanDruckTest, BothPlansAndAllReleasedProgramsWithoutABlankSheet)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    programm(0, 100, 4);
    programm(3, 100, 4);
    AD.ProgDa[1] = 1; // released, but without data
    // The extension lifts the maximum cycle of program 1 from 100 to 110 s, just past one slice.
    // Program 4 has no extension and stays on one.
    PD[0].Dehnpunkt[0][0] = 20;
    PD[0].Dehnzeit[0][0] = 10;
    TPlanDruck druck;
    // One released program lacks data, which gives 1 here; the printout then leaves that program
    // out instead of giving it a blank sheet.
    EXPECT_EQ(druck.WasDa(PrintChoice::allReleased().plans(PlanKind::Both)), 1);
    int blaetter = 0;
    const QStringList pages = pdfSeiten([&](IPrinter& p) { druck.Drucken(p, PrintChoice::allReleased().plans(PlanKind::Both)); }, QStringLiteral("beide"), &blaetter);
    // Program 1: minimum, then a maximum of 110 s on two slices; program 4: minimum, maximum.
    ASSERT_EQ(blaetter, 5);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Signalzeitenplan Programm 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Max. Signalzeitenplan Programm 1")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Max. Signalzeitenplan Programm 1")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Signalzeitenplan Programm 4")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Max. Signalzeitenplan Programm 4")));
    // When both plans are printed, the minimum plan's legend names the maximum cycle too.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Umlaufz.(Max)")));

    TPlanDruck leer;
    // Clears the plans but not the release flags, so three programs are released and none has
    // data. That case is reported as 100.
    RecordImage::zero(PD);
    EXPECT_EQ(leer.WasDa(PrintChoice::allReleased()), 100);
}

TEST_F(PlanDruckTest, IndividualMaximumPlansCountOnlyTheChosenGroups)
{
    programm(0, 60, 2);
    programm(2, 60, 2);
    // Both groups extend by 10 s at different seconds, 20 and 21. If both counted, the plan would
    // grow to 80 s, so a result of 70 shows that the group choice took effect.
    for (int g = 0; g < 2; ++g) {
        PD[0].Dehnpunkt[0][g] = 20 + g;
        PD[0].Dehnzeit[0][g] = 10;
    }
    TPlanDruck druck;
    // The lists count from 0: index 0 is program 1, and index 1 in the group list is group 2.
    // Program 3 has data but is not chosen, so it must not add a page.
    druck.SetPListIndMax(0, true);
    druck.SetPListIndMax(1, true); // not released, no data
    druck.SetDListIndMax(1, true);
    druck.TextUeberschrift(QStringLiteral("Morgenspitze"));
    EXPECT_EQ(druck.WasDaIndMax(), 1);
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    druck.DruckenIndMax(printer);
    // Only group 2's extension stretches the plan: 60 + 10 s on one page.
    ASSERT_EQ(printer.pages().size(), 1u);
    EXPECT_TRUE(printer.findText(0, QStringLiteral("Max. Signalzeitenplan Programm 1  - Morgenspitze")));
    EXPECT_EQ(druck.Max.MaxUmlauf, 70);
    // The flag for individual plans is down again after the printout, so a following ordinary
    // printout does not take over the choice.
    EXPECT_FALSE(druck.MaxPlanInd);

    // No group chosen: the minimum plan under the maximum title.
    druck.SetDListIndMax(1, false);
    TRecordingPrinter ohne = TRecordingPrinter::a4(true);
    druck.DruckenIndMax(ohne);
    EXPECT_EQ(druck.Max.MaxUmlauf, 60);
}

TEST_F(PlanDruckTest, LegendValuesKeepTheirPaddingAndDashes)
{
    programm(0, 120, 2);
    PD[0].ezp = 7;
    PD[0].azp = 42;
    PD[0].gsp[0] = 0;
    PD[0].zwangallrot = 1;
    PD[0].zwangmin = 15;
    TPlanDruck druck;
    druck.ProgNr = 1;
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    // PLegende is called on its own here, so the bar height and the row distance that it lays out
    // with are derived from the page first.
    druck.PDick = int(printer.pageHeight() * 0.008);
    druck.PZAbst = 2 * druck.PDick;
    druck.PLegende(printer, PD[0]);
    const QStringList texts = printer.texts(0);
    // A missing digit is replaced by two blanks: after the colon stand six for 7, four for 42 and
    // two for 120. Shortening the runs of blanks in the text would break the alignment of the
    // column.
    EXPECT_TRUE(texts.contains(QStringLiteral(":      7 s")));
    EXPECT_TRUE(texts.contains(QStringLiteral(":    42 s")));
    EXPECT_TRUE(texts.contains(QStringLiteral(":  120 s")));
    EXPECT_TRUE(texts.contains(QStringLiteral(":      0 s"))); // the first GSP is a number
    EXPECT_TRUE(texts.contains(QStringLiteral(":     ----"))); // the sync inputs are dashes
    EXPECT_TRUE(texts.contains(QStringLiteral("Umlaufzeit")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Umlaufz.(Max)")));
    // The forced all-red is switched on by one field and gets its interval from another, and both
    // end up in a single text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Ein - alle    15 Minuten")));
    EXPECT_TRUE(texts.contains(QStringLiteral("= Wartepunkt")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Dehnung Grünzeit")));
}

TEST_F(PlanDruckTest, ExtensionSumTakesTheLargestOfASecond)
{
    struct Case {
        const char* name;
        int g1Punkt, g1Zeit, g2Punkt, g2Zeit, gruppen, summe;
        char g2Verl = 0; // "Verlängern > Dehnzeit" of group 2 (bit 1: its second point)
    };
    // For each second the longest extension counts, and these are added up. At second 15 the
    // values 8 and 5 give 8; at 15 and 30 they give 8 + 5 = 13. An extension point at 0 means
    // there is none, which leaves 5 of 8 and 5. Flag value 2 sets bit 1, the second point that
    // group 2 uses here, and drops its 5; value 1 concerns its unused first point, so the sum
    // stays 13.
    const Case cases[] = {
        {"same second", 15, 8, 15, 5, 2, 8},
        {"two seconds", 15, 8, 30, 5, 2, 13},
        {"group beyond the count", 15, 8, 30, 5, 1, 8},
        {"second 0", 0, 8, 30, 5, 2, 5},
        // Such a point does not stretch the maximum plan, so it is not in its cycle either.
        {"extends beyond its time", 15, 8, 30, 5, 2, 8, 2},
        {"the other point flagged", 15, 8, 30, 5, 2, 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordImage::zero(PD);
        AD.phasenzahl = c.gruppen;
        PD[0].umlaufzeit = 60;
        PD[0].Dehnpunkt[0][0] = c.g1Punkt;
        PD[0].Dehnzeit[0][0] = c.g1Zeit;
        // Group 1 uses its first point and group 2 its second, so the case with equal seconds also
        // shows that the largest value is sought across both points.
        PD[0].Dehnpunkt[1][1] = c.g2Punkt;
        PD[0].Dehnzeit[1][1] = c.g2Zeit;
        PD[0].verlueDehn[1] = c.g2Verl;
        EXPECT_EQ(TPlanDruck::GetDehnzeiten(PD[0], c.gruppen), c.summe);
        TMaxPlan plan;
        CreateDehnList(PD[0], plan);
        if (c.gruppen == 2) {
            EXPECT_EQ(PD[0].umlaufzeit + TPlanDruck::GetDehnzeiten(PD[0], c.gruppen), plan.MaxUmlauf)
                << "the paper's maximum cycle is the maximum plan's";
        }
    }
}

TEST_F(PlanDruckTest, BoxesOnPaperCloseTheRowAndHaveNoFillInBlackAndWhite)
{
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    TPlanDruck druck;
    druck.Boxen.Canvas = &printer.canvas();
    druck.PDick = 100;
    // Draws a row of two boxes by hand. A box reaches from PStartX to the x it is given and the
    // next one continues there, so the start is set again for each row. PAnfang and PEnde announce
    // the first and the last box, which get the outer edges.
    const auto reihe = [&](bool farbe) {
        druck.Boxen.Farbe = farbe;
        druck.PStartX = 1000;
        druck.PStartY = 500;
        druck.PAnfang = true;
        druck.Boxen.SetSignalfarbe(2);
        druck.Boxen.FGruen(1500, -1, -1, nullptr);
        druck.PEnde = true;
        druck.Boxen.SetSignalfarbe(10);
        druck.Boxen.FGruenGelbDauer(2000, -1);
    };
    for (bool farbe : {true, false}) {
        SCOPED_TRACE(farbe ? "colour" : "black and white");
        printer.newPage();
        const int page = int(printer.pages().size()) - 1;
        reihe(farbe);
        const auto senkrecht = [&](int x) {
            return printer.ops(page, [x](const DrawOp& op) { return op.vertical() && op.from.x() == x; });
        };
        // Green, then green with permanent amber: the row's start and the box's own left
        // edge, the shared boundary once, and the row closed on the right.
        ASSERT_EQ(senkrecht(1000).size(), 2u);
        ASSERT_EQ(senkrecht(2000).size(), 1u);
        const auto grenze = senkrecht(1500);
        ASSERT_FALSE(grenze.empty());
        // The boundary between the two boxes begins at the top of the bar in colour, but at half
        // its height in black and white: 500 + 100 / 2 = 550.
        EXPECT_EQ(grenze.front().from.y(), farbe ? 500 : 550);
        const auto fills = printer.ops(page, [](const DrawOp& op) { return op.kind == DrawOp::Fill; });
        EXPECT_EQ(fills.empty(), !farbe);
    }
}

// On paper too a row takes nothing of the row above: a red row printed under one that ends
// in green labels no "0".
TEST_F(PlanDruckTest, ARedRowUnderARowEndingInGreenHasNoStartLabel)
{
    programm(0, 60, 2);
    gruen1(PD[0], 0, 40, 60);
    gruen1(PD[0], 1, 10, 20);
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    TPlanDruck druck;
    zeilenMasse(druck);
    druck.PGruppeSoll(printer, PD[0], 1);
    ASSERT_TRUE(printer.texts(0).contains(QStringLiteral("40")));
    // Both rows are printed on the same page. The number of texts so far marks where the second
    // row's texts begin, so labels of the first row cannot disturb the check.
    const qsizetype vorher = printer.texts(0).size();
    druck.PGruppeSoll(printer, PD[0], 2);
    EXPECT_FALSE(printer.texts(0).mid(vorher).contains(QStringLiteral("0"))) << printer.texts(0).mid(vorher).join(u' ').toStdString();
}

TEST_F(PlanDruckTest, AStateWithoutABoxStillGetsAnOutlineAndTheNextBoxStartsAfterIt)
{
    // Green and permanent amber together with flashing has no pattern of its own.
    programm(0, 100, 1);
    PD[0].gruenvon1[0] = 10;
    PD[0].gruenbis1[0] = 50;
    PD[0].gelbdauerv1[0] = 20;
    PD[0].gelbdauerb1[0] = 30;
    PD[0].gelbblinkv1[0] = 20;
    PD[0].gelbblinkb1[0] = 30;
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    TPlanDruck druck;
    zeilenMasse(druck);
    druck.Boxen.Farbe = false;
    druck.PGruppeSoll(printer, PD[0], 1);
    // The time axis begins at 33 % of the page width, and second t lies at rand + 30 * t.
    const int rand = int(printer.pageWidth() * 0.33);
    const auto oben = printer.ops(0, [](const DrawOp& op) { return op.horizontal() && op.from.y() == 1000; });
    // The top edges cover the row without a gap: 0-10, 10-20, 20-30, 30-50 and so on.
    int x = rand;
    // Follows the top edges in drawing order. An edge that begins where the last one ended moves x
    // on, and others are skipped. A run without an outline would leave x at its start, so the end
    // of the row would not be reached.
    for (const DrawOp& op : oben) {
        if (op.from.x() != x)
            continue;
        x = op.to.x();
    }
    // The end lies at 100 s * 30 = 3000 dots. The row start has moved down by one row distance,
    // from 1000 to 1200, ready for the next group.
    EXPECT_EQ(x, rand + 3000);
    EXPECT_EQ(druck.PStartY, 1200);
}

TEST_F(PlanDruckTest, GroupParametersAndSwitchingPointPages)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    programm(0, 60, 2);
    programm(2, 60, 2);
    gruen1(PD[0], 0, 0, 60);
    PD[0].Dehnzeit[0][1] = 5;
    stamm(0, 1, 3);
    stamm(1, 1, 3);
    SigGrpStamm[1].MinGr = 5;
    // Switching points are minutes of the day: 390 prints as 06:30, 1440 as 24:00 and 600 as
    // 10:00. The last index selects the program, with 0 for program 1; the entry at 13 appears on
    // the page for dark and flashing.
    SCHALT.Punkt[0][0][0] = 390;
    SCHALT.Punkt[0][1][0] = 1440;
    SCHALT.Punkt[0][0][13] = 600;
    EXPECT_TRUE(TPlanDruck::GrpDatenWasDa(PrintChoice::allReleased()));
    EXPECT_TRUE(TPlanDruck::DunkelBlinkenSchaltpunkteDa());
    TPlanDruck druck;
    // Collated copies are requested on purpose, because this printout has to ignore the request.
    druck.SetProgKopieen(true, 2);
    int blaetter = 0;
    const QStringList pages =
        pdfSeiten([&](IPrinter& p) { druck.DruckenGruppenDaten(p, PrintChoice::allReleased()); }, QStringLiteral("gruppendaten"), &blaetter);
    ASSERT_EQ(blaetter, 6); // copies are never collated here: master data, 1, 1, 3, 3
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Gruppendaten: Stammdaten")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Gruppendaten: Stammdaten")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Programm 1: Gruppenparameter / Schaltzeiten")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Programm 1: Gruppenparameter / Schaltzeiten")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Programm 3: Gruppenparameter / Schaltzeiten")));
    // The master data and each program are a page of the printout; its copies carry its number.
    for (int i = 0; i < 6; ++i) {
        // Two sheets share a page number: i / 2 + 1 gives 1, 1, 2, 2, 3, 3 over the six sheets.
        EXPECT_TRUE(pages[i].contains(seiteVon(i / 2 + 1, 3))) << "sheet " << i + 1;
        EXPECT_FALSE(pages[i].contains(seiteVon(1, 1))) << "sheet " << i + 1;
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("06:30")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("24:00")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("005")));

    TRecordingPrinter rec = TRecordingPrinter::a4(true);
    druck.SetProgKopieen(false, 1);
    druck.DruckenGruppenDaten(rec, PrintChoice::program(1));
    // Group 1's green covers the cycle: its amber column reads 0; group 2 keeps its 3.
    const QStringList texts = rec.texts(1);
    const int zeile1 = int(texts.indexOf(IntToS3(1)));
    const int zeile2 = int(texts.indexOf(IntToS3(2)));
    // indexOf gives -1 for a missing row, and -1 + 2 would still be a valid index into some other
    // cell.
    ASSERT_GE(zeile1, 0);
    ASSERT_GE(zeile2, 0);
    // Unnamed groups print no name: number, red-amber, amber, minimum green, extension.
    EXPECT_EQ(texts[zeile1 + 2], QStringLiteral("0"));
    EXPECT_EQ(texts[zeile2 + 2], QStringLiteral("3"));
    EXPECT_EQ(texts[zeile2 + 3], IntToS3(5));
    EXPECT_EQ(texts[zeile2 + 4], QStringLiteral("005"));

    const QStringList zusatz =
        pdfSeiten([&](IPrinter& p) { druck.DruckenZusatzSchaltpunkte(p); }, QStringLiteral("zusatz"), &blaetter);
    ASSERT_EQ(blaetter, 1);
    EXPECT_TRUE(zusatz[0].contains(QStringLiteral("Schaltpunkte Dunkel / Blinken")));
    EXPECT_TRUE(zusatz[0].contains(QStringLiteral("10:00")));
}

// A program's page lists the clock's start times the editor holds: four a day on a VTR
// station, ten elsewhere.
TEST_F(PlanDruckTest, TheProgramPageListsTheStartTimesTheClockEditorHolds)
{
    programm(0, 60, 2);
    // The points are minutes of the day, so 60 * 1 + 1 = 61 prints as 01:01 and the tenth, 601, as
    // 10:01.
    for (int punkt = 0; punkt < 10; ++punkt)
        SCHALT.Punkt[punkt][0][0] = 60 * (punkt + 1) + 1; // 01:01, 02:01, ... 10:01
    // The station number is global; it is put back at the end so that later tests do not run as
    // another station.
    const int8_t before = UstNum;
    for (const int station : {1, 2}) {
        SCOPED_TRACE(station);
        UstNum = int8_t(station);
        TPlanDruck druck;
        druck.SetProgKopieen(false, 1);
        TRecordingPrinter rec = TRecordingPrinter::a4(true);
        druck.DruckenGruppenDaten(rec, PrintChoice::program(1));
        const QStringList texts = rec.texts(1);
        int shown = 0;
        // Compares whole texts, not parts of them, so a time counts when it stands in a cell of
        // its own.
        for (int punkt = 0; punkt < 10; ++punkt)
            shown += texts.contains(QStringLiteral("%1:01").arg(punkt + 1, 2, 10, QLatin1Char('0'))) ? 1 : 0;
        EXPECT_EQ(shown, station == 1 ? 4 : 10);
    }
    UstNum = before;
}

TEST_F(PlanDruckTest, ColourAndBlackAndWhitePagesAsPictures)
{
    ASSERT_TRUE(kvtest::pdfToolsAvailable());
    programm(0, 100, 6);
    stamm(0, 1, 3);
    stamm(1, 1, 3);
    // The groups carry different features, so that one picture shows extension, wait point,
    // request, flashing, permanent amber and wait signal together.
    PD[0].Dehnpunkt[0][0] = 30;
    PD[0].Dehnzeit[0][0] = 6;
    PD[0].wartepunkt[1] = 45;
    PD[0].AbfrageAnf1[2] = 60;
    PD[0].gelbblinkv1[3] = 60;
    PD[0].gelbblinkb1[3] = 70;
    PD[0].gelbdauerv1[4] = 80;
    PD[0].gelbdauerb1[4] = 90;
    PD[0].Wartesignal[5] = 1;
    for (int farbe : {1, 0}) {
        DruckInFarbe = farbe;
        TPlanDruck druck;
        ASSERT_EQ(druck.WasDa(PrintChoice::program(1).plans(PlanKind::Both)), 0);
        const QString name = farbe ? QStringLiteral("PlanDruckFarbe") : QStringLiteral("PlanDruckSW");
        const QString file = pdfDatei([&](IPrinter& p) { druck.Drucken(p, PrintChoice::program(1).plans(PlanKind::Both)); }, name);
        const QString png = kvtest::pdfPageToScreenshot(file, 1, name);
        ASSERT_FALSE(png.isEmpty());
        // The second page is the maximum plan. Its picture is only written out; the colour check
        // below uses page 1.
        kvtest::pdfPageToScreenshot(file, 2, name + QStringLiteral("Max"));
        const QImage bild(png);
        ASSERT_FALSE(bild.isNull());
        bool lime = false;
        // Looks at every second pixel in both directions and stops at the first hit. Low red
        // together with high green singles out the green bars: amber and white paper have high red
        // as well.
        for (int y = 0; y < bild.height() && !lime; y += 2)
            for (int x = 0; x < bild.width() && !lime; x += 2)
                lime = bild.pixelColor(x, y).green() > 200 && bild.pixelColor(x, y).red() < 80;
        EXPECT_EQ(lime, farbe == 1);
    }
}

// ---- The editor beside a printout ----

namespace {

// Adds an open plan editor to the print fixture, so that a test can print while the editor is
// holding a plan.
class PlanDruckEditorTest : public PlanDruckTest {
protected:
    void SetUp() override
    {
        PlanDruckTest::SetUp();
        savedDirTemp = DirTemp;
        // The temporary directory is redirected before the form is created, and TearDown destroys
        // the form before setting it back, so the form lives entirely with the test directory.
        DirTemp = kvtest::tempHome();
        form = std::make_unique<TFormGrafik>();
    }
    void TearDown() override
    {
        form.reset();
        DirTemp = savedDirTemp;
        PlanDruckTest::TearDown();
    }
    std::unique_ptr<TFormGrafik> form;
    QString savedDirTemp;
};

} // namespace

TEST_F(PlanDruckEditorTest, AnEditorInTheMaximumViewIsUntouchedByAPrintout)
{
    programm(0, 80, 3);
    PD[0].Dehnpunkt[0][0] = 20;
    PD[0].Dehnzeit[0][0] = 7;
    form->show();
    kvtest::child<QAction>(*form, "MMaxPlan")->trigger();
    ASSERT_TRUE(form->einblick().ansicht.Bild.MaxPlan);
    // The maximum view replaces the edited plan itself, not just its picture: the 80 s have become
    // 80 + 7 = 87.
    ASSERT_EQ(PEDIT.umlaufzeit, 87);
    // An edit not yet written back: the printout must print the stored program, not this.
    PEDIT.gruenvon2[2] = 60;
    PEDIT.gruenbis2[2] = 70;

    // Copies of the edited plan, the saved minimum plan, the maximum plan, the picture and the
    // view values are taken before printing. The printout works out a maximum plan of its own, and
    // nothing of it may reach these.
    const PD_TYP edit = PEDIT;
    const PD_TYP save = form->einblick().ansicht.Bild.PSave;
    const TMaxPlan max = form->einblick().ansicht.Bild.Max;
    const QImage bild = form->einblick().ansicht.Image.Picture.copy();
    const int schritt = form->einblick().ansicht.Bild.Schritt, werte = form->einblick().ansicht.Bild.Werte, flls = form->einblick().ansicht.Bild.FLLS;
    const bool geht = form->einblick().ansicht.Bild.GehtNichtAuf;

    TPlanDruck druck;
    ASSERT_EQ(druck.WasDa(PrintChoice::program(1).plans(PlanKind::Both)), 0);
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    druck.Drucken(printer, PrintChoice::program(1).plans(PlanKind::Both));
    // The minimum plan of 80 s and the maximum plan of 87 s each fit into one slice of 100 s.
    EXPECT_EQ(printer.pages().size(), 2u);

    EXPECT_EQ(std::memcmp(&edit, &PEDIT, sizeof PEDIT), 0);
    EXPECT_EQ(std::memcmp(&save, &form->einblick().ansicht.Bild.PSave, sizeof save), 0);
    EXPECT_EQ(std::memcmp(&max, &form->einblick().ansicht.Bild.Max, sizeof max), 0);
    EXPECT_TRUE(form->einblick().ansicht.Bild.MaxPlan);
    EXPECT_EQ(form->einblick().ansicht.Bild.Schritt, schritt);
    EXPECT_EQ(form->einblick().ansicht.Bild.Werte, werte);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, flls);
    EXPECT_EQ(form->einblick().ansicht.Bild.GehtNichtAuf, geht);
    // Compares the image contents, so even a redraw that left the values alone but changed the
    // picture would be noticed.
    EXPECT_TRUE(form->einblick().ansicht.Image.Picture == bild);
    form->hide();
}

TEST_F(PlanDruckEditorTest, MaximumViewLocksTheToolsAndGivesBackTheirStates)
{
    programm(0, 60, 2);
    PD[0].Dehnpunkt[0][0] = 15;
    PD[0].Dehnzeit[0][0] = 8;
    form->show();
    QToolButton* rueck = kvtest::child<QToolButton>(*form, "SRueck");
    QToolButton* zeiten = kvtest::child<QToolButton>(*form, "SZeitenEinblenden");
    QToolButton* gsp2 = form->einblick().werkzeug.GSPS2B6[0];
    // One tool starts enabled and the other disabled. Leaving the maximum view must bring back
    // these two states; simply enabling everything would fail for the second tool.
    rueck->setEnabled(true);
    gsp2->setEnabled(false);
    const PD_TYP minimum = PEDIT;

    kvtest::child<QAction>(*form, "MMaxPlan")->trigger();
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MMaxPlan")->isChecked());
    EXPECT_FALSE(kvtest::child<QAction>(*form, "MMinPlan")->isChecked());
    // isEnabledTo() asks for the state up to the form, so a tool also counts as locked when a
    // container between them is disabled.
    EXPECT_FALSE(rueck->isEnabledTo(form.get()));
    EXPECT_FALSE(kvtest::button(*form, "ButtonClear")->isEnabledTo(form.get()));
    EXPECT_TRUE(zeiten->isEnabledTo(form.get())); // a view setting, not an edit
    EXPECT_EQ(PEDIT.umlaufzeit, 68);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 68);

    kvtest::child<QAction>(*form, "MMinPlan")->trigger();
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MMinPlan")->isChecked());
    EXPECT_FALSE(kvtest::child<QAction>(*form, "MMaxPlan")->isChecked());
    EXPECT_TRUE(rueck->isEnabledTo(form.get()));
    EXPECT_FALSE(gsp2->isEnabledTo(form.get()));
    // Leaving the view must return the minimum plan byte for byte, not merely with its old cycle.
    EXPECT_EQ(std::memcmp(&minimum, &PEDIT, sizeof PEDIT), 0);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 60);

    // The individual choices of the dialog reach the printout.
    auto* choices = dynamic_cast<EditorOpeners::IIndMaxSignalChoices*>(form.get());
    ASSERT_TRUE(choices);
    choices->SetPListIndMax(3, true);
    choices->SetDListIndMax(5, true);
    choices->TextUeberschrift(QStringLiteral("Nacht"));
    EXPECT_TRUE(form->indMaxWahl().Programme[3]);
    EXPECT_TRUE(form->indMaxWahl().Gruppen[5]);
    EXPECT_EQ(form->indMaxWahl().Ueberschrift, QStringLiteral("Nacht"));
    TPlanDruck druck;
    druck.SetIndMax(form->indMaxWahl());
    EXPECT_TRUE(druck.PListIndMax[3]);
    EXPECT_TRUE(druck.DListIndMax[5]);
    EXPECT_EQ(druck.SeitenUeberIndMax, QStringLiteral("Nacht"));
    form->hide();
}

TEST_F(PlanDruckTest, GreenLabelsStandInsideTheIntervalAndNowhereElse)
{
    programm(0, 100, 1);
    gruen1(PD[0], 0, 10, 25);
    TRecordingPrinter printer = TRecordingPrinter::a4(true);
    TPlanDruck druck;
    zeilenMasse(druck);
    druck.PGruppeSoll(printer, PD[0], 1);
    const int rand = int(printer.pageWidth() * 0.33);
    const DrawOp* start = printer.findText(0, QStringLiteral("10"));
    const DrawOp* ende = printer.findText(0, QStringLiteral("25"));
    const DrawOp* dauer = printer.findText(0, QStringLiteral("15"));
    ASSERT_TRUE(start && ende && dauer);
    // At 30 dots a second the start label begins at 10 * 30 = 300 from the axis start and the end
    // label finishes at 25 * 30 = 750. The duration begins in the middle, at 300 + 15 * 30 / 2 =
    // 525, and stands lower than the other two.
    EXPECT_EQ(start->from.x(), rand + 10 * 30);
    EXPECT_EQ(ende->from.x() + ende->textSize.width(), rand + 25 * 30);
    EXPECT_EQ(dauer->from.x(), rand + 10 * 30 + 15 * 30 / 2);
    EXPECT_GT(dauer->from.y(), start->from.y());
    // Without the second green there is no end at second 0 to label.
    EXPECT_FALSE(printer.findText(0, QStringLiteral("0")));

    // With the choice that puts 32 groups on a page, the row is printed without any labels.
    ProgramSettings::setAnzGrpSeite(1);
    TRecordingPrinter ohne = TRecordingPrinter::a4(true);
    // The row printed above has moved the start down, so it is set back to the first row's
    // position.
    druck.PStartY = 1000;
    druck.PGruppeSoll(ohne, PD[0], 1);
    EXPECT_TRUE(ohne.texts(0).isEmpty());
}
