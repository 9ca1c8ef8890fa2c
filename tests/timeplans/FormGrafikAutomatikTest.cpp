/*
 * Drives the plan editor TFormGrafik through its buttons, mouse clicks in the picture and keys,
 * and checks the program it then holds. A test writes the stored programs in PD, shows the form,
 * which fills the edited copies PEDIT and PE_A from them, and reads the results there. Dialogs and
 * message boxes are answered by scripts that must be queued before the click that opens them;
 * pending() at 0 proves that they came. The plan data, the dialog pointers and the current tool
 * are state shared by all steps of a test, so their order matters.
 */
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "timeplans/PlanFixture.h"

#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FZeit.h"
#include "model/ControllerTypes.h"
#include "plan/Licht.h"
#include "text/Texts.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// The editor on program 1 of programs 1, 2 and 4, 60 s; three groups of 1 s red-amber,
// 3 s amber and 5 s minimum green, 1 and 2 conflicting with 3 s each way.
class FormGrafikAutomatikTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the plan data below is laid on top of what it prepares;
        // TearDown runs in the reverse order.
        PlanFixture::SetUp();
        RecordImage::blanks(PROGBEZ);
        AD.phasenzahl = 3;
        for (int p : {0, 1, 3}) {
            AD.ProgDa[p] = 1;
            // Arrays count from 0 but programs from 1, so index 3 is program 4. Index 2 stays
            // disabled, which the clearing and copying tests rely on.
            PD[p].lfnummer = p + 1;
            PD[p].umlaufzeit = 60;
        }
        for (int g = 0; g < 3; ++g) {
            stamm(g, 1, 3);
            SigGrpStamm[g].MinGr = 5;
        }
        // Both directions are entered; group 3 gets no entry and so conflicts with neither of the
        // others.
        ZWI[0][1][0] = ZWI[0][0][1] = 3;
        // The global pointers lead to the fixture's own dialogs, so the form opens the instances
        // that the scripts answer.
        FormZeit = &zeit;
        FormClear = &clear;
        form = std::make_unique<TFormGrafik>();
    }
    void TearDown() override
    {
        // The form goes while the dialogs it uses still exist; the pointers are then cleared so
        // that they don't outlast the fixture's members.
        form.reset();
        FormZeit = nullptr;
        FormClear = nullptr;
        EO::clearOpen();
        PlanFixture::TearDown();
    }
    // Call this after the writes to PD: the form takes its edited copies when it is shown, and
    // later changes to PD don't reach them until it is hidden and shown again.
    void zeigen()
    {
        form->show();
        ASSERT_TRUE(form->isVisible());
    }
    // Turns a row and a second into picture coordinates. Rows count from 1, as group numbers do,
    // while the group index in PEDIT counts from 0: row 2 is gruenvon1[1]. The scale is read from
    // the picture each time because a new cycle length can change it.
    QPoint punkt(int r, int s) const
    {
        const TPlanBild& b = form->einblick().ansicht.Bild;
        return {b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + r * b.FZAbst + 2};
    }
    void klick(int r, int s)
    {
        // Moving first to the neighbouring pixel makes the second move a real change of position,
        // even when the last click ended on the same point. The tools follow the pointer, so the
        // move belongs before the press.
        QTest::mouseMove(&form->einblick().ansicht.Image, punkt(r, s) - QPoint(1, 0));
        QTest::mouseMove(&form->einblick().ansicht.Image, punkt(r, s));
        QTest::mousePress(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(r, s));
        QTest::mouseRelease(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(r, s));
    }
    QToolButton* werkzeug(const char* name) { return form->werkzeug(name); }
    // The time dialog answers with the button given after the seconds were typed.
    static ScriptedDialogs::Action zeitEingabe(int sekunden, int knopf)
    {
        return [sekunden, knopf](QDialog& d) {
            auto& z = static_cast<TFormZeit&>(d);
            z.findChild<QPlainTextEdit*>(QStringLiteral("MemoZeit"))->setPlainText(QString::number(sekunden));
            if (knopf == 2)
                z.Button2Click();
            else if (knopf == 3)
                z.Button3Click();
            else
                z.Button1Click();
        };
    }

    // Members are destroyed in reverse order, so the form declared last goes before both dialogs
    // even if TearDown did not run to its end.
    TFormZeit zeit;
    TFormClear clear;
    std::unique_ptr<TFormGrafik> form;
};

} // namespace

