// The CPU simulation window against a simulation CPU on a pseudo-terminal: the start-up
// handshake, the field state of record 113 from the released groups, the program code, the
// silence that counts as a lost link and the clear-faults-then-start sequence.

#include "LiveFixture.h"

#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "online/LCDKeyboard.h"
#include "online/LifeTest.h"
#include "online/LifeTestAmpelGruppe.h"
#include "platform/CodePage1252.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

namespace EO = EditorOpeners;
using kvtest::Record122;
using kvtest::Record123;

namespace {

class LifeTestTest : public kvtest::LiveFixture {
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        registerFormLifeTest();
        w = static_cast<TFormLifeTest*>(EO::window(EO::FLifeTest));
    }
    void TearDown() override
    {
        unregisterFormLifeTest();
        LiveFixture::TearDown();
    }

    // Shows the window and runs the handshake up to the running state.
    void laufend(const Record123& r123 = {})
    {
        w->show();
        ASSERT_EQ(naechstes(), kurz({123}));
        sende(123, r123.bytes());
        pumpe();
        pumpe();
        ASSERT_EQ(naechstes(), kurz({124}));
        sende(124, kvtest::record124({"Fahrbahn", "Fu\x80g"}));
        pumpe();
        ASSERT_EQ(w->controlDataState(), LiveLink::cdsRunning);
    }
    // A live record and the record 113 it is answered with.
    QByteArray antwort(const Record122& r = {})
    {
        sende(122, r.bytes());
        pumpe();
        const QByteArray ds113 = naechstes(true);
        EXPECT_EQ(ds113.size(), 99);
        return ds113;
    }

    TFormLifeTest* w = nullptr;
};

QByteArray karten(std::initializer_list<std::pair<uint8_t, uint8_t>> c)
{
    QByteArray r;
    for (auto [e, s] : c) {
        r += char(e);
        r += char(s);
    }
    return r.leftJustified(96, '\0');
}

TEST_F(LifeTestTest, HandshakeRunsInOrderAndEveryLiveRecordIsAnswered)
{
    plane(ATypKSL48);
    Record123 r;
    r.name = "Kreuzung \x80 Nord";
    laufend(r);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Simulation mit CPU - Kreuzung € Nord"));
    EXPECT_EQ(w->gruppe(1)->getCaption(), QStringLiteral("Fu€g"));
    EXPECT_TRUE(main->FLifeTest->isVisible());
    EXPECT_TRUE(peer->silent());
    EXPECT_EQ(w->gruppe(0)->getLightsCount(), 1);

    // The 500 ms tick asks for the live record; each one is answered with the field state.
    ticks.tick();
    EXPECT_EQ(naechstes(), kurz({'7'}));
    Record122 live;
    live.lampen[0] = 0x04; // green on
    live.lampen[1] = 0x44; // green flashing, dark in phase 0
    live.lampen[2] = 0x01; // red only
    const QByteArray ds113 = antwort(live);
    EXPECT_EQ(uint8_t(ds113[0]), 113);
    EXPECT_EQ(ds113.mid(1, 6).toHex(' '), karten({{0, 0x10}, {0, 0}, {0, 0}}).left(6).toHex(' '));
    live.text = QByteArray("Programm 1").leftJustified(40) + QByteArray("Zeile 2");
    live.telegramm = 1;
    EXPECT_EQ(antwort(live).mid(3, 2).toHex(' '), QByteArray("\x00\x10", 2).toHex(' '));
    EXPECT_EQ(kvtest::zeile(w->display(), 0), QByteArray("Programm 1").leftJustified(40));
    EXPECT_EQ(kvtest::zeile(w->display(), 1), QByteArray("Zeile 2").leftJustified(40));
    EXPECT_TRUE(w->display().getBackgroundLight());

    kvtest::saveScreenshot(w, QStringLiteral("FormLifeTest"));

    // Hiding takes the menu entry away again.
    w->hide();
    EXPECT_FALSE(main->FLifeTest->isVisible());
    EXPECT_FALSE(w->timerActive());
}

