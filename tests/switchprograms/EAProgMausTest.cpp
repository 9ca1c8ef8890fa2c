// The mouse editing of the interval editor: the pointer mapped to a cell, drawing, shifting
// and changing intervals in two clicks, the one-click group tools, the refusals on the first
// click, the duration tools through the seconds dialog, and the position line.

#include "SwitchEditorFixture.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FZeit.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "switchprograms/ProgMaus.h"
#include "switchprograms/Varianten.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace MsgBoxAnswer;

// Program 1 of 30 s: group 1 red 0..10 and green 15..25, group 2 empty.
class EAProgMausTest : public kvtest::SwitchEditorTest {
protected:
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        EP_P[0].Dauer = 30;
        rot(EP_P[0], 0, 0, 10);
        gruen(EP_P[0], 0, 15, 25);
        EP_P[1].Dauer = 12;
        zeit = std::make_unique<TFormZeit>();
        FormZeit = zeit.get();
    }
    void TearDown() override
    {
        if (form)
            form->hide();
        form.reset();
        FormZeit = nullptr;
        zeit.reset();
        EditorOpeners::clearOpen();
        SwitchEditorTest::TearDown();
    }
    template <typename Form = TFormEinProg>
    TFormEAProg& zeige(int planTyp = 101)
    {
        form = std::make_unique<Form>();
        form->SetPlanTyp(planTyp);
        form->show();
        return *form;
    }
    // The pixel of second t, counted from the program's start, on the upper or lower half of
    // group row g (from 1).
    QPoint punkt(int g, int t, bool oben = true) const
    {
        const TEAProgBild& b = form->Bild;
        const int y = 3 * b.FZAbst + b.FDick / 4 + g * b.FZAbst + (oben ? 2 : b.FZAbst * 3 / 4);
        return {5 * b.FZAbst + b.XOffset + t * b.FPpS, y};
    }
    // A pointer passes the pixel before its target, as a hand does: a move to where the
    // pointer already is arrives nowhere.
    void zu(int g, int t)
    {
        QTest::mouseMove(form->Image, punkt(g, t) - QPoint(1, 0));
        QTest::mouseMove(form->Image, punkt(g, t));
    }
    void klick(int g, int t, Qt::MouseButton button = Qt::LeftButton)
    {
        zu(g, t);
        QTest::mouseClick(form->Image, button, {}, punkt(g, t));
    }
    int undoSaetze() const { return form->Undo.SpNum; }
    Qt::CursorShape cursor() const { return form->Image->cursor().shape(); }
    // Answers the seconds dialog with the value and the button (2 or 3).
    void zeitAntwort(kvtest::ScriptedDialogs& d, int wert, int button)
    {
        d.expect(QStringLiteral("FormZeit"), [wert, button](QDialog& dialog) {
            auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoZeit"));
            memo->setPlainText(QString::number(wert));
            dialog.findChild<QPushButton*>(button == 2 ? QStringLiteral("Button2") : QStringLiteral("Button3"))->click();
        });
    }

    std::unique_ptr<TFormEAProg> form;
    std::unique_ptr<TFormZeit> zeit;
};

TEST(ProgMausLage, PointerToSecondAndRow)
{
    // Pitch 32, 10 pixels a second: the axis starts at x 160.
    const struct {
        int x;
        int s;
    } sekunden[] = {{160, 0}, {164, 0}, {165, 0}, {166, 1}, {210, 5}, {215, 5}, {216, 6}, {150, -1}, {155, 0}, {156, 0}};
    for (const auto& c : sekunden)
        EXPECT_EQ(ProgMaus::plotSekunde(c.x, 32, 10), c.s) << "x " << c.x << (c.x == 215 || c.x == 165 ? " (exactly half)" : "");
    // Bar 16: row g starts at y 3 * 32 + 4 + 32 g; its upper half ends 14 pixels below.
    const struct {
        int y;
        int ys;
        bool oben;
    } zeilen[] = {{100, 0, true}, {131, 0, false}, {132, 1, true}, {145, 1, true}, {146, 1, false}, {163, 1, false}, {164, 2, true}};
    for (const auto& c : zeilen) {
        const ProgMaus::Zeile z = ProgMaus::zeile(c.y, 32, 16);
        EXPECT_EQ(z.YS, c.ys) << "y " << c.y;
        EXPECT_EQ(z.YOben, c.oben) << "y " << c.y;
    }
}

