// The shapes at 4 pixels per millimetre, read back from the bitmap: which pixels a line,
// rectangle, cross and text cover, which colours and pen widths they take, and when texts and
// groups stay away.

#include "printout/Graphics2DElements.h"
#include "printing/Canvas.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

using namespace Graphics2D;

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr QRgb kCream = 0xFFFFFBF0;
constexpr TColor kBlue = rgbColor(0, 0, 255);
constexpr TColor kRed = rgbColor(255, 0, 0);

// A 40 x 30 mm sheet at 4 pixels per millimetre on an image control of its own.
class Sheet {
public:
    // 40 x 30 mm at 4 pixels per millimetre make 160 x 120 pixels. The label is declared before
    // the area, so it is built earlier and destroyed later than the area that is given its
    // address.
    Sheet()
    {
        area.setImage(&label);
        area.setPixelPerMM(4.0);
        area.setWidth(40.0);
        area.setHeight(30.0);
    }
    template <class T>
    T* add(T* element)
    {
        area.AddElement(element);
        return element;
    }
    const QImage& draw()
    {
        area.Redraw();
        return area.getBitmap();
    }
    // Every pixel that is not the background.
    Pixels painted()
    {
        const QImage& image = draw();
        Pixels result;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kCream)
                    result.insert({x, y});
        return result;
    }

    QLabel label;
    DrawingArea area;
};

// Both corners are included: box(40, 40, 79, 79) holds 40 x 40 = 1600 pixels. Comparing whole sets
// finds stray pixels as well as missing ones.
Pixels box(int x1, int y1, int x2, int y2)
{
    Pixels result;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            result.insert({x, y});
    return result;
}

// Lowest and highest coordinate, both inclusive, along x when horizontal is true and along y
// otherwise. An empty set leaves the start values, the largest int before the smallest, which
// match no expected edge, so a blank sheet fails the comparison.
std::pair<int, int> extent(const Pixels& pixels, bool horizontal)
{
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    for (const auto& [x, y] : pixels) {
        lo = std::min(lo, horizontal ? x : y);
        hi = std::max(hi, horizontal ? x : y);
    }
    return {lo, hi};
}

// Counts its notifications.
class Watched : public GraphicBase2Points {
public:
    using GraphicBase2Points::GraphicBase2Points;
    // Stores the coordinates as they stand at the moment of the call. If a setter notified between
    // storing its two points, seen would hold one new and one old value.
    void OnPositionChanged() override
    {
        ++notified;
        seen = {m_startX, m_toX};
    }
    int notified = 0;
    std::pair<double, double> seen;
};

} // namespace

// 10 mm and 20 mm become pixels 40 and 80. With a border the rectangle covers 40 to 80, which is
// 81 pixels each way; without one the fill ends at 79, so two borderless rectangles that share an
// edge do not overlap.
TEST(Graphics2DElements, RectangleWithBorderReachesItsEndPointWithoutOneStopsShort)
{
    for (const bool border : {true, false}) {
        Sheet sheet;
        auto* rect = sheet.add(new Rectangle(10, 10, 20, 20));
        rect->setBrushColor(kBlue);
        rect->setPenColor(kRed);
        rect->setDrawBorder(border);
        const Pixels painted = sheet.painted();
        EXPECT_EQ(painted, border ? box(40, 40, 80, 80) : box(40, 40, 79, 79)) << "border " << border;
        const QImage& image = sheet.area.getBitmap();
        EXPECT_EQ(image.pixel(60, 60), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(40, 60), border ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(79, 60), qRgb(0, 0, 255));
        if (border) {
            EXPECT_EQ(image.pixel(80, 60), qRgb(255, 0, 0));
        }
    }
}

TEST(Graphics2DElements, ABorderlessFillGivenUpwardStandsOnItsStartEdge)
{
    Sheet sheet;
    auto* block = sheet.add(new Rectangle());
    // The end point is start plus delta: (5 + 2, 10 - 2.5) = (7, 7.5) mm, in pixels from (20, 40)
    // to (28, 30). The negative height is put in order, and the larger edge drops out on each
    // axis, which leaves x 20 to 27 and y 30 to 39.
    block->SetFromToDelta(5, 10, 2, -2.5);
    block->setDrawBorder(false);
    block->setBrushColor(kBlue);
    EXPECT_EQ(sheet.painted(), box(20, 30, 27, 39));
}

