#include "support/FirstFocus.h"
#include "support/Screenshot.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "timeplans/PlanFixture.h"

#include "dialogs/EditorOpeners.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/FocusFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace EO = EditorOpeners;

namespace {

class FormGrafikTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        RecordImage::blanks(PROGBEZ);
        form = std::make_unique<TFormGrafik>();
    }
    void TearDown() override
    {
        form.reset();
        PlanFixture::TearDown();
    }

    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }

    std::unique_ptr<TFormGrafik> form;
};

} // namespace

TEST_F(FormGrafikTest, EveryControlCarriesItsName)
{
    for (const char* name :
         {"MainMenu", "ScrollBox", "Image", "PanelPos", "PanelInfo", "LabelGruppe", "LabelPosition", "LabelFunktion1",
          "LabelFunktion2", "LabelFehler1", "LabelFehler2", "LabelZF", "PanelZeichen", "PanelWerkzeug", "PanelBedien",
          "ButtonOk", "ButtonAbbruch", "ButtonClear", "ButtonKopier", "EditPos", "EditMesspunkt", "EditAbstand",
          "CheckBoxMessAus", "BitBtnMesspunkt", "CheckBoxNurAnfo", "TimerScroll", "TimerRefresh", "SGSP2Einfuegen",
          "SGSP6Einfuegen", "MBeenden", "MProgWahl", "MKlein", "MMittel", "MGross", "MZeitenEin"}) {
        EXPECT_TRUE(form->findChild<QObject*>(QString::fromLatin1(name))) << name;
    }
    // The design file dialogs carry theirs from their first use on.
    const struct {
        bool fenster, speichern;
        const char* name;
    } dialoge[] = {{false, true, "SaveDialogEntwurf"},
                   {false, false, "OpenDialogEntwurf"},
                   {true, true, "SaveDialogFenster"},
                   {true, false, "OpenDialogFenster"}};
    for (const auto& d : dialoge)
        EXPECT_EQ(form->einblick().dateiDialog(d.fenster, d.speichern).objectName(), QString::fromLatin1(d.name));
    EXPECT_EQ(form->einblick().werkzeug.GSPS2B6[0]->objectName(), QStringLiteral("SGSP2Einfuegen"));
    EXPECT_EQ(form->einblick().werkzeug.GSPS2B6[4]->objectName(), QStringLiteral("SGSP6Einfuegen"));
    EXPECT_TRUE(form->einblick().ansicht.Image.hasMouseTracking());
    EXPECT_FALSE(kvtest::child<QFrame>(*form, "PanelInfo")->isVisibleTo(form.get()));
    EXPECT_EQ(form->einblick().programm.ProgErstFehler, -1);
}

// The program makes every editor at start; the design file dialogs wait for their first use,
// and come back the same at the next.
TEST_F(FormGrafikTest, TheDesignFileDialogsAreMadeAtTheirFirstUse)
{
    EXPECT_TRUE(form->findChildren<QFileDialog*>().isEmpty());
    QFileDialog& speichern = form->einblick().dateiDialog(false, true);
    EXPECT_EQ(form->findChildren<QFileDialog*>().size(), 1);
    EXPECT_EQ(&form->einblick().dateiDialog(false, true), &speichern);
    EXPECT_EQ(speichern.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(speichern.defaultSuffix(), QStringLiteral("kve"));
    EXPECT_EQ(form->einblick().dateiDialog(true, true).defaultSuffix(), QStringLiteral("kvf"));
    EXPECT_EQ(form->einblick().dateiDialog(true, false).acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(form->einblick().dateiDialog(true, false).nameFilters(),
              QStringList{QStringLiteral("Fenster Phasenplanentwürfe (*.kvf)")});
}

// The program makes every editor at start; the plan's picture waits for the plan's showing.
TEST_F(FormGrafikTest, ThePlansPictureIsMadeWhenThePlanIsFirstShown)
{
    EXPECT_TRUE(form->einblick().ansicht.Image.Picture.isNull());
    EXPECT_EQ(form->einblick().ansicht.Image.size(), QSize(3200, 1216)) << "the scroll box spans the whole plan all the same";
    AD.ProgDa[0] = 1; // it opens only while a program is released
    PD[0].umlaufzeit = 60;
    form->show();
    ASSERT_EQ(form->einblick().ansicht.Image.Picture.size(), QSize(3200, 1216));
    EXPECT_EQ(form->einblick().ansicht.Image.Picture.pixel(3199, 1215), qRgb(255, 255, 255));
    form->hide();
}

TEST_F(FormGrafikTest, CaptionShowsTheProgramAndOneOrBothCycleTimes)
{
    form->einblick().programm.PWahl = 2;
    PEDIT.umlaufzeit = 90;
    form->CreateDehnList();
    EXPECT_EQ(form->windowTitle(), StringTools::substResourceString(4332, QStringLiteral("{1}"), QStringLiteral("3"),
                                                                    QStringLiteral("{2}"), QStringLiteral("90")));

    AD.phasenzahl = 1;
    PEDIT.gruenvon1[0] = 10;
    PEDIT.gruenbis1[0] = 20;
    PEDIT.Dehnpunkt[0][0] = 15;
    PEDIT.Dehnzeit[0][0] = 8;
    std::memcpy(PROGBEZ[2], "Abend", 5);
    form->CreateDehnList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalzeitenplan Editor - Programm 3 (Abend), Umlaufzeit (Min) 90 s / "
                                                  "Umlaufzeit (Max) 98 s"));
}

