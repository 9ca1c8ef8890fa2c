// The live status view against a controller on a pseudo-terminal: the poll repeated after
// every reply, the "Weiter" steps, the test mode the controller is not left in, a lost link
// and a wrong controller; and what the view shows of a status record.

#include "OnlineLinkFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ShippedCodes.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "coordination/FunkuhrIP.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "online/Ausgang.h"
#include "online/ChrOut.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// A missing label is recorded as a failure and gives an empty text, so the test goes on to its
// other checks.
QString label(QWidget* w, const char* name)
{
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

QPushButton* button(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// A poll's test-mode and step flags: '0' or '1'.
char testFlag(const QByteArray& poll) { return poll[5]; }
char weiterFlag(const QByteArray& poll) { return poll[6]; }

// Adds to the link fixture what these tests share: a planned controller, the opened view and the
// way into test mode. The tests let time pass with tick() and then look at the view or at the
// polls the controller has received, which of('5') returns in order.
class AusgangTest : public kvtest::OnlineLinkTest {
protected:
    // Opens the view and checks that the global FormAusgang points to the same window. The result
    // is null if the window has another type, so callers assert it before use.
    TFormAusgang* oeffne()
    {
        auto* w = dynamic_cast<TFormAusgang*>(EO::window(EO::FAusgang));
        EXPECT_EQ(w, FormAusgang);
        if (w)
            w->show();
        return w;
    }

    // The service code accepted in the code dialog that "Test ein" opens.
    void testEin(TFormAusgang* w)
    {
        // The answer to the code dialog has to be in place before the click, because the click
        // opens the dialog. That nothing is pending afterwards proves that the dialog did appear
        // and was answered.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), [](QDialog& d) {
            d.findChild<QLineEdit*>()->setText(kvtest::shippedCode(AccessCodes::Kind::Service));
            static_cast<TFormKey&>(d).ButtonOkClick();
        });
        button(w, "TestEin")->click();
        EXPECT_EQ(dialogs.pending(), 0);
        tick();
    }

    void SetUp() override
    {
        OnlineLinkTest::SetUp();
        // The view compares the type the controller reports with the planned one and hides itself
        // if they differ, so the planning comes before any test opens it.
        plane(ATypKSL48, 6);
    }
};

TEST_F(AusgangTest, PollsAgainAfterEveryReplyAndShowsIt)
{
    // Two fields of three digits lie side by side from byte 13: "090" is the cycle time and "017"
    // the point within it.
    std::memcpy(controller->status.data() + 13, "090017", 6);
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    EXPECT_EQ(S_Sch, 5100);
    tick(3);
    // A poll goes out, its reply is read on the next pass, the next poll on the pass after.
    const size_t polls = controller->of('5').size();
    // One poll on every second pass and about 15 polls in three ticks make roughly 30 passes, or
    // ten a tick. The bounds allow for one poll more or less, depending on where the counting
    // starts.
    EXPECT_GE(polls, 14u);
    EXPECT_LE(polls, 16u);
    EXPECT_EQ(S_Sch, 5100);
    EXPECT_EQ(label(w, "Umlaufzeit"), QStringLiteral("090"));
    EXPECT_EQ(label(w, "Zeitpunkt"), QStringLiteral("017"));
    EXPECT_TRUE(w->windowTitle().startsWith(LoadStr(1300) + QStringLiteral(" (")));
}

// The controller pads its name to the 32 characters of its field; the caption names it
// without the padding.
TEST_F(AusgangTest, TheCaptionNamesTheControllerWithoutItsPadding)
{
    std::memcpy(controller->status.data() + 62, "Ost                             ", 32);
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    tick(2);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(") - Ost"))) << w->windowTitle().toStdString();
}

