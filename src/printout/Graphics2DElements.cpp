/*
 * Draws the concrete shapes by converting their millimetre coordinates to pixels at drawing time
 * and passing them to the area's canvas, or to the area itself for ellipses. Each shape first runs
 * InitDraw, which puts its brush and pen, and for a text its font, into the canvas. Texts are
 * measured in the font the canvas holds at that moment, so InitDraw must come before placement.
 * TextRow uses the same two steps to decide whether a text still has room beside its predecessor.
 */
#include "printout/Graphics2DElements.h"

#include "printing/Canvas.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace Graphics2D {

namespace {

// A coordinate in whole canvas pixels, truncated toward zero.
int px(const DrawingArea* area, double mm)
{
    // No minimum size is asked for, as these are positions: 10 mm at 96 dpi and zoom 1 are 37.8
    // pixels, giving 37.
    return static_cast<int>(area->MMToPixel(mm, 0));
}

} // namespace

Line::Line(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}

void Line::Draw(DrawingArea* area)
{
    // InitDraw accepts a null area itself, so it may run before the check.
    InitDraw(area);
    if (!area)
        return;
    ICanvas* canvas = area->getCanvas();
    canvas->moveTo(px(area, m_startX), px(area, m_startY));
    canvas->lineTo(px(area, m_toX), px(area, m_toY));
}

XLine::XLine(double fromX, double fromY, double delta) : GraphicBase(fromX, fromY), m_delta(delta) {}

void XLine::Draw(DrawingArea* area)
{
    InitDraw(area);
    if (!area)
        return;
    ICanvas* canvas = area->getCanvas();
    const int d = px(area, m_delta), x = px(area, m_startX), y = px(area, m_startY);
    // One pixel past each corner, since a line leaves out its end pixel.
    canvas->moveTo(x - d, y + d);
    // With centre (50, 50) and d = 3 this stroke runs from (47, 53) towards (54, 46), and its last
    // drawn pixel is (53, 47).
    canvas->lineTo(x + d + 1, y - d - 1);
    canvas->moveTo(x - d, y - d);
    canvas->lineTo(x + d + 1, y + d + 1);
}

Rectangle::Rectangle(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}

void Rectangle::Draw(DrawingArea* area)
{
    InitDraw(area);
    if (!area)
        return;
    ICanvas* canvas = area->getCanvas();
    const int left = px(area, m_startX), top = px(area, m_startY);
    if (m_bDrawBorder) {
        // The canvas's rectangle leaves out its right and bottom edge; the end point is meant
        // to lie on the border.
        canvas->rectangle(left, top, static_cast<int>(area->MMToPixel(m_toX, 0) + 1),
                          static_cast<int>(area->MMToPixel(m_toY, 0) + 1));
        return;
    }
    // The fill stops before the end point's pixel: from 37 to 75 it is 38 wide and covers 37 to
    // 74, so blocks sharing an edge do not overlap.
    const int right = px(area, m_toX), bottom = px(area, m_toY);
    // A fill may be given upward or leftward (a block standing on an edge).
    canvas->fillRect(QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)));
}

Ellipse::Ellipse(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}

void Ellipse::Draw(DrawingArea* area)
{
    InitDraw(area);
    if (!area)
        return;
    // The corners are not sorted here, so an ellipse given leftward or upward is not drawn.
    area->paintEllipse(px(area, m_startX), px(area, m_startY), px(area, m_toX), px(area, m_toY));
}

Text::Text(double startX, double startY, double toX, double toY, const QString& text)
    : GraphicBase2Points(startX, startY, toX, toY), m_Value(text)
{
}