TEST_F(FormGrafikTest, AFailedTestOfTheShownProgramBlocksClosingAndTheProgramChoice)
{
    PD_TYP P;
    RecordImage::zero(P);
    P.umlaufzeit = 60;
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 25, 50);
    ZWI[0][1][0] = 6;
    ZWI[3][1][0] = 6;

    EXPECT_FALSE(form->BerechneZwischenZeiten(&P, 3)) << "another program than the shown one";
    EXPECT_FALSE(form->einblick().programm.ZFehlerAktiv);
    EXPECT_TRUE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_TRUE(kvtest::child<QMenu>(*form, "MProgWahl")->isEnabled());
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[0], QStringLiteral("2"));

    EXPECT_FALSE(form->BerechneZwischenZeiten(&P, 0));
    EXPECT_TRUE(form->einblick().programm.ZFehlerAktiv);
    EXPECT_FALSE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_FALSE(kvtest::child<QAction>(*form, "MBeenden")->isEnabled());
    EXPECT_FALSE(kvtest::child<QMenu>(*form, "MProgWahl")->isEnabled());
    EXPECT_FALSE(kvtest::button(*form, "ButtonKopier")->isEnabled());

    ZWI[0][1][0] = 0;
    EXPECT_TRUE(form->BerechneZwischenZeiten(&P, 0));
    EXPECT_TRUE(kvtest::button(*form, "ButtonOk")->isEnabled());
    form->einblick().programm.FehlerModify = true;
    form->BerechneZwischenZeiten(&P, 0);
    EXPECT_FALSE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_TRUE(kvtest::child<QMenu>(*form, "MProgWahl")->isEnabled());
}

// The editor's own test after an edit: a green that ends at the cycle time right where a
// conflicting one starts at 0 is 0 s, and a group red all cycle (green (1, 1), as the red
// tool leaves it) has no intergreen to anyone.
TEST_F(FormGrafikTest, TheEditorsFindingsAtTheCycleEndAndForAGroupRedAllCycle)
{
    PD_TYP P;
    RecordImage::zero(P);
    P.umlaufzeit = 60;
    ZWI[0][1][0] = ZWI[0][0][1] = 1;
    GRV[0][1][0] = GRV[0][0][1] = 1;
    gruen1(P, 0, 30, 60);
    gruen1(P, 1, 0, 30);
    EXPECT_FALSE(form->BerechneZwischenZeiten(&P, 0));
    EXPECT_TRUE(form->einblick().programm.ZFehlerAktiv);
    EXPECT_FALSE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[0], QStringLiteral("2"));
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[1], QStringLiteral("1"));

    gruen1(P, 1, 1, 1);
    EXPECT_TRUE(form->BerechneZwischenZeiten(&P, 0));
    EXPECT_FALSE(form->einblick().programm.ZFehlerAktiv);
    EXPECT_TRUE(kvtest::button(*form, "ButtonOk")->isEnabled());
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[0], QString());
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[1], QString());
}

