/*
 * Drives a dialog in which programs are ticked in check boxes, groups are toggled in a grid and a
 * headline is typed, until a print interface receives the three choices. The fixture fills global
 * data with eight groups and three programs, and the dialog takes these up when it is shown. A
 * test therefore shows the dialog first, acts on its controls or calls its handlers directly, and
 * ends with ButtonOkClick(). The print interface is a global pointer, left unset except in one
 * test.
 */
#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "widgets/DrawGrid.h"
#include "dialogs/FWahlMaxSignal.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;

namespace {

// The maps are keyed by the number handed over, so their size shows how many programs or groups
// were reported and the value shows the choice for each.
struct RecordingPrint : IIndMaxSignalPrint {
    void SetPListIndMax(int program, bool value) override { programs[program] = value; }
    void SetDListIndMax(int group, bool value) override { groups[group] = value; }
    void TextUeberschrift(const QString& text) override { headline = text; }
    void IndMaxSignalPrint() override { ++printed; }
    std::map<int, bool> programs, groups;
    QString headline;
    int printed = 0;
};

// The dialog is a member and so is built before SetUp() runs. What depends on the data below has
// to be settled when the dialog is shown, not in its constructor.
class FormWahlMaxSignalTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefAD();
        AD.phasenzahl = 8;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Indexes count from 0: programs 1, 2 and 5 exist, and their check boxes alone are
        // enabled.
        AD.ProgDa[0] = AD.ProgDa[1] = AD.ProgDa[4] = 1;
        DefStamm();
        PutString10(QStringLiteral("K1"), SigGrpStamm[2].Bezeichnung);
    }
    void TearDown() override
    {
        // The recorder is a local of its test and already gone here, so the global pointer must
        // not keep its address.
        setIndMaxSignalPrint(nullptr);
        DefStamm();
    }

    TDrawGrid* grid() { return dialog.findChild<TDrawGrid*>(QStringLiteral("Grid")); }
    QPlainTextEdit* memo() { return dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoUeberschrift")); }
    QCheckBox* program(int p)
    {
        // The first check box has no number in its name, the others count from 2: index 4 is
        // CheckBoxP5.
        return dialog.findChild<QCheckBox*>(p == 0 ? QStringLiteral("CheckBoxP") : QStringLiteral("CheckBoxP") + QString::number(p + 1));
    }
    QPushButton* drucken() { return dialog.findChild<QPushButton*>(QStringLiteral("ButtonDrucken")); }
    QPoint centre(int col, int row) { return grid()->cellRect(col, row).center(); }
    QColor pixel(const QPoint& at) { return grid()->viewport()->grab().toImage().pixelColor(at); }

    TFormWahlMaxSignal dialog;
};

} // namespace

