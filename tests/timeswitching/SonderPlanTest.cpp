/*
 * Checks the TFormSonderPlan editor for special dates together with the questions asked before
 * data is deleted. Tests act through the menu handlers, grid clicks and buttons, while scripted
 * dialogs and message boxes give the answers; a script has to be in place before the call that
 * opens its box. The form edits a working list, read through tempEintrag(), and SCH_ERW.SonderPlan
 * changes only when Ok succeeds. An entry is four bytes, day, month, year since 2000 and plan
 * number, and a day of 0 marks a free entry.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/InputChecks.h"
#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FPickDatum.h"
#include "model/TimeSwitching.h"
#include "switchprograms/ProgRahmen.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/SonderPlan.h"
#include "widgets/DrawGrid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class SonderPlanTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The form reaches the calendar through this global pointer, so it is set before a test
        // can ask for a date.
        FormPickDatum = &picker;
        // Plan 2 holds a parameter-list entry only: present for special dates.
        SCH_ERW.Startzeit[1][0] = 600;
        // Index 1 is plan 2. Its single entry is enough to make the plan count as filled, so dates
        // that name it pass the checks on closing.
        SCH_ERW.Prog[1][0] = 101;
    }
    void TearDown() override
    {
        // The picker is a member of the fixture and goes away with it, so the global pointer is
        // cleared first.
        FormPickDatum = nullptr;
        EditorTest::TearDown();
    }
    // Scripts the calendar to answer with the date.
    void pick(ScriptedDialogs& dialogs, QDate date)
    {
        dialogs.expect(QStringLiteral("FormPickDatum"), [date](QDialog& d) {
            d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"))->setSelectedDate(date);
            d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        });
    }
    void neu(QDate date)
    {
        ScriptedDialogs dialogs;
        pick(dialogs, date);
        form.PM1_NeuClick();
        // Nothing pending means the calendar was really opened and took the date.
        EXPECT_EQ(dialogs.pending(), 0);
    }
    QString datum(int i) const
    {
        // Takes the index in the working list from 0, while grid rows and selZeile() count from 1.
        // The bytes 24, 12, 30 read as 24.12.2030.
        const uint8_t* e = form.tempEintrag(i);
        return QDate(2000 + e[2], e[1], e[0]).toString(QStringLiteral("dd.MM.yyyy"));
    }
    void click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }

    TFormPickDatum picker;
    TFormSonderPlan form;
};

} // namespace

// Follows one list from the first date to Ok: new and changed dates move to their sorted place and
// the selection goes with them. A date already listed is not added again, and the list ends at 20
// entries.
TEST_F(SonderPlanTest, DatesAreSortedDuplicatesAndA21stRefused)
{
    kvtest::showActive(form);
    neu(QDate(2030, 12, 24));
    neu(QDate(2030, 5, 1));
    EXPECT_EQ(datum(0), QStringLiteral("01.05.2030"));
    EXPECT_EQ(datum(1), QStringLiteral("24.12.2030"));
    EXPECT_EQ(form.selZeile(), 1) << "the new date is selected";
    {
        ScriptedDialogs dialogs;
        pick(dialogs, QDate(2030, 5, 1));
        ScriptedMessageBoxes boxes;
        boxes.expect(7508, Ok);
        // Row 2 is selected first, so that finding row 1 selected afterwards proves the jump to
        // the existing date.
        form.GridPlanMouseDown(1, 2, Qt::LeftButton);
        form.PM1_NeuClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form.selZeile(), 1) << "the existing row is selected";
    }
    EXPECT_EQ(form.tempEintrag(2)[0], 0) << "nothing added";

    // Changing a date keeps its plan; its own date again is accepted.
    form.GridPlanMouseDown(2, 2, Qt::LeftButton);
    // The argument counts plans from 0, so 1 stores plan number 2 in the entry's fourth byte.
    form.PM2_Plan1Click(1);
    {
        ScriptedDialogs dialogs;
        // The first answer repeats the date of the edited row and must raise no message. The
        // second moves the row from place 2 to place 1, and its plan goes along.
        pick(dialogs, QDate(2030, 12, 24));
        pick(dialogs, QDate(2030, 1, 2));
        form.PM1_BearbeitenClick();
        EXPECT_EQ(form.selZeile(), 2);
        form.PM1_BearbeitenClick();
    }
    EXPECT_EQ(datum(0), QStringLiteral("02.01.2030"));
    EXPECT_EQ(form.tempEintrag(0)[3], 2);
    EXPECT_EQ(form.selZeile(), 1);

    // Twenty dates entered out of order come out ascending; the 21st is refused.
    for (int i = 2; i < 20; ++i)
        neu(QDate(2040, 1, 1).addDays((i * 7) % 19 * 3));
    for (int i = 1; i < 20; ++i)
        EXPECT_LT(QDate::fromString(datum(i - 1), QStringLiteral("dd.MM.yyyy")),
                  QDate::fromString(datum(i), QStringLiteral("dd.MM.yyyy")))
            << i;
    {
        ScriptedMessageBoxes boxes;
        // The full list is reported before any calendar opens, so no date is scripted here.
        boxes.expect(7510, Ok);
        form.PM1_NeuClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form.selZeile(), 0);
    }
    EXPECT_FALSE(kvtest::saveScreenshot(&form, QStringLiteral("TFormSonderPlan")).isEmpty());

    // Dates without a plan hold "Ok" until each has one.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7501, Ok);
        click("ButtonOk");
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(SCH_ERW.SonderPlan[0][0], 0) << "nothing written";
    // Ok refuses as long as a single date lacks a plan, so each of the 20 rows gets plan 2.
    for (int r = 1; r <= 20; ++r) {
        form.GridPlanMouseDown(2, r, Qt::LeftButton);
        form.PM2_Plan1Click(1);
    }
    click("ButtonOk");
    EXPECT_FALSE(form.isVisible());
    // The first byte is the day of 02.01.2030, the earliest date.
    EXPECT_EQ(SCH_ERW.SonderPlan[0][0], 2);
    EXPECT_EQ(SCH_ERW.SonderPlan[19][3], 2);
}

// A date that names a day plan without switching points blocks every way out, "Abbrechen"
// included, until it is deleted.
// The message that follows the calendar stands over the editor, and the editor is in front
// and active after it, though the window manager took the main window when the calendar went.
TEST_F(SonderPlanTest, TheDuplicateDateMessageLeavesTheEditorActive)
{
    kvtest::showActive(form);
    // The date has to be in the list already for the second request to meet a duplicate.
    neu(QDate(2030, 5, 1));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormPickDatum"), kvtest::underTheWindowManager([](QDialog& d) {
                       d.findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar"))->setSelectedDate(QDate(2030, 5, 1));
                       d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
                   }));
    ScriptedMessageBoxes boxes;
    boxes.expect(7508, Ok);
    QWidget* owner = nullptr;
    // The parent can be read only while the box exists, so it is noted in the inspector. The box
    // is made active there too, which takes the activation away from the editor before the final
    // check.
    boxes.setInspector([&owner](TMsgBox& box) {
        owner = box.parentWidget();
        kvtest::showActive(box);
    });
    form.PM1_NeuClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(owner, &form) << "the box stands over the editor";
    // Activation arrives through the event loop, so the test waits for it instead of asking once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << "the editor is active again";
    kvtest::saveScreenshot(&form, QStringLiteral("FormSonderPlan-nach-Meldung"));
}

// The entry 3.10.2031 names plan 5, which has no switching points. Deleting the row in the working
// list is enough to let Abbrechen through, and the stored entry stays.
TEST_F(SonderPlanTest, AnEmptyPlanBlocksEvenAbbrechen)
{
    const uint8_t stored[4] = {3, 10, 31, 5}; // plan 5 is empty
    std::memcpy(SCH_ERW.SonderPlan[0], stored, 4);
    EXPECT_FALSE(form.AllePlanDaten());
    kvtest::showActive(form);
    {
        ScriptedMessageBoxes boxes;
        // Two messages are expected, one for the button and one for closing the window.
        boxes.expect(7500, Ok).expect(7500, Ok);
        click("ButtonAbbruch");
        EXPECT_TRUE(form.isVisible());
        form.close();
        EXPECT_TRUE(form.isVisible()) << "nor the close box";
        EXPECT_EQ(boxes.pending(), 0);
    }
    form.GridPlanMouseDown(1, 1, Qt::LeftButton);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7509, Ja);
        form.PM1_ClearClick();
    }
    click("ButtonAbbruch");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(SCH_ERW.SonderPlan[0][0], 3) << "Abbrechen writes nothing";
}

// Stored bytes that make no date are kept, listed after the dates and painted red.
TEST_F(SonderPlanTest, InvalidStoredDatesAreKeptLastAndRed)
{
    // 31.02.2030 is stored first but has to come out last, behind the two real dates in ascending
    // order. The three entries name plan 2, so no plan check holds up Ok later.
    const uint8_t stored[3][4] = {{31, 2, 30, 2}, {24, 12, 30, 2}, {1, 1, 30, 2}};
    std::memcpy(SCH_ERW.SonderPlan, stored, sizeof stored);
    kvtest::showActive(form);
    EXPECT_EQ(datum(0), QStringLiteral("01.01.2030"));
    EXPECT_EQ(datum(1), QStringLiteral("24.12.2030"));
    EXPECT_EQ(form.tempEintrag(2)[0], 31);
    EXPECT_EQ(form.tempEintrag(2)[1], 2);
    auto* grid = form.findChild<TDrawGrid*>(QStringLiteral("GridPlan"));
    const QImage bild = grid->viewport()->grab().toImage();
    auto farbe = [&](int row) {
        const QRect r = grid->cellRect(0, row);
        // The pixel lies close to the lower left corner of the cell, so that it shows the
        // background and not the text.
        return bild.pixelColor(r.left() + 2, r.bottom() - 1);
    };
    // Row 3 holds entry 2, the impossible date; row 2 above it holds a real one and stays white.
    EXPECT_EQ(farbe(3), QColor(Qt::red));
    EXPECT_EQ(farbe(2), QColor(Qt::white));
    click("ButtonOk");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(SCH_ERW.SonderPlan[2][0], 31) << "kept through Ok";
}

// A question whose Ja destroys data starts on Nein, and neither Return nor Escape throws the
// data away: the box is really shown and answered by the key on the button it starts on.
TEST_F(SonderPlanTest, ReturnAndEscapeInADestroyingQuestionAnswerNein)
{
    kvtest::showActive(form);
    neu(QDate(2030, 12, 24));
    neu(QDate(2030, 5, 1));
    // Both dates must still stand in their sorted places. As each answer is Nein, the same two
    // dates serve every round.
    const auto zweiDaten = [this] {
        return datum(0) == QStringLiteral("01.05.2030") && datum(1) == QStringLiteral("24.12.2030");
    };
    const struct {
        const char* name;
        QString text;
        // Asks the question as the program does; true when the data stayed.
        std::function<bool()> frage;
    } fragen[] = {
        {"the marked special date", LoadStr(7509),
         [this, zweiDaten] {
             form.GridPlanMouseDown(1, 1, Qt::LeftButton);
             form.PM1_ClearClick();
             return zweiDaten();
         }},
        {"every special date", LoadStr(7502),
         [this, zweiDaten] {
             click("ButtonClear");
             return zweiDaten();
         }},
        {"an editor's data", LoadStr(14402), [] { return FrageClear() == Nein; }},
        {"a program of an editor", QStringLiteral("Programm 3 löschen ?"),
         [] { return FrageProgClear(2) == Nein; }},
        {"the switch program", QStringLiteral("Programm 1 löschen ?"),
         [] {
             return ProgRahmen::frageLoeschen(1, QStringLiteral("Programm 1 löschen ?"), LoadStr(3365), QString(),
                                              QString())
                 == 0;
         }},
    };
    for (const auto& f : fragen) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << f.name << ", " << QKeySequence(key).toString().toStdString());
            QString gefragt;
            int antwort = 0;
            // The presenter replaces the usual display of a message box: it notes the text,
            // presses the key and returns the answer to the code that asked.
            const auto previous = TMsgBox::setPresenter([&](TMsgBox& box) {
                gefragt = box.messageText();
                if (gefragt == QString(LoadStr(7509)) && key == Qt::Key_Return) {
                    box.show();
                    kvtest::saveWindowScreenshot(&box, QStringLiteral("DestroyingQuestionStartsOnNein"));
                }
                QString start;
                antwort = kvtest::answerByKey(box, key, &start);
                EXPECT_EQ(start, LoadStr(10803)) << "it starts on Nein";
                return antwort;
            });
            const bool behalten = f.frage();
            // The presenter refers to local variables of this round, so the previous one is put
            // back before they go out of scope.
            TMsgBox::setPresenter(previous);
            // The stored texts break lines with CR LF, the box reports plain LF.
            EXPECT_EQ(gefragt, QString(f.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            EXPECT_EQ(antwort, Nein);
            EXPECT_TRUE(behalten) << "the data stayed";
        }
    }
}
