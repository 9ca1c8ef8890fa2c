// The user-interface tick: the status bar and the window count, the printing notice, and the
// checks other parts asked for, run one program check per tick in their order once no plan
// editor and no error list is on the screen; a check whose window is missing is told to the
// user as not made, never reported as passed; the intergreen verdicts come from the stored
// programs.

#include "LifecycleFixture.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "files/EDatenablage.h"
#include "link/LinkState.h"
#include "model/DataSet.h"
#include "model/RecordImage.h"
#include "support/CheckDataSets.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"
#include "app/PrintDispatch.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;

using namespace MsgBoxAnswer;

class Tick : public kvtest::LifecycleTest {
protected:
    void SetUp() override
    {
        kvtest::LifecycleTest::SetUp();
        main->mS250Timer(); // takes up the question of the first showing
        CheckAlles = CheckPhasenplan = CheckProgEin = CheckProgAus1 = CheckProgAus2 = false;
        main->CheckZwZUebergangsprogramm = false;
        StandInEditor::journal.clear();
    }
    void TearDown() override
    {
        CheckAlles = CheckPhasenplan = CheckProgEin = CheckProgAus1 = CheckProgAus2 = false;
        resetPrintModes();
        kvtest::LifecycleTest::TearDown();
    }
    void resetPrintModes()
    {
        main->Druck().setDruckAktiv({});
        DrAktivShow = false;
    }
    void registerPlanEditors()
    {
        for (const QString* key : {&EO::FPhasenplan, &EO::FEinSchritt, &EO::FEinProg, &EO::FAus1Schritt, &EO::FAus1Prog,
                                   &EO::FUebergangsprogramme})
            registerEditor(*key);
    }
    void setAllFlags()
    {
        CheckPhasenplan = CheckProgEin = CheckProgAus1 = true;
        main->CheckZwZUebergangsprogramm = true;
    }
    // The checks one more tick made.
    QStringList tick()
    {
        StandInEditor::journal.clear();
        main->mS250Timer();
        return StandInEditor::journal;
    }
};

TEST_F(Tick, OneProgramCheckPerTickInItsOrder)
{
    registerPlanEditors();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 15; // transition programs
    EP_S[0][0].dauer = 4; // the switch-on programs are kept in step form
    setAllFlags();

    EXPECT_EQ(tick(), QStringList{"FPhasenplan ProgrammModify 100"});
    EXPECT_FALSE(CheckPhasenplan);
    EXPECT_EQ(tick(), QStringList{"FEinSchritt ProgrammCheck 101"});
    EXPECT_EQ(tick(), QStringList{"FAus1Prog ProgrammCheck 102"}) << "no step form: the interval form";
    EXPECT_EQ(tick(), QStringList{"FUebergangsprogramme ProgrammCheck 0"});
    EXPECT_EQ(tick(), QStringList{});
    EXPECT_FALSE(CheckProgEin || CheckProgAus1 || main->CheckZwZUebergangsprogramm);
}

// The controller holds both forms of a switch program and runs either: the deferred check of
// a kind runs the step form's editor and the interval form's, the fault switch-off programs'
// too; while the first one's list is on the screen the second waits for it to close.
TEST_F(Tick, EachKindIsCheckedInBothFormsTheFaultSwitchOffProgramsToo)
{
    registerCheckWindows();
    registerPlanEditors();
    for (const QString* key : {&EO::FAus2Schritt, &EO::FAus2Prog})
        registerEditor(*key);
    AP2_S[0][0].dauer = 4;
    AP2_P[0].Dauer = 6;
    CheckProgAus2 = true;
    EXPECT_EQ(tick(), (QStringList{"FAus2Schritt ProgrammCheck 103", "FAus2Prog ProgrammCheck 103"}))
        << "nothing found in steps: the interval form right away";
    EXPECT_FALSE(CheckProgAus2);

    editor(EO::FAus2Schritt)->zeigtBeimCheck = editor(EO::FFehlerHinweise);
    CheckProgAus2 = true;
    EXPECT_EQ(tick(), QStringList{"FAus2Schritt ProgrammCheck 103"});
    EXPECT_EQ(tick(), QStringList{}) << "the step form's findings on the screen";
    editor(EO::FFehlerHinweise)->hide();
    EXPECT_EQ(tick(), QStringList{"FAus2Prog ProgrammCheck 103"});
    EXPECT_EQ(tick(), QStringList{});
    EXPECT_FALSE(CheckProgAus2);
}

// A fault switch-off program cut short sets its kind's deferred check, as the other kinds do.
TEST_F(Tick, AFaultInAFaultSwitchOffProgramAsksForItsCheck)
{
    kvtest::sauberesPaar();
    kvtest::zuKnapp(AP2_P[1]);
    AutoOeffnen = 1;
    main->EditorenOeffnen(false);
    EXPECT_TRUE(CheckProgAus2);
    EXPECT_EQ(ZB.ZwAus2OK, 1);
    EXPECT_FALSE(CheckPhasenplan || CheckProgEin || CheckProgAus1);
}

