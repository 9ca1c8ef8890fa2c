// The controller display: the grid it binds, which character each controller code shows, the
// arrow pictures, the backlight, the time-out message, and a picture the program lacks.

#include "online/LCDDisplay.h"
#include "support/Screenshot.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Binds an LCDDisplay to a grid, writes controller codes into its DisplayMatrix and then reads the
// matrix back or grabs the grid as an image. In an image, a cell counts as written if a pixel
// differs from the backlight colour. InitDisplay() has to come first: afterwards the matrix has 5
// lines of 42 cells, which write() indexes without a range check. Tests outside the fixture cover
// the character codes, the widening of bytes and a set folder that does not exist.
class LCDDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(620, 80);
        grid = designDisplayGrid(host.get());
        grid->move(8, 8);
        display.InitDisplay(grid);
        host->show();
    }

    // The bytes of a literal, embedded zeros included.
    template <size_t N>
    void write(int row, int col, const char (&text)[N])
    {
        // N includes the literal's closing zero, so "A" has N = 2 and writes one byte. Passing the
        // length keeps zeros inside the text, and zero is the code of the down arrow.
        write(row, col, QByteArray(text, N - 1));
    }
    void write(int row, int col, const QByteArray& bytes)
    {
        // The cast keeps codes from 0x80 up in one byte; a signed char would be widened to 0xFFxx.
        // The text must end within the 42 columns.
        for (int i = 0; i < bytes.size(); ++i)
            display.DisplayMatrix.Lines[size_t(row)][size_t(col + i)] = uint8_t(bytes[i]);
    }
    // The grid as the user sees it.
    QImage shown() { return grid->grab().toImage(); }
    // Whether the cell shows anything but its backlight colour.
    static bool cellHasInk(const QImage& image, int col, int row, const QColor& back)
    {
        // Cells are 15 pixels wide and 16 high, the sizes the binding test checks. Column 2 in row
        // 0 therefore covers x 30 to 44 and y 0 to 15.
        for (int y = row * 16; y < row * 16 + 16; ++y) {
            for (int x = col * 15; x < col * 15 + 15; ++x) {
                if (image.pixelColor(x, y) != back)
                    return true;
            }
        }
        return false;
    }

    // Members are destroyed in reverse order, so the display goes before the host, which owns the
    // grid it is bound to.
    std::unique_ptr<QWidget> host;
    TDrawGrid* grid = nullptr;
    LCDDisplay display;
};

TEST(LCDDisplayCodes, EachControllerCodeShowsItsCharacter)
{
    struct Row {
        uint8_t code;
        char16_t shown;
    };
    // Several codes can mean one letter: 0x84 and 0xE4 both show ä. Codes without a special
    // meaning stand for themselves, such as 0x41, 0x80 and 0xFC, while 0xEF shows ö and not its
    // Latin-1 character.
    const Row rows[] = {
        {0x0E, u'Ö'}, {0x0F, u'Ü'}, {0x84, u'ä'}, {0x8E, u'Ä'}, {0xE2, u'ß'}, {0xEF, u'ö'}, {0xF5, u'ü'},
        {0xE4, u'ä'}, {0x20, u' '}, {0x41, u'A'}, {0x7E, u'~'}, {0x05, u'\x05'}, {0xFC, u'ü'}, {0xD6, u'Ö'},
        {0x80, u'\x80'},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LCDDisplay::displayChar(row.code), QChar(row.shown)) << int(row.code);

    const char* const arrows[] = {"down.bmp", "dpfeillinks.bmp", "dpfeilrechts.bmp", "updown.bmp", "up.bmp"};
    LCDDisplay display;
    for (uint8_t code = 0; code < 5; ++code) {
        EXPECT_EQ(LCDDisplay::arrowFileName(code), QLatin1String(arrows[code]));
        EXPECT_FALSE(display.arrowPicture(code).isNull()) << int(code);
    }
    // Code 5 is the first without an arrow, so the arrow codes are exactly 0 to 4.
    EXPECT_TRUE(display.arrowPicture(5).isNull());
}

TEST(LCDDisplayMatrix, ALineWidensEachByteAsASignedCharacter)
{
    TDisplayMatrix matrix;
    // As a signed character 0xE4 is -28, which becomes 0xFFE4 in 16 bits. Lines added this way
    // therefore differ from those the fixture's write() stores, where the same byte stays 0x00E4.
    matrix.AddLine(QByteArray("A\xE4", 2));
    ASSERT_EQ(matrix.Lines.size(), 1u);
    EXPECT_EQ(matrix.Lines[0], (TDisplayMatrix::Row{0x41, 0xFFE4}));
}

TEST_F(LCDDisplayTest, BindingGrowsTheGridBeyondItsVisibleCells)
{
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->colCount(), 42);
    EXPECT_EQ(grid->defaultRowHeight(), 16);
    EXPECT_EQ(grid->defaultColWidth(), 15);
    ASSERT_EQ(display.DisplayMatrix.Lines.size(), 5u);
    // Binding fills the cells with 32, the blank, so the display starts out empty.
    for (const auto& row : display.DisplayMatrix.Lines)
        EXPECT_EQ(row, TDisplayMatrix::Row(42, 32));
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(display.getBackgroundLight());
}

