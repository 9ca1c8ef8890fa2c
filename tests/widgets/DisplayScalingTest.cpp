/*
 * Checks how TDisplayScaling turns the pixel density into factors, line widths, grid sizes and
 * font sizes. The density is forced through a global override, which Density sets for one scope
 * and clears at its end. Grid and control methods change the widget passed to them, so the tests
 * set a size, call the method and read the widget back.
 */
#include "support/Screenshot.h"

#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "dialogs/MainWindowServices.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct Density {
    explicit Density(int ppi) { TDisplayScaling::setPpiOverride(ppi); }
    // An override of 0 ends the forced density, also when a failed ASSERT leaves the test early.
    ~Density() { TDisplayScaling::setPpiOverride(0); }
};

} // namespace

TEST(DisplayScaling, FieldsFollowThePixelsPerInch)
{
    const struct {
        int ppi;
        float factor;
        int one, two;
    } rows[] = {{96, 1.0f, 1, 2}, {120, 1.25f, 1, 2}, {144, 1.5f, 2, 3}, {168, 1.75f, 2, 4}, {240, 2.5f, 2, 5}};
    for (const auto& r : rows) {
        Density d(r.ppi);
        QWidget w;
        const TDisplayScaling s(&w);
        EXPECT_FLOAT_EQ(s.displaySkalierungsFaktor, r.factor) << r.ppi;
        EXPECT_EQ(s.einPixel, r.one) << r.ppi;
        EXPECT_EQ(s.zweiPixel, r.two) << r.ppi;
    }
}

TEST(DisplayScaling, ComponentsWithoutAWindowUseTheMainWindow)
{
    QObject orphan;
    EXPECT_EQ(TDisplayScaling(&orphan).ppi(), 96) << "no main window yet";

    struct Main : IMainWindowServices {
        QWidget widget;
        QWidget* mainWidget() override { return &widget; }
        QString versionsnummerKomplett() const override { return {}; }
        bool consoleMenuVisible() const override { return false; }
        void setConsoleMarkVisible(bool) override {}
    } main;
    setMainWindowServices(&main);
    Density d(144);
    EXPECT_FLOAT_EQ(TDisplayScaling(&orphan).displaySkalierungsFaktor, 1.5f);
    EXPECT_FLOAT_EQ(TDisplayScaling().displaySkalierungsFaktor, 1.5f);
    // The services object is local to this test, so the global pointer is cleared before it goes.
    setMainWindowServices(nullptr);

    QWidget window;
    QObject child(&window);
    // No main window is registered any more, so 144 can come only through the owner's window.
    EXPECT_EQ(TDisplayScaling(&child).ppi(), 144) << "walks the owners to the window";
}

// Free columns share what is left after column 0 and one more grid line than there are columns. At
// 144 ppi the six lines take 12 pixels: (400 - 80 - 12) / 4 = 77.
TEST(DisplayScaling, GridColumnsShareTheWidth)
{
    const struct {
        int ppi;
        int width, cols, col0, fixCols, expected;
    } rows[] = {
        {96, 400, 5, 80, 1, 78},  // (400 - 80 - 6) / 4 = 78.5, truncated
        {144, 400, 5, 80, 1, 77}, // grid lines count 2 px at 1.5
        {96, 400, 5, 80, 0, 78},  // no fixed width: (400 - 6) / 5 = 78.8
    };
    for (const auto& r : rows) {
        Density d(r.ppi);
        TDrawGrid grid;
        grid.setColCount(r.cols);
        grid.setRowCount(3);
        grid.setColWidth(0, r.col0);
        grid.resize(r.width, 100);
        TDisplayScaling(&grid).ScaleGridColWidth(&grid, r.fixCols);
        // With fixCols 0 the width is divided among five columns, yet column 0 still keeps its 80.
        EXPECT_EQ(grid.colWidth(0), r.col0) << "column 0 keeps its width";
        for (int c = 1; c < r.cols; ++c)
            EXPECT_EQ(grid.colWidth(c), r.expected) << r.ppi << " column " << c;
        EXPECT_EQ(grid.col(), 1);
        EXPECT_EQ(grid.row(), 1);
    }
}

TEST(DisplayScaling, GridRowsAndFont)
{
    TDrawGrid grid;
    grid.setRowCount(10);
    grid.resize(300, 200);
    TDisplayScaling(&grid).ScaleGridRowHeight(&grid);
    EXPECT_EQ(grid.defaultRowHeight(), 18); // (200 - 3) / 10 - 1
    EXPECT_EQ(grid.rowHeight(9), 18);
    EXPECT_EQ(grid.canvasFont().pixelSize(), 12); // -11 * 18 / 16 = -12.375, truncated

    grid.setDefaultRowHeight(16);
    TDisplayScaling(&grid).ScaleGridFontHeight(&grid);
    EXPECT_EQ(grid.canvasFont().pixelSize(), 11);
    grid.setDefaultRowHeight(24);
    TDisplayScaling(&grid).ScaleGridFontHeight(&grid);
    // 11 * 24 / 16 is 16.5, truncated to 16.
    EXPECT_EQ(grid.canvasFont().pixelSize(), 16);
}

TEST(DisplayScaling, GridsWithoutFreeColumnsAreLeftAlone)
{
    TDrawGrid grid;
    grid.setColCount(1);
    grid.setColWidth(0, 50);
    grid.resize(100, 100);
    // One column less one fixed column leaves 0 to divide by, so the width has to stay as it is.
    TDisplayScaling(&grid).ScaleGridColWidth(&grid, 1); // would divide by zero
    EXPECT_EQ(grid.colWidth(0), 50);
}

TEST(DisplayScaling, ScaleCtrlBringsACopyBackToDesignSize)
{
    Density d(144);
    QWidget window;
    auto* label = new QLabel(&window);
    label->setGeometry(150, 30, 75, 21);
    QFont f = label->font();
    f.setPointSize(13);
    label->setFont(f);
    TDisplayScaling(&window).ScaleCtrl(label);
    // Position and size are divided by the factor 1.5: 150 becomes 100, 21 becomes 14.
    EXPECT_EQ(label->geometry(), QRect(100, 20, 50, 14));
    EXPECT_EQ(label->font().pointSize(), 8); // 8.67 truncated
}
