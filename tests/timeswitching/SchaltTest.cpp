/*
 * Drives the TFormSchalt editor through its grid, tabs and buttons and compares the result with
 * the global SCHALT table. A test prepares SCHALT and the program flags, opens the form, picks a
 * tab and a cell, types or pastes, then reads the form's working values through temp() or, after
 * Ok, the stored ones. Both are indexed by point, day and column from 0, whereas grid cells count
 * weekday columns and point rows from 1. Data has to be in place before open(), because the form
 * object already exists when SetUp runs.
 */
#include "../inputs/EditorFixture.h"
#include "ClearDialog.h"

#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/Schalt.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;

namespace {

constexpr int kDunkel = TFormSchalt::kDunkelSpalte;

class SchaltTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Leaves the points at 0, which the tests rely on when they expect an untouched slot to
        // read 0.
        DefSchalt();
        AGD.ATyp = ATypKSL48;
        UstNum = 0;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Programs 1 and 2 are present, the other flags were just cleared. The flags decide which
        // programs get a tab, so a test that needs another one sets it before open().
        AD.ProgDa[0] = AD.ProgDa[1] = 1;
    }
    void TearDown() override
    {
        // The form is a member and outlives this method, so it is hidden before the base class
        // tears its state down.
        form.hide();
        // UstNum is global; a test that set it to 1 would otherwise pass the four-point limit on
        // to the next one.
        UstNum = 0;
        EditorTest::TearDown();
    }

    void open()
    {
        // A failed ASSERT in a helper returns from the helper only, so the test body carries on
        // after it.
        form.show();
        ASSERT_TRUE(form.isVisible());
    }
    TDrawGrid* grid() { return form.findChild<TDrawGrid*>(QStringLiteral("Grid")); }
    QTabBar* tabs() { return form.findChild<QTabBar*>(QStringLiteral("TabC")); }
    template <typename W>
    W* child(const char* name)
    {
        return form.findChild<W*>(QString::fromLatin1(name));
    }
    void tippe(const char* ziffern)
    {
        // The digits go in one key at a time, so the form passes through shorter values first; the
        // checks after the call see the time made by the last digit.
        for (const char* z = ziffern; *z; ++z)
            form.GridKeyPress(QChar(*z));
    }
    // Selects the tab of the column.
    void spalte(int s)
    {
        // The tab is found by its caption because its index depends on which programs are present.
        // A program's caption is text 6504 plus the column, so column 1 is looked up under 6505.
        // If no caption matches, the tab stays where it is and the check at the end fails.
        for (int i = 0; i < tabs()->count(); ++i) {
            if (tabs()->tabText(i) == LoadStr(s == kDunkel ? 6501 : s == 13 ? 6502 : 6504 + s))
                tabs()->setCurrentIndex(i);
        }
        ASSERT_EQ(form.pWahl(), s);
    }
    // A cell: weekday column 1..7, point row 1..10.
    void zelle(int col, int row) { ASSERT_TRUE(grid()->setCurrentCell(col, row)); }

    kvtest::ClearDialog clear;
    TFormSchalt form;
};

} // namespace

