// The time scale: how many ticks a range holds and where, what a re-layout keeps, which tick
// lies nearest to a position, how a repeated second and a value are drawn, and where the
// selection band stands for ends inside, before and after the shown window.

#include "printout/DisplayDataLines.h"
#include "printout/XScale.h"
#include "support/Screenshot.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Graphics2D;

namespace {

constexpr QRgb kBlack = 0xFF000000;

// A transcript of plan-as-run seconds with the given times, with a text line in front.
class Transcript {
public:
    explicit Transcript(const std::vector<int>& times)
    {
        list.push_back(std::make_unique<DisplayDataGroup>());
        for (int t : times) {
            auto line = std::make_unique<DisplayDataPhase>();
            line->m_Time = t;
            lines.push_back(line.get());
            list.push_back(std::move(line));
        }
    }
    DisplayDataList list;
    std::vector<DisplayDataPhase*> lines;
};

// Gives the ticks the lines from `first` on, as the analysis does for a window.
void assign(XScale& scale, Transcript& transcript, std::size_t first)
{
    scale.HideAllTicks();
    for (std::uint32_t i = 0; i < scale.getCountTicks() && first + i < transcript.lines.size(); ++i)
        scale.getTick(i)->setDisplayData(transcript.lines[first + i]);
}

} // namespace

TEST(XScale, TicksStandAtTheDistanceFromStartToEndAndTheBaseLineOverhangsByHalfOfIt)
{
    struct Case {
        double from, to, distance;
        std::uint32_t ticks;
        double lastX;
    };
    const Case cases[] = {
        {20, 30, 1.6, 7, 29.6},
        {20, 30, 2.0, 6, 30.0},
        {20, 20, 1.6, 1, 20.0},
        {40, 200, 1.6, 101, 200.0},
    };
    for (const Case& c : cases) {
        XScale scale;
        scale.setTickDistance(c.distance);
        scale.SetFromTo(c.from, 5, c.to, 14);
        EXPECT_EQ(scale.getCountTicks(), c.ticks) << c.from << "-" << c.to << " by " << c.distance;
        EXPECT_EQ(scale.getCount(), c.ticks);
        EXPECT_DOUBLE_EQ(scale.getTick(0)->getStartX(), c.from);
        EXPECT_NEAR(scale.getTick(c.ticks - 1)->getStartX(), c.lastX, 1e-9);
        EXPECT_EQ(scale.getTick(c.ticks), nullptr);
        EXPECT_NEAR(scale.getBaseLine().getStartX(), c.from - c.distance / 2, 1e-9);
        EXPECT_NEAR(scale.getBaseLine().getToX(), c.to + c.distance / 2, 1e-9);
        EXPECT_DOUBLE_EQ(scale.getBaseLine().getStartY(), 14.0);
        EXPECT_DOUBLE_EQ(scale.getBaseLine().getToY(), 14.0);
    }
    // Laid out at once; the new ticks wait for a line or a text before they show.
    XScale scale(20, 5, 30, 14);
    ASSERT_EQ(scale.getCountTicks(), 7u);
    for (std::uint32_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(scale.getTick(i)->getVisible()) << i;
        EXPECT_DOUBLE_EQ(scale.getTick(i)->getStartY(), 14.0); // the feet stand on the axis
        EXPECT_DOUBLE_EQ(scale.getTick(i)->getHeight(), 9.0);
        EXPECT_EQ(scale.getTick(i)->getMyIndex(), i);
    }
    XScale empty;
    EXPECT_EQ(empty.getCountTicks(), 0u);
    EXPECT_EQ(empty.getTick(0), nullptr);
    EXPECT_EQ(empty.getDataList(), nullptr);
}

TEST(XScale, ADistanceOfOneScreenPixelOrLessIsRefused)
{
    // One screen pixel is 25.4 / 96 = 0.2646 mm.
    XScale scale(20, 5, 30, 14);
    const std::pair<double, double> cases[] = {{0.2, 1.6}, {0.0, 1.6}, {-3.0, 1.6}, {0.3, 0.3}, {25.4 / 96, 0.3}, {2.5, 2.5}};
    for (const auto& [asked, kept] : cases) {
        scale.setTickDistance(asked);
        EXPECT_DOUBLE_EQ(scale.getTickDistance(), kept) << asked;
    }
    scale.setTickDistance(0.3);
    EXPECT_EQ(scale.getCountTicks(), 34u); // re-laid at once: 20, 20.3 … 29.9
}

