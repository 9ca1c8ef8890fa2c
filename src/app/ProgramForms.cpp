#include "app/ProgramForms.h"

#include "app/Haupt.h"
#include "app/DataSetGate.h"
#include "app/OutputForms.h"
#include "coordination/Funkuhr.h"
#include "coordination/FunkuhrProtokoll.h"
#include "coordination/Syn.h"
#include "coordination/SynEin.h"
#include "coordination/Allgemein.h"
#include "coordination/AutoUmlauf.h"
#include "coordination/GrMax.h"
#include "coordination/Zwang.h"
#include "common/FormHooks.h"
#include "dialogs/AbUm.h"
#include "dialogs/About.h"
#include "dialogs/EFehler.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FConsole.h"
#include "dialogs/FDehn.h"
#include "dialogs/FGeschw.h"
#include "dialogs/FKey.h"
#include "dialogs/FKmh.h"
#include "dialogs/Fortgeschritten.h"
#include "dialogs/Lageplan.h"
#include "dialogs/FPickDatum.h"
#include "dialogs/FProfilName.h"
#include "dialogs/FWahlMaxSignal.h"
#include "dialogs/FZeit.h"
#include "printing/DruckenPruefprotokoll.h"
#include "dialogs/Ordner.h"
#include "printing/InfoBlock.h"
#include "printing/PrintContributors.h"
#include "dialogs/SelDir.h"
#include "dialogs/Warnung.h"
#include "files/EBenutzerdaten.h"
#include "files/LogoStore.h"
#include "functions/AllVor.h"
#include "functions/DvAb.h"
#include "functions/PwDErweitert.h"
#include "functions/PwD_VTR.h"
#include "functions/ErwProgFrei.h"
#include "functions/Programmfreigabe.h"
#include "functions/PwD.h"
#include "functions/AnforderungLoeschen.h"
#include "functions/AnforderungUnterdruecken.h"
#include "functions/Daueranforderung.h"
#include "functions/PwDErweitertDruck.h"
#include "functions/ZuordnungUebergangProg.h"
#include "files/EDatenablage.h"
#include "files/EEinstellAllg.h"
#include "files/EEinstellDruck.h"
#include "files/EEinstellStamm.h"
#include "files/FormStore.h"
#include "groups/AktiveGruppen.h"
#include "groups/ESignalgeberausstattung.h"
#include "groups/GruenBlinken.h"
#include "groups/RotUeber.h"
#include "groups/Signal.h"
#include "groups/SignalgeberausstattungDrucken.h"
#include "safety/Ueberwachung.h"
#include "safety/UeberwachungKSL12.h"
#include "safety/ESignalsicherungPruefenAuswerten.h"
#include "safety/ESignalsicherungPruefen.h"
#include "safety/ProgUeber.h"
#include "groups/Stamm.h"
#include "groups/TueLang.h"
#include "inputs/AutoMelder.h"
#include "inputs/BezeichnungenParameterlisten.h"
#include "inputs/GrVer.h"
#include "inputs/MaxGruenSchaltenDehnpunkt.h"
#include "inputs/MeldereingangSetzen.h"
#include "inputs/OptionenParameterlisten.h"
#include "inputs/Pha_Aut.h"
#include "inputs/Verschieben1.h"
#include "inputs/Verschieben2.h"
#include "inputs/VerknuepfteAnfBeiGruenLoeschen.h"
#include "inputs/ZuAnf.h"
#include "inputs/Zu12.h"
#include "intergreen/Rechnen.h"
#include "intergreen/Zwischen.h"
#include "link/Anfragen.h"
#include "link/EmpfDaten.h"
#include "link/SendeDaten.h"
#include "link/StepMachines.h"
#include "online/DrAktiv.h"
#include "online/EinzelDr.h"
#include "online/LifeTest.h"
#include "online/Master.h"
#include "online/Ausgang.h"
#include "online/SimuUhrzeit.h"
#include "online/Tools.h"
#include "online/Uhrzeit.h"
#include "online/VersLeist.h"
#include "online/OEPNV.h"
#include "online/Notsteuerung.h"
#include "online/Senden.h"
#include "online/SimuWahl.h"
#include "online/SettingsSimulation.h"
#include "online/TestAusgang.h"
#include "online/Ueberw.h"
#include "online/ParaOnlineGrueneWelle.h"
#include "switchprograms/SchrittDauer.h"
#include "switchprograms/ProgDruckAnmeldung.h"
#include "switchprograms/Varianten.h"
#include "model/DataSetHost.h"
#include "model/SitePlanServices.h"
#include "timeplans/FormGrafik.h"
#include "timeplans/PlanDruck.h"
#include "timeswitching/FeierTage.h"
#include "timeswitching/Anlagenfunktionen.h"
#include "timeswitching/Schalt.h"
#include "timeswitching/SchaltErw.h"
#include "timeswitching/SonderPlan.h"
#include "printout/FDisplayPrint.h"
#include "printout/FDisplayPrintOutput.h"
// The printout analysis.
#include "printout/FAnalysePrint.h"

#include <QPrinter>

#include <memory>
#include <utility>

template <typename Form, typename... Args>
Form* TProgramForms::create(Form*& pointer, Args&&... args)
{
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    pointer = form.get();
    Form** where = &pointer;
    m_forms.push_back({std::move(form), [where] { *where = nullptr; }});
    return pointer;
}

template <typename Form>
void TProgramForms::createOnFirstUse(const QString& key, Form*& pointer)
{
    createOnFirstUse(key, pointer, [] { return new Form; });
}