// The last two digits are minutes and those before them hours, and the value is hours * 60 +
// minutes even when the minutes pass 59: 0090 gives 90, shown as 1:30. Error 2 stands for a value
// above 1440.
TEST_F(SchaltTest, DigitsMakeTimesWithTheLimitAndLeadingZeros)
{
    const struct {
        const char* name;
        const char* ziffern;
        // Minutes since midnight: 0815 is 8 * 60 + 15 = 495.
        int wert;
        int fehler;
        // The memos read 0 and 0 for 1440 as well as for the refused 1441, so only the value and
        // the error code tell these rows apart.
        const char* stunde;
        const char* minute;
    } rows[] = {
        {"a complete time", "0815", 495, 0, "8", "15"},
        {"24:00 is the largest", "2400", 1440, 0, "0", "0"},
        {"one minute more is refused", "2401", 1441, 2, "0", "0"},
        {"leading zeros", "0090", 90, 0, "1", "30"},
        {"one digit is minutes", "7", 7, 0, "0", "7"},
        {"minutes above 59 count on", "0099", 99, 0, "1", "39"},
        {"a fifth digit shifts the first out", "12345", 2 * 600 + 3 * 60 + 45, 0, "23", "45"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        // Weekday column 3 and row 2 are day 2 and point 1 counted from 0, hence temp(1, 2, 0)
        // below; the last 0 is program 1.
        zelle(3, 2);
        tippe(row.ziffern);
        EXPECT_EQ(form.temp(1, 2, 0), row.wert);
        EXPECT_EQ(form.fehler(), row.fehler);
        EXPECT_EQ(child<QPlainTextEdit>("MemoStd")->toPlainText(), QString::fromLatin1(row.stunde));
        EXPECT_EQ(child<QPlainTextEdit>("MemoMin")->toPlainText(), QString::fromLatin1(row.minute));
        EXPECT_EQ(child<QPushButton>("ButtonOk")->isEnabled(), row.fehler == 0);
        // Calls the handler directly, past the disabled button, so the refusal is checked in the
        // handler too.
        form.ButtonOkClick();
        if (row.fehler == 0) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(SCHALT.Punkt[1][2][0], row.wert);
        } else {
            // Held on the cell and the tab, the message shown, nothing written.
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(child<QLabel>("LabelFehler18")->isVisibleTo(&form));
            EXPECT_EQ(child<QLabel>("LabelFehler18")->text(), QStringLiteral("Zeit nur bis 24:00! "));
            EXPECT_FALSE(grid()->setCurrentCell(4, 2));
            EXPECT_EQ(SCHALT.Punkt[1][2][0], 0);
            // A new value that passes ends the error.
            form.Button0Click();
            EXPECT_EQ(form.fehler(), 0);
            EXPECT_FALSE(child<QLabel>("LabelFehler18")->isVisibleTo(&form));
            form.ButtonAbbruchClick();
        }
        // Accepted rows have written to SCHALT through Ok, so the table is reset before the next
        // row opens the form.
        DefSchalt();
    }
}

TEST_F(SchaltTest, ArrowsAndTimeButtonsStoreTheShownTime)
{
    open();
    zelle(1, 1);
    tippe("0630");
    // 06:30 is 390, and one minute up makes 391. The hour arrow then takes off 60 and leaves 331,
    // which is 05:31.
    child<TUpDown>("UpDownMin")->click(true);
    EXPECT_EQ(form.temp(0, 0, 0), 391) << "the cell ends with the time after the step";
    child<TUpDown>("UpDownStd")->click(false);
    EXPECT_EQ(form.temp(0, 0, 0), 331);
    // The minutes wrap at their end without carrying into the hour.
    tippe("0559");
    EXPECT_EQ(form.temp(0, 0, 0), 359);
    // 359 becomes 300, that is 05:59 turns into 05:00; a carry into the hour would have given 360.
    child<TUpDown>("UpDownMin")->click(true);
    EXPECT_EQ(form.temp(0, 0, 0), 5 * 60);
    form.Button24Click();
    EXPECT_EQ(form.temp(0, 0, 0), 1440);
    form.Button0Click();
    EXPECT_EQ(form.temp(0, 0, 0), 0);
}