TEST_F(FormGrafikAutomatikTest, TheWholeProgramToolsAndBothIntergreenAdaptationsAreSwitchedOn)
{
    zeigen();
    for (const char* name : {"SMinSetzen", "SMinAlle", "SGuenstigerUmlauf", "SGuenstigerUmlaufHA", "SUmlaufzeit",
                             "SRotzeit", "SFuellen", "SPhasenplanVerschieben"})
        EXPECT_TRUE(werkzeug(name)->isEnabled()) << name;
    EXPECT_TRUE(kvtest::button(*form, "ButtonClear")->isEnabled());
    EXPECT_TRUE(kvtest::button(*form, "ButtonKopier")->isEnabled());
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MEntwurfLoeschen")->isEnabled());
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MEntwurfKopieren")->isEnabled());
}

TEST_F(FormGrafikAutomatikTest, AutomaticCycleByClickAndItsRefusal)
{
    // A value other than 0 is put in so that the reset to 0 by the automatic cycle can be seen.
    PD[0].ezp = 9;
    zeigen();
    werkzeug("SGuenstigerUmlauf")->click();
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 75);
    // The clicked row is the start group: green from 1 for the 5 s minimum to 6. Group 2 follows
    // after 3 s intergreen at 9 and ends at 14. With a cycle of 18, group 1 is green again at 18 +
    // 1 = 19, so the 3 s are kept across the cycle end too.
    klick(1, 10);
    EXPECT_EQ(PEDIT.gruenvon1[0], 1);
    EXPECT_EQ(PEDIT.gruenbis1[0], 6);
    EXPECT_EQ(PEDIT.gruenvon1[1], 9);
    EXPECT_EQ(PEDIT.gruenbis1[1], 14);
    EXPECT_EQ(PEDIT.gruenvon1[2], 1) << "no conflict: alongside the start group";
    EXPECT_EQ(PEDIT.umlaufzeit, 18);
    EXPECT_EQ(PEDIT.ezp, 0);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 18);
    EXPECT_TRUE(form->einblick().programm.WarAuto);
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SRueck")->isEnabled());
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 75) << "the tool stays armed";
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormGrafik_Automatik"));

    // With this value at group 3, a start from its row is refused with text 4613. The byte
    // comparison with the copy taken before proves that the refusal changes nothing in the
    // program.
    SigGrpStamm[2].KFBP = 5;
    const PD_TYP vorher = PEDIT;
    ScriptedMessageBoxes boxes;
    boxes.expect(4613, Ok);
    klick(3, 10);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(std::memcmp(&PEDIT, &vorher, sizeof PEDIT), 0);
}

TEST_F(FormGrafikAutomatikTest, HalfAutomaticByClickAndItsMessages)
{
    // The half-automatic tool builds on greens already there: group 1 has 1 to 6, so a click on
    // its own row brings only message 4612.
    gruen1(PD[0], 0, 1, 6);
    zeigen();
    werkzeug("SGuenstigerUmlaufHA")->click();
    {
        // The inner block ends this script before the next click, which must work without a
        // message.
        ScriptedMessageBoxes boxes;
        boxes.expect(4612, Ok);
        klick(1, 20);
        EXPECT_EQ(boxes.pending(), 0);
    }
    // Group 2 is added behind group 1: 6 + 3 = 9 for its start, and the cycle shrinks from 60 to
    // 18, the same as the fully automatic result.
    klick(2, 20);
    EXPECT_EQ(PEDIT.gruenvon1[1], 9);
    EXPECT_EQ(PEDIT.umlaufzeit, 18);
    EXPECT_TRUE(form->einblick().programm.WarAuto);
    // An azp other than 0 makes the tool refuse with 4614, and group 3 (index 2) stays without a
    // green.
    PEDIT.azp = 3;
    ScriptedMessageBoxes boxes;
    boxes.expect(4614, Ok);
    klick(3, 5);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(Gr1Da(&PEDIT, 2));
}

