/*
 * Draws a short window of a signal program next to the caller's own program and checks the drawing
 * by its recorded operations instead of pixels. Each test changes fields of the plan P, has the
 * view draw it, then searches the last recorded page for texts, vertical lines and their
 * coordinates. The expected positions are recomputed from the scale constants handed to the view
 * in SetUp, so constants and expectations must change together. The printed view goes through a
 * recording printer with its own scale, and the last test paints a real image and checks only that
 * it can be saved.
 */
#include "support/RecordingPrinter.h"
#include "timeplans/PlanFixture.h"
#include "timeplans/TeilUmlauf.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "printing/Canvas.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using kvtest::DrawOp;
using kvtest::Page;

namespace {

// The view of a 60 s program with two groups on a recorded screen canvas: 12 pixels per
// second, boxes 16 high, rows 32 apart, the caller's own program 30 s long.
class TeilUmlaufTest : public kvtest::PlanFixture {
protected:
    static constexpr int p = 12, F = 16, Z = 32, LLS = 30;
    void SetUp() override
    {
        PlanFixture::SetUp();
        // The print settings are globals that outlive a test. They are saved before any test body
        // runs, and TearDown reads them back by index, so the order here must match the order
        // there.
        savedDruck = {AnzGrpSeite, DruckGrEndeAnfang, DruckRGGelb, DruckDehn, DruckWarte, DruckInFarbe};
        stamm(0, 1, 3);
        stamm(1, 1, 3);
        P = {};
        P.umlaufzeit = 60;
        gruen1(P, 0, 2, 10);
        gruen1(P, 1, 20, 55);
        view.FSetTeilParms(0, 0, p, LLS, F, Z, 16);
    }
    void TearDown() override
    {
        ProgramSettings::setAnzGrpSeite(savedDruck[0]);
        DruckGrEndeAnfang = savedDruck[1];
        DruckRGGelb = savedDruck[2];
        DruckDehn = savedDruck[3];
        DruckWarte = savedDruck[4];
        DruckInFarbe = savedDruck[5];
        PlanFixture::TearDown();
    }
    void zeige(int planTyp, int gsp = 0)
    {
        // Starting from one fresh page means that a search sees only the latest view, and that an
        // empty last page proves nothing was drawn. It also invalidates pointers that text()
        // returned earlier.
        pages = {Page{}};
        view.FTeilUmlauf(&P, canvas, planTyp, gsp);
    }
    const DrawOp* text(const QString& s, int nth = 0) const
    {
        for (const DrawOp& op : pages.back()) {
            // nth counts down only on a match, because && stops at the first false operand; nth =
            // 0 gives the first match.
            if (op.kind == DrawOp::Text && op.text == s && nth-- == 0)
                return &op;
        }
        return nullptr;
    }
    int texte(const QString& s) const
    {
        return int(std::count_if(pages.back().begin(), pages.back().end(),
                                 [&](const DrawOp& op) { return op.kind == DrawOp::Text && op.text == s; }));
    }
    // Full-height point lines of the given colour at x.
    int punktLinien(const QColor& colour, int x) const
    {
        // The top of a full-height line: 32 * 5 / 2 + 2 * 16 = 112.
        const int oben = Z * 5 / 2 + 2 * F;
        return int(std::count_if(pages.back().begin(), pages.back().end(), [&](const DrawOp& op) {
            return op.vertical() && op.penColour == colour && op.from.x() == x && op.from.y() == oben;
        }));
    }
    // The window's second 0 for the codes that lie right of the caller's program.
    static int rechts(int extra = 5) { return (LLS + extra) * p + 160; }

    PD_TYP P;
    TTeilUmlauf view;
    // Must stay declared before canvas, whose initialiser uses it.
    std::vector<Page> pages{Page{}};
    kvtest::TRecordingCanvas canvas{pages, 96, 96};
    std::array<int, 6> savedDruck{};
};

} // namespace