TEST(Graphics2DElements, LinesLeaveOutTheirEndPixel)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        Pixels expected;
    };
    // The pixel left out is the one at the end point, not the one at the larger coordinate. From 5
    // to 7 mm is 20 to 28, drawn as 20 to 27; from 7 back to 5 it is 21 to 28. In the last row 5.2
    // * 4 = 20.8 gives 20 and 6.99 * 4 = 27.96 gives 27, which is left out, so the line ends at
    // 26.
    const Case cases[] = {
        {"right", 5, 5, 7, 5, box(20, 20, 27, 20)},
        {"down", 5, 5, 5, 6, box(20, 20, 20, 23)},
        {"left", 7, 5, 5, 5, box(21, 20, 28, 20)},
        {"fractions truncated", 5.2, 5.1, 6.99, 5.1, box(20, 20, 26, 20)},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.add(new Line(c.x1, c.y1, c.x2, c.y2));
        EXPECT_EQ(sheet.painted(), c.expected) << c.name;
    }
}

TEST(Graphics2DElements, PenWidthIsNeverThinnerThanAPixelAndDefaultsToATenthOfAMillimetre)
{
    struct Case {
        double penWidth;
        int expected; // pixels across a vertical line at 40 pixels per millimetre
    };
    // Width times 40: 0.01 mm is 0.4 pixels and is raised to 1, the default of 0.1 mm gives 4, and
    // 0.25 mm gives 10.
    const Case cases[] = {{0.01, 1}, {DefaultSize, 4}, {0.25, 10}};
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.area.setPixelPerMM(40.0);
        auto* line = sheet.add(new Line(10, 5, 10, 20));
        line->setPenWidth(c.penWidth);
        const Pixels painted = sheet.painted();
        Pixels row;
        // Row 400 is 10 mm down, between the line's ends at 5 and 20 mm, so the shape of the ends
        // has no effect on the count.
        for (const auto& p : painted)
            if (p.second == 400)
                row.insert(p);
        EXPECT_EQ(int(row.size()), c.expected) << c.penWidth;
    }
}

TEST(Graphics2DElements, BlackAndWhiteTakesOnlyTheBlackAndWhiteBrush)
{
    struct Case {
        const char* name;
        TColor colour, colourBW;
        bool blackWhite;
        QRgb expected;
    };
    // In black and white the colour brush is not converted: red without a black and white brush
    // fills white, and an explicit clBlack gives black. In colour mode with no brush colour set,
    // the inside keeps the background.
    const Case cases[] = {
        {"colour", kRed, clDefault, false, qRgb(255, 0, 0)},
        {"only colour set", kRed, clDefault, true, qRgb(255, 255, 255)},
        {"black set", kRed, clBlack, true, qRgb(0, 0, 0)},
        {"nothing set", clDefault, clDefault, false, kCream},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        auto* rect = sheet.add(new Rectangle(10, 10, 20, 20));
        rect->setBrushColor(c.colour);
        rect->setBrushColorBW(c.colourBW);
        sheet.area.setDrawBlackWhite(c.blackWhite);
        EXPECT_EQ(sheet.draw().pixel(60, 60), c.expected) << c.name;
    }
}

TEST(Graphics2DElements, CrossReachesAllFourCorners)
{
    Sheet sheet;
    // The centre is pixel 40 and the arm of 1 mm is 4 pixels, so the cross spans 36 to 44. Lines
    // leave out their end pixel, so two plain strokes between the corners would miss a corner
    // each.
    sheet.add(new XLine(10, 10, 1));
    const Pixels painted = sheet.painted();
    for (const auto& corner : {std::pair{36, 44}, std::pair{44, 36}, std::pair{36, 36}, std::pair{44, 44}})
        EXPECT_TRUE(painted.count(corner)) << corner.first << "," << corner.second;
    EXPECT_TRUE(painted.count({40, 40}));
    EXPECT_EQ(extent(painted, true), (std::pair{36, 44}));
    EXPECT_EQ(extent(painted, false), (std::pair{36, 44}));
}

TEST(Graphics2DElements, EllipseStaysInsideItsBox)
{
    Sheet sheet;
    auto* ellipse = sheet.add(new Ellipse(5, 5, 15, 10));
    ellipse->setBrushColor(kBlue);
    const Pixels painted = sheet.painted();
    // The box runs from 20 to 60 across and from 20 to 40 down in pixels, and its last column and
    // row stay free. The corner (20, 20) lies outside the curve and must stay background.
    EXPECT_EQ(extent(painted, true), (std::pair{20, 59}));
    EXPECT_EQ(extent(painted, false), (std::pair{20, 39}));
    EXPECT_EQ(sheet.area.getBitmap().pixel(40, 30), qRgb(0, 0, 255));
    EXPECT_FALSE(painted.count({20, 20}));
}

