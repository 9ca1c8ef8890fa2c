/*
 * Drives the TFormDvAb dialog against the global DVB records, one per program. The fixture sets
 * firmware, released programs, cycle times and a byte pattern in the records before a test opens
 * the form. Edits go into working records, read through form->temp(), and reach DVB only on OK, so
 * a test can look at both sides of a cancel, a copy or a clear. Firmware below version 3 reduces
 * the hold points and fixes the counter start, while cycle times bound the deactivation seconds
 * and hold points.
 */
#include "inputs/EditorFixture.h"
#include "functions/FormProbe.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "checks/ProgramDataChecks.h"
#include "common/MessageHook.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/FClear.h"
#include "dialogs/FlagGrid.h"
#include "functions/DvAb.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class DvAbTest : public kvtest::FormTest<TFormDvAb> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setFirmware(12);
        AD.phasenzahl = 8;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = AD.ProgDa[2] = 1;
        for (int p = 0; p < 12; ++p)
            PD[p].umlaufzeit = 100;
        // Program 1 has the shorter cycle of the two released programs, so a hold point of 80 is
        // refused on its tab and accepted on that of program 3.
        PD[0].umlaufzeit = 60;
        PD[2].umlaufzeit = 80;
        // Reserve and padding carry a pattern the dialog must hand through unchanged.
        std::memset(DVB, 0x5A, sizeof DVB);
        // The edited fields are cleared one by one; zeroing the whole record would remove the
        // pattern that reveals a changed reserve or padding byte.
        for (DEHNVB_TYP& r : DVB) {
            std::memset(r.DAB, 0, sizeof r.DAB);
            std::memset(r.Haltepunkt, 0, sizeof r.Haltepunkt);
            std::memset(r.NachHaltepunkt, 0, sizeof r.NachHaltepunkt);
            r.AutoDeakt = r.AutoDeaktUS = 0;
            r.ZSA = 0;
        }
    }
    static void setFirmware(int version)
    {
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = uint8_t(version);
    }
    // Copies the shown program into the one target offered.
    static void copyToTheTarget(kvtest::ScriptedDialogs& dialoge)
    {
        // This only registers the answer; the selection and OK happen later, when a click on
        // ButtonKopier brings up the dialog. With two released programs, one target is listed.
        dialoge.expect(QStringLiteral("FormCopyDVB"), [](QDialog& d) {
            auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            ASSERT_EQ(liste->count(), 1);
            liste->item(0)->setSelected(true);
            static_cast<TFormCopyDVB&>(d).ButtonOkClick();
        });
    }
};