template <typename Form, typename Make>
void TProgramForms::createOnFirstUse(const QString& key, Form*& pointer, Make make)
{
    // Only the window made here goes with the forms: one the pointer held already belongs to
    // whoever put it there.
    auto made = std::make_shared<Form*>(nullptr);
    EditorOpeners::addFormMadeOnFirstUse(key, pointer, [made, make]() -> Form* { return *made = make(); });
    Form** where = &pointer;
    m_destroyMadeOnFirstUse.push_back([key, where, made] {
        EditorOpeners::remove(key);
        if (!*where || *where != *made)
            return;
        delete *where;
        *where = nullptr;
    });
}

namespace {

// A yes/no grid's printout, through the grid of the window key, made when it is first
// printed. With stored the print command refuses a matrix without a "yes"; it answers from
// the stored record as the grid does, so asking makes no grid.
void addGridPrintout(const QString& key, const QString& windowKey, bool (*stored)() = nullptr)
{
    const auto grid = [windowKey] { return dynamic_cast<TFormGridBase*>(EditorOpeners::window(windowKey)); };
    PrintContributors::add(key, {stored ? PrintContributors::presentWhen([stored](PrintChoice) { return stored(); })
                                        : std::function<int(PrintChoice)>(),
                                 [grid](bool, int copies) { grid()->SetKopieen(copies); },
                                 [grid](IPrinter& printer, PrintChoice) { grid()->Drucken(printer); },
                                 {},
                                 {}});
}

// The matrix editors made on first use; they live until the forms go.
void registerMatrixEditors()
{
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FPha_Aut, FormPha_Aut, [] { return new TFormPha_Aut; });
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FZuAnf, FormZuAnf, [] { return new TFormZuAnf; });
}

void unregisterMatrixEditors()
{
    for (const QString& key : {EditorOpeners::FPha_Aut, EditorOpeners::FZuAnf})
        EditorOpeners::remove(key);
    for (const QString& key : {PrintContributors::Verriegelungsmatrix, PrintContributors::Signalzeitenplanautomatik,
                               PrintContributors::ZuordnungMelder})
        PrintContributors::remove(key);
    delete FormPha_Aut;
    FormPha_Aut = nullptr;
    delete FormZuAnf;
    FormZuAnf = nullptr;
}

// The editor registered under the key, made when it is not there yet.
template <typename Form>
Form* madeOnFirstUse(const QString& key)
{
    return static_cast<Form*>(EditorOpeners::window(key));
}

// The windows the printouts reach that are made on first use.
TFormZuordnungUebergangProg* zuordnungUebergang()
{
    return madeOnFirstUse<TFormZuordnungUebergangProg>(EditorOpeners::FZuordnungUebergangsProgs);
}
TFormAnforderungUnterdruecken* anforderungUnterdruecken()
{
    return madeOnFirstUse<TFormAnforderungUnterdruecken>(EditorOpeners::FAnforderungenUnterdruecken);
}
TFormSchaltErw* schaltErw() { return madeOnFirstUse<TFormSchaltErw>(EditorOpeners::FSchaltErw); }
TFormAllVor* allVor() { return madeOnFirstUse<TFormAllVor>(EditorOpeners::FAllrotVorrang); }
TFormDvAb* dvAb() { return madeOnFirstUse<TFormDvAb>(EditorOpeners::FDvAb); }
TFormPwD_VTR* pwdVtr() { return madeOnFirstUse<TFormPwD_VTR>(EditorOpeners::FPwD_VTR); }
TFormProgrammfreigabe* programmfreigabe()
{
    return madeOnFirstUse<TFormProgrammfreigabe>(EditorOpeners::FProgrammfreigabe);
}
TFormPwD* pwd() { return madeOnFirstUse<TFormPwD>(EditorOpeners::FPWD); }
TFormAktiveGruppen* aktiveGruppen() { return madeOnFirstUse<TFormAktiveGruppen>(EditorOpeners::FAktiveGruppen); }
TFormGruenBlinken* gruenBlinken() { return madeOnFirstUse<TFormGruenBlinken>(EditorOpeners::MGruenBlinken); }
TFormRotUeber* rotUeber() { return madeOnFirstUse<TFormRotUeber>(EditorOpeners::FRotUeber); }
TFormGrMax* grMax() { return madeOnFirstUse<TFormGrMax>(EditorOpeners::FGrMax); }
TFormSignal* signalgeber() { return madeOnFirstUse<TFormSignal>(EditorOpeners::FSignal); }
TFormAutoUmlauf* autoUmlauf() { return madeOnFirstUse<TFormAutoUmlauf>(EditorOpeners::FAutoUmlauf); }
TFormUeberwachung* ueberwachung() { return madeOnFirstUse<TFormUeberwachung>(EditorOpeners::FUeberwachung); }
TFormAnlagenfunktionen* anlagenfunktionen()
{
    return madeOnFirstUse<TFormAnlagenfunktionen>(EditorOpeners::FAnlagenfunktionen);
}
TFormESignalgeberausstattung* ausstattungsEditor()
{
    return madeOnFirstUse<TFormESignalgeberausstattung>(EditorOpeners::MSignalgeberausstattung);
}
// The timing-plan editor when it has been made; the plan printouts ask it nothing else.
TFormGrafik* planEditorIfMade()
{
    return static_cast<TFormGrafik*>(EditorOpeners::existingWindow(EditorOpeners::FPhasenplan));
}
TFormRechnen* rechnen() { return madeOnFirstUse<TFormRechnen>(EditorOpeners::FBerechnen); }
TFormZwischen* zwischen() { return madeOnFirstUse<TFormZwischen>(EditorOpeners::FZwischen); }
TFormGrVer* grVer() { return madeOnFirstUse<TFormGrVer>(EditorOpeners::FGrnVer); }
TFormSynEin* synEin() { return madeOnFirstUse<TFormSynEin>(EditorOpeners::FSynEin); }