TEST_F(FormWahlMaxSignalTest, ShowingStartsClearedWithTheExistingPrograms)
{
    kvtest::showActive(dialog);
    for (int p = 0; p < 12; ++p) {
        ASSERT_NE(program(p), nullptr) << p;
        EXPECT_EQ(program(p)->text(), QString::number(p + 1));
        EXPECT_EQ(program(p)->x(), program(0)->x() + 60 * p);
        EXPECT_EQ(program(p)->y(), program(0)->y());
        EXPECT_FALSE(program(p)->isChecked());
        EXPECT_EQ(program(p)->isEnabled(), p == 0 || p == 1 || p == 4) << p;
    }
    // The groups start out chosen, including those past the eighth that the data set does not
    // have.
    for (int g = 0; g < 32; ++g)
        EXPECT_TRUE(dialog.dehnWahl(g));
    EXPECT_TRUE(memo()->hasFocus());
    // With column 0 at no width, the visible columns start at 1 and column n belongs to group
    // index n - 1: column 3 is dehnWahl(2).
    EXPECT_EQ(grid()->colWidth(0), 0);
    EXPECT_EQ(dialog.windowTitle(), LoadStr(8600) + LoadStr(8601) + IntToAS(1)) << qPrintable(dialog.windowTitle());

    // A second showing neither narrows the grid again nor keeps the last choices.
    const int width = grid()->width();
    program(1)->setChecked(true);
    memo()->setPlainText(QStringLiteral("alt"));
    dialog.ButtonOkClick();
    kvtest::showActive(dialog);
    EXPECT_EQ(grid()->width(), width);
    EXPECT_FALSE(program(1)->isChecked());
    EXPECT_TRUE(memo()->toPlainText().isEmpty());
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, GroupsBeyondTheDataSetCannotBeChosenOrToggled)
{
    kvtest::showActive(dialog);
    EXPECT_EQ(dialog.maxGrp(), 8);
    EXPECT_FALSE(grid()->setCurrentCell(9, 1));
    // Just past the limit of 8, in the middle and at the far end. A click there makes
    // kannWechsel() false although the current cell stays in column 1, so a following toggle has
    // no target.
    for (int col : {9, 20, 32}) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(col, 1));
        EXPECT_FALSE(dialog.kannWechsel()) << col;
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(col, 1));
        EXPECT_EQ(grid()->col(), 1) << col;
    }
    for (int g = 0; g < 32; ++g)
        EXPECT_TRUE(dialog.dehnWahl(g)) << g;
    // The crossed-out cells are hatched in silver.
    const QRect cell = grid()->cellRect(12, 1);
    bool silver = false;
    for (int x = cell.left(); x <= cell.right(); ++x)
        silver = silver || pixel(QPoint(x, cell.center().y())) == QColor(192, 192, 192);
    EXPECT_TRUE(silver);
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, DoubleClickAndSpaceToggleTheSelectedGroup)
{
    kvtest::showActive(dialog);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(3, 1));
    EXPECT_EQ(grid()->col(), 3);
    EXPECT_TRUE(dialog.kannWechsel());
    EXPECT_EQ(dialog.windowTitle(), LoadStr(8600) + LoadStr(8601) + IntToAS(3) + QStringLiteral(" (K1)"));
    // The tick is the compiled-in picture, drawn 6 right of and 4 below the corner.
    const QPoint corner = grid()->cellRect(3, 1).topLeft();
    const QImage tick = QPixmap(QStringLiteral(":/pictures/Ja.png")).toImage();
    ASSERT_FALSE(tick.isNull());
    // Pixel (11, 1) of the picture lands at corner + (17, 5). The same spot turns white once the
    // group is taken out, so one sample tells both states apart.
    EXPECT_EQ(pixel(corner + QPoint(6 + 11, 4 + 1)), tick.pixelColor(11, 1));

    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(3, 1));
    EXPECT_FALSE(dialog.dehnWahl(2));
    EXPECT_EQ(pixel(corner + QPoint(6 + 11, 4 + 1)), QColor(Qt::white));
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_TRUE(dialog.dehnWahl(2));
    // The untouched groups keep their ticks.
    for (int g : {0, 1, 3, 7})
        EXPECT_TRUE(dialog.dehnWahl(g));
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, SelectedCellFrameIsRedOnlyWhileTheGridHasTheFocus)
{
    kvtest::showActive(dialog);
    grid()->setFocus();
    const QRect cell = grid()->cellRect(1, 1);
    const QPoint frame(cell.left(), cell.center().y());
    EXPECT_EQ(pixel(frame), QColor(Qt::red));
    memo()->setFocus();
    EXPECT_EQ(pixel(frame), QColor(Qt::black));
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, HeadlineIsOneLineOfAtMost32)
{
    kvtest::showActive(dialog);
    QTest::keyClicks(memo(), QString(40, u'x'));
    EXPECT_EQ(memo()->toPlainText(), QString(32, u'x'));
    memo()->setPlainText(QStringLiteral("Kreuzung"));
    memo()->moveCursor(QTextCursor::End);
    // Return must neither add a second line nor press a button that closes the dialog.
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Kreuzung"));
    EXPECT_TRUE(dialog.isVisible());
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, PrintHandsOverTheChoicesAndStaysOpen)
{
    RecordingPrint print;
    setIndMaxSignalPrint(&print);
    kvtest::showActive(dialog);
    // The test calls the check itself, so it does not depend on a timer firing. Without a ticked
    // program there is nothing to print.
    dialog.ButtonDruckenEnable();
    EXPECT_FALSE(drucken()->isEnabled());
    program(4)->setChecked(true);
    dialog.ButtonDruckenEnable();
    EXPECT_TRUE(drucken()->isEnabled());
    EXPECT_EQ(dialog.findChild<QTimer*>(QStringLiteral("TimerED"))->interval(), 200);

    memo()->setPlainText(QStringLiteral("Kreuzung Nord"));
    grid()->setCurrentCell(2, 1);
    dialog.Wechsel();
    dialog.ButtonDruckenClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(print.printed, 1);
    EXPECT_EQ(print.headline, QStringLiteral("Kreuzung Nord"));
    // The print interface gets the full 32 groups and 12 programs, not just the existing ones.
    // Column 2 was toggled off, hence false at index 1.
    ASSERT_EQ(print.groups.size(), 32u);
    for (int g = 0; g < 32; ++g)
        EXPECT_EQ(print.groups[g], g != 1) << g;
    ASSERT_EQ(print.programs.size(), 12u);
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(print.programs[p], p == 4) << p;

    dialog.ButtonClearClick();
    EXPECT_FALSE(program(4)->isChecked());
    EXPECT_TRUE(dialog.dehnWahl(1));
    // Clearing removes ticks but does not release program 4, which the data set lacks.
    EXPECT_FALSE(program(3)->isEnabled());
    dialog.ButtonOkClick();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FormWahlMaxSignalTest, WithoutThePrintoutPrintingSaysItIsNotAvailable)
{
    kvtest::showActive(dialog);
    program(0)->setChecked(true);
    ScriptedMessageBoxes boxes;
    // No print interface is registered here, so the click has to end in this message and leave the
    // dialog open.
    boxes.expect(14950, 1);
    dialog.ButtonDruckenClick();
    EXPECT_TRUE(dialog.isVisible());
    dialog.ButtonOkClick();
}

TEST_F(FormWahlMaxSignalTest, ScreenshotWithEightGroups)
{
    kvtest::showActive(dialog);
    EXPECT_EQ(dialog.size(), QSize(828, 252));
    program(0)->setChecked(true);
    program(4)->setChecked(true);
    memo()->setPlainText(QStringLiteral("Kreuzung Nord"));
    grid()->setCurrentCell(3, 1);
    dialog.Wechsel();
    grid()->setFocus();
    kvtest::saveScreenshot(&dialog, QStringLiteral("TFormWahlMaxSignal"));
    dialog.ButtonOkClick();
}
