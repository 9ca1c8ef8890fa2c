/*
 * Drives the plan editor with synthetic mouse, keyboard and window events and checks what ends up
 * in the edited plan PEDIT, the program data PD and the widgets. The fixture fills the global
 * tables before it builds the form, because the editor reads them when shown; tests that write
 * PD[0] therefore show the editor again, while tests that write PEDIT directly call a refresh
 * method on the form. A click travels from a row and second through punkt() to a pixel, then as a
 * move, press and release to the picture, whose handlers change PEDIT or the floating preview
 * PWork. Message boxes and dialogs are scripted before the click that raises them, since they are
 * answered while that click is still running. Rows count from 1 on the screen but groups from 0 in
 * the arrays, so row 1 is index 0.
 */
#include "support/ScriptedMessageBoxes.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "timeplans/PlanFixture.h"

#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FDehn.h"
#include "model/ControllerTypes.h"
#include "plan/Licht.h"
#include "text/Texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;
using kvtest::ScriptedMessageBoxes;

namespace {

// The editor on program 1, 60 s, two groups with 1 s red-amber, 3 s amber, 5 s minimum green.
class PlanMausTest : public kvtest::PlanFixture {
protected:
    // The base class goes first, then the tables, then the form: the editor must find a program in
    // use and a 60 s cycle when it is shown. A test that changes these tables later has to call
    // neuZeigen() for the editor to pick the change up.
    void SetUp() override
    {
        PlanFixture::SetUp();
        RecordImage::blanks(PROGBEZ);
        AD.ProgDa[0] = 1;
        PD[0].lfnummer = 1;
        PD[0].umlaufzeit = 60;
        for (int g = 0; g < 2; ++g) {
            stamm(g, 1, 3);
            SigGrpStamm[g].MinGr = 5;
        }
        form = std::make_unique<TFormGrafik>();
        form->show();
        ASSERT_TRUE(form->isVisible());
    }
    // The form is destroyed before the base class tears down, so that it never outlives the global
    // data it works on.
    void TearDown() override
    {
        form.reset();
        EO::clearOpen();
        PlanFixture::TearDown();
    }
    // The pixel of second s on the upper half of row r.
    QPoint punkt(int r, int s) const
    {
        // The x is the exact start of second s, so hit testing has no rounding to do here. Row 0
        // gives a pixel in the band above the first group row, which some tools accept and others
        // refuse.
        const TPlanBild& b = form->einblick().ansicht.Bild;
        return {b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + r * b.FZAbst + 2};
    }
    // Clicks the real button, which toggles: on a checked tool this releases it and drops an
    // interval it had begun. Tests use that to get from an armed tool back to none.
    void werkzeug(const char* name) { form->werkzeug(name)->click(); }
    QString feld(const char* name) const { return form->findChild<QLineEdit*>(QLatin1String(name))->text(); }
    // Shows the editor again, as after a change of the programs in use.
    void neuZeigen()
    {
        // Hiding instead of closing keeps the close question out of the way. On showing, PEDIT is
        // loaded from PD[0] again, so unsaved edits are lost.
        form->hide();
        form->show();
    }
    // Moves the pointer to the target first, because a press is judged by the state the last move
    // left, such as a refused position. The release lands on the same second as the press, so it
    // counts as a click and not as a drag: an interval begun here stays open for a second click.
    void klick(int r, int s, Qt::MouseButton button = Qt::LeftButton)
    {
        zu(r, s);
        QTest::mousePress(&form->einblick().ansicht.Image, button, {}, punkt(r, s));
        QTest::mouseRelease(&form->einblick().ansicht.Image, button, {}, punkt(r, s));
    }
    // A click that shows exactly one message, answered as given.
    void klickMitMeldung(int r, int s, int text, int answer)
    {
        // The script has to exist before the click, as the box is answered inside the mouse press.
        // Nothing pending afterwards proves that the message did appear.
        ScriptedMessageBoxes boxes;
        boxes.expect(text, answer);
        klick(r, s);
        EXPECT_EQ(boxes.pending(), 0) << text;
    }
    // A pointer passes the pixel before its target, as a hand does.
    void zu(int r, int s)
    {
        QTest::mouseMove(&form->einblick().ansicht.Image, punkt(r, s) - QPoint(1, 0));
        QTest::mouseMove(&form->einblick().ansicht.Image, punkt(r, s));
    }

    std::unique_ptr<TFormGrafik> form;
};

} // namespace

