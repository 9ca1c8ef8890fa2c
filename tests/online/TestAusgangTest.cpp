// The output test driven tick by tick with status records put into the link's buffer: what
// the first records do, the log-book entries, the short-circuit and triggering-fault rules,
// the status message and the automatic test's card scan.

#include "OnlineRecorder.h"

#include "support/ManualTicks.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "dialogs/DigitField.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/TestAusgang.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using L = TFormTestAusgang::Lampe;

// Feeds the output test window hand-made status records and checks what it shows, commands and
// logs. Satz holds the record bytes the tests vary; satz() writes them into EP_ERG, sets DS1Da and
// gives one tick, on which the window evaluates them. In the other direction the window's
// selection and lamp command are read from GRP_TEST, KA_TEST and SB_TEST, and its telegrams and
// log-book entries from the recording line. A test opens the window with oeffne() first, then
// mixes presses with records. How many records follow a press matters, since the lamp result is
// taken on the sixth.
struct Satz {
    uint8_t b49 = 0;
    uint8_t b50 = 0x10; // key switch on "Takten", card present, every filament answering
    uint8_t b51 = 0;
    uint8_t b54 = 0;
    uint8_t b55 = 0;
};

// Works on the program's global data set and link state, so what a test changes is saved in SetUp
// and put back or zeroed in TearDown. Otherwise one test's type or lamp command would reach the
// next.
class TestAusgangTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        // The copies have to be taken before plane() overwrites the type.
        m_agd = AGD;
        m_all48 = KSL48.ALL48;
        m_alldat = ALLDAT;
        plane(ATypKSL48);
        // The window starts its own poll from state 0; with another request's state in S_Sch it
        // would stay passive.
        S_Sch = 0;
        E_Sch = 0;
        ComSteu = QStringLiteral("COM1");
        UstNum = 2;
        w = std::make_unique<TFormTestAusgang>();
        FormTestAusgang = w.get();
    }
    void TearDown() override
    {
        // The window goes first, while the globals it works on still hold the values of the test.
        w.reset();
        AGD = m_agd;
        // Showing converts the data set into the controller image.
        KSL48.ALL48 = m_all48;
        ALLDAT = m_alldat;
        S_Sch = 0;
        DS1Da = false;
        STEU_TYP = 0;
        SB_TEST = GRP_TEST = KA_TEST = 0;
    }

    // Sets the planned type and STEU_TYP to the same value. Call it while the window is hidden, as
    // the autotest does between its rows.
    void plane(int typ)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = 3;
        STEU_TYP = int8_t(typ);
    }

    // State 5120 shows that the window has taken over the polling; this needs S_Sch to be 0
    // beforehand.
    void oeffne()
    {
        w->show();
        ASSERT_EQ(S_Sch, 5120);
        ASSERT_TRUE(w->timerActive());
    }

    // One status record as the link stores it, taken by the next tick.
    void satz(const Satz& s = {})
    {
        // Clears the whole buffer so that no byte of the previous record survives into this one.
        std::memset(EP_ERG, 0, sizeof EP_ERG);
        EP_ERG[49] = s.b49;
        EP_ERG[50] = s.b50;
        EP_ERG[51] = s.b51;
        EP_ERG[54] = s.b54;
        EP_ERG[55] = s.b55;
        // The designation fills exactly ten bytes, seven characters and three blanks, without a
        // terminating zero. The log book repeats it with the blanks, the window title without
        // them.
        std::memcpy(EP_ERG + 94, "K1 Nord   ", 10);
        // Marks the buffer as holding a new record for the tick that follows.
        DS1Da = true;
        ticks.tick();
    }
    void saetze(int n, const Satz& s = {})
    {
        for (int i = 0; i < n; ++i)
            satz(s);
    }

    // The event the button gets; the state of the other buttons is the event's alone.
    void maus(L lampe, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QPushButton* b = w->SpeedButtons[lampe];
        const QPointF pos(b->width() / 2.0, b->height() / 2.0);
        QMouseEvent e(type, pos, b->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        // Delivered synchronously, so the button's handlers have run when this returns.
        QCoreApplication::sendEvent(b, &e);
    }

    // A press with the mouse button, as the user gives it; the latch follows 20 ms later.
    void druecke(L lampe, Qt::MouseButton button = Qt::LeftButton)
    {
        maus(lampe, QEvent::MouseButtonPress, button, button);
        // The timer routine is called directly, so no test has to wait for the real delay.
        w->TimerButton1Timer();
    }
    void loslassen(L lampe, Qt::MouseButton button = Qt::LeftButton)
    {
        maus(lampe, QEvent::MouseButtonRelease, button, Qt::NoButton);
        w->TimerButton2Timer();
    }

    // The ticks and the line are constructed with the fixture, so they are in place before SetUp
    // creates the window.
    kvtest::ManualTicks ticks;
    kvtest::RecordingLine line;
    std::unique_ptr<TFormTestAusgang> w;

private:
    AGD_TYP m_agd;
    ALL48_TYPE m_all48;
    ALLTYPE m_alldat;
};