TEST_F(TeilUmlaufTest, TheWindowAndItsTitleByPlanType)
{
    // Targeted switch-off at 5: seconds 50 .. 59 and 0 .. 4, left of the caller's program.
    P.azp = 5;
    // Second 50 lies at 160 and second 0 ten seconds later at 160 + 120 = 280. Labels are centred
    // on their second, while the title ends at the window's right edge, 160 + 180 = 340.
    zeige(102);
    const int XO = 160;
    const DrawOp* links = text(QStringLiteral("50"));
    ASSERT_TRUE(links);
    EXPECT_EQ(links->from.x() + links->textSize.width() / 2, XO);
    const DrawOp* null = text(QStringLiteral("0"));
    ASSERT_TRUE(null);
    EXPECT_EQ(null->from.x() + null->textSize.width() / 2, XO + 10 * p);
    const DrawOp* titel = text(QStringLiteral("AZP (5)"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->from.x() + titel->textSize.width(), XO + 15 * p);
    EXPECT_EQ(titel->from.y(), 2 * Z);

    // Switch-on at the cycle end starts at second 0 and still names the stored point.
    P.ezp = 60;
    zeige(101);
    const DrawOp* ein = text(QStringLiteral("EZP (60)"));
    ASSERT_TRUE(ein);
    EXPECT_EQ(ein->from.x(), rechts());
    const DrawOp* start = text(QStringLiteral("0"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->from.x() + start->textSize.width() / 2, rechts());

    // After a change at GSP 2: 25 s right of the caller's program, titled from XO.
    P.gsp[1] = 40;
    // The index is zero-based but the title counts from one, so gsp[1] appears as GSP2. The window
    // starts at (30 + 25) * 12 + 160 = 820.
    zeige(106, 1);
    const DrawOp* nach = text(QStringLiteral("GSP2 (40)"));
    ASSERT_TRUE(nach);
    EXPECT_EQ(nach->from.x(), rechts(25));
    EXPECT_TRUE(text(QStringLiteral("40")));

    zeige(103);
    EXPECT_TRUE(pages.back().empty()) << "the switch-off on fault has no view";
}

TEST_F(TeilUmlaufTest, ShortAndMissingCycles)
{
    // Cycle 12: three label places of which only the one showing 0 is written, and the end
    // of the window labelled 12.
    P.umlaufzeit = 12;
    // Both greens are moved so that they end within the shorter cycle.
    gruen1(P, 0, 2, 6);
    gruen1(P, 1, 7, 9);
    zeige(101);
    EXPECT_EQ(texte(QStringLiteral("0")), 2) << "above and below";
    EXPECT_EQ(texte(QStringLiteral("5")) + texte(QStringLiteral("10")), 0);
    const DrawOp* ende = text(QStringLiteral("12"));
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->from.x() + ende->textSize.width() / 2, rechts() + 12 * p);

    // Cycle 0: the default cycle makes the window.
    P.umlaufzeit = 0;
    gruen1(P, 0, 0, 0);
    gruen1(P, 1, 0, 0);
    zeige(101);
    EXPECT_TRUE(text(QStringLiteral("10"))) << "a full 15 s window";
}

TEST_F(TeilUmlaufTest, PointsAreDrawnOnlyInsideTheWindow)
{
    // The window runs from second 50 through the cycle end to second 5, so 60 lies 10 s in at 580
    // + 120 = 700 and 5 lies on the right edge at 760.
    P.ezp = 50;
    const QColor blau(0, 0, 255);
    struct Row {
        const char* name;
        int punkt;
        int x; // -1: not drawn
    } rows[] = {
        {"at the window's right edge", 5, rechts() + 15 * p},
        {"at the cycle end, which the window passes", 60, rechts() + 10 * p},
        {"second 0 is never drawn", 0, -1},
        {"outside", 20, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        P.Dehnpunkt[0][0] = row.punkt;
        zeige(101);
        int alle = 0;
        // Counts blue vertical lines at every x, so a point drawn in the wrong place also fails
        // the rows that expect none.
        for (const DrawOp& op : pages.back())
            alle += op.vertical() && op.penColour == blau;
        if (row.x < 0) {
            EXPECT_EQ(alle, 0);
            continue;
        }
        EXPECT_EQ(punktLinien(blau, row.x), 1);
    }
}

TEST_F(TeilUmlaufTest, GreenStartsAreLabelledOnlyWhenTheGreenHasALength)
{
    P.ezp = 0;
    gruen1(P, 0, 3, 9);
    zeige(101);
    ASSERT_TRUE(text(QStringLiteral("3")));
    // The height is 8 + 128 - 12.8 = 123.2, cut to 123. The label starts at the green's first
    // second, 580 + 36 = 616, and is not centred on it.
    EXPECT_EQ(text(QStringLiteral("3"))->from, QPoint(rechts() + 3 * p, int(F / 2 + 4 * Z - 0.8 * F)));
    ZeitenEinPhasen = 0;
    zeige(101);
    EXPECT_FALSE(text(QStringLiteral("3"))) << "switching times off";
}

TEST_F(TeilUmlaufTest, ThePilotToneShowsItsFirstTwoStretches)
{
    stamm(1, 0, 0, KFBPTaktil);
    P.ezp = 0;
    // Permanent amber 13 .. 3 through the cycle end and 6 .. 8: stretches 0-3, 6-8, 13-14.
    P.gelbdauerv1[1] = 6;
    P.gelbdauerb1[1] = 8;
    P.gelbdauerv2[1] = 13;
    P.gelbdauerb2[1] = 3;
    zeige(101);
    // Lines of the second group's tone are recognised by their upper end alone: 8 + 160 + 8 + 4 =
    // 180.
    const int y = F / 2 + 5 * Z + F / 2 + F / 4;
    const int XO = rechts();
    bool ersteDa = false, zweiteDa = false, dritteDa = false;
    for (const DrawOp& op : pages.back()) {
        if (!op.vertical() || op.from.y() != y)
            continue;
        // Turns a pixel position back into a whole second of the window; x = 736 gives (736 - 580)
        // / 12 = 13. The upper limits below include a line on the closing second of a stretch.
        const int s = (op.from.x() - XO) / p;
        ersteDa |= s >= 0 && s < 4;
        zweiteDa |= s >= 6 && s < 9;
        dritteDa |= s >= 13;
    }
    EXPECT_TRUE(ersteDa);
    EXPECT_TRUE(zweiteDa);
    EXPECT_FALSE(dritteDa) << "at most two stretches";
}

TEST_F(TeilUmlaufTest, ThePrintedViewPrintsTimesOnlyOnPagesOfTwelveGroups)
{
    const int W = kvtest::TRecordingPrinter::a4(true).pageWidth();
    const int H = kvtest::TRecordingPrinter::a4(true).pageHeight();
    P.ezp = 0;
    gruen1(P, 0, 3, 9);
    P.Dehnpunkt[0][0] = 4;
    DruckGrEndeAnfang = DruckRGGelb = DruckDehn = 1;
    DruckInFarbe = 0;
    // The setting has to be in place before the view draws. The page is returned by value because
    // the printer lives only inside the lambda.
    const auto drucke = [&](int anzGrpSeite) {
        ProgramSettings::setAnzGrpSeite(anzGrpSeite);
        auto printer = kvtest::TRecordingPrinter::a4(true);
        view.PSetTeilParms(printer, 0, int(0.109 * H + 60), 20, 100, 60, 120, 0);
        view.PTeilUmlauf(printer, &P, 101, 1, 2, 0);
        return printer.pages().back();
    };
    const Page zwoelf = drucke(3);
    // The scale on paper is 20 pixels per second after a caller's program of 100 s. The two width
    // shares are truncated separately, as one combined cast could differ by a pixel.
    const int XO = int(20 * 100 + 0.016 * W) + int(0.33 * W);
    const auto hat = [](const Page& page, const QString& s) {
        return std::any_of(page.begin(), page.end(),
                           [&](const DrawOp& op) { return op.kind == DrawOp::Text && op.text == s; });
    };
    EXPECT_TRUE(hat(zwoelf, QStringLiteral("3")));
    EXPECT_TRUE(hat(zwoelf, QStringLiteral("9")));
    int dehn = 0;
    // Extension point 4 lies 4 * 20 = 80 pixels right of the window's start.
    for (const DrawOp& op : zwoelf)
        dehn += op.vertical() && op.from.x() == XO + 4 * 20 && op.penColour == QColor(Qt::black);
    EXPECT_GE(dehn, 1) << "black extension line in a black-and-white printout";
    EXPECT_FALSE(hat(zwoelf, QStringLiteral("EZP (0)"))) << "no title on paper";
    const Page vierundzwanzig = drucke(2);
    EXPECT_FALSE(hat(vierundzwanzig, QStringLiteral("3")));
    EXPECT_FALSE(hat(vierundzwanzig, QStringLiteral("9")));
}

TEST_F(TeilUmlaufTest, ScreenshotOfATransitionView)
{
    QImage bild(1300, 260, QImage::Format_RGB32);
    // A QImage of a given size starts with undefined pixels, so the background has to be filled
    // first.
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TPainterCanvas echt(painter);
    P.gsp[0] = 50;
    P.Dehnpunkt[0][1] = 52;
    P.wartepunkt[1] = 54;
    P.AbfrageAnf1[0] = 58;
    P.anforderzeit1 = 56;
    view.FTeilUmlauf(&P, echt, 104, 0);
    view.FTeilUmlauf(&P, echt, 106, 0);
    // Painting must be finished before the image is saved.
    painter.end();
    const QString ordner = QStringLiteral(KV_SCREENSHOT_DIR);
    // QImage::save does not create missing directories.
    QDir().mkpath(ordner);
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/TeilUmlauf.png")));
}
