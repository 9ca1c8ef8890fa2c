// The interval editors of the switch and transition programs: showing, undo, OK with its
// checks and questions, cancel, the close box, clear, copy, the transition selector and the
// picture as the window shows it.

#include "SwitchEditorFixture.h"

#include "common/MessageHook.h"

#include "common/OneShotTimer.h"
#include "dialogs/Copy.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/Fehlerliste.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "switchprograms/Varianten.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;

// Each test fills the global program sets, opens an editor and drives its buttons or slots
// directly. Three places are then compared: Satz.EAP_EDIT, the program being edited; Satz.EAP_B,
// the editor's own copy of the whole set; and EP_P, the data set that OK writes. Questions must be
// announced to boxes, and dialogs to a ScriptedDialogs object, before the call that raises them,
// because the answer is given while that call runs.
class FormEAProgTest : public kvtest::SwitchEditorTest {
protected:
    // Group 1 is red for 0..10 and group 2 green for 2..8, since the helpers count groups from 0.
    // Program 2 gets a duration as well, because a released program of 0 s can make OK ask for its
    // data.
    void SetUp() override
    {
        SwitchEditorTest::SetUp();
        EP_P[0].Dauer = 10;
        rot(EP_P[0], 0, 0, 10);
        gruen(EP_P[0], 1, 2, 8);
        EP_P[1].Dauer = 12;
    }
    // The editors are members and outlive this method, so they are hidden first, while the data
    // set up by the base class still stands. Hiding also stops an editor's timer and clears its
    // open flag.
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(ein.get()), static_cast<QWidget*>(aus1.get()),
                           static_cast<QWidget*>(aus2.get()), static_cast<QWidget*>(ueber.get())})
            if (w)
                w->hide();
        SwitchEditorTest::TearDown();
    }

    // A second call replaces the editor, so a reference from an earlier call is dangling
    // afterwards. Tests that call this in a loop hide the old window at the end of each round.
    TFormEinProg& zeigeEin()
    {
        ein = std::make_unique<TFormEinProg>();
        ein->SetPlanTyp(101);
        ein->show();
        return *ein;
    }

    // One slot per variant. A test fills just the ones it needs and the rest stay null, hence the
    // check in TearDown.
    std::unique_ptr<TFormEinProg> ein;
    std::unique_ptr<TFormAus1Prog> aus1;
    std::unique_ptr<TFormAus2Prog> aus2;
    std::unique_ptr<TFormEUebergangsprogramm> ueber;
};

TEST_F(FormEAProgTest, ShowingTakesTheSetTheViewAndStartsTheZeroDurationTimer)
{
    // The stored size, at most the work area: the test screen is 800 pixels wide.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    HochEin = 640;
    BreitEin = 900;
    // The grid value decides which view entry is ticked: 12 belongs to MGross here, as 3 belongs
    // to MKlein in the view toggle test.
    RasterEin = 12;
    TFormEinProg& f = zeigeEin();
    EXPECT_EQ(f.size(), QSize(std::min(900, work.width()), std::min(640, work.height())));
    // Byte for byte, so the reserve fields count too.
    EXPECT_EQ(std::memcmp(f.Satz.EAP_B, EP_P, sizeof EP_P), 0);
    EXPECT_TRUE(f.MGross->isChecked());
    EXPECT_FALSE(f.MMittel->isChecked());
    EXPECT_TRUE(f.MP[0]->isChecked());
    EXPECT_TRUE(f.MP[1]->isVisible());
    // The program menu follows AD.ProgDa: program 2 is released and shown, program 3 is not.
    EXPECT_FALSE(f.MP[2]->isVisible());
    EXPECT_TRUE(f.ButtonKopier->isVisibleTo(&f));
    EXPECT_FALSE(f.SRueck->isEnabled()) << "record 0 is the unedited program";
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1, Dauer 10 s"));
    EXPECT_TRUE(EO::isOpen(EO::FEinProg));
    ASSERT_TRUE(f.timerDauer0());
    EXPECT_TRUE(f.timerDauer0()->isActive());
    // A plain hide is enough to stop the timer and clear the open flag; neither depends on cancel
    // or OK.
    f.hide();
    EXPECT_FALSE(f.timerDauer0()->isActive()) << "stopped on hide";
    EXPECT_FALSE(EO::isOpen(EO::FEinProg));
}

