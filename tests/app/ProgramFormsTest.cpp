// The program as main() builds it: every window and command the main window can ask the
// editor registry for is there, and every printout and call-back the dialogs print or
// recalculate through, so no entry of the program says that a function is not available.

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/ProgramForms.h"
#include "common/FormHooks.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FWahlMaxSignal.h"
#include "files/EEinstellDruck.h"
#include "files/EEinstellStamm.h"
#include "link/PrintRequests.h"
#include "printing/PrintContributors.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>

using kvtest::MainWindowTest;
namespace EO = EditorOpeners;

TEST_F(MainWindowTest, EveryRegistryKeyIsServedByTheWholeProgram)
{
    const QStringList keys = kvtest::declaredRegistryKeys();
    ASSERT_GT(keys.size(), 90) << "the headers were read";
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        // Making a window on first use asks nothing; any box here fails the test.
        kvtest::ScriptedMessageBoxes boxes;
        for (const QString& key : keys) {
            SCOPED_TRACE(qPrintable(key));
            ASSERT_TRUE(EO::has(key)) << "nothing registered";
            if (kvtest::registryCommandKeys().contains(key))
                continue;
            // The transfer window is made by the transfer commands; until then it has none.
            if (key == EO::FSend)
                continue;
            EXPECT_NE(EO::window(key), nullptr) << "registered without a window";
        }
        // What the openers and checks ask of the windows besides showing them; a window
        // without it would have its opener say that the function is not available.
        const struct {
            const QString* key;
            std::function<bool()> offers;
        } capabilities[] = {
            {&EO::FPhasenplan, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FPhasenplan) != nullptr; }},
            {&EO::FPhasenplan, [] { return EO::windowAs<EO::IPlanEditorClose>(EO::FPhasenplan) != nullptr; }},
            {&EO::FEinProg, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FEinProg) != nullptr; }},
            {&EO::FAus1Prog, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus1Prog) != nullptr; }},
            {&EO::FAus2Prog, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus2Prog) != nullptr; }},
            {&EO::FEinSchritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FEinSchritt) != nullptr; }},
            {&EO::FAus1Schritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus1Schritt) != nullptr; }},
            {&EO::FAus2Schritt, [] { return EO::windowAs<EO::IPlanTypEditor>(EO::FAus2Schritt) != nullptr; }},
            {&EO::FZu12, [] { return EO::windowAs<EO::IGroupAssignmentList>(EO::FZu12) != nullptr; }},
            {&EO::FVerschieben1, [] { return EO::windowAs<EO::IKeywordEditor>(EO::FVerschieben1) != nullptr; }},
            {&EO::FAutoUmlauf, [] { return EO::windowAs<EO::IAutoUmlaufDialog>(EO::FAutoUmlauf) != nullptr; }},
            {&EO::FBerechnen, [] { return EO::windowAs<EO::IIntergreenCalculation>(EO::FBerechnen) != nullptr; }},
            {&EO::FTueLang, [] { return EO::windowAs<EO::IValueDialog>(EO::FTueLang) != nullptr; }},
            {&EO::FSyn, [] { return EO::windowAs<EO::ISyncPointDialog>(EO::FSyn) != nullptr; }},
            {&EO::FFehlerHinweise, [] { return EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise) != nullptr; }},
            {&EO::FFehlerHinweise, [] { return EO::windowAs<EO::IErrorListQuestion>(EO::FFehlerHinweise) != nullptr; }},
            {&EO::FFortgeschritten, [] { return EO::windowAs<EO::IMissingDataDialog>(EO::FFortgeschritten) != nullptr; }},
            {&EO::FDruckIstAuswerten, [] { return EO::windowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten) != nullptr; }},
            {&EO::MGruenBlinken, [] { return EO::windowAs<EO::IGruenBlinken>(EO::MGruenBlinken) != nullptr; }},
        };
        for (const auto& c : capabilities)
            EXPECT_TRUE(c.offers()) << qPrintable(*c.key);
        // The actions the common dialogs take in the windows of later areas.
        for (int h = 0; h <= int(FormHooks::Hook::DiscardUeberw); ++h)
            EXPECT_TRUE(FormHooks::installed(FormHooks::Hook(h))) << "hook " << h;
        EXPECT_TRUE(PrintRequests::installed()) << "the print requests travel over the link";
        // Every printout the print menu and the print of everything ask for.
        const QStringList printouts = kvtest::declaredPrintoutKeys();
        EXPECT_GT(printouts.size(), 40) << "the header was read";
        for (const QString& key : printouts)
            EXPECT_TRUE(PrintContributors::has(key)) << "printout " << qPrintable(key);
        // What the dialogs call back into when their OK prints or recalculates.
        EXPECT_NE(EinstellDruck, nullptr);
        const TEinstellDruck::AllesDrucken allesDrucken = TEinstellDruck::setAllesDrucken({});
        EXPECT_TRUE(bool(allesDrucken)) << "the print options' OK prints everything";
        TEinstellDruck::setAllesDrucken(allesDrucken);
        EXPECT_NE(FormWahlMaxSignal, nullptr);
        EXPECT_NE(indMaxSignalPrint(), nullptr) << "the individual maximum plans print";
        EXPECT_NE(EO::windowAs<EO::IIndMaxSignalChoices>(EO::FPhasenplan), nullptr);
        TEinstellStammDienste stamm = TFormEinstellStamm::setDienste({});
        EXPECT_TRUE(bool(stamm.RZNeuBerechnen)) << "the default group data recalculate the intergreens";
        TFormEinstellStamm::setDienste(std::move(stamm));
        EXPECT_NE(dynamic_cast<QDialog*>(EO::window(EO::FTueLang)), nullptr) << "the value dialog runs modally";
        // No tree node stays disabled for want of its window.
        int index = 0;
        for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it, ++index)
            EXPECT_TRUE(FormHaupt->TreeNodeAvailable(index)) << qPrintable((*it)->text(0));
        EXPECT_EQ(boxes.pending(), 0);
    }
    for (const QString& key : keys)
        EXPECT_FALSE(EO::has(key)) << qPrintable(key) << " stays registered after the forms went";
}

