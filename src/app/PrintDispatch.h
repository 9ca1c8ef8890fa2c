#pragma once
// The print menu's dispatch: which printout an entry means, whether the printer is free and
// there is something to print, the print dialog, the copies handed to the printout and the
// one job around it; "Alles Drucken" into a single job; the generic driver of printable
// objects; the print requests to the controller and the continuous prints they switch on.
//
// The dispatch owns the print menu: it builds its entries, connects them to their handlers
// and keeps their enable states. The main window owns one dispatch; it has it build the menu
// in its place on the menu bar, asks it for the menu states and, when it closes, whether a
// job still runs. The printouts themselves belong to the areas that
// own the data and reach the dispatch through the registry of print contributors.

#include "app/PrintMenu.h"
#include "printing/PrintChoice.h"
#include "printing/PrintService.h"

#include <memory>

class IDrucken;
class QMenuBar;
class QObject;
namespace PrintContributors {
struct Contributor;
}
class QPrinter;
class TFormHaupt;

class TPrintDispatch : public IPrintService {
public:
    explicit TPrintDispatch(TFormHaupt& main);
    ~TPrintDispatch() override;
    TPrintDispatch(const TPrintDispatch&) = delete;
    TPrintDispatch& operator=(const TPrintDispatch&) = delete;

    // Builds the print menu at the end of the bar, its entries disabled.
    void buildMenu(QMenuBar* bar);
    // The menu's entries; the main window and the tests reach them here.
    const TPrintMenu& menu() const { return m_menu; }
    // Connects the menu's entries to their handlers; once, after the menu is built.
    void connectMenu();
    // The entries of the special masks the controller type has, as the tree shows them.
    void showSpecialMaskEntries();
    // The acceptance protocol is a German form: offered with the German texts only.
    void showAcceptanceProtocol(bool german);
    // The entries' enabled states for the data set, the link and the running print modes.
    void SetDruckMenu();

    // ---- The printer, its dialog and the plan kind ----
    // A print job runs; with Melden the user is told so.
    bool Busy(bool Melden);
    // Ends a job that still runs, as the program closes.
    void abortRunningJob();
    // The program's printer, made from the printer setup's choice on the first print.
    QPrinter& printer();
    // The printer printed on last; null before the first print. Tests hand the dispatch one.
    QPrinter* currentPrinter() const { return m_printer; }
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    // Hands the last print dialog's collate choice and copies to a printout.
    void setCopiesOf(const PrintContributors::Contributor& c) const;
    // How often the whole job is printed: the copies when they are collated, else once (each
    // printout then repeats its pages in place).
    int wholeCopies() const;
    // How often each printout repeats every page in place: the copies when they are not collated.
    int inPlaceCopies() const;
    void DruckerEinrichtenClick();
    void DInit();
    // docName: the name a PDF file is proposed under, the data set's when empty.
    bool DDialog(bool Landscape, const QString& docName = {});
    void DSetTyp(int Typ);

    // ---- The entries of "PC-Daten" ----
    void DLageplanClick();
    void DAktiveGruppenClick();
    void DKommentarClick();
    void DProgrammfreigabeClick();
    void Grnverriegelungen1Click(QObject* Sender);
    void DBerechnungClick();
    void DZwi1Click(QObject* Sender);
    void DSignalgeberausstattungClick();
    void DGruenBlinkenClick();
    void DMaxGrnClick();
    void DPlanauto1Click(QObject* Sender);
    void DAutoUmlaufClick();
    void DGrpDat1Click(QObject* Sender);
    void DSignalgeberClick();
    void DSignalsicherungClick();
    void DGrueneWelleClick();
    void DZuAnf1Click(QObject* Sender);
    void DAutoMeldervorspClick();
    void DVorgespLoeschenClick();
    void DSFVerknuepfteAnfBeiGruenLoeschenClick();
    void DSFDaueranforderungensetzenClick();
    void DSFMaxGruenschaltenDehnpunkt1Click();
    void DSFMaxGruenschaltenDehnpunkt2Click();
    void DSFMeldereingaengesetzenClick();
    void DSFAnforderungenUnterdrueckenClick();
    void DrPWechselAnfClick();
    void DSVPWechselErweitertClick();
    void DruckDVBClick();
    void DruckAllVorClick();
    void DrZu12Click();
    void DRangierClick();
    void DPDehnzeit1Click();
    void DPDehnzeit2Click();
    void DPOptionenClick();
    void DSchaltpunkteDBClick();
    void DErwSchaltClick();
    void DAnlagenfunktionenClick();
    void DUeberZuordnungClick();
    void DAbnahmeprotokollClick();
    // The signal timing plans: minimum, maximum or both, of one program or all released.
    void DMin1Click(QObject* Sender);
    void IndMaxSignalClick();
    void IndMaxSignalPrint();
    // The switch programs: switch-on, targeted switch-off, switch-off on fault, transition.
    int EAWasDa(bool PDa, bool SDa);
    int DEAProg(PrintChoice P, int ND, bool PDa, bool SDa, bool bUebergangsprogramm);
    void DEin1Click(QObject* Sender);
    void D1Aus1Click(QObject* Sender);
    void D1Aus2Click(QObject* Sender);
    void DUeberProgClick(QObject* Sender);
    void DUeberProgAlleClick();
    void DruckAusPCClick();

    // ---- "Alles Drucken", the error list ----
    void DAllesDruckenClick();
    void AllesDruckenEAP(bool& Gedruckt);
    void DKonfigClick();
    void DFehlerlisteClick();

    // ---- The print service of the windows that print ----
    void Drucken(IDrucken* p) override;
    QPrinter* programPrinter() override;
    void DruckFehlerliste() override;
    DruckAktiv druckAktiv() const override;
    // Sets the continuous prints that run: none once the line to the controller is lost.
    void setDruckAktiv(DruckAktiv aktiv);

    // ---- Print requests to the controller ----
    void EinzelausdruckClick();
    void DruckSollStClick();
    void DruckStSeitenClick();
    void DruckPWSeitenClick();
    void DruckIsteinStClick() override;
    void DruckIstausStClick() override;
    void DruckStZeileinClick();
    void DruckStZeilausClick();
    void DruckPWZeileinClick();
    void DruckPWZeilausClick();

private:
    TFormHaupt& m_main;
    TPrintMenu m_menu;
    // The printer the dispatch prints on, made on its first print.
    QPrinter* m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    // The choice of the last print dialog: collated, and the number of copies. The printer
    // itself always prints one copy; the printouts repeat their pages.
    bool m_collate = false;
    int m_copies = 1;
    // The controller prints its current state, its fault report and its program changes
    // line by line.
    DruckAktiv m_aktiv;
};
