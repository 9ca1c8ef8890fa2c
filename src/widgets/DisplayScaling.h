#pragma once
// The scaling factor of a window (its pixels per inch over the design density of 96) and
// the sizes the code computes itself from it: thin lines, controls copied at run time,
// grids filled with equal columns, rows and a matching font.

#include <functional>

class QObject;
class QWidget;
class TDrawGrid;

// A control whose pen width follows the scaling (the lamp indicator's shape).
class IScaledPen {
public:
    virtual ~IScaledPen() = default;
    virtual int penWidth() const = 0;
    virtual void setPenWidth(int width) = 0;
};

class TDisplayScaling {
public:
    TDisplayScaling();                        // the main window's density, 96 without one
    explicit TDisplayScaling(QWidget* window); // that window's density
    explicit TDisplayScaling(QObject* component);

    float displaySkalierungsFaktor = 1.0f;
    int einPixel = 1;
    int zweiPixel = 2;

    int ppi() const { return m_ppi; }

    void ScaleCtrl(QWidget* control) const;
    void ScaleGridColWidth(TDrawGrid* grid, int fixCols) const;
    void ScaleGridRowHeight(TDrawGrid* grid) const;
    void ScaleGridFontHeight(TDrawGrid* grid) const;

    // The window whose density a scaling without a window of its own takes (the main
    // window), asked at each such scaling; whoever sets up the main window installs it.
    using ReferenceWindow = std::function<const QWidget*()>;
    static void setReferenceWindow(ReferenceWindow reference);

    // The density every window reports when set (not 0); tests and a user's override.
    static void setPpiOverride(int ppi);
    static int ppiOverride();
    // The density of a window as the program works with it.
    static int windowPpi(const QWidget* window);
    // Round half to even, as the scaling computations do.
    static int roundEven(double value);

private:
    void init(int ppi);
    int m_ppi = 96;
};
