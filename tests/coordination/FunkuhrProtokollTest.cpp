/*
 * Drives the dialog for the radio clock's protocol mode and compares what it shows with what "Ok"
 * stores. Each test sets the stored values in AD, shows the form, acts as the user would and then
 * checks the controls, AD or both. The stored values must be set before show(), since the form
 * fills its controls from them at that point. Cycle times count only in mode 1 with choice 2; in
 * other combinations they are shown and stored as zero. Leaving by "Abbrechen" or a refused "Ok"
 * must keep AD as it was.
 */
#include "FormProbe.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "text/Texts.h"

#include "coordination/FunkuhrProtokoll.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;

namespace {

class FunkuhrProtokollTest : public kvtest::FormProbeTest {
protected:
    void SetUp() override
    {
        FormProbeTest::SetUp();
        // Must be set before child() or zeile() is used, as both search below probe; the base
        // TearDown also hides the form through it.
        probe = &form;
        DefFUPDaten();
        // No program counts as present, so "Ok" accepts cycle times of 0 unless a test marks
        // programs itself.
        std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    }
    QPlainTextEdit* memo(int p) { return zeile("MemoPU", p); }
    // The user picks a mode in the list, or a radio button.
    void betriebsart(int i)
    {
        auto* box = child<QComboBox>(QStringLiteral("ComboBoxBetrieb"));
        box->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand.
        Q_EMIT box->activated(i);
    }
    void umlauf(int i) { child<QRadioButton>(QStringLiteral("RadioUmlauf%1").arg(i))->click(); }
    bool zeilenAn()
    {
        // Row 1 sets the expected state and the other eleven must match it; the result therefore
        // speaks for all twelve.
        bool an = memo(1)->isEnabled();
        for (int p = 2; p <= 12; ++p)
            EXPECT_EQ(memo(p)->isEnabled(), an) << p;
        return an;
    }
    void setCycles(int wert)
    {
        for (int p = 1; p <= 12; ++p)
            SetMemoText(memo(p), QString::number(wert));
    }

    TFormFunkuhrProtokoll form;
};

} // namespace

TEST_F(FunkuhrProtokollTest, ChoicesTheModeDoesNotUseAreShownAndStoredAsZero)
{
    const struct {
        const char* name;
        int betriebsart, umlauf;  // chosen by the user
        bool gruppeAn, zeilenAn;  // enable states that follow
        int8_t fupUmlauf;         // stored by "Ok"
        uint16_t zyklus;          // stored for every program
    } rows[] = {
        {"Automatik", 0, 2, false, false, 0, 0},
        {"Nur Datum / Uhrzeit auswerten", 2, 2, false, false, 0, 0},
        {"Protokollmodus aus", 3, 1, false, false, 0, 0},
        {"Manuell, minimum", 1, 0, true, false, 0, 0},
        {"Manuell, maximum", 1, 1, true, false, 1, 0},
        {"Manuell, fixed", 1, 2, true, true, 2, 77},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the one combination that uses cycle times, with 55 stored, so a
        // zero afterwards must come from the dialog.
        AD.FUPBetriebsart = 1;
        AD.FUPUmlauf = 2;
        std::fill(std::begin(AD.FUPManUmlauf), std::end(AD.FUPManUmlauf), uint16_t(55));
        form.show();
        ASSERT_TRUE(zeilenAn());
        // 77 differs from the stored 55, so the last row shows that the typed values are stored,
        // not the old ones.
        setCycles(77);
        // The radio button comes before the mode: a mode other than 1 disables the group, and
        // click() does nothing on a disabled button.
        umlauf(row.umlauf);
        betriebsart(row.betriebsart);
        EXPECT_EQ(child<QGroupBox>(QStringLiteral("RadioGroupUmlauf"))->isEnabled(), row.gruppeAn);
        EXPECT_EQ(zeilenAn(), row.zeilenAn);
        EXPECT_EQ(form.umMode(), row.fupUmlauf) << "a choice forced from code is followed";
        form.ButtonOkClick();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(AD.FUPBetriebsart, row.betriebsart);
        EXPECT_EQ(AD.FUPUmlauf, row.fupUmlauf);
        for (uint16_t z : AD.FUPManUmlauf)
            EXPECT_EQ(z, row.zyklus);
    }
}

