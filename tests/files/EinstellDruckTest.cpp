// The print options dialog: what each way of closing stores, the time options that follow
// the groups per page (and their settings that go to 0 at once), printing everything after
// "Konfigurieren", "Löschen", and the German-only acceptance protocol.

#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "text/Texts.h"
#include "files/EEinstellDruck.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

using kvtest::Closing;
using kvtest::ScriptedMessageBoxes;

namespace {

// Checks the print options dialog against the global print settings: a test sets them, shows the
// dialog, works its controls and compares them after closing. Two things leave that path. The
// groups per page enable or disable three time options, and disabling them sets their settings to
// 0 while the dialog is still open. A request made with SetRufeDrucken lets the next OK call the
// function given to setAllesDrucken, after the dialog has stored and closed.
class EinstellDruckTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        dialog = std::make_unique<TEinstellDruck>();
    }
    void TearDown() override
    {
        // The function is static and may hold references to a test's locals, so it is cleared here
        // to keep a later test from calling into variables that are gone.
        TEinstellDruck::setAllesDrucken({});
        dialog.reset();
        SettingsDialogTest::TearDown();
    }
    QCheckBox* box(const char* name) { return child<QCheckBox>(*dialog, name); }
    QRadioButton* radio(const char* name) { return child<QRadioButton>(*dialog, name); }
    // False says that at least one of the three is disabled, not that all are.
    bool timeOptionsEnabled()
    {
        return box("CBDruckGrEndeAnfang")->isEnabled() && box("CBDruckRGGelb")->isEnabled()
               && box("CBDruckGrZeiten")->isEnabled();
    }
    static void timeSettings(int value) { DruckGrEndeAnfang = DruckRGGelb = DruckGrZeiten = value; }
    // False says that at least one of the three differs, so it does not prove the opposite value
    // for all.
    static bool timeSettingsAre(int value)
    {
        return DruckGrEndeAnfang == value && DruckRGGelb == value && DruckGrZeiten == value;
    }

    std::unique_ptr<TEinstellDruck> dialog;
};

class EinstellDruckClosing : public EinstellDruckTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(EinstellDruckClosing, StoresTheControlsOnlyWhenTakenOver)
{
    // 3 stands for the button RB12 and 2 for RB24. With 3 the time options stay enabled, so
    // showing the dialog does not clear the settings made in the next line.
    ProgramSettings::setAnzGrpSeite(3);
    timeSettings(1);
    DruckDehn = 1;
    DruckKommentar = 1;
    DruckSignalgeberausstattung = 0;
    DruckInFarbe = 1;
    BezZwStandard = 0;
    Druckerauswahl = 1;

    show(*dialog);
    EXPECT_TRUE(main->FEinstellDruck->isVisible());
    EXPECT_TRUE(radio("RB12")->isChecked());
    EXPECT_TRUE(radio("RBStamm")->isChecked());
    EXPECT_TRUE(timeOptionsEnabled());

    box("CBDruckDehn")->setChecked(false);
    box("CBDruckKommentar")->setChecked(false);
    box("CBSignalausstattung")->setChecked(true);
    // One of the three time boxes is changed and the others are not, so DruckGrEndeAnfang must
    // stay 1 below while DruckRGGelb follows the way of closing.
    box("CBDruckRGGelb")->setChecked(false);
    // Radio buttons in one group exclude each other, so checking one is enough to switch the other
    // choice off.
    radio("RadioButtonSW")->setChecked(true);
    radio("RBStandard")->setChecked(true);
    box("CBDruckerauswahl")->setChecked(false);

    ScriptedMessageBoxes boxes;
    close(*dialog, GetParam(), boxes);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main->FEinstellDruck->isVisible());
    const bool taken = kvtest::stores(GetParam());
    // No button for the groups per page was touched, so 3 is expected either way.
    EXPECT_EQ(AnzGrpSeite, 3);
    EXPECT_EQ(DruckDehn, taken ? 0 : 1);
    EXPECT_EQ(DruckKommentar, taken ? 0 : 1);
    EXPECT_EQ(DruckSignalgeberausstattung, taken ? 1 : 0);
    EXPECT_EQ(DruckRGGelb, taken ? 0 : 1);
    EXPECT_EQ(DruckGrEndeAnfang, 1);
    EXPECT_EQ(DruckInFarbe, taken ? 0 : 1);
    EXPECT_EQ(BezZwStandard, taken ? 1 : 0);
    EXPECT_EQ(Druckerauswahl, taken ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, EinstellDruckClosing,
                         ::testing::Values(Closing::Ok, Closing::Abbrechen, Closing::CloseBoxJa, Closing::CloseBoxNein),
                         [](const auto& info) { return kvtest::closingName(info.param); });