TEST_F(EAProgMausTest, TheCellUnderThePointerAndThePanelFollowingIt)
{
    TFormEAProg& f = zeige();
    f.SGruen->click();
    const struct {
        const char* name;
        int g, t;
        int xs, ys;
        bool editierbar;
    } rows[] = {{"inside", 2, 3, 3, 2, true},     {"the end second", 1, 30, 30, 1, true},
                {"past the end", 1, 31, 31, 1, false}, {"below the groups", 3, 5, 5, 3, false},
                {"above the rows", 0, 5, 5, 0, false}};
    for (const auto& r : rows) {
        zu(r.g, r.t);
        EXPECT_EQ(f.XS, r.xs) << r.name;
        EXPECT_EQ(f.YS, r.ys) << r.name;
        EXPECT_EQ(f.ZulBereich, r.editierbar) << r.name;
        EXPECT_EQ(f.PanelInfo->isVisible(), r.editierbar) << r.name;
    }
    zu(2, 3);
    EXPECT_EQ(f.Info.LabelFunktion1->text(), QStringLiteral("Grün"));
    EXPECT_EQ(f.Info.LabelFunktion2->text(), QStringLiteral("Von 3"));
    EXPECT_EQ(f.Info.LabelGruppe->text(), QStringLiteral("2"));
    EXPECT_EQ(f.PanelInfo->pos(), QPoint(punkt(2, 3).x(), punkt(2, 3).y() + 3 * f.Bild.FDick / 2));

    // A move over the panel itself arrives in the panel's coordinates and is taken back.
    const int panelX = f.PanelInfo->x();
    QTest::mouseMove(f.PanelInfo, QPoint(2, 2));
    EXPECT_EQ(f.XM, panelX + 2);
    EXPECT_TRUE(f.PanelInfo->isVisible());

    // While the weekly switching points are shown the panel stays hidden.
    EditorOpeners::setOpen(EditorOpeners::FSchalt, true);
    zu(2, 4);
    EXPECT_FALSE(f.PanelInfo->isVisible());
    EditorOpeners::setOpen(EditorOpeners::FSchalt, false);
}

TEST_F(EAProgMausTest, DrawingAnIntervalPreviewsThenCommitsWithOneUndoRecord)
{
    TFormEAProg& f = zeige();
    const int vorher = undoSaetze();
    f.SGruen->click();
    klick(2, 3);
    EXPECT_FALSE(f.ZVon);
    zu(2, 8);
    EXPECT_EQ(f.PWork.GruenV[1], 3) << "the preview draws into the drag copy";
    EXPECT_EQ(f.PWork.GruenB[1], 8);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 0) << "not yet into the working copy";
    EXPECT_EQ(f.Info.LabelFunktion1->text(), QStringLiteral("Grün (5)"));
    EXPECT_EQ(f.Info.LabelFunktion2->text(), QStringLiteral("Von 3  bis 8"));
    zu(1, 9);
    EXPECT_FALSE(f.ZulBereich) << "another row waits for nothing";
    klick(2, 8);
    EXPECT_TRUE(f.ZVon);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[1], 3);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 8);
    EXPECT_EQ(undoSaetze(), vorher + 1);
    EXPECT_TRUE(f.SGruen->isChecked()) << "the tool stays chosen";

    // Red whose second click lands on its first second stores nothing, but is an edit.
    f.SRot->click();
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 8) << "choosing a tool leaves the finished green alone";
    klick(2, 12);
    klick(2, 12);
    EXPECT_EQ(f.Satz.EAP_EDIT.RotV[1], 0);
    EXPECT_EQ(f.Satz.EAP_EDIT.RotB[1], 0);
    EXPECT_EQ(undoSaetze(), vorher + 2);

    // A start where the group already has its green is refused with the no-entry cursor.
    f.SGruen->click();
    zu(1, 27);
    EXPECT_TRUE(f.ShowFehlerCursor);
    EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
    klick(1, 27);
    EXPECT_TRUE(f.ZVon) << "the click at a refused place is ignored";
}

