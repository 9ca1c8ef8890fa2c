// The step editors of the switch programs: showing, the tool enabling, the step timer, OK
// with its completeness question and the cancel that restores nothing.

#include "SwitchEditorFixture.h"

#include "common/MessageHook.h"

#include "common/OneShotTimer.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fehlerliste.h"
#include "model/IntergreenCalcRecords.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "switchprograms/Varianten.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace MsgBoxAnswer;

// Each test fills the step arrays, opens one of the three step editors over them through zeige()
// and drives it by its public widgets and click methods. Edits go into the editor's own Satz first
// and reach arrays such as EP_S only through OK, so the tests compare the two sides. Message boxes
// and dialogs are scripted before the click that raises them, and the pending counts then show
// whether each was asked. Data has to be in place before zeige(), because caption, tool states and
// checks are read right after showing.
class FormSchrittTest : public kvtest::SwitchEditorTest {
protected:
    // The three steps last 5 + 3 + 4 = 12 s, the duration the captions show. Group 1 is red in
    // step 1 and green in steps 2 and 3; group 2 is green in step 1 and red in step 3. Program 2
    // gets no steps here, which is what raises the completeness question in later tests.
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        EP_S[0][0] = {5, {1}, {}, {0, 1}};
        EP_S[0][1] = {3, {}, {1}, {1}};
        EP_S[0][2] = {4, {0, 1}, {}, {1}};
    }
    // The form is a member and outlives this call, so it is hidden first. Hiding also stops its
    // step timer before the base class cleans up.
    void TearDown() override
    {
        if (form)
            form->hide();
        SwitchEditorTest::TearDown();
    }

    // Each call replaces the previous form, so a reference from an earlier call must not be used
    // again. The plan type is set before show(), and any value other than 101 and 102 gives the
    // fault switch-off editor.
    TFormSchritt& zeige(int planTyp)
    {
        if (planTyp == 101)
            form = std::make_unique<TFormEinSchritt>();
        else if (planTyp == 102)
            form = std::make_unique<TFormAus1Schritt>();
        else
            form = std::make_unique<TFormAus2Schritt>();
        form->SetPlanTyp(planTyp);
        form->show();
        return *form;
    }

    std::unique_ptr<TFormSchritt> form;
};

TEST_F(FormSchrittTest, ShowingDrawsTheStepsAndSharesTheViewWithTheIntervalEditor)
{
    RasterEin = 12;
    TFormSchritt& f = zeige(101);
    EXPECT_TRUE(f.Menue.MGross->isChecked());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1, Dauer 12 s"));
    EXPECT_FALSE(f.timerSchritt()->isActive()) << "the program has durations";
    f.Menue.MKlein->trigger();
    EXPECT_EQ(RasterEin, 3) << "the interval editor of switch-on programs reads the same raster";
    if (f.ScaleFactor == 1.0f) {
        // Group 1 red in step 1: the upper half of its first box.
        EXPECT_EQ(f.Picture().pixel(161, 137), qRgb(255, 0, 0));
    }
    kvtest::saveScreenshot(&f, QStringLiteral("FormEinSchritt"));
}

// Green handed straight from K2, green in steps 1 and 2, to K1 in step 3: the row is marked
// and OK refused, as when K2 is green in step 2 only.
TEST_F(FormSchrittTest, AGreenHandedStraightToAConflictingGroupRefusesOk)
{
    // K2 hands over to K1 at second 3 + 6 = 9 in both runs. Only the start of K2's green differs,
    // second 0 or second 3.
    for (const bool auchSchritt1 : {true, false}) {
        SCOPED_TRACE(auchSchritt1 ? "K2 green in steps 1 and 2" : "K2 green in step 2");
        const int dauer[3] = {3, 6, 7};
        for (int i = 0; i < 3; ++i) {
            EP_S[0][i] = {};
            EP_S[0][i].dauer = dauer[i];
            EP_S[0][i].gruenan[0] = i == 2;
            EP_S[0][i].gruenan[1] = i == 1 || (i == 0 && auchSchritt1);
            // Red is the exact complement of green, so no gap between the two greens can count as
            // clearance.
            EP_S[0][i].rotan[0] = !EP_S[0][i].gruenan[0];
            EP_S[0][i].rotan[1] = !EP_S[0][i].gruenan[1];
        }
        // Both directions need 6 s while the handover leaves 0 s, so the conflict is found
        // whichever group is taken first.
        ZWI[0][0][1] = ZWI[0][1][0] = 6;
        GRV[0][0][1] = GRV[0][1][0] = 1;
        TFormSchritt& f = zeige(101);
        EXPECT_FALSE(f.ButtonOk->isEnabled());
        EXPECT_EQ(f.Pruefung.ZwZeitenVerletzt[1], QStringLiteral("1")) << "K2's row names K1";
        EXPECT_EQ(ZB.ZwEinOK, 1);
        f.hide();
    }
}

