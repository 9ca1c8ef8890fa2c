#include "support/ScriptedMessageBoxes.h"
#include "timeplans/FormGrafik.h"
#include "timeplans/PlanFixture.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "plan/Licht.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;
using kvtest::ScriptedMessageBoxes;

namespace {

// The editor on program 1, 60 s, two groups with 1 s red-amber, 3 s amber, 5 s minimum green.
class PlanMausTest : public kvtest::PlanFixture {
protected:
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
    void TearDown() override
    {
        form.reset();
        EO::clearOpen();
        PlanFixture::TearDown();
    }
    // The pixel of second s on the upper half of row r.
    QPoint punkt(int r, int s) const
    {
        const TPlanBild& b = form->Bild;
        return {b.x0() + s * b.FPpS, 3 * b.FZAbst + b.FDick / 4 + r * b.FZAbst + 2};
    }
    void werkzeug(const char* name) { form->werkzeug(name)->click(); }
    void klick(int r, int s, Qt::MouseButton button = Qt::LeftButton)
    {
        zu(r, s);
        QTest::mousePress(form->Image, button, {}, punkt(r, s));
        QTest::mouseRelease(form->Image, button, {}, punkt(r, s));
    }
    // A pointer passes the pixel before its target, as a hand does.
    void zu(int r, int s)
    {
        QTest::mouseMove(form->Image, punkt(r, s) - QPoint(1, 0));
        QTest::mouseMove(form->Image, punkt(r, s));
    }

    std::unique_ptr<TFormGrafik> form;
};

} // namespace

TEST_F(PlanMausTest, HitTestFindsRowAndNearestSecond)
{
    const TPlanBild& b = form->Bild;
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
        EXPECT_EQ(form->XS, c.xs);
        EXPECT_EQ(form->YS, c.ys);
        EXPECT_EQ(form->ZulBereich, c.erlaubt);
    }
}

TEST_F(PlanMausTest, CycleToolStopsAtTheControllersLongestCycle)
{
    const TPlanBild& b = form->Bild;
    const int oben = 3 * b.FZAbst - 4; // the time axis band above row 1
    form->ZFunktion = 40;
    struct Case {
        int typ, s;
        bool erlaubt;
    } cases[] = {
        {ATypNurPlanung, 999, true}, {ATypNurPlanung, 1000, false}, {ATypKSL48, 240, true}, {ATypKSL48, 241, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        AGD.ATyp = c.typ;
        form->ImageMouseMove(b.x0() + c.s * b.FPpS, oben);
        EXPECT_EQ(form->YS, 1);
        EXPECT_EQ(form->ZulBereich, c.erlaubt);
    }
    form->ImageMouseMove(b.x0() + 100 * b.FPpS, punkt(1, 0).y());
    EXPECT_FALSE(form->ZulBereich) << "beyond the plan inside the rows";
}

TEST_F(PlanMausTest, PressMovePressDrawsAGreenWithItsPreview)
{
    werkzeug("SGruen");
    klick(1, 10);
    EXPECT_FALSE(form->ZVon);
    zu(1, 30);
    EXPECT_EQ(form->PWork.gruenbis1[0], 30) << "the preview follows the pointer";
    zu(1, 12);
    EXPECT_TRUE(form->ShowFehlerCursor) << "shorter than the minimum green";
    EXPECT_EQ(form->PWork.gruenbis1[0], 30) << "a refused step keeps the previous preview";
    QTest::mouseRelease(form->Image, Qt::LeftButton, {}, punkt(1, 12));
    EXPECT_FALSE(form->ZVon) << "releasing does nothing";
    klick(1, 12);
    EXPECT_EQ(PEDIT.gruenbis1[0], 0) << "a click where the pointer is refused is ignored";
    zu(2, 30);
    EXPECT_FALSE(form->ZulBereich) << "the open interval stays in its row";
    klick(2, 30);
    EXPECT_EQ(PEDIT.gruenbis1[1], 0);
    klick(1, 30);
    EXPECT_TRUE(form->ZVon);
    EXPECT_EQ(PEDIT.gruenvon1[0], 10);
    EXPECT_EQ(PEDIT.gruenbis1[0], 30);
    EXPECT_TRUE(form->werkzeug("SGruen")->isChecked()) << "the tool stays armed";

    // A double click: its second press arrives as a double click and still ends the interval.
    klick(2, 40);
    QTest::mouseDClick(form->Image, Qt::LeftButton, {}, punkt(2, 40));
    EXPECT_TRUE(form->ZVon);
    EXPECT_EQ(PEDIT.gruenvon1[1], 0) << "start = end removes the slot";
}

TEST_F(PlanMausTest, FirstClickAtTheCycleEndStartsAtSecondZeroAndOtherButtonsDoNothing)
{
    werkzeug("SGruen");
    zu(1, 20);
    QTest::mousePress(form->Image, Qt::RightButton, {}, punkt(1, 30));
    QTest::mousePress(form->Image, Qt::MiddleButton, {}, punkt(1, 30));
    EXPECT_TRUE(form->ZVon);
    EXPECT_EQ(form->AnzPos, 20) << "not even the position indicator";
    klick(1, 60);
    EXPECT_EQ(form->Edit.Grp.Von, 0);
    klick(1, 20);
    EXPECT_EQ(PEDIT.gruenvon1[0], 0);
    EXPECT_EQ(PEDIT.gruenbis1[0], 20);
}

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
        SigGrpStamm[0].KFBP = c.kind;
        SigGrpStamm[0].MinGr = c.minGr;
        AD.GruenBlinken[0] = c.gruenBlinken;
        werkzeug(c.tool);
        ScriptedMessageBoxes boxes;
        boxes.expect(c.text, Ok);
        klick(1, 10);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form->ZFunktion, 0);
        EXPECT_FALSE(form->werkzeug(c.tool)->isChecked());
        EXPECT_TRUE(form->ZVon);
        EXPECT_FALSE(IrgendwasDa(&PEDIT, 0));
    }
    // The alternating flasher tool on an acknowledge signal.
    SigGrpStamm[0].KFBP = KFBPQuittung;
    AD.GruenBlinken[0] = 0;
    form->ZFunktion = 6;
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
    form->FUpDate();
    werkzeug("SZeitVerschieben");
    klick(1, 12);
    ASSERT_FALSE(form->ZVon);
    zu(1, 17);
    klick(1, 17);
    EXPECT_EQ(PEDIT.gruenvon1[0], 15);
    EXPECT_EQ(PEDIT.gruenbis1[0], 25);
    EXPECT_EQ(PEDIT.wartepunkt[0], 20) << "the wait point travels with its green";

    werkzeug("SGrpKopieren");
    klick(1, 5);
    EXPECT_EQ(form->KopieDa, 1);
    EXPECT_EQ(form->ZFunktion, 0);
    werkzeug("SGrpEinfuegen");
    zu(1, 6);
    EXPECT_TRUE(form->ShowFehlerCursor) << "not onto the source group";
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
    EXPECT_EQ(PEDIT.daueranforderung[1], 1);

    werkzeug("SZeitLoeschen");
    klick(1, 16);
    EXPECT_FALSE(IrgendwasDa(&PEDIT, 0));
    EXPECT_EQ(PEDIT.wartepunkt[0], 0);
    EXPECT_FALSE(form->Bild.Fuellen[0]);
}