TEST_F(FormGrafikAutomatikTest, RedTimeInsertedAtTheClickedAllRedBoundary)
{
    gruen1(PD[0], 0, 10, 20);
    gruen1(PD[0], 1, 30, 40);
    zeigen();
    ScriptedDialogs dialogs;
    // The dialog only sets the amount and arms the tool; the cycle changes with the click in the
    // picture.
    dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(5, 2));
    werkzeug("SRotzeit")->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 42);
    EXPECT_EQ(form->einblick().werkzeug.RotAnders, 5);
    klick(1, 15); // inside a green: no all-red boundary
    EXPECT_EQ(PEDIT.umlaufzeit, 60);
    // Second 25 lies between the greens 10 to 20 and 30 to 40. The 5 s go in there: what comes
    // before stays, what comes after moves, so 30 becomes 35 and the cycle 65. The earlier refused
    // click left the tool armed; this successful one releases it.
    klick(1, 25);
    EXPECT_EQ(PEDIT.umlaufzeit, 65);
    EXPECT_EQ(PEDIT.gruenvon1[0], 10);
    EXPECT_EQ(PEDIT.gruenvon1[1], 35);
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 0);
    EXPECT_FALSE(werkzeug("SRotzeit")->isChecked());
}

// A red time refused at the clicked second says why in the status line: the second is not
// all red, or the plan's intergreens are violated elsewhere, with the pairs to mend first.
TEST_F(FormGrafikAutomatikTest, ARefusedRedTimeSaysWhy)
{
    gruen1(PD[0], 0, 10, 20);
    gruen1(PD[0], 1, 22, 40);
    // The 3 s from SetUp are wiped so that the single pair set below is the only intergreen in the
    // plan.
    RecordImage::zero(ZWI);
    ZWI[0][0][1] = ZWI[0][1][0] = 5; // group 2 comes 2 s after group 1 where 5 s are needed
    zeigen();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(5, 2));
    werkzeug("SRotzeit")->click();
    ASSERT_EQ(dialogs.pending(), 0);
    // The label is read anew at each call, since each refused click writes its own reason.
    const auto status = [this] { return kvtest::child<QLabel>(*form, "LabelStatus")->text(); };
    klick(1, 15);
    EXPECT_EQ(PEDIT.umlaufzeit, 60);
    EXPECT_TRUE(status().contains(QStringLiteral("alle Gruppen Rot"))) << status().toStdString();
    klick(1, 50); // all red, yet the plan's pair 1 / 2 is short
    EXPECT_EQ(PEDIT.umlaufzeit, 60);
    EXPECT_TRUE(status().contains(QStringLiteral("Zwischenzeiten des Plans sind verletzt: Feindlich: 1"))
                && status().contains(QStringLiteral("/ 2")))
        << status().toStdString();
    QApplication::processEvents();
    kvtest::saveWindowScreenshot(form.get(), QStringLiteral("FormGrafikRotzeitAbgelehnt"));
}

TEST_F(FormGrafikAutomatikTest, CycleLengthenedByTheDialogOrRefusedBeyondTheLimit)
{
    // A green from 0 to the cycle length is permanent, so its end has to grow with the cycle: 60 +
    // 20 = 80.
    gruen1(PD[0], 0, 0, 60);
    zeigen();
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(20, 2));
        werkzeug("SUmlaufzeit")->click();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(PEDIT.umlaufzeit, 80);
    EXPECT_EQ(PEDIT.gruenbis1[0], 80) << "permanent green stays permanent";
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 80);
    EXPECT_FALSE(werkzeug("SUmlaufzeit")->isChecked());

    // For this controller type 230 + 11 = 241 s is too long: message 4508 appears and the 230 s
    // remain.
    AGD.ATyp = ATypKSL48;
    PEDIT.umlaufzeit = 230;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(11, 2));
    ScriptedMessageBoxes boxes;
    boxes.expect(4508, Ok);
    werkzeug("SUmlaufzeit")->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(PEDIT.umlaufzeit, 230);
}