// A typed time is a duplicate when a different column holds it on the same day, whatever the
// point: dark at point 3 blocks program 1 at point 0. The same time on another day, or again in
// its own column, passes.
TEST_F(SchaltTest, DuplicatesAreRefusedOnlyAcrossColumnsOfOneDay)
{
    const struct {
        const char* name;
        int vorSpalte, vorTag, vorPunkt; // a value 480 already stored there
        int spalte, tag, punkt;          // where 480 is typed
        bool doppelt;
        QString meldung;
    } rows[] = {
        {"program 1 where dark holds it", kDunkel, 0, 3, 0, 0, 0, true,
         QStringLiteral("Schaltpunkt bereits in Programm Dunkel vorhanden!")},
        {"dark where program 1 holds it", 0, 0, 3, kDunkel, 0, 0, true,
         QStringLiteral("Schaltpunkt bereits in Programm 1 vorhanden!")},
        {"flashing where program 2 holds it", 1, 4, 9, 13, 4, 0, true,
         QStringLiteral("Schaltpunkt bereits in Programm 2 vorhanden!")},
        {"another day", 1, 1, 0, 0, 0, 0, false, {}},
        {"the same column twice on one day", 0, 0, 5, 0, 0, 0, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DefSchalt();
        SCHALT.Punkt[row.vorPunkt][row.vorTag][row.vorSpalte] = 480;
        open();
        spalte(row.spalte);
        zelle(row.tag + 1, row.punkt + 1);
        tippe("0800");
        EXPECT_EQ(form.fehler(), row.doppelt ? 1 : 0);
        // A duplicate locks pasting as well, until the error is gone.
        EXPECT_EQ(child<QPushButton>("ButtonEinf")->isEnabled(), !row.doppelt);
        if (row.doppelt) {
            // The tab is held too, and the message names the column that holds the time.
            tabs()->setCurrentIndex(tabs()->currentIndex() == 0 ? 1 : 0);
            EXPECT_EQ(form.pWahl(), row.spalte);
            EXPECT_EQ(child<QLabel>("LabelFehler20")->text(), row.meldung);
            EXPECT_TRUE(child<QLabel>("LabelFehler20")->isVisibleTo(&form));
        }
        // Abbrechen drops the refused time and closes the form, so the next row's open() starts
        // from the newly filled table.
        form.ButtonAbbruchClick();
    }
    // 00:00 is an empty slot and never a duplicate.
    DefSchalt();
    open();
    zelle(1, 1);
    form.Button0Click();
    spalte(kDunkel);
    zelle(1, 1);
    form.Button0Click();
    EXPECT_EQ(form.fehler(), 0);
}

// UstNum 1 limits the editor to 4 points and UstNum 0 gives 10. The limit stops the cell cursor,
// but it does not cut off a pasted block.
TEST_F(SchaltTest, VtrOffersFourPointsYetAPasteMayWriteBeyond)
{
    UstNum = 1;
    open();
    EXPECT_EQ(form.maxSchalt(), 4);
    EXPECT_TRUE(grid()->setCurrentCell(2, 4));
    EXPECT_FALSE(grid()->setCurrentCell(2, 5));
    EXPECT_EQ(grid()->row(), 4);
    SCHALT.Punkt[2][0][0] = 0;
    zelle(1, 3);
    tippe("0600");
    zelle(1, 4);
    tippe("0700");
    form.selectRange(1, 3, 1, 4);
    form.ButtonKopierClick();
    // The block of two points is pasted from row 4 on, so 360 lands on point 3 and 420 on point 4
    // counted from 0, the latter past the four offered.
    form.selectRange(3, 4, 3, 4);
    form.ButtonEinfClick();
    EXPECT_EQ(form.temp(3, 2, 0), 360);
    EXPECT_EQ(form.temp(4, 2, 0), 420) << "the crossed-out fifth point is written";

    UstNum = 0;
    // Closed and opened again so that the form comes up under the changed UstNum.
    form.ButtonAbbruchClick();
    open();
    EXPECT_EQ(form.maxSchalt(), 10);
    EXPECT_TRUE(grid()->setCurrentCell(2, 10));
}

// A block one day wide is repeated for each selected day from the top row of the selection, while
// a wider block is written once from its left column. Points below the block keep their values, as
// the 999 on day 2 shows.
TEST_F(SchaltTest, OneDayBlockIsPastedIntoEverySelectedDay)
{
    for (int p = 0; p < 3; ++p)
        SCHALT.Punkt[p][0][0] = 360 + 60 * p;
    SCHALT.Punkt[5][2][0] = 999; // outside the block, kept
    open();
    form.selectRange(1, 1, 1, 3);
    EXPECT_EQ(form.spSel(), 1);
    form.ButtonKopierClick();
    // Weekday columns 2 to 5 are days 1 to 4, Tuesday to Friday.
    form.selectRange(2, 1, 5, 1);
    EXPECT_EQ(form.spSel(), 4);
    form.ButtonEinfClick();
    for (int tag = 1; tag <= 4; ++tag) {
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(form.temp(p, tag, 0), 360 + 60 * p) << tag << " " << p;
    }
    EXPECT_EQ(form.temp(0, 5, 0), 0) << "Saturday was not selected";
    EXPECT_EQ(form.temp(5, 2, 0), 999);

    // A block of two days is pasted once, however many days are selected.
    form.selectRange(1, 1, 2, 1);
    EXPECT_EQ(form.spSel(), 2);
    form.ButtonKopierClick();
    // Three days are selected but the block holds two, so days 4 and 5 receive 360 and day 6 stays
    // at 0.
    form.selectRange(5, 6, 7, 6);
    form.ButtonEinfClick();
    EXPECT_EQ(form.temp(5, 4, 0), 360);
    EXPECT_EQ(form.temp(5, 5, 0), 360);
    EXPECT_EQ(form.temp(5, 6, 0), 0);
}

// The duplicate check of a paste used to look at the first target day only, so a block pasted
// over several days could store a time another column already held on a later day.
TEST_F(SchaltTest, PasteChecksEveryTargetDayForDuplicates)
{
    SCHALT.Punkt[0][0][0] = 420;
    // Day 3 is the third of the four target days and the point differs from the copied one, so the
    // conflict shows up only if each target day is searched at all its points.
    SCHALT.Punkt[7][3][kDunkel] = 420; // Thursday, dark
    open();
    form.selectRange(1, 1, 1, 1);
    form.ButtonKopierClick();
    form.selectRange(2, 1, 5, 1);
    {
        ScriptedMessageBoxes boxes;
        // One conflicting day drops the whole paste, the days without a conflict included.
        boxes.expect(6537, 1);
        form.ButtonEinfClick();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(6538));
    }
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(form.temp(0, tag, 0), 0) << "nothing is pasted, day " << tag;
    // Without the Thursday entry the same paste passes.
    spalte(kDunkel);
    // Thursday is column 4, and point 7 counted from 0 is row 8.
    zelle(4, 8);
    form.Button0Click();
    // The paste goes into the shown column, so program 1 has to be back in front. The copied block
    // survives the change of tabs.
    spalte(0);
    form.selectRange(2, 1, 5, 1);
    form.ButtonEinfClick();
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(form.temp(0, tag, 0), 420);
}

