/*
 * Each override hands its arguments unchanged to the wrapped object and returns what that object
 * returns, so fonts, colours, positions and page sizes live only in the real canvas or printer,
 * and a getter reads back what the inner object reports. A derived class overrides the calls it
 * wants to note and passes them on through the base method or the protected reference. Calls that
 * the inner object makes on itself do not come back through the wrapper, so an override sees only
 * what the printing code calls from outside.
 */
#pragma once
// A canvas and a printer that pass every call on to real ones. A benchmark derives from them
// to keep the calls of a printout it draws again directly as its baseline.

#include "printing/Canvas.h"
#include "printing/Printer.h"

#include <QImage>

class ForwardingCanvas : public ICanvas {
public:
    // Keeps a reference and takes no ownership: the inner canvas must outlive this object.
    explicit ForwardingCanvas(ICanvas& inner) : m_inner(inner) {}
    CanvasFont font() const override { return m_inner.font(); }
    void setFont(const CanvasFont& font) override { m_inner.setFont(font); }
    int penWidth() const override { return m_inner.penWidth(); }
    void setPenWidth(int width) override { m_inner.setPenWidth(width); }
    QColor penColour() const override { return m_inner.penColour(); }
    void setPenColour(const QColor& colour) override { m_inner.setPenColour(colour); }
    QColor brushColour() const override { return m_inner.brushColour(); }
    void setBrushColour(const QColor& colour) override { m_inner.setBrushColour(colour); }
    bool brushSolid() const override { return m_inner.brushSolid(); }
    void setBrushSolid(bool solid) override { m_inner.setBrushSolid(solid); }
    QPoint penPos() const override { return m_inner.penPos(); }
    void moveTo(int x, int y) override { m_inner.moveTo(x, y); }
    void lineTo(int x, int y) override { m_inner.lineTo(x, y); }
    void rectangle(int x1, int y1, int x2, int y2) override { m_inner.rectangle(x1, y1, x2, y2); }
    void fillRect(const QRect& rect) override { m_inner.fillRect(rect); }
    void textOut(int x, int y, const QString& text) override { m_inner.textOut(x, y, text); }
    int textWidth(const QString& text) const override { return m_inner.textWidth(text); }
    int textHeight(const QString& text) const override { return m_inner.textHeight(text); }
    // A derived class that overrides just one of the two stretchDraw overloads hides the other for
    // calls through its own type; calls through ICanvas still reach both.
    void stretchDraw(const QRect& rect, const QImage& picture) override { m_inner.stretchDraw(rect, picture); }
    void stretchDraw(const QRect& rect, const LogoPicture& picture) override { m_inner.stretchDraw(rect, picture); }

protected:
    ICanvas& m_inner;
};

class ForwardingPrinter : public IPrinter {
public:
    explicit ForwardingPrinter(IPrinter& inner) : m_inner(inner) {}
    int pageWidth() const override { return m_inner.pageWidth(); }
    int pageHeight() const override { return m_inner.pageHeight(); }
    bool portrait() const override { return m_inner.portrait(); }
    int pixelsPerInchX() const override { return m_inner.pixelsPerInchX(); }
    int pixelsPerInchY() const override { return m_inner.pixelsPerInchY(); }
    QString title() const override { return m_inner.title(); }
    void setTitle(const QString& title) override { m_inner.setTitle(title); }
    void newPage() override { m_inner.newPage(); }

protected:
    IPrinter& m_inner;
};