// Calls the move handler directly with pixels to pin down rounding and limits. The second changes
// just past the middle between two: with 8 pixels per second, an offset of 4 still gives second 10
// and an offset of 5 gives 11. The cycle's end, second 60, is still allowed and 61 is not; row 3
// is refused because there are two groups, and row 0 because no tool is armed that uses the band.
// XS and YS are filled even where the position is refused.
TEST_F(PlanMausTest, HitTestFindsRowAndNearestSecond)
{
    const TPlanBild& b = form->einblick().ansicht.Bild;
    const int pps = b.FPpS;
    struct Case {
        int x, y;
        int xs, ys;
        bool erlaubt;
    } cases[] = {
        {b.x0() + 10 * pps, punkt(1, 0).y(), 10, 1, true},
        {b.x0() + 10 * pps + pps / 2, punkt(1, 0).y(), 10, 1, true},
        {b.x0() + 10 * pps + pps / 2 + 1, punkt(1, 0).y(), 11, 1, true},
        {b.x0() + 60 * pps, punkt(2, 0).y(), 60, 2, true},
        {b.x0() + 61 * pps, punkt(2, 0).y(), 61, 2, false},
        {b.x0() + 10 * pps, punkt(3, 0).y(), 10, 3, false},
        {b.x0() + 10 * pps, punkt(0, 0).y(), 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        form->ImageMouseMove(c.x, c.y);
        EXPECT_EQ(form->einblick().werkzeug.XS, c.xs);
        EXPECT_EQ(form->einblick().werkzeug.YS, c.ys);
        EXPECT_EQ(form->einblick().werkzeug.ZulBereich, c.erlaubt);
    }
}

TEST_F(PlanMausTest, CycleToolStopsAtTheControllersLongestCycle)
{
    // With the cycle tool the pointer may leave the current 60 s plan, and the limit comes from
    // the controller type instead: 999 s for ATypNurPlanung, 240 s for ATypKSL48. The type is read
    // on each move, so changing AGD.ATyp between the cases needs no new showing.
    const TPlanBild& b = form->einblick().ansicht.Bild;
    const int oben = 3 * b.FZAbst - 4; // the time axis band above row 1
    form->einblick().werkzeug.ZFunktion = 40;
    struct Case {
        int typ, s;
        bool erlaubt;
    } cases[] = {
        {ATypNurPlanung, 999, true}, {ATypNurPlanung, 1000, false}, {ATypKSL48, 240, true}, {ATypKSL48, 241, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        AGD.ATyp = c.typ;
        form->ImageMouseMove(b.x0() + c.s * b.FPpS, oben);
        EXPECT_EQ(form->einblick().werkzeug.YS, 1);
        EXPECT_EQ(form->einblick().werkzeug.ZulBereich, c.erlaubt);
    }
    // The last case left ATypKSL48 set, whose 240 s would allow second 100. The refusal therefore
    // comes from the pointer being inside the rows, where the plan's own 60 s still count.
    form->ImageMouseMove(b.x0() + 100 * b.FPpS, punkt(1, 0).y());
    EXPECT_FALSE(form->einblick().werkzeug.ZulBereich) << "beyond the plan inside the rows";
}

// Walks one interval through its states. ZVon is true while the next press sets a start and false
// once a start is set and an end is awaited. Until the end is accepted only PWork changes, and
// PEDIT stays as it was.
TEST_F(PlanMausTest, PressMovePressDrawsAGreenWithItsPreview)
{
    werkzeug("SGruen");
    klick(1, 10);
    EXPECT_FALSE(form->einblick().werkzeug.ZVon);
    zu(1, 30);
    EXPECT_EQ(form->einblick().schwebend.PWork.gruenbis1[0], 30) << "the preview follows the pointer";
    // From 10 to 12 is 2 s, less than the 5 s minimum green from SetUp. The preview keeps the last
    // end it accepted, 30, instead of showing a length that could not be stored.
    zu(1, 12);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "shorter than the minimum green";
    EXPECT_EQ(form->einblick().schwebend.PWork.gruenbis1[0], 30) << "a refused step keeps the previous preview";
    QTest::mouseRelease(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 12));
    EXPECT_FALSE(form->einblick().werkzeug.ZVon) << "releasing does nothing";
    klick(1, 12);
    EXPECT_EQ(PEDIT.gruenbis1[0], 0) << "a click where the pointer is refused is ignored";
    // Row 2 is refused as a whole while row 1 has an open start, whatever the second. The click
    // there must neither end the interval nor begin one for group 2, so the click at 30 in row 1
    // can still complete 10 to 30.
    zu(2, 30);
    EXPECT_FALSE(form->einblick().werkzeug.ZulBereich) << "the open interval stays in its row";
    klick(2, 30);
    EXPECT_EQ(PEDIT.gruenbis1[1], 0);
    klick(1, 30);
    EXPECT_TRUE(form->einblick().werkzeug.ZVon);
    EXPECT_EQ(PEDIT.gruenvon1[0], 10);
    EXPECT_EQ(PEDIT.gruenbis1[0], 30);
    EXPECT_TRUE(form->werkzeug("SGruen")->isChecked()) << "the tool stays armed";

    // A double click: its second press arrives as a double click and still ends the interval.
    klick(2, 40);
    // Start and end are both 40, a length of zero. That isn't treated as a green below its minimum
    // but as an empty slot, so the interval closes and group 2 keeps 0 in its start.
    QTest::mouseDClick(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(2, 40));
    EXPECT_TRUE(form->einblick().werkzeug.ZVon);
    EXPECT_EQ(PEDIT.gruenvon1[1], 0) << "start = end removes the slot";
}

// A drag is what users of drawing tools try first: pressing, moving and letting go more than
// one second of the plan away stores the interval there; a release within a second is a
// click that leaves it open for the second click.
TEST_F(PlanMausTest, ADragStoresTheGreenWhereItIsLetGo)
{
    struct Case {
        int loslassen;
        bool gespeichert;
    } cases[] = {{10, false}, {11, false}, {9, false}, {16, true}, {30, true}};
    // The first three cases end within one second of the start at 10 and stay open; 16 and 30 lie
    // further away and give 6 s and 20 s, both at least the 5 s minimum, so the release stores
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loslassen);
        // The slot is emptied for each case, or the drag to 30 would meet the green from 10 to 16
        // that the case before it stored.
        PEDIT.gruenvon1[0] = PEDIT.gruenbis1[0] = 0;
        werkzeug("SGruen");
        ASSERT_TRUE(form->werkzeug("SGruen")->isChecked());
        zu(1, 10);
        QTest::mousePress(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 10));
        // The moves stop one second short of the target, so the stored end has to come from the
        // release itself: for 16 the last move is at 15, yet 16 is expected. For 10 the loop
        // doesn't run at all, and for 9 it makes one move at 10.
        for (int s = 10; s != c.loslassen; s += c.loslassen > 10 ? 1 : -1)
            QTest::mouseMove(&form->einblick().ansicht.Image, punkt(1, s));
        QTest::mouseRelease(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, c.loslassen));
        EXPECT_EQ(form->IntervallOffen(), !c.gespeichert);
        EXPECT_EQ(form->einblick().ansicht.Image.Vorschau.isEmpty(), c.gespeichert) << "only an open interval has a rubber band";
        if (c.gespeichert) {
            EXPECT_EQ(PEDIT.gruenvon1[0], 10);
            EXPECT_EQ(PEDIT.gruenbis1[0], c.loslassen);
            EXPECT_TRUE(form->werkzeug("SGruen")->isChecked()) << "the tool stays armed";
        } else {
            EXPECT_EQ(PEDIT.gruenbis1[0], 0) << "nothing is stored before the end is set";
        }
        // This second click on the button also leaves the tool unchecked, so the next case's click
        // arms it again instead of releasing it.
        werkzeug("SGruen"); // released: drops what is open
        EXPECT_FALSE(form->IntervallOffen());
    }
    // Let go where the green would be shorter than its minimum: it stays open, and the next
    // click ends it.
    PEDIT.gruenvon1[0] = PEDIT.gruenbis1[0] = 0;
    werkzeug("SGruen");
    zu(1, 40);
    // From 40 to 42 is more than a second, so this counts as a drag, but 2 s are below the minimum
    // of 5 s. A drag that can't be stored falls back to an open interval instead of losing the
    // start at 40.
    QTest::mousePress(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 40));
    QTest::mouseMove(&form->einblick().ansicht.Image, punkt(1, 42));
    QTest::mouseRelease(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 42));
    EXPECT_TRUE(form->IntervallOffen());
    klick(1, 50);
    EXPECT_EQ(PEDIT.gruenvon1[0], 40);
    EXPECT_EQ(PEDIT.gruenbis1[0], 50);
}

// A green ended short of its minimum stays open, and the status line says why.
TEST_F(PlanMausTest, AGreenShorterThanItsMinimumSaysWhy)
{
    const auto status = [this] { return kvtest::child<QLabel>(*form, "LabelStatus")->text(); };
    werkzeug("SGruen");
    klick(1, 40);
    // One second after the start. The press is refused, but it is what puts the reason into the
    // status line, with the length asked for and the group's minimum in it.
    klick(1, 41);
    EXPECT_TRUE(form->IntervallOffen());
    EXPECT_EQ(PEDIT.gruenbis1[0], 0);
    EXPECT_EQ(status(), QStringLiteral("Grün von Gruppe 1 nicht übernommen: 1 s sind kürzer als ihre Mindestfreigabe von 5 s."));
    // From 40 to 45 is exactly the minimum, so the limit itself is accepted. Storing the green
    // also has to take the refusal out of the status line.
    klick(1, 45);
    EXPECT_FALSE(form->IntervallOffen()) << "five seconds are enough";
    EXPECT_EQ(PEDIT.gruenbis1[0], 45);
    EXPECT_FALSE(status().contains(QStringLiteral("nicht übernommen")));
}

// The open interval is drawn as a rubber band over the picture, the status line says what the
// next click does, and Escape drops it, the flowing preview in the picture with it.
TEST_F(PlanMausTest, AnOpenGreenLooksOpenAndEscapeDropsIt)
{
    werkzeug("SGruen");
    EXPECT_TRUE(kvtest::child<QLabel>(*form, "LabelStatus")->text().contains(QStringLiteral("Anfang")));
    klick(1, 10);
    zu(1, 30);
    ASSERT_TRUE(form->IntervallOffen());
    const TPlanBild& b = form->einblick().ansicht.Bild;
    // The band in pixels for seconds 10 to 30 of row 1: it starts 10 seconds to the right of the
    // plan's origin, is 20 seconds wide and as high as a bar. It must match the picture's
    // rectangle exactly, as the list is compared whole.
    const QRect band(b.x0() + 10 * b.FPpS, b.FDick / 2 + 4 * b.FZAbst, 20 * b.FPpS, b.FDick);
    EXPECT_EQ(form->einblick().ansicht.Image.Vorschau, QList<QRect>{band});
    const QString status = kvtest::child<QLabel>(*form, "LabelStatus")->text();
    EXPECT_TRUE(status.contains(QStringLiteral("Gruppe 1: Grün ab 10 s")) && status.contains(QStringLiteral("Esc")))
        << status.toStdString();
    // The flowing display draws the preview into the picture as the refresh timer does.
    form->TimerRefreshTimer();
    // Counts the pure green pixels inside the band. The loops include right() and bottom(),
    // because QRect counts these as its last column and row.
    const auto lime = [&band](const QImage& bild) {
        int n = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x)
                n += bild.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
        }
        return n;
    };
    const int flaeche = band.width() * band.height();
    // The stored picture and what the widget paints are two things. The picture holds the
    // preview's bar, more than half the area in pure green; the rubber band is laid over it only
    // while painting, so the grabbed widget has no pure green pixel left there.
    EXPECT_GT(lime(form->einblick().ansicht.Image.Picture), flaeche / 2) << "the preview shows lime in the picture";
    EXPECT_EQ(lime(form->einblick().ansicht.Image.grab().toImage()), 0) << "but under the rubber band's wash";
    EXPECT_EQ(PEDIT.gruenbis1[0], 0);
    // Lets pending paint events run, so that the screenshot shows the current state.
    QApplication::processEvents();
    kvtest::saveWindowScreenshot(form.get(), QStringLiteral("FormGrafikOffenesGruen"));

    // The key goes to the child that has the focus, as a real key would, or to the form if none
    // has it.
    QWidget* fokus = form->focusWidget() ? form->focusWidget() : form.get();
    QTest::keyClick(fokus, Qt::Key_Escape);
    EXPECT_FALSE(form->IntervallOffen());
    EXPECT_TRUE(form->einblick().ansicht.Image.Vorschau.isEmpty());
    // No refresh timer runs between the key and this check, so Escape itself has to redraw the
    // picture without the preview.
    EXPECT_EQ(lime(form->einblick().ansicht.Image.Picture), 0) << "the preview left the picture";
    EXPECT_EQ(PEDIT.gruenvon1[0], 0);
    EXPECT_EQ(PEDIT.gruenbis1[0], 0);
    EXPECT_TRUE(form->werkzeug("SGruen")->isChecked()) << "Escape drops the interval, not the tool";
    klick(1, 20);
    EXPECT_EQ(form->einblick().schwebend.Edit.Grp.Von, 20) << "the next click begins anew";
}

