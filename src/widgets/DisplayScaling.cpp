/*
 * Derives a scaling factor from a pixel density and computes control and grid sizes with it. Each
 * constructor finds a density, from a window or from the installed reference window, and hands it
 * to init, which sets the factor and the line widths that the Scale methods use. The override and
 * the reference window are shared by all instances. An instance keeps the density it read when it
 * was built, so a later change does not reach it.
 */
#include "DisplayScaling.h"

#include "DrawGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <cmath>

namespace {
int g_ppiOverride = 0;

TDisplayScaling::ReferenceWindow& referenceWindow()
{
    // Built on first use, so it can be installed whatever the order in which static objects are
    // initialised.
    static TDisplayScaling::ReferenceWindow reference;
    return reference;
}

int mainWindowPpi()
{
    // The function is tested before it is called, because calling an empty std::function throws.
    const QWidget* main = referenceWindow() ? referenceWindow()() : nullptr;
    return main ? TDisplayScaling::windowPpi(main) : (g_ppiOverride ? g_ppiOverride : 96);
}
} // namespace

void TDisplayScaling::setReferenceWindow(ReferenceWindow reference) { referenceWindow() = std::move(reference); }

void TDisplayScaling::setPpiOverride(int ppi) { g_ppiOverride = ppi > 0 ? ppi : 0; }
int TDisplayScaling::ppiOverride() { return g_ppiOverride; }

int TDisplayScaling::windowPpi(const QWidget* window)
{
    if (g_ppiOverride)
        return g_ppiOverride;
    // Widget coordinates are device-independent pixels: the logical density is the one
    // they are measured in.
    return window ? window->logicalDpiX() : 96;
}

// In the default rounding mode 1.5 and 2.5 both give 2.
int TDisplayScaling::roundEven(double value) { return int(std::nearbyint(value)); }

TDisplayScaling::TDisplayScaling() { init(mainWindowPpi()); }

TDisplayScaling::TDisplayScaling(QWidget* window)
{
    init(window ? windowPpi(window->window()) : mainWindowPpi());
}

TDisplayScaling::TDisplayScaling(QObject* component)
{
    // The component itself may be the widget; otherwise the nearest widget among its parents
    // decides.
    for (QObject* o = component; o; o = o->parent()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            init(windowPpi(w->window()));
            return;
        }
    }
    init(mainWindowPpi());
}

void TDisplayScaling::init(int ppi)
{
    m_ppi = ppi;
    // At 144 pixels per inch the factor is 1.5, einPixel becomes 2 and zweiPixel 3.
    displaySkalierungsFaktor = float(double(ppi) / 96.0);
    einPixel = roundEven(1.0 * displaySkalierungsFaktor);
    zweiPixel = roundEven(2.0 * displaySkalierungsFaktor);
}

void TDisplayScaling::ScaleCtrl(QWidget* control) const
{
    if (!control)
        return;
    // The factor divides here: at 1.5 a control 150 wide becomes 100. A second call on the same
    // control would shrink it again.
    const float f = displaySkalierungsFaktor;
    const QRect g = control->geometry();
    const int top = roundEven(float(g.top()) / f);
    const int left = roundEven(float(g.left()) / f);
    const int height = roundEven(float(g.height()) / f);
    const int width = roundEven(float(g.width()) / f);
    control->setGeometry(left, top, width, height);

    const bool textual = qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control) ||
                         qobject_cast<QCheckBox*>(control) || qobject_cast<QToolButton*>(control);
    if (textual) {
        QFont font = control->font();
        // A font set in pixels reports -1 points and is left alone. The new size is cut to whole
        // points: 10 / 1.5 gives 6.
        if (font.pointSizeF() > 0) {
            font.setPointSize(std::max(1, int(font.pointSizeF() / f)));
            control->setFont(font);
        }
    }
    if (auto* pen = dynamic_cast<IScaledPen*>(control))
        pen->setPenWidth(int(float(pen->penWidth()) / f));
    // Group boxes and panels lay their contents out for the screen themselves.
}

void TDisplayScaling::ScaleGridColWidth(TDrawGrid* grid, int fixCols) const
{
    if (!grid)
        return;
    const int count = grid->colCount();
    // A grid without columns beyond the fixed ones has nothing to share out.
    if (count - fixCols <= 0)
        return;
    const int fixedWidth = fixCols >= 1 ? grid->colWidth(fixCols - 1) : 0;
    // With a grid 400 wide, five columns, one of them fixed and 40 wide, and factor 1, this gives
    // (400 - 40 - 6) / 4 = 88.5, cut to 88.
    const double width = (double(grid->width()) - fixedWidth -
                          double(count + 1) * roundEven(displaySkalierungsFaktor)) /
                         double(count - fixCols);
    for (int c = 1; c < count; ++c)
        grid->setColWidth(c, int(width));
    grid->setCurrentCell(1, 1);
}

void TDisplayScaling::ScaleGridRowHeight(TDrawGrid* grid) const
{
    if (!grid)
        return;
    // A grid without rows keeps its height.
    if (grid->rowCount() <= 0)
        return;
    // A grid 300 high with ten rows at factor 1 gets (300 - 3) / 10 - 1 = 28. The height must be
    // set before the font, which is computed from it.
    grid->setDefaultRowHeight((grid->height() - 3 * einPixel) / grid->rowCount() - einPixel);
    ScaleGridFontHeight(grid);
}

void TDisplayScaling::ScaleGridFontHeight(TDrawGrid* grid) const
{
    if (!grid)
        return;
    // Eleven pixels of font per sixteen of row height: a row of 24 gives -16.5, cut to -16, and
    // the sign is turned below. The lower limit of 1 is there because Qt rejects a pixel size of
    // 0.
    const int height = int(-11.0 * (double(float(grid->defaultRowHeight())) / 16.0));
    QFont font = grid->canvasFont();
    font.setPixelSize(std::max(1, -height));
    grid->setCanvasFont(font);
}
