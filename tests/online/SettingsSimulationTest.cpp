// The simulation settings: what each way of closing stores, the colour dialog, "Löschen" and
// "Standard" that change the screen only, the defaults and the sample panels.

#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/ModalRunner.h"
#include "online/SettingsSimulation.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using kvtest::ScriptedMessageBoxes;

// The tests write and read the store directly under these four keys, so they see what the dialog
// stored and not merely what it shows. The first colour belongs to samples 0 and 2, the second to
// samples 1 and 3.
const QString kBeepKey = QStringLiteral("LT_BeepVirtuelleTastatur");
const QString kStartKey = QStringLiteral("LT_SimuStartClearErrors");
const QString kColor1Key = QStringLiteral("LT_AmpelgruppeColor1");
const QString kColor2Key = QStringLiteral("LT_AmpelgruppeColor2");

// The order matters: simuClosingName uses the numeric value as an index into its list of names.
// The two CloseBox values stand for the same close() call with a different answer to the question
// that follows.
enum class SimuClosing { Ok, Abbrechen, CloseBoxJa, CloseBoxNein };

class SettingsSimulationTest : public ::testing::Test {
protected:
    // The dialog is built only after the old settings instance is gone, so it never works beside
    // an instance left by an earlier test.
    void SetUp() override
    {
        TSettings::saveAndDeleteInstance();
        dialog = std::make_unique<TFormSettingsSimulation>();
    }
    // The handler goes first because its lambda holds this fixture's address and must not outlive
    // it. The dialog is then destroyed while the settings still exist.
    void TearDown() override
    {
        ModalRunner::install({});
        dialog.reset();
        TSettings::saveAndDeleteInstance();
    }
    // The instance is fetched anew on each call, so no reference is kept across
    // saveAndDeleteInstance.
    static TSettings& settings() { return *TSettings::getInstance(); }
    // The colour dialog answers with this colour, or is cancelled when none is given.
    void chooseColour(std::optional<QColor> colour)
    {
        ModalRunner::install([this, colour](QDialog& d) {
            auto* colours = qobject_cast<QColorDialog*>(&d);
            EXPECT_NE(colours, nullptr);
            // EXPECT_NE does not end the handler, so the pointer is checked again before use. The
            // colour is noted before any new one is set, which lets a test check what the dialog
            // started with even when it is cancelled.
            if (colours)
                offered = colours->currentColor();
            if (!colour || !colours)
                return int(QDialog::Rejected);
            colours->setCurrentColor(*colour);
            return int(QDialog::Accepted);
        });
    }
    // The index counts from 0, while the captions count from 1: sample(2) is "Gruppe 3".
    TColor sampleColour(int i) const { return dialog->sample(i)->getBackgroundColor(); }

    std::unique_ptr<TFormSettingsSimulation> dialog;
    QColor offered;
};

TEST_F(SettingsSimulationTest, WithNothingStoredItShowsTheDefaults)
{
    dialog->show();
    EXPECT_FALSE(dialog->CbBeepVirtuelleTastatur->isChecked());
    EXPECT_FALSE(dialog->CbStartClearErrors->isChecked());
    // 15793151 is 0x00F0FBFF, and -16777213 below is 0xFF000003 read as a signed 32-bit number.
    EXPECT_EQ(sampleColour(0), 15793151);
    EXPECT_EQ(sampleColour(2), 15793151);
    EXPECT_EQ(sampleColour(1), -16777213);
    EXPECT_EQ(sampleColour(3), -16777213);
    EXPECT_EQ(dialog->sample(0)->getLights(0), 12);
    EXPECT_EQ(dialog->sample(1)->getLights(0), 1);
    EXPECT_TRUE(dialog->sample(1)->getLEDAnf());
    EXPECT_EQ(dialog->sample(3)->getLights(0), 2);
    EXPECT_EQ(dialog->sample(2)->getCaption(), QStringLiteral("Gruppe 3"));
    // The samples stand 79 pixels apart, so the last one lies 3 * 79 = 237 pixels to the right of
    // the template.
    EXPECT_EQ(dialog->sample(3)->panel()->x(), dialog->PanelTemplate->x() + 3 * 79);
    EXPECT_FALSE(kvtest::saveScreenshot(dialog.get(), QStringLiteral("FormSettingsSimulation")).isEmpty());
}

