// The drawing area: its metric (bitmap and image sizes at each zoom, the millimetre to pixel
// conversion) and what a redraw leaves in the bitmap and the image.

#include "printout/Graphics2D.h"
#include "printout/Graphics2DElements.h"
#include "printing/Canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Graphics2D;

namespace {

// 96 dots per inch over 25.4 mm gives about 3.78 pixels per millimetre. Tests that expect fixed
// pixel counts set a resolution themselves, because a new area takes its own from the machine's
// screen.
constexpr double kScreenPixelPerMM = 96 / 25.4;

// Notes the order in which elements are drawn.
class Recorder : public IGraphic {
public:
    // The log is held by reference, so it must stay alive for as long as the recorder can be
    // drawn.
    Recorder(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    void Draw(DrawingArea*) override { m_log.push_back(m_id); }

private:
    std::vector<int>& m_log;
    int m_id;
};

class Thrower : public IGraphic {
public:
    void Draw(DrawingArea*) override { throw std::runtime_error("element failed"); }
};

} // namespace

TEST(DrawingArea, StartsAtTheScreenResolutionWithTheDefaultsOfTheSheet)
{
    DrawingArea area;
    // The primary screen exists once a QGuiApplication has been created, so the application object
    // must be set up before this test runs.
    EXPECT_DOUBLE_EQ(area.getPixelPerMM(), QGuiApplication::primaryScreen()->logicalDotsPerInch() / 25.4);
    EXPECT_DOUBLE_EQ(area.getZoomFactor(), 1.0);
    EXPECT_DOUBLE_EQ(area.getWidth(), 100.0);
    EXPECT_DOUBLE_EQ(area.getHeight(), 100.0);
    EXPECT_EQ(area.getDefaultBrush()->Color, rgbColor(255, 251, 240));
    EXPECT_EQ(area.getDefaultPen()->Color, clBlack);
    EXPECT_EQ(area.getDefaultFont()->Name, "MS Sans Serif");
    EXPECT_FALSE(area.getDrawBlackWhite());
    EXPECT_EQ(area.getColorPixelFormat(), pf4bit);
    EXPECT_EQ(area.getImage(), nullptr);
}

TEST(DrawingArea, BitmapAndImageFollowWidthResolutionAndZoom)
{
    struct Case {
        double zoom;
        int bitmapWidth, imageWidth;
    };
    // 100 mm at 3.78 pixels per millimetre is 377.95, cut to 377. Zoom 2 doubles before cutting,
    // giving 755 rather than 754. Zoom 0.5 leaves the bitmap at 377 and halves the image instead,
    // 188.5 becoming 188.
    const Case cases[] = {{0.5, 377, 188}, {1.0, 377, 377}, {2.0, 755, 755}};
    for (const Case& c : cases) {
        // Declared before the area and so destroyed after it, which keeps the pointer given to
        // setImage valid for the area's whole life.
        QLabel label;
        DrawingArea area;
        area.setImage(&label);
        area.setPixelPerMM(kScreenPixelPerMM);
        area.setHeight(50.0);
        area.setWidth(100.0);
        area.setZoomFactor(c.zoom);
        EXPECT_EQ(area.getBitmap().width(), c.bitmapWidth) << "zoom " << c.zoom;
        EXPECT_EQ(label.width(), c.imageWidth) << "zoom " << c.zoom;
        EXPECT_EQ(label.height(), c.zoom > 1.0 ? area.getBitmap().height() : int(area.getBitmap().height() * c.zoom))
            << "zoom " << c.zoom;
        // Below zoom 1 the two sizes part: the label is 188 wide while its pixmap keeps the
        // bitmap's full 377.
        EXPECT_EQ(label.pixmap().size(), area.getBitmap().size()) << "zoom " << c.zoom;
    }
}

TEST(DrawingArea, ZoomIsKeptBetweenATenthAndFour)
{
    // Values outside the range are moved to the nearer limit, not rejected, so even -1.0 gives
    // 0.1. Both limits are themselves allowed.
    const std::pair<double, double> cases[] = {{5.0, 4.0}, {0.05, 0.1}, {4.0, 4.0}, {0.1, 0.1}, {0.7, 0.7}, {-1.0, 0.1}};
    DrawingArea area;
    for (const auto& [asked, kept] : cases) {
        area.setZoomFactor(asked);
        EXPECT_DOUBLE_EQ(area.getZoomFactor(), kept) << asked;
    }
}

TEST(DrawingArea, MillimetresToPixelsHonourTheLeastPixelOnlyUpToZoomOne)
{
    struct Case {
        double zoom, mm;
        int minPixel;
        double expected;
    };
    // Up to zoom 1 the zoom does not scale the result, and minPixel is the lower bound: 0.01 mm is
    // 0.038 pixels, raised to 2 when 2 is asked for. With a bound of 0, fractions and negative
    // lengths pass through. Above zoom 1 the length is scaled and the bound is one pixel whatever
    // minPixel says, so -5 mm becomes 1.
    const Case cases[] = {
        {1.0, 0.01, 0, 0.01 * kScreenPixelPerMM},
        {1.0, 0.01, 1, 1.0},
        {1.0, 10.0, 1, 10.0 * kScreenPixelPerMM},
        {1.0, -5.0, 0, -5.0 * kScreenPixelPerMM},
        {0.5, 0.01, 2, 2.0},
        {0.5, 10.0, 0, 10.0 * kScreenPixelPerMM},
        {2.0, 0.01, 0, 1.0},
        {2.0, 0.01, 1, 1.0},
        {2.0, -5.0, 0, 1.0},
        {2.0, 10.0, 50, 20.0 * kScreenPixelPerMM},
    };
    DrawingArea area;
    area.setPixelPerMM(kScreenPixelPerMM);
    for (const Case& c : cases) {
        area.setZoomFactor(c.zoom);
        EXPECT_NEAR(area.MMToPixel(c.mm, c.minPixel), c.expected, 1e-9)
            << "zoom " << c.zoom << ", " << c.mm << " mm, min " << c.minPixel;
    }
    area.setZoomFactor(1.0);
    EXPECT_NEAR(area.MMToPixel(0.01, 0), 0.038, 1e-3);
}

TEST(DrawingArea, PixelsToMillimetres)
{
    DrawingArea area;
    area.setPixelPerMM(4.0);
    EXPECT_DOUBLE_EQ(area.PixelToMM(40), 10.0);
    area.setZoomFactor(2.0);
    // Above zoom 1 the zoom divides as well: 40 / (4 * 2) is 5 mm. At 0.5 it is left out, matching
    // the bitmap, which does not shrink either.
    EXPECT_DOUBLE_EQ(area.PixelToMM(40), 5.0);
    area.setZoomFactor(0.5);
    EXPECT_DOUBLE_EQ(area.PixelToMM(40), 10.0);
    area.setPixelPerMM(0.0);
    // A resolution of zero yields 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(area.PixelToMM(40), 0.0);
}

TEST(DrawingArea, ElementsAreDrawnInOrderOnlyOnceAnImageIsAttached)
{
    std::vector<int> log;
    DrawingArea area;
    area.AddElement(new Recorder(log, 1));
    // A null element is dropped on adding, so the list holds two entries and drawing never meets a
    // null.
    area.AddElement(nullptr);
    area.AddElement(new Recorder(log, 2));
    ASSERT_EQ(area.getDisplayList().size(), 2u);
    area.Redraw();
    area.setWidth(50.0);
    // Neither the explicit redraw nor the one a new width would cause reaches the elements while
    // there is no image.
    EXPECT_TRUE(log.empty());

    QLabel label;
    area.setImage(&label);
    area.Redraw();
    // A single pass in the log also shows that attaching the image does not draw by itself.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    area.setHeight(40.0); // a change of size redraws by itself
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));

    area.Clear();
    EXPECT_TRUE(area.getDisplayList().empty());
    // Clearing an empty list must be harmless.
    area.Clear();
    EXPECT_TRUE(area.getDisplayList().empty());
}

