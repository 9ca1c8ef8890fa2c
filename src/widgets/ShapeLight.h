#pragma once
// Turns a shape into a lamp that is lit or dark by painting its fill in an on or an off
// colour. Whether the lamp is lit is read from the shape's fill; a disabled lamp stays
// dark whatever it is told. The shape is not owned and may be null.

#include <QColor>
#include <QPointer>

class TShape;

class ShapeLight {
public:
    explicit ShapeLight(TShape* shape);
    virtual ~ShapeLight() = default;

    bool getOn() const;
    void setOn(bool on);
    bool getDisabled() const { return m_bDisabled; }
    void setDisabled(bool disabled);

    QColor GetColorOn() const { return m_ColorOn; }
    QColor GetColorOff() const { return m_ColorOff; }
    // Takes effect with the next setOn; the fill is not repainted.
    void SetColorOn(const QColor& color) { m_ColorOn = color; }
    void SetColorOff(const QColor& color) { m_ColorOff = color; }

private:
    QPointer<TShape> m_pShape;
    QColor m_ColorOn{0, 255, 255};  // aqua
    QColor m_ColorOff{255, 251, 240}; // cream
    bool m_bDisabled = false;
};
