#include "safety/SafetyFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "model/SignalPrograms.h"
#include "safety/UeberwachungKSL12.h"
#include "text/TextFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class UeberwachungKSL12Test : public kvtest::SafetyFormTest<TFormUeberwachungKSL12> {
protected:
    void SetUp() override
    {
        SafetyFormTest::SetUp();
        AGD.ATyp = ATypKSL12MasterSlave;
        AD.phasenzahl = 12;
    }
    // Programs apart, in a group no test looks at.
    static void programmeGetrennt() { UEBERWACHUNGEN.GruenDef[1][7][0] = 1; }
};

// Type code 4 has 8 group buttons, the others 12; buttons of inactive groups show disabled.
TEST_F(UeberwachungKSL12Test, GroupButtonsByType)
{
    struct Fall {
        const char* name;
        int typ;
        int knoepfe;
    } faelle[] = {{"type 4", ATypKSL12Master, 8}, {"type 5", ATypKSL12MasterSlave, 12}};
    AD.phasenzahl = 6;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.ATyp = f.typ;
        open();
        EXPECT_EQ(form->gz(), f.knoepfe);
        for (int g = 0; g < 12; ++g) {
            EXPECT_EQ(!gruppe(g)->isHidden(), g < f.knoepfe) << g;
            EXPECT_EQ(gruppe(g)->isEnabled(), g < 6) << g;
        }
        int knoepfe = 0;
        for (const QToolButton* b : form->findChildren<QToolButton*>())
            knoepfe += b->objectName().startsWith(QStringLiteral("SpeedButton"));
        EXPECT_EQ(knoepfe, 12);
        form.reset();
    }
}

// Loading a group runs the click rules of every box whose state changes, as setting a box
// did, and the stored values set after them win, except where a rule unchecks a shutdown
// box whose lamp is not monitored.
TEST_F(UeberwachungKSL12Test, ClickRulesAfterLoading)
{
    struct Fall {
        const char* name;
        bool A, B, gelb;
        bool rotAus, gelbAus;
        const char* oderText;
        bool undFrei, oderAn;
        bool rotK1, gelbK1;
    } faelle[] = {
        // Red B turns on after red A went off: the rule checks the shutdown, the stored 0 wins.
        {"red B only, no shutdown", false, true, false, false, false, "Rot B defekt", false, true, false, false},
        {"red A and B", true, true, false, true, false, "Rot A oder Rot B defekt", true, true, true, false},
        // An amber shutdown without amber monitoring is unchecked by the rules.
        {"amber shutdown without amber", true, false, false, true, true, "Rot A defekt", false, true, true, false},
        {"no red", false, false, true, true, true, "Rot A oder Rot B defekt", false, false, false, true},
    };
    programmeGetrennt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UEBERWACHUNGEN.RotADef[0][3][0] = f.A;
        UEBERWACHUNGEN.RotBDef[0][3][0] = f.B;
        UEBERWACHUNGEN.GelbDef[0][3][0] = f.gelb;
        UEBERWACHUNGEN.RotAus[0][3][0] = f.rotAus;
        UEBERWACHUNGEN.GelbAus[0][3][0] = f.gelbAus;
        UEBERWACHUNGEN.RotDefOder[0][3][0] = 1;
        open();
        gruppe(3)->click();
        EXPECT_EQ(box("CBDefektRotA")->isChecked(), f.A);
        EXPECT_EQ(box("CBDefektRotB")->isChecked(), f.B);
        EXPECT_EQ(radio("RadioButtonOder")->text(), QString::fromUtf8(f.oderText));
        EXPECT_EQ(radio("RadioButtonUnd")->isEnabled(), f.undFrei);
        EXPECT_EQ(radio("RadioButtonOder")->isChecked(), f.oderAn);
        EXPECT_EQ(box("CBRotK1")->isChecked(), f.rotK1);
        EXPECT_EQ(box("CBRotK1")->isEnabled(), f.A || f.B);
        EXPECT_EQ(box("CBGelbK1")->isChecked(), f.gelbK1);
        EXPECT_EQ(box("CBGelbK1")->isEnabled(), f.gelb);
        form.reset();
    }
}