TEST_F(EAProgMausTest, TheRightButtonDoesNothingAndThePositionLineClickActsOnTheCell)
{
    TFormEAProg& f = zeige();
    f.SGruen->click();
    klick(2, 5);
    zu(2, 9);
    const int linie = f.PanelPos->x();
    const int anzPos = f.AnzPos;
    QTest::mouseClick(f.Image, Qt::RightButton, {}, punkt(2, 9));
    EXPECT_FALSE(f.ZVon) << "still waiting for the second click";
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 0);
    QTest::mouseClick(f.Image, Qt::RightButton, {}, punkt(2, 12));
    EXPECT_EQ(f.AnzPos, anzPos) << "not even the position line moves";
    EXPECT_EQ(f.PanelPos->x(), linie);

    // A click on the position line arrives at its own x 0, left of the axis: the line stays
    // and the click acts on the cell of the last move.
    zu(2, 9);
    const int amEnde = f.PanelPos->x();
    QTest::mouseClick(f.PanelPos, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(f.PanelPos->x(), amEnde);
    EXPECT_TRUE(f.ZVon);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[1], 5);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 9);

    // A fast second press arrives as a double click and is a press like any other.
    f.SRot->click();
    zu(2, 20);
    QMouseEvent doppel(QEvent::MouseButtonDblClick, punkt(2, 20), f.Image->mapToGlobal(punkt(2, 20)), Qt::LeftButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(f.Image, &doppel);
    EXPECT_FALSE(f.ZVon) << "the double click started the red";
    EXPECT_EQ(f.Grp.Von, 20);
}

TEST_F(EAProgMausTest, ATimeChangeGrabsAnIntervalOnlyWithinASecondOfAnEnd)
{
    TFormEAProg& f = zeige();
    f.SZeitAendern->click();
    const struct {
        int t;
        bool greift;
    } rows[] = {{14, false}, {15, true}, {16, true}, {17, false}, {20, false}, {24, true}, {25, true}};
    for (const auto& r : rows) {
        zu(1, r.t);
        EXPECT_EQ(!f.ShowFehlerCursor, r.greift) << "second " << r.t;
    }
    const int vorher = undoSaetze();
    zu(1, 25);
    klick(1, 25);
    EXPECT_EQ(cursor(), Qt::SplitHCursor);
    zu(1, 27);
    EXPECT_EQ(f.Info.LabelFunktion1->text(), QStringLiteral("Zeit Ändern (12)"));
    klick(1, 27);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[0], 15);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[0], 27);
    EXPECT_EQ(undoSaetze(), vorher + 1);
}

TEST_F(EAProgMausTest, InsertingACopiedGroupFollowsTheKindClasses)
{
    TFormEAProg& f = zeige();
    f.SGrpEinfuegen->click();
    zu(2, 5);
    EXPECT_EQ(cursor(), Qt::ForbiddenCursor) << "nothing copied yet";

    const struct {
        const char* name;
        int quelle, ziel;
        int ziel1;
        bool erlaubt;
    } rows[] = {{"into itself", 0, 0, 1, false}, {"tactile into plain", 6, 0, 2, false},
                {"flasher into flasher", 7, 7, 2, true}, {"flasher into tactile", 7, 6, 2, false},
                {"acknowledgement into auxiliary input", 8, 12, 2, true}, {"plain into auxiliary", 3, 5, 2, true}};
    for (const auto& r : rows) {
        SigGrpStamm[0].KFBP = 0;
        f.SGrpKopieren->click();
        klick(1, 5);
        EXPECT_EQ(f.KopieDa, 1) << r.name;
        EXPECT_FALSE(f.SGrpKopieren->isChecked()) << r.name;
        SigGrpStamm[0].KFBP = r.quelle;
        SigGrpStamm[1].KFBP = r.ziel;
        f.SGrpEinfuegen->click();
        zu(r.ziel1, 5);
        EXPECT_EQ(f.ShowFehlerCursor, !r.erlaubt) << r.name;
        EXPECT_EQ(cursor(), r.erlaubt ? Qt::BusyCursor : Qt::ForbiddenCursor) << r.name;
        f.AlleFunktionenAus();
    }
    // Green flashing on one side only is refused too.
    SigGrpStamm[0].KFBP = SigGrpStamm[1].KFBP = 0;
    AD.GruenBlinken[0] = 1;
    f.SGrpEinfuegen->click();
    zu(2, 5);
    EXPECT_TRUE(f.ShowFehlerCursor);
    AD.GruenBlinken[0] = 0;
    f.AlleFunktionenAus();

    const int vorher = undoSaetze();
    f.SGrpEinfuegen->click();
    klick(2, 5);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[1], 15);
    EXPECT_EQ(f.Satz.EAP_EDIT.RotB[1], 10);
    EXPECT_EQ(undoSaetze(), vorher + 1);
    EXPECT_EQ(f.KopieDa, 1) << "the copy can be inserted again";

    // Over a group with data the overwrite question decides.
    f.Satz.EAP_EDIT.GruenB[1] = 20;
    f.SGrpEinfuegen->click();
    boxes.expect(3342, Nein);
    klick(2, 5);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 20);
    EXPECT_TRUE(f.SGrpEinfuegen->isChecked()) << "after no the tool stays chosen";
    EXPECT_EQ(undoSaetze(), vorher + 1);
}