// While a green is open in one row, a press in another is not taken, and the status line
// says why and how to go on.
TEST_F(PlanMausTest, APressInAnotherRowWhileAGreenIsOpenTellsWhy)
{
    werkzeug("SGruen");
    klick(1, 10);
    zu(1, 30);
    klick(2, 30);
    EXPECT_TRUE(form->IntervallOffen());
    // The open interval still belongs to group 1; this number counts from 1, unlike the index into
    // PEDIT.
    EXPECT_EQ(form->einblick().schwebend.Edit.Grp.Nr, 1);
    EXPECT_EQ(PEDIT.gruenbis1[1], 0);
    const QString status = kvtest::child<QLabel>(*form, "LabelStatus")->text();
    EXPECT_TRUE(status.contains(QStringLiteral("Klick in Gruppe 2 nicht übernommen"))
                && status.contains(QStringLiteral("Gruppe 1")) && status.contains(QStringLiteral("Esc")))
        << status.toStdString();
    // A drag that ends in another row is not taken either.
    QTest::mousePress(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(2, 30));
    QTest::mouseRelease(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(2, 40));
    EXPECT_TRUE(form->IntervallOffen());
    // Both refusals in row 2 left the start at 10 untouched, so this click completes 10 to 30 and
    // the refusal text has to go.
    klick(1, 30);
    EXPECT_FALSE(form->IntervallOffen());
    EXPECT_EQ(PEDIT.gruenbis1[0], 30);
    EXPECT_FALSE(kvtest::child<QLabel>(*form, "LabelStatus")->text().contains(QStringLiteral("nicht übernommen")));
}

// The tools release one another and leave every other button of the window alone: a
// checked button outside the palette stays checked, and showing the editor does not enable
// the design dialog's "back" button, which has no folder to go back to.
TEST_F(PlanMausTest, ToolsTouchOnlyThePalettesButtons)
{
    // The file dialog is made before the editor is shown again, so that its own tool buttons exist
    // when the editor enables its palette. A search over all tool buttons of the window would
    // reach them too.
    QFileDialog& speichern = form->einblick().dateiDialog(false, true);
    speichern.show(); // the dialog builds its controls when first shown
    speichern.hide();
    QToolButton* zurueck = speichern.findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_NE(zurueck, nullptr);
    ASSERT_FALSE(zurueck->isEnabled());
    // A child of the form, so a search over the form's tool buttons would find it. The unique_ptr
    // deletes it at the end of the test, before the fixture destroys the form; a deleted widget
    // leaves its parent, so the form doesn't delete it a second time.
    auto fremd = std::make_unique<QToolButton>(form.get());
    fremd->setCheckable(true);
    fremd->setChecked(true);
    neuZeigen();
    EXPECT_FALSE(zurueck->isEnabled());
    kvtest::child<QToolButton>(*form, "SZeitenEinblenden")->setChecked(true);
    // Arming a second tool has to release the first, but not the checked display switch or the
    // foreign button. AlleFunktionenAus below has the same bounds when it releases the last tool.
    werkzeug("SGruen");
    werkzeug("SRot");
    EXPECT_FALSE(form->werkzeug("SGruen")->isChecked());
    EXPECT_TRUE(form->werkzeug("SRot")->isChecked());
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SZeitenEinblenden")->isChecked());
    EXPECT_TRUE(fremd->isChecked());
    form->AlleFunktionenAus();
    EXPECT_FALSE(form->werkzeug("SRot")->isChecked());
    EXPECT_TRUE(fremd->isChecked());
}

TEST_F(PlanMausTest, FirstClickAtTheCycleEndStartsAtSecondZeroAndOtherButtonsDoNothing)
{
    werkzeug("SGruen");
    zu(1, 20);
    // The pointer rests at second 20 and the presses are sent at 30, so a handler that reacted to
    // either button would show up as a position of 30 or as a begun interval.
    QTest::mousePress(&form->einblick().ansicht.Image, Qt::RightButton, {}, punkt(1, 30));
    QTest::mousePress(&form->einblick().ansicht.Image, Qt::MiddleButton, {}, punkt(1, 30));
    EXPECT_TRUE(form->einblick().werkzeug.ZVon);
    EXPECT_EQ(form->einblick().ansicht.AnzPos, 20) << "not even the position indicator";
    // The end of the 60 s cycle is the same moment as second 0. As a start it is taken as 0, so
    // the click at 20 gives a green from 0 to 20 instead of one that begins at 60 and runs over
    // the cycle end.
    klick(1, 60);
    EXPECT_EQ(form->einblick().schwebend.Edit.Grp.Von, 0);
    klick(1, 20);
    EXPECT_EQ(PEDIT.gruenvon1[0], 0);
    EXPECT_EQ(PEDIT.gruenbis1[0], 20);
}

// Each case gives group 1 a property that rules out the tool. Arming the tool raises no message;
// the refusal comes with the click and must leave nothing behind: no tool, no open interval and no
// entry in the plan.
TEST_F(PlanMausTest, RefusedToolsAreDisarmedWithTheirMessage)
{
    struct Case {
        const char* tool;
        int kind, minGr;
        bool gruenBlinken;
        int text;
    } cases[] = {
        {"SGruen", VorstammHilfssignal, 0, false, 4617},
        {"SRot", KFBPWechselblinker, 5, false, 4624},
        {"SZeitLoeschen", KFBPQuittung, 5, false, 4624},
        {"SDauergelb", 0, 5, true, 4635},
        {"SDunkel", 0, 5, true, 4635},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // All three properties are written for each case, so that a kind or a flashing green from
        // one case can't cause the refusal in the next.
        SigGrpStamm[0].KFBP = c.kind;
        SigGrpStamm[0].MinGr = c.minGr;
        AD.GruenBlinken[0] = c.gruenBlinken;
        werkzeug(c.tool);
        ScriptedMessageBoxes boxes;
        boxes.expect(c.text, Ok);
        klick(1, 10);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 0);
        EXPECT_FALSE(form->werkzeug(c.tool)->isChecked());
        EXPECT_TRUE(form->einblick().werkzeug.ZVon);
        EXPECT_FALSE(IrgendwasDa(&PEDIT, 0));
    }
    // The alternating flasher tool on an acknowledge signal.
    SigGrpStamm[0].KFBP = KFBPQuittung;
    AD.GruenBlinken[0] = 0;
    // The function number is set directly, without its button. The message differs from the one an
    // ordinary group gets for this tool, 4626 in AlternatingFlasherNeedsItsGroupKind.
    form->einblick().werkzeug.ZFunktion = 6;
    ScriptedMessageBoxes boxes;
    boxes.expect(4627, Ok);
    klick(1, 10);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(PlanMausTest, MovingAGreenAndCopyingAndDeletingGroups)
{
    PEDIT.gruenvon1[0] = 10;
    PEDIT.gruenbis1[0] = 20;
    PEDIT.wartepunkt[0] = 15;
    // The plan was written past the editor, so it has to be brought up to date before the mouse
    // can find the green.
    form->FUpDate();
    werkzeug("SZeitVerschieben");
    // The green is taken at second 12 and put down at 17. What counts is the difference of 5 s,
    // not the place where it was taken: 10 to 20 becomes 15 to 25, and the wait point goes from 15
    // to 20.
    klick(1, 12);
    ASSERT_FALSE(form->einblick().werkzeug.ZVon);
    zu(1, 17);
    klick(1, 17);
    EXPECT_EQ(PEDIT.gruenvon1[0], 15);
    EXPECT_EQ(PEDIT.gruenbis1[0], 25);
    EXPECT_EQ(PEDIT.wartepunkt[0], 20) << "the wait point travels with its green";

    // Copying takes the whole group, so the second clicked has no meaning, and the tool releases
    // itself after one click. The copy stays available for the paste tool, which refuses the
    // source row and asks before it writes to another.
    werkzeug("SGrpKopieren");
    klick(1, 5);
    EXPECT_EQ(form->einblick().werkzeug.KopieDa, 1);
    EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 0);
    werkzeug("SGrpEinfuegen");
    zu(1, 6);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "not onto the source group";
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(4511, Ja);
        klick(2, 5);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(PEDIT.gruenvon1[1], 15);
    EXPECT_FALSE(form->werkzeug("SGrpEinfuegen")->isChecked());

    werkzeug("SGrpLoeschen");
    klick(2, 5);
    EXPECT_FALSE(IrgendwasDa(&PEDIT, 1));
    // Deleting a group doesn't just zero it: the deleted group is left with its permanent demand
    // set, although it has no times any more.
    EXPECT_EQ(PEDIT.daueranforderung[1], 1);

    werkzeug("SZeitLoeschen");
    // Second 16 lies inside the moved green from 15 to 25, which is how the tool finds it. The
    // wait point at 20 goes with it, and the row is no longer marked as filled.
    klick(1, 16);
    EXPECT_FALSE(IrgendwasDa(&PEDIT, 0));
    EXPECT_EQ(PEDIT.wartepunkt[0], 0);
    EXPECT_FALSE(form->einblick().ansicht.Bild.Fuellen[0]);
}