TEST(DrawingArea, RedrawFillsWithTheDefaultBrushAndSetsDefaultPenAndFont)
{
    struct Case {
        double pixelPerMM;
        int penWidth, fontHeight;
    };
    // 0.1 mm is below a pixel on screen, and two pixels at 600 dots per inch; a 3 mm font.
    const Case cases[] = {{kScreenPixelPerMM, 1, -11}, {600 / 25.4, 2, -70}, {4.0, 1, -12}};
    for (const Case& c : cases) {
        QLabel label;
        DrawingArea area;
        area.setImage(&label);
        area.setWidth(20.0);
        area.setHeight(10.0);
        // Set last and with no Redraw after it, so the pen, font and background checked below must
        // follow from the setters alone.
        area.setPixelPerMM(c.pixelPerMM);
        EXPECT_EQ(area.getDefaultPen()->Width, c.penWidth) << c.pixelPerMM;
        EXPECT_EQ(area.getDefaultFont()->Height, c.fontHeight) << c.pixelPerMM;
        const QImage& bitmap = area.getBitmap();
        EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 251, 240));
        EXPECT_EQ(bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1), qRgb(255, 251, 240));
    }

    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    // The brush is changed through its pointer, which the area cannot notice, so the new colour
    // needs an explicit Redraw.
    area.getDefaultBrush()->Color = clWhite; // as the printout does
    area.Redraw();
    EXPECT_EQ(area.getBitmap().pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(label.pixmap().toImage().pixel(5, 5), qRgb(255, 255, 255));
}