TEST_F(EAProgMausTest, FirstClickRefusalsByGroupKind)
{
    TFormEAProg& f = zeige();
    const struct {
        const char* name;
        int kind;
        bool gruenBlinken;
        QToolButton* TFormEAProg::*knopf;
        int text;
        bool werkzeugBleibt;
    } rows[] = {{"green on an auxiliary signal without minimum green", 5, false, &TFormEAProg::SGruen, 3394, false},
                {"flasher on an acknowledgement signal", 9, false, &TFormEAProg::SWechselblinker, 3395, false},
                {"red on an alternating flasher", 7, false, &TFormEAProg::SRot, 3396, false},
                {"deleting an auxiliary input", 19, false, &TFormEAProg::SGrpLoeschen, 3396, false},
                {"amber flashing with green flashing", 0, true, &TFormEAProg::SGelbblinken, 3397, false},
                {"flasher on a group not declared as one", 0, false, &TFormEAProg::SWechselblinker, 3398, true}};
    for (const auto& r : rows) {
        SigGrpStamm[1].KFBP = r.kind;
        AD.GruenBlinken[1] = r.gruenBlinken ? 1 : 0;
        const EAP_TYP vorher = f.Satz.EAP_EDIT;
        QToolButton* b = f.*r.knopf;
        b->setEnabled(true);
        b->click();
        zu(2, 3);
        boxes.expect(r.text, Ok);
        klick(2, 3);
        EXPECT_EQ(boxes.pending(), 0) << r.name;
        EXPECT_TRUE(f.ZVon) << r.name;
        EXPECT_EQ(std::memcmp(&vorher, &f.Satz.EAP_EDIT, sizeof vorher), 0) << r.name;
        EXPECT_EQ(b->isChecked(), r.werkzeugBleibt) << r.name;
        EXPECT_FALSE(f.PanelInfo->isVisible() && !r.werkzeugBleibt) << r.name;
        f.AlleFunktionenAus();
    }
}

TEST_F(EAProgMausTest, DurationIncreaseLimitsAndOneUndoRecordEach)
{
    const struct {
        const char* name;
        int version;
        int dauer, um;
        int text; // 3361 done, else the refusal
    } rows[] = {{"230 + 11 beyond 240 without 12 programs", 9, 230, 11, 3360},
                {"230 + 10 without 12 programs", 9, 230, 10, 3361},
                {"900 + 99 with 12 programs", 40, 900, 99, 3361},
                {"990 + 10 beyond 999", 40, 990, 10, 3384}};
    for (const auto& r : rows) {
        AGD.KSLVersion = uint8_t(r.version);
        EP_P[0].Dauer = r.dauer;
        TFormEAProg& f = zeige();
        const int vorher = undoSaetze();
        kvtest::ScriptedDialogs dialogs;
        zeitAntwort(dialogs, r.um, 2);
        boxes.expect(r.text, Ok);
        f.SUmlaufzeit->click();
        EXPECT_EQ(boxes.pending(), 0) << r.name;
        EXPECT_EQ(dialogs.pending(), 0) << r.name;
        const bool erhoeht = r.text == 3361;
        EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, erhoeht ? r.dauer + r.um : r.dauer) << r.name;
        EXPECT_EQ(f.Bild.FLLS, f.Satz.EAP_EDIT.Dauer) << r.name;
        EXPECT_EQ(undoSaetze(), vorher + (erhoeht ? 1 : 0)) << r.name;
        EXPECT_FALSE(f.SUmlaufzeit->isChecked()) << r.name;
        EXPECT_EQ(f.ZFunktion, 0) << r.name;
        form->hide();
    }
}