namespace {

// The coordination area's sync point dialog as a test sees it: it records what it was given
// and answers with the values set here.
class SynDialog : public QWidget, public EO::ISyncPointDialog {
public:
    bool Synpunkt(const PD_TYP&, int umlaufzeit, int SNr, int pWahl, bool vorgabe, EO::SynpunktWerte& werte) override
    {
        ++aufrufe;
        letzteNr = SNr;
        letzteVorgabe = vorgabe;
        gegeben = werte;
        EXPECT_EQ(umlaufzeit, 60);
        EXPECT_EQ(pWahl, 0);
        if (ok)
            werte = antwort;
        return ok;
    }
    int aufrufe = 0, letzteNr = 0;
    bool letzteVorgabe = false, ok = true;
    EO::SynpunktWerte gegeben, antwort;
};

// The extension dialog worked like a user: both values typed, then OK or cancel.
kvtest::ScriptedDialogs::Action dehnDialog(int dehnzeit, int verlaenger, bool ok)
{
    return [=](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("MemoDehnzeit"))->setPlainText(QString::number(dehnzeit));
        d.findChild<QPlainTextEdit*>(QStringLiteral("MemoVerlaenger"))->setPlainText(QString::number(verlaenger));
        d.findChild<QPushButton*>(ok ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonAbbruch"))->click();
    };
}

// Adds the extension dialog, which the editor reaches through the global FormDehn. The former
// pointer is kept and put back, so that other tests find it unchanged.
class PlanPunkteMausTest : public PlanMausTest {
protected:
    void SetUp() override
    {
        PlanMausTest::SetUp();
        savedDehn = FormDehn;
        FormDehn = new TFormDehn;
    }
    void TearDown() override
    {
        delete FormDehn;
        FormDehn = savedDehn;
        // The registered opener refers to a dialog that was local to the test body and is already
        // destroyed here. It has to go before the base class tears down the form, so that nothing
        // can call it.
        EO::remove(EO::FSyn);
        PlanMausTest::TearDown();
    }
    TFormDehn* savedDehn = nullptr;
};

} // namespace

// Each tool writes one member of the plan, which the table names by a pointer to member. The row
// plays no part, as these points belong to the program and not to a group; even the band above row
// 1 is accepted. EZP at 0 shows as 0 s, while a sync output at 0 counts as not set and shows
// dashes.
TEST_F(PlanPunkteMausTest, ProgramPointsTakeOneClickAndReleaseTheirTool)
{
    EXPECT_EQ(feld("EditEZP"), QStringLiteral("0 s"));
    EXPECT_EQ(feld("EditSYN1"), QStringLiteral("----"));
    struct Case {
        const char* tool;
        int r, s;
        int32_t PD_TYP::*punkt;
        const char* feldName;
        const char* text;
    } cases[] = {
        {"SEZPEinfuegen", 1, 12, &PD_TYP::ezp, "EditEZP", "12 s"},
        {"SAZPEinfuegen", 2, 30, &PD_TYP::azp, "EditAZP", "30 s"},
        {"SSynausgang1", 1, 40, &PD_TYP::syncp1, "EditSynAus1", "40 s"},
        {"SSynausgang2", 2, 50, &PD_TYP::syncp2, "EditSynAus2", "50 s"},
        {"SEZPEinfuegen", 0, 20, &PD_TYP::ezp, "EditEZP", "20 s"}, // the band above row 1
        {"SAZPEinfuegen", 2, 0, &PD_TYP::azp, "EditAZP", "0 s"},   // second 0 clears silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " " << c.s);
        werkzeug(c.tool);
        klick(c.r, c.s);
        EXPECT_EQ(PEDIT.*c.punkt, c.s);
        EXPECT_EQ(feld(c.feldName), QString::fromLatin1(c.text));
        EXPECT_FALSE(form->werkzeug(c.tool)->isChecked());
        EXPECT_EQ(form->einblick().werkzeug.ZFunktion, 0);
    }

    // A sync output at second 0 is deleted with its message.
    werkzeug("SSynausgang1");
    klickMitMeldung(1, 0, 4423, Ok);
    EXPECT_EQ(PEDIT.syncp1, 0);
    EXPECT_EQ(feld("EditSynAus1"), QStringLiteral("----"));

    // EZP can't go on the cycle end.
    werkzeug("SEZPEinfuegen");
    zu(1, 60);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor);
    klick(1, 60);
    EXPECT_EQ(PEDIT.ezp, 20);
    // The tool releases itself only after a click that was accepted. A refused one leaves it
    // armed, so the user can try another second at once.
    EXPECT_TRUE(form->werkzeug("SEZPEinfuegen")->isChecked());
}

TEST_F(PlanPunkteMausTest, ProgramChangePointsTwoToSix)
{
    EXPECT_FALSE(form->werkzeug("SGSPEinfuegen")->isEnabled()) << "one program in use";
    EXPECT_FALSE(form->einblick().werkzeug.GSPS2B6[0]->isEnabled());
    // A second program makes program changes possible and so enables these tools. The first change
    // point at 10 is written to PD[0] and reaches PEDIT through the new showing.
    AD.ProgDa[1] = 1;
    PD[1].umlaufzeit = 60;
    PD[0].gsp[0] = 10;
    neuZeigen();
    ASSERT_TRUE(form->einblick().werkzeug.GSPS2B6[0]->isEnabled());
    // The button array starts at point 2, so button i stands for GSPIndex i + 1 and writes gsp[i +
    // 1]: button 0 sets gsp[1], shown as GSP2.
    form->einblick().werkzeug.GSPS2B6[0]->click();
    EXPECT_EQ(form->einblick().werkzeug.GSPIndex, 1);
    zu(1, 10);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "not on GSP";
    klick(1, 30);
    EXPECT_EQ(PEDIT.gsp[1], 30);
    EXPECT_EQ(feld("EditGSP2"), QStringLiteral("30 s"));
    EXPECT_FALSE(form->einblick().werkzeug.GSPS2B6[0]->isChecked());

    form->einblick().werkzeug.GSPS2B6[1]->click();
    // Tried in row 2, although GSP2 was set with a click in row 1. The points belong to the whole
    // program, so the second alone decides whether they collide.
    zu(2, 30);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "GSP3 not on GSP2";
    form->einblick().werkzeug.GSPS2B6[0]->click();
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("GSP 2 wurde gelöscht."), Ok);
        // Second 0 means no point, so clicking there deletes it. The message is matched by its
        // text because it contains the number of the point.
        klick(1, 0);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(PEDIT.gsp[1], 0);
    EXPECT_EQ(feld("EditGSP2"), QStringLiteral("----"));
}