TEST_F(Tick, APlanEditorOrTheErrorListOnTheScreenHoldsTheChecksBack)
{
    registerCheckWindows();
    registerPlanEditors();
    for (const QString* key : {&EO::FEinProg, &EO::FFehlerHinweise}) {
        SCOPED_TRACE(qPrintable(*key));
        setAllFlags();
        CheckAlles = true;
        editor(*key)->show();
        EXPECT_EQ(tick(), QStringList{});
        EXPECT_TRUE(CheckAlles && CheckPhasenplan && CheckProgEin && CheckProgAus1);
        editor(*key)->hide();
        EXPECT_EQ(tick(), (QStringList{"FFehlerHinweise PruefeAlles", "FPhasenplan ProgrammModify 100"}))
            << "the first tick after it is hidden";
        EXPECT_FALSE(CheckAlles);
    }
}

TEST_F(Tick, AFirmwareWithoutTransitionProgramsDropsTheirCheck)
{
    registerPlanEditors();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 14;
    main->CheckZwZUebergangsprogramm = true;
    EXPECT_EQ(tick(), QStringList{});
    EXPECT_FALSE(main->CheckZwZUebergangsprogramm);
}

TEST_F(Tick, ACheckWhoseWindowIsMissingIsToldToTheUserInPlainWords)
{
    // Each check asked for that cannot run: the plan, the two kinds of switch programs and
    // the transition programs. The whole check needs no window: it writes the main window's
    // own list, and here finds nothing to show. The intergreens behind it are tested on the
    // stored programs.
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 15;
    setAllFlags();
    CheckAlles = true;
    ScriptedMessageBoxes boxes;
    const QString text = QStringLiteral("Ein Arbeitsschritt konnte nicht ausgeführt werden, weil der dafür nötige "
                                        "Programmteil fehlt. Was er prüfen sollte, ist nicht geprüft.");
    for (int i = 0; i < 4; ++i)
        boxes.expectText(text, Ok);
    for (int i = 0; i < 4; ++i)
        main->mS250Timer();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(CheckAlles || CheckPhasenplan || CheckProgEin || CheckProgAus1 || main->CheckZwZUebergangsprogramm);
    for (const auto& shown : boxes.shown())
        EXPECT_EQ(shown.caption, LoadStr(1004));
    EXPECT_FALSE(console().contains(u"übersprungen"));
}

TEST_F(Tick, TheFullCheckShowsItsListWithoutCancelAndPreparesTheFaultyEditors)
{
    auto* list = registerEditor(EO::FFehlerHinweise);
    list->listEntries = true;
    for (const QString* key : {&EO::FPhasenplan, &EO::FEinProg, &EO::FAus1Prog, &EO::FAus2Prog, &EO::FEinSchritt,
                               &EO::FAus1Schritt})
        registerEditor(*key);
    kvtest::sauberesPaar();
    kvtest::zuKnapp(AP1_P[0]);
    CheckAlles = true;
    bool withoutCancel = false;
    ScriptedDialogs dialogs;
    dialogs.expect(EO::FFehlerHinweise, [&](QDialog& d) {
        withoutCancel = list->withoutCancel;
        d.accept();
    });
    EXPECT_EQ(tick(), (QStringList{"FFehlerHinweise PruefeAlles", "FAus1Prog ProgrammCheck 102"}))
        << "the failing kind's editor checks its programs right away";
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(withoutCancel);
    EXPECT_EQ(ZB.ZwAus1OK, 1);
    EXPECT_FALSE(CheckPhasenplan || CheckProgEin || CheckProgAus1);
}

TEST_F(Tick, EditorsAreOnlyPreparedWhenTheSettingAllowsAndTheUserAgrees)
{
    // No editor is there: the verdict comes from the stored programs.
    kvtest::sauberesPaar();
    kvtest::zuKnapp(EP_P[1]);

    AutoOeffnen = 0;
    main->EditorenOeffnen(true); // a question would fail the test
    EXPECT_FALSE(CheckProgEin);

    AutoOeffnen = 1;
    ScriptedMessageBoxes boxes;
    boxes.expect(11794, Nein).expect(11794, Ja);
    main->EditorenOeffnen(true);
    EXPECT_FALSE(CheckProgEin);
    main->EditorenOeffnen(true);
    EXPECT_TRUE(CheckProgEin);
    EXPECT_FALSE(CheckPhasenplan || CheckProgAus1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].flags, 0x44);

    CheckProgEin = false;
    RecordImage::zero(EP_P);
    main->EditorenOeffnen(true); // all kept: nothing asked
    EXPECT_FALSE(CheckProgEin);
    main->EditorenOeffnen(false);
    EXPECT_FALSE(CheckProgEin);
}

