/*
 * Draws rows, the time axis and the marks of a signal timing plan and compares the recorded draw
 * operations with expected positions, colours and texts. The fixture points one TPlanBild at a
 * recording canvas and a plan record and fixes the scale, so that x() and top() turn seconds and
 * rows into pixels. A test fills the record, calls a drawing method and reads the result through
 * fills() and findText(). Operations pile up on one page and drawn rows are remembered, so drawing
 * an unchanged row again needs VergissZeilen(), and looking at it alone needs ops().clear().
 */
#include "support/PageChecks.h"
#include "support/RecordingPrinter.h"
#include "timeplans/PlanBild.h"
#include "timeplans/PlanFixture.h"

#include "text/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using kvtest::DrawOp;
using kvtest::Page;

namespace {

const QColor Lime(0, 255, 0);
const QColor Gelb(255, 255, 0);
const QColor Rot(255, 0, 0);

// The plan drawn on a recording canvas at scale 1: 16-pixel boxes, 32-pixel rows, second 0
// at x 160; a 60-second cycle at 12 pixels per second.
class PlanBildTest : public kvtest::PlanFixture {
protected:
    // The dimensions build on one another: CalcPpS works from the axis length in FLLS, so
    // SetzeMasse and FLLS come before it. The picture gets the addresses of the canvas and the
    // record, so later changes by a test reach it without another assignment.
    void SetUp() override
    {
        PlanFixture::SetUp();
        RecordImage::zero(P);
        P.umlaufzeit = 60;
        bild = std::make_unique<TPlanBild>();
        bild->Canvas = &canvas;
        bild->Edit = &P;
        bild->ZwZeitenAktuell = zwZeiten;
        bild->SetzeMasse(1.0f);
        bild->FLLS = 60;
        bild->CalcSW(60);
        bild->CalcPpS(12);
    }

    Page& ops() { return pages.back(); }
    // Matches the exact brush colour and keeps the drawing order, so a test can address the boxes
    // of a row from left to right by index.
    std::vector<DrawOp> fills(const QColor& colour)
    {
        std::vector<DrawOp> out;
        for (const DrawOp& op : ops()) {
            if (op.kind == DrawOp::Fill && op.brushColour == colour)
                out.push_back(op);
        }
        return out;
    }
    // Returns the first text that matches as a whole, or null. The pointer leads into the recorded
    // page, so it must not be used after ops().clear() or further drawing.
    const DrawOp* findText(const QString& text)
    {
        for (const DrawOp& op : ops()) {
            if (op.kind == DrawOp::Text && op.text == text)
                return &op;
        }
        return nullptr;
    }

    // Row 0 starts at 8 + 4 * 32 = 136, the same sum of half a box and four row distances that the
    // head of the picture test uses for its first row.
    static int top(int r) { return 8 + (4 + r) * 32; }
    static int x(int t) { return 160 + 12 * t; }

    // Starts with one page because ops() takes back(), and stands before the canvas because the
    // canvas is constructed from it. The picture is declared last, so it goes before the things it
    // points to.
    std::vector<Page> pages{Page{}};
    kvtest::TRecordingCanvas canvas{pages, 96, 96};
    PD_TYP P;
    QString zwZeiten[32];
    std::unique_ptr<TPlanBild> bild;
};

} // namespace