TEST_F(FunkuhrProtokollTest, InconsistentStoredValuesAreShownNormalisedAndAbbrechenKeepsThem)
{
    AD.FUPBetriebsart = 0;
    AD.FUPUmlauf = 2;
    // Index 3 belongs to program 4, hence memo(4) below.
    AD.FUPManUmlauf[3] = 90;
    form.show();
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("RadioUmlauf0"))->isChecked());
    EXPECT_EQ(MemoText(memo(4)), QStringLiteral("0"));
    // Only the display was normalised to 0; the stored 2 and 90 must survive.
    form.ButtonAbbruchClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AD.FUPUmlauf, 2);
    EXPECT_EQ(AD.FUPManUmlauf[3], 90);
}

TEST_F(FunkuhrProtokollTest, SwitchingAwayFromTheFixedCycleTimeEmptiesTheFields)
{
    AD.FUPBetriebsart = 1;
    AD.FUPUmlauf = 2;
    AD.FUPManUmlauf[0] = 70;
    form.show();
    EXPECT_EQ(MemoText(memo(1)), QStringLiteral("70"));
    kvtest::saveScreenshot(&form, QStringLiteral("FormFunkuhrProtokoll"));
    umlauf(1);
    // Going back to the fixed cycle time enables the rows again but does not bring back the 70.
    umlauf(2);
    EXPECT_TRUE(zeilenAn());
    EXPECT_EQ(MemoText(memo(1)), QStringLiteral("0"));
}

TEST_F(FunkuhrProtokollTest, APresentProgramWithoutFixedCycleTimeIsRefusedBeforeAnythingIsStored)
{
    // Programs 1 and 2 are present. Only program 1 gets a cycle time below, so program 2 causes
    // the refusal.
    AD.ProgDa[0] = AD.ProgDa[1] = 1;
    AD.FUPBetriebsart = 1;
    AD.FUPUmlauf = 1;
    form.show();
    umlauf(2);
    SetMemoText(memo(1), QStringLiteral("60"));
    // Taken after the input and before "Ok", so the comparison also shows that the valid 60 of
    // program 1 was not stored on its own.
    const AD_TYP vorher = AD;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(LoadStr(4101) + QStringLiteral("\r\n"), 1);
        form.ButtonOkClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(std::memcmp(&vorher, &AD, sizeof AD), 0) << "a refused Ok stores nothing";
    form.ButtonAbbruchClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(std::memcmp(&vorher, &AD, sizeof AD), 0) << "Abbrechen leaves the stored values";

    // With a cycle for program 2 it closes; program 3, not present, may keep 0.
    form.show();
    // Needed again because "Abbrechen" left the stored choice at 1.
    umlauf(2);
    SetMemoText(memo(1), QStringLiteral("60"));
    SetMemoText(memo(2), QStringLiteral("80"));
    form.ButtonOkClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AD.FUPUmlauf, 2);
    EXPECT_EQ(AD.FUPManUmlauf[1], 80);
    EXPECT_EQ(AD.FUPManUmlauf[2], 0);

    // The close box's "Ja" runs the same check.
    form.show();
    // The fixed cycle time is stored by now, so the rows are enabled without another click.
    SetMemoText(memo(2), QStringLiteral("0"));
    {
        ScriptedMessageBoxes boxes;
        // Two boxes follow each other: the question on closing, answered "Ja", then the refusal.
        boxes.expect(14404, 6);
        boxes.expectText(LoadStr(4101) + QStringLiteral("\r\n"), 1);
        form.close();
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(AD.FUPManUmlauf[1], 80);
}

TEST_F(FunkuhrProtokollTest, AnEmptyCycleFieldBlocksEveryWayOut)
{
    AD.FUPBetriebsart = 1;
    AD.FUPUmlauf = 2;
    form.show();
    SetMemoText(memo(5), QString());
    for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
        EXPECT_FALSE(child<QPushButton>(QString::fromLatin1(b))->isEnabled()) << b;
    form.close(); // no question is expected
    EXPECT_TRUE(form.isVisible());
    // Any valid number lifts the block; the old value need not return.
    SetMemoText(memo(5), QStringLiteral("5"));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("ButtonAbbruch"))->isEnabled());
}

TEST_F(FunkuhrProtokollTest, LoeschenThenOkGivesTheDefaults)
{
    AD.FUPBetriebsart = 1;
    AD.FUPUmlauf = 2;
    // A value that differs from the defaults, so the final check cannot pass without the clearing.
    AD.FUPManUmlauf[7] = 100;
    form.show();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        form.ButtonClearClick();
    }
    EXPECT_FALSE(child<QGroupBox>(QStringLiteral("RadioGroupUmlauf"))->isEnabled());
    EXPECT_EQ(form.betArt(), 0);
    form.ButtonOkClick();
    EXPECT_FALSE(form.isVisible());
    // Looks at the stored data after "Ok", while the two checks before it look at the form.
    EXPECT_TRUE(TestDefFUPDaten());
}