// Checking a lamp while the adaptation is on is refused with 8127.
TEST_F(UeberwachungKSL12Test, LampWhileAdaptedIsRefused)
{
    UEBERWACHUNGEN.UlaUe[0][0] = 0;
    UEBERWACHUNGEN.RotADef[0][0][0] = 0;
    UEBERWACHUNGEN.RotAus[0][0][0] = 0;
    open();
    EXPECT_TRUE(radio("RadioButtonJa")->isChecked());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("LabelBlind1"))->isVisible());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(8127, Ok);
        box("CBDefektRotA")->click();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Fehler"));
    }
    EXPECT_FALSE(box("CBDefektRotA")->isChecked());
    EXPECT_FALSE(box("CBRotK1")->isChecked());
}

// Switching the adaptation with separate programs changes the group in all twelve; a "Nein"
// to the question puts the radio buttons back.
TEST_F(UeberwachungKSL12Test, AdaptationSwitchesTheGroupInAllPrograms)
{
    programmeGetrennt();
    UEBERWACHUNGEN.GelbDef[4][2][0] = 1;
    open();
    gruppe(2)->click();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(8124, Nein);
        radio("RadioButtonJa")->click();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(radio("RadioButtonJa")->isChecked());
    EXPECT_TRUE(radio("RadioButtonNein")->isChecked());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(8124, Ja);
        radio("RadioButtonJa")->click();
    }
    const UEBER_TYP& u = form->temp();
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(u.RotADef[p][2][0], 0) << p;
        EXPECT_EQ(u.GelbDef[p][2][0], 0) << p;
        EXPECT_EQ(u.RotAus[p][2][0], 0) << p;
    }
    EXPECT_EQ(u.UlaUe[2][0], 0);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("LabelBlind1"))->isVisible());
    box("CBStatusGelb")->click();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(8126, Ja);
        radio("RadioButtonNein")->click();
    }
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(u.RotADef[p][2][0], 1) << p;
        EXPECT_EQ(u.GelbStatus[p][2][0], 1) << p;
        EXPECT_EQ(u.RotAus[p][2][0], 1) << p;
    }
    EXPECT_EQ(u.UlaUe[2][0], 1);
    EXPECT_FALSE(child<QLabel>(QStringLiteral("LabelBlind1"))->isVisible());
}

// The caption: numbers below 10 after a blank, 10 to 12 directly; without the program part
// while all programs are one tab.
TEST_F(UeberwachungKSL12Test, CaptionAndTabs)
{
    open();
    ASSERT_EQ(form->findChild<QTabBar*>(QStringLiteral("TabP"))->count(), 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalsicherung, Gruppe  1"));
    form.reset();
    programmeGetrennt();
    PutString32(QStringLiteral("Abend"), PROGBEZ[4]);
    open();
    auto* tabs = form->findChild<QTabBar*>(QStringLiteral("TabP"));
    ASSERT_EQ(tabs->count(), 12);
    tabs->setCurrentIndex(4);
    gruppe(9)->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalsicherung - Programm  5 (Abend), Gruppe 10"));
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormUeberwachungKSL12"));
}

// Copying groups is refused while an adaptation is on; clearing all twelve programs is
// allowed and sets every group below the button count to the default.
TEST_F(UeberwachungKSL12Test, CopyAndClearGuards)
{
    programmeGetrennt();
    UEBERWACHUNGEN.UlaUe[5][0] = 0;
    UEBERWACHUNGEN.RotADef[0][5][0] = 0;
    UEBERWACHUNGEN.RotBDef[3][0][0] = 1;
    UEBERWACHUNGEN.Kartenzahl[11] = 3;
    UEBERWACHUNGEN.RotBDef[2][12][0] = 1; // beyond the buttons
    UEBERWACHUNGEN.GelbDef[0][0][0] = 1;
    open();
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 2, {1});
        ScriptedMessageBoxes boxes;
        boxes.expect(8119, Ok);
        press("ButtonKopier");
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(form->temp().GelbDef[0][2][0], 0);
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        press("ButtonClear");
    }
    const UEBER_TYP& u = form->temp();
    EXPECT_EQ(u.UlaUe[5][0], 1);
    EXPECT_EQ(u.RotADef[0][5][0], 1);
    EXPECT_EQ(u.RotBDef[3][0][0], 0);
    EXPECT_EQ(u.GelbDef[0][0][0], 0);
    EXPECT_EQ(u.Kartenzahl[11], 1);
    EXPECT_EQ(u.RotBDef[2][12][0], 1);
    press("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(UEBERWACHUNGEN.RotBDef[3][0][0], 0);
    // Group 13 keeps its own setting: the record is not at its defaults.
    EXPECT_FALSE(AD.SisiNotcheck);
}

} // namespace
