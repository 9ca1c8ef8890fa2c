// The emergency control panel against a controller on a pseudo-terminal: its handshake, the
// middle twelve panels of the 12-group types, the silence that restarts the handshake and the
// keys sent only while the line is open.

#include "LiveFixture.h"

#include "support/Screenshot.h"

#include "online/LCDKeyboard.h"
#include "online/LifeTestAmpelGruppe.h"
#include "online/Notsteuerung.h"

#include <QPushButton>
#include <QTest>

using kvtest::Record122;
using kvtest::Record123;

namespace {

// Plays the controller's side of the emergency window's link over a pseudo-terminal and checks
// what the window asks, shows and sends back. Each test sets the controller type with plane, then
// goes through verbunden, which brings the window from its first request to the running state;
// live records count only after that. Records are written with sende and taken in with pumpe, the
// window's own telegrams are read with naechstes, and time passes only through ticks.tick. The
// window is fetched fresh for each test, after its registration.
class NotsteuerungTest : public kvtest::LiveFixture {
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        registerFormNotsteuerung();
        w = static_cast<TFormNotsteuerung*>(EditorOpeners::window(EditorOpeners::FNotSteuerung));
    }
    void TearDown() override
    {
        unregisterFormNotsteuerung();
        LiveFixture::TearDown();
    }
    // Showing the window makes it ask for record 123; answering with r takes the link to
    // cdsRunning. The asserts leave only this helper, so a failed handshake is reported here and
    // the calling test still runs on.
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
    // The record's group k belongs on panel offset + k. For KSL 12 with offset 6 and count 12 that
    // is panels 6 to 17, the rest staying hidden.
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
        // Group 1 a pilot-tone group, group 2 an alternating flasher.
        r.typen[0] = 6;
        r.typen[1] = 7;
        verbunden(r);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notsteuerung KSL 48 / 24 / 12 - Notprogramm"));
        Record122 live;
        // Every group gets its own lamp pattern, and the LED byte alternates between 0x80 and
        // 0x40, so a panel fed from a neighbouring group would show the wrong LED.
        for (int g = 0; g < 24; ++g) {
            live.lampen[size_t(g)] = uint8_t(g % 16);
            live.leds[size_t(g)] = uint8_t(g % 2 == 0 ? 0x80 : 0x40);
        }
        live.telegramm = 1;
        sende(122, live.bytes());
        pumpe();
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            const LifeTestAmpelGruppe* p = w->gruppe(i);
            // Negative on the panels before the offset: panel 0 of a KSL 12 gives k = -6 and
            // carries the caption "-5", although it is hidden.
            const int k = i - f.offset;
            const bool gezeigt = k >= 0 && k < f.count;
            EXPECT_EQ(p->getVisible(), gezeigt);
            EXPECT_EQ(p->getCaption(), QString::number(k + 1));
            // The record's group k, its type, lamps and LEDs on the panel offset + k; the
            // demand LED follows bit 7 alone.
            const auto typ = k == 0 ? LifeTestAmpelGruppe::agPilotton
                                    : k == 1 ? LifeTestAmpelGruppe::agWechselblinker : LifeTestAmpelGruppe::agNormal;
            if (gezeigt) {
                EXPECT_EQ(p->getAmpelGruppenTyp(), typ);
            }
            // The cast of k is reached only for shown panels, so a negative k never goes into it;
            // hidden panels must have no lamp lit.
            EXPECT_EQ(p->getLights(0), gezeigt ? LifeTestAmpelGruppe::lightsFromControl(uint8_t(k % 16), 1) : 0);
            EXPECT_EQ(p->getLEDAnf(), gezeigt && k % 2 == 0);
        }
        EXPECT_TRUE(w->display().getBackgroundLight());
        if (f.offset == 0)
            kvtest::saveScreenshot(w, QStringLiteral("FormNotsteuerung"));
        // Hiding ends this type's session, so that the next pass through verbunden starts with a
        // new handshake on the same window.
        w->hide();
        EXPECT_FALSE(w->display().getBackgroundLight());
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
    // Two rounds, because the count of silent ticks has to start again after a restart: four ticks
    // send '7' alone, the fifth sends '7' and then the request 123.
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        for (int tick = 1; tick <= 4; ++tick) {
            ticks.tick();
            EXPECT_EQ(naechstes(), kurz({'7'})) << tick;
        }
        ticks.tick();
        EXPECT_EQ(naechstes(), kurz({'7'}));
        EXPECT_EQ(naechstes(), kurz({123}));
        // The restart also clears what the last session showed: the programme name leaves the
        // title, the demand LED goes out and the keys are disabled.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notsteuerung KSL 48/24/12"));
        EXPECT_EQ(kvtest::zeile(w->display(), 1).left(40), LoadStr(10903).toLatin1());
        EXPECT_FALSE(w->gruppe(0)->getLEDAnf());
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
    QWidget* const start = w->tastatur()->getControl(QStringLiteral("ButtonStart"));
    QWidget* const stoLo = w->tastatur()->getControl(QStringLiteral("ButtonStoLo"));
    QWidget* const shift = w->tastatur()->getControl(QStringLiteral("ButtonShift"));
    QWidget* const strg = w->tastatur()->getControl(QStringLiteral("ButtonControl"));
    // Both halves of the click matter: "Stoerung loeschen" sends two codes, \x0c and \x0e, the
    // other keys one.
    const auto taste = [](QWidget* k, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(k, b, {}, QPoint(5, 5));
        QTest::mouseRelease(k, b, {}, QPoint(5, 5));
    };
    struct Fall {
        const char* name;
        QWidget* modifier;
        QWidget* key;
        QByteArray codes; // what goes out, press and release
    };
    // Shift adds 0x40 to the key's code and Strg 0x80: Start is 0x0d, so 0x4d and 0x8d. The last
    // case runs without a modifier and shows that Strg was used up by the one key after it.
    const Fall faelle[] = {
        {"Start", nullptr, start, QByteArray("\x0d")},
        {"Shift Start", shift, start, QByteArray("\x4d")},
        {"Strg Start", strg, start, QByteArray("\x8d")},
        {"Stoerung loeschen", nullptr, stoLo, QByteArray("\x0c\x0e")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.modifier)
            taste(f.modifier);
        taste(f.key);
        // Each code travels in a telegram of its own behind '8'. The modifier click sends nothing,
        // or its telegram would be read here first.
        for (char c : f.codes)
            EXPECT_EQ(naechstes(), kurz({'8', uint8_t(c)}));
        EXPECT_TRUE(peer->silent());
    }
    taste(start, Qt::RightButton);
    EXPECT_TRUE(peer->silent());

    // With the port closed, neither the key, the tick nor a forced update may put anything on the
    // line.
    main->LinkPorts.controller().Close();
    taste(start);
    ticks.tick();
    w->UpdateData(true);
    EXPECT_TRUE(peer->silent());
}

} // namespace