TEST_F(FormEAProgTest, OnlyProgramOneReleasedDisablesTheChoiceAndHidesCopy)
{
    // ProgDa counts from 0, so this withdraws program 2. Program 1 is then left with nothing to
    // switch to and no target for a copy.
    AD.ProgDa[1] = 0;
    TFormEinProg& f = zeigeEin();
    EXPECT_FALSE(f.MProgWahl->isEnabled());
    EXPECT_FALSE(f.ButtonKopier->isVisibleTo(&f));
}

TEST_F(FormEAProgTest, TwoEditsTwoUndosGiveTheUneditedProgram)
{
    TFormEinProg& f = zeigeEin();
    const EAP_TYP unveraendert = f.Satz.EAP_EDIT;
    f.Satz.EAP_EDIT.RotB[0] = 6;
    // SEdit records the state after a change, so the edit comes first. Record 0 was written at
    // showing; the two edits here add records 1 and 2.
    f.SEdit();
    const EAP_TYP erste = f.Satz.EAP_EDIT;
    f.Satz.EAP_EDIT.GruenV[1] = 3;
    f.SEdit();
    EXPECT_TRUE(f.SRueck->isEnabled());

    // The file: one record of 3,592 bytes per state, the copy then PWahl little-endian.
    QFile datei(f.Undo.RFile());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The file is read while the editor is still open, because closing the editor removes it.
    const QByteArray bytes = datei.readAll();
    ASSERT_EQ(bytes.size(), 3 * 3592);
    // Record 1 starts at byte 3592 and holds the state after the first edit.
    EXPECT_EQ(std::memcmp(bytes.constData() + 3592, &erste, sizeof erste), 0);
    // The last four bytes of record 1, from 3588 to 3591 within it, are PWahl, 0 for program 1.
    // The length is given explicitly because the literal consists of NUL bytes.
    EXPECT_EQ(bytes.mid(3592 + 3588, 4), QByteArray("\0\0\0\0", 4));

    // From record 2 the first undo goes back to record 1 and the second to record 0, where the
    // button is disabled.
    f.SRueckClick();
    EXPECT_EQ(std::memcmp(&f.Satz.EAP_EDIT, &erste, sizeof erste), 0);
    f.SRueckClick();
    EXPECT_EQ(std::memcmp(&f.Satz.EAP_EDIT, &unveraendert, sizeof unveraendert), 0);
    EXPECT_FALSE(f.SRueck->isEnabled());
    // This change is made without SEdit. With no older record left, the undo must not load record
    // 0 again, which would bring back 10.
    f.Satz.EAP_EDIT.Dauer = 99;
    f.SRueckClick();
    EXPECT_EQ(f.Satz.EAP_EDIT.Dauer, 99) << "a third undo does nothing";
    EXPECT_EQ(std::memcmp(f.Satz.EAP_B, EP_P, sizeof EP_P), 0) << "undo acts on the working copy only";
}

TEST_F(FormEAProgTest, EveryWindowHasItsOwnPrivateUndoFileRemovedOnClose)
{
    // Both editors are open at once, so a shared file name would mix their records, and closing
    // one would delete the other's history.
    TFormEinProg& f = zeigeEin();
    aus1 = std::make_unique<TFormAus1Prog>();
    aus1->SetPlanTyp(102);
    aus1->show();
    const QString a = f.Undo.RFile(), b = aus1->Undo.RFile();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(DirTemp));
    // Masking out the owner's bits leaves the rights of group and others, and none of those may be
    // set.
    const QFile::Permissions fremd = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile(a).permissions() & fremd, QFile::Permissions());
    f.ButtonAbbruchClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
}