TEST_F(EinstellDruckTest, TwentyFourGroupsPerPageDisableTheTimeOptionsAndClearTheirSettingsAtOnce)
{
    ProgramSettings::setAnzGrpSeite(2);
    timeSettings(1);
    show(*dialog);
    EXPECT_TRUE(radio("RB24")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), radio("RB24"));
    EXPECT_FALSE(timeOptionsEnabled());
    // Showing the dialog with 24 groups was enough to clear them.
    EXPECT_TRUE(timeSettingsAre(0)) << "before any button";
    // The boxes were loaded while the settings were still 1, so they stay checked although the
    // settings are now 0.
    EXPECT_TRUE(box("CBDruckRGGelb")->isChecked()) << "the boxes keep their states";
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TEinstellDruck"));

    click(*dialog, "ButtonAbbruch");
    EXPECT_TRUE(timeSettingsAre(0)) << "Abbrechen does not bring them back";
    EXPECT_EQ(AnzGrpSeite, 2);

    // Needed because the first showing left zeros: the boxes would load unchecked and OK would
    // store 0. This way the showing clears the settings again, and OK writes the 1 back from the
    // boxes.
    timeSettings(1);
    show(*dialog);
    click(*dialog, "ButtonOk");
    EXPECT_TRUE(timeSettingsAre(1)) << "OK stores the disabled boxes' states";
    EXPECT_EQ(AnzGrpSeite, 2);
}

TEST_F(EinstellDruckTest, TheTimeOptionsFollowTheGroupsPerPageChosen)
{
    ProgramSettings::setAnzGrpSeite(3);
    timeSettings(1);
    show(*dialog);
    // One box differs from the other two, so the check at the end shows that each kept its own
    // state while disabled.
    box("CBDruckGrZeiten")->setChecked(false);
    // The focus alone is moved, with no click.
    radio("RB24")->setFocus();
    EXPECT_TRUE(radio("RB24")->isChecked()) << "entering a button selects it";
    EXPECT_FALSE(timeOptionsEnabled());
    EXPECT_TRUE(timeSettingsAre(0));
    radio("RB12")->setFocus();
    EXPECT_TRUE(radio("RB12")->isChecked());
    EXPECT_TRUE(timeOptionsEnabled());
    EXPECT_TRUE(box("CBDruckGrEndeAnfang")->isChecked()) << "with their old states";
    click(*dialog, "ButtonOk");
    EXPECT_EQ(AnzGrpSeite, 3);
    // The settings went to 0 with RB24; OK fills them again from the boxes, which gives 1, 1 and
    // 0.
    EXPECT_EQ(DruckGrEndeAnfang, 1);
    EXPECT_EQ(DruckRGGelb, 1);
    EXPECT_EQ(DruckGrZeiten, 0);
}

TEST_F(EinstellDruckTest, AGroupsPerPageValueOfNoButtonEndsAtTwelve)
{
    // Neither value belongs to a button, one lying below those in use and the other above.
    for (int stored : {0, 4}) {
        SCOPED_TRACE(stored);
        ProgramSettings::setAnzGrpSeite(stored);
        timeSettings(1);
        show(*dialog);
        // Two steps happen during the showing. Without a selected button the settings are cleared,
        // then the focus reaches RB12, selects it and enables the options. The boxes still hold
        // the loaded 1, so OK stores 1 for the time settings and 3 for the groups.
        EXPECT_TRUE(timeSettingsAre(0)) << "no button selected: the time settings go to 0";
        EXPECT_TRUE(radio("RB12")->isChecked()) << "the focus goes to 12 and selects it";
        EXPECT_EQ(QApplication::focusWidget(), radio("RB12"));
        EXPECT_TRUE(timeOptionsEnabled());
        click(*dialog, "ButtonOk");
        EXPECT_EQ(AnzGrpSeite, 3);
        EXPECT_TRUE(timeSettingsAre(1));
    }
}