namespace {

// The data set records a test changes, put back afterwards.
class Datensatz {
public:
    Datensatz()
    {
        std::memcpy(&m_AD, &AD, sizeof AD);
        std::memcpy(&m_AGD, &AGD, sizeof AGD);
        std::memcpy(m_Stamm, SigGrpStamm, sizeof SigGrpStamm);
        std::memcpy(m_PD, PD, sizeof PD);
        std::memcpy(m_ZWI, ZWI, sizeof ZWI);
    }
    ~Datensatz()
    {
        std::memcpy(&AD, &m_AD, sizeof AD);
        std::memcpy(&AGD, &m_AGD, sizeof AGD);
        std::memcpy(SigGrpStamm, m_Stamm, sizeof SigGrpStamm);
        std::memcpy(PD, m_PD, sizeof PD);
        std::memcpy(ZWI, m_ZWI, sizeof ZWI);
    }

private:
    AD_TYP m_AD;
    AGD_TYP m_AGD;
    STAMM_TYP m_Stamm[32];
    PD_TYP m_PD[12];
    int32_t m_ZWI[12][32][32];
};

} // namespace

// The editors nothing needs before the user opens them are not made at start; made by their
// first opening they show the data set as it is then, like a window made at start.
TEST_F(MainWindowTest, TheEditorsMadeOnFirstUseShowTheDataSetOfTheirFirstOpening)
{
    Datensatz gesichert;
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    const QString* const madeOnFirstUse[] = {
        &EO::FStamm,       &EO::FEinstellStamm, &EO::MSignalgeberausstattung, &EO::FPWD,
        &EO::FPWDE,        &EO::FPwD_VTR,       &EO::FDvAb,                   &EO::FAllrotVorrang,
        &EO::FErwProgFrei, &EO::FAnlagenfunktionen, &EO::FLifeTest,           &EO::FNotSteuerung,
    };
    for (const QString* key : madeOnFirstUse)
        EXPECT_EQ(EO::existingWindow(*key), nullptr) << qPrintable(*key) << " is made at start";

    AD.phasenzahl = 2;
    PutString10(QStringLiteral("Nord"), SigGrpStamm[0].Bezeichnung);
    FormHaupt->FStammClick();
    QWidget* stamm = EO::existingWindow(EO::FStamm);
    ASSERT_NE(stamm, nullptr);
    EXPECT_TRUE(stamm->isVisible());
    auto* name = stamm->findChild<QPlainTextEdit*>(QStringLiteral("MemoBez1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->toPlainText(), QStringLiteral("Nord"));
    stamm->hide();
}

// Starting the program as main() does and showing its main window makes none of the windows
// the first picture does not need; each is made when the user first opens it.
TEST_F(MainWindowTest, TheStartAndTheFirstShowingMakeNoWindowTheFirstPictureDoesNotNeed)
{
    Datensatz gesichert;
    kvtest::ScriptedMessageBoxes boxes;
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    FormHaupt->show();
    QCoreApplication::processEvents();

    // The program editors.
    const QString* const programEditors[] = {
        &EO::FStamm,
    };

    // The online, monitoring and time-switching windows.
    const QString* const onlineWindows[] = {
        &EO::FAnlagenfunktionen,
    };

    // The dialogs and the other editors.
    const QString* const dialogs[] = {
        &EO::FEinstellStamm, &EO::FBenutzerdaten, &EO::FDatenablage, &EO::FEinstellAllg, &EO::FEinstellDruck,
        &EO::FFeierTage,     &EO::FSyn,           &EO::FBerechnen,   &EO::FSchalt,      &EO::FSynEin,
        &EO::FAbout,         &EO::FZwischen,      &EO::FGrnVer,      &EO::FSonderPlan,  &EO::FGetDir,
        &EO::FPickDatum,     &EO::FKey,           &EO::FWahlMaxSignal, &EO::FDehn,      &EO::FWarnung,
        &EO::FAbUm,          &EO::FZeit,        &EO::FGeschw,      &EO::FProfilName,
        &EO::FFehler,        &EO::FOrdner,        &EO::FConsole,
    };

    for (const auto& table : {std::span<const QString* const>(programEditors), std::span<const QString* const>(onlineWindows),
                              std::span<const QString* const>(dialogs)}) {
        for (const QString* key : table)
            EXPECT_EQ(EO::existingWindow(*key), nullptr) << qPrintable(*key) << " is made by the start";
    }
    FormHaupt->hide();
}

// The access code's release of the minimum greens reaches the master-data editor before it
// was ever opened.
TEST_F(MainWindowTest, TheMinimumGreensAreFreedInAMasterDataEditorNotMadeYet)
{
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    ASSERT_EQ(EO::existingWindow(EO::FStamm), nullptr);
    EXPECT_TRUE(FormHooks::run(FormHooks::Hook::StammSetGrMinLim0));
    EXPECT_NE(EO::existingWindow(EO::FStamm), nullptr);
}

// Opened by the main window, the plan editor's OK lists its hints with "Ignorieren", which
// closes the editor; the main window's own opener of the list does not take that choice away.
TEST_F(MainWindowTest, TheHintsOfAnOpenPlanCanBeConfirmedWithIgnore)
{
    Datensatz gesichert;
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    AGD.ATyp = 10; // planning only: no monitoring follows the greens
    AD.phasenzahl = 2;
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    AD.ProgDa[0] = 1;
    std::memset(PD, 0, sizeof PD);
    std::memset(ZWI, 0, sizeof ZWI);
    PD[0].lfnummer = 1;
    PD[0].umlaufzeit = 60;
    PD[0].gruenvon1[0] = 5;
    PD[0].gruenbis1[0] = 25;
    PD[0].Dehnpunkt[0][0] = 27; // in the amber after the green
    SigGrpStamm[0].RG = 1;
    SigGrpStamm[0].Ge = 3;

    FormHaupt->FPhasenplanClick();
    ASSERT_TRUE(FormGrafik->isVisible());
    kvtest::button(*FormGrafik, "ButtonOk")->click();
    ASSERT_TRUE(FormGrafik->isVisible()) << "the hints keep the editor open";
    QWidget* liste = EO::existingWindow(EO::FFehlerHinweise);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    auto* ignorieren = liste->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
    ASSERT_NE(ignorieren, nullptr);
    EXPECT_EQ(ignorieren->text().toStdString(), LoadStr(10214).toStdString());
    ignorieren->click();
    EXPECT_FALSE(FormGrafik->isVisible()) << "Ignorieren finishes the OK";
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(PD[0].Dehnpunkt[0][0], 27) << "the plan was taken over with its hint";
}