TEST_F(FormGrafikTest, WaitSignalsStayOnlyOnGroupsWithoutAmber)
{
    stamm(0, 0, 0);
    stamm(1, 2, 0);
    stamm(2, 0, 0);
    PD_TYP P;
    RecordImage::zero(P);
    for (int g = 0; g < 3; ++g)
        P.Wartesignal[g] = 1;
    P.gelbblinkv1[2] = 5;
    form->CheckWartesignal(&P);
    EXPECT_EQ(P.Wartesignal[0], 1);
    EXPECT_EQ(P.Wartesignal[1], 0) << "a red-amber time";
    EXPECT_EQ(P.Wartesignal[2], 0) << "a flashing interval";

    AGD.ATyp = 1; // the VTR family keeps it despite master-data amber
    P.Wartesignal[1] = 1;
    form->CheckWartesignal(&P);
    EXPECT_EQ(P.Wartesignal[1], 1);
}

TEST_F(FormGrafikTest, TheEditorOffersItsTestsAndTellsWhenItIsOpen)
{
    TFormGrafik* pointer = form.get();
    EO::addForm(EO::FPhasenplan, pointer);
    QStringList changes;
    const EO::OpenObserver before = EO::setOpenObserver(
        [&](const QString& key, bool open) { changes << key + (open ? QStringLiteral(" open") : QStringLiteral(" shut")); });

    auto* typ = EO::windowAs<EO::IPlanTypEditor>(EO::FPhasenplan);
    ASSERT_TRUE(typ);
    typ->SetPlanTyp(100);
    EXPECT_EQ(form->GetPlanTyp(), 100);
    EXPECT_TRUE(EO::windowAs<EO::ISignalPlanAdaptation>(EO::FPhasenplan));

    AD.ProgDa[4] = 1; // it opens only while a program is released
    PD[4].umlaufzeit = 60;
    form->show();
    form->hide();
    EXPECT_EQ(changes, (QStringList{"FPhasenplan open", "FPhasenplan shut"}));
    EO::setOpenObserver(before);
    EO::clearOpen();
    EO::remove(EO::FPhasenplan);
}

