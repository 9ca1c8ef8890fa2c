// The controller's print commands and the master/slave dialog as the program assembles
// them: the single-print dialog sending its items one at a time through the link's print
// request, the printing notice of the main window, and the mode dialog's requests.

#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/Haupt.h"
#include "app/ProgramForms.h"
#include "app/PrintDispatch.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "link/LinkState.h"
#include "link/PrintRequests.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/DrAktiv.h"
#include "online/EinzelDr.h"
#include "online/Master.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace EO = EditorOpeners;

namespace {

// Runs the print and mode dialogs on a full set of program forms while the tests play the link's
// part by writing its globals. S_Sch holds the request in progress (0 means idle), DNr and UDNr
// name the print item, and AGD, AD and UstNum describe the controller the dialogs see. SetUp
// builds new forms and idles the link; TearDown resets shared globals and then destroys the forms.
// No test waits for a timer: TimerTimer and mS250Timer are called directly, so one call is one
// step.
class ControllerPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        // Done before the forms are built, so they do not start on a settings instance left by an
        // earlier test.
        TSettings::saveAndDeleteInstance();
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        // Copied once the forms exist, so the copy includes whatever building them put into AGD.
        // plane() overwrites two of its fields, and TearDown writes the whole structure back.
        m_agd = std::make_unique<AGD_TYP>(AGD);
        S_Sch = 0;
        // The tests run the main window's tick: a check an earlier test left asked for would
        // open the error list in the middle of it.
        CheckPhasenplan = CheckProgEin = CheckProgAus1 = CheckAlles = false;
    }
    void TearDown() override
    {
        S_Sch = 0;
        DrAktivShow = false;
        // Has to happen while the forms still exist, because the flags are reached through the
        // main window.
        if (FormHaupt)
            FormHaupt->Druck().setDruckAktiv({});
        AGD = *m_agd;
        // This and UstNum go to fixed values, not to what they held before the test. UstNum 2 is
        // also what plane() sets for a type that is not VTR.
        AD.festzeit = 0;
        UstNum = 2;
        forms.reset();
        // Qt carries out deleteLater() only when the DeferredDelete event is delivered, and no
        // event loop runs between two tests. Without this call, windows given up here could live
        // on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TSettings::saveAndDeleteInstance();
    }

    // Makes the globals describe one controller. Ist_VTR() takes no argument, so the type has to
    // be written before it is asked. Call this before showing a dialog, since the items are
    // checked as they stand after show().
    void plane(int typ, int version)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = version;
        UstNum = Ist_VTR() ? 1 : 2;
    }

    // The single-print dialog, made on its first use.
    static TFEinzelDr* einzelDr() { return static_cast<TFEinzelDr*>(EO::window(EO::FEinzelDr)); }
    // Finds a box by its object name, making the dialog if need be. findChild() gives null for a
    // name the dialog does not have, so the names in the tests must match exactly.
    QCheckBox* box(const char* name) const { return einzelDr()->findChild<QCheckBox*>(QString::fromLatin1(name)); }

    std::unique_ptr<TProgramForms> forms;

private:
    std::unique_ptr<AGD_TYP> m_agd;
};

} // namespace

TEST_F(ControllerPrintTest, TheProgramOffersThePrintCommandsOnceTheLinkTakesThem)
{
    // The order of these checks matters: window() makes a dialog and sets its global pointer,
    // while existingWindow() then returns that same one. The null checks must therefore precede
    // the first window() call. FMaster is only asked for with has(), which leaves FormMaster null.
    ASSERT_TRUE(PrintRequests::installed());
    EXPECT_EQ(FEinzelDr, nullptr) << "made on first use";
    EXPECT_EQ(FormDrAktiv, nullptr) << "made on first use";
    EXPECT_NE(EO::window(EO::FEinzelDr), nullptr);
    EXPECT_EQ(EO::existingWindow(EO::FEinzelDr), FEinzelDr);
    EXPECT_NE(EO::window(EO::FDrAktiv), nullptr);
    EXPECT_EQ(EO::existingWindow(EO::FDrAktiv), FormDrAktiv);
    EXPECT_TRUE(EO::has(EO::FMaster));
    EXPECT_EQ(FormMaster, nullptr) << "made on first use";

    plane(ATypKSL48, 0);
    // Off only while the menu is worked out. TearDown does not restore this flag, so the test
    // switches it on again itself.
    NoComSteu = false;
    FormHaupt->Druck().SetDruckMenu();
    EXPECT_TRUE(FormHaupt->Druck().menu().Einzelausdruck->isEnabled());
    EXPECT_TRUE(FormHaupt->Druck().menu().DruckSollSt->isEnabled());
    NoComSteu = true;

    // "Druck Soll" becomes print request 1, 0 for the link's next tick.
    FormHaupt->Druck().DruckSollStClick();
    EXPECT_EQ(S_Sch, 5000);
    EXPECT_EQ(DNr, 1);
    EXPECT_EQ(UDNr, 0);
}

