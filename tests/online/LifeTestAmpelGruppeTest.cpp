// The signal-group panel: what the controller's lamp and LED bytes show, the pictures of the
// group types, lamp failures on the panel and per lamp card with the merge in which a
// filament failure wins, the demand button, disabling, copies of the template and a reset
// that raises no event.

#include "SimulationPanel.h"

#include "common/Exception.h"
#include "common/Settings.h"
#include "online/LifeTestGroup.h"
#include "online/SpeedButton.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QGroupBox>

namespace {

using kvtest::SimulationPanelTest;
using Map = LifeTestAmpelGruppe::FailureMap;

// Builds one real signal group on a template panel before a test, drives it through its setters or
// through simulated mouse clicks, and reads the outcome back from getters, picture names and
// widget states. The two callbacks set in SetUp record failure events and count button events in
// the fixture, so a test can prove that an event came or stayed away. Lights and failures share
// one numbering: 1 is green, 2 amber, 4 red A and 8 red B, and a lights value is their sum. The
// first argument of the lights and failure calls is a card index from 0, so index 1 is the card
// captioned "Karte 2".
class LifeTestAmpelGruppeTest : public SimulationPanelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the group is built on the panel it provides.
        SimulationPanelTest::SetUp();
        // Dropped before the group exists, so that settings read from here on come from an
        // instance made for this test.
        TSettings::saveAndDeleteInstance();
        // Group number 1 at left 8, top 20; the final 0 means it has no colour of its own.
        group = std::make_unique<LifeTestAmpelGruppe>(panel, 1, 8, 20, 0);
        group->setOnFailureClickEvent([this](LifeTestAmpelGruppe* sender) { failureEvents.push_back(sender); });
        group->setOnBtnAClickEvent([this](LifeTestAmpelGruppe*) { ++buttonEvents; });
    }
    void TearDown() override
    {
        // The group goes before the base class tears down the panel it was built on, and while the
        // event members its callbacks write to still exist.
        group.reset();
        TSettings::saveAndDeleteInstance();
        SimulationPanelTest::TearDown();
    }
    // Searches the group's own panel only. The cards in the sub-dialog hold labels of the same
    // names, so a card's lamp has to be looked up on that card's panel.
    QLabel* image(const char* name) const { return childOf<QLabel>(group->panel(), name); }
    TSpeedButton* buttonA() const { return childOf<TSpeedButton>(group->panel(), "BtnA"); }

    std::unique_ptr<LifeTestAmpelGruppe> group;
    // Borrowed pointers, used only to compare the sender with the group.
    std::vector<LifeTestAmpelGruppe*> failureEvents;
    int buttonEvents = 0;
};

// The low four bits switch lamps on and the high four make the same lamps flash. The order differs
// from the lamp numbers: bit 0x01 gives 4, 0x02 gives 2, 0x04 gives 1 and 0x08 gives 8. A flashing
// lamp is dark for telegrams 0 and 2 and lit for 1. So 0x45 has red A steady and green flashing: 4
// at telegram 0, 4 + 1 = 5 at telegram 1.
TEST(LifeTestAmpelGruppeDecoding, ALampByteShowsItsLampsByOnBitFlashBitAndTelegram)
{
    struct Row {
        uint8_t lampByte;
        int telegram;
        int lights;
    };
    const Row rows[] = {
        {0x00, 0, 0},  {0x01, 0, 4},  {0x02, 0, 2},  {0x04, 0, 1},  {0x08, 0, 8},  {0x0F, 0, 15},
        {0x10, 1, 0},  {0xF0, 1, 0},  // a flash bit alone stays dark
        {0x11, 0, 0},  {0x11, 1, 4},  {0x11, 2, 0}, // on and flash follow the flash phase
        {0x22, 1, 2},  {0x44, 0, 0},  {0x44, 1, 1},  {0x88, 1, 8},  {0xFF, 0, 0}, {0xFF, 1, 15},
        {0x45, 0, 4},  {0x45, 1, 5},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LifeTestAmpelGruppe::lightsFromControl(row.lampByte, row.telegram), row.lights)
            << int(row.lampByte) << " telegram " << row.telegram;
}

