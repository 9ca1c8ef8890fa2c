#pragma once
// Drawing with the classic canvas rules, for screen and printer alike. The editors' and
// printouts' layouts were measured on a canvas that places a text by the top-left corner
// of its cell, leaves out the end pixel of a thin line and the right and bottom edge of a
// rectangle, and keeps a current font, pen, brush and pen position. ICanvas keeps those
// rules; TPainterCanvas carries them out on a QPainter, which differs in all three.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>

#include <QHash>
#include <QStaticText>

#include <optional>

class QFont;
class QImage;
class QPainter;
class LogoPicture;

// The font of a canvas as the layouts give it: face name, size in points at the device's
// resolution, bold or not, colour. A drawing measured in device pixels gives its size in
// pixels instead, whatever the device's resolution.
struct CanvasFont {
    QString name = QStringLiteral("Arial");
    int size = 8;
    bool bold = false;
    QColor colour = Qt::black;
    bool underline = false;
    // Above 0: the size in device pixels; `size` is then not used.
    int pixelSize = 0;

    bool operator==(const CanvasFont&) const = default;
};

// The Qt font of a canvas font. Kerning is off: the classic canvas measured and placed the
// characters of a text without it, and the layouts' widths assume that.
QFont toQFont(const CanvasFont& font);

// A canvas with a current font, pen and brush. Coordinates are device pixels.
class ICanvas {
public:
    virtual ~ICanvas() = default;

    virtual CanvasFont font() const = 0;
    virtual void setFont(const CanvasFont& font) = 0;
    void setFontName(const QString& name);
    void setFontSize(int size);
    void setBold(bool bold);

    virtual int penWidth() const = 0;
    virtual void setPenWidth(int width) = 0;
    virtual QColor penColour() const = 0;
    virtual void setPenColour(const QColor& colour) = 0;

    // A solid brush fills rectangles and the cell behind a text; a clear one leaves them.
    virtual QColor brushColour() const = 0;
    virtual void setBrushColour(const QColor& colour) = 0;
    virtual bool brushSolid() const = 0;
    virtual void setBrushSolid(bool solid) = 0;

    virtual QPoint penPos() const = 0;
    virtual void moveTo(int x, int y) = 0;
    // A line from the pen position to (x, y); a thin pen leaves the end pixel out. The pen
    // then stands at (x, y).
    virtual void lineTo(int x, int y) = 0;
    // Outline with the pen, inside with the brush; covers x1 .. x2 - 1 and y1 .. y2 - 1.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // Fills with the brush colour; the rectangle's right and bottom edge stay out, as QRect
    // gives them (QRect(0, 0, 10, 5) fills x 0..9, y 0..4).
    virtual void fillRect(const QRect& rect) = 0;
    // The text's cell has its top-left corner at (x, y).
    virtual void textOut(int x, int y, const QString& text) = 0;
    virtual int textWidth(const QString& text) const = 0;
    // The cell height of the current font (ascent and descent), whatever the text.
    virtual int textHeight(const QString& text) const = 0;
    // The picture fills the rectangle exactly; its aspect ratio is not kept.
    virtual void stretchDraw(const QRect& rect, const QImage& picture) = 0;
    // The same for a logo, which may be a drawing: that is drawn as vectors at the device's
    // resolution.
    virtual void stretchDraw(const QRect& rect, const LogoPicture& picture) = 0;
};

// ICanvas on a QPainter the caller owns and has begun: a widget, image, printer or PDF.
class TPainterCanvas : public ICanvas {
public:
    explicit TPainterCanvas(QPainter& painter);

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override;
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    QColor penColour() const override { return m_penColour; }
    void setPenColour(const QColor& colour) override { m_penColour = colour; }
    QColor brushColour() const override { return m_brushColour; }
    void setBrushColour(const QColor& colour) override { m_brushColour = colour; }
    bool brushSolid() const override { return m_brushSolid; }
    void setBrushSolid(bool solid) override { m_brushSolid = solid; }

    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void fillRect(const QRect& rect) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;
    void stretchDraw(const QRect& rect, const QImage& picture) override;
    void stretchDraw(const QRect& rect, const LogoPicture& picture) override;

private:
    void applyPen();
    // The Qt font and its metrics on the painter's device, made once per font: a printout
    // writes thousands of texts in a handful of fonts.
    const QFont& qfont() const;
    const QFontMetrics& metrics() const;

    QPainter& m_painter;
    CanvasFont m_font;
    mutable std::optional<QFont> m_qfont;
    mutable std::optional<QFontMetrics> m_metrics;
    mutable const QPaintDevice* m_metricsDevice = nullptr;
    mutable QPoint m_metricsDpi;
    // Widths measured with the current metrics; emptied with them.
    static constexpr int kMaxCachedWidths = 4096;
    mutable QHash<QString, int> m_widths;
    // Texts laid out once for drawing on a bitmap; emptied with the metrics. Printers and
    // PDF writers get plain drawText, whose output they turn into text.
    static constexpr int kMaxCachedTexts = 4096;
    mutable QHash<QString, QStaticText> m_staticTexts;
    bool drawsOnBitmap(const QString& text) const;
    int m_penWidth = 1;
    QColor m_penColour = Qt::black;
    QColor m_brushColour = Qt::white;
    bool m_brushSolid = true;
    QPoint m_penPos;
    QBrush m_fillBrush{Qt::white};
};