TEST(XScale, AShorterScaleHidesItsSurplusTicksAndALongerOneTakesThemBack)
{
    XScale scale;
    scale.setTickDistance(2.0);
    scale.SetFromTo(0, 0, 49 * 2.0, 9);
    ASSERT_EQ(scale.getCountTicks(), 50u);
    ASSERT_EQ(scale.getCount(), 50u);
    Transcript transcript(std::vector<int>(50, 1));
    assign(scale, transcript, 0);
    XScaleTick* tick40 = scale.childTick(40);
    ASSERT_TRUE(tick40->getVisible());

    scale.setToX(29 * 2.0);
    EXPECT_EQ(scale.getCountTicks(), 30u);
    EXPECT_EQ(scale.getCount(), 50u); // never destroyed
    EXPECT_EQ(scale.getTick(30), nullptr);
    EXPECT_NE(scale.getTick(29), nullptr);
    for (std::uint64_t i = 30; i < 50; ++i)
        EXPECT_FALSE(scale.childTick(i)->getVisible()) << i;
    EXPECT_TRUE(scale.getTick(29)->getVisible());

    scale.setToX(59 * 2.0);
    EXPECT_EQ(scale.getCountTicks(), 60u);
    EXPECT_EQ(scale.childTick(40), tick40);
    EXPECT_TRUE(tick40->getVisible()); // a reused tick is shown again, a new one waits
    EXPECT_FALSE(scale.getTick(55)->getVisible());
    EXPECT_EQ(scale.getTick(55)->getMyIndex(), 55u);

    scale.HideAllTicks();
    for (std::uint64_t i = 0; i < scale.getCount(); ++i)
        EXPECT_FALSE(scale.childTick(i)->getVisible()) << i;
}

TEST(XScale, EveryTickFollowsANewTickHeightStartOrDistance)
{
    XScale scale(10, 5, 20, 14);
    scale.setTickDistance(2.0);
    Transcript transcript(std::vector<int>(6, 1));
    assign(scale, transcript, 0);
    const XScaleTick* tick = scale.getTick(2);
    scale.setToX(30); // grows at its end only
    EXPECT_NEAR(tick->getLine().getStartY(), 14 - 1.6, 1e-9);
    EXPECT_NEAR(tick->getLine().getStartX(), 14.0, 1e-9);

    scale.setTickHeight(3.2);
    EXPECT_NEAR(tick->getLine().getStartY(), 14 - 3.2, 1e-9);
    EXPECT_NEAR(tick->getRectangleLine().getStartY(), 14 - 3.2, 1e-9);
    EXPECT_NEAR(tick->getRectangle().getStartY(), 14 - 1.6, 1e-9);

    scale.setStartX(11);
    EXPECT_NEAR(tick->getLine().getStartX(), 15.0, 1e-9);
    EXPECT_NEAR(tick->getRectangle().getStartX(), 13.0, 1e-9); // from the previous tick
    EXPECT_NEAR(tick->getRectangle().getToX(), 15.0, 1e-9);

    scale.setTickDistance(3.0);
    EXPECT_NEAR(tick->getLine().getStartX(), 17.0, 1e-9);
    EXPECT_NEAR(tick->getRectangle().getStartX(), 14.0, 1e-9);
}

TEST(XScale, NearestTickIsTheVisibleTickClosestToThePosition)
{
    // Ticks at 10, 12 … 20; 10 and 18 are hidden, so the visible ones are 12, 14, 16, 20.
    XScale scale(10, 0, 20, 9);
    scale.setTickDistance(2.0);
    Transcript transcript(std::vector<int>(6, 1));
    assign(scale, transcript, 0);
    scale.getTick(0)->setVisible(false);
    scale.getTick(4)->setVisible(false);
    struct Case {
        double x;
        int tick; // index, -1 for none
    };
    const Case cases[] = {
        {10.5, -1}, // nearer to the scale's start than to the first visible tick
        {11.0, 1},  // exactly halfway between the start and the first visible tick
        {11.5, 1},  {12.0, 1}, {12.9, 1},
        {13.0, 2}, // halfway between two ticks: the later one
        {13.1, 2},  {15.0, 3}, {16.5, 3},
        {18.0, 5}, // halfway across the hidden tick
        {17.9, 3},  {19.9, 5}, {20.0, 5},
        {25.0, 5}, // right of every tick: the last visible one
    };
    for (const Case& c : cases) {
        XScaleTick* found = scale.nearestTick(c.x);
        if (c.tick < 0)
            EXPECT_EQ(found, nullptr) << c.x;
        else
            EXPECT_EQ(found, scale.getTick(c.tick)) << c.x;
    }
    // Just left of every visible tick, that tick is the nearest.
    for (const int i : {1, 2, 3, 5})
        EXPECT_EQ(scale.nearestTick(scale.getTick(i)->getStartX() - 0.1), scale.getTick(i)) << i;

    scale.HideAllTicks();
    EXPECT_EQ(scale.nearestTick(15.0), nullptr);
}

