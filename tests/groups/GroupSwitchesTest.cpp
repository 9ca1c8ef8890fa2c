/*
 * Checks the two editors of 24 group switches, which share the base TGruppenSchalterForm and
 * differ in the flag array they edit: AD.GrpAktiv or AD.GruenBlinken. A test fills the global
 * arrays, shows a window so that its boxes load from them, works the boxes and buttons, and then
 * compares the arrays with a copy taken before. Message boxes are answered by a script that has to
 * be set up before the click that raises them. Printing goes to a recording printer, whose text
 * operations are looked up by position on the page.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "WaysOut.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "groups/AktiveGruppen.h"
#include "groups/GruenBlinken.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

QPushButton* buttonOf(QWidget& form, const char* name) { return form.findChild<QPushButton*>(QLatin1String(name)); }

// Works on the global records AGD, AD and SigGrpStamm, so the base SetUp has to run first and a
// test sets only what it needs on top.
class GroupSwitchTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = ATypNurPlanung;
    }
    // The switches as a pattern: every third group of the 32 set.
    static void pattern(uint8_t (&flags)[32])
    {
        // Sets groups 1, 4, 7 and so on up to 31, eleven in all. Groups 25, 28 and 31 are among
        // them, so a write beyond the 24 boxes shows up as a lost flag.
        for (int g = 0; g < 32; ++g)
            flags[g] = g % 3 == 0 ? 1 : 0;
    }
    // Reads the boxes, not the stored flags, in group order, so a test can tell what the window
    // shows from what it has written.
    static std::vector<bool> zustaende(TGruppenSchalterForm& form)
    {
        std::vector<bool> states;
        for (int i = 0; i < TGruppenSchalterForm::kGruppen; ++i)
            states.push_back(form.checkBox(i)->isChecked());
        return states;
    }
};

} // namespace

// One row per way out, for both editors: the switches of groups 1 to 24 follow the boxes only
// on "OK" or "Ja", those of 25 to 32 never change.
TEST_F(GroupSwitchTest, OnlyOkWritesAndGroupsAboveTwentyFourStayAsTheyAre)
{
    // The flags are held as a plain pointer, so their length of 32 is lost here and has to be
    // restored where they are used.
    struct Editor {
        const char* name;
        std::function<std::unique_ptr<TGruppenSchalterForm>()> make;
        uint8_t* flags;
        bool cleared; // the state "Löschen" gives
    };
    // "Löschen" works in opposite directions: it makes all groups active, but takes green flashing
    // away from all of them.
    const Editor editors[] = {
        {"active groups", [] { return std::make_unique<TFormAktiveGruppen>(); }, AD.GrpAktiv, true},
        {"green flashing", [] { return std::make_unique<TFormGruenBlinken>(); }, AD.GruenBlinken, false},
    };
    for (const Editor& e : editors) {
        // One window serves all the ways out of an editor, so a later showing also proves that the
        // boxes are loaded afresh and keep nothing from the round before.
        auto form = e.make();
        for (const kvtest::WayOut& way : kvtest::waysOut()) {
            SCOPED_TRACE(std::string(e.name) + ", " + way.name);
            // Turns the pointer back into a reference to 32 bytes, which pattern() needs as its
            // parameter and sizeof needs to cover the whole array.
            uint8_t(&flags)[32] = *reinterpret_cast<uint8_t(*)[32]>(e.flags);
            pattern(flags);
            uint8_t before[32];
            std::memcpy(before, flags, sizeof before);
            kvtest::showActive(*form);
            EXPECT_TRUE(EditorOpeners::isOpen(form->entryKey()));
            for (int i = 0; i < 24; ++i)
                ASSERT_EQ(form->checkBox(i)->isChecked(), flags[i] != 0) << i;
            ScriptedMessageBoxes boxes;
            if (way.clear) {
                // The question has to be scripted before the click, because the box is answered
                // while click() is still running.
                boxes.expect(14402, MsgBoxAnswer::Ja);
                buttonOf(*form, "ButtonClear")->click();
                EXPECT_EQ(boxes.pending(), 0);
                EXPECT_EQ(zustaende(*form), std::vector<bool>(24, e.cleared));
            } else {
                // Boxes 2 and 24 are off in the pattern (1 % 3 is 1, 23 % 3 is 2), so both clicks
                // switch on. Box 24 is the last one that may be written.
                form->checkBox(1)->click();
                form->checkBox(23)->click();
            }
            EXPECT_EQ(std::memcmp(flags, before, sizeof before), 0) << "nothing before the way out";
            // Taken before leaving, as this is the state that "OK" or "Ja" has to store.
            const std::vector<bool> shown = zustaende(*form);
            way.leave(*form, boxes);
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_FALSE(form->isVisible());
            EXPECT_FALSE(EditorOpeners::isOpen(form->entryKey()));
            for (int g = 0; g < 32; ++g) {
                // The first 24 groups take the shown state if this way out stores, otherwise the
                // old one. Group 25 (g = 24) is set in the pattern and has to stay set even after
                // "Löschen" and "OK".
                const bool expected = g < 24 && way.stored ? bool(shown[size_t(g)]) : before[g] != 0;
                EXPECT_EQ(flags[g] != 0, expected) << "group " << g + 1;
            }
        }
    }
}

TEST_F(GroupSwitchTest, BoxesAreLaidOutInThreeColumnsOfEightWithTheGroupNames)
{
    // The names go in before the windows are built and shown, so the labels can pick them up.
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    PutString10(QStringLiteral("Fg 9"), SigGrpStamm[8].Bezeichnung);
    TFormAktiveGruppen aktiv;
    TFormGruenBlinken gruen;
    for (TGruppenSchalterForm* form : {static_cast<TGruppenSchalterForm*>(&aktiv), static_cast<TGruppenSchalterForm*>(&gruen)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        kvtest::showActive(*form);
        EXPECT_EQ(form->checkBox(0)->objectName(), QStringLiteral("CheckBoxG"));
        EXPECT_EQ(form->checkBox(0)->text(), QStringLiteral("Gruppe 1"));
        EXPECT_EQ(form->checkBox(23)->text(), QStringLiteral("Gruppe 24"));
        // The label is padded to 12 characters, here four for "(K1)" and eight blanks. An unnamed
        // group therefore gives 12 blanks and not an empty text.
        EXPECT_EQ(form->nameLabel(0)->text(), QStringLiteral("(K1)        "));
        EXPECT_EQ(form->nameLabel(8)->text(), GetGrpBez12(8));
        EXPECT_EQ(form->nameLabel(1)->text(), QString(12, u' ')) << "a group without a name";
        const QPoint first = form->checkBox(0)->pos();
        // The steps are measured from the window itself, box 9 giving the column and box 2 the
        // row, so the test holds for other fonts and sizes.
        const int column = form->checkBox(8)->x() - first.x();
        const int row = form->checkBox(1)->y() - first.y();
        EXPECT_GT(column, 0);
        EXPECT_GT(row, 0);
        // Boxes run down a column first: i = 10 is in column 10 / 8 = 1 and row 10 % 8 = 2.
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(form->checkBox(i)->pos(), first + QPoint(i / 8 * column, i % 8 * row)) << i;
        // A box's geometry is relative to its parent, so it is moved by the window's position
        // before the two are compared in screen coordinates.
        EXPECT_TRUE(form->geometry().contains(form->checkBox(23)->geometry().translated(form->pos())));
        form->hide();
    }
    EXPECT_EQ(aktiv.windowTitle(), QStringLiteral("Aktive Gruppen"));
    EXPECT_EQ(gruen.windowTitle(), QStringLiteral("Grün Blinken"));
    kvtest::showActive(aktiv);
    kvtest::saveScreenshot(&aktiv, QStringLiteral("TFormAktiveGruppen"));
    kvtest::showActive(gruen);
    kvtest::saveScreenshot(&gruen, QStringLiteral("TFormGruenBlinken"));
}

// The window opens with a visible frame on the control that has the focus, before any key
// moved it: the focused button is drawn otherwise than the same button without the frame.
TEST_F(GroupSwitchTest, TheFocusFrameShowsFromTheFirstShowing)
{
    // The test owns the installed object, so it is deleted at the end and does not stay on the
    // application for later tests.
    const std::unique_ptr<QObject> frames(FocusFrame::installFor(*qApp));
    TFormGruenBlinken gruen;
    kvtest::showActive(gruen);
    auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_TRUE(focus) << "a button has the focus";
    const QImage mitRahmen = focus->grab().toImage();
    kvtest::saveScreenshot(&gruen, QStringLiteral("TFormGruenBlinken_Fokus"));
    // Taking back the window's mark for keyboard focus should remove the frame while the focus
    // stays put. The second picture then differs from the first by the frame alone.
    gruen.setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_NE(mitRahmen, focus->grab().toImage()) << focus->objectName().toStdString();
}

// A group that flashes amber anywhere keeps its stored switch behind a disabled box: "OK"
// writes it back unchanged, "Löschen" clears it like the others.
TEST_F(GroupSwitchTest, AmberFlashingGroupsCannotBeSwitchedToGreenFlashing)
{
    AP2_P[7].BlinkenV[2] = 3; // only in one fault switch-off program
    AP2_P[7].BlinkenB[2] = 8;
    UebergangsprogrammeData programs;
    // This program counts only because the assignment list below names it: entry 2 of the list
    // stands for programs[1], and BlinkenV[5] is group 6.
    programs[1].BlinkenV[5] = 1;
    programs[1].BlinkenB[5] = 4;
    host.db.SaveData(&programs);
    ZuordnungUebergangsProgData list;
    list[0].Uebergangsprogramm = 2;
    host.db.SaveData(&list);
    // Group 3 has green flashing stored although it also flashes amber, which is the case where
    // the box is disabled and checked at once.
    AD.GruenBlinken[2] = 1;

    TFormGruenBlinken form;
    kvtest::showActive(form);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(form.checkBox(i)->isEnabled(), i != 2 && i != 5) << i;
    EXPECT_TRUE(form.checkBox(2)->isChecked());
    EXPECT_TRUE(buttonOf(form, "ButtonOk")->hasFocus());
    EXPECT_TRUE(form.CheckGelbBlinken(5)) << "through the window, as the error list asks";
    EXPECT_FALSE(form.CheckGruen(5));
    buttonOf(form, "ButtonOk")->click();
    EXPECT_EQ(AD.GruenBlinken[2], 1);

    // Shown again, the window loads the flag that "OK" has just kept, so the clearing below starts
    // from 1.
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    boxes.expect(14402, MsgBoxAnswer::Ja);
    buttonOf(form, "ButtonClear")->click();
    buttonOf(form, "ButtonOk")->click();
    EXPECT_EQ(AD.GruenBlinken[2], 0);
}

// The list has 24 lines whatever the number of groups in use: "Gruppe", the number, the name
// in its column, and the state in a column behind the widest name.
TEST_F(GroupSwitchTest, ThePrintoutListsTwentyFourGroups)
{
    PutString10(QStringLiteral("Langer Na"), SigGrpStamm[4].Bezeichnung);
    // Six groups are in use, indexes 0 to 5. Flag 23 set below therefore must not count for
    // WasDa(), while flag 5, set later, is the last that does.
    AD.phasenzahl = 6;
    std::fill(std::begin(AD.GrpAktiv), std::end(AD.GrpAktiv), 1);
    AD.GrpAktiv[3] = 0;
    AD.GruenBlinken[23] = 1; // beyond the groups in use
    TFormAktiveGruppen aktiv;
    TFormGruenBlinken gruen;
    EXPECT_FALSE(TFormGruenBlinken::WasDa()) << "only groups in use count";
    {
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        gruen.SetKopieen(false, 1);
        gruen.Drucken(printer);
        EXPECT_TRUE(printer.texts(0).isEmpty()) << "nothing to print, nothing printed";
    }
    AD.GruenBlinken[5] = 1;
    EXPECT_TRUE(TFormGruenBlinken::WasDa());

    struct Row {
        TGruppenSchalterForm* form;
        QString headline, gruppe, ja, nein;
        const uint8_t* flags;
    };
    const Row rows[] = {
        {&aktiv, QStringLiteral("Aktive Gruppen"), QStringLiteral("Gruppe"), QStringLiteral(":  ja"),
         QStringLiteral(":  nein"), AD.GrpAktiv},
        {&gruen, QStringLiteral("Grün Blinken"), QStringLiteral("Gruppe"), QStringLiteral("ja"), QStringLiteral("nein"),
         AD.GruenBlinken},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.headline.toStdString());
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        const int W = printer.pageWidth();
        const int H = printer.pageHeight();
        row.form->SetKopieen(true, 0);
        // Calls Drucken on the derived type, so the version that class declares is the one chosen,
        // as in a direct call on the window.
        if (auto* g = dynamic_cast<TFormGruenBlinken*>(row.form))
            g->Drucken(printer);
        else
            row.form->Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u) << "0 copies print one page";
        EXPECT_TRUE(printer.findText(0, row.headline));
        const int x0 = int(W * 0.088);
        const auto ops = kvtest::ofKind(printer, 0, kvtest::DrawOp::Text);
        // Finds a text by its exact starting point. A column that is off by one pixel gives a null
        // pointer and fails the check.
        auto at = [&](int x, int y) -> const kvtest::DrawOp* {
            for (const kvtest::DrawOp& op : ops)
                if (op.from == QPoint(x, y))
                    return &op;
            return nullptr;
        };
        // The state column depends on the widest name, so all 24 names have to be measured before
        // the first row can be checked.
        int widest = 0;
        for (int g = 0; g < 24; ++g) {
            const kvtest::DrawOp* name = at(x0 + int(W * 0.062), int(H * 0.12) + g * int(H * 0.02));
            ASSERT_TRUE(name);
            widest = std::max(widest, name->textSize.width());
        }
        EXPECT_GT(widest, 0);
        for (int g = 0; g < 24; ++g) {
            SCOPED_TRACE(g + 1);
            // The start and the line step are cut to whole pixels separately, which keeps the
            // lines evenly spaced. With H = 1000 the first line is at 120 and the last at 120 + 23
            // * 20 = 580.
            const int y = int(H * 0.12) + g * int(H * 0.02);
            auto text = [&](int x) { return at(x, y) ? at(x, y)->text : QStringLiteral("<none>"); };
            EXPECT_EQ(text(x0), row.gruppe);
            EXPECT_EQ(text(x0 + int(W * 0.04)), IntToS2(g + 1));
            EXPECT_EQ(text(x0 + int(W * 0.062)), GetGrpBez12(g));
            EXPECT_EQ(text(x0 + int(W * 0.07) + widest), row.flags[g] ? row.ja : row.nein);
        }
    }
    // Two copies, a page each.
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    aktiv.SetKopieen(false, 2);
    aktiv.Drucken(printer);
    EXPECT_EQ(printer.pages().size(), 2u);
}
