/*
 * Drives the editor that derives a cycle time and two green times from the traffic volumes of a
 * two-phase junction. Typed volumes give a computed cycle, from it a chosen cycle, and from that
 * the split into greens, held in a working copy for each program. OK asks for the kind of plan,
 * stores the working copy in BPARMS, checks limits, builds the signal programs in PD and opens the
 * plan editor, for which a plain widget stands in here. The chooser and the message boxes are
 * modal, so their answers are scripted before the click that raises them.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "coordination/AutoUmlauf.h"
#include "coordination/Auswahl.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/CycleParameters.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
namespace EO = EditorOpeners;

namespace {

// The signal timing plan editor as the automatic cycle finds it: told its plan, then shown.
class StandInPlanEditor : public QWidget, public EO::IPlanTypEditor {
public:
    void SetPlanTyp(int typ) override { planTyp = typ; }
    // -1 means the editor has not been told a plan yet.
    int planTyp = -1;
};

// Sets up the junction behind the numbers in the tests: two phases, intergreens 4 s and 5 s, so 9
// s lost per cycle, and minimum greens of 5 s. Tests that change these values get different splits
// and say so in their own figures.
class AutoUmlaufTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Numbers are shown in the default locale, which applies to the whole process; it is fixed
        // here for the decimal point and set again in TearDown after the tests that switch to
        // German.
        QLocale::setDefault(QLocale::c());
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 6;
        AD.phasenzahl = 2;
        // Clears the release of all programs and then releases the first alone, so the editor
        // starts with a single tab.
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
        // Indexed by program, then by the two groups; both directions together make the 9 s.
        ZWI[0][0][1] = 4;
        ZWI[0][1][0] = 5;
        // Program 2's intergreens never count.
        ZWI[1][0][1] = ZWI[1][1][0] = 50;
        SigGrpStamm[0].MinGr = SigGrpStamm[1].MinGr = 5;
        Def_BPARMS();
        form = std::make_unique<TFormAutoUmlauf>();
        FormAutoUmlauf = form.get();
        // Registers the widget as the plan editor to be opened. The lambda holds this fixture, so
        // the entry must be removed before the fixture goes.
        EO::add(EO::FPhasenplan, {[this]() -> QWidget* { return &planEditor; }, {}, {}});
    }
    // The registry entries are removed before the form is destroyed, since one test registers the
    // form itself and the entry would otherwise outlive it.
    void TearDown() override
    {
        EO::remove(EO::FPhasenplan);
        EO::remove(EO::FAutoUmlauf);
        form.reset();
        QLocale::setDefault(QLocale::c());
        EditorTest::TearDown();
    }
    // Both switches have to be set before showing, because the form acts on them while it loads:
    // umwNeu replaces the stored chosen cycle, info shows the note about it.
    void open(bool umwNeu = false, bool info = false)
    {
        form->SetUMWNeu(umwNeu);
        form->SetShowInfo(info);
        kvtest::showActive(*form);
    }
    QPlainTextEdit* memo(const char* name) { return child<QPlainTextEdit>(name); }
    QString text(const char* name) { return memo(name)->toPlainText(); }
    template <typename T>
    T* child(const char* name)
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Typed like a user would, so the form's own recalculation runs; while the first field is
    // being typed, the second still has its former value.
    void volumes(const QString& q1, const QString& q2)
    {
        kvtest::typeInto(memo("MemoGruppe1"), q1);
        kvtest::typeInto(memo("MemoGruppe2"), q2);
    }
    // Answers the plan-kind chooser: 10 traffic-actuated, 11 fixed-time, 2 cancelled.
    static ScriptedDialogs::Action choose(int wahl)
    {
        // Captures the choice by value because the action runs later, when the chooser opens. For
        // 10 nothing is selected, as the traffic-actuated button is already set.
        return [wahl](QDialog& d) {
            if (wahl == 11)
                d.findChild<QRadioButton*>(QStringLiteral("RadioButtonF"))->setChecked(true);
            d.findChild<QPushButton*>(wahl == 2 ? QStringLiteral("ButtonAbbrechen") : QStringLiteral("ButtonOk"))->click();
        };
    }
    // The chooser and any message run inside this click, so it returns only after they have been
    // answered.
    void ok() { child<QPushButton>("ButtonOk")->click(); }

    std::unique_ptr<TFormAutoUmlauf> form;
    StandInPlanEditor planEditor;
};

TEST_F(AutoUmlaufTest, TypedVolumesGiveTheWorkedTable)
{
    // Worked for 600/400 at saturation flow 1500: the load is 2/3, the cycle 47.1 is cut to 47,
    // and (47 - 9) * 0.6 = 22.8 gives 23 s, leaving 47 - 9 - 23 = 15 s. For 300/800 the second
    // group leads: 49 * 8/11 = 35.6 gives 36 and leaves 13. In the last row the load is 1600/1500,
    // above 1, and no cycle can serve it.
    struct Reihe {
        const char* q1;
        const char* q2;
        const char* errechnet;
        const char* gewaehlt;
        const char* gr1;
        const char* gr2;
        bool ueber999;
    } reihen[] = {
        {"600", "400", "47.10", "47", "23", "15", false},
        {"500", "500", "47.10", "48", "20", "19", false},
        {"300", "800", "58.88", "58", "13", "36", false},
        {"900", "700", "0", "0", "0", "0", true},
    };
    for (const Reihe& r : reihen) {
        SCOPED_TRACE(r.q1 + std::string("/") + r.q2);
        open();
        volumes(QLatin1String(r.q1), QLatin1String(r.q2));
        EXPECT_EQ(text("MemoUmR"), QLatin1String(r.errechnet));
        EXPECT_EQ(text("MemoUmW"), QLatin1String(r.gewaehlt));
        EXPECT_EQ(text("MemoGruen1"), QLatin1String(r.gr1));
        EXPECT_EQ(text("MemoGruen2"), QLatin1String(r.gr2));
        EXPECT_EQ(child<QLabel>("Label999")->isVisible(), r.ueber999);
        // Enabled whenever the computed cycle exceeds 1 s, out of range as well.
        EXPECT_TRUE(child<TUpDown>("UpDownUmW")->isEnabled());
        // The working copy follows the fields at once, without OK.
        const PARM_TYP& t = form->temp(0);
        EXPECT_EQ(t.TUmW, QByteArray(r.gewaehlt).toInt());
        EXPECT_EQ(t.Gr1, QByteArray(r.gr1).toInt());
        EXPECT_EQ(t.Gr2, QByteArray(r.gr2).toInt());
        form->hide();
    }
}

TEST_F(AutoUmlaufTest, OnlyDigitsAndNoBackspaceIntoASelection)
{
    open();
    QPlainTextEdit* q1 = memo("MemoGruppe1");
    q1->setFocus();
    q1->selectAll();
    // Backspace on a selection is ignored and the selection stays, which is why the 7 typed later
    // replaces the 0 and does not follow it.
    QTest::keyClick(q1, Qt::Key_Backspace);
    EXPECT_EQ(q1->toPlainText(), QStringLiteral("0"));
    QTest::keyClick(q1, 'a');
    QTest::keyClick(q1, '-');
    EXPECT_EQ(q1->toPlainText(), QStringLiteral("0"));
    QTest::keyClick(q1, '7');
    EXPECT_EQ(q1->toPlainText(), QStringLiteral("7"));
    // An emptied saturation flow goes back to 1500.
    child<QCheckBox>("CBBearbeiten")->click();
    QPlainTextEdit* qs1 = memo("MemoSatt1");
    EXPECT_TRUE(qs1->isEnabled());
    qs1->setFocus();
    // Puts the cursor at the end without a selection, so that Backspace works here.
    qs1->moveCursor(QTextCursor::End);
    // Four strokes for the four digits; the last one empties the field and brings the default
    // back.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(qs1, Qt::Key_Backspace);
    EXPECT_EQ(qs1->toPlainText(), QStringLiteral("1500"));
}

// Opened from the navigation the stored chosen cycle stays; reopened for a recalculation it
// is replaced and the note says why; a saturated junction shows the "> 999" note instead.
TEST_F(AutoUmlaufTest, ShowingReplacesTheChosenCycleOnlyWhenAsked)
{
    // A stored set whose chosen cycle of 60 differs from the 47 that would be derived, so it is
    // visible whether showing replaced it.
    BPARMS[0].q1 = 600;
    BPARMS[0].q2 = 400;
    BPARMS[0].TUmR = 47.1f;
    BPARMS[0].TUmW = 60;
    open(false, false);
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("60"));
    EXPECT_EQ(text("MemoUmR"), QStringLiteral("47.10"));
    // (60 - 9) / (2/3) / 1500 * 600 = 30.6
    EXPECT_EQ(text("MemoGruen1"), QStringLiteral("31"));
    EXPECT_FALSE(child<QLabel>("LabelInfo")->isVisible());
    form->hide();

    open(true, true);
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("47"));
    EXPECT_TRUE(child<QLabel>("LabelInfo")->isVisible());
    form->hide();

    // A load above 1 leaves no cycle to choose: the field shows 0, and the note about a replaced
    // cycle stays hidden although it was asked for.
    BPARMS[0].q1 = 900;
    BPARMS[0].q2 = 700;
    open(true, true);
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("0"));
    EXPECT_TRUE(child<QLabel>("Label999")->isVisible());
    EXPECT_FALSE(child<QLabel>("LabelInfo")->isVisible());
}

// The stepped cycle feeds the split; a cycle below Tz gives no greens.
TEST_F(AutoUmlaufTest, UpDownStepsTheChosenCycle)
{
    open();
    volumes(QStringLiteral("600"), QStringLiteral("400"));
    auto* upDown = child<TUpDown>("UpDownUmW");
    // One step up from 47. The split is worked out again: (48 - 9) * 0.6 = 23.4 gives 23, and 48 -
    // 9 - 23 leaves 16.
    upDown->click(true);
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("48"));
    EXPECT_EQ(form->temp(0).TUmW, 48);
    EXPECT_EQ(text("MemoGruen1"), QStringLiteral("23")); // 23.4
    EXPECT_EQ(text("MemoGruen2"), QStringLiteral("16"));
    // Starts the next step at the 9 s lost per cycle, so that it ends at 8 s with no time left to
    // share. Both greens become 0 then and are not lifted to the minimum of 5.
    SetMemoText(memo("MemoUmW"), QStringLiteral("9"));
    upDown->click(false);
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("8"));
    EXPECT_EQ(text("MemoGruen1"), QStringLiteral("0"));
    EXPECT_EQ(text("MemoGruen2"), QStringLiteral("0"));
    // Typing a volume again replaces the stepped cycle.
    kvtest::typeInto(memo("MemoGruppe2"), QStringLiteral("400"));
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("47"));
}

TEST_F(AutoUmlaufTest, OkBuildsThePlanKindChosen)
{
    struct Fall {
        const char* name;
        int wahl;
        bool gespeichert;
        // A traffic-actuated plan is built from the minimum greens and the intergreens, 19 s in
        // all, whereas a fixed-time plan gets the chosen cycle. 77 is a marker for a program that
        // was not touched.
        int umlauf; // PD[0].umlaufzeit afterwards
    } faelle[] = {
        {"traffic-actuated", 10, true, 5 + 5 + 4 + 5},
        {"fixed-time", 11, true, 47},
        {"cancelled", 2, false, 77},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Def_BPARMS();
        PD[0].umlaufzeit = 77;
        planEditor.hide();
        planEditor.planTyp = -1;
        open();
        volumes(QStringLiteral("600"), QStringLiteral("400"));
        {
            ScriptedDialogs dialogs;
            // Checks the chooser's opening state before answering: traffic-actuated is
            // preselected, but the focus is on the cancel button, so a stray Enter or blank does
            // not start building plans.
            dialogs.expect(QStringLiteral("FormAuswahl"), [f](QDialog& d) {
                EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("RadioButtonV"))->isChecked());
                EXPECT_FALSE(d.findChild<QRadioButton*>(QStringLiteral("RadioButtonF"))->isChecked());
                EXPECT_EQ(d.focusWidget(), d.findChild<QPushButton*>(QStringLiteral("ButtonAbbrechen")));
                choose(f.wahl)(d);
            });
            ok();
            // Makes sure that the chooser really came up; without it the checks inside the action
            // would not have run.
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_EQ(BPARMS[0].q1, f.gespeichert ? 600 : 0);
        EXPECT_EQ(BPARMS[0].TUmW, f.gespeichert ? 47 : 0);
        EXPECT_EQ(PD[0].umlaufzeit, f.umlauf);
        // Cancelling the chooser keeps the editor open with nothing stored, while either plan kind
        // closes it and shows the plan editor.
        EXPECT_EQ(form->isVisible(), !f.gespeichert);
        EXPECT_EQ(planEditor.isVisible(), f.gespeichert);
        EXPECT_EQ(planEditor.planTyp, f.gespeichert ? 100 : -1);
        form->hide();
    }
}

TEST_F(AutoUmlaufTest, NothingEnteredClosesWithoutChooserOrPlans)
{
    // Any dialog fails the test from here on: with no volumes entered OK has nothing to build and
    // so nothing to ask.
    kvtest::failOnUnexpectedDialogs();
    PD[0].umlaufzeit = 77;
    open();
    ok();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(PD[0].umlaufzeit, 77);
    EXPECT_FALSE(planEditor.isVisible());
    // The data set still holds its defaults after OK.
    EXPECT_TRUE(TestDefAutoUmlauf_All(true));
}

// The limits of plan generation look at the shown program only and refuse after storing.
TEST_F(AutoUmlaufTest, GenerationLimits)
{
    // The controller type decides how long a fixed cycle may be: 241 is refused with six programs
    // and accepted with twelve, where 1000 is refused. A traffic-actuated plan is limited by the
    // extension, the green beyond the minimum: at 450 s the first green is 441 * 0.6 = 264.6, so
    // 265, and 265 - 5 = 260 is refused, while 240 still passes.
    struct Fall {
        const char* name;
        int32_t typ;
        const char* gewaehlt;
        int wahl;
        int meldung; // 0: the plans are built
    } faelle[] = {
        {"fixed 241 with six programs", ATypKSL48, "241", 11, 2720},
        {"fixed 241 with twelve programs", ATypNurPlanung, "241", 11, 0},
        {"fixed 1000 with twelve programs", ATypNurPlanung, "1000", 11, 2721},
        {"extension 260 s", ATypKSL48, "450", 10, 2722},
        {"extension 240 s", ATypKSL48, "417", 10, 0}, // 244.8 gives 245, 245 - 5 = 240
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.ATyp = f.typ;
        Def_BPARMS();
        PD[0].umlaufzeit = 77;
        planEditor.hide();
        open();
        volumes(QStringLiteral("600"), QStringLiteral("400"));
        const int zahl = QByteArray(f.gewaehlt).toInt();
        // Set one below the wanted value so that a real step reaches it and the greens are worked
        // out for it.
        SetMemoText(memo("MemoUmW"), QString::number(zahl - 1));
        // Raises the upper end so that the step from 999 can arrive at 1000.
        child<TUpDown>("UpDownUmW")->setMax(1000);
        child<TUpDown>("UpDownUmW")->click(true);
        ASSERT_EQ(text("MemoUmW"), QLatin1String(f.gewaehlt));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormAuswahl"), choose(f.wahl));
        ScriptedMessageBoxes boxes;
        if (f.meldung)
            boxes.expect(f.meldung, MsgBoxAnswer::Ok);
        ok();
        // A refusing row must have shown its message.
        EXPECT_EQ(boxes.pending(), 0);
        for (const auto& box : boxes.shown())
            EXPECT_EQ(box.caption, QStringLiteral("Fehler"));
        EXPECT_EQ(BPARMS[0].TUmW, zahl) << "stored before the check";
        // After a refusal the editor stays open for a correction and the program keeps its marker.
        EXPECT_EQ(form->isVisible(), f.meldung != 0);
        EXPECT_EQ(PD[0].umlaufzeit != 77, f.meldung == 0);
        if (form->isVisible()) {
            // Refused, yet confirmed: the close that follows asks nothing.
            form->close();
            EXPECT_FALSE(form->isVisible());
        }
    }
}

// Raised minimum greens can make the split longer than the cycle it was computed for: no plan
// of either kind is built then, the window names the least cycle that fits, and that one builds.
TEST_F(AutoUmlaufTest, APlanLongerThanItsCycleIsNotBuilt)
{
    // Together with intergreens of 5 s and 6 s this gives 11 s lost per cycle and a minimum for
    // the first group that its share does not reach.
    SigGrpStamm[0].MinGr = 10;
    SigGrpStamm[1].MinGr = 8;
    ZWI[0][0][1] = 5;
    ZWI[0][1][0] = 6;
    const QString meldung = QStringLiteral(
        "Erstellung Signalzeitenplan nicht möglich: Programm 1 braucht für Grün- und Zwischenzeiten\r\n54 Sekunden, "
        "mehr als die gewählte Umlaufzeit von 51 Sekunden.\r\nDie kleinste Umlaufzeit, in die sie passen, ist 67 "
        "Sekunden.");
    // Both plan kinds have to refuse with the same message.
    for (int wahl : {11, 10}) {
        SCOPED_TRACE(wahl);
        Def_BPARMS();
        PD[0].umlaufzeit = 77;
        planEditor.hide();
        open();
        // Unlocks the saturation flows; without it the second one could not be set to 1800.
        child<QCheckBox>("CBBearbeiten")->click();
        kvtest::typeInto(memo("MemoSatt2"), QStringLiteral("1800"));
        volumes(QStringLiteral("300"), QStringLiteral("800"));
        // At 51 s there are 40 s to share. The second group leads with 33, the first is left with
        // 7 and raised to 10, and 10 + 33 + 11 makes 54, three more than the cycle.
        ASSERT_EQ(text("MemoUmW"), QStringLiteral("51"));
        ASSERT_EQ(text("MemoGruen1"), QStringLiteral("10"));
        ASSERT_EQ(text("MemoGruen2"), QStringLiteral("33"));
        {
            // The scope ends this pair of scripts, so the second OK below works with its own.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormAuswahl"), choose(wahl));
            ScriptedMessageBoxes boxes;
            boxes.expectText(meldung, MsgBoxAnswer::Ok);
            ok();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(PD[0].umlaufzeit, 77) << "nothing built";
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(planEditor.isVisible());

        // The cycle the window named fits.
        SetMemoText(memo("MemoUmW"), QStringLiteral("66"));
        child<TUpDown>("UpDownUmW")->click(true);
        ASSERT_EQ(text("MemoUmW"), QStringLiteral("67"));
        EXPECT_EQ(text("MemoGruen1").toInt() + text("MemoGruen2").toInt() + 11, 67);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("FormAuswahl"), choose(wahl));
            ok();
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(planEditor.isVisible());
        if (wahl == 11) {
            EXPECT_EQ(PD[0].umlaufzeit, 67);
            EXPECT_LE(PD[0].gruenbis1[1], 67) << "the fixed-time plan ends within its cycle";
        } else {
            // The minimum greens and the intergreens again, 29 s, independent of the chosen 67.
            EXPECT_EQ(PD[0].umlaufzeit, 10 + 8 + 11);
        }
    }
}

// Shown with a comma and read back with a comma. The value behind the field is 58.875, but OK
// takes the text, so the rounded 58.88 is stored.
TEST_F(AutoUmlaufTest, ComputedCycleUsesTheLocaleBothWays)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    volumes(QStringLiteral("300"), QStringLiteral("800"));
    EXPECT_EQ(text("MemoUmR"), QStringLiteral("58,88"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAuswahl"), choose(11));
    ok();
    // What the field shows is what is stored.
    EXPECT_EQ(BPARMS[0].TUmR, 58.88f);
    EXPECT_FALSE(form->isVisible());
}

// A computed cycle typed over reads a point as the decimal comma, in a German locale too,
// as every number typed into the program does.
TEST_F(AutoUmlaufTest, ATypedComputedCycleTakesAPointAsWellAsAComma)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* text : {"72,5", "72.5"}) {
        SCOPED_TRACE(text);
        open();
        volumes(QStringLiteral("300"), QStringLiteral("800"));
        // Written after the volumes, because typing those fills this field with the computed
        // value.
        SetMemoText(memo("MemoUmR"), QString::fromLatin1(text));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormAuswahl"), choose(11));
        ok();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(BPARMS[0].TUmR, 72.5f);
        EXPECT_FALSE(form->isVisible());
    }
}

// The volumes are valid, yet none of them may reach the data set when the computed cycle cannot be
// read; the message quotes the text in question and the editor stays open.
TEST_F(AutoUmlaufTest, ComputedCycleThatIsNoNumberStoresNothing)
{
    open();
    volumes(QStringLiteral("600"), QStringLiteral("400"));
    SetMemoText(memo("MemoUmR"), QStringLiteral("4x"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAuswahl"), choose(10));
    ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("'4x'"), MsgBoxAnswer::Ok);
    ok();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(TestDefAutoUmlauf_All(true));
    EXPECT_TRUE(form->isVisible());
}

// The close box asks; yes runs OK, no leaves the data set alone.
TEST_F(AutoUmlaufTest, CloseBoxAsksToTakeOver)
{
    // No comes first on purpose of the checks: PD is not reset between the passes, so a plan built
    // after Yes would still be there.
    for (int antwort : {MsgBoxAnswer::Nein, MsgBoxAnswer::Ja}) {
        SCOPED_TRACE(antwort);
        Def_BPARMS();
        open();
        volumes(QStringLiteral("600"), QStringLiteral("400"));
        ScriptedDialogs dialogs;
        // Yes takes the same path as the OK button and so raises the chooser; after No a chooser
        // is not expected.
        if (antwort == MsgBoxAnswer::Ja)
            dialogs.expect(QStringLiteral("FormAuswahl"), choose(11));
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, antwort);
        // The question, and after Yes the chooser and the plan building, run inside this call.
        form->close();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(BPARMS[0].TUmW, antwort == MsgBoxAnswer::Ja ? 47 : 0);
        EXPECT_EQ(PD[0].umlaufzeit == 47, antwort == MsgBoxAnswer::Ja);
    }
}

// Changing the tab moves the fields into the working copy of the program being left and loads
// those of the next one.
TEST_F(AutoUmlaufTest, TabsOfReleasedProgramsStoreTheFieldsFirst)
{
    // Releases program 3 and leaves program 2 out, so that tab positions and program numbers
    // differ.
    AD.ProgDa[2] = 1;
    BPARMS[2].q1 = 300;
    BPARMS[2].q2 = 800;
    // Differs from the 58 that 300/800 would give, so a recalculated chosen cycle would be
    // noticed.
    BPARMS[2].TUmW = 70;
    open();
    auto* tabs = child<QTabBar>("TabP");
    // Two tabs for two released programs; asserted because the second is selected below.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Programm 1"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Programm 3"));
    volumes(QStringLiteral("600"), QStringLiteral("400"));
    tabs->setCurrentIndex(1);
    // A program index, not the tab position: tab 1 stands for program 3, which has index 2.
    EXPECT_EQ(form->pWahl(), 2);
    EXPECT_EQ(form->temp(0).q1, 600);
    EXPECT_EQ(form->temp(0).q2, 400);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Umlaufzeit automatisch ermitteln - Programm  3"));
    // A tab change keeps the chosen cycle of the program.
    EXPECT_EQ(text("MemoUmW"), QStringLiteral("70"));
    // The computed cycle is worked out anew from the volumes, as none was stored for this program.
    EXPECT_EQ(text("MemoUmR"), QStringLiteral("58.88"));
    EXPECT_EQ(BPARMS[0].q1, 0) << "the data set changes at OK only";
}

// The caption names the program with its number in the caption's format and its name in
// parentheses, one blank between them.
TEST_F(AutoUmlaufTest, TheCaptionNamesTheProgram)
{
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Umlaufzeit automatisch ermitteln - Programm  1 (Morgen)"));
}

// Clearing works on the editor's copy: after Yes the volumes go to 0 and the saturation flows to
// 1500, while the stored set waits for OK.
TEST_F(AutoUmlaufTest, ClearOfTheOnlyProgramAsksFirst)
{
    BPARMS[0].q1 = 600;
    BPARMS[0].q2 = 400;
    BPARMS[0].TUmW = 47;
    open();
    ScriptedMessageBoxes boxes;
    // The same question twice, answered No and then Yes, so both outcomes are seen on one showing.
    boxes.expectText(QStringLiteral("Programm 1 löschen ?"), MsgBoxAnswer::Nein);
    boxes.expectText(QStringLiteral("Programm 1 löschen ?"), MsgBoxAnswer::Ja);
    child<QPushButton>("ButtonClear")->click();
    EXPECT_EQ(text("MemoGruppe1"), QStringLiteral("600"));
    child<QPushButton>("ButtonClear")->click();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(text("MemoGruppe1"), QStringLiteral("0"));
    EXPECT_EQ(text("MemoSatti"), QStringLiteral("1500"));
    // The working copy of the program counts as default again.
    EXPECT_TRUE(form->TestDef(0));
    EXPECT_EQ(BPARMS[0].q1, 600);
}

// Asked to recalculate while the user has the editor open without waiting, the open editor
// recomputes and nothing runs modally; closed, it is run modally.
TEST_F(AutoUmlaufTest, RecalculationEntry)
{
    // The entry point finds the editor through this registry, so it has to be registered first.
    EO::addForm(EO::FAutoUmlauf, FormAutoUmlauf);
    BPARMS[0].q1 = 600;
    BPARMS[0].q2 = 400;
    // Chosen by hand and different from the derived 47, which makes a recalculation visible.
    BPARMS[0].TUmW = 60;
    {
        // Turns a modal run into a failure while the editor is already open.
        kvtest::failOnUnexpectedDialogs();
        open(false, false);
        ASSERT_EQ(text("MemoUmW"), QStringLiteral("60"));
        EXPECT_TRUE(EO::AutoUmlaufNeuBerechnen(true));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(text("MemoUmW"), QStringLiteral("47"));
        EXPECT_TRUE(child<QLabel>("LabelInfo")->isVisible());
        // With the window hidden the next call has to take the modal way.
        form->hide();
    }
    ScriptedDialogs dialogs;
    // Runs while the call below is waiting. It has to end the dialog, or that call would not
    // return.
    dialogs.expect(QStringLiteral("FormAutoUmlauf"), [this](QDialog&) {
        EXPECT_EQ(text("MemoUmW"), QStringLiteral("47"));
        // The argument of the call decides about the note: true showed it above, false leaves it
        // hidden.
        EXPECT_FALSE(child<QLabel>("LabelInfo")->isVisible());
        child<QPushButton>("ButtonAbbruch")->click();
    });
    EXPECT_TRUE(EO::AutoUmlaufNeuBerechnen(false));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(BPARMS[0].TUmW, 60) << "cancelled";
    EO::remove(EO::FAutoUmlauf);
    // With no editor registered the call reports false.
    EXPECT_FALSE(EO::AutoUmlaufNeuBerechnen(true));
}

TEST_F(AutoUmlaufTest, ScreenshotOfTheEditor)
{
    SigGrpStamm[0].Bezeichnung[0] = 'K';
    open(true, true);
    volumes(QStringLiteral("600"), QStringLiteral("400"));
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("FormAutoUmlauf")).isEmpty());
}

// Prints first to a recording printer, where single texts can be compared, and then to a real PDF
// to check the page count and the readable text.
TEST_F(AutoUmlaufTest, PrintoutOfTheStoredParameters)
{
    BPARMS[0] = {600, 400, 1500, 1500, 1500, 47.1f, 47, 23, 15, {}};
    // Program 2 is not released in this fixture, yet its values are expected on the page: the
    // printout goes by the stored parameters.
    BPARMS[1] = {300, 800, 1500, 1500, 1500, 58.875f, 58, 13, 36, {}};
    EXPECT_TRUE(TFormAutoUmlauf::WasDa());
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    // One page per copy, so two copies make two pages here and the single copy for the PDF makes
    // one.
    form->SetKopieen(2);
    form->Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 2u);
    // Matched as whole strings, so the leading blanks of the right-aligned numbers count.
    const QStringList texte = printer.texts(0);
    for (const QString& t : {LoadStr(2704), LoadStr(2711), QStringLiteral("  47.10"), QStringLiteral("  58.88"),
                             QStringLiteral("   47"), QStringLiteral("   600"), LoadStr(2710), LoadStr(2716)})
        EXPECT_TRUE(texte.contains(t)) << t.toStdString();

    // The checks on the recorded pages have run by now; only the PDF part is left out.
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("AutoUmlauf.pdf"));
    {
        // The block closes the writer before the file is read back.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter pdf(writer);
        ASSERT_TRUE(pdf.beginDoc());
        form->SetKopieen(1);
        form->Drucken(pdf);
        ASSERT_TRUE(pdf.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 1);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Ermittelte Werte gemäß Formel RiLSA 2010")));
    EXPECT_TRUE(text.contains(QStringLiteral("Umlaufzeit errechnet:")));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("AutoUmlaufDruck")).isEmpty());
}

} // namespace