TEST_F(AusgangTest, HoldingWeiterStepsOnceThenEveryTickAfterTwoSeconds)
{
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    testEin(w);
    ASSERT_TRUE(Testbetrieb);
    ASSERT_TRUE(button(w, "TestWeiter")->isEnabled());
    // One more tick lets a poll go out that was built after test mode came on; the last one before
    // it could still carry '0'.
    tick();
    EXPECT_EQ(testFlag(controller->of('5').back()), '1') << "the polls carry test mode";

    // The lengths lie on both sides of the limit. Holding for 1 or 19 ticks gives a single step;
    // from the 20th tick on each tick adds one, so 20 ticks give 2 steps and 26 give 8.
    for (const int n : {1, 19, 20, 26}) {
        SCOPED_TRACE(n);
        controller->telegramme.clear();
        // Key press and release are sent separately, so the button stays down while the ticks
        // pass. A click would do both at once and could not test the holding.
        QTest::keyPress(button(w, "TestWeiter"), Qt::Key_Space);
        tick(n);
        QTest::keyRelease(button(w, "TestWeiter"), Qt::Key_Space);
        // The ticks after the release let a step still under way reach the controller, and would
        // also reveal steps that went on after the key was let go.
        tick(3);
        int schritte = 0;
        for (const QByteArray& poll : controller->of('5'))
            schritte += weiterFlag(poll) == '1' ? 1 : 0;
        EXPECT_EQ(schritte, n < 20 ? 1 : 1 + (n - 19));
    }

    // Without test mode holding it sends nothing.
    button(w, "TestAus")->click();
    controller->telegramme.clear();
    // The hold is set directly on the view and lasts 25 ticks, beyond the 20 at which repeating
    // would begin, so both the first step and the repeated ones would show up.
    w->setTestBetWeiter(true);
    tick(25);
    w->setTestBetWeiter(false);
    for (const QByteArray& poll : controller->of('5')) {
        EXPECT_EQ(weiterFlag(poll), '0');
        EXPECT_EQ(testFlag(poll), '0');
    }
}

TEST_F(AusgangTest, HidingInTestModeTellsTheControllerTestModeIsOff)
{
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    testEin(w);
    tick(2);
    ASSERT_EQ(testFlag(controller->of('5').back()), '1');
    // Counted before the view closes, so that the closing poll can be told apart: exactly one more
    // must arrive, and it must carry '0', or the controller would be left in test mode.
    const size_t vorher = controller->of('5').size();
    button(w, "ButtonEnde")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(S_Sch, 0);
    tick(3);
    const auto polls = controller->of('5');
    ASSERT_EQ(polls.size(), vorher + 1) << "one poll after the hide, then none";
    EXPECT_EQ(testFlag(polls.back()), '0');

    // Without test mode the hide sends nothing more.
    w->show();
    tick(2);
    const size_t ohneTest = controller->of('5').size();
    w->hide();
    tick(2);
    EXPECT_LE(controller->of('5').size(), ohneTest + 1) << "at most the reply's follow-up already under way";
}

TEST_F(AusgangTest, ASilentControllerDestroysTheViewAndTheNextOpeningMakesANewOne)
{
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    tick();
    stumm();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11632, MsgBoxAnswer::Ok);
        tick(3);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(FormAusgang, nullptr) << "the pointer is emptied at once";
    EXPECT_EQ(S_Sch, 0);
    // The view is deleted through the event loop, not at once. Delivering the pending deletions
    // here lets the next check show that no timer of the view is left; from this point w must not
    // be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ticks.running(), 0);

    controller->stumm = false;
    host.stumm = false;
    TFormAusgang* neu = oeffne();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(S_Sch, 5100);
    tick(2);
    EXPECT_EQ(S_Sch, 5100);
}