TEST_F(TestAusgangTest, ShowingWhileAnotherRequestPollsStartsNothing)
{
    S_Sch = 5100;
    w->show();
    EXPECT_EQ(S_Sch, 5100);
    EXPECT_FALSE(w->timerActive());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ausgänge testen (COM1) / Gruppe 1"));
}

TEST_F(TestAusgangTest, TheFirstFiveRecordsOnlyCountAndTheLampResultGoesOnceAtTheSixth)
{
    oeffne();
    druecke(L::RotA);
    ASSERT_EQ(line.with('9').size(), 1u);
    // The second byte tells start from end: 1 here, 2 when the key switch ends the test and 0 when
    // closing does.
    EXPECT_EQ(line.with('9')[0], QByteArray("\x01\x01", 2)) << "the test starts with the first lamp";

    saetze(5);
    EXPECT_EQ(SB_TEST, 1);
    EXPECT_EQ(w->Shapes[L::RotA]->brushColor(), w->palette().color(QPalette::Button)) << "no feedback yet";
    EXPECT_TRUE(line.logbook(306).empty());

    satz();
    EXPECT_EQ(w->Shapes[L::RotA]->brushColor(), QColor(255, 0, 0));
    ASSERT_EQ(line.logbook(306).size(), 1u);
    // Group 01, card 01, the designation, lamp 01, filament good, no status error.
    EXPECT_EQ(line.logbook(306)[0], QByteArray("0101K1 Nord   010100"));
    EXPECT_EQ(w->Labels[L::RotA]->text(), LoadStr(13900));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ausgänge testen (COM1) / Gruppe 1 (K1 Nord)"));

    saetze(4);
    EXPECT_EQ(line.logbook(306).size(), 1u) << "holding the lamp longer writes nothing more";

    loslassen(L::RotA);
    EXPECT_FALSE(w->SpeedButtons[L::RotA]->isChecked()) << "a left-button press is momentary";
    satz();
    // A new press starts the count again, so six more records are needed for the second entry.
    druecke(L::RotA);
    Satz ohneFaden;
    // Gives 0x11: the key switch bit stays, and bit 0 reports red A's filament as not answering.
    // In the entry the field after the lamp changes from 01 to 00.
    ohneFaden.b50 = 0x10 | 0x01;
    saetze(6, ohneFaden);
    ASSERT_EQ(line.logbook(306).size(), 2u);
    EXPECT_EQ(line.logbook(306)[1], QByteArray("0101K1 Nord   010000")) << "no filament feedback";
    EXPECT_EQ(w->Labels[L::RotA]->text(), LoadStr(13901));
    kvtest::saveScreenshot(w.get(), QStringLiteral("FormTestAusgang"));
}