// The controller display shows its 40 columns whole: 604 pixels, 15 to a character, room for
// every letter and arrow picture, inside the window and clear of the panels and the keyboard.
TEST_F(LifeTestTest, TheDisplayShowsFortyWholeCharacters)
{
    auto* grid = w->findChild<TDrawGrid*>(QStringLiteral("Display"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->size(), QSize(604, 64));
    EXPECT_EQ(grid->defaultColWidth(), 15);
    EXPECT_EQ(grid->defaultRowHeight(), 16);
    EXPECT_TRUE(w->rect().contains(grid->geometry())) << "nothing of it lies beyond the window";
    for (QWidget* other : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == grid || !other->isVisibleTo(w) || other->objectName() == QStringLiteral("MainMenu"))
            continue;
        EXPECT_FALSE(other->geometry().intersects(grid->geometry())) << other->objectName().toStdString();
    }
    const QFontMetrics metrics(grid->canvasFont());
    for (const QChar c : QStringLiteral("Programm 1 MWÄÖÜß"))
        EXPECT_LE(4 + metrics.horizontalAdvance(c), grid->defaultColWidth()) << QString(c).toStdString();
    for (uint8_t code = 0; code < 5; ++code)
        EXPECT_LE(w->display().arrowPicture(code).width(), grid->defaultColWidth()) << int(code);

    plane(ATypKSL48);
    laufend();
    Record122 live;
    live.text = QByteArray("Programm 1").leftJustified(40) + QByteArray("\x01 Men\xF5 \x02").leftJustified(40);
    antwort(live);
    kvtest::saveScreenshot(grid, QStringLiteral("FormLifeTest_Display"));
}

TEST_F(LifeTestTest, Record113ReportsTheCardsOfTheReleasedGroups)
{
    struct Fall {
        const char* name;
        int8_t n;
        std::vector<int> gesperrt; // released flag 0
        uint8_t kartenJeGruppe;
        int erwartet; // cards in the record
    };
    const Fall faelle[] = {
        {"alle", 24, {}, 1, 24},
        {"mehr als 24", 30, {}, 1, 24},
        {"keine", 0, {}, 1, 0},
        {"negativ", -3, {}, 1, 0},
        {"fuenf", 5, {}, 2, 10},
        {"gesperrte", 5, {1, 3}, 2, 6},
        {"hoechstens 48", 24, {}, 3, 48},
    };
    plane(ATypKSL48);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Record123 r;
        r.gruppen = f.n;
        r.karten.fill(f.kartenJeGruppe);
        for (int g : f.gesperrt)
            r.freigabe[size_t(g)] = 0;
        laufend(r);
        Record122 live;
        live.lampen.fill(0x04);
        const QByteArray ds113 = antwort(live);
        const QByteArray plaetze = ds113.mid(1, 96);
        int gemeldet = 0;
        for (int k = 0; k < 48; ++k)
            gemeldet += plaetze[2 * k + 1] == 0x10 ? 1 : 0;
        EXPECT_EQ(gemeldet, f.erwartet);
        EXPECT_EQ(plaetze.mid(2 * f.erwartet), QByteArray(96 - 2 * f.erwartet, '\0'));
        w->hide();
    }
}

TEST_F(LifeTestTest, LampFailuresAndTheDemandButtonReachTheCpu)
{
    plane(ATypKSL48);
    Record123 r;
    r.gruppen = 2;
    r.karten[1] = 2;
    laufend(r);
    antwort();
    QWidget* panel = w->gruppe(0)->panel();
    const auto klick = [&](const char* lampe, Qt::MouseButton taste) {
        QWidget* bild = panel->findChild<QWidget*>(QString::fromLatin1(lampe));
        ASSERT_NE(bild, nullptr) << lampe;
        QTest::mouseClick(bild, taste, {}, QPoint(5, 5));
    };
    // A left click is a filament failure, a right click a state failure of that lamp.
    klick("ImgGruen", Qt::LeftButton);
    EXPECT_EQ(uint8_t(naechstes(true).at(1)), 0x04);
    klick("ImgRotA", Qt::RightButton);
    EXPECT_EQ(uint8_t(naechstes(true).at(1)), 0x14);
    EXPECT_TRUE(w->Failures());

    // The demand is held while the button is down and reported on the group's first card.
    QWidget* a = panel->findChild<QWidget*>(QStringLiteral("BtnA"));
    ASSERT_NE(a, nullptr);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(naechstes(true).mid(1, 6).toHex(' '), karten({{0x14, 0x01}, {0, 0}, {0, 0}}).left(6).toHex(' '));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(uint8_t(naechstes(true).at(2)), 0);

    // A group of two cards reports the panel's failures on its first card only; a green lamp
    // with a state failure shows lit on both.
    w->gruppe(1)->setFailure(0, {{1, ImageLight::fsStateError}});
    w->SendCurrentState();
    EXPECT_EQ(naechstes(true).mid(3, 4).toHex(' '), QByteArray("\x40\x10\x00\x10", 4).toHex(' '));
}