// A fixture of its own carries the parameter, so the plain TEST_F cases can go on using the base
// class without one.
class SettingsSimulationClosing : public SettingsSimulationTest, public ::testing::WithParamInterface<SimuClosing> {};

TEST_P(SettingsSimulationClosing, StoresOnlyWhenTakenOver)
{
    // The dialog already exists here, but the values still appear because it takes them over when
    // shown. Each check box starts opposite to what is set later, so both edits can be told apart
    // from the stored state.
    settings().WriteBool(kBeepKey, true);
    settings().WriteBool(kStartKey, false);
    settings().WriteInteger(kColor1Key, 0x00112233);
    settings().WriteInteger(kColor2Key, TColor(0xFF00000F));
    dialog->show();
    EXPECT_TRUE(dialog->CbBeepVirtuelleTastatur->isChecked());
    EXPECT_EQ(sampleColour(2), 0x00112233);
    EXPECT_EQ(sampleColour(3), TColor(0xFF00000F));

    chooseColour(QColor(10, 20, 30));
    dialog->BtnChangeGrp2->click();
    EXPECT_EQ(offered, TColors::toQColor(TColor(0xFF00000F)));
    // One click recolours both samples of the second colour. The bytes run blue, green, red: 30,
    // 20, 10 become 1E, 14, 0A.
    EXPECT_EQ(sampleColour(1), 0x001E140A);
    EXPECT_EQ(sampleColour(3), 0x001E140A);
    dialog->CbBeepVirtuelleTastatur->setChecked(false);
    dialog->CbStartClearErrors->setChecked(true);

    ScriptedMessageBoxes boxes;
    switch (GetParam()) {
    case SimuClosing::Ok:
        dialog->BtnOK->click();
        break;
    case SimuClosing::Abbrechen:
        dialog->BtnCancel->click();
        break;
    case SimuClosing::CloseBoxJa:
        // 6 answers the question with yes and 7 with no. OK and Abbrechen queue no answer.
        boxes.expect(14404, 6);
        dialog->close();
        break;
    case SimuClosing::CloseBoxNein:
        boxes.expect(14404, 7);
        dialog->close();
        break;
    }
    // Zero pending answers shows that the question really came up in the close box cases.
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(dialog->isVisible());
    const bool taken = GetParam() == SimuClosing::Ok || GetParam() == SimuClosing::CloseBoxJa;
    EXPECT_EQ(settings().ReadBool(kBeepKey, true), !taken);
    EXPECT_EQ(settings().ReadBool(kStartKey, false), taken);
    // Only the second colour was edited, so the first keeps its value whichever way the dialog is
    // closed.
    EXPECT_EQ(settings().ReadInteger(kColor1Key, 0), 0x00112233);
    EXPECT_EQ(settings().ReadInteger(kColor2Key, 0), taken ? 0x001E140A : TColor(0xFF00000F));

    // Shown again, it shows what is stored.
    dialog->show();
    // The same dialog object is shown again, so after a discarded edit it has to drop its own
    // 0x001E140A and load the stored colour.
    EXPECT_EQ(sampleColour(1), taken ? 0x001E140A : TColor(0xFF00000F));
    EXPECT_EQ(dialog->CbStartClearErrors->isChecked(), taken);
}