TEST(XScale, ATicksValueShowsItsSecondAboveTheTickAndGoesWithIt)
{
    XScale scale(10, 5, 20, 14);
    Transcript transcript({125, 126});
    assign(scale, transcript, 0);
    XScaleTick* tick = scale.getTick(0);
    tick->setTickHeightFactor(3);
    tick->setShowValue(true);
    EXPECT_EQ(tick->getText(), "125");
    const Text* text = tick->getTextElement();
    ASSERT_NE(text, nullptr);
    // A box 20 mm wide centred on the tick, ending 1 mm above the tick's top (3 × 1.6 mm).
    EXPECT_DOUBLE_EQ(text->getStartX(), 0.0);
    EXPECT_DOUBLE_EQ(text->getToX(), 20.0);
    EXPECT_NEAR(text->getToY(), 14 - 4.8 - 1, 1e-9);
    EXPECT_NEAR(text->getStartY(), 14 - 4.8 - 9, 1e-9);
    EXPECT_EQ(text->getAlignment(), taCenter);
    EXPECT_EQ(text->getLayout(), tlBottom);
    EXPECT_NEAR(tick->getLine().getStartY(), 14 - 4.8, 1e-9);

    tick->setShowValue(true); // unchanged: the text stays as it is
    EXPECT_EQ(tick->getTextElement(), text);
    tick->setShowValue(false);
    EXPECT_EQ(tick->getTextElement(), nullptr);
    EXPECT_EQ(tick->getText(), "");

    // Without a line there is no value, but a text of its own shows the tick.
    XScaleTick* bare = scale.getTick(3);
    ASSERT_FALSE(bare->getVisible());
    bare->setShowValue(true);
    EXPECT_EQ(bare->getTextElement(), nullptr);
    bare->setText(QStringLiteral("30"));
    EXPECT_TRUE(bare->getVisible());
    EXPECT_EQ(bare->getText(), "30");
}

// The scale drawn at 4 pixels per millimetre: tick 0 and tick 1 at x 40 and 48 px, the axis
// at y 56 px, tick heights of 1.6 mm (6.4 px).
class XScaleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.setImage(&label);
        area.setPixelPerMM(4.0);
        area.setWidth(40.0);
        area.setHeight(20.0);
        scale = new XScale(10, 5, 12, 14);
        scale->setTickDistance(2.0);
        area.AddElement(scale);
    }
    bool black(int x, int y) const { return area.getBitmap().pixel(x, y) == kBlack; }
    // The top of the stroke that stands on the axis in a column, or -1 without one.
    int top(int x) const
    {
        int y = 55;
        while (y >= 0 && black(x, y))
            --y;
        return y == 55 ? -1 : y + 1;
    }
    // The top row of a tick of the given height factor.
    static int tickTop(int factor) { return int((14 - 1.6 * factor) * 4); }

    QLabel label;
    DrawingArea area;
    XScale* scale = nullptr;
};

TEST_F(XScaleDrawing, ARepeatedSecondShowsTheBlockAndWithSuppressionOnlyAShortStroke)
{
    struct Case {
        const char* name;
        std::vector<int> times;
        bool suppress;
        bool block;
        int secondTickTop; // row of the second tick's top
    };
    const Case cases[] = {
        {"new second", {4, 5}, true, false, tickTop(2)},
        {"repeated, suppressed", {5, 5}, true, true, tickTop(1)},
        {"repeated, shown", {5, 5}, false, true, tickTop(2)},
    };
    for (const Case& c : cases) {
        Transcript transcript(c.times);
        assign(*scale, transcript, 0);
        scale->setSupressDoubleText(c.suppress);
        scale->getTick(1)->setTickHeightFactor(2);
        scale->getTick(1)->setShowValue(true);
        area.Redraw();
        EXPECT_EQ(top(48), c.secondTickTop) << c.name;
        // The block fills half a tick height between the two ticks.
        EXPECT_EQ(black(44, 55), c.block) << c.name;
        EXPECT_EQ(black(44, 54), c.block) << c.name;
        EXPECT_FALSE(black(44, 51)) << c.name;
        // The value stands above the tick unless suppressed.
        bool valueInk = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 40; x < 56; ++x)
                valueInk = valueInk || black(x, y);
        EXPECT_EQ(valueInk, !(c.block && c.suppress)) << c.name;
        scale->getTick(1)->setShowValue(false);
    }
}