TEST_F(TestAusgangTest, AnotherMouseButtonLatchesTheLampUntilALeftPress)
{
    oeffne();
    druecke(L::Gruen, Qt::RightButton);
    // Releasing the right button leaves the lamp on. SB_TEST then holds 4, the bit for green; red
    // A is 1, amber 2 and red B 8.
    loslassen(L::Gruen, Qt::RightButton);
    EXPECT_TRUE(w->SpeedButtons[L::Gruen]->isChecked());
    satz();
    EXPECT_EQ(SB_TEST, 4);
    druecke(L::Gruen);
    loslassen(L::Gruen);
    EXPECT_FALSE(w->SpeedButtons[L::Gruen]->isChecked());
}

TEST_F(TestAusgangTest, AShortCircuitOrOverloadSwitchesTheLampOffForTheNextPoll)
{
    // The low half of byte 51 reports a short circuit and the high half an overload, each with the
    // lamp's own bit. Red B with bit 8 therefore gives 0x08, and green with bit 4 gives 0x40,
    // which is 4 shifted up by four. The log-book reason is 6 for a short circuit and 5 for an
    // overload.
    const struct {
        const char* name;
        L lampe;
        uint8_t bit;
        uint8_t b51;
        int label;
        int meldung;
        char grund;
    } rows[] = {
        {"red B short circuit", L::RotB, 8, 0x08, 13932, 13933, '6'},
        {"amber short circuit", L::Gelb, 2, 0x02, 13936, 13937, '6'},
        {"green overload", L::Gruen, 4, 0x40, 13942, 13943, '5'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Hiding ends the previous row's poll so that oeffne() can start a new one, and the
        // recorded telegrams are cleared because the entries are counted per row.
        w->hide();
        line.telegrams.clear();
        oeffne();
        druecke(row.lampe);
        Satz fehler;
        fehler.b51 = row.b51;
        // Six faulty records leave the lamp on; the seventh, sent below, brings the message and
        // switches it off.
        saetze(6, fehler);
        EXPECT_EQ(SB_TEST, row.bit) << "the fault counts only after five records";
        EXPECT_TRUE(line.logbook(307).empty());

        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(row.meldung, 1);
        satz(fehler);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(SB_TEST, 0) << "the next poll carries the lamp off";
        EXPECT_FALSE(w->SpeedButtons[row.lampe]->isChecked());
        EXPECT_EQ(w->Labels[row.lampe]->text(), LoadStr(row.label));
        ASSERT_EQ(line.logbook(307).size(), 1u);
        const QByteArray text = line.logbook(307)[0];
        EXPECT_EQ(text.right(2), QByteArray("0") + row.grund);
        // The fault bit is still set in this record, but no lamp is commanded any more, so no
        // second entry follows.
        satz(fehler);
        EXPECT_EQ(line.logbook(307).size(), 1u) << "switched off, the lamp reports nothing more";
    }
}

TEST_F(TestAusgangTest, ATriggeringFaultNeedsThreeRecordsInARow)
{
    oeffne();
    saetze(6);
    druecke(L::RotA);
    druecke(L::Gruen, Qt::RightButton);
    Satz stoerung;
    stoerung.b54 = '>';
    // Two faults, a good record and two more faults make four in all but never three running. The
    // next one, sent below, completes the run of three.
    satz(stoerung);
    satz(stoerung);
    satz();
    satz(stoerung);
    satz(stoerung);
    EXPECT_TRUE(w->SpeedButtons[L::Gruen]->isChecked()) << "the gap restarted the count";
    EXPECT_TRUE(line.logbook(307).empty());

    kvtest::ScriptedMessageBoxes boxes;
    boxes.expectText(LoadStr(13908) + LoadStr(13926) + LoadStr(13910), 1);
    satz(stoerung);
    EXPECT_EQ(boxes.pending(), 0);
    // Both lamps are released, including green, which a right press had latched.
    EXPECT_FALSE(w->SpeedButtons[L::Gruen]->isChecked());
    EXPECT_FALSE(w->SpeedButtons[L::RotA]->isChecked());
    ASSERT_EQ(line.logbook(307).size(), 1u);
    // The card fault takes the last commanded lamp, no filament result and reason 7.
    EXPECT_EQ(line.logbook(307)[0].right(6), QByteArray("040007"));

    // Three more faults in a row would meet the rule again, yet nothing is added because no lamp
    // was commanded in between.
    saetze(3, stoerung);
    EXPECT_EQ(line.logbook(307).size(), 1u) << "reported once until the next lamp command";
}

TEST_F(TestAusgangTest, TheStatusMessageFollowsItsPriorityAndOnlyAChangeOfBytes49And50)
{
    // The rows run from the highest priority down. The first six all carry bit 0x40, card missing,
    // but its message appears in the sixth alone, where nothing stronger is reported. Neighbouring
    // rows differ in byte 49 or 50, without which the window would not evaluate the record anew.
    const struct {
        const char* name;
        Satz satz;
        int text; // 0: no message
    } rows[] = {
        {"simulation before everything", {3, 0xE0, 0, 0, 1}, 13903},
        {"data-bus fault", {4, 0xE0, 0, 0, 0}, 13904},
        {"not switched off by LSA Aus", {3, 0xC0, 0, 0, 0}, 13905},
        {"key switch not on Takten", {3, 0x40, 0, 0, 0}, 13906},
        {"running to the switch-on point", {2, 0x50, 0, 0, 0}, 13907},
        {"card missing", {0, 0x50, 0, 0, 0}, 13902},
        {"all well", {0, 0x10, 0, 0, 0}, 0},
    };
    oeffne();
    // Uses up the records that are merely counted, so the first row is the sixth record and is
    // evaluated.
    saetze(5);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        satz(row.satz);
        if (row.text == 0) {
            EXPECT_TRUE(w->LabelStatus->isHidden());
            EXPECT_TRUE(w->LabelStatus->text().isEmpty());
            EXPECT_TRUE(w->SpeedButtons[L::RotA]->isEnabled());
        } else {
            EXPECT_FALSE(w->LabelStatus->isHidden());
            EXPECT_EQ(w->LabelStatus->text(), LoadStr(row.text));
            EXPECT_FALSE(w->SpeedButtons[L::RotA]->isEnabled());
            EXPECT_EQ(w->Gruppe->memo()->isEnabled(), row.text == 13902) << "only a missing card leaves the choice";
        }
    }

    // Only bytes 49 and 50 start a new evaluation: a simulation reported alone stays unseen.
    Satz simulation;
    // Bytes 49 and 50 keep their defaults 0 and 0x10, the same as in the last row, so byte 55 is
    // not looked at.
    simulation.b55 = 1;
    satz(simulation);
    EXPECT_TRUE(w->LabelStatus->isHidden());
}