TEST_F(Tick, TheStatusBarShowsDateTimeAndTheDataFolder)
{
    main->mS250Timer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(main->StatusBarPanels[0]->text()).hasMatch())
        << qPrintable(main->StatusBarPanels[0]->text());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(main->StatusBarPanels[1]->text()).hasMatch())
        << qPrintable(main->StatusBarPanels[1]->text());
    EXPECT_EQ(main->StatusBarPanels[0]->text(), main->Jetzt.toString(QStringLiteral("dd.MM.yyyy"))) << "the month, not the minutes";
    EXPECT_EQ(main->StatusBarPanels[2]->text(), u' ' + DirDatenStandard);
    EXPECT_EQ(main->LabelFenster->text(), LoadStr(11622) + u'0');

    registerEditor(EO::FStamm)->show();
    registerEditor(EO::FGrMax)->show();
    main->mS250Timer();
    EXPECT_EQ(main->OffeneFenster(), 2);
    EXPECT_EQ(main->LabelFenster->text(), LoadStr(11622) + u'2');

    // While the data folders dialog is open the panel shows what that dialog puts there.
    TFormDatenablage folders;
    FormDatenablage = &folders;
    folders.show();
    main->StatusBarPanels[2]->setText(QStringLiteral("gewählt"));
    main->mS250Timer();
    EXPECT_EQ(main->StatusBarPanels[2]->text(), u"gewählt");
    folders.hide();
    main->mS250Timer();
    EXPECT_EQ(main->StatusBarPanels[2]->text(), u' ' + DirDatenStandard);
    FormDatenablage = nullptr;
}

TEST_F(Tick, ThePrintingNoticeFollowsThePrintModes)
{
    auto* notice = registerEditor(EO::FDrAktiv);
    main->Druck().setDruckAktiv({false, true, false});
    main->mS250Timer();
    EXPECT_FALSE(notice->isVisible()) << "only once a print request went out";
    DrAktivShow = true;
    main->mS250Timer();
    EXPECT_TRUE(notice->isVisible());
    main->Druck().setDruckAktiv({});
    main->mS250Timer();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(DrAktivShow);
}

TEST_F(Tick, AChangedGroupCountHasTheMonitoringSumItsCardsOnce)
{
    registerEditor(EO::FUeberwachung);
    AD.phasenzahl = MGrpZahl + 3;
    EXPECT_EQ(tick(), QStringList{"FUeberwachung ZeigeKartensumme"});
    EXPECT_EQ(MGrpZahl, AD.phasenzahl);
    EXPECT_EQ(tick(), QStringList{});
}

TEST_F(Tick, VehicleLengthsAreOfferedOnceWhenTheSettingAsks)
{
    AbfrageBerechnen = 1;
    ZB.MitFahrzeuglaenge = 0;
    main->FrageNachFahrzeuglaenge = true;
    ScriptedMessageBoxes boxes;
    boxes.expect(11795, Nein);
    main->mS250Timer();
    main->mS250Timer();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(main->CBMitFahrzeuglaenge->isChecked());

    boxes.expect(11795, Ja).expect(11796, 1);
    main->FrageMitFahrzeuglaenge();
    EXPECT_TRUE(main->CBMitFahrzeuglaenge->isChecked());
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 1);
    main->FrageMitFahrzeuglaenge(); // already with vehicle lengths: nothing asked
    AbfrageBerechnen = 0;
}

// The tick that asks for vehicle lengths runs while a notice is open (the start file's load
// error, say): the question is shown on top of the notice and its answer is acted on.
TEST_F(Tick, TheVehicleLengthQuestionAskedWhileANoticeIsOpenIsAskedAndItsAnswerTaken)
{
    AbfrageBerechnen = 1;
    ZB.MitFahrzeuglaenge = 0;
    main->FrageNachFahrzeuglaenge = true;
    ScriptedMessageBoxes boxes;
    const QString hinweis = QStringLiteral("Die Datei konnte nicht geladen werden.");
    boxes.expectText(hinweis, Ok).expect(11795, Ja).expect(11796, 1);
    boxes.setInspector([&](TMsgBox& box) {
        if (box.messageText() == hinweis)
            main->mS250Timer(); // the tick of the notice's event loop
    });
    TMsgBox::ShowMessageBox(hinweis, LoadStr(1004), MbOk | MbIconError);
    EXPECT_EQ(boxes.pending(), 0) << "the question was asked";
    EXPECT_TRUE(main->CBMitFahrzeuglaenge->isChecked()) << "Ja was acted on";
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 1);
    AbfrageBerechnen = 0;
}

} // namespace