// The duration's message stands over the editor, which is in front and active after it, though
// the window manager took the main window when the shared duration dialog went.
TEST_F(EAProgMausTest, TheDurationMessageLeavesTheEditorActive)
{
    for (const int um : {10, 11}) {
        SCOPED_TRACE(um);
        AGD.KSLVersion = 9;
        EP_P[0].Dauer = 230;
        TFormEAProg& f = zeige();
        kvtest::showActive(f);
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormZeit"), kvtest::underTheWindowManager([um](QDialog& dialog) {
                           dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoZeit"))->setPlainText(QString::number(um));
                           dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
                       }));
        boxes.expect(um == 10 ? 3361 : 3360, Ok);
        QWidget* owner = nullptr;
        boxes.setInspector([&owner](TMsgBox& box) {
            owner = box.parentWidget();
            kvtest::showActive(box);
        });
        f.SUmlaufzeit->click();
        boxes.setInspector({});
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(owner, &f) << "the box stands over the editor";
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f)) << "the editor is active again";
        if (um == 10)
            kvtest::saveScreenshot(&f, QStringLiteral("FormEinProg-nach-Meldung"));
        form->hide();
    }
}

TEST_F(EAProgMausTest, SettingTheEndIsUndoneAloneAndRedTimeInsertsSeconds)
{
    TFormEAProg& f = zeige();
    f.SGruen->click();
    klick(2, 2);
    klick(2, 5);
    ASSERT_EQ(f.Satz.EAP_EDIT.GruenB[1], 5);
    const int vorher = undoSaetze();

    kvtest::ScriptedDialogs dialogs;
    zeitAntwort(dialogs, 30, 3);
    f.SUmlaufzeit->click();
    EXPECT_EQ(f.ZFunktion, 40);
    zu(1, 24);
    EXPECT_TRUE(f.ShowFehlerCursor) << "group 1's green ends at 25";
    zu(2, 26);
    EXPECT_FALSE(f.ShowFehlerCursor);
    klick(2, 26);
    EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, 26);
    EXPECT_FALSE(f.SUmlaufzeit->isChecked());
    EXPECT_EQ(undoSaetze(), vorher + 1) << "setting the end takes its own undo record";
    f.SRueckClick();
    EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, 30) << "one undo takes back only the end";
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[1], 5) << "the edit before it stays";

    // Three red seconds inserted after second 12, where both groups show no green.
    zeitAntwort(dialogs, 3, 2);
    f.SRotzeit->click();
    ASSERT_EQ(f.ZFunktion, 42);
    EXPECT_EQ(cursor(), Qt::SplitHCursor);
    f.Satz.EAP_EDIT.GruenV[1] = f.Satz.EAP_EDIT.GruenB[1] = 0;
    rot(f.Satz.EAP_EDIT, 1, 0, 30);
    rot(f.Satz.EAP_EDIT, 0, 0, 15);
    const int vorRot = undoSaetze();
    klick(1, 12);
    EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, 33);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[0], 18);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenB[0], 28);
    EXPECT_EQ(undoSaetze(), vorRot + 1);
    EXPECT_EQ(dialogs.pending(), 0);

    // Shifting the whole program by 5 s.
    zeitAntwort(dialogs, 5, 3);
    const int vorSchieben = undoSaetze();
    f.SPhasenplanVerschiebenClick();
    EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, 38);
    EXPECT_EQ(f.Satz.EAP_EDIT.RotB[1], 38) << "a whole-program interval keeps its start";
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[0], 23);
    EXPECT_EQ(undoSaetze(), vorSchieben + 1);
}

TEST_F(EAProgMausTest, ThePositionFieldOfASwitchOffProgram)
{
    AP1_P[0].Dauer = 30;
    PD[0].azp = 10;
    PD[0].umlaufzeit = 40;
    TFormEAProg& f = zeige<TFormAus1Prog>(102);
    ASSERT_EQ(f.Bild.XOffset, 20 * f.Bild.FPpS);
    // Plot seconds: 0..15 the signal program before its switch-off point, 20 on the program.
    const struct {
        int plot;
        const char* feld;
    } rows[] = {{0, "35 s"}, {15, "10 s"}, {16, "10 s"}, {19, "10 s"}, {20, "0 s"}, {25, "5 s"}, {50, "30 s"}, {51, "30 s"}};
    for (const auto& r : rows) {
        const QPoint p(5 * f.Bild.FZAbst + r.plot * f.Bild.FPpS, punkt(1, 0).y());
        QTest::mouseClick(f.Image, Qt::LeftButton, {}, p);
        EXPECT_EQ(f.EditPos->text(), QString::fromLatin1(r.feld)) << "plot second " << r.plot;
    }
    EXPECT_EQ(f.PanelPos->x(), 5 * f.Bild.FZAbst + 50 * f.Bild.FPpS);

    // The measuring point and the distance across the gap of 5 s.
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(5 * f.Bild.FZAbst + 10 * f.Bild.FPpS, punkt(1, 0).y()));
    f.BitBtnMesspunkt->click();
    EXPECT_EQ(f.EditMesspunkt->text(), QStringLiteral("5 s"));
    QTest::mouseClick(f.Image, Qt::LeftButton, {}, QPoint(5 * f.Bild.FZAbst + 22 * f.Bild.FPpS, punkt(1, 0).y()));
    EXPECT_EQ(f.EditAbstand->text(), QStringLiteral("7 s"));
}