TEST_F(LifeTestAmpelGruppeTest, TheLampsAndLedsShowWhatTheControllerReports)
{
    // 0x15 is 0x01 and 0x04 switched on plus the flash bit 0x10 for red A, so phase 0 leaves green
    // alone (1) and phase 1 gives 4 + 1 = 5.
    group->setLightsFromControl(0x15, 0); // red A flashing, green steady
    EXPECT_EQ(group->getLights(0), 1);
    group->setLightsFromControl(0x15, 1);
    EXPECT_EQ(group->getLights(0), 5);
    EXPECT_TRUE(group->lamp(4)->getOn());

    struct Row {
        uint8_t ledByte;
        bool stored;
        bool demand;
        bool st;
    };
    // Bit 0x80 lights the demand LED by itself, while 0x40 does so only when the second argument
    // is true; 0x10 alone decides the St LED. The row 0x2F shows that the remaining bits touch
    // neither.
    const Row rows[] = {
        {0x00, true, false, false}, {0x40, true, true, false},  {0x40, false, false, false},
        {0x80, true, true, false},  {0x80, false, true, false}, {0xC0, false, true, false},
        {0x10, false, false, true}, {0x50, true, true, true},   {0x2F, true, false, false},
    };
    for (const Row& row : rows) {
        group->setLEDsFromControl(row.ledByte, row.stored);
        EXPECT_EQ(group->getLEDAnf(), row.demand) << int(row.ledByte) << " stored " << row.stored;
        EXPECT_EQ(group->getLEDSt(), row.st) << int(row.ledByte);
    }
}

TEST_F(LifeTestAmpelGruppeTest, EachGroupTypeGivesItsLampsTheirPictures)
{
    struct Row {
        LifeTestAmpelGruppe::TAmpelGruppenTyp typ;
        const char* redA;
        const char* redB;
        const char* amber;
        const char* green;
    };
    const Row rows[] = {
        {LifeTestAmpelGruppe::agWechselblinker, "wb", "wb", "wb", "wb"},
        {LifeTestAmpelGruppe::agPilotton, "red", "red", "pt", "gn"},
        {LifeTestAmpelGruppe::agNormal, "red", "red", "ye", "gn"},
    };
    // All four lamps are lit because an unlit lamp shows the "off" picture, which would hide the
    // difference between the types.
    group->setLights(0, 15);
    for (const Row& row : rows) {
        group->setAmpelGruppenTyp(row.typ);
        const auto shown = [&](int key, const char* active) {
            EXPECT_EQ(group->lamp(key)->pictureName(), QStringLiteral("LT_default_") + QLatin1String(active) + ".bmp")
                << row.typ << " lamp " << key;
        };
        shown(4, row.redA);
        shown(8, row.redB);
        shown(2, row.amber);
        shown(1, row.green);
    }
    // The argument replaces the "default" part of the picture names and the group type stays:
    // agNormal from the last row still gives amber "ye".
    group->loadAllPictures(QStringLiteral("default_small"));
    EXPECT_EQ(group->lamp(2)->pictureName(), QStringLiteral("LT_default_small_ye.bmp"));
    EXPECT_THROW(group->setAmpelGruppenTyp(LifeTestAmpelGruppe::agNone), Exception);
}

