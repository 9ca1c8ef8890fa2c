// The canvas adapter's pixel rules on an image: thin lines without their end pixel,
// rectangles without their right and bottom edge, texts placed by their cell's top-left
// corner with the brush behind them.

#include "printing/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

QImage white(int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Runs draw on a canvas over the given image and returns the result. The image is taken by value,
// so the caller's own picture stays unchanged; without one, a white 60 x 40 image is used.
QImage paint(const std::function<void(ICanvas&)>& draw, QImage image = white())
{
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    draw(canvas);
    return image;
}

// Collects the coordinates of all pixels that are not pure white. Something drawn in white goes
// unnoticed, so shapes need another colour to be seen here.
Pixels painted(const QImage& image)
{
    Pixels result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb())
                result.insert({x, y});
    return result;
}

} // namespace

TEST(Canvas, ThinLinesLeaveOutTheirEndPixelInEveryDirection)
{
    struct Case {
        const char* name;
        QPoint from, to;
        // The start pixel is painted and the end pixel is not: from (10,10) to (7,7) gives 10, 9
        // and 8. A line to its own start paints nothing.
        Pixels expected;
    };
    const Case cases[] = {
        {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {"up", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal up-left", {10, 10}, {7, 7}, {{10, 10}, {9, 9}, {8, 8}}},
        {"one pixel", {4, 4}, {5, 4}, {{4, 4}}},
        {"none", {4, 4}, {4, 4}, {}},
    };
    for (const Case& c : cases) {
        const QImage image = paint([&](ICanvas& canvas) {
            canvas.moveTo(c.from.x(), c.from.y());
            canvas.lineTo(c.to.x(), c.to.y());
            // The pen still moves to the end point although that pixel stays unpainted, so the
            // next line begins there and a chain of lines has no gaps.
            EXPECT_EQ(canvas.penPos(), c.to) << c.name;
        });
        EXPECT_EQ(painted(image), c.expected) << c.name;
    }
}

TEST(Canvas, RectangleCoversUpToButNotItsRightAndBottomEdge)
{
    const QImage image = paint([](ICanvas& canvas) {
        canvas.setBrushColour(Qt::red);
        // The arguments are two corners, and right and bottom are excluded: columns 2 .. 6 and
        // rows 3 .. 5. The outline takes the border pixels, which leaves (3,4), (4,4) and (5,4)
        // for the brush.
        canvas.rectangle(2, 3, 7, 6);
        canvas.setBrushColour(Qt::blue);
        // QRect takes width and height here, so this covers columns 20 .. 23 and rows 20 .. 21. No
        // outline is drawn, so the corner pixel is blue.
        canvas.fillRect(QRect(20, 20, 4, 2));
    });
    Pixels outline, inside, fill;
    for (int x = 2; x <= 6; ++x)
        for (int y = 3; y <= 5; ++y)
            (x == 2 || x == 6 || y == 3 || y == 5 ? outline : inside).insert({x, y});
    for (int x = 20; x < 24; ++x)
        for (int y = 20; y < 22; ++y)
            fill.insert({x, y});
    Pixels all = outline;
    all.insert(inside.begin(), inside.end());
    all.insert(fill.begin(), fill.end());
    EXPECT_EQ(painted(image), all);
    for (auto [x, y] : outline)
        EXPECT_EQ(QColor(image.pixel(x, y)), QColor(Qt::black)) << x << "," << y;
    for (auto [x, y] : inside)
        EXPECT_EQ(QColor(image.pixel(x, y)), QColor(Qt::red)) << x << "," << y;
    EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(Qt::blue));
}

TEST(Canvas, TextHangsBelowItsTopLeftCornerWithTheBrushBehindIt)
{
    QImage image = white(200, 80);
    int width = 0, height = 0;
    image = paint(
        [&](ICanvas& canvas) {
            canvas.setFont({QStringLiteral("Times New Roman"), 20, true, Qt::black});
            canvas.setBrushColour(QColor(200, 200, 255));
            canvas.textOut(10, 20, QStringLiteral("Xg"));
            width = canvas.textWidth(QStringLiteral("Xg"));
            height = canvas.textHeight(QStringLiteral("Xg"));
        },
        image);
    ASSERT_GT(width, 0);
    // The metrics are taken for the image itself, so they use the same resolution as the text
    // drawn on it.
    const QFontMetrics metrics(toQFont({QStringLiteral("Times New Roman"), 20, true, Qt::black}), &image);
    EXPECT_EQ(height, metrics.height());
    EXPECT_EQ(width, metrics.horizontalAdvance(QStringLiteral("Xg")));

    // The start values are reversed, so if no dark pixel is found, both position checks at the end
    // fail instead of passing unnoticed.
    int glyphTop = image.height(), glyphBottom = -1;
    for (auto [x, y] : painted(image)) {
        EXPECT_TRUE(x >= 10 && x < 10 + width && y >= 20 && y < 20 + height) << x << "," << y;
        // Picks out the glyphs: black has lightness 0, while the brush colour is at about 227.
        // Pale pixels at smoothed edges are left out.
        if (QColor(image.pixel(x, y)).lightness() < 100) {
            glyphTop = std::min(glyphTop, y);
            glyphBottom = std::max(glyphBottom, y);
        }
    }
    // The cell's background is the brush; the glyphs sit inside the cell, the capital's top
    // near the cell's top and the descender's bottom near its bottom.
    EXPECT_EQ(QColor(image.pixel(10, 20)), QColor(200, 200, 255));
    EXPECT_EQ(QColor(image.pixel(10 + width - 1, 20 + height - 1)), QColor(200, 200, 255));
    // The baseline lies at 20 plus the ascent, and the capital's top one cap height above it.
    // Three pixels are allowed for rounding and smoothing.
    EXPECT_LT(glyphTop, 20 + metrics.ascent() - metrics.capHeight() + 3);
    // The X ends at the baseline, so dark pixels below it can only come from the descender of the
    // g.
    EXPECT_GT(glyphBottom, 20 + metrics.ascent());

    // A clear brush leaves the background alone.
    const QImage clear = paint([](ICanvas& canvas) {
        canvas.setBrushSolid(false);
        canvas.textOut(5, 5, QStringLiteral("X"));
    });
    EXPECT_EQ(QColor(clear.pixel(5, 5)), QColor(Qt::white));
    // Without this, the white corner above would also pass if no text had been drawn at all.
    EXPECT_FALSE(painted(clear).empty());
}

TEST(Canvas, StretchDrawFillsTheRectangleExactly)
{
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::green);
    // 10 x 10 pixels go to 27 x 19, factors of 2.7 and 1.9, so rounding could lose or add an edge
    // row or column. The expected columns are 5 .. 31 and the rows 4 .. 22.
    const QImage image = paint([&](ICanvas& canvas) { canvas.stretchDraw(QRect(5, 4, 27, 19), square); });
    Pixels expected;
    for (int x = 5; x < 32; ++x)
        for (int y = 4; y < 23; ++y)
            expected.insert({x, y});
    EXPECT_EQ(painted(image), expected);
}