TEST_F(FormSchrittTest, AProgramWithoutDurationsAsksAtOnceAndTheToolsWait)
{
    // With every duration zero the editor has nothing to edit yet. The timer runs to ask for the
    // steps, and the tools stay disabled meanwhile.
    std::memset(EP_S, 0, sizeof EP_S);
    TFormSchritt& f = zeige(101);
    EXPECT_TRUE(f.timerSchritt()->isActive());
    for (QToolButton* b : {f.SDunkel, f.SDauergelb, f.SRot, f.SGruen, f.SGrpKopieren, f.SGrpEinfuegen,
                           f.SZeitLoeschen, f.SGrpLoeschen})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f.hide();
    EXPECT_FALSE(f.timerSchritt()->isActive()) << "stopped on hide";
}

TEST_F(FormSchrittTest, FaultSwitchOffDisablesGreenAndRedOnlyOffThe48Family)
{
    // Plan type 103 works on AP2_S, so the steps are copied there. Without durations the tools
    // would be disabled for that reason alone.
    std::memcpy(AP2_S, EP_S, sizeof EP_S);
    const struct {
        const char* name;
        int aTyp;
        bool rot;
    } rows[] = {{"48 family", ATypKSL48, true}, {"first family", ATypKSL3900, false}};
    for (const auto& r : rows) {
        AGD.ATyp = r.aTyp;
        TFormSchritt& f = zeige(103);
        EXPECT_FALSE(f.SGruen->isEnabled()) << r.name;
        EXPECT_EQ(f.SRot->isEnabled(), r.rot) << r.name;
        f.hide();
    }
}

// Step lengths a file may hold: one step of the greatest, and three whose sum squared is
// beyond a 32-bit int.
TEST_F(FormSchrittTest, ProgramsAsLongAsAFileMayHoldAreDrawn)
{
    // The second case adds up to 139020 s. 46340 squared still fits a 32-bit int, but 139020
    // squared is about 19.3 thousand million, far above 2147483647.
    const struct {
        int d1, d2, d3;
    } faelle[] = {{1000000, 0, 0}, {46340, 46340, 46340}};
    for (const auto& fall : faelle) {
        const int summe = fall.d1 + fall.d2 + fall.d3;
        SCOPED_TRACE(summe);
        EP_S[0][0].dauer = fall.d1;
        EP_S[0][1].dauer = fall.d2;
        EP_S[0][2].dauer = fall.d3;
        TFormSchritt& f = zeige(101);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1, Dauer %1 s").arg(summe));
        if (f.ScaleFactor == 1.0f) {
            // Group 1 is red only in step 1, so the pixel just right of x 160 is red whether that
            // step fills the whole plan or a third of it.
            EXPECT_EQ(f.Picture().pixel(161, 137), qRgb(255, 0, 0)) << "group 1 red in step 1 from x 160";
        }
        f.hide();
    }
}

TEST_F(FormSchrittTest, TheCaptionNamesTheProgram)
{
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    TFormSchritt& f = zeige(101);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1 (Morgen), Dauer 12 s"));
}