TEST_F(XScaleDrawing, HiddenTicksAndAHiddenScaleLeaveOnlyTheAxis)
{
    Transcript transcript({1, 2});
    assign(*scale, transcript, 0);
    area.Redraw();
    EXPECT_EQ(top(40), tickTop(1));
    EXPECT_TRUE(black(44, 56));
    scale->getTick(0)->setVisible(false);
    area.Redraw();
    EXPECT_EQ(top(40), -1);
    EXPECT_EQ(top(48), tickTop(1));
    scale->setVisible(false);
    area.Redraw();
    EXPECT_EQ(top(48), -1);
    EXPECT_TRUE(black(44, 56)); // the axis is drawn in any case
}

// A window of 5 seconds (ticks 0 to 4) over a transcript of 12, starting at second 4.
class XScaleSelectionTest : public ::testing::Test {
protected:
    XScaleSelectionTest() : transcript(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), scale(10, 5, 18, 14)
    {
        scale.setTickDistance(2.0);
        scale.setDataList(&transcript.list);
        assign(scale, transcript, 4);
        selection.setXScale(&scale);
        selection.setToY(30);
    }
    // Selects two seconds by their index in the transcript.
    void select(std::size_t start, std::size_t end)
    {
        selection.SetDisplayDataStart(transcript.lines[start]);
        selection.SetDisplayDataEnd(transcript.lines[end]);
    }

    Transcript transcript;
    XScale scale;
    XScaleSelection selection;
};

TEST_F(XScaleSelectionTest, TheBandRunsBetweenTheTicksOfItsEndsAndBeyondTheWindowToItsEdge)
{
    struct Case {
        const char* name;
        std::size_t start, end;
        bool visible;
        int tickStart, tickEnd; // -1: none
    };
    const Case cases[] = {
        {"both inside", 5, 7, true, 1, 3},
        {"reversed", 7, 5, true, 1, 3},
        {"start before", 1, 6, true, 0, 2},
        {"end after", 6, 10, true, 2, 4},
        {"across the window", 2, 11, true, 0, 4},
        {"both before", 1, 3, false, -1, 4},
        {"both after", 9, 11, false, 0, -1},
        {"one line", 6, 6, false, 2, 2},
        {"one line before", 2, 2, false, -1, 4},
        {"first shown to last shown", 4, 8, true, 0, 4},
    };
    for (const Case& c : cases) {
        XScaleSelection band;
        band.setXScale(&scale);
        band.setToY(30);
        band.SetDisplayDataStart(transcript.lines[c.start]);
        band.SetDisplayDataEnd(transcript.lines[c.end]);
        EXPECT_EQ(band.getVisible(), c.visible) << c.name;
        EXPECT_EQ(band.getTickStart(), c.tickStart < 0 ? nullptr : scale.getTick(c.tickStart)) << c.name;
        EXPECT_EQ(band.getTickEnd(), c.tickEnd < 0 ? nullptr : scale.getTick(c.tickEnd)) << c.name;
        if (c.visible) {
            EXPECT_DOUBLE_EQ(band.getStartX(), scale.getTick(c.tickStart)->getStartX()) << c.name;
            EXPECT_DOUBLE_EQ(band.getToX(), scale.getTick(c.tickEnd)->getStartX()) << c.name;
            EXPECT_DOUBLE_EQ(band.getStartY(), 14.0) << c.name;
            EXPECT_DOUBLE_EQ(band.getToY(), 30.0) << c.name;
        }
    }
}