void Text::InitDraw(DrawingArea* area)
{
    GraphicBase::InitDraw(area);
    if (!area)
        return;
    ICanvas* canvas = area->getCanvas();
    // Starts from the canvas's current font, so the font name set by the area's defaults is kept
    // and only colour and size are changed.
    CanvasFont font = canvas->font();
    const Font* defaultFont = area->getDefaultFont();
    const QColor colour = toQColor(m_FontColor == clDefault ? defaultFont->Color : m_FontColor);
    const int size = m_FontSize == DefaultSize ? canvasFontSize(defaultFont->Height)
                                               : canvasFontSize(static_cast<int>(area->MMToPixel(m_FontSize, 0)));
    if (font.colour == colour && font.size == size)
        return;
    font.colour = colour;
    font.size = size;
    canvas->setFont(font);
}

QString Text::shownValue(const ICanvas& canvas, int boxWidth) const
{
    // A text that exactly fills the box stays whole. Once it is wider, the blank's room counts
    // too: with a box of 50 and a blank of 4, a text of 52 is cut to at most 46. If not even one
    // character fits, the result is empty.
    if (!m_bCutToBox || canvas.textWidth(m_Value) <= boxWidth)
        return m_Value;
    // Cut where the rest keeps a blank's room to the box's end, so that what stands behind
    // the box is not read as part of it.
    const int room = boxWidth - canvas.textWidth(QStringLiteral(" "));
    QString shown = m_Value;
    while (!shown.isEmpty() && canvas.textWidth(shown) > room)
        shown.chop(1);
    return shown;
}

std::optional<Text::Placement> Text::placement(DrawingArea* area) const
{
    if (!area)
        return std::nullopt;
    const ICanvas* canvas = area->getCanvas();
    const int left = px(area, m_startX), right = px(area, m_toX), top = px(area, m_startY);
    const int bottom = static_cast<int>(top + area->MMToPixel(m_toY - m_startY, 0));
    Placement place;
    place.text = shownValue(*canvas, std::abs(right - left));
    const int w = canvas->textWidth(place.text);
    const int h = canvas->textHeight(place.text);
    // Tested on the text after any cutting. A box of 40 pixels shows a text of 38 but not one of
    // 39.
    if (m_ShowOnlyIfTextFit && !(w + 1 < std::abs(right - left)))
        return std::nullopt;
    int x = left;
    switch (m_Alignment) {
    case taLeftJustify: x = left; break;
    case taRightJustify: x = right - w; break;
    // A text wider than its box hangs over on both sides: 50 pixels in a box of 40 start 5 to the
    // left of it.
    case taCenter: x = left + (right - left - w) / 2; break;
    }
    int y = top;
    switch (m_TextLayout) {
    case tlTop: y = top; break;
    case tlCenter: y = top + (bottom - top - h) / 2; break;
    case tlBottom: y = bottom - h; break;
    }
    place.cell = QRect(x, y, w, h);
    return place;
}

void Text::Draw(DrawingArea* area)
{
    InitDraw(area);
    const std::optional<Placement> place = placement(area);
    if (!place)
        return;
    ICanvas* canvas = area->getCanvas();
    const bool solid = m_Style == bsSolid;
    // InitDraw set the fill from m_BrushStyle; for the writing m_Style decides, so this has to
    // follow it.
    if (canvas->brushSolid() != solid)
        canvas->setBrushSolid(solid);
    canvas->textOut(place->cell.x(), place->cell.y(), place->text);
}

bool TextRow::draw(Text& text, DrawingArea* area)
{
    text.InitDraw(area);
    const std::optional<Text::Placement> place = text.placement(area);
    if (!place)
        return false;
    const int blank = area->getCanvas()->textWidth(QStringLiteral(" "));
    // If the last text ended at 100 and a blank is 4 wide, a text starting at 103 is left out and
    // one at 104 is drawn. A text left out does not move m_drawnRight, so the next is compared
    // with the last one really drawn; this requires the texts to come from left to right.
    if (m_anyDrawn && place->cell.left() < m_drawnRight + blank)
        return false;
    m_anyDrawn = true;
    m_drawnRight = place->cell.left() + place->cell.width();
    text.Draw(area);
    return true;
}

} // namespace Graphics2D