TEST_F(EinstellDruckTest, KonfigurierenPrintsEverythingOnceAfterOk)
{
    int printed = 0;
    // Called from within the OK click, so its checks see the state at the moment of printing. The
    // box is unchecked below, and a 0 here proves that the settings were stored before the call.
    TEinstellDruck::setAllesDrucken([&] {
        EXPECT_FALSE(dialog->isVisible()) << "the dialog has closed first";
        EXPECT_EQ(DruckKommentar, 0) << "with the new settings";
        ++printed;
    });
    // The request is made before the showing and lasts for one OK.
    dialog->SetRufeDrucken();
    show(*dialog);
    box("CBDruckKommentar")->setChecked(false);
    click(*dialog, "ButtonOk");
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(dialog->rufeDrucken());

    // No new request this time, as when the dialog is opened from the window list.
    show(*dialog);
    click(*dialog, "ButtonOk");
    EXPECT_EQ(printed, 1) << "a later OK from the window list prints nothing";

    // Requested again, so that the unchanged count is due to Abbrechen and not to a missing
    // request.
    dialog->SetRufeDrucken();
    show(*dialog);
    click(*dialog, "ButtonAbbruch");
    EXPECT_EQ(printed, 1) << "Abbrechen prints nothing";
}

TEST_F(EinstellDruckTest, PrintingEverythingThatIsNotThereSaysSo)
{
    // The main window offers it; without that offer the dialog says so.
    TEinstellDruck::setAllesDrucken({});
    dialog->SetRufeDrucken();
    show(*dialog);
    ScriptedMessageBoxes boxes;
    boxes.expect(14950, 1);
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
    // The request is used up although nothing could be printed, so a later OK does not repeat the
    // message.
    EXPECT_FALSE(dialog->rufeDrucken());
}

TEST_F(EinstellDruckTest, LoeschenSetsTheDefaultsButNotTheAcceptanceProtocolAndStoresNothing)
{
    // The start values are the opposite of the defaults, so each reset control has to move.
    // DruckAbnahmeprotokoll starts at 1 because "Löschen" must leave it alone.
    ProgramSettings::setAnzGrpSeite(1);
    DruckDehn = 0;
    DruckMaxSignalzeiten = 1;
    DruckFeind = 0;
    DruckInFarbe = 0;
    BezZwStandard = 0;
    DruckAbnahmeprotokoll = 1;
    timeSettings(0);
    show(*dialog);
    ScriptedMessageBoxes boxes;
    boxes.expect(14402, 6);
    click(*dialog, "ButtonClear");
    EXPECT_TRUE(radio("RB12")->isChecked());
    EXPECT_TRUE(timeOptionsEnabled());
    EXPECT_TRUE(box("CBDruckDehn")->isChecked());
    EXPECT_FALSE(box("CBDruckMaxSignalzeiten")->isChecked());
    EXPECT_TRUE(box("CBDruckFeind")->isChecked());
    EXPECT_TRUE(radio("RadioButtonFarbe")->isChecked());
    EXPECT_TRUE(radio("RBStandard")->isChecked());
    EXPECT_TRUE(box("CBDruckAbnahmeprotokoll")->isChecked()) << "kept as it was";
    EXPECT_EQ(QApplication::focusWidget(), radio("RB12"));

    click(*dialog, "ButtonAbbruch");
    // The reset reached only the controls, so after Abbrechen the settings still hold the values
    // given at the start.
    EXPECT_EQ(AnzGrpSeite, 1);
    EXPECT_EQ(DruckDehn, 0);
    EXPECT_EQ(DruckMaxSignalzeiten, 1);
    EXPECT_EQ(DruckFeind, 0);
    EXPECT_EQ(DruckInFarbe, 0);
    EXPECT_EQ(BezZwStandard, 0);
}

TEST_F(EinstellDruckTest, WithEnglishTextsTheAcceptanceProtocolIsHiddenAndKeptAsItIs)
{
    // The dialog from SetUp was built with the German texts, so it is made again after the
    // replacement.
    dialog.reset();
    Texts::replace({{1000, QStringLiteral("en")}});
    dialog = std::make_unique<TEinstellDruck>();
    // Both values are tried, because a single one could match a fixed value written by "Löschen"
    // or OK.
    for (int stored : {0, 1}) {
        DruckAbnahmeprotokoll = stored;
        show(*dialog);
        EXPECT_FALSE(box("CBDruckAbnahmeprotokoll")->isVisible());
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        click(*dialog, "ButtonClear");
        // OK must hand the stored value through although the box is hidden and the user cannot see
        // or change it.
        click(*dialog, "ButtonOk");
        EXPECT_EQ(DruckAbnahmeprotokoll, stored);
    }
    EXPECT_EQ(child<QWidget>(*dialog, "GroupBox4")->geometry(), QRect(694, 152, 220, 70));
    // 216 - 57 gives 159, the narrower button in the English layout.
    EXPECT_EQ(child<QWidget>(*dialog, "RBStamm")->width(), 216 - 57);
}

} // namespace