TEST_F(XScaleSelectionTest, SelectedLinesAreTakenOnlyOnceTheScaleHasAList)
{
    XScaleSelection band;
    band.SetDisplayDataStart(transcript.lines[5]);
    EXPECT_EQ(band.getDisplayDataStart(), nullptr);
    band.setXScale(&scale);
    band.SetDisplayDataStart(transcript.lines[5]);
    EXPECT_EQ(band.getDisplayDataStart(), transcript.lines[5]);
    EXPECT_FALSE(band.getVisible()); // one end alone places nothing
    band.SetDisplayDataEnd(transcript.lines[7]);
    EXPECT_TRUE(band.getVisible());

    // Clearing the selection: both ends back to none, the band hidden by its owner.
    band.SetDisplayDataEnd(nullptr);
    band.SetDisplayDataStart(nullptr);
    band.setVisible(false);
    EXPECT_EQ(band.getDisplayDataStart(), nullptr);
    EXPECT_EQ(band.getDisplayDataEnd(), nullptr);

    // A scrolled window places the band anew when asked.
    select(5, 7);
    ASSERT_EQ(selection.getTickStart(), scale.getTick(1));
    assign(scale, transcript, 6);
    selection.CalculateTicks();
    EXPECT_EQ(selection.getTickStart(), scale.getTick(0));
    EXPECT_EQ(selection.getTickEnd(), scale.getTick(1));
    EXPECT_TRUE(selection.getVisible());
}

TEST_F(XScaleSelectionTest, TheBandIsDrawnGreyWithABorderOnlyWhileVisible)
{
    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    area.setPixelPerMM(4.0);
    area.setWidth(40.0);
    area.setHeight(40.0);
    auto* band = new XScaleSelection;
    band->setXScale(&scale);
    band->setToY(30);
    area.AddElement(band);
    area.Redraw();
    EXPECT_EQ(area.getBitmap().pixel(50, 80), qRgb(255, 251, 240));
    band->SetDisplayDataStart(transcript.lines[5]);
    band->SetDisplayDataEnd(transcript.lines[7]);
    area.Redraw();
    // From tick 1 (12 mm) to tick 3 (16 mm), from the axis (14 mm) to 30 mm.
    EXPECT_EQ(area.getBitmap().pixel(50, 80), qRgb(224, 224, 224));
    EXPECT_EQ(area.getBitmap().pixel(48, 80), kBlack);
    EXPECT_EQ(area.getBitmap().pixel(64, 80), kBlack);
    EXPECT_EQ(area.getBitmap().pixel(50, 120), kBlack);
    EXPECT_EQ(area.getBitmap().pixel(66, 80), qRgb(255, 251, 240));
}

TEST(XScalePicture, ScaleWithValuesRepeatAndSelectionOnScreen)
{
    // For a reader to look at: one minute on the screen's resolution, values every 10 s,
    // taller ticks every 5 s, second 17 repeated, second 33 missing, 20 to 40 selected.
    std::vector<int> times;
    for (int t = 0; t < 60; ++t) {
        if (t == 33)
            continue;
        times.push_back(t);
        if (t == 17)
            times.push_back(t);
    }
    Transcript transcript(times);
    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    area.setWidth(150.0);
    area.setHeight(40.0);
    auto* band = new XScaleSelection;
    area.AddElement(band);
    auto* scale = new XScale(10, 5, 10 + 1.6 * 70, 14);
    area.AddElement(scale);
    auto* caption = new Text(10, 30, 140, 35, QStringLiteral("Sekunden 0 bis 59"));
    caption->setStyle(bsClear);
    area.AddElement(caption);
    auto* cross = new XLine(5, 32, 1.5);
    area.AddElement(cross);
    auto* ellipse = new Ellipse(130, 20, 140, 26);
    ellipse->setBrushColor(rgbColor(0, 255, 0));
    area.AddElement(ellipse);

    scale->setDataList(&transcript.list);
    scale->setSupressDoubleText(true);
    assign(*scale, transcript, 0);
    int previous = -1;
    for (std::uint32_t i = 0; i < transcript.lines.size(); ++i) {
        XScaleTick* tick = scale->getTick(i);
        const int t = transcript.lines[i]->m_Time;
        tick->setTickHeightFactor(t % 10 == 0 ? 3 : t % 5 == 0 ? 2 : 1);
        tick->setShowValue(t % 10 == 0 || (previous > -1 && previous < t - 1));
        if (previous == t)
            scale->getTick(i - 1)->setShowValue(true);
        previous = t;
    }
    band->setXScale(scale);
    band->setToY(28);
    band->SetDisplayDataStart(transcript.lines[21]);
    band->SetDisplayDataEnd(transcript.lines[41]);
    area.Redraw();
    EXPECT_TRUE(band->getVisible());
    EXPECT_FALSE(kvtest::saveScreenshot(&label, QStringLiteral("Graphics2DScale")).isEmpty());
}
