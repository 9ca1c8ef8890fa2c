#pragma once
// A small drawing library measured in millimetres. A DrawingArea is a sheet of a given size;
// elements are placed on it in millimetres and converted to pixels only while drawing, so one
// element tree serves the screen, any zoom and the printer alike. Everything is drawn into an
// off-screen bitmap that reaches the window in a single assignment.

#include "printout/RichTextSink.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ICanvas;
class QColor;
class QImage;
class QLabel;
class QPainter;
class TPainterCanvas;

namespace Graphics2D {

class DrawingArea;

// Everything that can be drawn on a DrawingArea.
class IGraphic {
public:
    virtual ~IGraphic() = default;
    virtual void Draw(DrawingArea* area) = 0;
};

using DisplayList = std::vector<IGraphic*>;

// The default colour, pen width or font size of the area, where an element leaves it open.
inline constexpr TColor clDefault = -1;
inline constexpr double DefaultSize = -1.0;
inline constexpr TColor clCream = rgbColor(255, 251, 240);
inline constexpr TColor clLightGrey = rgbColor(224, 224, 224);
inline constexpr TColor clWhite = rgbColor(255, 255, 255);

enum BrushStyle : int { bsSolid = 0, bsClear = 1 };

// The pixel format of the bitmap in colour mode. The bitmap is kept at full colour whatever
// is asked for; the value is remembered for the owner.
enum PixelFormat : int { pfDevice = 0, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

struct Brush {
    TColor Color = clCream;
    BrushStyle Style = bsSolid;
};

struct Pen {
    TColor Color = clBlack;
    int Width = 1; // pixels
};

struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    // A negative height is the character height in pixels; a positive one a point size.
    int Height = -11;
    TColor Color = clBlack;
};

// The colour to paint with; -1 must have been replaced by a default before.
QColor toQColor(TColor color);
// The canvas font size of a font height (negative: character height in pixels).
int canvasFontSize(int fontHeight);

// A sheet in millimetres with its off-screen bitmap.
class DrawingArea {
public:
    DrawingArea();
    virtual ~DrawingArea();
    DrawingArea(const DrawingArea&) = delete;
    DrawingArea& operator=(const DrawingArea&) = delete;

    QLabel* getImage() const { return m_pImage; }
    void setImage(QLabel* image);
    double getPixelPerMM() const { return m_PixelPerMM; }
    void setPixelPerMM(double pixelPerMM);
    double getZoomFactor() const { return m_ZoomFactor; }
    void setZoomFactor(double zoom);
    double getWidth() const { return m_Width; }
    void setWidth(double width);
    double getHeight() const { return m_Height; }
    void setHeight(double height);

    // A sheet drawn only on other canvases (DrawOn), a printed page for instance, needs no
    // picture of its own: it keeps a bitmap of one pixel, for measuring texts.
    bool getDrawsElsewhere() const { return m_bDrawsElsewhere; }
    void setDrawsElsewhere(bool elsewhere);
    // The sheet's size in its pixels, the size its picture has when it keeps one.
    QSize sheetPixels() const;

    // The canvas of the off-screen bitmap; usable at any time, also for measuring texts.
    ICanvas* getCanvas();
    // The finished picture: in black-and-white mode only black and white pixels.
    const QImage& getBitmap() const;

    Brush* getDefaultBrush() { return m_pDefaultBrush.get(); }
    Pen* getDefaultPen() { return m_pDefaultPen.get(); }
    Font* getDefaultFont() { return m_pDefaultFont.get(); }

    bool getDrawBlackWhite() const { return m_bDrawBlackWhite; }
    void setDrawBlackWhite(bool blackWhite) { m_bDrawBlackWhite = blackWhite; }
    PixelFormat getColorPixelFormat() const { return m_ColorPixelFormat; }
    void setColorPixelFormat(PixelFormat format) { m_ColorPixelFormat = format; }

    // Takes ownership; a null pointer is ignored.
    void AddElement(IGraphic* element);
    void Clear();
    const DisplayList& getDisplayList() const { return m_DisplayList; }

    double MMToPixel(double mm, int minPixel = 0) const;
    double PixelToMM(int pixel) const;

    void Redraw();
    // Draws the elements once more on another canvas in the sheet's pixels, one that
    // records them for instance, whose fonts are measured at 72 dots per inch as the
    // sheet's are; the sheet's picture stays as it is. Ellipses are left out there.
    void DrawOn(ICanvas& canvas);

    // The screen's logical pixels per inch, and per millimetre (that / 25.4).
    static double screenPixelsPerInch();
    static double screenPixelPerMM();