TEST_F(FormSchrittTest, CopyPickerNamesTheSourceProgramAndCopiesIntoTheChosenOne)
{
    // Releasing program 3 gives the picker a second target. Choice 1 counts from 0 among the
    // offered programs, so it means program 3, index 2 in the arrays.
    AD.ProgDa[2] = 1;
    TFormSchritt& f = zeige(101);
    // The copy is taken from the edited steps and not from EP_S, where step 2 still lasts 3 s.
    f.Satz.EA_EDIT[1].dauer = 8;
    KopierAuswahl gesehen;
    kvtest::ScriptedDialogs dialogs;
    kopiereIn(dialogs, 1, gesehen, QStringLiteral("FormCopy_EinSchritt"));
    f.ButtonKopierClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(gesehen.titel, QStringLiteral(" Programm 1 nach:"));
    EXPECT_EQ(gesehen.knopf, QStringLiteral("Ok"));
    EXPECT_EQ(gesehen.angeboten, (QStringList{"Programm 2", "Programm 3"}));
    EXPECT_EQ(f.Satz.EA_B[2][1].dauer, 8);
    EXPECT_EQ(EP_S[2][1].dauer, 0) << "copies reach the data set only with OK";
}

TEST_F(FormSchrittTest, CompletenessQuestionAtOk)
{
    struct Row {
        const char* name;
        int planTyp;
        int startProg;
        QString frage;
    };
    // Message 6713 has a placeholder for the kind of program, filled from the text whose number is
    // passed in.
    const auto fehlt = [](int typ) {
        return StringTools::substString(LoadStr(6713), QStringLiteral("{1}"), LoadStr(typ));
    };
    const Row rows[] = {
        {"switch-on, every released program", 101, 13, fehlt(6710)},
        {"48 family start program 2", 101, 2,
         StringTools::substString(LoadStr(6743), QStringLiteral("{1}"), QStringLiteral("2"))},
        {"fault switch-off asks too", 103, 13, fehlt(6712)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AD.StartProg = r.startProg;
        std::memcpy(AP2_S, EP_S, sizeof EP_S);
        // Program 2 is emptied in the fault switch-off set too, so that the last row has an
        // incomplete program to ask about.
        std::memset(AP2_S[1], 0, sizeof AP2_S[1]);
        TFormSchritt& f = zeige(r.planTyp);
        // "Nein" means not to go back and complete the programs, so the editor closes although
        // program 2 is still empty.
        boxes.expectText(r.frage, Nein);
        f.ButtonOkClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().back().caption, LoadStr(6714));
        EXPECT_FALSE(f.isVisible());
    }
}

// A green inside a program shorter than its group's minimum green is a hint at OK, listed and
// counted as the whole list does: "Abbrechen" keeps the editor open and writes nothing,
// "Ignorieren" writes the programs and closes it.
TEST_F(FormSchrittTest, AShortGreenInsideAProgramIsAHintAtOkThatAbbrechenLeavesUnwritten)
{
    namespace EO = EditorOpeners;
    SigGrpStamm[1].MinGr = 6; // group 2 is green in step 1 only, 5 s from second 0
    // With the same steps program 2 is complete, so no completeness question comes in between. It
    // also repeats the short green, hence two hints in the list.
    std::memcpy(EP_S[1], EP_S[0], sizeof EP_S[0]);
    // The list form works on these findings, so they are declared before it and destroyed after
    // it.
    TFehlerListe befunde;
    TFormFehlerliste liste(befunde);
    EO::addForm(EO::FFehlerHinweise, FormFehlerliste);
    // The global pointer is kept and put back at the end, since it would otherwise point to the
    // destroyed local form.
    TFormFehlerliste* gemerkt = FormFehlerliste;
    FormFehlerliste = &liste;
    const auto antworte = [](const char* knopf) {
        return [knopf](QDialog& d) { d.findChild<QPushButton*>(QString::fromLatin1(knopf))->click(); };
    };

    TFormSchritt& f = zeige(101);
    // Lengthening step 3 makes the set a changed one without touching group 2's 5 s green in step
    // 1.
    f.Satz.EA_EDIT[2].dauer = 6;
    kvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormFehlerliste"), antworte("ButtonAbbruch"));
    f.ButtonOkClick();
    EXPECT_EQ(dialogs.pending(), 0) << "the hints are asked about";
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(EP_S[0][2].dauer, 4) << "Abbrechen writes nothing";
    const QString befund =
        QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde 0 - ermittelte Grünzeit = 5 Sek. (erforderlich = 6 Sek.)");
    QStringList zeilen = befunde.text().split(u'\n');
    // Spacer lines of one blank are dropped, and the rest is joined so that a failure shows the
    // whole list at once.
    zeilen.removeAll(QStringLiteral(" "));
    EXPECT_EQ(zeilen.join(u'|').toStdString(),
              QStringList({"Einschaltprogramm - Programm 1:", "Gruppe 2:", befund, "Einschaltprogramm - Programm 2:",
                           "Gruppe 2:", befund, "Hinweise            : 2"})
                  .join(u'|')
                  .toStdString());

    // The edit survived "Abbrechen", so the same OK can be repeated and now writes the 6 s.
    dialogs.expect(QStringLiteral("FormFehlerliste"), antworte("ButtonOk"));
    f.ButtonOkClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(f.isVisible()) << "Ignorieren finishes the OK";
    EXPECT_EQ(EP_S[0][2].dauer, 6);
    FormFehlerliste = gemerkt;
    EO::remove(EO::FFehlerHinweise);
}

