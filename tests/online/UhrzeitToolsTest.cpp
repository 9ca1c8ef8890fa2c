// The controller clock, the simulation clock and the flash delete against a controller on a
// pseudo-terminal: record 101 sent at once or through the request the link ends by destroying
// the window, the PC-time button named after the radio clock, the question before deleting;
// and the requests none of these windows start while a transfer holds the link.

#include "OnlineLinkFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "online/Ausgang.h"
#include "online/SimuUhrzeit.h"
#include "online/Tools.h"
#include "online/Uhrzeit.h"
#include "widgets/TimeField.h"
#include "online/VersLeist.h"
#include "text/Texts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace EO = EditorOpeners;
using kvtest::ScriptedMessageBoxes;

namespace {

const QDateTime kJetzt(QDate(2026, 12, 31), QTime(23, 59, 59));

// Record 101 as the program sent it: the text, then the type code and the PC-time flag.
QByteArray text101(const QByteArray& t) { return t.mid(6, 17); }
// The text fills bytes 6 to 22 and the type code byte 23, so the flag is byte 24. The cast keeps a
// byte above 127 from turning into a negative number.
int flag101(const QByteArray& t) { return uint8_t(t[24]); }

// Runs the clock windows against the fixed moment in place of the running time. Windows are opened
// through the program's own opener, so a test sees the same window the global FormUhrzeit points
// to.
class UhrzeitTest : public kvtest::OnlineLinkTest {
protected:
    void SetUp() override
    {
        OnlineLinkTest::SetUp();
        TFormUhrzeit::setUhr([] { return kJetzt; });
    }
    void TearDown() override
    {
        // The clock is set on the class, not on one window, so without this the fixed time would
        // carry over into later tests.
        TFormUhrzeit::setUhr({});
        OnlineLinkTest::TearDown();
    }
    // Gives null when the opener returns no window or one of another type, so a test has to check
    // the result before it uses it.
    TFormUhrzeit* oeffne()
    {
        auto* w = dynamic_cast<TFormUhrzeit*>(EO::window(EO::FDU));
        if (w)
            w->show();
        return w;
    }
    QPushButton* pcZeit(QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("ButtonPCZeit")); }
};

// The second date proves the padding: 2 January 2000, 3:04:05 must become "02.01.00 03:04:05". The
// length is 8 for the date, 1 for the blank and 8 for the time, the same 17 that text101 cuts out.
TEST(DateTimeSteuerTest, SeventeenCharactersOfDateAndTime)
{
    const QByteArray du = DateTimeSteuer(kJetzt);
    EXPECT_EQ(du, QByteArray("31.12.26 23:59:59"));
    EXPECT_EQ(du.size(), 17);
    EXPECT_EQ(DateTimeSteuer(QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5))), QByteArray("02.01.00 03:04:05"));
}

TEST_F(UhrzeitTest, ANewerControllerIsPolledAndTakesTheClockAtOnce)
{
    // The 6 here against the 5 in the next test is what selects between sending at once and
    // sending through a request in S_Sch.
    plane(ATypKSL48, 6);
    controller->status[118] = 1; // a working radio clock has set the clock
    for (const bool pc : {false, true}) {
        SCOPED_TRACE(pc);
        // The window and the controller live through both passes, so the record of the first pass
        // would otherwise be counted in the second.
        controller->telegramme.clear();
        TFormUhrzeit* w = oeffne();
        ASSERT_TRUE(w);
        // On the second pass this also shows that reopening clears the caption, since the first
        // pass left text 14302 on the same button.
        EXPECT_EQ(pcZeit(w)->text(), QString()) << "until the first status";
        tick(12);
        EXPECT_EQ(controller->of('5').size(), 2u) << "one status poll a second";
        EXPECT_EQ(pcZeit(w)->text(), LoadStr(14302));
        if (pc)
            pcZeit(w)->click();
        else
            w->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        tick();
        EXPECT_FALSE(w->isVisible());
        // The record is out although S_Sch holds nothing: this path does not go through the link's
        // request.
        EXPECT_EQ(S_Sch, 0);
        const auto records = controller->of(101);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(text101(records[0]), QByteArray("31.12.26 23:59:59"));
        EXPECT_EQ(flag101(records[0]), pc ? 1 : 0);
        EXPECT_EQ(FormUhrzeit, w) << "this path keeps the window";
    }
    controller->status[118] = 0;
    TFormUhrzeit* w = oeffne();
    tick(2);
    EXPECT_EQ(pcZeit(w)->text(), LoadStr(14300)) << "the clock not set by the radio clock";
}