TEST_F(FormGrafikAutomatikTest, PlanShiftedThroughTheDialog)
{
    gruen1(PD[0], 0, 50, 58);
    PD[0].ezp = 55;
    zeigen();
    ScriptedDialogs dialogs;
    // The answers are used in this order: the first dialog is cancelled and must leave the plan
    // alone, the second shifts it by 5 s.
    dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(5, 1)).expect(QStringLiteral("FormZeit"), zeitEingabe(5, 3));
    werkzeug("SPhasenplanVerschieben")->click();
    EXPECT_EQ(PEDIT.gruenvon1[0], 50) << "cancelled";
    werkzeug("SPhasenplanVerschieben")->click();
    EXPECT_EQ(dialogs.pending(), 0);
    // All times move by 5 s and wrap at the cycle of 60: 50 becomes 55, 58 becomes 63 - 60 = 3,
    // and ezp 55 becomes 60, which is stored as 0.
    EXPECT_EQ(PEDIT.gruenvon1[0], 55);
    EXPECT_EQ(PEDIT.gruenbis1[0], 3);
    EXPECT_EQ(PEDIT.ezp, 0);
    // The picture after the shift is the one a fresh drawing of the shifted plan gives: no
    // label or arrow of the old switching times stays.
    const QImage verschoben = form->einblick().ansicht.Image.Picture.copy();
    form->FBild();
    EXPECT_TRUE(verschoben == form->einblick().ansicht.Image.Picture) << "the picture keeps traces of the plan before the shift";
}

// The legend's fields widen with their captions; beside a short cycle the picture is still
// as wide as the legend, so its last entries (green flashing, alternate flashing, pilot
// tone) are on screen.
TEST_F(FormGrafikAutomatikTest, TheLegendIsShownToItsLastEntryBesideAShortCycle)
{
    for (int umlauf : {20, 60}) {
        SCOPED_TRACE(umlauf);
        // Each pass gets a new form, so the picture width of one cycle length cannot carry over to
        // the next.
        form = std::make_unique<TFormGrafik>();
        PD[0].umlaufzeit = umlauf;
        zeigen();
        const TPlanBild& b = form->einblick().ansicht.Bild;
        const QImage& bild = form->einblick().ansicht.Image.Picture;
        // The right edge of the legend is found as the rightmost pixel that is not white in the
        // top two row heights. If nothing were drawn it would stay 0 and fail the first check
        // below.
        int rechts = 0;
        for (int y = 0; y < 2 * b.FZAbst; ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                if (bild.pixelColor(x, y) != QColor(Qt::white))
                    rechts = std::max(rechts, x);
            }
        }
        EXPECT_GT(rechts, b.x0() + umlauf * b.FPpS) << "the legend reaches beyond the plan";
        // The picture may be wider than the widget that shows it, so the widget's width is the
        // limit that counts.
        EXPECT_LT(rechts, form->einblick().ansicht.Image.width()) << "the legend's last entry lies outside the picture";
        if (umlauf == 20) {
            EXPECT_TRUE(bild.copy(0, 0, form->einblick().ansicht.Image.width(), 2 * b.FZAbst)
                            .save(QStringLiteral(KV_SCREENSHOT_DIR "/FormGrafikLegende.png")));
        }
        form->hide();
    }
}