TEST_F(FormGrafikTest, ThePlanShowsEveryPatternAndMark)
{
    AD.phasenzahl = 12;
    PD_TYP& P = PEDIT;
    P.umlaufzeit = 60;
    const auto g2 = [&P](int g, int von, int bis) {
        P.gruenvon2[g] = von;
        P.gruenbis2[g] = bis;
    };
    // 1: red, red-amber, green, amber, with an extension point and a demand.
    stamm(0, 2, 3);
    gruen1(P, 0, 10, 30);
    P.Dehnpunkt[0][0] = 20;
    P.Dehnzeit[0][0] = 5;
    P.AbfrageAnf1[0] = 40;
    // 2: a dark green, its frame from the colour sequence 7 (2 s red-amber, 3 s amber).
    stamm(1, 2, 3);
    SigGrpStamm[1].Farbfolge = 7;
    gruen1(P, 1, 35, 50);
    P.Gr1Dunkel[1] = 1;
    // 3: permanent amber and flashing without green, overlapping.
    P.gelbdauerv1[2] = 5;
    P.gelbdauerb1[2] = 20;
    P.gelbblinkv1[2] = 15;
    P.gelbblinkb1[2] = 30;
    // 4: green and red with permanent amber.
    stamm(3, 1, 3);
    gruen1(P, 3, 10, 30);
    P.gelbdauerv1[3] = 20;
    P.gelbdauerb1[3] = 45;
    // 5: green and red with flashing.
    gruen1(P, 4, 10, 30);
    P.gelbblinkv1[4] = 25;
    P.gelbblinkb1[4] = 45;
    // 6: a green-flashing group without a flashing interval.
    AD.GruenBlinken[5] = 1;
    gruen1(P, 5, 15, 40);
    // 7: an alternating flasher.
    stamm(6, 0, 0, KFBPWechselblinker);
    gruen1(P, 6, 0, 30);
    // 8: tactile signal heads with a pilot tone through the cycle end.
    stamm(7, 0, 0, KFBPTaktil);
    gruen1(P, 7, 20, 40);
    P.gelbdauerv1[7] = 50;
    P.gelbdauerb1[7] = 10;
    // 9: a green arrow, with a second green.
    stamm(8, 0, 0, VorstammGruenpfeil);
    gruen1(P, 8, 5, 15);
    g2(8, 40, 50);
    // 10: a wait signal and a wait point; an extension point extending beyond its time.
    gruen1(P, 9, 0, 12);
    P.Wartesignal[9] = 1;
    P.wartepunkt[9] = 30;
    P.Dehnpunkt[1][9] = 8;
    P.Dehnzeit[1][9] = 4;
    P.verlueDehn[9] = 2;
    // 11: conflicts with group 1 and comes too early after it.
    stamm(10, 2, 3);
    gruen1(P, 10, 32, 55);
    ZWI[0][10][0] = 6;
    // 12: targets and second demand, flashing without demand, "B" in the column.
    stamm(11, 2, 3);
    gruen1(P, 11, 50, 10);
    P.AbfrageAnf2[11] = 20;
    P.Ziel1[11] = 25;
    P.Ziel2[11] = 35;
    P.BlOhneAnf[11] = 1;
    SigGrpStamm[11].StBlinken = 1;
    std::memcpy(SigGrpStamm[0].Bezeichnung, "K1", 2);
    P.anforderzeit1 = 5;
    P.anforderzeit2 = 55;
    // The editor shows the working copy of the data set's program.
    PD[0] = P;
    AD.ProgDa[0] = 1;
    form->resize(1400, 800);
    form->show();
    form->einblick().ansicht.Bild.ZeigeMesslinie = true;
    form->einblick().ansicht.Bild.Messpunkt = 45;
    form->einblick().ansicht.AnzPos = 12;
    form->FUpDate();
    EXPECT_EQ(form->einblick().programm.Zwi.ZwZeitenAktuell[0], QStringLiteral("11"));
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditPos")->text(), QStringLiteral("12 s"));
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditAbstand")->text(), QStringLiteral("27 s"));
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("FormGrafik")).isEmpty());
    const QImage plan = form->einblick().ansicht.Image.Picture.copy(0, 0, 1100, (12 + 6) * 32);
    EXPECT_TRUE(plan.save(QStringLiteral(KV_SCREENSHOT_DIR "/FormGrafikPlan.png")));

    // The same program as its maximum plan, with the marks of the minimum greens.
    form->einblick().ansicht.Bild.PSave = P;
    form->CreateDehnList();
    form->einblick().ansicht.Bild.MaxPlan = true;
    PEDIT = form->einblick().ansicht.Bild.Max.PEDITMAX;
    form->einblick().ansicht.Bild.FLLS = PEDIT.umlaufzeit;
    form->FBild();
    EXPECT_TRUE(form->einblick().ansicht.Image.Picture.copy(0, 0, 1100, (12 + 6) * 32)
                    .save(QStringLiteral(KV_SCREENSHOT_DIR "/FormGrafikMaxPlan.png")));
    form->hide();
}

// The window opens with a visible focus, on a control where Space closes nothing: the plan
// picture, whose cursor frame stands where the keys work.
TEST_F(FormGrafikTest, TheFocusCanBeSeenFromTheFirstShowing)
{
    AD.ProgDa[0] = 1; // it opens only while a program is released
    PD[0].umlaufzeit = 60;
    form->resize(1280, 680);
    {
        // The cursor's facts wait for the keys: the panel covers no row of a plan that the
        // user only looks at.
        const std::unique_ptr<QObject> frames(FocusFrame::installFor(*qApp));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_EQ(QApplication::focusWidget(), kvtest::child<QWidget>(*form, "Image"));
        EXPECT_FALSE(kvtest::child<QWidget>(*form, "PanelInfo")->isVisible()) << "on opening";
    }
    const kvtest::FirstFocus focus = kvtest::firstFocus(*form, QStringLiteral("FormGrafik_Fokus"));
    ASSERT_TRUE(focus.control) << "a control of the window has the focus";
    EXPECT_EQ(focus.control->objectName(), QStringLiteral("Image")) << "the plan picture, with its cursor frame";
    EXPECT_TRUE(focus.seen) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.closes()) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.screenshot.isEmpty());
    // Hidden, the editor no longer counts as open for the tests after this one.
    form->hide();
}