TEST(Graphics2DElements, TextIsPlacedInItsBoxByAlignmentAndLayout)
{
    struct Case {
        const char* name;
        TextAlignment alignment;
        TextLayout layout;
    };
    const Case cases[] = {
        {"left top", taLeftJustify, tlTop},     {"right top", taRightJustify, tlTop},
        {"centre centre", taCenter, tlCenter},  {"centre bottom", taCenter, tlBottom},
        {"right bottom", taRightJustify, tlBottom},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        // The text's cell is filled with its brush, so the blue pixels show where it stands.
        auto* text = sheet.add(new Text(5, 5, 30, 20, QStringLiteral("Rot")));
        text->setBrushColor(kBlue);
        text->setAlignment(c.alignment);
        text->setLayout(c.layout);
        const QImage& image = sheet.draw();
        Pixels blue;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 255))
                    blue.insert({x, y});
        ASSERT_FALSE(blue.empty()) << c.name;
        ICanvas* canvas = sheet.area.getCanvas();
        const int w = canvas->textWidth(QStringLiteral("Rot")), h = canvas->textHeight(QStringLiteral("Rot"));
        // The box covers 20 to 120 across and 20 to 80 down, 100 x 60 pixels. For a text 30 wide
        // the left edge is 20, 90 or 55 for left, right and centre.
        const int x = c.alignment == taLeftJustify ? 20 : c.alignment == taRightJustify ? 120 - w : 20 + (100 - w) / 2;
        const int y = c.layout == tlTop ? 20 : c.layout == tlBottom ? 80 - h : 20 + (60 - h) / 2;
        EXPECT_EQ(extent(blue, true).first, x) << c.name;
        EXPECT_EQ(extent(blue, false).first, y) << c.name;
        EXPECT_EQ(extent(blue, false).second, y + h - 1) << c.name;
    }
}

TEST(Graphics2DElements, ATextOnlyIfItFitsNeedsTwoPixelsToSpare)
{
    const QString value = QStringLiteral("12345");
    int w = 0;
    {
        Sheet sheet;
        // The width in the font the canvas has before anything is drawn; the cases below rely on
        // the text being drawn in that same font.
        w = sheet.area.getCanvas()->textWidth(value);
    }
    ASSERT_GT(w, 12);
    struct Case {
        int boxWidth; // pixels
        bool onlyIfFit, drawn;
    };
    const Case cases[] = {
        {w - 10, false, true}, {w - 10, true, false}, {w, true, false}, {w + 1, true, false}, {w + 2, true, true},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        // Pixels go back to millimetres here: 5 + n / 4.0 times 4 is exactly 20 + n, as quarters
        // have an exact double, so no pixel is lost to truncation.
        auto* text = sheet.add(new Text(5, 5, 5 + c.boxWidth / 4.0, 10, value));
        text->setBrushColor(kBlue);
        text->setAlignment(taCenter);
        text->setShowOnlyIfTextFit(c.onlyIfFit);
        const Pixels painted = sheet.painted();
        EXPECT_EQ(!painted.empty(), c.drawn) << "box " << c.boxWidth << " for " << w;
        // A centred text wider than its box overhangs it by half the difference on the left.
        if (c.drawn) {
            EXPECT_EQ(extent(painted, true).first, 20 + (c.boxWidth - w) / 2) << "box " << c.boxWidth;
        }
    }
}