TEST_F(FormGrafikAutomatikTest, ClearingOneOrAllProgramsAndTheQuestionWithOneProgram)
{
    gruen1(PD[0], 0, 10, 20);
    gruen1(PD[1], 0, 10, 20);
    gruen1(PD[2], 0, 10, 20);
    // Program 3 is disabled but holds a green and a cycle, so that clearing all programs has
    // something to remove there.
    PD[2].umlaufzeit = 70;
    zeigen();
    form->einblick().programm.WarAuto = true;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [](QDialog& d) {
            auto& c = static_cast<TFormClear&>(d);
            // The dialog offers two choices: the program being edited and all programs. The first
            // run takes the former, the second the latter.
            ASSERT_EQ(c.items().size(), 2);
            EXPECT_EQ(c.items()[0]->text(), QStringLiteral("Programm 1"));
            EXPECT_EQ(c.items()[1]->text(), LoadStr(4545));
            c.items()[0]->setChecked(true);
            c.ButtonOkClick();
        });
        kvtest::button(*form, "ButtonClear")->click();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_FALSE(Gr1Da(&PEDIT, 0));
    // A cleared program that is enabled doesn't end with a cycle of 0 but with the default one.
    EXPECT_EQ(PEDIT.umlaufzeit, GetDefUmlauf());
    EXPECT_TRUE(Gr1Da(&PE_A[1], 0)) << "the other programs stay";
    EXPECT_TRUE(form->einblick().programm.WarAuto);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [](QDialog& d) {
            auto& c = static_cast<TFormClear&>(d);
            c.items()[1]->setChecked(true);
            c.ButtonOkClick();
        });
        kvtest::button(*form, "ButtonClear")->click();
    }
    EXPECT_FALSE(Gr1Da(&PE_A[1], 0));
    EXPECT_FALSE(Gr1Da(&PE_A[2], 0));
    EXPECT_EQ(PE_A[2].umlaufzeit, 0) << "a disabled program gets no cycle";
    EXPECT_EQ(PE_A[2].lfnummer, 3);
    // Clearing everything also brings PE_AV level with PE_A and drops WarAuto, which clearing a
    // single program leaves set.
    EXPECT_EQ(std::memcmp(PE_AV, PE_A, sizeof PE_A), 0);
    EXPECT_FALSE(form->einblick().programm.WarAuto);

    form->hide();
    // With program 1 alone enabled there is nothing to choose, so a plain question replaces the
    // dialog. The form is hidden before and shown again after the change so that it takes over the
    // new data.
    AD.ProgDa[1] = AD.ProgDa[3] = 0;
    gruen1(PD[0], 0, 10, 20);
    zeigen();
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Programm 1 löschen ?"), Nein).expectText(QStringLiteral("Programm 1 löschen ?"), Ja);
    kvtest::child<QAction>(*form, "MEntwurfLoeschen")->trigger();
    EXPECT_TRUE(Gr1Da(&PEDIT, 0));
    kvtest::child<QAction>(*form, "MEntwurfLoeschen")->trigger();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(Gr1Da(&PEDIT, 0));
}

TEST_F(FormGrafikAutomatikTest, CopyOffersEnabledProgramsAndKeepsTheTargetsForcedValues)
{
    gruen1(PD[0], 0, 10, 20);
    PD[0].ezp = 60; // the cycle end is stored as 0
    // Source and target get different forced values, 5 and 40, so the check below can tell whether
    // the target kept its own.
    PD[0].zwangmin = 5;
    PD[3].zwangallrot = 1;
    PD[3].zwangmin = 40;
    AGD.ATyp = ATypNurPlanung;
    zeigen();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormCopy"), [](QDialog& d) {
        auto& c = static_cast<TFormCopy&>(d);
        EXPECT_EQ(c.windowTitle(), QStringLiteral(" Programm 1 nach:"));
        QListWidget* list = c.listBox();
        // Program 1 is missing from the list as the source and program 3 because it is disabled;
        // entry 1 is therefore program 4, index 3.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Programm 2"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Programm 4"));
        list->item(1)->setSelected(true);
        c.findChild<QPushButton*>(QStringLiteral("ButtonKopiere"))->click();
    });
    kvtest::button(*form, "ButtonKopier")->click();
    EXPECT_EQ(dialogs.pending(), 0);
    // The plan times come from program 1, while the number and the forced values remain those of
    // program 4.
    EXPECT_EQ(PE_A[3].gruenbis1[0], 20);
    EXPECT_EQ(PE_A[3].ezp, 0);
    EXPECT_EQ(PE_A[3].lfnummer, 4);
    EXPECT_EQ(PE_A[3].zwangallrot, 1);
    EXPECT_EQ(PE_A[3].zwangmin, 40);
    EXPECT_FALSE(Gr1Da(&PE_A[1], 0));
}