TEST_F(PlanBildTest, ARowDrawsOneBoxPerRunWithItsFillAndSwitchingTimes)
{
    // Two seconds of red-amber and three of amber around a green 10 .. 30 give the runs red 0 ..
    // 8, red-amber 8 .. 10, green 10 .. 30, amber 30 .. 33 and red 33 .. 60.
    stamm(0, 2, 3);
    gruen1(P, 0, 10, 30);
    bild->FGruppeSoll(&P, 1);

    const auto lime = fills(Lime);
    ASSERT_EQ(lime.size(), 1u);
    // A fill lies one pixel inside its outline: the box from x 280 to 520 is filled from 281 to
    // 519, and from 137 to 151 in height.
    EXPECT_EQ(lime[0].rect, QRect(QPoint(x(10) + 1, top(0) + 1), QPoint(x(30) - 1, top(0) + 15)))
        << "a 20 s green at 12 pixels per second is 240 pixels wide";
    const auto gelb = fills(Gelb);
    ASSERT_EQ(gelb.size(), 2u) << "the lower half of red-amber and the amber";
    EXPECT_EQ(gelb[0].rect.left(), x(8) + 1);
    EXPECT_EQ(gelb[0].rect.top(), top(0) + 9);
    EXPECT_EQ(gelb[1].rect, QRect(QPoint(x(30) + 1, top(0) + 1), QPoint(x(33) - 1, top(0) + 15)));
    EXPECT_EQ(fills(Rot).size(), 5u) << "both halves of the two red runs, the upper half of red-amber";

    // The row's left edge is drawn once, by its first box.
    int leftEdges = 0;
    // The edge is recorded from the bottom up, hence from at top + 16 and to at top.
    for (const DrawOp& op : ops())
        leftEdges += op.vertical() && op.to.x() == x(0) && op.from.y() == top(0) + 16 && op.to.y() == top(0);
    EXPECT_EQ(leftEdges, 1);

    // The switching times stand above the box, at int(136 - 12.8) = 123.
    const int Y = int(top(0) - 0.8 * 16);
    const DrawOp* start = findText(QStringLiteral("10"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->from, QPoint(x(10), Y));
    const DrawOp* dauer = findText(QStringLiteral("20"));
    ASSERT_TRUE(dauer);
    EXPECT_EQ(dauer->from, QPoint(x(10) + 120, top(0) + 2)) << "the duration from the middle of the green";
    EXPECT_EQ(dauer->brushColour, Lime);
    const DrawOp* ende = findText(QStringLiteral("30"));
    ASSERT_TRUE(ende);
    // An end label is right-aligned to its second. Its width depends on the font, so the check
    // adds the recorded text size instead of expecting a fixed left position.
    EXPECT_EQ(ende->from.x() + ende->textSize.width(), x(30)) << "the green end ends at the amber's start";
    const DrawOp* rotGelb = findText(QStringLiteral("8"));
    ASSERT_TRUE(rotGelb);
    EXPECT_EQ(rotGelb->from.x() + rotGelb->textSize.width(), x(8));
    const DrawOp* rot = findText(QStringLiteral("33"));
    ASSERT_TRUE(rot);
    EXPECT_EQ(rot->from, QPoint(x(33), Y)) << "red after amber";
}

// A row takes nothing of the row above: a row starting red under one that ends in green
// labels no "0" at its start.
TEST_F(PlanBildTest, ARedRowUnderARowEndingInGreenHasNoStartLabel)
{
    // The first row ends in green exactly at the cycle's end, while the second is red until its
    // red-amber at 8. Carrying the green over would make second 0 look like a change of signal.
    stamm(0, 2, 3);
    stamm(1, 2, 3);
    gruen1(P, 0, 40, 60);
    gruen1(P, 1, 10, 20);
    bild->FGruppeSoll(&P, 1);
    ASSERT_TRUE(findText(QStringLiteral("40")));
    ops().clear();
    bild->VergissZeilen();
    bild->FGruppeSoll(&P, 2);
    // Without this check the loop below would also pass if the second row had not been drawn.
    ASSERT_FALSE(fills(Rot).empty());
    for (const DrawOp& op : ops()) {
        EXPECT_FALSE(op.kind == DrawOp::Text && op.text == QStringLiteral("0")) << "a label at " << op.from.x();
    }
}

TEST_F(PlanBildTest, AnUnchangedRowIsNotDrawnAgain)
{
    stamm(0, 2, 3);
    gruen1(P, 0, 10, 30);
    bild->FGruppeSoll(&P, 1);
    ASSERT_FALSE(ops().empty());
    ops().clear();
    bild->FGruppeSoll(&P, 1);
    // The picture keeps what it last drew for a row and compares before drawing, so equal data
    // leaves the canvas untouched.
    EXPECT_TRUE(ops().empty());

    // A changed intergreen text, a changed field, and a forgotten row are drawn again.
    zwZeiten[0] = QStringLiteral("2");
    bild->FGruppeSoll(&P, 1);
    const DrawOp* fett = findText(QStringLiteral("2"));
    ASSERT_TRUE(fett);
    EXPECT_TRUE(fett->font.bold);
    EXPECT_EQ(fett->from, QPoint(160 + 4, 10 + 32 * 4));
    ops().clear();
    bild->FGruppeSoll(&P, 1);
    // The changed text is remembered as well: it causes one redraw, not one on each call.
    EXPECT_TRUE(ops().empty());
    P.Ziel2[0] = 40;
    bild->FGruppeSoll(&P, 1);
    EXPECT_TRUE(findText(LoadStr(4331)));
    ops().clear();
    bild->VergissZeilen();
    bild->FGruppeSoll(&P, 1);
    EXPECT_FALSE(ops().empty());
}

TEST_F(PlanBildTest, CodesWithoutAPatternKeepTheRestOfTheRowInPlace)
{
    // Permanent amber 10 .. 20 and flashing 15 .. 25 overlap: 15 .. 19 is 24.
    P.gelbdauerv1[0] = 10;
    P.gelbdauerb1[0] = 20;
    P.gelbblinkv1[0] = 15;
    P.gelbblinkb1[0] = 25;
    // The row falls into three runs: permanent amber 10 .. 15, both together 15 .. 20 and flashing
    // 20 .. 25. If the middle run did not move the drawing position on, the flashing would start
    // at 15.
    bild->FGruppeSoll(&P, 1);
    const auto gelb = fills(Gelb);
    ASSERT_EQ(gelb.size(), 2u);
    EXPECT_EQ(gelb[0].rect.left(), x(10) + 1);
    EXPECT_EQ(gelb[0].rect.right(), x(15) - 1);
    EXPECT_EQ(gelb[1].rect.left(), x(20) + 1) << "the flashing starts at its own second";
    EXPECT_EQ(gelb[1].rect.right(), x(25) - 1);
    // Accepts a fill of whatever brush. The count of two amber fills above already shows that this
    // box, from x 341 to 399, is not amber.
    bool outline = false;
    for (const DrawOp& op : ops())
        outline = outline || (op.kind == DrawOp::Fill && op.rect.left() == x(15) + 1 && op.rect.right() == x(20) - 1);
    EXPECT_TRUE(outline) << "the overlap gets an empty box";
}

TEST_F(PlanBildTest, RedRunsAreFilledOnlyWhenAskedAndACycleOfZeroWritesOnlyTheIntergreenText)
{
    gruen1(P, 0, 10, 30);
    AutoFuell = 0;
    bild->FGruppeSoll(&P, 1);
    EXPECT_TRUE(fills(Rot).empty());
    // The plan itself has not changed, so the row is forgotten before Fuellen asks for the fill.
    bild->VergissZeilen();
    bild->Fuellen[0] = true;
    ops().clear();
    bild->FGruppeSoll(&P, 1);
    // Red 0 .. 10 and red 30 .. 60 are filled in two halves each, which makes four; no red-amber
    // is set here that would add a fifth.
    EXPECT_EQ(fills(Rot).size(), 4u);

    // With no cycle there are no seconds to divide into boxes. The changed text still has to
    // appear, and it must be the single operation.
    P.umlaufzeit = 0;
    zwZeiten[0] = QStringLiteral("2");
    ops().clear();
    bild->FGruppeSoll(&P, 1);
    ASSERT_EQ(ops().size(), 1u);
    EXPECT_EQ(ops()[0].text, QStringLiteral("2"));
}

TEST_F(PlanBildTest, PixelsPerSecondHalveUntilTheAxisFits)
{
    struct Case {
        int raster;
        float scale;
        int cycle;
        int pps, lsp;
    };
    // The start value is raster times scale, halved in whole numbers while the axis is too long.
    // At scale 1, 3 * 1000 = 3000 still fits, but 3 * 1001 = 3003 does not, and 3 / 2 gives 1. The
    // limit grows with the scale: 18 * 200 = 3600 stays at 1.5, while 12 * 300 = 3600 is halved to
    // 1800 at 1.
    const Case cases[] = {
        {12, 1.0f, 200, 12, 2400}, {12, 1.0f, 300, 6, 1800}, {3, 1.0f, 1000, 3, 3000},
        {3, 1.0f, 1001, 1, 1001},  {12, 1.5f, 200, 18, 3600}, {12, 1.5f, 300, 9, 2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raster << " at " << c.scale << ", cycle " << c.cycle);
        bild->SetzeMasse(c.scale);
        bild->FLLS = c.cycle;
        bild->CalcPpS(c.raster);
        EXPECT_EQ(bild->FPpS, c.pps);
        EXPECT_EQ(bild->FLSP, c.lsp);
    }
}

TEST_F(PlanBildTest, TimeScaleLabelsTheStepsAndTheCycleTime)
{
    struct Case {
        int cycle, raster;
        QStringList labels;
    };
    // The cycle time is labelled in addition to the steps of ten, as 95 is after 90. At cycle 0
    // the start and the cycle time both read "0".
    const Case cases[] = {
        {95, 12, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "95", "Tx"}},
        // The 3 pixels between 90 and 91 are too few for "90 ".
        {91, 3, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "91", "Tx"}},
        {0, 12, {"0", "0", "Tx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        bild->FLLS = c.cycle;
        bild->CalcSW(c.cycle);
        bild->CalcPpS(c.raster);
        ops().clear();
        bild->FUmlauf(c.cycle);
        QStringList texts;
        for (const DrawOp& op : ops()) {
            if (op.kind == DrawOp::Text)
                texts << op.text;
        }
        EXPECT_EQ(texts, c.labels);
    }
}

// Above the rows the picture carries the legend, the key of the marks in the group column and
// the time axis. Read with the faces this machine has, no text runs into another, the group
// column's texts end before the axis's first label, and nothing stands on top of a label of
// the axis as if it were part of it.
TEST_F(PlanBildTest, TheHeadOfThePictureKeepsItsTextsApart)
{
    for (int cycle : {60, 0}) {
        SCOPED_TRACE(cycle);
        P.umlaufzeit = cycle;
        bild->FLLS = cycle;
        bild->CalcSW(cycle);
        bild->CalcPpS(12);
        ops().clear();
        bild->FVorlage();
        const int ersteZeile = bild->FDick / 2 + 4 * bild->FZAbst;
        // With rows 32 pixels apart the axis labels stand at y 64 + 16 = 80. A number at exactly
        // this height counts as an axis label; "Tx" does not, as it is no number.
        const int achse = 2 * bild->FZAbst + bild->FZAbst / 2;
        Page kopf;
        std::vector<DrawOp> labels;
        for (const DrawOp& op : ops()) {
            if (op.kind != DrawOp::Text || op.from.y() >= ersteZeile)
                continue;
            kopf.push_back(op);
            bool zahl = false;
            op.text.toInt(&zahl);
            if (op.from.y() == achse && zahl)
                labels.push_back(op);
        }
        // The search for the leftmost label dereferences its result, so the list must not be
        // empty.
        ASSERT_FALSE(labels.empty());
        QStringList fehler = kvtest::textCollisions(kopf);
        const int erstesLabel = std::min_element(labels.begin(), labels.end(), [](const DrawOp& a, const DrawOp& b) {
                                    return a.from.x() < b.from.x();
                                })->from.x();
        for (const DrawOp& t : kopf) {
            const QRect zelle(t.from, t.textSize);
            // A text belongs to the group column if its centre lies more than one second's width
            // left of the axis start. QRect::right() is the last pixel inside, so the end is one
            // more, and half a blank must remain before the first label.
            if (zelle.center().x() < bild->x0() - bild->FPpS && zelle.right() + 1 > erstesLabel - t.blankWidth / 2)
                fehler << QStringLiteral("\"%1\" ends at %2, the axis begins at %3").arg(t.text).arg(zelle.right() + 1).arg(erstesLabel);
            for (const DrawOp& l : labels) {
                const QRect label(l.from, l.textSize);
                const bool spalte = zelle.left() < label.right() && label.left() < zelle.right();
                // Reports a text whose gap to the label below it is smaller than the label's
                // height. A label compared with itself never counts, because its bottom is not
                // above its own top.
                const bool darueber = zelle.bottom() < label.top() && label.top() - zelle.bottom() < label.height();
                if (spalte && darueber)
                    fehler << QStringLiteral("\"%1\" stands on the axis label \"%2\"").arg(t.text, l.text);
            }
        }
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    }
}

// A cycle of 50,000 s at one pixel a second: the scale length times the second is beyond a
// 32-bit int, the labels still stand on their seconds.
TEST_F(PlanBildTest, TheScaleOfACycleLongerThanTheSquareRootOfIntPlacesEveryLabel)
{
    bild->FLLS = 50000;
    bild->CalcSW(50000);
    // Three pixels a second would need 150000 pixels. Halving ends at 1, so the axis stays 50000
    // long although that is far beyond the usual limit.
    bild->CalcPpS(3);
    ASSERT_EQ(bild->FLSP, 50000);
    ops().clear();
    bild->FUmlauf(50000);
    int geprueft = 0;
    for (const DrawOp& op : ops()) {
        // "Tx" is excluded by name because toInt() turns it into 0, which would pass as a multiple
        // of 10000.
        if (op.kind != DrawOp::Text || op.text == QLatin1String("Tx") || op.text.toInt() % 10000 != 0)
            continue;
        EXPECT_NEAR(op.from.x() + op.textSize.width() / 2, 160 + op.text.toInt(), 1) << op.text.toStdString();
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 6) << "0, 10000, ..., 50000";
}

TEST_F(PlanBildTest, TheMaximumPlanWaveIsAtMostTenSecondsAndCentred)
{
    bild->Max.PEDITMAX.umlaufzeit = 60;
    bild->FStartY = top(0);
    struct Case {
        int von, bis;
        bool drawn;
        int first, last;
    };
    // The expected widths follow 12 pixels a second less 4: one second leaves 8, two leave 20 and
    // thirty leave 356. The last is cut to 120, and (356 - 120) / 2 = 118 is the shift that
    // centres it.
    const Case cases[] = {
        {10, 11, false, 0, 0},                          // 8 pixels
        {10, 12, true, x(10) + 3, x(10) + 3 + 20 * 99 / 100}, // the whole 20 pixels
        {10, 40, true, x(10) + 3 + 118, x(10) + 3 + 118 + 120 * 99 / 100}, // ten seconds centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bis - c.von);
        ops().clear();
        bild->FSinus(c.von, c.bis);
        std::vector<DrawOp> lines;
        for (const DrawOp& op : ops()) {
            if (op.kind == DrawOp::Line)
                lines.push_back(op);
        }
        EXPECT_EQ(!lines.empty(), c.drawn);
        // The undrawn case has no first or last line to compare, and front() needs a line.
        if (lines.empty())
            continue;
        EXPECT_EQ(lines.front().from.x(), c.first);
        EXPECT_NEAR(lines.back().to.x(), c.last, 1);
    }
    // Past the end of the maximum plan's axis the wave goes on from its start.
    ops().clear();
    // The wave runs over the end of a 60-second axis. Without the wrap its lines would lie to the
    // right of x(55) = 820; those left of x(10) = 280 show that it came back to the start.
    bild->FSinus(55, 5);
    int wrapped = 0;
    for (const DrawOp& op : ops())
        wrapped += op.kind == DrawOp::Line && op.to.x() < x(10);
    EXPECT_GT(wrapped, 0);
}

TEST_F(PlanBildTest, TheWaitSignalStandsOneSecondAfterTheGreenStart)
{
    struct Case {
        int start;
        int second;
    };
    // The green 58 .. 10 runs over the end of the cycle. Its signal is expected at second 1, not
    // at 59.
    for (const Case& c : {Case{0, 1}, Case{20, 21}, Case{58, 1}}) {
        SCOPED_TRACE(c.start);
        gruen1(P, 0, c.start, c.start == 58 ? 10 : c.start + 10);
        ops().clear();
        bild->FWartesignal(&P, 0);
        const DrawOp* w = findText(LoadStr(4317));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->from.x() + w->textSize.width() / 2, x(c.second));
        EXPECT_EQ(w->from.y(), 10 + 32 * 4);
    }
}

TEST_F(PlanBildTest, TheMaximumPlanMarksOnlyWhileItIsShown)
{
    gruen1(P, 0, 10, 20);
    P.Dehnpunkt[0][0] = 15;
    P.Dehnzeit[0][0] = 8;
    // The marks need both plans: CreateDehnList fills the maximum plan from the record, and PSave
    // holds the minimum plan beside it.
    CreateDehnList(P, bild->Max);
    bild->PSave = P;
    bild->FStartY = top(0);
    bild->FZeigeMaxDehn(0);
    EXPECT_TRUE(ops().empty());
    bild->MaxPlan = true;
    bild->FZeigeMaxDehn(0);
    ASSERT_FALSE(ops().empty());
    EXPECT_EQ(ops()[0].from, QPoint(x(20), top(0))) << "the minimum green's end in the maximum plan";
    EXPECT_EQ(ops()[0].to, QPoint(x(20), top(0) + 16));
    EXPECT_GT(ops().size(), 10u) << "and the wave over its extension";
}