TEST_F(FormSchrittTest, OkWritesOnlyAChangedSetAndCancelRestoresNothing)
{
    // Program 2 gets a duration so that the first OK asks nothing.
    EP_S[1][0].dauer = 4;
    TFormSchritt& f = zeige(101);
    // The editor loaded 4 s. Had OK written its unchanged set, the 9 would have been overwritten
    // with 4.
    EP_S[1][0].dauer = 9; // changed elsewhere while the editor is open
    f.ButtonOkClick();
    EXPECT_EQ(EP_S[1][0].dauer, 9) << "an unchanged set is not written";

    // Emptying program 2 again brings the completeness question back for the second half.
    EP_S[1][0].dauer = 0;
    TFormSchritt& g = zeige(101);
    g.Satz.EA_EDIT[0].dauer = 6;
    boxes.expectText(StringTools::substString(LoadStr(6713), QStringLiteral("{1}"), LoadStr(6710)), Ja);
    g.ButtonOkClick();
    ASSERT_TRUE(g.isVisible()) << "yes keeps the editor open";
    // The set is written before the question is asked, so even "Ja" leaves the 6 s in EP_S.
    EXPECT_EQ(EP_S[0][0].dauer, 6);
    g.ButtonAbbruchClick();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(EP_S[0][0].dauer, 6) << "cancel undoes nothing OK wrote";
}

// Only looked at, the editor closes by its close box without a question; after a change
// "Abbrechen" keeps it open with the change, "Nein" closes it and leaves the programs as they were.
TEST_F(FormSchrittTest, CloseBoxAsksOnlyAfterAChangeAndNoDropsIt)
{
    TFormSchritt& f = zeige(101);
    // Program 2 has no durations here, yet the close box does not ask about completeness either as
    // long as nothing was changed.
    f.close();
    EXPECT_TRUE(boxes.shown().empty()) << "asked without a change";
    EXPECT_FALSE(f.isVisible());

    TFormSchritt& g = zeige(101);
    g.Satz.EA_EDIT[0].dauer = 7;
    boxes.expect(14404, Abbrechen);
    g.close();
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_TRUE(g.isVisible()) << "Abbrechen closed the editor";
    EXPECT_EQ(g.Satz.EA_EDIT[0].dauer, 7) << "Abbrechen dropped the change";
    boxes.expect(14404, Nein);
    g.close();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(EP_S[0][0].dauer, 5) << "Nein took the change over";
}

TEST_F(FormSchrittTest, CloseBoxYesRunsTheWholeOk)
{
    TFormSchritt& f = zeige(101);
    f.Satz.EA_EDIT[0].dauer = 7;
    boxes.expect(14404, Ja);
    // Two boxes come in this order: "Ja" to the change question starts OK, which then asks about
    // the empty program 2. "Nein" there lets the editor close with the 7 s written.
    boxes.expectText(StringTools::substString(LoadStr(6713), QStringLiteral("{1}"), LoadStr(6710)), Nein);
    f.close();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(EP_S[0][0].dauer, 7);
}

} // namespace