TEST_F(FormGrafikAutomatikTest, FillFlagsRowsWithIntervalsOnly)
{
    AutoFuell = 0;
    gruen1(PD[0], 1, 10, 20);
    zeigen();
    // Row 1 has a flag but no interval, row 2 an interval but no flag. The tool only adds: row 2
    // gains its flag, row 1 keeps it, and row 3 without either stays unset.
    form->einblick().ansicht.Bild.Fuellen[0] = true;
    form->einblick().ansicht.Bild.Fuellen[1] = false;
    form->werkzeug("SFuellen")->click();
    EXPECT_TRUE(form->einblick().ansicht.Bild.Fuellen[0]) << "no flag is cleared";
    EXPECT_TRUE(form->einblick().ansicht.Bild.Fuellen[1]);
    EXPECT_FALSE(form->einblick().ansicht.Bild.Fuellen[2]);
    // With AutoFuell on, the same click leaves the flag of row 2 unset although the row has an
    // interval.
    AutoFuell = 1;
    form->einblick().ansicht.Bild.Fuellen[1] = false;
    form->werkzeug("SFuellen")->click();
    EXPECT_FALSE(form->einblick().ansicht.Bild.Fuellen[1]);
}

TEST_F(FormGrafikAutomatikTest, RemovingTheWholeCycleOrMoreIsRefused)
{
    gruen1(PD[0], 0, 10, 20);
    zeigen();
    // Both the exact cycle length and a larger amount are tried; each must release the tool at
    // once, without waiting for a click in the picture.
    for (int sekunden : {60, 75}) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(sekunden, 3));
        werkzeug("SRotzeit")->click();
        EXPECT_EQ(dialogs.pending(), 0) << sekunden;
        EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 0) << sekunden;
        EXPECT_FALSE(werkzeug("SRotzeit")->isChecked()) << sekunden;
        EXPECT_EQ(PEDIT.umlaufzeit, 60) << sekunden;
    }
    ScriptedDialogs dialogs;
    // 60 - 59 leaves 1 s, the largest amount that is still accepted here; the minus sign in
    // RotAnders marks a removal.
    dialogs.expect(QStringLiteral("FormZeit"), zeitEingabe(59, 3));
    werkzeug("SRotzeit")->click();
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 42) << "one second is left";
    EXPECT_EQ(form->einblick().werkzeug.RotAnders, -59);
}