TEST_F(EAProgMausTest, ShiftingAnIntervalWithThePanelShowingTheConflict)
{
    // Groups 1 and 2 conflict with 3 s intergreen both ways.
    ZWI[0][0][1] = ZWI[0][1][0] = 3;
    EP_P[0].RotV[1] = 0;
    EP_P[0].RotB[1] = 28;
    gruen(EP_P[0], 1, 28, 30);
    const int fliessend = GrpFliessend;
    GrpFliessend = 1;
    TFormEAProg& f = zeige();
    f.SZeitVerschieben->click();
    klick(2, 29);
    zu(2, 25);
    EXPECT_EQ(f.PWork.GruenV[1], 24);
    EXPECT_EQ(f.PWork.GruenB[1], 26);
    EXPECT_EQ(f.Info.LabelFunktion2->text(), QStringLiteral("Von 24  bis 26"));
    EXPECT_EQ(f.Info.LabelFeindGrp->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.Info.LabelFeindZu->isVisible());
    kvtest::saveScreenshot(&f, QStringLiteral("FormEinProgMaus"));
    zu(2, 29);
    klick(2, 29);
    EXPECT_EQ(f.Satz.EAP_EDIT.GruenV[1], 28) << "shifted back to where it was: nothing changed";
    GrpFliessend = fliessend;
}

// A mark as the panel shows it: where it is, then what was measured, indented.
QString zweizeilig(const QString& t)
{
    const qsizetype i = t.indexOf(QStringLiteral(": "));
    return i < 0 ? t : t.left(i + 1) + QStringLiteral("\n    ") + t.mid(i + 2);
}

// A mark of the interval editor reads under the pointer as group, second, found and required:
// group 1's green ends at 25; group 2 takes over at once in green, or 2 s later in dark, which
// releases its stream as green does.
TEST_F(EAProgMausTest, AMarkReadsAsGroupSecondFoundAndRequired)
{
    ZWI[0][0][1] = ZWI[0][1][0] = 6;
    GRV[0][0][1] = GRV[0][1][0] = 1;
    const struct {
        const char* name;
        bool dunkel;
        const char* text;
    } faelle[] = {
        {"green", false, "Gruppe 1 zu Gruppe 2, Grün ab Sekunde 25: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 6 Sek.)"},
        {"dark", true, "Gruppe 1 zu Gruppe 2, Grün ab Sekunde 27: ermittelte Zwischenzeit = 2 Sek. (erforderlich = 6 Sek.)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.dunkel) {
            EP_P[0].GruenV[1] = EP_P[0].GruenB[1] = 0;
            EP_P[0].AusV[1] = 27;
            EP_P[0].AusB[1] = 30;
        } else {
            gruen(EP_P[0], 1, 25, 28);
        }
        TFormEAProg& f = zeige();
        EXPECT_EQ(f.Pruefung.ZwZeitenAktuell[0], QStringLiteral("2"));
        zu(1, 5);
        EXPECT_EQ(f.Info.LabelMarken->text(), zweizeilig(QString::fromUtf8(fall.text)));
        EXPECT_TRUE(f.Info.LabelMarken->isVisibleTo(f.PanelInfo));
        EXPECT_TRUE(QRect(QPoint(0, 0), f.PanelInfo->size()).contains(f.Info.LabelMarken->geometry()));
        EXPECT_LE(f.PanelInfo->x() + f.PanelInfo->width(), f.PanelInfo->parentWidget()->width());
        // The row of a group without marks spells none out.
        zu(2, 5);
        EXPECT_FALSE(f.Info.LabelMarken->isVisibleTo(f.PanelInfo));
        form->hide();
        form.reset();
    }
}

} // namespace
