#pragma once
// A plain shape control: a filled rectangle, circle or ellipse with an outline, as the lamp
// displays use. Its pen width follows the window's scaling.

#include "DisplayScaling.h"

#include <QColor>
#include <QWidget>

class TShape : public QWidget, public IScaledPen {
    Q_OBJECT
public:
    enum ShapeType { stRectangle, stCircle, stEllipse };

    explicit TShape(QWidget* parent = nullptr);

    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType shape);
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor& color);
    QColor penColor() const { return m_pen; }
    void setPenColor(const QColor& color);

    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeType m_shape = stRectangle;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
};