TEST_F(TestAusgangTest, TheKeySwitchLeavingTaktenEndsARunningTestOnce)
{
    oeffne();
    druecke(L::Gelb);
    saetze(5);
    Satz aus;
    aus.b50 = 0x00;
    satz(aus);
    Satz aus2;
    // Still without the Takten bit 0x10 but different from the record before, so the status is
    // evaluated a second time. Even so, no second end telegram may go out.
    aus2.b50 = 0x01;
    satz(aus2);
    const auto neun = line.with('9');
    ASSERT_EQ(neun.size(), 2u);
    EXPECT_EQ(neun[1], QByteArray("\x01\x02", 2));
    EXPECT_FALSE(w->testAnf());

    // Closing sends nothing more but still has to give the link state back as 0.
    w->close();
    EXPECT_EQ(line.with('9').size(), 2u) << "the test had ended already";
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(TestAusgangTest, ClosingEndsTheTestAlsoWithAWrongEntry)
{
    oeffne();
    druecke(L::RotA);
    // The type planned here has 24 groups, so 30 is a wrong entry.
    w->Gruppe->memo()->setPlainText(QStringLiteral("30"));
    EXPECT_TRUE(w->einErr());
    EXPECT_FALSE(w->ButtonReset->isEnabled());
    EXPECT_FALSE(w->SpeedButtons[L::RotA]->isChecked()) << "a wrong group releases the lamps";
    w->close();
    EXPECT_FALSE(w->isVisible());
    const auto neun = line.with('9');
    ASSERT_EQ(neun.size(), 2u);
    // The length is given explicitly because the second byte is zero and would otherwise end the
    // string.
    EXPECT_EQ(neun[1], QByteArray("\x01\x00", 2));
}

// The scan selects every card in turn; the test plays the controller, reporting the cards
// present for the selection the poll carries.
TEST_F(TestAusgangTest, TheAutotestScansTheCardsThenLightsEachLampOfThePresentOnes)
{
    // The number of steps is groups times cards per group: 24 times 4 gives 96, and 12 times 1
    // gives 12.
    const struct {
        const char* name;
        int typ;
        int schritte;
        int gruppen;
        QByteArray karte; // in the log book
    } rows[] = {
        {"48: 24 groups of four cards", ATypKSL48, 96, 24, "01"},
        {"KSL 12: 12 groups of one card", ATypKSL12Master, 12, 12, "00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->hide();
        line.telegrams.clear();
        plane(row.typ);
        oeffne();
        // Groups and cards count from 1 here. Card 3 of group 5 exists for the test in both rows,
        // but the KSL 12 scan never selects a third card, so it is missing from that list.
        const auto vorhanden = [](int g, int k) { return (g == 2 && k == 1) || (g == 5 && k == 3); };
        w->CBAutotest->setChecked(true);
        satz();
        std::vector<std::pair<int, int>> gesehen;
        // The limit turns a scan that never finishes into a failed assertion below instead of an
        // endless loop.
        for (int i = 0; i < 2000 && !w->kartenlisteDa(); ++i) {
            Satz s;
            // The selection in GRP_TEST and KA_TEST counts from 0, hence the added 1. It is read
            // before the record is sent, so the record answers the selection now in force.
            if (!vorhanden(GRP_TEST + 1, KA_TEST + 1))
                s.b50 |= 0x40;
            // A selection may last for several records, so it is noted once, when it changes.
            if (gesehen.empty() || gesehen.back() != std::make_pair(GRP_TEST + 1, KA_TEST + 1))
                gesehen.emplace_back(GRP_TEST + 1, KA_TEST + 1);
            satz(s);
        }
        ASSERT_TRUE(w->kartenlisteDa());
        EXPECT_EQ(int(gesehen.size()), row.schritte);
        EXPECT_EQ(gesehen.back(), std::make_pair(row.gruppen, row.typ == ATypKSL48 ? 4 : 1));
        EXPECT_TRUE(w->karteInListe(2, 1));
        EXPECT_EQ(w->karteInListe(5, 3), row.typ == ATypKSL48);
        EXPECT_FALSE(w->karteInListe(1, 1));
        EXPECT_EQ(SB_TEST, 0);

        // Pause, interval, then red A of the first present card for the duration.
        for (int i = 0; i < 40 && line.logbook(306).empty(); ++i)
            satz();
        ASSERT_EQ(line.logbook(306).size(), 1u);
        // The test begins at group 1, card 1; the list decides where it goes from there.
        EXPECT_EQ(line.logbook(306)[0].left(4), QByteArray("01") + row.karte);
        EXPECT_EQ(SB_TEST, 1);
        EXPECT_EQ(w->aStatus(), 4);
        kvtest::saveScreenshot(w.get(), QStringLiteral("FormTestAusgang_Autotest"));

        // Unticking the box takes effect with the next record, which ends the automatic run and
        // switches the lamp off.
        w->CBAutotest->setChecked(false);
        satz();
        EXPECT_FALSE(w->autoAkt());
        EXPECT_EQ(SB_TEST, 0);
    }
}

} // namespace