const QString* const kGridPrintouts[] = {&PrintContributors::MaxGruenDehnpunkt1,
                                         &PrintContributors::MaxGruenDehnpunkt2,
                                         &PrintContributors::Meldereingaenge,
                                         &PrintContributors::VerknuepfteAnfBeiGruenLoeschen,
                                         &PrintContributors::AutoMelder,
                                         &PrintContributors::SignalgeberVTR};

// The demand-function editors and the transition assignment, by their window-list entries.
const QString* const kProgramFunctionKeys[] = {&EditorOpeners::FZuordnungUebergangsProgs,
                                               &EditorOpeners::FAnforderungenUnterdruecken,
                                               &EditorOpeners::FVorgespAnf,
                                               &EditorOpeners::FDaueranforderungenSetzen};
const QString* const kProgramFunctionPrintouts[] = {
    &PrintContributors::ZuordnungUebergang, &PrintContributors::AnforderungenUnterdruecken,
    &PrintContributors::VorgespAnfLoeschen, &PrintContributors::Daueranforderungen, &PrintContributors::PwDErweitert};

// Their printouts read what is stored, never an open editor's working copy. The main window
// checks the stored demand deletions itself (TestANF_LOEAlle); the others answer for
// themselves.
void addProgramFunctionPrintouts()
{
    PrintContributors::add(PrintContributors::ZuordnungUebergang,
                           {PrintContributors::presentWhen([](PrintChoice) { return zuordnungUebergang()->DatenVorhanden(); }),
                            [](bool collate, int copies) { zuordnungUebergang()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { zuordnungUebergang()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::AnforderungenUnterdruecken,
                           {PrintContributors::presentWhen([](PrintChoice) { return anforderungUnterdruecken()->GetChanged(); }),
                            [](bool collate, int copies) { anforderungUnterdruecken()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { anforderungUnterdruecken()->Drucken(printer); },
                            {},
                            {}});
    addGridPrintout(PrintContributors::VorgespAnfLoeschen, EditorOpeners::FVorgespAnf);
    addGridPrintout(PrintContributors::Daueranforderungen, EditorOpeners::FDaueranforderungenSetzen,
                    [] { return TFormDaueranforderungenSetzen::JaGespeichert(); });
    // Made anew for every print, so it reads the record as stored at that moment.
    auto copies = std::make_shared<int>(1);
    PrintContributors::add(PrintContributors::PwDErweitert,
                           {PrintContributors::presentWhen([](PrintChoice) { return TDruckenPwDErweitert(hostDatabase()).DatenVorhanden(); }),
                            [copies](bool, int n) { *copies = n; },
                            [copies](IPrinter& printer, PrintChoice) {
                                TDruckenPwDErweitert druck(hostDatabase());
                                druck.m_Copies = *copies;
                                druck.Drucken(printer);
                            },
                            {},
                            {}});
}

// The cycle and plan-header editors and their printouts; the printouts read the stored data.
void registerCycleEditors()
{
    PrintContributors::add(PrintContributors::AutoUmlauf,
                           {PrintContributors::presentWhen([](PrintChoice) { return TFormAutoUmlauf::WasDa(); }),
                            [](bool, int copies) { autoUmlauf()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { autoUmlauf()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::MaxGruen,
                           {{},
                            [](bool, int copies) { grMax()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { grMax()->Drucken(printer); },
                            {},
                            {}});
}

void unregisterCycleEditors()
{
    for (const QString& key : {EditorOpeners::FAllgemein, EditorOpeners::FZwang})
        EditorOpeners::remove(key);
    PrintContributors::remove(PrintContributors::AutoUmlauf);
    PrintContributors::remove(PrintContributors::MaxGruen);
}

// The keys of the time-switching editors.
const QString* const kTimeSwitchingKeys[] = {&EditorOpeners::FSchaltErw, &EditorOpeners::FSonderPlan,
                                             &EditorOpeners::FFeierTage, &EditorOpeners::FSchalt,
                                             &EditorOpeners::FAnlagenfunktionen};

// The keys of the coordination and radio-clock windows.
const QString* const kCoordinationKeys[] = {&EditorOpeners::FSynEin, &EditorOpeners::FSyn, &EditorOpeners::FFunkuhr,
                                            &EditorOpeners::FFunkuhrProtokoll};

// The site plan, and the printouts of the group switches, the site plan and the red-lamp monitoring.
const QString* const kGroupSwitchKeys[] = {&EditorOpeners::FLageplan};
const QString* const kGroupSwitchPrintouts[] = {&PrintContributors::AktiveGruppen, &PrintContributors::GruenBlinken,
                                               &PrintContributors::Lageplan, &PrintContributors::RotUeber};

void registerGroupSwitchForms()
{
    EditorOpeners::addForm(EditorOpeners::FLageplan, FormLageplan);
    setSitePlanServices(FormLageplan);
    // Every printout reads the stored data, never an open editor's working copy.
    PrintContributors::add(PrintContributors::AktiveGruppen,
                           {{},
                            [](bool collate, int copies) { aktiveGruppen()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { aktiveGruppen()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::GruenBlinken,
                           {PrintContributors::presentWhen([](PrintChoice) { return TFormGruenBlinken::WasDa(); }),
                            [](bool collate, int copies) { gruenBlinken()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { gruenBlinken()->Drucken(printer); },
                            {},
                            {}});
    // The site plan prints on a landscape job of its own, and into the job of everything.
    PrintContributors::add(PrintContributors::Lageplan,
                           {PrintContributors::presentWhen([](PrintChoice) { return FormLageplan->lageplanVorhanden(); }),
                            [](bool collate, int copies) { FormLageplan->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { FormLageplan->Drucken(printer); },
                            [](QPrinter& printer, PrintChoice) { FormLageplan->Drucken(printer); },
                            {}});
    PrintContributors::add(PrintContributors::RotUeber,
                           {{},
                            [](bool, int copies) { rotUeber()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { rotUeber()->Drucken(printer); },
                            {},
                            {}});
}

void unregisterGroupSwitchForms()
{
    if (sitePlanServices() == FormLageplan)
        setSitePlanServices(nullptr);
    for (const QString* key : kGroupSwitchKeys)
        EditorOpeners::remove(*key);
    for (const QString* key : kGroupSwitchPrintouts)
        PrintContributors::remove(*key);
}

} // namespace

TProgramForms::TProgramForms(const QStringList& commandLine)
{
    create(FormHaupt, nullptr, commandLine);
    // The printouts take the logo the program holds; the user-data dialog is made on its first
    // opening.
    UserLogo::setSource([] { return LogoStore::picture(); });
    create(FormClear, nullptr);
    create(FormKmh, nullptr);
    create(FormKommentar, nullptr);
    // Showing it runs the export, so it stays out of the registry, whose windows anyone may open.
    create(FormStore, nullptr);
    // The window shows the list of the main window's data set gate.
    create(FormFehlerliste, FormHaupt->Pruefung().Liste(), nullptr);
    create(FormLageplan);
    // The switch-program editors, made on their first opening; their printouts read the
    // stored programs without them.
    createOnFirstUse(EditorOpeners::FEinProg, FormEinProg);
    createOnFirstUse(EditorOpeners::FAus1Prog, FormAus1Prog);
    createOnFirstUse(EditorOpeners::FAus2Prog, FormAus2Prog);
    createOnFirstUse(EditorOpeners::FEinSchritt, FormEinSchritt);
    createOnFirstUse(EditorOpeners::FAus1Schritt, FormAus1Schritt);
    createOnFirstUse(EditorOpeners::FAus2Schritt, FormAus2Schritt);
    createOnFirstUse(EditorOpeners::FUebergangsprogramme, FormUebergangsprogramm);
    // The step-duration question is made when a step editor first asks it.
    TFormSchritt::setSchrittdauer([](TFormSchritt& form) {
        if (!FormSchrittDauer)
            FormSchrittDauer = new TFormSchrittDauer(nullptr);
        SSchritteAendernClick(form);
    });
    m_destroyMadeOnFirstUse.push_back([] {
        TFormSchritt::setSchrittdauer(SSchritteAendernClick);
        delete FormSchrittDauer;
        FormSchrittDauer = nullptr;
    });
    ProgDruckAnmeldung::anmelden();

    // The windows of the areas already in the program, for the main window's openers.
    EditorOpeners::addForm(EditorOpeners::FKommentar, FormKommentar);
    createOnFirstUse(EditorOpeners::FAbout, AboutBox);
    createOnFirstUse(EditorOpeners::FBenutzerdaten, FormBenutzerdaten);
    createOnFirstUse(EditorOpeners::FDatenablage, FormDatenablage);
    createOnFirstUse(EditorOpeners::FEinstellAllg, EinstellAllg);
    createOnFirstUse(EditorOpeners::FEinstellDruck, EinstellDruck);
    // The common dialogs the windows run modally, made at their first use.
    createOnFirstUse(EditorOpeners::FGetDir, FormGetDir);
    createOnFirstUse(EditorOpeners::FPickDatum, FormPickDatum);
    createOnFirstUse(EditorOpeners::FKey, FormKey);
    createOnFirstUse(EditorOpeners::FWahlMaxSignal, FormWahlMaxSignal);
    createOnFirstUse(EditorOpeners::FDehn, FormDehn);
    createOnFirstUse(EditorOpeners::FWarnung, FormWarnung);
    createOnFirstUse(EditorOpeners::FAbUm, FormAbUm);
    createOnFirstUse(EditorOpeners::FZeit, FormZeit);
    createOnFirstUse(EditorOpeners::FGeschw, FormGeschw);
    createOnFirstUse(EditorOpeners::FProfilName, FormProfilName);
    createOnFirstUse(EditorOpeners::FFehler, FormFehler);
    createOnFirstUse(EditorOpeners::FOrdner, FormOrdner);
    createOnFirstUse(EditorOpeners::FConsole, FormConsole);
    createOnFirstUse(EditorOpeners::FEinstellStamm, FormEinstellStamm);
    createOnFirstUse(EditorOpeners::FBerechnen, FormRechnen);
    createOnFirstUse(EditorOpeners::FPhasenplan, FormGrafik);
    EditorOpeners::addForm(EditorOpeners::FFehlerHinweise, FormFehlerliste);
    createOnFirstUse(EditorOpeners::FZwischen, FormZwischen);
    createOnFirstUse(EditorOpeners::FGrnVer, FormGrVer);
    // The access code sets the edit state of the intergreen and interlock matrices anew; a
    // matrix not made yet takes the state when it is shown. Made, each puts its own action
    // in place of this one.
    FormHooks::install(FormHooks::Hook::ZwischenSetzeStatus, [] { return true; });
    FormHooks::install(FormHooks::Hook::GrVerSetzeStatus, [] { return true; });
    registerMatrixEditors();
    createOnFirstUse(EditorOpeners::FSignal, FormSignal);
    createOnFirstUse(EditorOpeners::FStamm, FormStamm);
    // The access-code dialog can free the minimum greens before the master-data editor is
    // made; the editor, once made, puts its own action in place of this one.
    FormHooks::install(FormHooks::Hook::StammSetGrMinLim0, [] {
        auto* stamm = madeOnFirstUse<TFormStamm>(EditorOpeners::FStamm);
        if (!stamm)
            return false;
        stamm->SetGrMinLim0();
        return true;
    });
    createOnFirstUse(EditorOpeners::FTueLang, FormTueLang);
    createOnFirstUse(EditorOpeners::MSignalgeberausstattung, FormESignalgeberausstattung);
    createOnFirstUse(EditorOpeners::FAllrotVorrang, FormAllVor);
    createOnFirstUse(EditorOpeners::FDvAb, FormDvAb);
    createOnFirstUse(EditorOpeners::FPWDE, FormPwDErweitert);
    createOnFirstUse(EditorOpeners::FPwD_VTR, FormPwD_VTR);
    createOnFirstUse(EditorOpeners::FProgrammfreigabe, FormProgrammfreigabe);
    createOnFirstUse(EditorOpeners::FErwProgFrei, FormErwProgFrei);
    createOnFirstUse(EditorOpeners::FPWD, FormPwD);
    createOnFirstUse(EditorOpeners::FZuordnungUebergangsProgs, FormZuordnungUebergangProg);
    createOnFirstUse(EditorOpeners::FAnforderungenUnterdruecken, FormAnforderungUnterdruecken);
    createOnFirstUse(EditorOpeners::FVorgespAnf, FormAnfLoeschen);
    createOnFirstUse(EditorOpeners::FDaueranforderungenSetzen, FormDaueranforderungenSetzen);
    createOnFirstUse(EditorOpeners::FUeberwachung, FormUeberwachung);
    createOnFirstUse(EditorOpeners::FUeberwachungKSL12, FormUeberwachungKSL12);
    createOnFirstUse(EditorOpeners::FSignalsicherungPruefenAuswerten, FormESignalsicherungPruefenAuswerten);
    createOnFirstUse(EditorOpeners::FSignalsicherungPruefen, FormESignalsicherungPruefen);
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FProgUeber, FormProgUeber, [] { return new TFormProgUeber; });
    createOnFirstUse(EditorOpeners::FMelder, FormAutoMelder);
    createOnFirstUse(EditorOpeners::FMaxGruenschaltenDehnpunkt1, FormMaxGruenSchaltenDehnpunkt1);
    createOnFirstUse(EditorOpeners::FMaxGruenschaltenDehnpunkt2, FormMaxGruenSchaltenDehnpunkt2);
    createOnFirstUse(EditorOpeners::FMeldereingaengesetzen, FormMeldereingangSetzen);
    createOnFirstUse(EditorOpeners::FVerknuepfteAnforderungenbeiGruenloeschen, FormVerknuepfteAnfBeiGruenLoeschen);
    createOnFirstUse(EditorOpeners::FSchaltErw, FormSchaltErw);
    createOnFirstUse(EditorOpeners::FSonderPlan, FormSonderPlan);
    createOnFirstUse(EditorOpeners::FFeierTage, FormFeierTage);
    OutputForms::registerForms();
    createOnFirstUse(EditorOpeners::FSchalt, FormSchalt);
    createOnFirstUse(EditorOpeners::FAnlagenfunktionen, FormAnlagenfunktionen);
    createOnFirstUse(EditorOpeners::FSynEin, FormSynEin);
    createOnFirstUse(EditorOpeners::FSyn, FormSyn);
    createOnFirstUse(EditorOpeners::FFunkuhr, FormFunkuhr);
    createOnFirstUse(EditorOpeners::FFunkuhrProtokoll, FormFunkuhrProtokoll);
    createOnFirstUse(EditorOpeners::FAktiveGruppen, FormAktiveGruppen);
    createOnFirstUse(EditorOpeners::MGruenBlinken, FormGruenBlinken);
    createOnFirstUse(EditorOpeners::FRotUeber, FormRotUeber);
    // Modal to the main window only: the editors it opens stay usable.
    createOnFirstUse(EditorOpeners::FFortgeschritten, FormFortgeschritten,
                     [] { return new TFormFortgeschritten(FormHaupt); });
    registerGroupSwitchForms();
    createOnFirstUse(EditorOpeners::FAutoUmlauf, FormAutoUmlauf);
    createOnFirstUse(EditorOpeners::FGrMax, FormGrMax);
    registerCycleEditors();
    createOnFirstUse(EditorOpeners::FAllgemein, FormAllgemein);
    createOnFirstUse(EditorOpeners::FZwang, FormZwang);

    // The printouts of the areas already in the program.
    PrintContributors::add(PrintContributors::Kommentar,
                           {[](PrintChoice) { return FormKommentar && FormKommentar->GetSeiten() != 0 ? 0 : PrintContributors::kNichts; },
                            [](bool collate, int copies) { FormKommentar->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { FormKommentar->Drucken(printer); },
                            {},
                            {}});
    // The calculation prints rows loaded afresh from the data set; the data set and the
    // window's working copy stay as they are.
    PrintContributors::add(PrintContributors::Zwischenzeitberechnung,
                           {[](PrintChoice) {
                                rechnen()->DruckVorbereiten();
                                return rechnen()->GetSeiten() != 0 ? 0 : PrintContributors::kNichts;
                            },
                            [](bool collate, int copies) { rechnen()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { rechnen()->Drucken(printer); },
                            {},
                            {}});
    // The matrix printout reads the stored matrices, never the editor's working copy.
    PrintContributors::add(PrintContributors::Zwischenzeitmatrix,
                           {[](PrintChoice what) { return TFormZwischen::DruckbarAb(what.programArgument()) ? 0 : PrintContributors::kNichts; },
                            [](bool, int copies) { zwischen()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice what) { zwischen()->Drucken(printer, what.programArgument()); },
                            {},
                            {}});
    // The three matrix printouts read the stored matrices; the interlocks and the plan
    // automatic know without their window whether there is something.
    PrintContributors::add(PrintContributors::Verriegelungsmatrix,
                           {PrintContributors::presentForProgram(&TFormGrVer::WasDa),
                            [](bool, int copies) { grVer()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice what) { grVer()->Drucken(printer, what.programArgument()); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::Signalzeitenplanautomatik,
                           {PrintContributors::presentForProgram(&TFormPha_Aut::WasDa),
                            [](bool, int copies) { madeOnFirstUse<TFormPha_Aut>(EditorOpeners::FPha_Aut)->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice what) {
                                madeOnFirstUse<TFormPha_Aut>(EditorOpeners::FPha_Aut)->Drucken(printer, what.programArgument());
                            },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::ZuordnungMelder,
                           {{},
                            [](bool, int copies) { madeOnFirstUse<TFormZuAnf>(EditorOpeners::FZuAnf)->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice what) {
                                madeOnFirstUse<TFormZuAnf>(EditorOpeners::FZuAnf)->Drucken(printer, what.programArgument());
                            },
                            {},
                            {}});
    // The yes/no grids and the signal heads print what is stored, never an open editor's edit.
    addGridPrintout(PrintContributors::MaxGruenDehnpunkt1, EditorOpeners::FMaxGruenschaltenDehnpunkt1,
                    [] { return TFormMaxGruenSchaltenDehnpunkt::JaGespeichert(1); });
    addGridPrintout(PrintContributors::MaxGruenDehnpunkt2, EditorOpeners::FMaxGruenschaltenDehnpunkt2,
                    [] { return TFormMaxGruenSchaltenDehnpunkt::JaGespeichert(2); });
    addGridPrintout(PrintContributors::Meldereingaenge, EditorOpeners::FMeldereingaengesetzen,
                    [] { return TFormMeldereingangSetzen::JaGespeichert(); });
    addGridPrintout(PrintContributors::VerknuepfteAnfBeiGruenLoeschen, EditorOpeners::FVerknuepfteAnforderungenbeiGruenloeschen);
    addGridPrintout(PrintContributors::AutoMelder, EditorOpeners::FMelder);
    // The main window's own check (TestAllVorAlle) decides whether there is anything to print.
    PrintContributors::add(PrintContributors::AllVor,
                           {{},
                            [](bool collate, int copies) { allVor()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { allVor()->Drucken(printer); },
                            {},
                            {}});
    // The early-end printout reads the stored records, never the dialog's working copy.
    PrintContributors::add(PrintContributors::DvAb,
                           {{},
                            [](bool collate, int copies) { dvAb()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { dvAb()->Drucken(printer); },
                            {},
                            {}});
    addProgramFunctionPrintouts();
    // The main window's own check (TestPWVTR_DAT) decides; the printout reads the stored record.
    PrintContributors::add(PrintContributors::PwD_VTR,
                           {{},
                            [](bool, int copies) { pwdVtr()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { pwdVtr()->Drucken(printer); },
                            {},
                            {}});
    // Both print the stored records; the main window's own check (TestPWDAlle) decides for
    // the program change on demand.
    PrintContributors::add(PrintContributors::Programmfreigabe,
                           {{},
                            [](bool collate, int copies) { programmfreigabe()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { programmfreigabe()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::PwD,
                           {{},
                            [](bool, int copies) { pwd()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { pwd()->Drucken(printer); },
                            {},
                            {}});
    // The monitoring printout reads the stored record, never an editor's working copy.
    PrintContributors::add(PrintContributors::Ueberwachung,
                           {{},
                            [](bool collate, int copies) { ueberwachung()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { ueberwachung()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::SignalgeberVTR,
                           {{},
                            [](bool, int copies) { signalgeber()->SetKopieen(copies); },
                            [](IPrinter& printer, PrintChoice) { signalgeber()->Drucken(printer); },
                            {},
                            {}});
    // The equipment printout reads the stored equipment, never the editor's working copy, and
    // takes the symbols the editor loaded.
    auto ausstattung = std::make_shared<std::pair<bool, int>>(false, 1);
    PrintContributors::add(PrintContributors::Signalgeberausstattung,
                           {{},
                            [ausstattung](bool collate, int copies) { *ausstattung = {collate, copies}; },
                            [ausstattung](IPrinter& printer, PrintChoice) {
                                TFormESignalgeberausstattung* editor = ausstattungsEditor();
                                SignalgeberausstattungDrucken(hostDatabase(), ausstattung->first, ausstattung->second,
                                                              editor ? editor->controller() : nullptr)
                                    .Drucken(printer);
                            },
                            {},
                            {}});
    // The plan printouts are one object of their own, kept by these registrations: it reads the
    // stored programs and keeps its own page state, so the editor's working copies and views
    // stay as they are. The plan editor keeps only the choices of the individual maximum plans
    // that their dialog made, and the plan kind the switch programs print.
    auto plan = std::make_shared<TPlanDruck>();
    const auto planCopies = [plan](bool collate, int n) { plan->SetProgKopieen(collate, n); };
    PrintContributors::add(PrintContributors::Signalzeiten,
                           {[plan](PrintChoice what) { return plan->WasDa(what); },
                            planCopies,
                            [plan](IPrinter& printer, PrintChoice what) { plan->Drucken(printer, what); },
                            {},
                            // The editor keeps the plan kind but draws nothing by it: one not
                            // made yet needs none, and its opening sets its own.
                            [](int typ) {
                                if (TFormGrafik* editor = planEditorIfMade())
                                    editor->SetPlanTyp(typ);
                            }});
    PrintContributors::add(PrintContributors::IndMaxSignal,
                           {[plan](PrintChoice) {
                                // Until the editor is made, no choice was made: its choices are
                                // those it starts with.
                                const TFormGrafik* editor = planEditorIfMade();
                                plan->SetIndMax(editor ? editor->indMaxWahl() : TIndMaxWahl{});
                                return plan->WasDaIndMax();
                            },
                            planCopies,
                            [plan](IPrinter& printer, PrintChoice) { plan->DruckenIndMax(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::Gruppendaten,
                           {PrintContributors::presentWhen(&TPlanDruck::GrpDatenWasDa),
                            planCopies,
                            [plan](IPrinter& printer, PrintChoice what) { plan->DruckenGruppenDaten(printer, what); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::SchaltpunkteDunkelBlinken,
                           {PrintContributors::presentWhen([](PrintChoice) { return TPlanDruck::DunkelBlinkenSchaltpunkteDa(); }),
                            planCopies,
                            [plan](IPrinter& printer, PrintChoice) { plan->DruckenZusatzSchaltpunkte(printer); },
                            {},
                            {}});
    // The week automatic prints what is stored, never the editor's working copy.
    PrintContributors::add(PrintContributors::WochenautomatikDCF,
                           {{},
                            [](bool collate, int copies) { schaltErw()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { schaltErw()->Drucken(printer); },
                            {},
                            {}});
    PrintContributors::add(PrintContributors::Anlagenfunktionen,
                           {{},
                            [](bool collate, int copies) { anlagenfunktionen()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { anlagenfunktionen()->Drucken(printer); },
                            {},
                            {}});
    // The coordination printout reads the stored data set only.
    PrintContributors::add(PrintContributors::GrueneWelle,
                           {{},
                            [](bool collate, int copies) { synEin()->SetKopieen(collate, copies); },
                            [](IPrinter& printer, PrintChoice) { synEin()->Drucken(printer); },
                            {},
                            {}});
    // The blank acceptance form is made anew for each print with the copies chosen.
    auto copies = std::make_shared<int>(1);
    PrintContributors::add(PrintContributors::Abnahmeprotokoll,
                           {{},
                            [copies](bool, int n) { *copies = n; },
                            [copies](IPrinter& printer, PrintChoice) { TDruckenPruefprotokoll(*copies).Drucken(printer); },
                            {},
                            {}});
    // The error list prints what a whole check finds at the time of printing.
    PrintContributors::add(PrintContributors::Fehlerliste,
                           {[](PrintChoice) {
                                FormHaupt->Pruefung().Pruefen();
                                return FormFehlerliste->GetSeiten() != 0 ? 0 : PrintContributors::kNichts;
                            },
                            [](bool collate, int copies) { FormFehlerliste->SetKopieen(collate, copies); },
                            {},
                            [](QPrinter& printer, PrintChoice) { FormFehlerliste->Drucken(printer); },
                            {}});
    // The link's step machines; the transfer commands also need the transfer dialog.
    m_previousMachines = StepMachines::install({&SendeDaten, &EmpfDaten, &EmpfDatenAllgemein});
    m_previousPrint = PrintRequests::install(&DruckSenden);
    registerFormSenden();
    createOnFirstUse(EditorOpeners::FEinzelDr, FEinzelDr);
    createOnFirstUse(EditorOpeners::FDrAktiv, FormDrAktiv);
    registerFormMaster();
    registerFormAusgang();
    registerFormUhrzeit();
    registerFormSimuUhrzeit();
    registerFormVersLeist();
    registerFormTools();
    registerFormLifeTest();
    registerFormNotsteuerung();
    registerFormSimuWahl();
    registerFormSettingsSimulation();
    registerFormOEPNV();
    createOnFirstUse(EditorOpeners::FTestAusgang, FormTestAusgang);
    // The two online parameter grids hold some 160 number fields: made on their first opening,
    // so the program does not make them at every start.
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FOnlineAendernGruenzeiten, FormParaOnlineGruenzeiten,
                                         [] { return new TFormParaOnlineGruenzeiten; });
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FOnlineAendernGrueneWelle, FormParaOnlineGrueneWelle,
                                         [] { return new TFormParaOnlineGrueneWelle; });
    registerFormsUeberw();
    // The printout capture windows, made on their first opening.
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FDruckIst, FormDisplayPrint, [] { return new TFormDisplayPrint; });
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FDisplayPrint, FormDisplayPrintOutput,
                                         [] { return new TFormDisplayPrintOutput; });
    // The printout analysis.
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FDruckIstAuswerten, FormAnalysePrint,
                                         [] { return new TFormAnalysePrint; });
    if (FormHaupt) {
        // Every area has joined: the transfer commands follow what the link provides.
        FormHaupt->registerTransferCommands();
        FormHaupt->SetOpenerStates();
    }
}

TProgramForms::~TProgramForms()
{
    for (auto destroy = m_destroyMadeOnFirstUse.rbegin(); destroy != m_destroyMadeOnFirstUse.rend(); ++destroy)
        (*destroy)();
    UserLogo::setSource({});
    LogoStore::clear();
    FormHooks::install(FormHooks::Hook::StammSetGrMinLim0, {});
    FormHooks::install(FormHooks::Hook::ZwischenSetzeStatus, {});
    FormHooks::install(FormHooks::Hook::GrVerSetzeStatus, {});
    for (const QString& key : {EditorOpeners::FKommentar, EditorOpeners::FAbout, EditorOpeners::FBenutzerdaten,
                               EditorOpeners::FDatenablage, EditorOpeners::FEinstellAllg, EditorOpeners::FEinstellDruck,
                               EditorOpeners::FEinstellStamm, EditorOpeners::FBerechnen, EditorOpeners::FPhasenplan,
                               EditorOpeners::FFehlerHinweise, EditorOpeners::FZwischen, EditorOpeners::FGrnVer,
                               EditorOpeners::FStamm, EditorOpeners::MSignalgeberausstattung,
                               EditorOpeners::FPWDE, EditorOpeners::FPwD_VTR, EditorOpeners::FAllrotVorrang,
                               EditorOpeners::FDvAb, EditorOpeners::FUeberwachungKSL12,
                               EditorOpeners::FProgrammfreigabe, EditorOpeners::FErwProgFrei, EditorOpeners::FPWD})
        EditorOpeners::remove(key);
    unregisterMatrixEditors();
    unregisterGroupSwitchForms();
    unregisterCycleEditors();
    EditorOpeners::remove(EditorOpeners::FSignalsicherungPruefen);
    EditorOpeners::remove(EditorOpeners::FProgUeber);
    delete FormProgUeber;
    FormProgUeber = nullptr;
    OutputForms::unregisterForms();
    for (const QString* key : kTimeSwitchingKeys)
        EditorOpeners::remove(*key);
    for (const QString* key : kCoordinationKeys)
        EditorOpeners::remove(*key);
    PrintContributors::remove(PrintContributors::GrueneWelle);
    PrintContributors::remove(PrintContributors::WochenautomatikDCF);
    PrintContributors::remove(PrintContributors::Anlagenfunktionen);
    for (const QString& key : {PrintContributors::PwD_VTR, PrintContributors::AllVor, PrintContributors::DvAb,
                               PrintContributors::Ueberwachung, PrintContributors::Programmfreigabe,
                               PrintContributors::PwD})
        PrintContributors::remove(key);
    for (const QString* key : kGridPrintouts)
        PrintContributors::remove(*key);
    for (const QString* key : kProgramFunctionKeys)
        EditorOpeners::remove(*key);
    for (const QString* key : kProgramFunctionPrintouts)
        PrintContributors::remove(*key);
    PrintContributors::remove(PrintContributors::Kommentar);
    PrintContributors::remove(PrintContributors::Zwischenzeitberechnung);
    PrintContributors::remove(PrintContributors::Zwischenzeitmatrix);
    PrintContributors::remove(PrintContributors::Abnahmeprotokoll);
    PrintContributors::remove(PrintContributors::Signalgeberausstattung);
    for (const QString& key : {PrintContributors::Signalzeiten, PrintContributors::IndMaxSignal,
                               PrintContributors::Gruppendaten, PrintContributors::SchaltpunkteDunkelBlinken})
        PrintContributors::remove(key);
    PrintContributors::remove(PrintContributors::Fehlerliste);
    ProgDruckAnmeldung::abmelden();
    StepMachines::install(std::move(m_previousMachines));
    PrintRequests::install(std::move(m_previousPrint));
    EditorOpeners::remove(EditorOpeners::FSend);
    unregisterFormMaster();
    unregisterFormAusgang();
    unregisterFormUhrzeit();
    unregisterFormSimuUhrzeit();
    unregisterFormVersLeist();
    unregisterFormTools();
    unregisterFormSimuWahl();
    unregisterFormNotsteuerung();
    unregisterFormLifeTest();
    unregisterFormSettingsSimulation();
    unregisterFormOEPNV();
    unregisterFormsUeberw();
    // The printout capture windows.
    EditorOpeners::remove(EditorOpeners::FDruckIst);
    EditorOpeners::remove(EditorOpeners::FDisplayPrint);
    delete FormDisplayPrint;
    FormDisplayPrint = nullptr;
    delete FormDisplayPrintOutput;
    FormDisplayPrintOutput = nullptr;
    // The printout analysis.
    EditorOpeners::remove(EditorOpeners::FDruckIstAuswerten);
    delete FormAnalysePrint;
    FormAnalysePrint = nullptr;
    for (const QString* key : {&EditorOpeners::FTestAusgang, &EditorOpeners::FOnlineAendernGruenzeiten,
                               &EditorOpeners::FOnlineAendernGrueneWelle})
        EditorOpeners::remove(*key);
    delete FormParaOnlineGruenzeiten;
    delete FormParaOnlineGrueneWelle;
    delete FormSenden;
    FormSenden = nullptr;
    while (!m_forms.empty()) {
        m_forms.back().form.reset();
        m_forms.back().clearPointer();
        m_forms.pop_back();
    }
}

std::vector<QWidget*> TProgramForms::forms() const
{
    std::vector<QWidget*> result;
    for (const Owned& o : m_forms)
        result.push_back(o.form.get());
    return result;
}
