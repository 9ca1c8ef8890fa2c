// The shared base of the online windows: replies taken by the tick only when their flag is
// set, minimising that leaves the polling running, the hide that leaves the link alone while
// the program shuts down, and requests that never replace a transfer's step.

#include "support/ManualTicks.h"

#include "common/AppGlobals.h"
#include "link/LinkState.h"
#include "online/OnlineWindow.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("FOnlineWindowTest");

// Counts the calls the base makes to its hooks. DS1Da is handed over as the reply flag, so a test
// delivers a reply by setting that global.
class Probe : public TOnlineWindow {
public:
    Probe() : TOnlineWindow(kKey, DS1Da) {}

    int ticks = 0;
    int replies = 0;
    int hideAlways = 0;
    int hideLink = 0;
    bool started = false;

    using TOnlineWindow::anfrage;
    using TOnlineWindow::anfrageEnde;

protected:
    void FormShow() override
    {
        timerStart();
        started = anfrage(5100);
    }
    void Tick() override { ++ticks; }
    void NeueDaten() override { ++replies; }
    void HideAlways() override { ++hideAlways; }
    void HideLink() override
    {
        ++hideLink;
        // The request is given back only here, so S_Sch tells a test whether the base called this
        // hook.
        anfrageEnde();
    }
};

// Minimising and restoring reach a window as spontaneous events.
void spontaneous(QWidget& w, QEvent& event)
{
    // QCoreApplication::sendEvent would clear the spontaneous mark, so the event is handed to the
    // window directly. The cast is needed because event is protected in QWidget but public in
    // QObject.
    QSpontaneKeyEvent::setSpontaneous(&event);
    static_cast<QObject&>(w).event(&event);
}

class OnlineWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // These globals outlive the windows. A step left at 120, for instance, would make the next
        // test's request be refused.
        S_Sch = 0;
        E_Sch = 0;
        DS1Da = false;
        Ende = false;
    }
    kvtest::ManualTicks ticks;
};

TEST_F(OnlineWindowTest, EachTickTakesAReplyOnlyWhenItsFlagIsSet)
{
    Probe w;
    w.show();
    ASSERT_TRUE(w.started);
    EXPECT_EQ(S_Sch, 5100);

    ticks.tick(3);
    EXPECT_EQ(w.ticks, 3);
    EXPECT_EQ(w.replies, 0);

    DS1Da = true;
    ticks.tick();
    EXPECT_EQ(w.replies, 1);
    EXPECT_FALSE(DS1Da) << "the window took the reply";
    ticks.tick();
    EXPECT_EQ(w.replies, 1) << "one reply is taken once";
}

TEST_F(OnlineWindowTest, MinimisingKeepsThePollingRunning)
{
    Probe w;
    w.show();
    QHideEvent hide;
    spontaneous(w, hide);
    QShowEvent show;
    spontaneous(w, show);

    EXPECT_EQ(w.hideAlways, 0);
    EXPECT_TRUE(w.timerActive());
    EXPECT_EQ(S_Sch, 5100);
    DS1Da = true;
    ticks.tick();
    EXPECT_EQ(w.replies, 1);
}

TEST_F(OnlineWindowTest, HidingEndsTheRequestUnlessTheProgramShutsDown)
{
    {
        Probe w;
        w.show();
        w.hide();
        EXPECT_EQ(w.hideAlways, 1);
        EXPECT_EQ(w.hideLink, 1);
        EXPECT_FALSE(w.timerActive());
        EXPECT_EQ(S_Sch, 0);
    }
    {
        Probe w;
        w.show();
        // Set between show and hide: the request from FormShow is running, and with HideLink
        // skipped nothing calls anfrageEnde, so the step stays at 5100.
        Ende = true;
        w.hide();
        EXPECT_EQ(w.hideAlways, 1);
        EXPECT_EQ(w.hideLink, 0) << "the link is left alone on the way out";
        EXPECT_EQ(S_Sch, 5100);
    }
}

TEST_F(OnlineWindowTest, RequestsNeverReplaceATransfersStep)
{
    struct Fall {
        const char* name;
        int sSch;
        int eSch;
        bool frei;
    };
    // An online step such as 5130 may be replaced by 5100, but 120 in S_Sch or 40 in E_Sch belongs
    // to a transfer and makes anfrage return false.
    const Fall faelle[] = {
        {"idle link", 0, 0, true},
        {"another online request", 5130, 0, true},
        {"a send step", 120, 0, false},
        {"a read step", 0, 40, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        S_Sch = f.sSch;
        E_Sch = f.eSch;
        // The window is not shown, so FormShow starts no request of its own and the call below
        // meets exactly the steps set above.
        Probe w;
        EXPECT_EQ(w.anfrage(5100), f.frei);
        EXPECT_EQ(S_Sch, f.frei ? 5100 : f.sSch);
        // Ending after a refusal must not touch the foreign step: 120 stays 120, while an accepted
        // 5100 goes back to 0.
        w.anfrageEnde();
        EXPECT_EQ(S_Sch, f.frei ? 0 : f.sSch);
    }
}

TEST_F(OnlineWindowTest, ClosesWithoutAQuestion)
{
    Probe w;
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.hideLink, 1);
}

} // namespace