TEST_F(ControllerPrintTest, ItemsOfferedFollowTheControllerFamilyAndVersion)
{
    // Each row gives a controller and the boxes that must be locked for it; a box not listed must
    // be enabled. For version 11 of the 48 family with fixed time that leaves CAdresstabelle as
    // the single locked one.
    const struct {
        const char* name;
        int typ;
        int version;
        bool festzeit;
        std::vector<const char*> gesperrt;
    } rows[] = {
        {"VTR: only the items every controller prints", ATypVTRKabel, 0, true,
         {"CAktiveGruppen", "CDVB", "CAnlagenfunktionen", "CGruppenbezeichnungen", "CVorgespLoeschen",
          "CGruppenparameter", "CAdresstabelle", "CGrueneWelle", "CAnforderungenBeiGruenLoeschen", "CRangier",
          "CDrDCFSchalt", "CSignalsicherung", "CAllrotVor"}},
        {"48 family, newest version, fixed time", ATypKSL48, 11, true, {"CAdresstabelle"}},
        {"48 family, version 7, traffic-actuated", ATypKSL48, 7, false,
         {"CDVB", "CVorgespLoeschen", "CAdresstabelle", "CAnforderungenBeiGruenLoeschen", "CAllrotVor"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        plane(row.typ, row.version);
        AD.festzeit = row.festzeit ? 1 : 0;
        einzelDr()->show();
        int gesperrt = 0;
        for (const QCheckBox* b : FEinzelDr->Boxen) {
            // True if the box should be enabled, which is when the search runs to the end of the
            // list without meeting its name.
            const bool soll = std::find_if(row.gesperrt.begin(), row.gesperrt.end(), [b](const char* n) {
                                  return b->objectName() == QLatin1String(n);
                              }) == row.gesperrt.end();
            EXPECT_EQ(b->isEnabled(), soll) << qPrintable(b->objectName());
            EXPECT_FALSE(b->isChecked());
            gesperrt += soll ? 0 : 1;
        }
        // Catches a name in the table that belongs to no box. The first row lists 13 names; if one
        // were misspelt, only 12 boxes would match and the count would differ.
        EXPECT_EQ(gesperrt, int(row.gesperrt.size()));
        // Hidden again so that the next row's show() really opens the dialog and sets the boxes
        // for the new controller.
        FEinzelDr->hide();
    }
}

TEST_F(ControllerPrintTest, TickedItemsGoOneAtATimeInTableOrderWhenTheLinkIsIdle)
{
    plane(ATypKSL48, 11);
    einzelDr()->show();
    // Ticked in the reverse of the expected sending order, so the order seen below cannot come
    // from the order of ticking.
    box("CZwischenzeiten")->setChecked(true);
    box("CProgramme")->setChecked(true);
    EXPECT_EQ(FEinzelDr->GetDrCount(), 2);

    FEinzelDr->ButtonDruckenClick();
    EXPECT_TRUE(FEinzelDr->Timer->isActive());
    EXPECT_FALSE(FEinzelDr->ButtonDrucken->isEnabled());
    EXPECT_FALSE(FEinzelDr->ButtonAbbruch->isEnabled());
    EXPECT_TRUE(FEinzelDr->LabelDruck->isVisible());
    kvtest::saveScreenshot(FEinzelDr, QStringLiteral("FEinzelDr"));
    EXPECT_FALSE(FEinzelDr->closeBox()) << "no closing while commands go out";

    // The first tick finds the link idle and sends one item as request 5000. The second finds
    // S_Sch still set and must leave the remaining item in the queue, so the count stays at 1.
    FEinzelDr->TimerTimer();
    EXPECT_EQ(S_Sch, 5000);
    EXPECT_EQ(DNr, 7);
    EXPECT_EQ(UDNr, 11) << "Programme before Zwischenzeiten";
    FEinzelDr->TimerTimer();
    EXPECT_EQ(FEinzelDr->GetDrCount(), 1) << "the link is busy: the next item waits";

    S_Sch = 0; // the link answered
    // Sending the last item also ends the run: the same tick stops the timer and hides the dialog,
    // without waiting for the answer to item 18.
    FEinzelDr->TimerTimer();
    EXPECT_EQ(UDNr, 18);
    EXPECT_FALSE(FEinzelDr->Timer->isActive());
    EXPECT_FALSE(FEinzelDr->isVisible());

    // A single item while a request runs is queued as well.
    FEinzelDr->show();
    box("CProgramme")->setChecked(true);
    FEinzelDr->ButtonDruckenClick();
    EXPECT_TRUE(FEinzelDr->Timer->isActive());
    EXPECT_TRUE(FEinzelDr->isVisible());

    // A print command without answer: the dialog goes, its items are dropped.
    FEinzelDr->StopTimer();
    EXPECT_FALSE(FEinzelDr->Timer->isActive());
}

TEST_F(ControllerPrintTest, PrintingNoticeShowsWhileAContinuousPrintIsOnAndCannotBeClosed)
{
    // Three flags, one for each label of the notice. Only the first is set, so LabelIst alone may
    // be visible further down.
    FormHaupt->Druck().setDruckAktiv({true, false, false});
    DrAktivShow = false;
    FormHaupt->mS250Timer();
    // Passes both when the notice has not been made and when it exists but is hidden.
    EXPECT_TRUE(!FormDrAktiv || !FormDrAktiv->isVisible()) << "only once a print command went out";

    DrAktivShow = true;
    FormHaupt->mS250Timer();
    ASSERT_NE(FormDrAktiv, nullptr) << "the notice is made when it is first shown";
    ASSERT_TRUE(FormDrAktiv->isVisible());
    EXPECT_TRUE(FormDrAktiv->LabelIst->isVisible());
    EXPECT_FALSE(FormDrAktiv->LabelSt->isVisible());
    EXPECT_FALSE(FormDrAktiv->LabelPW->isVisible());
    EXPECT_EQ(FormDrAktiv->windowTitle(), u"Info");
    kvtest::saveScreenshot(FormDrAktiv, QStringLiteral("FormDrAktiv"));
    EXPECT_FALSE(FormDrAktiv->closeBox());
    EXPECT_TRUE(FormDrAktiv->isVisible());

    FormHaupt->Druck().setDruckAktiv({});
    // The tick that finds no print running hides the notice and also clears DrAktivShow, so the
    // flag must be set again before a later print can show it.
    FormHaupt->mS250Timer();
    EXPECT_FALSE(FormDrAktiv->isVisible());
    EXPECT_FALSE(DrAktivShow);

    // Show() alone shows nothing while no print is on.
    FormDrAktiv->Show();
    EXPECT_FALSE(FormDrAktiv->isVisible());
}

TEST_F(ControllerPrintTest, ModeDialogReadsTheModeAndWritesTheChosenOneAfterTheCode)
{
    // Set before show() because the window title carries the port name in brackets.
    ComSteu = QStringLiteral("COM3");
    auto* m = dynamic_cast<TFormMaster*>(EO::window(EO::FMaster));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m, FormMaster);
    m->show();
    EXPECT_EQ(m->windowTitle(), u"Master / Slave Einstellung bei KSL 5000R (COM3)");
    // Showing the dialog already starts the reading request, 5600. Until the answer is in, the
    // shape is green, OK is locked and no mode is selected.
    EXPECT_EQ(S_Sch, 5600);
    EXPECT_EQ(m->ShapeUeb->brushColor(), QColor(Qt::green));
    EXPECT_FALSE(m->ButtonOk->isEnabled());
    EXPECT_EQ(m->ItemIndex(), -1);

    // Plays the controller's answer: the two values arrive, the link goes idle, and TypDa() tells
    // the dialog. The 12 in ATyp_E selects Items[1].
    ATyp_P = 6;
    ATyp_E = 12;
    S_Sch = 0;
    m->TypDa();
    EXPECT_EQ(m->ShapeUeb->brushColor(), QColor(Qt::white));
    EXPECT_TRUE(m->Items[1]->isChecked()) << "Masterbetrieb";
    EXPECT_TRUE(m->ButtonOk->isEnabled());
    kvtest::saveScreenshot(m, QStringLiteral("FormMaster"));

    m->Items[2]->setChecked(true);
    // Stands in for the user entering the code. The choice is written only from here: Items[2]
    // becomes 3 in ATyp_E and goes out as request 5650.
    ASSERT_TRUE(FormHooks::run(FormHooks::Hook::MasterCodeEingegeben));
    EXPECT_EQ(ATyp_E, 3);
    EXPECT_EQ(S_Sch, 5650);
    m->AntwortDa();
    EXPECT_EQ(m->ShapeUeb->brushColor(), QColor(Qt::white));

    m->ButtonAbbruchClick();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(S_Sch, 0) << "closing ends the writing of the mode";
    // TearDown does not touch the port name, so it is emptied here for the tests that follow.
    ComSteu.clear();
}

TEST_F(ControllerPrintTest, ModeDialogClosesForAControllerThatCannotSwitch)
{
    auto* m = dynamic_cast<TFormMaster*>(EO::window(EO::FMaster));
    ASSERT_NE(m, nullptr);
    m->show();
    ATyp_P = 2;
    kvtest::ScriptedMessageBoxes boxes;
    // Has to be in place before TypDa(), which opens message 12300 for this controller. No pending
    // entry afterwards proves that the message really came.
    boxes.expect(12300, MsgBoxAnswer::Ok);
    m->TypDa();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(m->ButtonOk->isEnabled());

    // A lost link discards the dialog; the next use makes it anew.
    EXPECT_TRUE(EO::discard(EO::FMaster));
    // The global pointer is checked only after the deferred deletion has been delivered, since
    // discard() may leave the window alive until then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormMaster, nullptr);
}