TEST_F(UhrzeitTest, AnOlderControllerTakesTheClockThroughTheRequestThatEndsTheWindow)
{
    plane(ATypKSL48, 5);
    TFormUhrzeit* w = oeffne();
    ASSERT_TRUE(w);
    // No status is read on this path, so the caption is there as soon as the window is shown.
    EXPECT_EQ(pcZeit(w)->text(), LoadStr(14300));
    tick(12);
    EXPECT_TRUE(controller->of('5').empty()) << "no polling";
    pcZeit(w)->click();
    // The click only leaves the request in S_Sch; the record goes out and the window is destroyed
    // in the tick that follows.
    EXPECT_EQ(S_Sch, 5300);
    tick();
    const auto records = controller->of(101);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(text101(records[0]), QByteArray("31.12.26 23:59:59"));
    EXPECT_EQ(flag101(records[0]), 0) << "this path always sends 0";
    EXPECT_EQ(FormUhrzeit, nullptr) << "the link destroyed it";
    EXPECT_EQ(S_Sch, 0);
    // Objects given to deleteLater go only when this event is delivered, and the test body does
    // not return to an event loop by itself. Delivering it here clears them away before the window
    // is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A silent controller: the request ends with the message, the window goes too.
    w = oeffne();
    ASSERT_TRUE(w);
    stumm();
    w->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
    // The script has to stand before the ticks, because the message comes up inside them. Nothing
    // pending afterwards means that it was really shown.
    ScriptedMessageBoxes boxes;
    boxes.expect(11640, MsgBoxAnswer::Ok);
    tick(2);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(FormUhrzeit, nullptr);
}

TEST_F(UhrzeitTest, TheSimulationClockSendsThePcTimeOrTheChosenDay)
{
    plane(ATypKSL48, 6);
    auto* w = static_cast<TFormSimuUhrzeit*>(EO::window(EO::FSimuUhr));
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(S_Sch, 5140) << "the first status request at once";
    tick();
    EXPECT_EQ(pcZeit(w)->text(), LoadStr(13601));
    pcZeit(w)->click();
    w->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2030, 6, 15));
    // setSelectedDate does not emit the calendar's clicked signal, so the click handler is called
    // by hand.
    w->MonthCalendarClick();
    w->findChild<QTimeEdit*>()->setTime(QTime(8, 30, 0));
    w->findChild<QPushButton*>(QStringLiteral("ButtonSenden"))->click();
    tick();
    const auto records = controller->of(101);
    ASSERT_EQ(records.size(), 2u);
    // The records stand in the order sent: the PC time with flag 1 first, then the chosen day and
    // time with flag 0.
    EXPECT_EQ(text101(records[0]), QByteArray("31.12.26 23:59:59"));
    EXPECT_EQ(flag101(records[0]), 1);
    EXPECT_EQ(text101(records[1]), QByteArray("15.06.30 08:30:00"));
    EXPECT_EQ(flag101(records[1]), 0);
    EXPECT_TRUE(w->isVisible()) << "it stays open";
    w->hide();
    EXPECT_FALSE(w->timerActive());
}