TEST_F(LifeTestTest, TheProgramCodeIsKeptInItsRange)
{
    const std::pair<uint8_t, uint8_t> faelle[] = {{0, 1}, {16, 1}, {255, 1}, {1, 1},
                                                  {6, 6}, {9, 9},  {13, 13}, {15, 15}};
    plane(ATypKSL48);
    for (auto [code, erwartet] : faelle) {
        SCOPED_TRACE(int(code));
        Record123 r;
        r.programm = code;
        laufend(r);
        EXPECT_EQ(uint8_t(antwort().at(98)), erwartet);
        int angehakt = 0;
        for (QAction* p : w->P)
            angehakt += p->isChecked() ? 1 : 0;
        // The codes 9 to 13 have no menu entry.
        EXPECT_EQ(angehakt, erwartet >= 9 && erwartet <= 13 ? 0 : 1);
        w->hide();
    }
    laufend();
    w->ProgrammClick(w->findChild<QAction*>(QStringLiteral("PDunkelschaltung")));
    EXPECT_EQ(uint8_t(antwort().at(98)), 14);
}

TEST_F(LifeTestTest, SilenceEndsTheLinkOnTheNinthTickThenEveryFifth)
{
    plane(ATypKSL48);
    laufend();
    for (int tick = 1; tick <= 8; ++tick) {
        ticks.tick();
        EXPECT_EQ(naechstes(), kurz({'7'})) << tick;
    }
    ticks.tick();
    EXPECT_EQ(naechstes(), kurz({'7'}));
    EXPECT_EQ(naechstes(), kurz({123}));
    EXPECT_EQ(kvtest::zeile(w->display(), 0).trimmed(), LoadStr(10602).trimmed().toLatin1());
    EXPECT_EQ(kvtest::zeile(w->display(), 3).trimmed(), LoadStr(10605).trimmed().toLatin1());
    EXPECT_FALSE(w->gruppe(0)->getLEDAnf());
    EXPECT_FALSE(w->BitBtnAus->isEnabled());
    EXPECT_EQ(w->controlDataState(), LiveLink::cdsWait123);

    // Waiting for record 123 the live record is not asked for, and the next poll comes on
    // the fifth tick.
    for (int tick = 1; tick <= 4; ++tick) {
        ticks.tick();
        EXPECT_TRUE(peer->silent()) << tick;
    }
    ticks.tick();
    EXPECT_EQ(naechstes(), kurz({123}));
}

// A live record the line cut short shows nothing of its missing bytes and is not answered:
// the lamps and the display stay as the last whole record left them, and only whole records
// keep the link alive.
TEST_F(LifeTestTest, ALiveRecordCutShortIsNeitherShownNorAnswered)
{
    for (int typ : {ATypKSL24, ATypKSL48}) {
        SCOPED_TRACE(typ);
        plane(typ);
        Record123 konfiguration;
        konfiguration.typ = uint8_t(46 + typ);
        laufend(konfiguration);
        Record122 live;
        live.lampen[0] = 0x04;
        live.text = QByteArray("Programm 1").leftJustified(40);
        antwort(live);
        const int lampen = w->gruppe(0)->getLights(0);
        ASSERT_NE(lampen, 0);
        for (int laenge : {239, 186, 60}) {
            sende(122, live.bytes().left(laenge));
            pumpe();
            EXPECT_TRUE(peer->silent()) << laenge << ": no field state for a record not taken";
            EXPECT_EQ(w->gruppe(0)->getLights(0), lampen) << laenge;
            EXPECT_EQ(kvtest::zeile(w->display(), 0), QByteArray("Programm 1").leftJustified(40)) << laenge;
        }
        // Cut records between the ticks are silence: the fifth tick after the last whole
        // record ends the link.
        for (int tick = 1; tick <= 5; ++tick) {
            sende(122, live.bytes().left(200));
            pumpe();
            ticks.tick();
            EXPECT_EQ(naechstes(), kurz({'7'})) << tick;
        }
        EXPECT_EQ(naechstes(), kurz({123}));
        EXPECT_EQ(kvtest::zeile(w->display(), 0).trimmed(), LoadStr(10602).trimmed().toLatin1());
        w->hide();
    }
}