TEST_F(LCDDisplayTest, ArrowsArePicturesAndBlanksStayEmptyInTheBacklightColour)
{
    // Six bytes: the down arrow in column 0, a blank in column 1 and the other four arrows in
    // columns 2 to 5.
    write(0, 0, "\x00 \x01\x02\x03\x04");
    write(1, 0, "A");
    display.setBackgroundLight(true);
    display.Repaint();
    const QImage image = shown();
    const QColor on = display.BackgroundLightColorOn;
    EXPECT_EQ(image.pixelColor(1, 1), on);
    EXPECT_TRUE(cellHasInk(image, 0, 0, on));  // 0x00 is the down arrow, not a blank
    EXPECT_FALSE(cellHasInk(image, 1, 0, on)); // 0x20
    for (int col = 2; col < 6; ++col)
        EXPECT_TRUE(cellHasInk(image, col, 0, on)) << col;
    EXPECT_TRUE(cellHasInk(image, 0, 1, on));
    EXPECT_FALSE(cellHasInk(image, 39, 3, on));

    // Clear() switches the backlight off as well, so the emptied cells are compared with the other
    // colour from here on.
    display.Clear();
    const QImage cleared = shown();
    EXPECT_FALSE(display.getBackgroundLight());
    EXPECT_FALSE(cellHasInk(cleared, 0, 0, display.BackgroundLightColorOff));
    EXPECT_FALSE(cellHasInk(cleared, 0, 1, display.BackgroundLightColorOff));
}

TEST_F(LCDDisplayTest, TheTimeoutMessageFallsBackToItsOwnLine)
{
    // Old text that the message must remove; the loop over rows 1 to 4 finds it if it is still
    // there.
    write(2, 5, "alt");
    display.setBackgroundLight(true);
    display.ShowTimeoutMessage();
    EXPECT_FALSE(display.getBackgroundLight());
    const QString fallback = Texts::get(12200);
    ASSERT_EQ(fallback.size(), 40);
    // The fallback text has 40 characters and a line has 42 cells, so columns 40 and 41 must hold
    // blanks.
    for (int c = 0; c < 42; ++c)
        EXPECT_EQ(display.DisplayMatrix.Lines[0][size_t(c)], c < 40 ? fallback[c].unicode() : 32) << c;
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(display.DisplayMatrix.Lines[size_t(r)], TDisplayMatrix::Row(42, 32)) << r;

    display.TimeOutMeldung.Lines.clear();
    display.TimeOutMeldung.AddLine("eins");
    display.TimeOutMeldung.AddLine("zwei");
    display.ShowTimeoutMessage();
    EXPECT_EQ(display.DisplayMatrix.Lines[1][0], uint16_t('z'));
    // "eins" fills columns 0 to 3. Column 4 was covered by the longer message before, so a blank
    // there shows that the line was cleared first.
    EXPECT_EQ(display.DisplayMatrix.Lines[0][4], uint16_t(' '));
}

TEST(LCDDisplayPictures, AMissingPictureFileShowsTheProgramsOwnArrow)
{
    // The program once failed to start when an arrow picture was missing.
    std::unique_ptr<LCDDisplay> display;
    ASSERT_NO_THROW(display = std::make_unique<LCDDisplay>(QStringLiteral("fehlt/")));
    QWidget host;
    TDrawGrid* grid = designDisplayGrid(&host);
    display->InitDisplay(grid);
    // Code 0 asks for the down arrow. No Repaint() is needed, as grabbing the grid paints it
    // afresh from the matrix.
    display->DisplayMatrix.Lines[0][0] = 0;
    const QImage image = grid->grab().toImage();
    int gezeichnet = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 15; ++x)
            gezeichnet += image.pixelColor(x, y) != display->BackgroundLightColorOff ? 1 : 0;
    }
    EXPECT_GT(gezeichnet, 0) << "the down arrow of the program's own pictures";
    // x = 22 runs down the middle of the second cell, which still holds a blank, so the arrow may
    // not spill into it.
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(image.pixelColor(15 + 7, y), display->BackgroundLightColorOff) << "the next cell stays blank";
}

TEST_F(LCDDisplayTest, UmlautsAndArrowsAsTheUserSeesThem)
{
    // A hex escape takes in each hex digit that follows, so "\x0Effnung" would swallow the two
    // f's. Splitting the literal ends the escape after 0E.
    write(0, 0, "   Gr\xF5n: \x0E" "ffnung  Stra\xE2" "e  \x0F" "bergang");
    write(1, 0, "Men\xF5 \x01 zur\xF5" "ck  \x02 weiter  \x8E" "nderung");
    write(2, 0, "Wahl \x04 \x00 \x03   L\xEF" "schen  M\x84" "rz");
    write(3, 0, "Prog. 1  Sek. 17  Uhr 12:34:56");
    display.setBackgroundLight(true);
    display.Repaint();
    EXPECT_FALSE(kvtest::saveScreenshot(host.get(), QStringLiteral("LCDDisplay")).isEmpty());
}

} // namespace