// Both clock windows send the time as typed: a click on the seconds, then on the hours, each
// with two digits, replaces that section; the field entered by Tab takes a whole time.
TEST_F(UhrzeitTest, TheClockWindowsSendTheTimeTypedByClickAndByTab)
{
    plane(ATypKSL48, 6);
    // Each row gives the key that opens the window and the object name of the button that sends;
    // the time field has the same name in both.
    const struct {
        const char* name;
        QString fenster;
        const char* senden;
    } fenster[] = {
        {"controller clock", EO::FDU, "ButtonOK"},
        {"simulation clock", EO::FSimuUhr, "ButtonSenden"},
    };
    for (const auto& f : fenster) {
        SCOPED_TRACE(f.name);
        controller->telegramme.clear();
        QWidget* w = EO::window(f.fenster);
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        // Focus and key handling depend on an active window, so the typing below would prove
        // nothing without this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        tick();
        auto* zeit = w->findChild<TTimeField*>(QStringLiteral("TimePicker"));
        ASSERT_TRUE(zeit);
        // Starting from 23:59:59 shows that only the clicked section changes: "07" gives 23:59:07,
        // then "08" gives 08:59:07.
        zeit->setTime(QTime(23, 59, 59));
        QLineEdit* zeile = zeit->findChild<QLineEdit*>();
        // Clicks at a fraction of the line's width, then types. The position is kept inside the
        // edges: at a width of 100, 1.0 gives 97 and 0.0 gives 2. The 600 ms wait before the click
        // keeps two calls from being taken as a double click.
        const auto klick = [&](double anteil, const char* tasten) {
            const int x = std::clamp(int(zeile->width() * anteil), 2, zeile->width() - 3);
            QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(x, zeile->height() / 2), 600);
            QTest::keyClicks(zeit, QLatin1String(tasten));
        };
        klick(1.0, "07");
        EXPECT_EQ(zeit->time(), QTime(23, 59, 7)) << "the seconds at the right end";
        klick(0.0, "08");
        EXPECT_EQ(zeit->time(), QTime(8, 59, 7)) << "the hours at the left edge";
        // Looks backwards for the widget from which Tab leads to the time field: it must accept
        // Tab, be visible and not pass its focus on. The focus chain is a ring, so the search
        // stops when it is back at the field.
        QWidget* vor = zeit->previousInFocusChain();
        while (vor != zeit && (!(vor->focusPolicy() & Qt::TabFocus) || !vor->isVisible() || vor->focusProxy()))
            vor = vor->previousInFocusChain();
        vor->setFocus(Qt::TabFocusReason);
        // The date field before it walks its own sections with Tab first.
        for (int i = 0; i < 8 && !zeit->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(zeit->hasFocus());
        // Six digits without separators must fill all three sections, the entry moving on by
        // itself after each pair.
        QTest::keyClicks(zeit, QStringLiteral("101112"));
        EXPECT_EQ(zeit->time(), QTime(10, 11, 12)) << "by Tab";
        w->findChild<QPushButton*>(QLatin1String(f.senden))->click();
        tick();
        const auto records = controller->of(101);
        ASSERT_EQ(records.size(), 1u);
        // Only the last 8 characters are compared, because the date part is not what was typed
        // here.
        EXPECT_EQ(text101(records[0]).right(8), QByteArray("10:11:12"));
        w->hide();
    }
}