TEST(DrawingArea, BlackAndWhiteLeavesOnlyBlackAndWhitePixels)
{
    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    area.setPixelPerMM(4.0);
    area.setWidth(30.0);
    area.setHeight(10.0);
    const TColor colours[] = {rgbColor(255, 0, 0), rgbColor(255, 255, 0), rgbColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        // At 4 pixels per millimetre the blocks cover about x 0 to 36, 40 to 76 and 80 to 116 of a
        // 120 by 40 bitmap. The points sampled below lie well inside them, and (119, 39) lies on
        // bare background.
        auto* block = new Rectangle(i * 10.0, 0, i * 10.0 + 9.0, 9.0);
        block->setBrushColor(colours[i]);
        // The black and white brush gets the same full colour, so the reduction to two colours has
        // to come from the area and not from the element.
        block->setBrushColorBW(colours[i]);
        area.AddElement(block);
    }
    area.setDrawBlackWhite(true);
    area.Redraw();
    const QImage& bitmap = area.getBitmap();
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb p = bitmap.pixel(x, y);
            // ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
        }
    // Saturated red and blue turn black, yellow and the cream background white.
    EXPECT_EQ(bitmap.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(60, 20), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(100, 20), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(119, 39), qRgb(255, 255, 255));

    area.setDrawBlackWhite(false);
    area.Redraw();
    // The colours return because the reduction affects the drawn bitmap and leaves the elements'
    // own colours as they were.
    EXPECT_EQ(area.getBitmap().pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(area.getBitmap().pixel(60, 20), qRgb(255, 255, 0));
}

TEST(DrawingArea, AnElementsErrorPassesOnAndTheAreaDrawsAgainAfterwards)
{
    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    area.AddElement(new Thrower);
    EXPECT_THROW(area.Redraw(), std::runtime_error);
    // The throwing element has to go first, since the setWidth below redraws and would throw
    // again.
    area.Clear();
    auto* block = new Rectangle(0, 0, 10, 10);
    block->setBrushColor(rgbColor(0, 0, 255));
    area.AddElement(block);
    area.setWidth(60.0); // resizes the bitmap that was being drawn into
    EXPECT_EQ(area.getBitmap().pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(label.pixmap().toImage().pixel(10, 10), qRgb(0, 0, 255));
}

TEST(DrawingArea, CanvasMeasuresTextsInBitmapPixelsAtAnyResolution)
{
    // The analysis measures its line height on the canvas before anything is drawn; the
    // same 3 mm font must be about as many millimetres high on screen and on paper.
    double heights[2] = {};
    const double resolutions[2] = {kScreenPixelPerMM, 600 / 25.4};
    for (int i = 0; i < 2; ++i) {
        QLabel label;
        DrawingArea area;
        area.setImage(&label);
        area.setPixelPerMM(resolutions[i]);
        heights[i] = area.PixelToMM(area.getCanvas()->textHeight(QStringLiteral("=")));
    }
    EXPECT_GT(heights[0], 3.0);
    EXPECT_LT(heights[0], 5.0);
    // One pixel on screen is about 0.26 mm, so rounding to whole pixels alone can shift the height
    // by that much; the tolerance leaves room for it.
    EXPECT_NEAR(heights[0], heights[1], 0.5);
}

TEST(DrawingArea, EachRedrawShowsItsOwnPictureAndLeavesEarlierCopiesAlone)
{
    QLabel label;
    DrawingArea area;
    area.setImage(&label);
    area.setPixelPerMM(4.0);
    area.setWidth(20.0);
    area.setHeight(10.0);
    // The pointer is kept because the area draws this very object, so recolouring it here shows up
    // at the next Redraw.
    auto* block = new Rectangle(0, 0, 10, 5);
    area.AddElement(block);
    const TColor colours[] = {rgbColor(255, 0, 0), rgbColor(0, 255, 0), rgbColor(0, 0, 255), rgbColor(255, 255, 0)};
    std::vector<QImage> kept;
    for (const TColor colour : colours) {
        block->setBrushColor(colour);
        area.Redraw();
        const QRgb expected = toQColor(colour).rgb();
        EXPECT_EQ(area.getBitmap().pixel(10, 10), expected);
        EXPECT_EQ(label.pixmap().toImage().pixel(10, 10), expected);
        // Copying a QImage shares its pixels until one side is written to. The next redraw must
        // therefore detach or use a fresh image, or the kept pictures would change too.
        kept.push_back(area.getBitmap());
    }
    // Checked after the last redraw, when any overwriting of an earlier copy would show.
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].pixel(10, 10), toQColor(colours[i]).rgb()) << i;
    EXPECT_EQ(area.getBitmap().size(), QSize(80, 40));
}