TEST_F(LifeTestTest, StartClearsTheFaultsFirstWhenTheOptionIsOn)
{
    plane(ATypKSL48);
    laufend();
    Record122 gestoert;
    gestoert.fehler = 1;
    antwort(gestoert);

    // Option off: the start key goes out at once.
    QTest::mouseClick(w->tastatur()->getControl(QStringLiteral("ButtonStart")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(naechstes(), kurz({'8', 13}));

    TSettings::getInstance()->WriteBool(QStringLiteral("LT_SimuStartClearErrors"), true);
    w->gruppe(3)->setFailure(0, {{LiveLink::Gruen, ImageLight::fsFilamentError}});
    w->SendCurrentState();
    EXPECT_EQ(uint8_t(naechstes(true).at(7)), 0x04);

    // The failures go at once, then one step per tick: key 12, the wait for the CPU's fault
    // to end, key 13.
    w->ButtonClick(13);
    EXPECT_EQ(uint8_t(naechstes(true).at(7)), 0);
    EXPECT_FALSE(w->Failures());
    EXPECT_FALSE(w->startFrei());
    const auto schritt = [&](const Record122& live) {
        antwort(live);
        ticks.tick();
        EXPECT_EQ(naechstes(), kurz({'7'}));
    };
    schritt(gestoert);
    EXPECT_TRUE(peer->silent());
    schritt(gestoert);
    EXPECT_EQ(naechstes(), kurz({'8', 12}));
    schritt(gestoert);
    EXPECT_EQ(w->clearErrorAndStartState(), TFormLifeTest::cesasSendClearErrorSleep);
    EXPECT_TRUE(peer->silent());
    schritt(Record122{});
    EXPECT_TRUE(peer->silent());
    schritt(Record122{});
    EXPECT_EQ(naechstes(), kurz({'8', 13}));
    EXPECT_FALSE(w->startFrei());
    schritt(Record122{});
    EXPECT_TRUE(w->startFrei());
    EXPECT_EQ(w->clearErrorAndStartState(), TFormLifeTest::ceassNone);
}

TEST_F(LifeTestTest, ACpuThatCannotSimulateClosesTheWindow)
{
    plane(ATypKSL48);
    w->show();
    ASSERT_EQ(naechstes(), kurz({123}));
    Record123 r;
    r.simulation = 0;
    sende(123, r.bytes());
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(10600, MsgBoxAnswer::Ok);
    pumpe();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->timerActive());
}

TEST_F(LifeTestTest, TestModeLatchesAndEnablesTheStepButton)
{
    plane(ATypKSL48);
    laufend();
    antwort();
    EXPECT_FALSE(w->BtnWeiter->isEnabled());
    w->BtnTest->click();
    EXPECT_TRUE(w->BtnTest->isChecked());
    EXPECT_TRUE(w->BtnWeiter->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Simulation mit CPU - SIMU (Testbetrieb)"));
    // pressed (mouse-down) and clicked each report the field state
    naechstes(true);
    EXPECT_EQ(uint8_t(naechstes(true).at(97)), 0x08);
    w->BtnWeiter->click();
    EXPECT_FALSE(w->BtnWeiter->isChecked());
    naechstes(true);
    EXPECT_EQ(uint8_t(naechstes(true).at(97)), 0x08);
    w->BtnTest->click();
    EXPECT_FALSE(w->BtnTest->isChecked());
    EXPECT_FALSE(w->BtnWeiter->isEnabled());
}

TEST_F(LifeTestTest, TheControllerClockWaitsForTheLiveStatusViewToClose)
{
    plane(ATypKSL48);
    laufend();
    kvtest::ScriptedMessageBoxes boxes;
    main->FAusgang->setVisible(true);
    boxes.expect(10609, MsgBoxAnswer::Ok);
    w->DatumUhrzeitCPU->trigger();
    // Without the simulation clock registered the entry says it is not there.
    main->FAusgang->setVisible(false);
    boxes.expect(14950, MsgBoxAnswer::Ok);
    w->DatumUhrzeitCPU->trigger();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(boxes.shown().front().text.endsWith(QStringLiteral("Ausgänge darstellen geschlossen werden")));
}

} // namespace

namespace {

// The question before the controller's fault and program-change memory is erased: it starts
// on "Nein", so neither Return nor Enter nor Escape erases anything; only "Ja" sends the
// erase.
TEST_F(LifeTestTest, TheEraseQuestionStartsOnNeinAndOnlyJaErasesTheMemory)
{
    plane(ATypKSL48);
    laufend();
    antwort();
    QAction* loeschen = w->findChild<QAction*>(QStringLiteral("StoerLoeschen"));
    ASSERT_NE(loeschen, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QString asked;
        int answer = -1;
        const auto previous = TMsgBox::setPresenter([key, &asked, &answer](TMsgBox& box) {
            asked = box.messageText();
            QString start;
            answer = kvtest::answerByKey(box, key, &start);
            EXPECT_EQ(start, LoadStr(10803)) << "it starts on Nein";
            return answer;
        });
        loeschen->trigger();
        TMsgBox::setPresenter(previous);
        EXPECT_EQ(asked, QStringLiteral("Stör- und Programmwechselspeicher löschen ?"));
        EXPECT_EQ(answer, MsgBoxAnswer::Nein);
        pumpe();
        EXPECT_TRUE(peer->silent()) << "nothing erased";
    }
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(10610, MsgBoxAnswer::Ja);
    loeschen->trigger();
    pumpe();
    const QByteArray loeschung = naechstes(true);
    ASSERT_FALSE(loeschung.isEmpty()) << "Ja erases";
    ASSERT_GE(loeschung.size(), 2);
    EXPECT_EQ(uint8_t(loeschung.at(1)), 113) << "record 113 clears the memory";
}

} // namespace