// Older controllers have one hold point and always count from triggering: the record's
// counter start is shown and stored as triggering there.
TEST_F(DvAbTest, HoldPointsAndCounterStartByFirmware)
{
    struct Fall {
        const char* name;
        int version;
        bool alle;
    } faelle[] = {{"version 3", 3, true}, {"version 2", 2, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setFirmware(f.version);
        // A counter start of 0 is what old firmware cannot use: version 2 must show RadioButtonZSA
        // as checked and store 1 on OK, while version 3 keeps the 0.
        DVB[0].ZSA = 0;
        DVB[0].Haltepunkt[4] = 20;
        open();
        EXPECT_TRUE(enabled(QStringLiteral("MemoHalt1")));
        EXPECT_TRUE(enabled(QStringLiteral("MemoNach1")));
        for (int k = 2; k <= 8; ++k) {
            EXPECT_EQ(enabled(QStringLiteral("MemoHalt%1").arg(k)), f.alle) << k;
            EXPECT_EQ(enabled(QStringLiteral("UpDownNach%1").arg(k)), f.alle) << k;
        }
        EXPECT_EQ(text(QStringLiteral("MemoHalt5")), QStringLiteral("20"));
        EXPECT_EQ(enabled(QStringLiteral("RadioButtonZSA")), f.alle);
        EXPECT_EQ(child<QRadioButton>(QStringLiteral("RadioButtonZSA"))->isChecked(), !f.alle);
        EXPECT_EQ(child<QRadioButton>(QStringLiteral("RadioButtonZSH"))->isChecked(), f.alle);
        click("ButtonOk");
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(DVB[0].ZSA, f.alle ? 0 : 1);
        // Hold point 5 is disabled under version 2 but keeps its 20: OK must not clear what the
        // firmware doesn't let the user edit.
        EXPECT_EQ(DVB[0].Haltepunkt[4], 20);
        form.reset();
    }
}

// The deactivation second of every program is on every tab, checked against that program's
// own cycle; entries at or beyond the program limit are disabled.
TEST_F(DvAbTest, DeactivationSecondsOfAllProgramsFollowTheirOwnCycle)
{
    PD[5].umlaufzeit = 0;
    DVB[4].AutoDeaktUS = 33;
    open();
    const int limit = GetProgTypLimit();
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(enabled(progMemo(p)), p < limit) << p;
    EXPECT_EQ(text(progMemo(4)), QStringLiteral("33"));

    struct Fall {
        const char* name;
        int prog;
        const char* eingabe;
        bool fehler;
    } faelle[] = {
        {"program 3 at its cycle of 80", 2, "80", false},
        {"program 1 beyond its cycle of 60", 0, "61", true},
        {"no cycle time, 0", 5, "0", false},
        {"no cycle time, 1", 5, "1", true},
        {"not a number", 1, "x", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kvtest::typeInto(memo(progMemo(f.prog)), QLatin1String(f.eingabe));
        EXPECT_EQ(form->EinErr(), f.fehler);
        // An error disables cancel as well as OK, not only the actions that would use the entry.
        for (const char* b : {"ButtonKopier", "ButtonClear", "ButtonAbbruch", "ButtonOk"})
            EXPECT_EQ(enabled(QLatin1String(b)), !f.fehler) << b;
        // 0 is valid for each program, even one without a cycle time, so the next row starts with
        // no error left over.
        kvtest::typeInto(memo(progMemo(f.prog)), QStringLiteral("0"));
    }

    kvtest::typeInto(memo(progMemo(2)), QStringLiteral("75"));
    QTabBar* tabs = child<QTabBar>(QStringLiteral("TabP"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(form->pWahl(), 2);
    EXPECT_EQ(text(progMemo(2)), QStringLiteral("75")) << "the same entries on the next tab";
    click("ButtonOk");
    EXPECT_EQ(DVB[2].AutoDeaktUS, 75);
    EXPECT_EQ(DVB[4].AutoDeaktUS, 33);
}

// An entry in error locks the tab change and the close; a step of another spin button does
// not clear it, only a valid entry in the field itself does.
TEST_F(DvAbTest, AnErrorLocksTabsAndCloseUntilItsOwnFieldIsValid)
{
    open();
    QTabBar* tabs = child<QTabBar>(QStringLiteral("TabP"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Programm 3"));
    // 61 is one above program 1's cycle of 60; the 60 typed further down shows that the cycle
    // itself is still allowed.
    kvtest::typeInto(memo(QStringLiteral("MemoHalt3")), QStringLiteral("61"));
    ASSERT_TRUE(form->EinErr());

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    // These steps in other fields would hide the error if it were a single state that the last
    // change overwrites. The first one also raises AutoDeakt from 0 to 1, which is checked after
    // the tab change.
    child<TUpDown>(QStringLiteral("UpDownDeAkt"))->click(true);
    child<TUpDown>(QStringLiteral("UpDownNach2"))->click(true);
    EXPECT_TRUE(form->EinErr());
    form->close();
    EXPECT_TRUE(form->isVisible());

    kvtest::typeInto(memo(QStringLiteral("MemoHalt3")), QStringLiteral("60"));
    EXPECT_FALSE(form->EinErr());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(form->temp(0).Haltepunkt[2], 60) << "the tab change keeps the edit";
    EXPECT_EQ(form->temp(0).AutoDeakt, 1);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Dehnung vorzeitig beenden: Programm") + IntToAS(3)
                                               + QStringLiteral(" / Gruppe") + IntToAS(1)))
        << form->windowTitle().toStdString();
    // Program 3 has a cycle of 80: its hold points take what program 1's refused.
    kvtest::typeInto(memo(QStringLiteral("MemoHalt1")), QStringLiteral("80"));
    EXPECT_FALSE(form->EinErr());
    // Both programs hold edits by now, 60 in one and 80 in the other, so cancel has to drop those
    // of the hidden program as well.
    click("ButtonAbbruch");
    EXPECT_EQ(DVB[0].Haltepunkt[2], 0) << "cancel writes nothing";
    EXPECT_EQ(DVB[2].Haltepunkt[0], 0);
}

// Leaving a deactivation second or a hold point checks it against the cycle: a program without
// cycle time takes only 0 and the field is set back to it; otherwise the range is told and the
// text stays. The field keeps the focus either way.
TEST_F(DvAbTest, LeavingACycleSecondFieldChecksItAgainstTheCycle)
{
    PD[5].umlaufzeit = 0;
    const QString keineUmlaufzeit = QStringLiteral("Keine Umlaufzeit eingegeben,\r\nEingabewert ungültig !");
    struct Fall {
        const char* name;
        int U0; // cycle time of the program shown
        QString feld;
        const char* eingabe;
        QString meldung;
        QString caption;
        const char* danach;
    } faelle[] = {
        {"deactivation second of program 6 without cycle time", 60, progMemo(5), "7", keineUmlaufzeit,
         QStringLiteral("Fehler"), "0"},
        {"hold point of a program without cycle time", 0, QStringLiteral("MemoHalt1"), "3", keineUmlaufzeit,
         QStringLiteral("Fehler"), "0"},
        {"deactivation second of program 3 beyond its cycle of 80", 60, progMemo(2), "81",
         QStringLiteral("Eingabe muß 0 bis 80 sein"), QStringLiteral("Ungültiger Wert"), "81"},
        {"hold point beyond a cycle of 60", 60, QStringLiteral("MemoHalt2"), "61",
         QStringLiteral("Eingabe muß 0 bis 60 sein"), QStringLiteral("Ungültiger Wert"), "61"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The shown program's cycle is set per row before open(). It limits the hold points,
        // whereas a deactivation second follows its own program: row 1 has 60 here and still gets
        // the message about the missing cycle, because program 6 has none.
        PD[0].umlaufzeit = f.U0;
        open();
        QPlainTextEdit* m = memo(f.feld);
        kvtest::typeInto(m, QLatin1String(f.eingabe));
        ASSERT_TRUE(form->EinErr());
        kvtest::leaveWithMessage(*form, m, memo(QStringLiteral("MemoDeakt")), f.meldung, f.caption);
        EXPECT_EQ(m->toPlainText(), QLatin1String(f.danach));
        // A text of 0 means that the dialog has corrected the field and OK is possible. In the
        // other rows the wrong text remains and the form is dropped without saving.
        const bool zurueckgesetzt = QLatin1String(f.danach) == QLatin1String("0");
        EXPECT_EQ(form->EinErr(), !zurueckgesetzt);
        if (zurueckgesetzt) {
            click("ButtonOk");
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(DVB[5].AutoDeaktUS, 0) << "no wrong value is kept";
            EXPECT_EQ(DVB[0].Haltepunkt[0], 0);
        }
        form.reset();
    }
}

// Program and group are named in the caption, each name once in parentheses.
TEST_F(DvAbTest, TheCaptionNamesProgramAndGroup)
{
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    open();
    // Numbers are padded to two characters, hence the two blanks before each 1.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dehnung vorzeitig beenden: Programm  1 (Morgen) / Gruppe  1 (K1)"));
    click("ButtonAbbruch");
}

TEST_F(DvAbTest, ActivationTickClearsAndBlocksTheOtherGrids)
{
    open();
    TFlagGrid* g[3] = {child<TFlagGrid>(QStringLiteral("Grid1")), child<TFlagGrid>(QStringLiteral("Grid2")),
                       child<TFlagGrid>(QStringLiteral("Grid3"))};
    // The grid argument counts from 0 and columns from 1, so column 4 is DAB[3]. The three grids
    // share that value as bits 1, 2 and 4, which is why ticks in the second and third add up to 6.
    auto space = [&](int grid) {
        g[grid]->setFocus();
        ASSERT_TRUE(g[grid]->setCurrentCell(4, 1));
        QTest::keyClick(g[grid], Qt::Key_Space);
    };
    // Space toggles before any press.
    space(1);
    space(2);
    EXPECT_EQ(form->temp(0).DAB[3], 6);
    space(0);
    EXPECT_EQ(form->temp(0).DAB[3], 1) << "activation clears the other two";
    space(1);
    space(2);
    EXPECT_EQ(form->temp(0).DAB[3], 1) << "an activating input takes no other tick";
    // A second space in the first grid removes the activation and frees the column. The tick in
    // the third grid then gives 4 alone, as the earlier 6 doesn't come back.
    space(0);
    space(2);
    EXPECT_EQ(form->temp(0).DAB[3], 4);

    // The grid stops at 24 columns even if the group limit is higher, and a refused column can be
    // tried only below that cap.
    EXPECT_EQ(g[1]->maxCol(), std::min(GetGrpTypLimit(AGD), 24));
    if (g[1]->maxCol() < 24) {
        EXPECT_FALSE(g[1]->setCurrentCell(g[1]->maxCol() + 1, 1));
    }
    click("ButtonOk");
    EXPECT_EQ(DVB[0].DAB[3], 4);
}

// Copying into program 3 (cycle 80): the deactivation second and the hold points of the
// source are compared with the target's cycle; below version 3 hold point 1 only.
TEST_F(DvAbTest, CopyRefusalsByCycleAndFirmware)
{
    struct Fall {
        const char* name;
        int version;
        int haltepunkt5;
        int deaktUS;
        const char* meldung; // nullptr: copied
    } faelle[] = {
        {"deactivation second beyond", 12, 0, 90,
         "Programm 3 wurde nicht kopiert, weil\r\nder Deaktivierungs Zeitpunkt grösser als der Umlauf ist."},
        {"hold point 5 beyond", 12, 90, 0,
         "Programm 3 wurde nicht kopiert, weil\r\nmindestens ein Haltepunkt grösser als der Umlauf ist."},
        {"both",
         12, 90, 90,
         "Programm 3 wurde nicht kopiert, weil\r\nmindestens ein Haltepunkt grösser als der Umlauf ist.\n\n"
         "Programm 3 wurde nicht kopiert, weil\r\nder Deaktivierungs Zeitpunkt grösser als der Umlauf ist."},
        {"hold point 5 not compared below version 3", 2, 90, 0, nullptr},
        {"deactivation second at the cycle", 12, 0, 80, nullptr},
    };
    // DVB lives on between the rows, so the varying fields are written each time, and the cancel
    // at the end keeps copied values out of DVB[2].
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setFirmware(f.version);
        PD[0].umlaufzeit = 100;
        DVB[0].Haltepunkt[4] = f.haltepunkt5;
        DVB[0].AutoDeaktUS = f.deaktUS;
        // DAB[1] marks a completed copy: the target's stays 0 after a refusal. The 7 in the target
        // does the same for the deactivation second.
        DVB[0].DAB[1] = 1;
        DVB[2].AutoDeaktUS = 7;
        open();
        kvtest::ScriptedDialogs dialoge;
        copyToTheTarget(dialoge);
        ScriptedMessageBoxes boxes;
        // When both checks fail, a single box with the two texts joined is expected, hold points
        // first.
        if (f.meldung)
            boxes.expectText(QString::fromUtf8(f.meldung), Ok);
        click("ButtonKopier");
        EXPECT_EQ(dialoge.pending(), 0);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form->temp(2).DAB[1], f.meldung ? 0 : 1);
        EXPECT_EQ(form->temp(2).AutoDeaktUS, f.meldung ? 7 : f.deaktUS) << "the source's second replaces the target's";
        EXPECT_EQ(text(progMemo(2)), QString::number(form->temp(2).AutoDeaktUS));
        click("ButtonAbbruch");
        form.reset();
    }
}

TEST_F(DvAbTest, OkKeepsReserveAndPaddingOfEveryRecord)
{
    // The snapshot is taken before the form opens and gets the two edits by hand afterwards, so
    // the byte comparison over all twelve records fails on a change anywhere else, padding
    // included.
    auto vorher = std::make_unique<DEHNVB_TYP[]>(12);
    std::memcpy(vorher.get(), DVB, sizeof DVB);
    open();
    kvtest::typeInto(memo(QStringLiteral("MemoNach8")), QStringLiteral("999"));
    kvtest::typeInto(memo(QStringLiteral("MemoDeakt")), QStringLiteral("12"));
    click("ButtonOk");
    vorher[0].NachHaltepunkt[7] = 999;
    vorher[0].AutoDeakt = 12;
    EXPECT_EQ(std::memcmp(vorher.get(), DVB, sizeof DVB), 0);
}

// The choice between the shown program and all programs; the reserved fields stay.
TEST_F(DvAbTest, ClearTheShownProgramOrAll)
{
    struct Fall {
        const char* name;
        int wahl; // item of the clear choice
        bool andereGeloescht;
    } faelle[] = {{"the shown program", 0, false}, {"all programs", 1, true}};
    // FormClear is a global pointer and clear a local object, so the pointer is set back to
    // nullptr at the end, before clear goes out of scope.
    TFormClear clear;
    FormClear = &clear;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Program 1 is shown, program 3 is released too and program 10 is not, so clearing all
        // must also reach a record without a tab.
        for (int p : {0, 2, 9}) {
            DVB[p].Haltepunkt[0] = 5;
            DVB[p].DAB[0] = 1;
            DVB[p].AutoDeaktUS = 9;
        }
        open();
        kvtest::ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("FormClear"), [&](QDialog&) {
            clear.items()[f.wahl]->setChecked(true);
            clear.ButtonOkClick();
        });
        click("ButtonClear");
        EXPECT_EQ(dialoge.pending(), 0);
        EXPECT_EQ(text(QStringLiteral("MemoHalt1")), QStringLiteral("0"));
        EXPECT_EQ(text(progMemo(0)), QStringLiteral("0"));
        // Program 3's second is on program 1's tab, so the extent of the clear shows before OK;
        // program 10 is checked in DVB afterwards.
        EXPECT_EQ(text(progMemo(2)), f.andereGeloescht ? QStringLiteral("0") : QStringLiteral("9"));
        click("ButtonOk");
        EXPECT_EQ(DVB[0].DAB[0], 0);
        EXPECT_EQ(DVB[9].Haltepunkt[0], f.andereGeloescht ? 0 : 5);
        // Four bytes of 0x5A read as one 32-bit value; a clear that zeroed the whole record would
        // leave 0 here.
        EXPECT_EQ(DVB[9].Reserve[0], 0x5A5A5A5A);
        form.reset();
    }
    FormClear = nullptr;
}

TEST_F(DvAbTest, WithoutAReleasedProgramTheDialogRefusesToOpen)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    ScriptedMessageBoxes boxes;
    boxes.expect(5921, Ok);
    // With no program released, show() must lead to the message box and leave the form hidden;
    // pending events are processed before that is checked.
    form = std::make_unique<TFormDvAb>();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DvAbTest, Screenshot)
{
    // 1, 2 and 4 put one tick in each grid, in columns 1, 4 and 6.
    DVB[0].DAB[0] = 1;
    DVB[0].DAB[3] = 2;
    DVB[0].DAB[5] = 4;
    DVB[0].Haltepunkt[0] = 15;
    DVB[0].NachHaltepunkt[0] = 5;
    DVB[0].AutoDeakt = 30;
    DVB[2].AutoDeaktUS = 40;
    open();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormDvAb"));
    click("ButtonAbbruch");
}

} // namespace