    // An ellipse inside the box, without its right and bottom edge, in the canvas's pen and
    // brush; the canvas itself has no ellipse.
    void paintEllipse(int x1, int y1, int x2, int y2);

protected:
    void UpdateMetric();

    QLabel* m_pImage = nullptr;
    std::unique_ptr<QImage> m_pDoubleBufferBitmap;
    double m_PixelPerMM = 0;
    double m_ZoomFactor = 1.0;
    double m_Width = 100.0;
    double m_Height = 100.0;
    std::unique_ptr<Brush> m_pDefaultBrush;
    std::unique_ptr<Pen> m_pDefaultPen;
    std::unique_ptr<Font> m_pDefaultFont;
    DisplayList m_DisplayList;
    bool m_bDrawBlackWhite = false;
    bool m_bDrawsElsewhere = false;
    PixelFormat m_ColorPixelFormat = pf4bit;

private:
    // The image control's size: the bitmap, shrunk by a zoom below 1.
    QSize imageSize() const;
    void takeUnsharedBitmap();
    void beginPainting();
    void endPainting();
    void resizeBitmap(int width, int height);
    void applyDefaults(ICanvas& canvas);
    void thresholdToBlackWhite();

    // The bitmap shown before the last one; see takeUnsharedBitmap.
    std::unique_ptr<QImage> m_pSpareBitmap;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<TPainterCanvas> m_canvas;
    ICanvas* m_pOtherCanvas = nullptr;
};

// Position, colours and pen width of an element.
class GraphicBase : public IGraphic {
public:
    GraphicBase() = default;
    GraphicBase(double startX, double startY);
    ~GraphicBase() override = default;

    void Draw(DrawingArea* area) override;
    // Writes the element's brush and pen into the area's canvas.
    virtual void InitDraw(DrawingArea* area);
    // Called once after every change of position; composite elements lay themselves out.
    virtual void OnPositionChanged();

    TColor getBrushColor() const { return m_BrushColor; }
    void setBrushColor(TColor color) { m_BrushColor = color; }
    TColor getBrushColorBW() const { return m_BrushColorBW; }
    void setBrushColorBW(TColor color) { m_BrushColorBW = color; }
    TColor getPenColor() const { return m_PenColor; }
    void setPenColor(TColor color) { m_PenColor = color; }
    double getPenWidth() const { return m_PenWidth; }
    void setPenWidth(double width) { m_PenWidth = width; }

    double getStartX() const { return m_startX; }
    void setStartX(double x);
    double getStartY() const { return m_startY; }
    void setStartY(double y);
    void SetStart(double x, double y);

    BrushStyle m_BrushStyle = bsSolid;

protected:
    double m_startX = 0;
    double m_startY = 0;
    TColor m_BrushColor = clDefault;
    TColor m_BrushColorBW = clDefault;
    TColor m_PenColor = clDefault;
    double m_PenWidth = DefaultSize;
};

// An element with a start and an end point.
class GraphicBase2Points : public GraphicBase {
public:
    GraphicBase2Points() = default;
    GraphicBase2Points(double fromX, double fromY, double toX, double toY);

    double getToX() const { return m_toX; }
    void setToX(double x);
    double getToY() const { return m_toY; }
    void setToY(double y);
    void SetTo(double x, double y);
    void SetFrom(double x, double y) { SetStart(x, y); }
    void SetFromTo(double fromX, double fromY, double toX, double toY);
    void SetFromToDelta(double fromX, double fromY, double deltaX, double deltaY);

protected:
    double m_toX = 0;
    double m_toY = 0;
};

// An element made of child elements, which it owns and draws in order.
class GraphicGroupBase : public GraphicBase2Points {
public:
    GraphicGroupBase() = default;
    GraphicGroupBase(double fromX, double fromY, double toX, double toY);
    ~GraphicGroupBase() override;
    GraphicGroupBase(const GraphicGroupBase&) = delete;
    GraphicGroupBase& operator=(const GraphicGroupBase&) = delete;

    void Draw(DrawingArea* area) override;

    // Takes ownership; a null pointer is ignored.
    void AddElement(IGraphic* element);
    void Clear();
    // Null when the index is not less than the count.
    IGraphic* getElement(std::uint64_t index) const;
    std::uint32_t getCount() const { return static_cast<std::uint32_t>(m_DisplayList.size()); }

    bool getVisible() const { return m_Visible; }
    void setVisible(bool visible) { m_Visible = visible; }

protected:
    DisplayList m_DisplayList;
    bool m_Visible = true;
};

} // namespace Graphics2D
