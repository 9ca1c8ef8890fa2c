// The print menu's states: the per-program entries shown for the programs the controller has
// and enabled for the released ones, the printouts offered for the data the controller type
// has, and the print requests to the controller offered while the link is free and no
// conflicting print mode runs. An entry whose printout nobody registered stays disabled, and
// so do the requests to the controller while the program has no link.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "dialogs/EditorOpeners.h"
#include "model/IntergreenQueries.h"
#include "printing/PrintContributors.h"
#include "checks/ProgramDataChecks.h"
#include "text/Texts.h"
#include "files/EEinstellDruck.h"
#include "link/PrintRequests.h"
#include "model/Database.h"
#include "model/GeneralData.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace EO = EditorOpeners;
namespace PC = PrintContributors;

namespace {

// The printout behind an entry is registered.
void offer(QAction* entry, bool enabled, const QString& key)
{
    entry->setEnabled(enabled && PC::has(key));
}

bool switchProgramsPrintable()
{
    return PC::has(PC::SchaltprogrammeIntervall) || PC::has(PC::SchaltprogrammeSchritt);
}

} // namespace

void TFormHaupt::SetDruckMenu()
{
    const bool linkFree = !IOAktiv && !NoComSteu && !ComSteuAktiv;
    const bool zwischenGleich = ZwischenGleich();
    const bool m7p = M7P();
    const int limit = GetProgTypLimit();
    const bool vtrStation = UstNum == 1;
    const bool planningOnly = AGD.ATyp == ATypNurPlanung;
    const bool ksl48 = Ist_KSL48A();
    const int version = AGD.KSLVersion;

    // ---- Table A: print requests to the controller ----
    // They travel over the link; without it they are not available and say so.
    const bool link = PrintRequests::installed();
    const bool noMode = !m_DrIstAktiv && !DrStoerAktiv && !DrPWAktiv;
    DruckSteuer->menuAction()->setEnabled(linkFree && !planningOnly && !vtrStation);
    DruckSteuer->setToolTipsVisible(!link);
    const auto request = [link](QAction* entry, bool enabled) {
        entry->setEnabled(enabled && link);
        entry->setToolTip(link ? QString() : LoadStr(14950));
    };
    request(Einzelausdruck, linkFree && noMode && EO::has(EO::FEinzelDr));
    request(DruckSollSt, linkFree && noMode);
    request(DruckStSeiten, linkFree && noMode);
    request(DruckPWSeiten, linkFree && noMode);
    request(DruckIsteinSt, linkFree && noMode);
    request(DruckIstausSt, linkFree && !DrStoerAktiv && !DrPWAktiv);
    request(DruckStZeilein, linkFree && noMode);
    request(DruckStZeilaus, linkFree && !m_DrIstAktiv && !DrPWAktiv);
    request(DruckPWZeilein, linkFree && noMode);
    request(DruckPWZeilaus, linkFree && !m_DrIstAktiv && !DrStoerAktiv);

    // ---- Table B: printouts from the PC ----
    DruckAusPC->menuAction()->setEnabled(!EditAktiv);
    offer(DBerechnung, zwischenGleich && AD.ZwiBer, PC::Zwischenzeitberechnung);
    offer(DMaxGrn, m7p, PC::MaxGruen);
    DPlanauto->menuAction()->setEnabled(m7p);
    DSignalzeiten->menuAction()->setEnabled(GetProgFrei() > 0);
    DrAusSt->menuAction()->setEnabled(!vtrStation);
    offer(DSignalgeber, vtrStation, PC::SignalgeberVTR);
    offer(DSignalsicherung, !planningOnly, Ist_VTR() || AGD.ATyp == ATypKSL3900 ? PC::RotUeber : PC::Ueberwachung);
    offer(DGrueneWelle, ksl48 && version >= 1, PC::GrueneWelle);
    offer(DAktiveGruppen, ksl48, PC::AktiveGruppen);
    offer(DAutoMeldervorsp, !planningOnly, PC::AutoMelder);
    DZuordnungAnfEin->menuAction()->setEnabled(!planningOnly);
    offer(DrPWechselAnf, !planningOnly && (!vtrStation || AGD.VTRVersion != 0), Ist_VTR() ? PC::PwD_VTR : PC::PwD);
    offer(DruckDVB, ksl48 && version >= 2, PC::DvAb);
    offer(DVorgespLoeschen, ksl48 && version >= 8, PC::VorgespAnfLoeschen);
    offer(DruckAllVor, ksl48 && version >= 8, PC::AllVor);
    // The assignment list is asked only for the types that may deviate from one to one.
    offer(DrZu12, AGD.ATyp == ATypKSL12MasterSlave || !HauptOpeners::groupAssignmentOneToOne(), PC::Zu12);
    offer(DRangier, ksl48, PC::Rangier);
    offer(DAnlagenfunktionen, ksl48, PC::Anlagenfunktionen);
    offer(DProgrammfreigabe, !planningOnly, PC::Programmfreigabe);
    offer(DErwSchalt, ksl48 && version >= 6, PC::WochenautomatikDCF);
    offer(DSignalgeberausstattung, pDatabase->SignalgeberausstattungDatenVorhanden(), PC::Signalgeberausstattung);

    // The entries no table names: offered when their printout is there.
    offer(DKommentar, true, PC::Kommentar);
    offer(DLageplan, true, PC::Lageplan);
    offer(DGruenBlinken, true, PC::GruenBlinken);
    offer(DAutoUmlauf, true, PC::AutoUmlauf);
    // The plan editor keeps the choices of the individual maximum plans.
    offer(IndMaxSignal, EO::existingWindowAs<EO::IIndMaxSignalChoices>(EO::FPhasenplan) != nullptr,
          PC::IndMaxSignal);
    offer(DSchaltpunkteDB, true, PC::SchaltpunkteDunkelBlinken);
    offer(DUeberProgAlle, true, PC::SchaltprogrammeIntervall);
    offer(DUeberZuordnung, true, PC::ZuordnungUebergang);
    offer(DSFVerknuepfteAnfBeiGruenLoeschen, true, PC::VerknuepfteAnfBeiGruenLoeschen);
    offer(DSFAnforderungenUnterdruecken, true, PC::AnforderungenUnterdruecken);
    offer(DSFDaueranforderungensetzen, true, PC::Daueranforderungen);
    offer(DSFMaxGruenschaltenDehnpunkt1, true, PC::MaxGruenDehnpunkt1);
    offer(DSFMaxGruenschaltenDehnpunkt2, true, PC::MaxGruenDehnpunkt2);
    offer(DSFMeldereingaengesetzen, true, PC::Meldereingaenge);
    offer(DSVPWechselErweitert, true, PC::PwDErweitert);
    // The two extension-time lists get their state when "PC-Daten" opens.
    offer(DPOptionen, true, PC::OptionenParameterlisten);
    offer(DAbnahmeprotokoll, true, PC::Abnahmeprotokoll);
    offer(DFehlerliste, true, PC::Fehlerliste);
    const QString allParts[] = {PC::Kommentar, PC::Verriegelungsmatrix, PC::Zwischenzeitberechnung,
                                PC::Zwischenzeitmatrix, PC::GruenBlinken, PC::Signalzeiten, PC::ZuordnungUebergang,
                                PC::Gruppendaten, PC::WochenautomatikDCF, PC::SchaltprogrammeIntervall,
                                PC::SchaltprogrammeSchritt, PC::SchaltpunkteDunkelBlinken, PC::RotUeber,
                                PC::Ueberwachung, PC::SignalgeberVTR, PC::Signalgeberausstattung, PC::Abnahmeprotokoll};
    bool anyPart = false;
    for (const QString& key : allParts)
        anyPart = anyPart || PC::has(key);
    DAllesDruckenStart->setEnabled(anyPart);
    // "Konfigurieren" opens the print options dialog, which prints on its OK.
    DKonfig->setEnabled(EinstellDruck && EO::has(EO::FEinstellDruck));
    DruckerEinrichten->setEnabled(true);

    // ---- Table C: the per-program families ----
    struct Family {
        std::array<QAction*, 12> TFormHaupt::*items;
        QAction* TFormHaupt::*alle;
        bool available;
    };
    const Family families[] = {
        {&TFormHaupt::DPlanautoItems, &TFormHaupt::DPlanautoAlle, PC::has(PC::Signalzeitenplanautomatik)},
        {&TFormHaupt::DMinItems, &TFormHaupt::DMinAlle, PC::has(PC::Signalzeiten)},
        {&TFormHaupt::DMaxItems, &TFormHaupt::DMaxAlle, PC::has(PC::Signalzeiten)},
        {&TFormHaupt::DBeideItems, &TFormHaupt::DBeideAlle, PC::has(PC::Signalzeiten)},
        {&TFormHaupt::DGrpDatItems, &TFormHaupt::DGrpDatAlle, PC::has(PC::Gruppendaten)},
        {&TFormHaupt::DEinItems, &TFormHaupt::DEinAlle, switchProgramsPrintable()},
        {&TFormHaupt::DAus1Items, &TFormHaupt::DAus1Alle, switchProgramsPrintable()},
        {&TFormHaupt::DAus2Items, &TFormHaupt::DAus2Alle, switchProgramsPrintable()},
        {&TFormHaupt::DZuAnfItems, &TFormHaupt::DZuAnfAlle, PC::has(PC::ZuordnungMelder)},
        {&TFormHaupt::DGrvItems, &TFormHaupt::DGrvAlle, PC::has(PC::Verriegelungsmatrix)},
        {&TFormHaupt::DZwiItems, &TFormHaupt::DZwiAlle, PC::has(PC::Zwischenzeitmatrix)},
    };
    const auto visibleFor = [limit](int i) { return i <= 4 || (i <= 6 && limit > 4) || (i >= 7 && limit > 6); };
    for (const Family& f : families) {
        const std::array<QAction*, 12>& items = this->*f.items;
        for (int i = 1; i <= 12; ++i)
            items[size_t(i - 1)]->setVisible(visibleFor(i));
        for (int i = 1; i <= 12; ++i)
            items[size_t(i - 1)]->setEnabled(AD.ProgDa[i - 1] && f.available);
        // "Alle freigegebenen" belongs to no table; it is offered with its printout.
        (this->*f.alle)->setEnabled(f.available);
    }
    // The transition programs have no release of their own.
    for (QAction* item : DUeberProgItems)
        item->setEnabled(PC::has(PC::SchaltprogrammeIntervall));

    // ---- Table D: one matrix for all programs, or one per program ----
    DGrvAlle->setVisible(!zwischenGleich);
    DGrnverriegelungen1->menuAction()->setVisible(!zwischenGleich);
    DGrnverriegelungen2->setVisible(zwischenGleich);
    offer(DGrnverriegelungen2, true, PC::Verriegelungsmatrix);
    DZwiAlle->setVisible(DGrvAlle->isVisible());
    DZwischenzeiten1->menuAction()->setVisible(!zwischenGleich);
    DZwischenzeiten2->setVisible(zwischenGleich);
    offer(DZwischenzeiten2, true, PC::Zwischenzeitmatrix);
}