// Unlike the program points, these tools serve several groups in a row and stay armed after a
// click. Deleting takes the exact second: a click at 16 leaves a wait point at 15 alone.
TEST_F(PlanPunkteMausTest, GroupPointsStayArmedForTheNextClick)
{
    gruen1(PEDIT, 0, 10, 30);
    form->FUpDate();
    werkzeug("SWartepunktEinfuegen");
    klick(1, 15);
    EXPECT_EQ(PEDIT.wartepunkt[0], 15);
    EXPECT_TRUE(form->werkzeug("SWartepunktEinfuegen")->isChecked());
    werkzeug("SWartepunktLoeschen");
    klick(1, 16);
    EXPECT_EQ(PEDIT.wartepunkt[0], 15) << "not on the point";
    klick(1, 15);
    EXPECT_EQ(PEDIT.wartepunkt[0], 0);

    werkzeug("SWartesignal");
    zu(1, 5);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "a group with amber times has no wait signal";
    werkzeug("SBDoAEin");
    klick(2, 5);
    EXPECT_EQ(PEDIT.BlOhneAnf[1], 1);
    zu(2, 8);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "already set";
    werkzeug("SBDoAAus");
    klick(2, 8);
    EXPECT_EQ(PEDIT.BlOhneAnf[1], 0);
}

// The plan has a green from 10 to 30 and amber from 40 to 50. Queries and targets each have two
// slots per group, filled in order, and deleting one slot doesn't move the other up.
TEST_F(PlanPunkteMausTest, DemandQueriesAndTargetsNeedADemandGroup)
{
    gruen1(PEDIT, 0, 10, 30);
    PEDIT.gelbdauerv1[0] = 40;
    PEDIT.gelbdauerb1[0] = 50;
    PEDIT.BlOhneAnf[0] = 1;
    form->FUpDate();
    werkzeug("SAnforderung");
    zu(1, 20);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "no demand query on green";
    // Second 5 is outside the green, so the pointer is accepted and only the click finds that
    // group 1 has no demand. That check comes before the question about BlOhneAnf, which is set as
    // well, so just one message appears.
    klickMitMeldung(1, 5, 4449, Ok);
    EXPECT_EQ(PEDIT.AbfrageAnf1[0], 0);
    SigGrpStamm[0].Anf = 1;
    // With a demand the conflict with BlOhneAnf remains, and the editor asks. Yes stores the query
    // and clears BlOhneAnf, which is why the next click, at 55, raises no message.
    klickMitMeldung(1, 5, 4425, Ja);
    EXPECT_EQ(PEDIT.AbfrageAnf1[0], 5);
    EXPECT_EQ(PEDIT.BlOhneAnf[0], 0);
    klick(1, 55);
    EXPECT_EQ(PEDIT.AbfrageAnf2[0], 55);
    zu(1, 6);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "both slots used";

    werkzeug("SZiel");
    klick(1, 20);
    klick(1, 21);
    EXPECT_EQ(PEDIT.Ziel1[0], 20);
    EXPECT_EQ(PEDIT.Ziel2[0], 21);
    werkzeug("SZielLoeschen");
    klick(1, 21);
    EXPECT_EQ(PEDIT.Ziel2[0], 0);
    EXPECT_EQ(PEDIT.Ziel1[0], 20);
    werkzeug("SAnforderungLoeschen");
    // The query at 5 was in slot 1, and 55 stays in slot 2. Code that reads the queries therefore
    // can't take an empty first slot to mean that there is none.
    klick(1, 5);
    EXPECT_EQ(PEDIT.AbfrageAnf1[0], 0);
    EXPECT_EQ(PEDIT.AbfrageAnf2[0], 55);
    // Program points are added straight to the plan so that the screenshot shows them beside the
    // group's own points.
    PEDIT.ezp = 12;
    PEDIT.anforderzeit1 = 33;
    form->ShowAlle(&PEDIT);
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("FormGrafikPunkte")).isEmpty());
}

// The arrays are indexed by slot and then by group, so Dehnpunkt[1][0] is the second point of
// group 1. A new point is entered together with its times from the dialog; if the dialog is
// cancelled, the point goes as well.
TEST_F(PlanPunkteMausTest, ExtensionPointsOpenTheirDialog)
{
    gruen1(PEDIT, 0, 10, 30);
    form->FUpDate();
    werkzeug("SDehnpunktEinfuegen");
    zu(1, 0);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "never at second 0";
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormDehn"), dehnDialog(7, 9, true));
        klick(1, 20);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(PEDIT.Dehnpunkt[0][0], 20);
    EXPECT_EQ(PEDIT.Dehnzeit[0][0], 7);
    EXPECT_EQ(PEDIT.Verlaenger[0][0], 9);
    zu(1, 20);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "not twice on one second";
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormDehn"), dehnDialog(4, 6, false));
        klick(1, 25);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(PEDIT.Dehnpunkt[1][0], 0) << "a cancelled dialog removes the new point";
    EXPECT_TRUE(form->werkzeug("SDehnpunktEinfuegen")->isChecked());

    werkzeug("SVerlDehn");
    klick(1, 20);
    EXPECT_EQ(PEDIT.verlueDehn[0], 1);

    // A double click on the point opens its dialog; on another second nothing opens.
    form->AlleFunktionenAus();
    zu(1, 21);
    QTest::mouseDClick(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 21));
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormDehn"), dehnDialog(12, 8, true));
        zu(1, 20);
        QTest::mouseDClick(&form->einblick().ansicht.Image, Qt::LeftButton, {}, punkt(1, 20));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(PEDIT.Dehnzeit[0][0], 12);

    werkzeug("SDehnpunktLoeschen");
    // This was the only extension point of the group, so its time and the group's verlueDehn have
    // to go with it. Otherwise settings would remain for a point that no longer exists.
    klick(1, 20);
    EXPECT_EQ(PEDIT.Dehnpunkt[0][0], 0);
    EXPECT_EQ(PEDIT.Dehnzeit[0][0], 0);
    EXPECT_EQ(PEDIT.verlueDehn[0], 0);
}

// Follows one sync point through its life: created with defaults, opened and cancelled, moved,
// changed, undone and redone, and deleted. The tools are enabled only if an opener for the dialog
// is registered when the editor is shown.
TEST_F(PlanPunkteMausTest, SyncPointsNeedTheCoordinationDialog)
{
    EXPECT_FALSE(form->werkzeug("SSynpunkt1Einfuegen")->isEnabled());
    EXPECT_FALSE(form->werkzeug("SSynpunkt2Einfuegen")->isEnabled());
    PEDIT.anforderzeit1 = 20;
    form->EditSYN1DblClick(); // nobody offers the dialog: nothing opens

    SynDialog dialog;
    EO::add(EO::FSyn, {[&dialog]() -> QWidget* { return &dialog; }, {}, {}});
    // Besides enabling the tools, this reloads the plan from PD[0], so the sync point at 20 set
    // above is gone and the next click creates a new one.
    neuZeigen();
    ASSERT_TRUE(form->werkzeug("SSynpunkt1Einfuegen")->isEnabled());
    // The answer sets the times 7 and 19 and the bridge count 3. The position isn't taken from it:
    // the point stays at 25, where it was clicked.
    dialog.antwort = {7, 0, 19, 3};
    werkzeug("SSynpunkt1Einfuegen");
    klick(1, 25);
    EXPECT_EQ(dialog.aufrufe, 1);
    EXPECT_TRUE(dialog.letzteVorgabe) << "a new point starts from the defaults";
    EXPECT_EQ(dialog.gegeben.synpunkt, 25);
    EXPECT_EQ(PEDIT.anforderzeit1, 25);
    EXPECT_EQ(PEDIT.weiterzeit1, 7);
    EXPECT_EQ(PEDIT.syncv1, 19);
    EXPECT_EQ(AD.fehla1, 3);
    EXPECT_EQ(feld("EditSYN1"), QStringLiteral("25 s"));
    EXPECT_FALSE(form->werkzeug("SSynpunkt1Einfuegen")->isChecked());

    werkzeug("SSynpunkt2Einfuegen");
    zu(1, 25);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "not on sync point 1";

    // The field's double click opens the existing point with its stored values.
    dialog.ok = false;
    form->EditSYN1DblClick();
    EXPECT_EQ(dialog.aufrufe, 2);
    EXPECT_FALSE(dialog.letzteVorgabe);
    EXPECT_EQ(dialog.gegeben.weiterzeit, 7);
    EXPECT_EQ(PEDIT.syncv1, 19) << "cancel changes nothing";

    // Moved, the point keeps its settings for the dialog to show, the bridge count too.
    dialog.ok = true;
    werkzeug("SSynpunkt1Einfuegen");
    klick(1, 30);
    EXPECT_EQ(dialog.aufrufe, 3);
    EXPECT_FALSE(dialog.letzteVorgabe) << "a moved point starts from what it had";
    EXPECT_EQ(dialog.gegeben.weiterzeit, 7);
    EXPECT_EQ(dialog.gegeben.syncv, 19);
    EXPECT_EQ(dialog.gegeben.fehla, 3);
    EXPECT_EQ(PEDIT.anforderzeit1, 30);

    // The bridge count changed in the dialog is undone and redone with the plan.
    dialog.antwort = {7, 0, 19, 0};
    // The bridge count lives in AD and not in the plan, so an undo step that saved only PEDIT
    // would leave it at 0. Undo takes back just this dialog: the earlier move to second 30 stays.
    form->EditSYN1DblClick();
    EXPECT_EQ(AD.fehla1, 0);
    form->werkzeug("SRueck")->click();
    EXPECT_EQ(AD.fehla1, 3) << "undo brings the bridge count back";
    EXPECT_EQ(PEDIT.anforderzeit1, 30);
    form->werkzeug("SVor")->click();
    EXPECT_EQ(AD.fehla1, 0) << "and redo takes it again";

    werkzeug("SSynpunkt1Einfuegen");
    // Second 0 deletes the point and the values that belong to it. They have to go too, or a new
    // point would start from old settings instead of the defaults.
    klickMitMeldung(1, 0, 4421, Ok);
    EXPECT_EQ(PEDIT.anforderzeit1, 0);
    EXPECT_EQ(PEDIT.syncv1, 0);
    EXPECT_EQ(PEDIT.weiterzeit1, 0);
    EXPECT_EQ(feld("EditSYN1"), QStringLiteral("----"));
}