// GoogleTest puts this name into the test name, so each must be unique and free of spaces and
// punctuation.
std::string simuClosingName(const ::testing::TestParamInfo<SimuClosing>& info)
{
    static const char* const names[] = {"Ok", "Abbrechen", "CloseBoxJa", "CloseBoxNein"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllWays, SettingsSimulationClosing,
                         ::testing::Values(SimuClosing::Ok, SimuClosing::Abbrechen, SimuClosing::CloseBoxJa, SimuClosing::CloseBoxNein),
                         simuClosingName);

TEST_F(SettingsSimulationTest, ACancelledColourDialogChangesNothing)
{
    dialog->show();
    chooseColour(std::nullopt);
    dialog->BtnChangeGrp1->click();
    // Nothing is stored, so the colour dialog starts with the default cream. The check also proves
    // that it was opened at all before being cancelled.
    EXPECT_EQ(offered, QColor(255, 251, 240));
    EXPECT_EQ(sampleColour(0), TColors::clCream);
}

TEST_F(SettingsSimulationTest, ClearingAndStandardChangeTheScreenOnly)
{
    settings().WriteBool(kBeepKey, true);
    settings().WriteBool(kStartKey, true);
    settings().WriteInteger(kColor1Key, 0x00445566);
    settings().WriteInteger(kColor2Key, 0x00778899);
    dialog->show();

    ScriptedMessageBoxes boxes;
    // The first answer, 7, must leave the screen as it was; only the second, 6, resets it.
    boxes.expect(14402, 7);
    dialog->BtnClear->click();
    EXPECT_TRUE(dialog->CbBeepVirtuelleTastatur->isChecked());
    EXPECT_EQ(sampleColour(0), 0x00445566);

    boxes.expect(14402, 6);
    dialog->BtnClear->click();
    EXPECT_FALSE(dialog->CbBeepVirtuelleTastatur->isChecked());
    EXPECT_FALSE(dialog->CbStartClearErrors->isChecked());
    EXPECT_EQ(sampleColour(0), TColors::clCream);
    EXPECT_EQ(sampleColour(3), TColors::clInactiveCaption);
    // The screen already shows cream, yet the store still holds the old colour. Abbrechen below
    // then leaves it that way.
    EXPECT_EQ(settings().ReadInteger(kColor1Key, 0), 0x00445566);

    dialog->BtnCancel->click();
    EXPECT_TRUE(settings().ReadBool(kBeepKey, false));
    EXPECT_TRUE(settings().ReadBool(kStartKey, false));
    EXPECT_EQ(settings().ReadInteger(kColor2Key, 0), 0x00778899);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST(SettingsSimulationRegistration, TheDialogIsReachedUnderItsWindowListEntry)
{
    // The entry must be free at the start, otherwise the later checks would not show that
    // registering created it. Registering fills both the window list and the global pointer, and
    // unregistering has to clear both.
    ASSERT_FALSE(EditorOpeners::has(EditorOpeners::FSimulationmitCPUNotsteuerung));
    registerFormSettingsSimulation();
    QWidget* dialog = EditorOpeners::window(EditorOpeners::FSimulationmitCPUNotsteuerung);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, FormSettingsSimulation);
    unregisterFormSettingsSimulation();
    EXPECT_FALSE(EditorOpeners::has(EditorOpeners::FSimulationmitCPUNotsteuerung));
    EXPECT_EQ(FormSettingsSimulation, nullptr);
}

TEST(TColors, OwnAndSystemColoursMapOnUse)
{
    // Own colours keep red in the lowest byte, so 0x000000FF is pure red. With FF in the top byte
    // the value names a system colour instead, which is looked up only on conversion: 0xFF00000F
    // gives F0F0F0 here.
    EXPECT_EQ(TColors::toQColor(0x00F0FBFF), QColor(255, 251, 240));
    EXPECT_EQ(TColors::toQColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(TColors::toQColor(TColors::clInactiveCaption), QColor(0xBF, 0xCD, 0xDB));
    EXPECT_EQ(TColors::toQColor(TColor(0xFF00000F)), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(TColors::fromQColor(QColor(10, 20, 30)), 0x001E140A);
    // The way there and back is checked for an own colour only, since a QColor holds the resolved
    // colour and not the system colour's number.
    EXPECT_EQ(TColors::fromQColor(TColors::toQColor(0x00123456)), 0x00123456);
}

} // namespace
