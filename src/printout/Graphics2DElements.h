#pragma once
// The shapes placed on a DrawingArea: line, cross, rectangle, ellipse and text.

#include "printout/Graphics2D.h"

#include <QRect>
#include <QString>

#include <optional>

namespace Graphics2D {

// A straight line; its end pixel stays out, as with every thin line on the canvas.
class Line : public GraphicBase2Points {
public:
    Line() = default;
    Line(double fromX, double fromY, double toX, double toY);
    void Draw(DrawingArea* area) override;
};

// A diagonal cross centred on its start point; delta is half its size.
class XLine : public GraphicBase {
public:
    XLine() = default;
    XLine(double fromX, double fromY, double delta);
    void Draw(DrawingArea* area) override;

    double getDelta() const { return m_delta; }
    void setDelta(double delta) { m_delta = delta; }

protected:
    double m_delta = 0;
};

// A rectangle whose end point lies inside it; with a border it is outlined in the pen.
class Rectangle : public GraphicBase2Points {
public:
    Rectangle() = default;
    Rectangle(double fromX, double fromY, double toX, double toY);
    void Draw(DrawingArea* area) override;

    bool getDrawBorder() const { return m_bDrawBorder; }
    void setDrawBorder(bool drawBorder) { m_bDrawBorder = drawBorder; }

protected:
    bool m_bDrawBorder = true;
};

class Ellipse : public GraphicBase2Points {
public:
    Ellipse() = default;
    Ellipse(double fromX, double fromY, double toX, double toY);
    void Draw(DrawingArea* area) override;
};

enum TextAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TextLayout : int { tlTop = 0, tlCenter = 1, tlBottom = 2 };

// A text placed in the box from its start to its end point; the box does not clip it,
// unless the text is to be cut to the box.
class Text : public GraphicBase2Points {
public:
    // Where the text stands when drawn: what is written and its cell in the area's pixels.
    struct Placement {
        QString text;
        QRect cell;
    };

    Text() = default;
    Text(double startX, double startY, double toX, double toY, const QString& text);
    void Draw(DrawingArea* area) override;
    void InitDraw(DrawingArea* area) override;

    const QString& getValue() const { return m_Value; }
    void setValue(const QString& value) { m_Value = value; }
    TColor getFontColor() const { return m_FontColor; }
    void setFontColor(TColor color) { m_FontColor = color; }
    double getFontSize() const { return m_FontSize; }
    void setFontSize(double size) { m_FontSize = size; }
    TextAlignment getAlignment() const { return m_Alignment; }
    void setAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    TextLayout getLayout() const { return m_TextLayout; }
    void setLayout(TextLayout layout) { m_TextLayout = layout; }
    BrushStyle getStyle() const { return m_Style; }
    void setStyle(BrushStyle style) { m_Style = style; }
    bool getShowOnlyIfTextFit() const { return m_ShowOnlyIfTextFit; }
    void setShowOnlyIfTextFit(bool onlyIfFit) { m_ShowOnlyIfTextFit = onlyIfFit; }
    // A text wider than its box loses characters at its end until it ends a blank before
    // the box's end.
    bool getCutToBox() const { return m_bCutToBox; }
    void setCutToBox(bool cut) { m_bCutToBox = cut; }

    // Where the text would be drawn now, in the font InitDraw set; none when it is not
    // drawn (it does not fit and is shown only if it does).
    std::optional<Placement> placement(DrawingArea* area) const;

protected:
    QString shownValue(const ICanvas& canvas, int boxWidth) const;

    QString m_Value;
    TColor m_FontColor = clDefault;
    double m_FontSize = DefaultSize;
    TextAlignment m_Alignment = taLeftJustify;
    TextLayout m_TextLayout = tlTop;
    BrushStyle m_Style = bsSolid;
    bool m_ShowOnlyIfTextFit = false;
    bool m_bCutToBox = false;
};

// Texts written along one row from left to right, as the seconds of a time axis or the
// times above a bar: a text that would come within a blank of the one written before it is
// left out, so that at a small scale the row thins out instead of running together.
class TextRow {
public:
    // A new pass over the row begins.
    void restart() { m_anyDrawn = false; }
    // Draws the text unless it would crowd the one before; answers whether it was drawn.
    bool draw(Text& text, DrawingArea* area);

private:
    bool m_anyDrawn = false;
    int m_drawnRight = 0;
};

} // namespace Graphics2D