TEST(Graphics2DElements, ClearTextBackgroundAndOwnFontColour)
{
    Sheet sheet;
    auto* text = sheet.add(new Text(5, 5, 30, 20, QStringLiteral("MMM")));
    text->setBrushColor(kBlue);
    text->setStyle(bsClear);
    text->setFontColor(kRed);
    const Pixels painted = sheet.painted();
    ASSERT_FALSE(painted.empty());
    for (const auto& [x, y] : painted)
        EXPECT_NE(sheet.area.getBitmap().pixel(x, y), qRgb(0, 0, 255));
    // Smoothed glyph edges may blend red with the background, so a single pixel of pure red is
    // enough.
    bool red = false;
    for (const auto& [x, y] : painted)
        red = red || sheet.area.getBitmap().pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST(Graphics2DElements, AFontSizeInMillimetresIsTakenAsPointsAndDefaultsToTheAreasFont)
{
    Sheet sheet;
    auto* text = sheet.add(new Text(1, 1, 39, 29, QStringLiteral("H")));
    text->setStyle(bsClear);
    sheet.draw();
    // The height is read from the font that drawing left on the canvas, so each change of size
    // needs a draw before it shows.
    const int defaultHeight = sheet.area.getCanvas()->textHeight(QStringLiteral("H"));
    text->setFontSize(6.0);
    sheet.draw();
    const int bigHeight = sheet.area.getCanvas()->textHeight(QStringLiteral("H"));
    EXPECT_GT(bigHeight, defaultHeight * 3 / 2);
    text->setFontSize(DefaultSize);
    sheet.draw();
    EXPECT_EQ(sheet.area.getCanvas()->textHeight(QStringLiteral("H")), defaultHeight);
}

TEST(Graphics2DElements, GroupsOwnTheirChildrenAndAHiddenGroupDrawsNothing)
{
    Sheet sheet;
    auto* group = sheet.add(new GraphicGroupBase(0, 0, 40, 30));
    group->AddElement(nullptr);
    EXPECT_EQ(group->getCount(), 0u);
    auto* rect = new Rectangle(1, 1, 5, 5);
    group->AddElement(rect);
    group->AddElement(new Line(10, 10, 20, 10));
    EXPECT_EQ(group->getCount(), 2u);
    EXPECT_EQ(group->getElement(0), rect);
    EXPECT_EQ(group->getElement(2), nullptr);
    // Indexes this large would become -1 when narrowed to int, so the range check has to work on
    // the full value.
    EXPECT_EQ(group->getElement(std::numeric_limits<std::uint64_t>::max()), nullptr);
    EXPECT_EQ(group->getElement(std::numeric_limits<std::uint32_t>::max()), nullptr);
    EXPECT_FALSE(sheet.painted().empty());
    group->setVisible(false);
    EXPECT_TRUE(sheet.painted().empty());
    group->setVisible(true);
    group->Clear();
    EXPECT_EQ(group->getCount(), 0u);
    EXPECT_TRUE(sheet.painted().empty());
}

TEST(Graphics2DElements, PositionSettersNotifyOnceConstructorsAndStyleSettersNever)
{
    Watched element(1, 2, 3, 4);
    EXPECT_EQ(element.notified, 0);
    element.setBrushColor(kRed);
    element.setPenWidth(0.5);
    element.setPenColor(kBlue);
    EXPECT_EQ(element.notified, 0);

    element.SetFromTo(10, 11, 12, 13);
    EXPECT_EQ(element.notified, 1);
    EXPECT_EQ(element.seen, (std::pair{10.0, 12.0})); // both points stored before the one call
    element.SetFromToDelta(1, 1, 5, 6);
    EXPECT_EQ(element.notified, 2);
    EXPECT_DOUBLE_EQ(element.getToX(), 6.0);
    EXPECT_DOUBLE_EQ(element.getToY(), 7.0);
    // Seven more setters with one notification each bring the count from 2 to 9.
    element.SetStart(2, 2);
    element.SetFrom(3, 3);
    element.SetTo(4, 4);
    element.setStartX(1);
    element.setStartY(1);
    element.setToX(9);
    element.setToY(9);
    EXPECT_EQ(element.notified, 9);
    EXPECT_DOUBLE_EQ(element.getStartX(), 1.0);
    EXPECT_DOUBLE_EQ(element.getToY(), 9.0);
}

TEST(Graphics2DElements, DrawingWithoutAnAreaDoesNothing)
{
    // The group is on no sheet and holds one child of each kind. Draw has to return without
    // touching the missing area, and the group keeps its children.
    GraphicGroupBase group(0, 0, 10, 10);
    group.AddElement(new Line(0, 0, 5, 5));
    group.AddElement(new XLine(5, 5, 1));
    group.AddElement(new Rectangle(0, 0, 5, 5));
    group.AddElement(new Ellipse(0, 0, 5, 5));
    group.AddElement(new Text(0, 0, 5, 5, QStringLiteral("x")));
    group.AddElement(new GraphicBase(1, 1));
    group.Draw(nullptr);
    EXPECT_EQ(group.getCount(), 6u);
}