TEST_F(AusgangTest, AControllerOfAnotherTypeHidesTheView)
{
    // Byte 53 carries the controller type as 46 plus the type number. Here it reports a KSL 24
    // while the fixture has planned a KSL 48.
    controller->status[53] = uint8_t(46 + ATypKSL24);
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    ScriptedMessageBoxes boxes;
    boxes.expectContaining(LoadStr(14414), MsgBoxAnswer::Ok);
    tick(2);
    EXPECT_EQ(boxes.pending(), 0);
    // Unlike after a lost link, the view is only hidden here and not destroyed, so w stays valid
    // and can still be asked about its timer.
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->timerActive());
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(AusgangTest, TheNetworkDialogShowsTheLastAddressAndClosesWithTheView)
{
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetIP1(), 0) << "nothing shown yet";
    const uint8_t ip[4] = {10, 20, 30, 40};
    // The address lies in four consecutive bytes from 128 on, first part first, and byte 138 tells
    // whether it came by DHCP.
    std::memcpy(controller->status.data() + 128, ip, 4);
    controller->status[138] = 1;
    tick(2);
    EXPECT_EQ(w->seite(), TFormAusgang::Standard);
    EXPECT_EQ((std::array<int, 4>{w->GetIP1(), w->GetIP2(), w->GetIP3(), w->GetIP4()}),
              (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_TRUE(w->GetDHCP());
    QLabel* adresse = w->findChild<QLabel*>(QStringLiteral("F_IPAdr"));
    QTest::mouseDClick(adresse, Qt::LeftButton);
    EXPECT_TRUE(FormFunkuhrIP->isVisible());
    w->hide();
    EXPECT_FALSE(FormFunkuhrIP->isVisible());

    // Destroyed without being hidden first (the program closing): the dialog must not stay
    // open on the values of a window that is gone.
    QTest::mouseDClick(adresse, Qt::LeftButton);
    ASSERT_TRUE(FormFunkuhrIP->isVisible());
    // The global pointer is emptied before the window is deleted, so that nothing can reach the
    // deleted view through it.
    FormAusgang = nullptr;
    delete w;
    EXPECT_FALSE(FormFunkuhrIP->isVisible());
}

TEST_F(AusgangTest, AStatusRecordFillsTheView)
{
    TFormAusgang* w = oeffne();
    ASSERT_TRUE(w);
    controller->stumm = true; // the test writes the reply itself
    std::memset(EP_ERG, 0, sizeof EP_ERG);
    EP_ERG[2] = 2;
    EP_ERG[4] = 1;
    EP_ERG[5] = 2;
    // The fields at the front of the record are text and are shown as they stand. The radio
    // clock's values further back are binary and have to be formatted: 90 in byte 114 becomes
    // "090".
    std::memcpy(EP_ERG + 13, "090017", 6);
    std::memcpy(EP_ERG + 19, "05.03.26 14:22:05", 17);
    std::memcpy(EP_ERG + 36, "7.40", 4);
    std::memcpy(EP_ERG + 62, "KREUZUNG HAUPTSTR./BAHNHOFSTR.  ", 32);
    EP_ERG[53] = uint8_t(46 + ATypKSL48);
    EP_ERG[57] = 4;
    EP_ERG[60] = 7;
    EP_ERG[105] = 5;
    EP_ERG[106] = 3;
    // Values of two bytes are stored low byte first: 0xEA + 7 * 256 = 2026 for the year and,
    // further down, 0x2C + 1 * 256 = 300 for the clock's version.
    EP_ERG[107] = 0xEA; // 2026
    EP_ERG[108] = 0x07;
    EP_ERG[109] = 14;
    EP_ERG[110] = 22;
    EP_ERG[111] = 5;
    EP_ERG[112] = 4;
    EP_ERG[113] = 2;
    EP_ERG[114] = 90;
    EP_ERG[116] = 17;
    EP_ERG[118] = 1;
    EP_ERG[119] = 1;
    EP_ERG[120] = 1;
    EP_ERG[141] = 1;
    EP_ERG[123] = 0x2C; // 300
    EP_ERG[124] = 0x01;
    EP_ERG[125] = 1;
    EP_ERG[127] = 1;
    const uint8_t ip[4] = {192, 168, 1, 50};
    std::memcpy(EP_ERG + 128, ip, 4);
    EP_ERG[132] = 1;
    EP_ERG[133] = 2;
    EP_ERG[134] = 12;
    EP_ERG[136] = 44;
    EP_ERG[138] = 1;
    STEU_TYP = ATypKSL48;
    ProgAusDar = LoadStr(12002);
    Kartei = '*';
    std::memset(FehAnf, 0, sizeof FehAnf);
    FehAnf[2] = 1;
    // The shapes are numbered from 1 and the array from 0: index 2 turns ShapeF3 red. The second
    // group starts at 24, so 24 + 5 turns ShapeA6 yellow.
    FehAnf[24 + 5] = 1;
    // DS1Da announces a received record, and NeueDatenTimer is called by hand in place of the
    // timer. The flag is set again before each further call.
    DS1Da = true;
    w->NeueDatenTimer();

    const struct {
        const char* name;
        QString text;
    } felder[] = {
        {"Umlaufzeit", QStringLiteral("090")},
        {"Zeitpunkt", QStringLiteral("017")},
        {"Datum", QStringLiteral("05.03.26")},
        {"Zeit", QStringLiteral("14:22:05")},
        {"Version", QStringLiteral("7.40")},
        {"Prog", QStringLiteral("KREUZUNG HAUPTSTR./BAHNHOFSTR.  ")},
        {"Benutzer", QStringLiteral("007")},
        {"LabelKartei", QStringLiteral("*")},
        {"LabelProg", LoadStr(12002)},
        {"LabelTestbetrieb", LoadStr(1302)},
        {"F_Umlaufzeit", QStringLiteral("090")},
        {"F_Zeitpunkt", QStringLiteral("017")},
        {"F_Datum", QStringLiteral("05.03.26")},
        {"F_Zeit", QStringLiteral("14:22:05")},
        {"F_Betriebsart", LoadStr(1305)},
        {"F_UhrGest", JaNein(true)},
        {"F_Empfang", LoadStr(1314)},
        {"F_Version", QStringLiteral("300")},
        {"F_Feiertag", LoadStr(3800)},
        {"F_Rueck", LoadStr(1322)},
        {"F_SYN1", QStringLiteral("012")},
        {"F_SYN2", QStringLiteral("044")},
        {"F_Prog", QStringLiteral("2")},
        {"F_Sommerzeit", LoadStr(1318)},
        {"F_IPAdr", QStringLiteral("192.168.1.50") + LoadStr(1327)},
    };
    // The "Prog" label keeps the two blanks at the end of the 32-character name, whereas the
    // window caption drops such padding.
    for (const auto& f : felder)
        EXPECT_EQ(label(w, f.name), f.text) << f.name;
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBoxDCF"))->title(), LoadStr(1319));
    const auto farbe = [w](const char* name) { return w->findChild<TShape*>(QString::fromLatin1(name))->brushColor(); };
    EXPECT_EQ(farbe("ShapeF3"), QColor(Qt::red));
    EXPECT_EQ(farbe("ShapeF4"), QColor(Qt::white));
    EXPECT_EQ(farbe("ShapeA6"), QColor(Qt::yellow));
    EXPECT_EQ(farbe("ShapeSyn1"), QColor(Qt::yellow));
    EXPECT_EQ(farbe("ShapeSyn2"), QColor(Qt::white));
    EXPECT_EQ(farbe("ShapeSynSer1"), QColor(Qt::yellow));
    kvtest::saveScreenshot(w, QStringLiteral("FormAusgang"));

    // A program code outside 1..6: the radio clock's cycle reads 0.
    EP_ERG[5] = 7;
    DS1Da = true;
    w->NeueDatenTimer();
    EXPECT_EQ(label(w, "F_Umlaufzeit"), QStringLiteral("000"));
    // No radio clock, and data that cannot be shown.
    EP_ERG[104] = 1;
    DS1Da = true;
    w->NeueDatenTimer();
    EXPECT_EQ(w->seite(), TFormAusgang::KeineUhr);
    // Byte 104 goes back to 0 first, so that only byte 139 can be the reason for the next page.
    EP_ERG[104] = 0;
    EP_ERG[139] = 6;
    DS1Da = true;
    w->NeueDatenTimer();
    EXPECT_EQ(w->seite(), TFormAusgang::KeineAnzeige);
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBoxDCF"))->title(), LoadStr(1303));
}

// The functions turn a clock byte into the number of a text, with 0 for no text. The mode matters
// for reception 0 only: mode 3 gives 1310, mode 4 gives 1309. Holiday numbers have no fixed
// distance to their codes, 1 giving 3800 and 12 giving 3803, so single codes from the whole range
// are checked.
TEST(FunkuhrTexteTest, RadioClockBytesGiveTheirTexts)
{
    const struct {
        const char* name;
        int text;
        int erwartet;
    } rows[] = {
        {"mode 0", FunkuhrTexte::Betriebsart(0), 1304},
        {"mode 3", FunkuhrTexte::Betriebsart(3), 1307},
        {"mode 4 and above: manual", FunkuhrTexte::Betriebsart(200), 1308},
        {"no reception, clock modes", FunkuhrTexte::Empfang(0, 3), 1310},
        {"no reception, manual: software", FunkuhrTexte::Empfang(0, 4), 1309},
        {"reception 1", FunkuhrTexte::Empfang(1, 1), 1311},
        {"reception 2", FunkuhrTexte::Empfang(2, 1), 1312},
        {"reception 0x80", FunkuhrTexte::Empfang(0x80, 1), 1312},
        {"reception 0x81", FunkuhrTexte::Empfang(0x81, 1), 1313},
        {"reception 4", FunkuhrTexte::Empfang(4, 1), 1314},
        {"reception 0x82", FunkuhrTexte::Empfang(0x82, 1), 1314},
        {"reception 5", FunkuhrTexte::Empfang(5, 1), 1315},
        {"back-calculation 1", FunkuhrTexte::Rueckrechnung(1), 1321},
        {"back-calculation 4", FunkuhrTexte::Rueckrechnung(4), 1324},
        {"back-calculation 0", FunkuhrTexte::Rueckrechnung(0), 0},
        {"back-calculation 5", FunkuhrTexte::Rueckrechnung(5), 0},
        {"no holiday", FunkuhrTexte::Feiertag(0), 1316},
        {"new year", FunkuhrTexte::Feiertag(1), 3800},
        {"valentine", FunkuhrTexte::Feiertag(12), 3803},
        {"Whit Sunday", FunkuhrTexte::Feiertag(25), 3829},
        {"Corpus Christi", FunkuhrTexte::Feiertag(28), 3832},
        {"code 39", FunkuhrTexte::Feiertag(39), 3839},
        {"code 40: empty", FunkuhrTexte::Feiertag(40), 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.text, r.erwartet) << r.name;
    // Loads one real text as well, since correct numbers alone would not show that the text behind
    // them is the right one.
    EXPECT_EQ(LoadStr(FunkuhrTexte::Feiertag(6)), QStringLiteral("Österreichischer Nationalfeiertag (26. Oktober)"));
}

TEST(ChrOutTest, TheVtrFamilysTextFieldsLie17BytesFurtherOn)
{
    // UstNum is global and decides where ChrOut reads, so it is saved here and put back at the end
    // for the tests that follow.
    const int8_t vorher = UstNum;
    std::memset(EP_ERG, 0, sizeof EP_ERG);
    std::memcpy(EP_ERG + 13, "060", 3);
    // Station 1 reads 17 bytes further on: index 13 finds "075" at 30, and index 40 finds the 'V'
    // at 57. Station 2 reads at the index itself.
    std::memcpy(EP_ERG + 30, "075", 3);
    EP_ERG[40] = char(0x80); // the euro sign in the controller's code page
    EP_ERG[57] = 'V';
    EP_ERG[254] = 'x';
    EP_ERG[255] = 'y';
    const struct {
        const char* name;
        int8_t station;
        int index;
        int anzahl;
        QString text;
    } rows[] = {
        {"KSL cycle time", 2, 13, 3, QStringLiteral("060")},
        {"VTR cycle time", 1, 13, 3, QStringLiteral("075")},
        {"VTR program name from 57", 1, 40, 1, QStringLiteral("V")},
        {"through the code page", 2, 40, 1, QStringLiteral("€")},
        {"nothing behind the buffer", 2, 254, 8, QStringLiteral("xy")},
        {"VTR past the end", 1, 250, 8, QString()},
    };
    for (const auto& r : rows) {
        // The last two rows test the end of the buffer. Eight characters from 254 give just the
        // two up to 255, and 250 + 17 = 267 lies beyond it, so the text is empty.
        UstNum = r.station;
        EXPECT_EQ(ChrOut(r.index, r.anzahl), r.text) << r.name;
    }
    UstNum = vorher;
}

} // namespace