// Opens the delete window for each test. A failed assertion in SetUp keeps the test body from
// running, so the tests use w without checking it again.
class ToolsTest : public kvtest::OnlineLinkTest {
protected:
    void SetUp() override
    {
        OnlineLinkTest::SetUp();
        plane(ATypKSL48, 6);
        w = dynamic_cast<TFormTools*>(EO::window(EO::FTools));
        ASSERT_TRUE(w);
        w->show();
    }
    template <typename T>
    T* child(const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // Picks what to delete, presses the button and answers the question. Whatever the answer, the
    // choice must fall back to "Nichts" and the button be disabled, so a second deletion needs a
    // new choice. The script ends with this method, so a message that comes later from the link
    // needs one of its own in the test.
    void loeschen(const char* wahl, int frage, int antwort)
    {
        child<QRadioButton>(wahl)->click();
        ASSERT_TRUE(child<QPushButton>("BitBtnClear")->isEnabled());
        ScriptedMessageBoxes boxes;
        boxes.expect(frage, antwort);
        child<QPushButton>("BitBtnClear")->click();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_TRUE(child<QRadioButton>("RadioButtonNichts")->isChecked());
        EXPECT_FALSE(child<QPushButton>("BitBtnClear")->isEnabled());
    }
    // Not owned here: the link can destroy the window, and then w must not be used any more;
    // FormTools tells whether it still exists.
    TFormTools* w = nullptr;
};

TEST_F(ToolsTest, NeinSendsNothingJaDeletesAndReportsTheEnd)
{
    EXPECT_EQ(w->GetKennung(), 0);
    loeschen("RadioButtonDatenKennung", 14001, MsgBoxAnswer::Nein);
    tick(3);
    EXPECT_TRUE(controller->telegramme.empty());
    EXPECT_EQ(S_Sch, 0);

    loeschen("RadioButtonDatenKennung", 14001, MsgBoxAnswer::Ja);
    // Yes only places the request; record 112 and the closing message 14002 come with the ticks.
    EXPECT_EQ(S_Sch, 5900);
    ScriptedMessageBoxes boxes;
    boxes.expect(14002, MsgBoxAnswer::Ok);
    tick(2);
    EXPECT_EQ(boxes.pending(), 0);
    const auto records = controller->of(112);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(uint8_t(records[0][6]), 1) << "data and identification";
    EXPECT_EQ(w->GetKennung(), 1);
    EXPECT_TRUE(w->timerActive()) << "while shown it watches its line";

    loeschen("RadioButtonDaten", 14000, MsgBoxAnswer::Nein);
    EXPECT_EQ(w->GetKennung(), 1) << "no keeps the last deletion's choice";
}

TEST_F(ToolsTest, ClosesOnlyThroughSchliessen)
{
    // close() returns false when the window refuses the close event, so it has to stay visible.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    child<QPushButton>("ButtonSchliessen")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_THROW(w->BtnTestZidevoClick(), Exception);
}

TEST_F(ToolsTest, ASilentControllerDestroysTheWindow)
{
    stumm();
    loeschen("RadioButtonDaten", 14000, MsgBoxAnswer::Ja);
    ScriptedMessageBoxes boxes;
    boxes.expect(11641, MsgBoxAnswer::Ok);
    tick(2);
    EXPECT_EQ(boxes.pending(), 0);
    // The global is checked and not w, which points to a destroyed window by now.
    EXPECT_EQ(FormTools, nullptr);
}

// While a transfer's step is in S_Sch no window writes its request there.
TEST_F(UhrzeitTest, NoWindowReplacesATransfersStep)
{
    // With 5 the clock goes through S_Sch; with 6 it would send directly and its row would show
    // nothing about the request.
    plane(ATypKSL48, 5);
    const struct {
        const char* name;
        std::function<void()> tat;
    } rows[] = {
        {"live view", [] { EO::window(EO::FAusgang)->show(); }},
        {"power cards", [] { EO::window(EO::FVersLeist)->show(); }},
        {"clock", [] {
             EO::window(EO::FDU)->show();
             FormUhrzeit->ButtonPCZeitClick(true);
         }},
        {"flash delete", [] {
             auto* t = dynamic_cast<TFormTools*>(EO::window(EO::FTools));
             t->show();
             t->findChild<QRadioButton*>(QStringLiteral("RadioButtonDaten"))->click();
             ScriptedMessageBoxes boxes;
             boxes.expect(14000, MsgBoxAnswer::Ja);
             t->BitBtnClearClick();
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Stands for a running transfer's step. No tick follows, so a changed value can only come
        // from the window's own action or from hiding it.
        S_Sch = 40;
        r.tat();
        EXPECT_EQ(S_Sch, 40);
        for (QWidget* w : {static_cast<QWidget*>(FormAusgang), static_cast<QWidget*>(FormVersLeist),
                           static_cast<QWidget*>(FormUhrzeit), static_cast<QWidget*>(FormTools)}) {
            // A row opens only its own window, so the pointers of the others may still be null.
            if (w)
                w->hide();
        }
        EXPECT_EQ(S_Sch, 40) << "nor does a hide end it";
    }
    // S_Sch is global, so the planted step must be gone before the fixture is taken down and other
    // tests run.
    S_Sch = 0;
}

} // namespace
