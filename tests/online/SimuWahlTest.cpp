// The simulation program choice against a CPU on a pseudo-terminal: the CPU accepted, refused
// as unsuitable or silent, the close box refused, and the two choices.

#include "LiveFixture.h"

#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "online/LifeTest.h"
#include "online/SimuWahl.h"

#include <QPushButton>
#include <QRadioButton>

namespace EO = EditorOpeners;
using kvtest::Record123;

namespace {

// Plays the controller by hand while the choice window polls it. A test plans a controller type
// with plane(), shows the window and takes the request 123 off the line. It then either answers
// with a Record123 and pumps, or stays silent and lets manual ticks pass. The type has to be
// planned before the window is shown, because the answer is judged against it. Both forms are
// registered before the window is fetched and unregistered again before the base fixture is torn
// down.
class SimuWahlTest : public kvtest::LiveFixture {
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        registerFormLifeTest();
        registerFormSimuWahl();
        w = static_cast<TFormSimuWahl*>(EO::window(EO::FSimuWahl));
    }
    void TearDown() override
    {
        // The command added by the last test holds a reference to a local counter of that test, so
        // it must not outlive the test body.
        EO::remove(EO::SpeedButtonSenden);
        unregisterFormSimuWahl();
        unregisterFormLifeTest();
        LiveFixture::TearDown();
    }
    // Brings the window up to the point where the answer has been processed. A failed assertion in
    // here leaves this helper but not the calling test.
    void antwortet(const Record123& r)
    {
        w->show();
        ASSERT_EQ(naechstes(), kurz({123}));
        sende(123, r.bytes());
        pumpe();
    }

    TFormSimuWahl* w = nullptr;
};

TEST_F(SimuWahlTest, ASuitableCpuOpensTheChoice)
{
    plane(ATypKSL48);
    w->show();
    ASSERT_EQ(naechstes(), kurz({123}));
    EXPECT_FALSE(w->ButtonOK->isEnabled());
    EXPECT_TRUE(main->FSimuWahl->isVisible());
    sende(123, Record123{}.bytes());
    pumpe();
    EXPECT_TRUE(w->ButtonOK->isEnabled());
    EXPECT_TRUE(w->RadioButtonVorhanden->isEnabled());
    // Without the transfer commands the edited program cannot be sent.
    EXPECT_FALSE(w->RadioButtonErstellt->isEnabled());
    EXPECT_TRUE(w->RadioButtonVorhanden->isChecked());
    // Accepted: the ticks no longer count.
    ticks.tick(6);
    EXPECT_TRUE(w->isVisible());

    // With the existing program chosen, OK hands over to the life test, and a further 123 request
    // appears on the line.
    w->ButtonOKClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FormLifeTest->isVisible());
    EXPECT_EQ(naechstes(), kurz({123}));
    FormLifeTest->hide();
    EXPECT_FALSE(main->FSimuWahl->isVisible());
}

TEST_F(SimuWahlTest, AnUnsuitableCpuClosesAfterTheWait)
{
    struct Fall {
        const char* name;
        uint8_t simulation;
        uint8_t typ;
        int text; // of the box after the wait
    };
    // Each case breaks one condition and keeps the other: first the right type byte, 46 plus the
    // planned type, with simulation 0, then simulation 1 with the type byte of a KSL24.
    const Fall faelle[] = {
        {"keine Simulation", 0, 46 + ATypKSL48, 10600},
        {"falscher Typ", 1, 46 + ATypKSL24, 14414},
    };
    plane(ATypKSL48);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Record123 r;
        r.simulation = f.simulation;
        r.typ = f.typ;
        antwortet(r);
        // The refusal already stops the window's timer, while the window itself stays up until the
        // wait is over.
        EXPECT_FALSE(w->timerActive());
        EXPECT_FALSE(w->ButtonOK->isEnabled());
        // The pump goes on during the wait; the box comes when it ends.
        pumpe(3);
        EXPECT_TRUE(w->isVisible());
        kvtest::ScriptedMessageBoxes boxes;
        if (f.text == 10600)
            boxes.expect(10600, MsgBoxAnswer::Ok);
        else
            boxes.expectContaining(LoadStr(14414), MsgBoxAnswer::Ok);
        ticks.tick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(SimuWahlTest, ASilentCpuEndsTheChoiceOnTheFifthTick)
{
    plane(ATypKSL48);
    w->show();
    ASSERT_EQ(naechstes(), kurz({123}));
    // Four unanswered ticks are tolerated; the fifth brings box 13701 and hides the window.
    ticks.tick(4);
    EXPECT_TRUE(w->isVisible());
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(13701, MsgBoxAnswer::Ok);
    ticks.tick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(w->isVisible());
    // The poll is not repeated.
    EXPECT_TRUE(peer->silent());
}

TEST_F(SimuWahlTest, OnlyTheDialogsOwnButtonsCloseIt)
{
    plane(ATypKSL48);
    w->show();
    // A plain close() is refused; the cancel button is what hides the window.
    w->close();
    EXPECT_TRUE(w->isVisible());
    w->ButtonAbbruch->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(main->FSimuWahl->isVisible());
}

TEST_F(SimuWahlTest, TheEditedProgramIsSentOnlyWithNoOtherWindowOpen)
{
    int gesendet = 0;
    // The command has to exist before the window is shown: with it the edited program is enabled
    // and preselected, whereas the first test, without it, finds that choice disabled.
    EO::addCommand(EO::SpeedButtonSenden, [&] { ++gesendet; });
    plane(ATypKSL48);

    // A capture window of the printout does not count.
    main->FDruckIst->setVisible(true);
    antwortet(Record123{});
    ASSERT_TRUE(w->RadioButtonErstellt->isEnabled());
    ASSERT_TRUE(w->RadioButtonErstellt->isChecked());
    main->mS250Timer();
    // The two are the choice window itself and FDruckIst, and OK still sends.
    ASSERT_EQ(main->OffeneFenster(), 2);
    w->ButtonOKClick();
    EXPECT_EQ(gesendet, 1);
    EXPECT_TRUE(SimuRufen);
    EXPECT_FALSE(w->isVisible());

    // Cleared so that the check at the end shows the refused OK did not set it again. FDruckIst
    // stays open, so FNotSteuerung alone makes the difference to the first half.
    SimuRufen = false;
    main->FNotSteuerung->setVisible(true);
    antwortet(Record123{});
    main->mS250Timer();
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(13700, MsgBoxAnswer::Ok);
    w->ButtonOKClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(gesendet, 1);
    EXPECT_FALSE(SimuRufen);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