TEST_F(FormGrafikAutomatikTest, OneGroupAdaptedToTheMinimumIntergreenByTwoClicks)
{
    gruen1(PD[0], 0, 1, 11);
    gruen1(PD[0], 1, 20, 30);
    zeigen();
    werkzeug("SMinSetzen")->click();
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 41);
    // The first click picks the green whose end, 11, the intergreen is counted from. ZVon turns
    // false while the tool waits for the target.
    klick(1, 5); // the source green
    EXPECT_FALSE(form->einblick().werkzeug.ZVon);
    EXPECT_EQ(form->einblick().werkzeug.MinAlle.GEndeQG, 11);
    // Merely hovering over the target already tries the move; the cursor and the label show its
    // outcome before the click.
    QTest::mouseMove(&form->einblick().ansicht.Image, punkt(2, 25));
    EXPECT_FALSE(form->einblick().werkzeug.ShowFehlerCursor) << "the trial over the target plans a move";
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelFunktion1")->text(), LoadStr(4507));
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormGrafik_MinZwischenzeit"));
    // The target starts at 11 + 3 = 14 instead of 20. Its green keeps its 10 s and so ends at 24,
    // and the cycle is untouched.
    klick(2, 25);
    EXPECT_EQ(PEDIT.gruenvon1[1], 14);
    EXPECT_EQ(PEDIT.gruenbis1[1], 24);
    EXPECT_EQ(PEDIT.umlaufzeit, 60);
    EXPECT_TRUE(form->einblick().werkzeug.ZVon) << "back to the first click";
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 41) << "the tool stays armed";
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SRueck")->isEnabled());

    // The refusals leave the program as it was and the tool at its first click.
    struct Fall {
        int ziel, s;
        int text;
        int antwort;
    };
    // These cases build on the move above: group 2 is now green from 14 to 24, so second 18 hits
    // it, and its start is already the earliest one allowed.
    const Fall faelle[] = {
        {1, 5, 4431, Ok},   // the source row itself
        {2, 18, 4433, Ok},  // already at the minimum: the place is not allowed
        {3, 25, 4432, Nein}, // does not conflict
    };
    for (const Fall& f : faelle) {
        const PD_TYP vorher = PEDIT;
        // Each refusal throws the tool back to its first click, so the source has to be picked
        // again for every case.
        klick(1, 5);
        ScriptedMessageBoxes boxes;
        boxes.expect(f.text, f.antwort);
        klick(f.ziel, f.s);
        EXPECT_EQ(boxes.pending(), 0) << f.text;
        EXPECT_EQ(std::memcmp(&PEDIT, &vorher, sizeof PEDIT), 0) << f.text;
        EXPECT_TRUE(form->einblick().werkzeug.ZVon) << f.text;
        // Back at 0, the number shows that no group from the abandoned move is carried into the
        // next case.
        EXPECT_EQ(form->einblick().schwebend.Edit.Grp.Nr, 0) << f.text;
    }
}

TEST_F(FormGrafikAutomatikTest, OneGroupAdaptationShortensTheCycleOrRefusesBeforeSecondZero)
{
    // Group 2 starts at 1, which is 61 counted from group 1's end at 50: 11 s where 3 are enough.
    // It cannot move ahead of second 0, so only a shorter cycle could bring it closer, and group
    // 3's green up to 60 blocks that.
    gruen1(PD[0], 0, 40, 50);
    gruen1(PD[0], 1, 1, 11);
    gruen1(PD[0], 2, 45, 60);
    zeigen();
    werkzeug("SMinSetzen")->click();
    {
        const PD_TYP vorher = PEDIT;
        klick(1, 45);
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Umlaufzeit hinter Gruppe 1\r\nkürzen ist nicht möglich."), Ok);
        klick(2, 5);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(std::memcmp(&PEDIT, &vorher, sizeof PEDIT), 0);
    }
    // With group 3 ending at 57 there is room. Three seconds after 50 would need a cycle of 52, as
    // 52 + 1 = 53, but the green up to 57 stops the cut there.
    PEDIT.gruenbis1[2] = 57;
    PEDIT.Dehnpunkt[0][2] = 58;
    klick(1, 45);
    ScriptedMessageBoxes boxes;
    // The two messages must come in this order for a single click on the target.
    boxes.expect(4434, Ok).expect(4435, Ok);
    klick(2, 5);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(PEDIT.umlaufzeit, 57);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 57);
    EXPECT_EQ(PEDIT.Dehnpunkt[0][2], 0) << "a point behind the new cycle is deleted";
}

