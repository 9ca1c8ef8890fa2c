// The program as main() builds it: every window and command the main window can ask the
// editor registry for is there, and every printout and call-back the dialogs print or
// recalculate through, so no entry of the program says that a function is not available.

#include "AppFixture.h"
#include "RegistryKeys.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/PrintDispatch.h"
#include "app/PrintMenu.h"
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
#include "model/BoolVectorVectorData.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/OutputRecords.h"
#include "app/TreeIcons.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeplans/FormGrafik.h"
#include "dialogs/DigitField.h"
#include "model/SwitchPrograms.h"
#include "switchprograms/SchrittDauer.h"
#include "switchprograms/Varianten.h"
#include "support/ScriptedDialogs.h"
#include "support/Children.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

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
        &EO::FStamm,       &EO::FPhasenplan,  &EO::FEinProg,     &EO::FAus1Prog,           &EO::FAus2Prog,
        &EO::FEinSchritt,  &EO::FAus1Schritt, &EO::FAus2Schritt, &EO::FUebergangsprogramme,
    };

    // The online, monitoring and time-switching windows.
    const QString* const onlineWindows[] = {
        &EO::FAnlagenfunktionen,
        &EO::FZu12,
        &EO::FUeberwachung,
        &EO::FAutoUmlauf,
        &EO::FParameterlistenBezeichnungen,
        &EO::FSignalsicherungPruefenAuswerten,
        &EO::FAktiveGruppen,
        &EO::MGruenBlinken,
        &EO::FVerschieben2,
        &EO::FVerschieben1,
        &EO::FGrMax,
        &EO::FRotUeber,
        &EO::FEinzelDr,
        &EO::FDrAktiv,
        &EO::FSignal,
        &EO::FTueLang,
        &EO::FFortgeschritten,
        &EO::FVorgespAnf,
        &EO::FDaueranforderungenSetzen,
        &EO::FMelder,
        &EO::FMaxGruenschaltenDehnpunkt1,
        &EO::FMaxGruenschaltenDehnpunkt2,
        &EO::FMeldereingaengesetzen,
        &EO::FVerknuepfteAnforderungenbeiGruenloeschen,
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
        for (const QString* key : table) {
            EXPECT_TRUE(EO::has(*key)) << qPrintable(*key) << " is not registered";
            EXPECT_EQ(EO::existingWindow(*key), nullptr) << qPrintable(*key) << " is made by the start";
        }
    }
    FormHaupt->hide();
}

// A step editor made at its first opening asks for the step durations through a question that
// is made when it is first asked, not left out because the start did not make it.
TEST_F(MainWindowTest, TheStepDurationQuestionIsMadeWhenAStepEditorFirstAsksForIt)
{
    Datensatz gesichert;
    EAS_TYP schritte[12][3];
    std::memcpy(schritte, EP_S, sizeof EP_S);
    const int ansicht[] = {RasterEin, HochEin, BreitEin};
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    ASSERT_EQ(FormSchrittDauer, nullptr);
    AD.phasenzahl = 2;
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    AD.ProgDa[0] = 1;
    std::memset(EP_S, 0, sizeof EP_S);
    EP_S[0][0] = {4, {1}, {}, {}};
    EP_S[0][1] = {6, {}, {}, {1}};

    auto* editor = dynamic_cast<TFormSchritt*>(EO::window(EO::FEinSchritt));
    ASSERT_NE(editor, nullptr);
    editor->SetPlanTyp(101);
    editor->show();
    ASSERT_TRUE(editor->SSchritteAendern->isEnabled());
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormSchrittDauer"), [](QDialog& d) {
            auto& frage = static_cast<TFormSchrittDauer&>(d);
            frage.feld(1)->memo()->setPlainText(QStringLiteral("9"));
            frage.ButtonOkClick();
        });
        editor->SSchritteAendern->click();
        EXPECT_EQ(dialogs.pending(), 0) << "the step durations were not asked";
    }
    EXPECT_NE(FormSchrittDauer, nullptr);
    EXPECT_EQ(editor->Satz.EA_EDIT[1].dauer, 9);
    editor->hide();
    std::memcpy(EP_S, schritte, sizeof EP_S);
    RasterEin = ansicht[0];
    HochEin = ansicht[1];
    BreitEin = ansicht[2];
}