TEST_F(FormEAProgTest, CompletenessQuestionAtOk)
{
    // No lets OK go on and close the editor, while yes keeps it open so that the data can be
    // added; offen is the visibility expected afterwards.
    struct Row {
        const char* name;
        int planTyp;
        int startProg;
        int frage; // 0 none, else the text
        int antwort;
        bool offen;
    };
    const Row rows[] = {
        {"48 family, start program 2 asked alone", 101, 2, 3331, Nein, false},
        {"current program as start: every released program", 101, 13, 3334, Ja, true},
        {"targeted switch-off lists them too", 102, 13, 3334, Nein, false},
        {"fault switch-off never asks", 103, 13, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AD.StartProg = r.startProg;
        // Program 2 is without a duration in the switch-on set and, after the memset, in the
        // targeted switch-off set too. This is repeated for each row because OK writes the sets.
        EP_P[1].Dauer = 0;
        std::memset(AP1_P, 0, sizeof AP1_P);
        AP1_P[0].Dauer = 10;
        std::unique_ptr<TFormEAProg> f;
        if (r.planTyp == 101)
            f = std::make_unique<TFormEinProg>();
        else if (r.planTyp == 102)
            f = std::make_unique<TFormAus1Prog>();
        else
            f = std::make_unique<TFormAus2Prog>();
        f->SetPlanTyp(r.planTyp);
        f->show();
        if (r.frage == 3331) {
            boxes.expectText(StringTools::substString(LoadStr(3331), QStringLiteral("{1}"), QStringLiteral("2"),
                                                      QStringLiteral("{2}"), QString()),
                             r.antwort);
        } else if (r.frage == 3334) {
            // The word put in for {TYP} depends on the variant: text 3332 for switch-on, 3333 for
            // the targeted switch-off.
            const QString typ = LoadStr(r.planTyp == 101 ? 3332 : 3333);
            boxes.expectText(StringTools::substString(LoadStr(3334), QStringLiteral("{TYP}"), typ,
                                                      QStringLiteral("{PROGS}"), QStringLiteral("Programm 2")),
                             r.antwort);
        }
        f->ButtonOkClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(f->isVisible(), r.offen);
        // The row without a question adds no box of its own, so there is no caption to compare.
        if (r.frage != 0) {
            EXPECT_EQ(boxes.shown().back().caption, LoadStr(3336));
        }
        // This editor is a local, which TearDown does not know, so it is hidden here before it is
        // destroyed.
        f->hide();
    }
}

TEST_F(FormEAProgTest, CancelAfterAnOkTheErrorListStoppedRestoresTheDataSet)
{
    // The switch-on green leaves group 1 with 8 s where 10 are required.
    SigGrpStamm[0].MinGr = 10;
    // The fixture's intervals are wiped so that the short green is built from known values alone.
    std::memset(&EP_P[0], 0, sizeof EP_P[0]);
    EP_P[0].Dauer = 10;
    gruen(EP_P[0], 0, 4, 10);
    // Green from 4 to 10 gives 6 s in the switch-on program. The signal program is joined at
    // second 5 and stays green until 7, which adds 2 s: 6 + 2 = 8, less than the minimum of 10.
    PD[0].gruenvon1[0] = 5;
    PD[0].gruenbis1[0] = 7;
    PD[0].ezp = 5;
    EP_P[0].Reserve[3][4] = 77; // travels along untouched
    // Taken after the preparation and before the editor opens, this is the state that cancel has
    // to bring back.
    EAP_TYP vorher[12];
    std::memcpy(vorher, EP_P, sizeof vorher);

    TFehlerListe befunde;
    TFormFehlerliste liste(befunde);
    EO::addForm(EO::FFehlerHinweise, FormFehlerliste);
    // The global pointer is directed at a local list for this test and must be put back before
    // that list goes out of scope.
    TFormFehlerliste* gemerkt = FormFehlerliste;
    FormFehlerliste = &liste;
    kvtest::ScriptedDialogs dialogs;
    // The error list runs inside ButtonOkClick, so its answer is scripted beforehand. Pressing its
    // cancel button stops OK after the data set has been written.
    dialogs.expect(QStringLiteral("FormFehlerliste"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
    });

    TFormEinProg& f = zeigeEin();
    // Red 0..4 for group 2 is the mark by which the write is recognised in EP_P.
    f.Satz.EAP_EDIT.RotV[1] = 0;
    f.Satz.EAP_EDIT.RotB[1] = 4;
    f.ButtonOkClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(f.isVisible()) << "the cancelled list keeps the editor open";
    // The flag tells cancel that the data set has been overwritten and must be restored. Without a
    // preceding OK, cancel leaves the data set alone, as the next test shows.
    EXPECT_TRUE(f.SpeichernWiederrufen);
    EXPECT_EQ(EP_P[0].RotB[1], 4) << "OK wrote the set before the checks";

    f.ButtonAbbruchClick();
    EXPECT_EQ(std::memcmp(EP_P, vorher, sizeof vorher), 0);
    EXPECT_FALSE(f.isVisible());
    FormFehlerliste = gemerkt;
    EO::remove(EO::FFehlerHinweise);
}

TEST_F(FormEAProgTest, CancelWithoutOkWritesNothing)
{
    TFormEinProg& f = zeigeEin();
    // Program 2 had 12 s when the editor took its copy. A cancel that wrote that copy back would
    // turn 33 into 12 again.
    EP_P[1].Dauer = 33; // changed elsewhere meanwhile
    f.Satz.EAP_EDIT.RotB[0] = 3;
    f.ButtonAbbruchClick();
    EXPECT_EQ(EP_P[0].RotB[0], 10);
    EXPECT_EQ(EP_P[1].Dauer, 33);
}

TEST_F(FormEAProgTest, YesAtTheCloseBoxWritesWithoutChecksOrQuestions)
{
    TFormEinProg& f = zeigeEin();
    f.Satz.EAP_EDIT.RotB[0] = 7;
    f.Satz.EAP_B[1].Dauer = 0; // would make OK ask for program 2
    boxes.expect(14404, Ja);
    // close() takes the path of the window's close box, which asks 14404 first;
    // ButtonAbbruchClick, used in the tests above, gets no such question.
    f.close();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(EP_P[0].RotB[0], 7);
    // The duration of 0 arrives as it is, which shows that the completeness check of OK was
    // skipped.
    EXPECT_EQ(EP_P[1].Dauer, 0);
}

TEST_F(FormEAProgTest, NoAtTheCloseBoxRestoresWhatAnEarlierOkWrote)
{
    EAP_TYP vorher[12];
    std::memcpy(vorher, EP_P, sizeof vorher);
    TFormEinProg& f = zeigeEin();
    f.Satz.EAP_EDIT.RotB[0] = 7;
    f.Satz.EAP_B[1].Dauer = 0;
    // OK writes the set before it asks, so even the answer that keeps the editor open leaves the
    // changed data in EP_P.
    boxes.expectContaining(QStringLiteral("Programm 2"), Ja);
    f.ButtonOkClick();
    ASSERT_TRUE(f.isVisible()) << "yes keeps the editor open to add the data";
    EXPECT_EQ(EP_P[0].RotB[0], 7);
    EXPECT_EQ(EP_P[1].Dauer, 0);
    // No has to do more than drop the working copy here: it also takes back what the earlier OK
    // wrote.
    boxes.expect(14404, Nein);
    f.close();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(std::memcmp(EP_P, vorher, sizeof vorher), 0);
}

TEST_F(FormEAProgTest, ClearOneProgramKeepsItsReserveAndReachesTheDataSetOnlyWithOk)
{
    // With program 1 the only one released, a plain question about it is expected instead of a
    // choice of programs.
    AD.ProgDa[1] = 0;
    EP_P[0].Reserve[0][0] = 5;
    TFormEinProg& f = zeigeEin();
    boxes.expectText(QStringLiteral("Programm 1 löschen ?"), Ja);
    // The cleared program has no duration: its question follows at once.
    boxes.expectContaining(QStringLiteral("beträgt 0 Sekunden"), Abbrechen);
    f.ButtonClearClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(f.Satz.EAP_B[0].Dauer, 0);
    EXPECT_EQ(f.Satz.EAP_B[0].RotB[0], 0);
    // Clearing wipes duration and intervals but leaves the reserve bytes that were there before
    // the editor opened.
    EXPECT_EQ(f.Satz.EAP_B[0].Reserve[0][0], 5);
    EXPECT_EQ(EP_P[0].Dauer, 10);
}

TEST_F(FormEAProgTest, TheCaptionNamesTheProgram)
{
    // The name is stored before showing. A program without one gets a caption without brackets, as
    // in the first test.
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    TFormEinProg& f = zeigeEin();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1 (Morgen), Dauer 10 s"));
}

TEST_F(FormEAProgTest, CopyOffersTheOtherReleasedProgramsAndCopiesTheWorkingCopy)
{
    // Index 4 is program 5, which makes two possible targets; program 1 is the source and is not
    // offered.
    AD.ProgDa[4] = 1;
    TFormEinProg& f = zeigeEin();
    f.Satz.EAP_EDIT.RotB[0] = 4;
    KopierAuswahl gesehen;
    kvtest::ScriptedDialogs dialogs;
    // The 1 is a position in the list offered, counted from 0. The list is program 2, program 5,
    // so program 5 is chosen, and the copy lands in EAP_B[4] while EAP_B[1] keeps its 12 s.
    kopiereIn(dialogs, 1, gesehen, QStringLiteral("FormCopy_EinProg"));
    f.ButtonKopierClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(gesehen.titel, QStringLiteral(" Programm 1 nach:")) << "the picker says what is copied, not the program's name";
    EXPECT_EQ(gesehen.knopf, QStringLiteral("Ok"));
    EXPECT_EQ(gesehen.angeboten, (QStringList{"Programm 2", "Programm 5"}));
    EXPECT_EQ(f.Satz.EAP_B[4].RotB[0], 4);
    // The source's own place in the set receives the pending edit as well, although no OK was
    // given.
    EXPECT_EQ(f.Satz.EAP_B[0].RotB[0], 4);
    EXPECT_EQ(f.Satz.EAP_B[1].Dauer, 12);
    EXPECT_EQ(EP_P[4].Dauer, 0) << "copies reach the data set only with OK";
}

TEST_F(FormEAProgTest, TransitionSelectorCaptionAndTheEndsCutAtOk)
{
    PD[0].gsp[0] = 5;
    PD[1].gsp[0] = 8;
    UebergangsprogrammeData programme;
    programme[0].Dauer = 6;
    // The red runs to second 9 in a program of 6 s, so that OK has 3 s to cut off at the end of
    // this test.
    rot(programme[0], 0, 0, 9);
    host.db.SaveData(&programme);
    ZuordnungUebergangsProgData z;
    // The assignment counts from 1, unlike the arrays: transition program 1 is programme[0], and
    // it leads from program 1 to program 2.
    z[0].Von = 1;
    z[0].Nach = 2;
    z[0].Gsp = 1;
    z[0].Uebergangsprogramm = 1;
    // Both records must be in the database before the editor is shown, as it takes its programs
    // and transitions from there.
    host.db.SaveData(&z);
    PutString32(QStringLiteral("Morgen"), PROGBEZ[1]);

    ueber = std::make_unique<TFormEUebergangsprogramm>();
    ueber->show();
    // No SetPlanTyp is needed here: this editor has its type by itself.
    EXPECT_EQ(ueber->GetPlanTyp(), 104);
    ASSERT_TRUE(ueber->CBUebergaenge->isVisibleTo(ueber.get()));
    // One entry for no overlay and one for the single assignment, which is selected at once.
    ASSERT_EQ(ueber->CBUebergaenge->count(), 2);
    EXPECT_EQ(ueber->CBUebergaenge->itemText(0), QStringLiteral("Keine Einblendung"));
    EXPECT_EQ(ueber->CBUebergaenge->itemText(1), QStringLiteral("Programm 1 nach Programm 2 (GSP 1 )"));
    EXPECT_EQ(ueber->CBUebergaenge->currentIndex(), 1);
    EXPECT_EQ(ueber->windowTitle(),
              QStringLiteral("Übergangsprogramm 1: Programm 1 nach Programm 2 (Morgen) - GSP1, Dauer 6 s"));
    EXPECT_EQ(ueber->Bild.XOffset, 20 * ueber->Bild.FPpS);
    // Transition programs do not depend on AD.ProgDa: all entries are shown although programs such
    // as 3 are not released.
    for (QAction* a : ueber->MP)
        EXPECT_TRUE(a->isVisible());

    // Program 2 has no assignment; without a duration only the standard value is offered.
    boxes.expectContaining(QStringLiteral("Standardwert"), Nein);
    // The argument counts from 0, so this selects program 2. Its duration is 0 and the question
    // comes during the call, so the answer had to be set before.
    ueber->MP1Click(1);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(ueber->CBUebergaenge->count(), 1);
    EXPECT_EQ(ueber->windowTitle(), QStringLiteral("Übergangsprogramm 2, Dauer 0 s"));
    // Back to program 1, so that OK does not end on the program without a duration.
    ueber->MP1Click(0);

    ueber->ButtonOkClick();
    EXPECT_FALSE(ueber->isVisible());
    UebergangsprogrammeData gespeichert;
    host.db.LoadData(&gespeichert);
    ASSERT_GE(gespeichert.size(), 1);
    EXPECT_EQ(gespeichert[0].RotB[0], 6) << "an end beyond the duration is cut";
}

TEST_F(FormEAProgTest, PixelsOfTheWindowsPictureAtScaleOne)
{
    TFormEinProg& f = zeigeEin();
    // The pixel positions below hold at scale 1 alone.
    if (f.ScaleFactor != 1.0f)
        GTEST_SKIP() << "the screen is not at 96 dpi";
    const QImage& bild = f.Picture();
    const QRgb rotWert = qRgb(255, 0, 0);
    // The axis lies at 5 times the pitch of 32, which is x 160. That column is the black edge, so
    // the fill is probed one pixel to the right and one below the box top.
    EXPECT_EQ(bild.pixel(161, 137), rotWert) << "second 0 of a switch-on program at x 160";
    EXPECT_EQ(bild.pixel(170, 136), qRgb(0, 0, 0)) << "box top at y 136";
    EXPECT_EQ(bild.pixel(160, 140), qRgb(0, 0, 0)) << "the row's left edge";

    aus1 = std::make_unique<TFormAus1Prog>();
    aus1->SetPlanTyp(102);
    // The set is taken at showing, so filling it after SetPlanTyp but before show is early enough.
    AP1_P[0] = EP_P[0];
    aus1->show();
    const QImage& aus = aus1->Picture();
    // The switch-off picture starts 20 s further right: at 6 pixels a second this is 120 pixels,
    // and 161 + 120 = 281.
    EXPECT_EQ(aus.pixel(281, 137), rotWert) << "second 0 of a targeted switch-off 20 s later";
    EXPECT_NE(aus.pixel(161, 137), rotWert);
    kvtest::saveScreenshot(&f, QStringLiteral("FormEinProg"));
}

// The longest programs a file may hold: their rulers place every second of the whole length.
TEST_F(FormEAProgTest, ProgramsAsLongAsAFileMayHoldAreDrawn)
{
    for (const int dauer : {50000, 1000000}) {
        SCOPED_TRACE(dauer);
        EP_P[0].Dauer = dauer;
        rot(EP_P[0], 0, 0, dauer);
        gruen(EP_P[0], 1, 2, dauer - 1);
        TFormEinProg& f = zeigeEin();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Einschaltprogramm, Programm 1, Dauer %1 s").arg(dauer));
        if (f.ScaleFactor == 1.0f) {
            EXPECT_EQ(f.Picture().pixel(161, 137), qRgb(255, 0, 0)) << "one pixel a second from x 160";
        }
        // Hidden before the next round, in which zeigeEin destroys this editor.
        f.hide();
    }
}

// The program makes every editor at start; each picture waits for its editor's showing.
TEST_F(FormEAProgTest, ThePictureIsMadeWhenTheEditorFirstShows)
{
    aus1 = std::make_unique<TFormAus1Prog>();
    EXPECT_TRUE(aus1->Picture().isNull());
    aus1->SetPlanTyp(102);
    aus1->show();
    // An assertion, since the next line reads the last pixel, 3199 by 1215, which exists only at
    // this size.
    ASSERT_EQ(aus1->Picture().size(), QSize(3200, 1216));
    EXPECT_EQ(aus1->Picture().pixel(3199, 1215), qRgb(255, 255, 255));
}

TEST_F(FormEAProgTest, ToolButtonsFormAGroupThatMayBeAllUp)
{
    TFormEinProg& f = zeigeEin();
    f.SRot->click();
    EXPECT_TRUE(f.SRot->isChecked());
    f.SGruen->click();
    EXPECT_TRUE(f.SGruen->isChecked());
    EXPECT_FALSE(f.SRot->isChecked());
    // A click on the chosen tool releases it, which an ordinary exclusive button group would not
    // allow.
    f.SGruen->click();
    EXPECT_FALSE(f.SGruen->isChecked()) << "all up";
    // Switched on beforehand to show that AlleFunktionenAus releases the tools but not this
    // toggle.
    f.SZeitenEinblenden->setChecked(true);
    f.SGruen->click();
    f.AlleFunktionenAus();
    EXPECT_FALSE(f.SGruen->isChecked());
    EXPECT_TRUE(f.SZeitenEinblenden->isChecked()) << "the times toggle is no tool";
}

TEST_F(FormEAProgTest, ViewTogglesKeepTheVariantsGlobals)
{
    TFormEinProg& f = zeigeEin();
    f.MKleinClick();
    EXPECT_EQ(RasterEin, 3);
    EXPECT_TRUE(f.MKlein->isChecked());
    EXPECT_FALSE(f.MMittel->isChecked());
    // setChecked does not send a click, so the slot is called by hand on the next line.
    f.SZeitenEinblenden->setChecked(false);
    f.SZeitenEinblendenClick();
    EXPECT_EQ(ZeitenEinEin, 0);
    EXPECT_FALSE(f.MZeitenEinblenden->isChecked());
    // This box works the other way round: ticking it sets the global to 0. It reacts to the change
    // of state itself, so no slot call is needed.
    f.CheckBoxMessAus->setChecked(true);
    EXPECT_EQ(ZeigeMessEin, 0);
    f.resize(850, 620);
    // The window size reaches the globals when the editor closes, even by cancel.
    f.ButtonAbbruchClick();
    EXPECT_EQ(BreitEin, 850);
    EXPECT_EQ(HochEin, 620);
}

TEST_F(FormEAProgTest, Screenshots)
{
    AP2_P[0].Dauer = 8;
    rot(AP2_P[0], 0, 0, 8);
    // Group 2 flashes for the whole 8 s, so the picture shows flashing beside the red of group 1.
    AP2_P[0].BlinkenV[1] = 0;
    AP2_P[0].BlinkenB[1] = 8;
    aus2 = std::make_unique<TFormAus2Prog>();
    aus2->SetPlanTyp(103);
    aus2->show();
    EXPECT_FALSE(kvtest::saveScreenshot(aus2.get(), QStringLiteral("FormAus2Prog")).isEmpty());

    // Both groups get red and green, so the picture has intervals of each kind in two rows.
    UebergangsprogrammeData programme;
    programme[0].Dauer = 12;
    rot(programme[0], 0, 0, 5);
    gruen(programme[0], 0, 6, 12);
    gruen(programme[0], 1, 0, 4);
    rot(programme[0], 1, 7, 12);
    host.db.SaveData(&programme);
    ueber = std::make_unique<TFormEUebergangsprogramm>();
    ueber->show();
    EXPECT_FALSE(kvtest::saveScreenshot(ueber.get(), QStringLiteral("FormUebergangsprogramm")).isEmpty());
}

} // namespace