// Texts on a bitmap come from a cache of laid-out texts; they must look exactly as the
// painter's own text at the baseline, also when drawn again and after a change of colour.
TEST(Canvas, TextsDrawnAgainOnABitmapMatchThePaintersOwnText)
{
    const CanvasFont font{QStringLiteral("Arial"), 11, false, Qt::black};
    // The tab in the last text is included because it has to be laid out just as the painter does
    // it.
    for (const QString& text : {QStringLiteral("12"), QStringLiteral("Umlauf 90 (88)"), QStringLiteral("a\tb")}) {
        QImage expected = white(200, 40);
        {
            QPainter painter(&expected);
            const QFontMetrics metrics(toQFont(font), &expected);
            painter.setFont(toQFont(font));
            for (const auto& [x, colour] : {std::pair{3, QColor(Qt::black)}, std::pair{90, QColor(Qt::red)}}) {
                painter.setPen(colour);
                // drawText places the baseline and textOut the top of the cell; adding the ascent
                // to 5 brings both to the same height.
                painter.drawText(QPoint(x, 5 + metrics.ascent()), text);
            }
        }
        const QImage drawn = paint(
            [&](ICanvas& canvas) {
                canvas.setBrushSolid(false);
                canvas.setFont(font);
                canvas.textOut(3, 5, text);
                CanvasFont red = font;
                red.colour = Qt::red;
                canvas.setFont(red);
                // This is the same text and font as before in another colour, so a layout kept
                // from the first call must not bring its black along.
                canvas.textOut(90, 5, text);
            },
            white(200, 40));
        // Two blank images would be equal too, so the text has to be visible before the comparison
        // means something.
        EXPECT_FALSE(painted(drawn).empty()) << text.toStdString();
        EXPECT_EQ(drawn, expected) << text.toStdString();
    }
}
