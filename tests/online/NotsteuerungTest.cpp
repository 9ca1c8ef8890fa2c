// The emergency control panel against a controller on a pseudo-terminal: its handshake, the
// middle twelve panels of the 12-group types, the silence that restarts the handshake and the
// keys sent only while the line is open.

#include "LiveFixture.h"

#include "support/Screenshot.h"

#include "online/Notsteuerung.h"

#include <QPushButton>

using kvtest::Record122;
using kvtest::Record123;

namespace {

class NotsteuerungTest : public kvtest::LiveFixture {
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        registerFormNotsteuerung();
        w = FormNotsteuerung;
    }
    void TearDown() override
    {
        unregisterFormNotsteuerung();
        LiveFixture::TearDown();
    }
    void verbunden(const Record123& r)
    {
        w->show();
        ASSERT_EQ(naechstes(), kurz({123}));
        sende(123, r.bytes());
        pumpe();
        ASSERT_EQ(w->controlDataState(), LiveLink::cdsRunning);
    }

    TFormNotsteuerung* w = nullptr;
};

TEST_F(NotsteuerungTest, GroupsLandOnThePanelsOfTheirControllerType)
{
    struct Fall {
        const char* name;
        int typ;
        int offset;
        int count;
    };
    for (const Fall& f : {Fall{"KSL 48", ATypKSL48, 0, 24}, Fall{"KSL 12", ATypKSL12Master, 6, 12}}) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        Record123 r;
        r.typ = uint8_t(46 + f.typ);
        r.name = "Notprogramm";
        for (int g = 0; g < 24; ++g)
            r.typen[size_t(g)] = uint8_t(g + 1);
        verbunden(r);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notsteuerung KSL 48 / 24 / 12 - Notprogramm"));
        Record122 live;
        for (int g = 0; g < 24; ++g) {
            live.lampen[size_t(g)] = uint8_t(g + 1);
            live.leds[size_t(g)] = uint8_t(0x80 | g);
        }
        live.telegramm = 1;
        sende(122, live.bytes());
        pumpe();
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            const auto& p = w->panel(i);
            const int k = i - f.offset;
            const bool gezeigt = k >= 0 && k < f.count;
            EXPECT_EQ(p.sichtbar, gezeigt);
            EXPECT_EQ(p.nummer, k + 1);
            // The record's group k, its type, lamps and LEDs on the panel offset + k.
            EXPECT_EQ(p.typ, gezeigt ? k + 1 : 0);
            EXPECT_EQ(p.lampen, gezeigt ? k + 1 : 0);
            EXPECT_EQ(p.leds, gezeigt ? (0x80 | k) : 0);
        }
        EXPECT_EQ(w->telegrammNr(), 1);
        EXPECT_TRUE(w->displayLicht());
        if (f.offset == 0)
            kvtest::saveScreenshot(w, QStringLiteral("FormNotsteuerung"));
        w->hide();
        EXPECT_FALSE(w->displayLicht());
    }
}

TEST_F(NotsteuerungTest, SilenceRestartsTheHandshakeEveryFifthTick)
{
    plane(ATypKSL48);
    verbunden(Record123{});
    Record122 live;
    sende(122, live.bytes());
    pumpe();
    EXPECT_TRUE(w->BitBtnAus->isEnabled());
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        for (int tick = 1; tick <= 4; ++tick) {
            ticks.tick();
            EXPECT_EQ(naechstes(), kurz({'7'})) << tick;
        }
        ticks.tick();
        EXPECT_EQ(naechstes(), kurz({'7'}));
        EXPECT_EQ(naechstes(), kurz({123}));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notsteuerung KSL 48/24/12"));
        EXPECT_EQ(w->displayText(), (LoadStr(10902) + LoadStr(10903) + LoadStr(10904) + LoadStr(10905)).toLatin1());
        EXPECT_FALSE(w->BitBtnAus->isEnabled());
    }
    // A live record before record 123 is not taken.
    sende(122, live.bytes());
    pumpe();
    EXPECT_FALSE(w->BitBtnAus->isEnabled());
    EXPECT_EQ(w->controlDataState(), LiveLink::cdsWait123);
}

TEST_F(NotsteuerungTest, KeysGoOutOnlyWhileTheLineIsOpen)
{
    plane(ATypKSL48);
    verbunden(Record123{});
    for (uint8_t code : {uint8_t(13), uint8_t(0x80), uint8_t(0x81)}) {
        w->ButtonClick(code);
        EXPECT_EQ(naechstes(), kurz({'8', code}));
    }
    main->LinkPorts.controller().Close();
    w->ButtonClick(13);
    ticks.tick();
    w->UpdateData(true);
    EXPECT_TRUE(peer->silent());
}

} // namespace