TEST_F(PlanPunkteMausTest, SyncPointBeyondTheRadioClocksRangeAsks)
{
    SynDialog dialog;
    EO::add(EO::FSyn, {[&dialog]() -> QWidget* { return &dialog; }, {}, {}});
    // A longer cycle makes second 256 a valid position. The dialog double expects 60 s, so it
    // would also fail the test if the refused question still led to a call.
    PD[0].umlaufzeit = 300;
    neuZeigen();
    werkzeug("SSynpunkt1Einfuegen");
    // Second 256 lies beyond the visible part of the plan: the handlers are called directly.
    const QPoint p = punkt(1, 256);
    // The press relies on what the last move found, so the move comes first here too. After the
    // answer no, neither the point is stored nor the dialog opened.
    form->ImageMouseMove(p.x(), p.y());
    ASSERT_TRUE(form->einblick().werkzeug.ZulBereich);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(4448, Nein);
        form->ImageMouseDown(Qt::LeftButton, p.x(), p.y());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(PEDIT.anforderzeit1, 0);
    EXPECT_EQ(dialog.aufrufe, 0);
}

// While an edge is dragged the preview shows the new plan alone: the switching times of the
// plan before the drag do not stay over the moving rows.
TEST_F(PlanMausTest, ThePreviewOfADragKeepsNoLabelOfThePlanBefore)
{
    gruen1(PEDIT, 0, 10, 20);
    form->FUpDate();
    const TPlanBild& b = form->einblick().ansicht.Bild;
    // The dark pixels of the labels over row 1 left of second s, where its green's end is named.
    const auto dunkel = [&](int s) {
        const QImage& bild = form->einblick().ansicht.Image.Picture;
        // The top of the strip one bar height above row 1, where the labels stand. The strip is
        // two bar heights wide and ends at second s, since the label of an end is written to the
        // left of it.
        const int oben = b.FDick / 2 + 4 * b.FZAbst - b.FDick;
        int n = 0;
        for (int y = oben; y < oben + b.FDick - 2; ++y) {
            for (int x = b.x0() + s * b.FPpS - 2 * b.FDick; x < b.x0() + s * b.FPpS; ++x)
                n += bild.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
        return n;
    };
    // Without this check the zero at the end would prove nothing, as a label drawn elsewhere or
    // not at all would give the same count.
    ASSERT_GT(dunkel(20), 0) << "the green's end is labelled";
    werkzeug("SZeitAendern");
    klick(1, 20);
    zu(1, 35);
    ASSERT_EQ(form->einblick().schwebend.PWork.gruenbis1[0], 35);
    // The picture is redrawn by the refresh timer and not by the move, so its handler is called by
    // hand before the pixels are counted.
    form->TimerRefreshTimer();
    EXPECT_EQ(dunkel(20), 0) << "the old end's label stays in the preview";
}

TEST_F(PlanMausTest, ChangingAGreenEdgeLengthensThePlanBehindIt)
{
    gruen1(PEDIT, 0, 10, 20);
    gruen1(PEDIT, 1, 40, 50);
    PEDIT.wartepunkt[0] = 15;
    form->FUpDate();
    werkzeug("SZeitAendern");
    zu(1, 15);
    // This tool takes hold only of an edge, so a position inside the green is refused before any
    // press. After the edge at 20 is taken, the pointer carries the end, with the same minimum of
    // 5 s: back to 13 would leave 3 s and keeps the preview at 25.
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "the middle of a green is no edge";
    zu(1, 20);
    EXPECT_FALSE(form->einblick().werkzeug.ShowFehlerCursor) << "its end second is";
    klick(1, 20);
    ASSERT_FALSE(form->einblick().werkzeug.ZVon);
    zu(1, 25);
    EXPECT_EQ(form->einblick().schwebend.PWork.gruenbis1[0], 25);
    zu(1, 13);
    EXPECT_TRUE(form->einblick().werkzeug.ShowFehlerCursor) << "shorter than the minimum green";
    EXPECT_EQ(form->einblick().schwebend.PWork.gruenbis1[0], 25);
    // The pointer has to return to an accepted position before the click, because a press at a
    // refused one is ignored.
    zu(1, 25);
    {
        ScriptedMessageBoxes boxes;
        // One click raises two boxes: a reminder about points inside the changed green, since a
        // wait point lies at 15, and the question whether the rest of the plan should follow.
        boxes.expectText(QStringLiteral("Die Grünzeit von Gruppe 1 wurde verändert,\r\nbitte Dehn- und Wartepunkte überprüfen !"),
                         Ok);
        boxes.expectContaining(QStringLiteral("Grün Gruppe 1 wurde verlängert."), Ja);
        klick(1, 25);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form->einblick().werkzeug.ZVon);
    EXPECT_EQ(PEDIT.gruenvon1[0], 10);
    EXPECT_EQ(PEDIT.gruenbis1[0], 25);
    // The end went from 20 to 25. With yes, what lies behind it moves by the same 5 s: group 2
    // from 40 to 50 becomes 45 to 55, and the cycle grows from 60 to 65, in the plan and in the
    // picture's width.
    EXPECT_EQ(PEDIT.gruenvon1[1], 45) << "the green behind moved by the lengthening";
    EXPECT_EQ(PEDIT.gruenbis1[1], 55);
    EXPECT_EQ(PEDIT.umlaufzeit, 65);
    EXPECT_EQ(form->einblick().ansicht.Bild.FLLS, 65);
    EXPECT_TRUE(form->werkzeug("SZeitAendern")->isChecked());
}

TEST_F(PlanMausTest, AlternatingFlasherNeedsItsGroupKind)
{
    ASSERT_TRUE(form->werkzeug("SWechselblinker")->isEnabled());
    werkzeug("SWechselblinker");
    // An ordinary group is refused before an interval begins. Other than in
    // RefusedToolsAreDisarmedWithTheirMessage the tool stays armed, as the click after the change
    // of the group's kind begins an interval without a new click on the button.
    klickMitMeldung(1, 10, 4626, Ok);
    EXPECT_TRUE(form->einblick().werkzeug.ZVon);
    SigGrpStamm[0].KFBP = KFBPWechselblinker;
    klick(1, 10);
    EXPECT_FALSE(form->einblick().werkzeug.ZVon);
    zu(1, 20);
    klick(1, 20);
    EXPECT_EQ(PEDIT.gruenvon1[0], 10);
    EXPECT_EQ(PEDIT.gruenbis1[0], 20);
}

TEST_F(PlanMausTest, DraggingNearTheEdgeScrolls)
{
    // A picture this large gives both scroll bars room to move in either direction, whatever the
    // size of the window.
    form->einblick().ansicht.Image.resize(4000, 3000);
    const int y = punkt(1, 0).y();
    // The distances to the edges are taken before the new position is stored, so they lag one move
    // behind: the first move, 50 pixels from the right edge, starts nothing, and the second one
    // finds that 50 and starts the timer.
    form->ImageMouseMove(form->width() - 50, y);
    EXPECT_FALSE(form->einblick().ansicht.TimerScroll.isActive()) << "measured from the previous position";
    form->ImageMouseMove(form->width() - 40, y);
    EXPECT_EQ(form->einblick().ansicht.AbRechts, 50);
    EXPECT_TRUE(form->einblick().ansicht.TimerScroll.isActive());

    QScrollBar* h = form->einblick().ansicht.ScrollBox.horizontalScrollBar();
    QScrollBar* v = form->einblick().ansicht.ScrollBox.verticalScrollBar();
    ASSERT_GT(v->maximum(), 200);
    ASSERT_GT(h->maximum(), 200);
    struct Case {
        int rechts, links, unten, oben;
        int dh, dv;
    } cases[] = {
        {55, 1000, 1000, 1000, 4, 0}, {79, 1000, 1000, 1000, 2, 0}, {99, 1000, 1000, 1000, 1, 0},
        {100, 1000, 1000, 1000, 0, 0}, {1000, 59, 1000, 1000, -4, 0}, {1000, 1000, 175, 1000, 0, 1},
        {1000, 1000, 165, 1000, 0, 2},  {1000, 1000, 1000, 45, 0, -1}, {1000, 1000, 1000, 35, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rechts << " " << c.links << " " << c.unten << " " << c.oben);
        h->setValue(100);
        v->setValue(100);
        // The timer is started so that the handler has something to stop; scrolling on takes a
        // further mouse move.
        form->einblick().ansicht.TimerScroll.start();
        form->einblick().ansicht.AbRechts = c.rechts;
        form->einblick().ansicht.AbLinks = c.links;
        form->einblick().ansicht.AbUnten = c.unten;
        form->einblick().ansicht.AbOben = c.oben;
        form->TimerScrollTimer();
        EXPECT_EQ(h->value() - 100, c.dh);
        EXPECT_EQ(v->value() - 100, c.dv);
        EXPECT_FALSE(form->einblick().ansicht.TimerScroll.isActive()) << "each tick stops the timer";
    }
}

// OK is greyed while conflicting greens overlap or an intergreen is short; its tooltip and
// the status line name the first pairs, clearing group first.
TEST_F(PlanMausTest, AGreyedOkNamesTheFirstConflicts)
{
    // The fixture sets up two groups; the list of conflicts needs four to go beyond the three
    // pairs it names.
    AD.phasenzahl = 4;
    for (int g = 0; g < 4; ++g) {
        stamm(g, 1, 3);
        SigGrpStamm[g].MinGr = 5;
        const QByteArray name = "K" + QByteArray::number(g + 1);
        std::memcpy(SigGrpStamm[g].Bezeichnung, name.constData(), size_t(name.size()));
    }
    // Entered in both directions, so the two groups conflict whichever of them clears first.
    const auto feindlich = [](int a, int b) { ZWI[0][b][a] = ZWI[0][a][b] = 5; };
    struct Case {
        const char* name;
        int gruen[4][2];
        std::vector<std::pair<int, int>> konflikte;
        QString grund;
    } cases[] = {
        {"overlapping greens", {{5, 25}, {20, 40}, {0, 0}, {0, 0}}, {{0, 1}}, QStringLiteral("Feindlich: 1 (K1) / 2 (K2) Ü")},
        {"a short intergreen", {{5, 25}, {27, 50}, {0, 0}, {0, 0}}, {{0, 1}}, QStringLiteral("Feindlich: 1 (K1) / 2 (K2)")},
        {"more than three",
         {{5, 25}, {5, 25}, {5, 25}, {5, 25}},
         {{0, 1}, {0, 2}, {0, 3}, {1, 2}},
         QStringLiteral("Feindlich: 1 (K1) / 2 (K2) Ü, 1 (K1) / 3 (K3) Ü, 1 (K1) / 4 (K4) Ü …")},
        {"none", {{5, 25}, {30, 50}, {0, 0}, {0, 0}}, {{0, 1}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The intergreens are cleared for each case, as conflicts entered for an earlier one would
        // otherwise show up in later lists.
        RecordImage::zero(ZWI);
        for (int g = 0; g < 4; ++g)
            gruen1(PD[0], g, c.gruen[g][0], c.gruen[g][1]);
        for (const auto& [a, b] : c.konflikte)
            feindlich(a, b);
        neuZeigen();
        EXPECT_EQ(kvtest::button(*form, "ButtonOk")->isEnabled(), c.grund.isEmpty());
        EXPECT_EQ(kvtest::button(*form, "ButtonOk")->toolTip(), c.grund);
        EXPECT_EQ(kvtest::child<QLabel>(*form, "LabelOkGrund")->text(), c.grund.isEmpty() ? QString() : QStringLiteral("OK gesperrt – ") + c.grund);
        if (QByteArray(c.name) == "overlapping greens") {
            QApplication::processEvents();
            kvtest::saveWindowScreenshot(form.get(), QStringLiteral("FormGrafikOkGesperrt"));
        }
    }
    // Points behind the cycle grey OK too, and say so.
    PEDIT.syncp1 = 61;
    form->TestGrUmlauf(&PEDIT, false);
    EXPECT_FALSE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_EQ(kvtest::button(*form, "ButtonOk")->toolTip(), LoadStr(4539).trimmed());
}

TEST_F(PlanMausTest, PointsBeyondTheCycleBlockOk)
{
    // A point on the last second of the cycle is still allowed; the limit is passed at 61. The
    // second argument decides whether the user gets a message, the result and the buttons are set
    // either way, and several findings share one box.
    PEDIT.syncp1 = 60;
    EXPECT_FALSE(form->TestGrUmlauf(&PEDIT, true));
    EXPECT_TRUE(kvtest::button(*form, "ButtonOk")->isEnabled());
    PEDIT.syncp1 = 61;
    PEDIT.syncv1 = 70;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(LoadStr(4538) + LoadStr(4539), Ok);
        EXPECT_TRUE(form->TestGrUmlauf(&PEDIT, true));
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(kvtest::button(*form, "ButtonOk")->isEnabled());
    // The program menu is blocked together with OK, so the user can't leave for another program
    // with points behind the cycle.
    EXPECT_FALSE(kvtest::child<QMenu>(*form, "MProgWahl")->isEnabled());
    PEDIT.syncp1 = PEDIT.syncv1 = 0;
    EXPECT_FALSE(form->TestGrUmlauf(&PEDIT, false));
    EXPECT_TRUE(kvtest::button(*form, "ButtonOk")->isEnabled());
}

// The position line lies over the plan at the second last clicked; a press on it is a press
// on the plan beneath, as the window system delivers it.
TEST_F(PlanMausTest, APressOnThePositionLineActsOnThePlanBeneath)
{
    // Without a tool a click just puts the position line at that second.
    klick(1, 10);
    ASSERT_EQ(form->einblick().ansicht.AnzPos, 10);
    QWindow* fenster = form->windowHandle();
    ASSERT_NE(fenster, nullptr);
    const QPoint linie = kvtest::child<QFrame>(*form, "PanelPos")->mapTo(form.get(), QPoint(0, punkt(1, 10).y()));
    // One pixel to the left the plan has to be on top; this proves that the coordinates are right
    // before the line itself is pressed.
    ASSERT_EQ(form->childAt(linie - QPoint(1, 0)), &form->einblick().ansicht.Image) << "beside the line lies the plan";
    werkzeug("SRot");
    // The events go to the native window, so Qt itself looks for the widget under the pointer.
    // Sent to the picture they would bypass the line and prove nothing.
    QTest::mouseMove(fenster, linie - QPoint(1, 0));
    QTest::mouseMove(fenster, linie);
    QTest::mousePress(fenster, Qt::LeftButton, {}, linie);
    QTest::mouseRelease(fenster, Qt::LeftButton, {}, linie);
    // The red tool writes 1 to 1, which can be told from the 0 to 0 of an untouched group.
    EXPECT_EQ(PEDIT.gruenvon1[0], 1) << "the red tool acted on row 1";
    EXPECT_EQ(PEDIT.gruenbis1[0], 1);
}

// A green drawn with the keys in the picture: Return begins it at the cursor, the arrows
// carry its end as the pointer does, Return ends it; Esc still drops a begun one; the cursor
// stops at the first row and second and at the last row and the plan's end.
// Esc outside a drag leaves the editor and its plan alone, edited or not. The close box after
// a drawn plan asks with a way back: Abbrechen keeps the window and the plan, Nein closes and
// drops the plan, Ja takes it over into the program. Unedited, the close box asks nothing.
TEST_F(PlanMausTest, EscapeKeepsTheEditorAndTheCloseBoxOffersAWayBack)
{
    // Ja has to come last: it writes the plan into PD[0], where the other answers expect to find
    // nothing.
    for (const int antwort : {MsgBoxAnswer::Abbrechen, MsgBoxAnswer::Nein, MsgBoxAnswer::Ja}) {
        SCOPED_TRACE(antwort == MsgBoxAnswer::Ja ? "Ja" : antwort == MsgBoxAnswer::Nein ? "Nein" : "Abbrechen");
        if (!form->isVisible())
            form->show();
        form->activateWindow();
        // There is no focus widget until the window is active, and the Tab loop below sends its
        // keys to it. The loop is bounded, so a picture that can't be reached fails the assertion
        // instead of hanging.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        werkzeug("SGruen");
        TPlanImage& bild = form->einblick().ansicht.Image;
        for (int i = 0; i < 200 && QApplication::focusWidget() != &bild; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &bild);
        const auto taste = [&bild](Qt::Key key, int mal = 1) {
            for (int i = 0; i < mal; ++i)
                QTest::keyClick(&bild, key);
        };
        // The cursor may stand anywhere from the round before, so it goes to second 0 first.
        // Fifteen steps and Return then begin the green at 15, and fifteen more end it at 30.
        taste(Qt::Key_Home);
        taste(Qt::Key_Right, 15);
        taste(Qt::Key_Return);
        taste(Qt::Key_Right, 15);
        taste(Qt::Key_Return);
        ASSERT_EQ(PEDIT.gruenbis1[0], 30);
        {
            ScriptedMessageBoxes keine; // any box fails the test
            taste(Qt::Key_Escape);
        }
        EXPECT_TRUE(form->isVisible()) << "Esc closed the editor";
        EXPECT_EQ(PEDIT.gruenbis1[0], 30) << "Esc dropped the plan";
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, antwort);
        form->close();
        EXPECT_EQ(boxes.pending(), 0) << "the close box asked nothing";
        if (antwort == MsgBoxAnswer::Abbrechen) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(PEDIT.gruenvon1[0], 15) << "the plan is still being edited";
            EXPECT_EQ(PEDIT.gruenbis1[0], 30);
            EXPECT_EQ(PD[0].gruenbis1[0], 0) << "nothing taken over";
            // The kept window still has an edited plan and asks again. It is closed with no here,
            // so that the next round starts from an unchanged program.
            boxes.expect(14404, MsgBoxAnswer::Nein);
            form->close();
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(PD[0].gruenvon1[0], antwort == MsgBoxAnswer::Ja ? 15 : 0);
        EXPECT_EQ(PD[0].gruenbis1[0], antwort == MsgBoxAnswer::Ja ? 30 : 0);
    }
    // Looked at only, Esc keeps the window and the close box closes at once.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ScriptedMessageBoxes boxes; // any box fails the test
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PlanMausTest, AGreenIsDrawnWithTheCursorKeys)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    werkzeug("SGruen");
    TPlanImage& bild = form->einblick().ansicht.Image;
    // Tab brings the picture; a click never does, so the mouse works as before.
    for (int i = 0; i < 200 && QApplication::focusWidget() != &bild; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &bild);
    const auto taste = [&bild](Qt::Key key, int mal = 1) {
        for (int i = 0; i < mal; ++i)
            QTest::keyClick(&bild, key);
    };
    // The cursor starts in row 1 at second 0, so neither key may move it out of the plan. End,
    // Right and three times Down do the same at the other corner: second 60 and row 2.
    taste(Qt::Key_Up);
    taste(Qt::Key_Left);
    EXPECT_EQ(form->tastZeile(), 1);
    EXPECT_EQ(form->tastSekunde(), 0);
    taste(Qt::Key_End);
    taste(Qt::Key_Right);
    taste(Qt::Key_Down, 3);
    EXPECT_EQ(form->tastSekunde(), 60);
    EXPECT_EQ(form->tastZeile(), 2);

    // Home changes only the second, so the cursor is still in row 2 and the green belongs to group
    // 2.
    taste(Qt::Key_Home);
    taste(Qt::Key_Right, 10);
    taste(Qt::Key_Return);
    ASSERT_TRUE(form->IntervallOffen());
    EXPECT_EQ(form->einblick().schwebend.Edit.Grp.Nr, 2);
    taste(Qt::Key_Right, 20);
    EXPECT_FALSE(form->einblick().ansicht.Image.Vorschau.isEmpty()) << "the rubber band follows the cursor";
    taste(Qt::Key_Escape);
    EXPECT_FALSE(form->IntervallOffen()) << "Esc in the picture drops the begun green";
    EXPECT_TRUE(form->isVisible());

    // Escape dropped the green but left the cursor at 30, so fifteen steps back give the start at
    // 15 and fifteen forward the end at 30.
    taste(Qt::Key_Left, 15);
    taste(Qt::Key_Return);
    taste(Qt::Key_Right, 15);
    // A press in the other row is refused there, as for the pointer.
    taste(Qt::Key_Up);
    taste(Qt::Key_Return);
    EXPECT_TRUE(form->IntervallOffen());
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_FALSE(form->IntervallOffen());
    EXPECT_EQ(PEDIT.gruenvon1[1], 15);
    EXPECT_EQ(PEDIT.gruenbis1[1], 30);
    EXPECT_EQ(PEDIT.gruenbis1[0], 0);
    EXPECT_TRUE(form->isVisible());
}

// The user scrolled the picture sideways: Tab and Backtab out of it and back keep that view,
// and the cursor comes into it; a key that moves the cursor takes the view along.
TEST_F(PlanMausTest, TabbingOutOfThePictureAndBackKeepsTheViewTheUserChose)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TPlanImage& bild = form->einblick().ansicht.Image;
    QScrollArea& box = form->einblick().ansicht.ScrollBox;
    QScrollBar* h = box.horizontalScrollBar();
    // Goes on in one direction until the target has the focus, for at most 200 keys, and tells
    // whether it got there. If the target already has it, no key is sent.
    const auto tabBis = [](QWidget* ziel, Qt::Key key) {
        for (int i = 0; i < 200 && QApplication::focusWidget() != ziel; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget() == ziel;
    };
    ASSERT_TRUE(tabBis(&bild, Qt::Key_Tab));
    ASSERT_EQ(h->value(), 0);
    ASSERT_GT(h->maximum(), 100) << "the plan is wider than its box";
    // The scroll values are the picture's top left visible pixel, so together with the viewport's
    // size they give the visible part in the picture's own coordinates, the same ones the cursor
    // uses.
    const auto imBlick = [&] {
        const QRect blick(QPoint(h->value(), box.verticalScrollBar()->value()), box.viewport()->size());
        return blick.contains(bild.cursor());
    };

    // Away from the middle, where a box centres a child larger than itself.
    const int gewaehlt = h->maximum() - 7;
    for (Qt::Key hin : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(hin == Qt::Key_Tab ? "Tab" : "Backtab");
        h->setValue(gewaehlt);
        QTest::keyClick(&bild, hin);
        ASSERT_NE(QApplication::focusWidget(), &bild);
        EXPECT_EQ(h->value(), gewaehlt) << "leaving the picture";
        // Continues in the same direction round the whole tab chain, so the picture is entered
        // once from either side.
        ASSERT_TRUE(tabBis(&bild, hin));
        EXPECT_EQ(h->value(), gewaehlt) << "coming back";
        EXPECT_TRUE(imBlick()) << "the cursor stands in the view";
        EXPECT_TRUE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisible()) << "the panel tells of the cursor";
    }

    const int s = form->tastSekunde();
    // No cursor key was pressed so far. The cursor left second 0 because the focus came back to a
    // view that doesn't show it: the cursor follows the view here, while the keys below make the
    // view follow the cursor.
    EXPECT_GT(s, 0);
    QTest::keyClick(&bild, Qt::Key_Right);
    EXPECT_EQ(form->tastSekunde(), s + 1);
    EXPECT_EQ(h->value(), gewaehlt) << "a step within the view needs no scroll";
    QTest::keyClick(&bild, Qt::Key_Home);
    EXPECT_EQ(form->tastSekunde(), 0);
    EXPECT_EQ(h->value(), 0) << "the view follows the cursor to second 0";
    QTest::keyClick(&bild, Qt::Key_End);
    EXPECT_EQ(form->tastSekunde(), 60);
    EXPECT_TRUE(imBlick()) << "and to the cycle's end";
}