// The plan printouts and their print-menu entry answer before the timing-plan editor is made,
// as the editor would once made, and asking them does not make it.
TEST_F(MainWindowTest, ThePlanPrintoutsAnswerBeforeThePlanEditorIsMade)
{
    Datensatz gesichert;
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    AD.phasenzahl = 2;
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    AD.ProgDa[0] = 1;
    PD[0].umlaufzeit = 60;
    PD[0].gruenvon1[0] = 5;
    PD[0].gruenbis1[0] = 25;

    const PrintContributors::Contributor* indMax = PrintContributors::find(PrintContributors::IndMaxSignal);
    const PrintContributors::Contributor* plaene = PrintContributors::find(PrintContributors::Signalzeiten);
    ASSERT_TRUE(indMax && plaene);
    plaene->setPlanTyp(101);
    const int indMaxOhne = indMax->missing({});
    const int plaeneOhne = plaene->missing(PrintChoice::allReleased());
    FormHaupt->Druck().SetDruckMenu();
    EXPECT_TRUE(FormHaupt->Druck().menu().IndMaxSignal->isEnabled()) << "the entry waits for an editor not made";
    EXPECT_EQ(EO::existingWindow(EO::FPhasenplan), nullptr) << "asking the printouts made the editor";

    ASSERT_NE(EO::window(EO::FPhasenplan), nullptr);
    EXPECT_EQ(indMax->missing({}), indMaxOhne);
    EXPECT_EQ(plaene->missing(PrintChoice::allReleased()), plaeneOhne);
    FormHaupt->Druck().SetDruckMenu();
    EXPECT_TRUE(FormHaupt->Druck().menu().IndMaxSignal->isEnabled());
}

// Before the windows made on first use exist, the tree's status pictures answer from the
// stored data set exactly as they do once the windows are there.
TEST_F(MainWindowTest, TheTreePicturesAnswerFromTheStoredDataBeforeTheWindowsAreMade)
{
    Datensatz gesichert;
    int32_t zu12[12];
    std::memcpy(zu12, Zu12, sizeof Zu12);
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    const QString* const madeOnFirstUse[] = {&EO::FZu12,
                                             &EO::FParameterlistenBezeichnungen,
                                             &EO::FUeberwachung,
                                             &EO::MGruenBlinken,
                                             &EO::FVerschieben1,
                                             &EO::FSignal,
                                             &EO::FMeldereingaengesetzen,
                                             &EO::FMaxGruenschaltenDehnpunkt2,
                                             &EO::FDaueranforderungenSetzen,
                                             &EO::FVerknuepfteAnforderungenbeiGruenloeschen};
    const auto pictures = [] {
        FormHaupt->SetECStatus();
        std::map<std::string, int> shown;
        for (QTreeWidgetItemIterator it(FormHaupt->TreeView); *it; ++it)
            shown[(*it)->text(0).toStdString()] = TreeIcons::imageIndex(*it);
        return shown;
    };
    const struct {
        const char* name;
        int typ;
        int gruppen;
        std::array<int32_t, 12> liste;
        QString bezeichnung;
        bool jaInDenRastern;
    } cases[] = {
        {"master board, standard list, nothing in the lists and grids", ATypKSL12Master, 4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, false},
        {"master board, groups swapped, a list name, a yes in the grids", ATypKSL12Master, 4,
         {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, QStringLiteral("Schule"), true},
        {"master and slave, a group twice", ATypKSL12MasterSlave, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 0, 0}, {}, false},
    };
    std::vector<std::map<std::string, int>> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString* key : madeOnFirstUse)
            EO::discard(*key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AGD.ATyp = c.typ;
        AGD.KSLVersion = 11;
        AD.phasenzahl = c.gruppen;
        std::copy(c.liste.begin(), c.liste.end(), Zu12);
        SaveStringVector namen;
        namen[23] = QString();
        namen[5] = c.bezeichnung;
        Database& db = *FormHaupt->pDatabase;
        db.SaveData(&namen);
        MeldereingangSetzenDataVector melder;
        melder[2][1] = c.jaInDenRastern;
        db.SaveData(&melder);
        MaxGruenSchaltenDehnpunktDataVector maxGruen;
        maxGruen[3][0] = c.jaInDenRastern;
        db.SaveData(&maxGruen, 2);
        DaueranforderungenSetzenDataVector dauer;
        dauer[0][11] = c.jaInDenRastern;
        db.SaveData(&dauer);
        FormHaupt->AssembleTreeView();

        const std::map<std::string, int> before = pictures();
        for (const QString* key : madeOnFirstUse)
            ASSERT_EQ(EO::existingWindow(*key), nullptr) << qPrintable(*key) << " was made by the pictures";
        for (const QString* key : madeOnFirstUse)
            ASSERT_NE(EO::window(*key), nullptr) << qPrintable(*key);
        EXPECT_EQ(before, pictures());
        seen.push_back(before);
    }
    EXPECT_NE(seen[0], seen[1]) << "the swapped list and the list name show in the pictures";
    std::memcpy(Zu12, zu12, sizeof Zu12);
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
    EXPECT_EQ(QString(ignorieren->text()).remove(u'&').toStdString(), LoadStr(10214).toStdString());
    ignorieren->click();
    EXPECT_FALSE(FormGrafik->isVisible()) << "Ignorieren finishes the OK";
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(PD[0].Dehnpunkt[0][0], 27) << "the plan was taken over with its hint";
}