// Program 1 of a four-group set from the keyboard alone: Space arms the automatic cycle on its
// button, Tab brings the picture with its cursor, the arrows choose the start group's row and
// Return starts the cycle there, as a click on that row does; Tab and Return on "Ok" store it.
TEST_F(FormGrafikAutomatikTest, AutomaticCycleOfFourGroupsFromTheKeyboardAlone)
{
    // Four groups are used with program 1 alone enabled. Group 4 conflicts with group 3 by 4 s and
    // with group 1 by 2 s, so the cycle depends on the row it is started from.
    AD.phasenzahl = 4;
    AD.ProgDa[1] = AD.ProgDa[3] = 0;
    stamm(3, 1, 3);
    SigGrpStamm[3].MinGr = 5;
    ZWI[0][3][2] = ZWI[0][2][3] = 4;
    ZWI[0][3][0] = ZWI[0][0][3] = 2;

    // The same cycle started by a click on the last row, for comparison.
    zeigen();
    werkzeug("SGuenstigerUmlauf")->click();
    klick(4, 10);
    const PD_TYP perKlick = PEDIT;
    ASSERT_EQ(PEDIT.gruenvon1[3], 1) << "the start group begins the cycle";
    form->ButtonAbbruchClick();
    ASSERT_FALSE(form->isVisible());
    // The cancelled result is wiped from PEDIT so that the comparison below cannot pass on what
    // the click left behind.
    RecordImage::zero(PEDIT);

    form->show();
    form->activateWindow();
    // Keys go to the widget with the focus, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto taste = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const auto tabBis = [&taste](QWidget* ziel) {
        // The limit of 200 ends the search if the target cannot be reached by Tab; the caller then
        // fails instead of hanging.
        for (int i = 0; i < 200 && QApplication::focusWidget() != ziel; ++i)
            taste(Qt::Key_Tab);
        return QApplication::focusWidget() == ziel;
    };
    ASSERT_TRUE(tabBis(werkzeug("SGuenstigerUmlauf")));
    taste(Qt::Key_Space);
    ASSERT_EQ(form->einblick().werkzeug.ZFunktion, 75);
    TPlanImage& bild = form->einblick().ansicht.Image;
    ASSERT_TRUE(tabBis(&bild));
    EXPECT_EQ(form->tastZeile(), 1);
    // Past the last row the cursor stays on it.
    for (int i = 0; i < 5; ++i)
        taste(Qt::Key_Down);
    // One step right puts the cursor on second 1, while the click was at second 10. The programs
    // still have to match, because the row alone decides the start group.
    taste(Qt::Key_Right);
    EXPECT_EQ(form->tastZeile(), 4);
    EXPECT_EQ(form->tastSekunde(), 1);
    EXPECT_EQ(form->einblick().werkzeug.YS, 4) << "the tracking stands at the cursor";
    EXPECT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible()) << "the panel tells of the cursor";
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelGruppe")->text(), QStringLiteral("4"));
    EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelPosition")->text(), QStringLiteral("1"));
    taste(Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << "Return in the picture is its click, not the window's Ok";
    // All bytes are compared, not just the greens, so a field that the keyboard path set
    // differently would show.
    EXPECT_EQ(std::memcmp(&PEDIT, &perKlick, sizeof PEDIT), 0) << "the same program as by the click";
    EXPECT_EQ(PEDIT.umlaufzeit, perKlick.umlaufzeit);
    EXPECT_LE(form->tastSekunde(), form->einblick().ansicht.Bild.FLLS) << "the cursor stays within the new cycle";

    // The cursor frame shows in the picture while it has the focus.
    const QRect rahmen = bild.cursor();
    // grab() paints the widget as it is on screen, cursor frame included; the frame's place is
    // kept to look at the same pixel again once the focus has moved on.
    const QImage sicht = bild.grab().toImage();
    EXPECT_EQ(sicht.pixelColor(rahmen.topLeft()), QColor(Qt::black));
    kvtest::saveWindowScreenshot(form.get(), QStringLiteral("FormGrafikTastaturCursor"));

    ScriptedMessageBoxes boxes;
    boxes.expect(4620, Ok);
    ASSERT_TRUE(tabBis(kvtest::button(*form, "ButtonOk")));
    EXPECT_TRUE(bild.grab().toImage().pixelColor(rahmen.topLeft()) != QColor(Qt::black))
        << "without the focus the picture shows no cursor";
    taste(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes.pending(), 0);
    // Up to here the result was in the edited copy; Ok, with message 4620 acknowledged, writes it
    // to PD.
    EXPECT_EQ(std::memcmp(&PD[0], &perKlick, sizeof PD[0]), 0) << "Ok stored program 1";
}