TEST_F(LifeTestAmpelGruppeTest, ClicksOnALampOfAOneCardGroupToggleItsFailure)
{
    // 12 is 8 + 4, so both reds are lit while green and amber are dark.
    group->setLights(0, 12);
    // A right click sets a state failure, which leaves the lit lamp its red picture and adds the
    // cross; the plain click on green below sets a filament failure.
    click(image("ImgRotA"), Qt::RightButton);
    EXPECT_EQ(group->getFailure(0), (Map{{4, ImageLight::fsStateError}}));
    EXPECT_EQ(group->lamp(4)->pictureName(), QStringLiteral("LT_default_red.bmp"));
    EXPECT_FALSE(image("ImgRotACross")->isHidden());

    click(image("ImgGruen"));
    EXPECT_EQ(group->getFailure(0), (Map{{1, ImageLight::fsFilamentError}, {4, ImageLight::fsStateError}}));
    EXPECT_EQ(group->lamp(1)->pictureName(), QStringLiteral("LT_default_off.bmp"));

    click(image("ImgRotA"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(group->getFailure(0), (Map{{1, ImageLight::fsFilamentError}}));
    EXPECT_TRUE(image("ImgRotACross")->isHidden());
    // One event for each of the three clicks, the one that removed the failure included.
    EXPECT_EQ(failureEvents, std::vector<LifeTestAmpelGruppe*>(3, group.get()));
    EXPECT_TRUE(group->getFailure(1).empty());

    // Without a handler the panel offers no failures.
    group->setOnFailureClickEvent({});
    click(image("ImgGelb"));
    EXPECT_EQ(group->getFailure(0), (Map{{1, ImageLight::fsFilamentError}}));
}

TEST_F(LifeTestAmpelGruppeTest, TheCardsMergeSoThatAFilamentFailureOnAnyCardWins)
{
    group->setCaption(QStringLiteral("K1 Nord"));
    group->setLightsCount(3);
    // With more than one card a click on the panel cannot tell which card is meant, so it opens
    // the card dialog and neither sets a failure nor raises an event.
    click(image("ImgGruen"));
    TFormLifeTestGroup* dialog = group->subDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(failureEvents.empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Überwachungen Gruppe 1"));
    EXPECT_EQ(dialog->GroupBoxDescription->title(), QStringLiteral("K1 Nord"));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(dialog->card(k)->getCaption(), QStringLiteral("Karte ") + QString::number(k + 1));
        // The dialog holds four cards whatever the count; with a count of 3 only index 3 is
        // disabled.
        EXPECT_EQ(dialog->card(k)->getDisabled(), k >= 3) << k;
    }

    const auto lampOf = [&](int card, const char* name) { return childOf<QLabel>(dialog->card(card)->panel(), name); };
    click(lampOf(0, "ImgGruen"), Qt::RightButton); // card 1: green state failure
    click(lampOf(1, "ImgGruen"));                  // card 2: green filament failure
    click(lampOf(2, "ImgGruen"), Qt::RightButton); // card 3: green state failure again
    click(lampOf(0, "ImgGelb"), Qt::RightButton);  // card 1: amber state failure
    click(lampOf(3, "ImgRotA"));                   // card 4 is beyond the count: nothing
    // Five clicks but four events, as the disabled fourth card ignores its click.
    EXPECT_EQ(failureEvents, std::vector<LifeTestAmpelGruppe*>(4, group.get()));
    EXPECT_EQ(group->getFailure(1), (Map{{1, ImageLight::fsFilamentError}}));
    EXPECT_TRUE(group->getFailure(3).empty());
    // Green has state failures on cards 1 and 3 and a filament failure on card 2. The later state
    // failure on card 3 does not displace the filament failure, so the merge goes by kind and not
    // by click order.
    EXPECT_EQ(group->lamp(1)->getFailure(), ImageLight::fsFilamentError);
    EXPECT_EQ(group->lamp(2)->getFailure(), ImageLight::fsStateError);
    EXPECT_EQ(group->lamp(4)->getFailure(), ImageLight::fsNone);

    // The lights of the group reach every card in use; a state failure keeps its lamp lit.
    group->setLights(0, 8);
    EXPECT_EQ(group->getLights(1), 8);
    // Index 2 is card 3, whose green state failure adds 1 to the 8 just set. Index 1 stays at 8
    // because a filament failure adds no light, and index 3 is beyond the count.
    EXPECT_EQ(group->getLights(2), 9);
    EXPECT_EQ(group->getLights(3), 0);
    kvtest::saveScreenshot(dialog, QStringLiteral("FormLifeTestGroup"));

    // The close box only hides the dialog; the next click shows it again with its cards.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    click(image("ImgRotB"));
    EXPECT_EQ(group->subDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(group->getFailure(1), (Map{{1, ImageLight::fsFilamentError}}));
}

TEST_F(LifeTestAmpelGruppeTest, ResetClearsFailuresAndTheDemandButtonWithoutAnEvent)
{
    group->setCaption(QStringLiteral("F3"));
    // This has to come while the group has one card; after setLightsCount(2) the same click would
    // open the dialog instead of setting a failure.
    click(image("ImgRotB"));
    click(buttonA(), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(group->getDAActive());
    group->setLightsCount(2);
    click(image("ImgGelb"));
    ASSERT_NE(group->subDialog(), nullptr);
    group->setLEDSt(true);
    // Forgets the events raised by the preparation, so that whatever is recorded below could only
    // come from Reset.
    failureEvents.clear();
    buttonEvents = 0;

    group->Reset();
    EXPECT_TRUE(failureEvents.empty());
    EXPECT_EQ(buttonEvents, 0);
    EXPECT_EQ(group->subDialog(), nullptr);
    EXPECT_TRUE(group->getFailure(0).empty());
    EXPECT_TRUE(image("ImgRotBCross")->isHidden());
    EXPECT_EQ(group->getLightsCount(), 1);
    EXPECT_TRUE(group->getCaption().isEmpty());
    EXPECT_FALSE(group->getDAActive());
    EXPECT_FALSE(buttonA()->down());
    EXPECT_EQ(buttonA()->groupIndex(), 0);
    EXPECT_FALSE(group->getLEDSt());
}

TEST_F(LifeTestAmpelGruppeTest, TheDemandButtonIsHeldOrLatchedWithShift)
{
    TSpeedButton* a = buttonA();
    // Press and release are sent separately because the demand holds only between them, and each
    // raises its own event.
    QTest::mousePress(a, Qt::LeftButton);
    EXPECT_TRUE(group->getBtnPressed());
    EXPECT_EQ(buttonEvents, 1);
    QTest::mouseRelease(a, Qt::LeftButton);
    EXPECT_FALSE(group->getBtnPressed());
    EXPECT_EQ(buttonEvents, 2);
    EXPECT_EQ(a->text(), QStringLiteral("A"));

    click(a, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(a->text(), QStringLiteral("DA"));
    EXPECT_TRUE(a->down());
    EXPECT_TRUE(group->getBtnPressed());

    click(a, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(a->text(), QStringLiteral("A"));
    EXPECT_FALSE(a->down());
    EXPECT_FALSE(group->getBtnPressed());

    // A plain click also releases a latched demand.
    click(a, Qt::LeftButton, Qt::ShiftModifier);
    click(a);
    EXPECT_EQ(a->text(), QStringLiteral("A"));
    EXPECT_FALSE(group->getBtnPressed());

    // Other mouse buttons press nothing.
    buttonEvents = 0;
    QTest::mousePress(a, Qt::RightButton);
    EXPECT_FALSE(group->getBtnPressed());
    EXPECT_EQ(buttonEvents, 0);
    QTest::mouseRelease(a, Qt::RightButton);
}

TEST_F(LifeTestAmpelGruppeTest, ADisabledGroupStaysDarkUntilEnabledAndLitAgain)
{
    group->setLights(0, 15);
    group->setLEDAnf(true);
    group->setLEDRel1(true);
    group->setDisabled(true);
    EXPECT_EQ(group->getLights(0), 0);
    EXPECT_FALSE(group->getLEDAnf());
    EXPECT_FALSE(group->getLEDRel1());
    EXPECT_FALSE(buttonA()->isEnabled());
    EXPECT_FALSE(childOf(group->panel(), "LbCaption")->isEnabled());
    EXPECT_FALSE(childOf(group->panel(), "LbGroupNo")->isEnabled());
    EXPECT_EQ(group->lamp(1)->pictureName(), QStringLiteral("LT_default_disabled.bmp"));

    // Lights and LEDs set while the group is disabled are dropped, not stored for later: after
    // enabling, the lamp shows "off" until setLights is called again.
    group->setLights(0, 15);
    group->setLEDRel2(true);
    EXPECT_EQ(group->getLights(0), 0);
    EXPECT_FALSE(group->getLEDRel2());
    click(image("ImgGelb"));
    EXPECT_TRUE(failureEvents.empty());

    group->setDisabled(false);
    EXPECT_TRUE(buttonA()->isEnabled());
    EXPECT_EQ(group->lamp(1)->pictureName(), QStringLiteral("LT_default_off.bmp"));
    group->setLights(0, 1);
    EXPECT_EQ(group->getLights(0), 1);
}

TEST_F(LifeTestAmpelGruppeTest, FurtherGroupsAreCopiesOfTheTemplateOwnedByTheirGroup)
{
    // A QPointer turns null when its widget is destroyed, so the check after the block shows that
    // the copy dies together with its group, without an event loop having to run.
    QPointer<QWidget> copy;
    {
        LifeTestAmpelGruppe second(panel, 2, 90, 20, 0);
        copy = second.panel();
        ASSERT_NE(copy, panel);
        EXPECT_EQ(copy->parentWidget(), host.get());
        EXPECT_EQ(copy->geometry(), QRect(90, 20, 72, 154));
        // Compares by object name among direct children, since the group's parts are looked up by
        // these names.
        for (QObject* child : panel->children())
            EXPECT_NE(copy->findChild<QWidget*>(child->objectName(), Qt::FindDirectChildrenOnly), nullptr)
                << child->objectName().toStdString();
        EXPECT_EQ(childOf<QLabel>(copy, "LbGroupNo")->text(), QStringLiteral("2"));
        second.setLights(0, 2);
        EXPECT_EQ(second.getLights(0), 2);
        // Lighting the copy must leave the first group dark, so the two share no lamp state.
        EXPECT_EQ(group->getLights(0), 0);
    }
    EXPECT_TRUE(copy.isNull());
}

TEST_F(LifeTestAmpelGruppeTest, GroupsWithoutAColourOfTheirOwnAlternateTheStoredColours)
{
    LifeTestAmpelGruppe second(panel, 2, 90, 20, 0);
    // A non-zero last argument is a fixed colour, which the stored settings below do not override.
    LifeTestAmpelGruppe fixed(panel, 3, 170, 20, TColors::clRed);
    EXPECT_EQ(group->getBackgroundColor(), TColors::clCream);
    EXPECT_EQ(second.getBackgroundColor(), TColors::clInactiveCaption);
    EXPECT_EQ(group->panel()->palette().color(QPalette::Window), QColor(255, 251, 240));

    // The lowest byte of a TColor is red, so 0x00336699 becomes red 0x99, green 0x66, blue 0x33.
    TSettings::getInstance()->WriteInteger(QStringLiteral("LT_AmpelgruppeColor1"), 0x00336699);
    TSettings::getInstance()->WriteInteger(QStringLiteral("LT_AmpelgruppeColor2"), TColor(0xFF00000F));
    for (LifeTestAmpelGruppe* g : {group.get(), &second, &fixed})
        g->ResetLights();
    EXPECT_EQ(group->panel()->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(second.getBackgroundColor(), TColor(0xFF00000F));
    EXPECT_EQ(second.panel()->palette().color(QPalette::Window), TColors::toQColor(TColor(0xFF00000F)));
    EXPECT_EQ(fixed.panel()->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(LifeTestAmpelGruppeTest, PanelsOfTheThreeGroupTypesWithFailures)
{
    // Makes room for the third panel: 170 + 72 = 242 of 260 pixels across, 20 + 154 = 174 of 200
    // down.
    host->resize(260, 200);
    LifeTestAmpelGruppe pilot(panel, 2, 90, 20, 0);
    LifeTestAmpelGruppe flasher(panel, 3, 170, 20, 0);
    const auto setUp = [](LifeTestAmpelGruppe& g, LifeTestAmpelGruppe::TAmpelGruppenTyp typ, const char* name,
                          int lights, const Map& failures) {
        g.setAmpelGruppenTyp(typ);
        g.setCaption(QLatin1String(name));
        g.setLights(0, lights);
        g.setFailure(0, failures);
    };
    setUp(*group, LifeTestAmpelGruppe::agNormal, "K1", 1, {{4, ImageLight::fsStateError}});
    setUp(pilot, LifeTestAmpelGruppe::agPilotton, "F2", 2, {{1, ImageLight::fsFilamentError}});
    setUp(flasher, LifeTestAmpelGruppe::agWechselblinker, "WB3", 5, {{2, ImageLight::fsStateError}});
    group->setLEDAnf(true);
    pilot.setLEDSt(true);
    flasher.setLEDRel1(true);
    // Only a non-empty result from the screenshot call is checked; how the panels look is left to
    // whoever views the picture.
    EXPECT_FALSE(kvtest::saveScreenshot(host.get(), QStringLiteral("LifeTestAmpelGruppe")).isEmpty());
}

} // namespace