// "Ja" to the duration question of a program of 0 s changes the program: Esc then asks
// whether to take it over, "Ja" stores the duration, and "Nein" leaves the program at 0 s.
TEST_F(FormEAProgTest, ADurationPresetByJaIsAChangeEscAsksAbout)
{
    for (const int antwort : {Ja, Nein}) {
        SCOPED_TRACE(antwort == Ja ? "taken over" : "dropped");
        // Set again in each round, because the first one stores 12 s in the data set.
        EP_P[0].Dauer = 0;
        // Intervals whose end is 0 count as absent, so the program starts without red or green.
        std::memset(EP_P[0].RotB, 0, sizeof EP_P[0].RotB);
        std::memset(EP_P[0].GruenB, 0, sizeof EP_P[0].GruenB);
        GRV[0][0][1] = GRV[0][1][0] = 1;
        ZWI[0][0][1] = ZWI[0][1][0] = 8;
        // The expected duration rests on this value: 8 s of intergreen + 4 s = 12 s.
        ASSERT_EQ(GetMaxZwi(0), 8);
        TFormEinProg& f = zeigeEin();
        f.activateWindow();
        {
            // This local object hides the fixture's boxes. Its scope ends before the next question
            // is scripted, so the two steps are checked separately.
            kvtest::ScriptedMessageBoxes boxes;
            // Two groups: the duration of a narrow passage, the largest intergreen and 4 s.
            boxes.expectContaining(QStringLiteral("Engstellensignalisierung"), Ja);
            // The timer's slot is called directly, so the test does not have to wait for it to run
            // out.
            f.TimerDauer0Timer();
            EXPECT_EQ(boxes.pending(), 0);
        }
        // The caption already shows the preset duration, while EP_P still holds 0 until the
        // question at Esc is answered.
        EXPECT_EQ(f.windowTitle().toStdString(), "Einschaltprogramm, Programm 1, Dauer 12 s");
        {
            kvtest::ScriptedMessageBoxes boxes;
            // Esc raises the same question as the close box, and the preset alone must be enough
            // to count as a change.
            boxes.expect(14404, antwort);
            QTest::keyClick(&f, Qt::Key_Escape);
            EXPECT_EQ(boxes.pending(), 0) << "Esc asks";
        }
        EXPECT_FALSE(f.isVisible());
        // Yes carries the 12 s into the data set; no leaves the 0 with which the round began.
        EXPECT_EQ(EP_P[0].Dauer, antwort == Ja ? 12 : 0);
    }
}