TEST_F(SchaltTest, TabsCaptionOkAndClearKeepHiddenColumns)
{
    // Index 1 is program 2, whose name then appears in brackets in the window title.
    PutString32(QStringLiteral("Früh"), PROGBEZ[1]);
    AD.ProgDa[9] = 1;
    AGD.ATyp = ATypKSL48;
    SCHALT.Punkt[0][0][4] = 100; // program 5: not present, not shown
    open();
    QStringList texte;
    for (int i = 0; i < tabs()->count(); ++i)
        texte << tabs()->tabText(i);
    // Program 10 has its flag set, but it gets a tab only where the program limit is above 6, so
    // the expected list follows the limit.
    const bool zwoelf = GetProgTypLimit() > 6;
    QStringList erwartet{"Prog. 1", "Prog. 2"};
    if (zwoelf)
        erwartet << "Prog. 10";
    erwartet << "Dunkel" << "Blinken";
    EXPECT_EQ(texte, erwartet);
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FSchalt));
    // The program number fills two places in the title: " 1" here, "10" for program 10.
    EXPECT_EQ(form.windowTitle(), LoadStr(6540) + QStringLiteral(" 1") + LoadStr(6541));
    spalte(1);
    EXPECT_EQ(form.windowTitle(), LoadStr(6540) + QStringLiteral(" 2 (Früh)") + LoadStr(6541));
    if (zwoelf) {
        spalte(9);
        EXPECT_EQ(form.windowTitle(), LoadStr(6540) + QStringLiteral("10") + LoadStr(6541));
    }
    spalte(kDunkel);
    EXPECT_EQ(form.windowTitle(), LoadStr(6539));

    spalte(0);
    zelle(1, 1);
    tippe("0500");
    form.ButtonOkClick();
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FSchalt));
    EXPECT_EQ(SCHALT.Punkt[0][0][0], 300);
    EXPECT_EQ(SCHALT.Punkt[0][0][4], 100) << "a hidden column survives Ok";

    // "gewähltes Programm löschen" empties the shown column, "alles löschen" the hidden ones too.
    const struct {
        const char* name;
        int choice;
        int hidden;
        int shown;
    } clears[] = {{"the shown program", 1, 100, 0}, {"everything", 2, 0, 0}};
    // Both rounds start from the stored 300 and 100, because Abbrechen at the end leaves SCHALT
    // untouched.
    for (const auto& c : clears) {
        SCOPED_TRACE(c.name);
        open();
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [&c](QDialog& d) {
            auto& clearForm = static_cast<TFormClear&>(d);
            clearForm.items()[c.choice]->setChecked(true);
            clearForm.ButtonOkClick();
        });
        form.ButtonClearClick();
        EXPECT_EQ(form.temp(0, 0, 0), c.shown);
        EXPECT_EQ(form.temp(0, 0, 4), c.hidden);
        form.ButtonAbbruchClick();
        EXPECT_EQ(SCHALT.Punkt[0][0][0], 300) << "Abbrechen writes nothing";
    }
}

TEST_F(SchaltTest, WithoutProgramsOnlyDarkAndFlashingOpenOnDark)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    // The points run diagonally from 06:00 at point 1 on Monday to 09:00 at point 4 on Thursday,
    // so they also fit the four points offered in the second picture.
    for (int p = 0; p < 4; ++p)
        SCHALT.Punkt[p][p][kDunkel] = 60 * (p + 6);
    open();
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Dunkel"));
    EXPECT_EQ(form.pWahl(), kDunkel);
    form.resize(form.size());
    kvtest::saveScreenshot(&form, QStringLiteral("TFormSchalt"));
    UstNum = 1;
    form.hide();
    open();
    kvtest::saveScreenshot(&form, QStringLiteral("TFormSchalt_VTR"));
}
