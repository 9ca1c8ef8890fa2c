// The print dispatch in front of the printouts: which program an entry means, whether the
// printer is free and there is something to print, the print dialog, the copies handed to
// the printout and the one job around it; "Alles Drucken" into a single job; the generic
// driver of printable objects; and the print requests to the controller.
//
// The printouts themselves belong to the areas that own the data and reach the dispatch
// through the registry of print contributors; an entry whose printout is not registered says
// that it is not available.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"
#include "app/HauptPrinter.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "common/ControllerTypes.h"
#include "checks/DataSetChecks.h"
#include "printing/DruckenPruefprotokoll.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "common/Exception.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FWahlMaxSignal.h"
#include "printing/IDrucken.h"
#include "model/IntergreenQueries.h"
#include "dialogs/ModalRunner.h"
#include "printing/PrintContributors.h"
#include "printing/Printer.h"
#include "checks/ProgramDataChecks.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/EEinstellDruck.h"
#include "link/PrintRequests.h"
#include "model/CycleParameters.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/TimeSwitching.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPrinter>
#include <QSettings>

#include <functional>
#include <memory>

namespace EO = EditorOpeners;
namespace PC = PrintContributors;

bool Collate = false;
int Copies = 1;
bool DrStoerAktiv = false;
bool DrPWAktiv = false;

namespace {


// One print job on the printer: started when made, finished by end(); a job left by an
// exception is closed without being reported as printed.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer) : m_printer(printer)
    {
        if (!m_printer.beginDoc())
            throw EPrinter(QString());
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    IPrinter& printer() { return m_printer; }
    void newPage() { m_printer.newPage(); }
    // A job that could not be finished (the file was not written) is a failure, not a print.
    void end()
    {
        if (!m_printer.endDoc())
            throw EPrinter(QString());
    }

private:
    TPaintPrinter m_printer;
};

// The program's printer, made from the printer setup's choice when there is none yet; one
// that a failed job left unusable is replaced by a fresh one with the same choice.
QPrinter& printerOf(std::unique_ptr<QPrinter>& own)
{
    if (!ZP) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        own->setPageSize(QPageSize(QPageSize::A4));
        programPrinterChoice().applyTo(*own);
        ZP = own.get();
    }
    ZP = &renewedPrinter(own, ZP);
    return *ZP;
}

// A printout that runs its own job reports no failure itself: the printer tells.
void printOwn(const PrintContributors::Contributor& c, QPrinter& printer, int what)
{
    c.printOwnJob(printer, what);
    if (printer.printerState() != QPrinter::Idle)
        throw EPrinter(QString());
}

void sayNothingToPrint() { TMsgBox::ShowMessageBox(11791, 1004, MbIconError); }

void sayProgramsMissing(int count)
{
    TMsgBox::ShowMessageBox(StringTools::substResourceString(11792, QStringLiteral("{1}"), QString::number(count)),
                            LoadStr(1001), MbIconInformation);
}

int missingOf(const PC::Contributor& c, int what) { return c.missing ? c.missing(what) : 0; }

bool presentOf(const QString& key, int what)
{
    const PC::Contributor* c = PC::find(key);
    return c && missingOf(*c, what) <= 12;
}

void setCopiesOf(const PC::Contributor& c)
{
    if (c.setCopies)
        c.setCopies(Collate, Copies);
}

// Which check an entry makes before it prints.
enum class Check {
    None,        // nothing to check
    Contributor, // the printout's own check
    Own,         // the entry's check on the data set
};

// Program 1 .. 12 for one of the family's entries, else 20 (all released programs).
int programOf(QObject* sender, const std::array<QAction*, 12>& items)
{
    for (int i = 0; i < 12; ++i) {
        if (sender == items[size_t(i)])
            return i + 1;
    }
    return PC::kAlle;
}

} // namespace

// ---- The printer, its dialog and the plan kind ----

PrinterChoice& programPrinterChoice()
{
    static PrinterChoice choice;
    return choice;
}

bool TFormHaupt::Busy(bool Melden)
{
    // Only a job that really runs; a printer a failed job left behind is replaced at the next print.
    const bool printing = TPaintPrinter::jobsRunning() > 0;
    if (printing && Melden)
        TMsgBox::ShowMessageBox(11790, 1004, MbIconError);
    return printing;
}

void TFormHaupt::DInit()
{
    QPrinter& printer = printerOf(m_ownPrinter);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
}

bool TFormHaupt::DDialog(bool Landscape)
{
    Collate = false;
    Copies = 1;
    QPrinter& printer = printerOf(m_ownPrinter);
    setUpPrintDevice(printer, Landscape, printer.pageLayout().pageSize());
    printer.setCopyCount(1);
    // A PDF file not chosen yet is proposed under the data set's name, as its data file is.
    printer.setDocName(NeuAnfang ? QString() : ProgCaption.trimmed());
    // Without the dialog a PDF file not named yet is still asked for.
    if (!choosePrinter(printer, this, Druckerauswahl != 0, true))
        return false;
    if (Druckerauswahl == 0)
        return true;
    Collate = printer.collateCopies();
    Copies = printer.copyCount();
    printer.setCopyCount(1);
    return true;
}

void TFormHaupt::DruckerEinrichtenClick()
{
    QPrinter& printer = printerOf(m_ownPrinter);
    if (!runPrinterSetup(printer, this))
        return;
    programPrinterChoice() = PrinterChoice::of(printer);
    // Kept at once: a later crash or a killed session would lose it otherwise.
    if (Einstellungen) {
        programPrinterChoice().write(*Einstellungen);
        Einstellungen->sync();
    }
}

void TFormHaupt::DSetTyp(int Typ)
{
    for (const QString& key : {PC::Signalzeiten, PC::SchaltprogrammeSchritt, PC::SchaltprogrammeIntervall}) {
        const PC::Contributor* c = PC::find(key);
        if (c && c->setPlanTyp)
            c->setPlanTyp(Typ);
    }
}

// ---- Single prints ----

namespace {

// The common way of one entry: printer free, data there, the dialog, the copies, one job.
// A check that comes first is made before the printer is asked.
void printSingle(TFormHaupt& h, std::unique_ptr<QPrinter>& own, const QString& key, int what, Check check,
                 bool dataFirst, const std::function<bool()>& ownCheck = {})
{
    const PC::Contributor* c = PC::find(key);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    const auto nothing = [&] {
        switch (check) {
        case Check::None:
            return false;
        case Check::Contributor:
            return missingOf(*c, what) > 12;
        case Check::Own:
            return !ownCheck();
        }
        return false;
    };
    if (dataFirst && nothing()) {
        sayNothingToPrint();
        return;
    }
    if (h.Busy(true))
        return;
    h.DInit();
    if (!dataFirst && nothing()) {
        sayNothingToPrint();
        return;
    }
    if (!h.DDialog(true))
        return;
    setCopiesOf(*c);
    if (c->printOwnJob) {
        printOwn(*c, printerOf(own), what);
        return;
    }
    PrintJob job(printerOf(own));
    c->print(job.printer(), what);
    job.end();
}

} // namespace

void TFormHaupt::DLageplanClick() { printSingle(*this, m_ownPrinter, PC::Lageplan, 0, Check::Contributor, false); }
void TFormHaupt::DAktiveGruppenClick() { printSingle(*this, m_ownPrinter, PC::AktiveGruppen, 0, Check::None, false); }
void TFormHaupt::DKommentarClick() { printSingle(*this, m_ownPrinter, PC::Kommentar, 0, Check::Contributor, false); }
void TFormHaupt::DProgrammfreigabeClick()
{
    printSingle(*this, m_ownPrinter, PC::Programmfreigabe, 0, Check::None, false);
}

void TFormHaupt::Grnverriegelungen1Click(QObject* Sender)
{
    // With one matrix for all programs every entry prints it.
    const int p = ZwischenGleich() ? 1 : programOf(Sender, DGrvItems);
    printSingle(*this, m_ownPrinter, PC::Verriegelungsmatrix, p, Check::Contributor, false);
}

void TFormHaupt::DBerechnungClick()
{
    printSingle(*this, m_ownPrinter, PC::Zwischenzeitberechnung, 0, Check::Contributor, false);
}

void TFormHaupt::DZwi1Click(QObject* Sender)
{
    const int p = ZwischenGleich() ? 1 : programOf(Sender, DZwiItems);
    printSingle(*this, m_ownPrinter, PC::Zwischenzeitmatrix, p, Check::Contributor, false);
}

void TFormHaupt::DSignalgeberausstattungClick()
{
    printSingle(*this, m_ownPrinter, PC::Signalgeberausstattung, 0, Check::None, false);
}
void TFormHaupt::DGruenBlinkenClick() { printSingle(*this, m_ownPrinter, PC::GruenBlinken, 0, Check::None, false); }
void TFormHaupt::DMaxGrnClick() { printSingle(*this, m_ownPrinter, PC::MaxGruen, 0, Check::None, false); }
void TFormHaupt::DPlanauto1Click(QObject* Sender)
{
    printSingle(*this, m_ownPrinter, PC::Signalzeitenplanautomatik, programOf(Sender, DPlanautoItems),
                Check::Contributor, false);
}
void TFormHaupt::DAutoUmlaufClick() { printSingle(*this, m_ownPrinter, PC::AutoUmlauf, 0, Check::Contributor, false); }
void TFormHaupt::DGrpDat1Click(QObject* Sender)
{
    printSingle(*this, m_ownPrinter, PC::Gruppendaten, programOf(Sender, DGrpDatItems), Check::Contributor, false);
}
void TFormHaupt::DSignalgeberClick() { printSingle(*this, m_ownPrinter, PC::SignalgeberVTR, 0, Check::None, false); }
void TFormHaupt::DSignalsicherungClick()
{
    const QString& key = Ist_VTR() || AGD.ATyp == ATypKSL3900 ? PC::RotUeber : PC::Ueberwachung;
    printSingle(*this, m_ownPrinter, key, 0, Check::None, false);
}
void TFormHaupt::DGrueneWelleClick() { printSingle(*this, m_ownPrinter, PC::GrueneWelle, 0, Check::None, false); }
void TFormHaupt::DZuAnf1Click(QObject* Sender)
{
    printSingle(*this, m_ownPrinter, PC::ZuordnungMelder, programOf(Sender, DZuAnfItems), Check::None, false);
}
void TFormHaupt::DAutoMeldervorspClick() { printSingle(*this, m_ownPrinter, PC::AutoMelder, 0, Check::None, false); }
void TFormHaupt::DVorgespLoeschenClick()
{
    printSingle(*this, m_ownPrinter, PC::VorgespAnfLoeschen, 0, Check::Own, false, [] { return TestANF_LOEAlle(false); });
}
void TFormHaupt::DSFVerknuepfteAnfBeiGruenLoeschenClick()
{
    printSingle(*this, m_ownPrinter, PC::VerknuepfteAnfBeiGruenLoeschen, 0, Check::None, false);
}
void TFormHaupt::DSFDaueranforderungensetzenClick()
{
    printSingle(*this, m_ownPrinter, PC::Daueranforderungen, 0, Check::Contributor, true);
}
void TFormHaupt::DSFMaxGruenschaltenDehnpunkt1Click()
{
    printSingle(*this, m_ownPrinter, PC::MaxGruenDehnpunkt1, 0, Check::Contributor, true);
}
void TFormHaupt::DSFMaxGruenschaltenDehnpunkt2Click()
{
    printSingle(*this, m_ownPrinter, PC::MaxGruenDehnpunkt2, 0, Check::Contributor, true);
}
void TFormHaupt::DSFMeldereingaengesetzenClick()
{
    printSingle(*this, m_ownPrinter, PC::Meldereingaenge, 0, Check::Contributor, true);
}
void TFormHaupt::DSFAnforderungenUnterdrueckenClick()
{
    printSingle(*this, m_ownPrinter, PC::AnforderungenUnterdruecken, 0, Check::Contributor, true);
}
void TFormHaupt::DrPWechselAnfClick()
{
    if (Ist_VTR())
        printSingle(*this, m_ownPrinter, PC::PwD_VTR, 0, Check::Own, false, [] { return TestPWVTR_DAT(); });
    else
        printSingle(*this, m_ownPrinter, PC::PwD, 0, Check::Own, false, [] { return TestPWDAlle(false); });
}
void TFormHaupt::DSVPWechselErweitertClick()
{
    printSingle(*this, m_ownPrinter, PC::PwDErweitert, 0, Check::Contributor, false);
}
void TFormHaupt::DruckDVBClick()
{
    printSingle(*this, m_ownPrinter, PC::DvAb, 0, Check::Own, false, [] { return TestDVBAlle(false); });
}
void TFormHaupt::DruckAllVorClick()
{
    printSingle(*this, m_ownPrinter, PC::AllVor, 0, Check::Own, false, [] { return TestAllVorAlle(false); });
}
void TFormHaupt::DrZu12Click() { printSingle(*this, m_ownPrinter, PC::Zu12, 0, Check::None, false); }
void TFormHaupt::DRangierClick()
{
    printSingle(*this, m_ownPrinter, PC::Rangier, 0, Check::Own, false, [] { return TestRangier(); });
}
void TFormHaupt::DPDehnzeit1Click() { printSingle(*this, m_ownPrinter, PC::Dehnzeit1, 1, Check::Contributor, true); }
void TFormHaupt::DPDehnzeit2Click() { printSingle(*this, m_ownPrinter, PC::Dehnzeit2, 2, Check::Contributor, true); }
void TFormHaupt::DPOptionenClick()
{
    printSingle(*this, m_ownPrinter, PC::OptionenParameterlisten, 0, Check::Contributor, true);
}
void TFormHaupt::DSchaltpunkteDBClick()
{
    printSingle(*this, m_ownPrinter, PC::SchaltpunkteDunkelBlinken, 0, Check::Contributor, false);
}
void TFormHaupt::DErwSchaltClick()
{
    // The week plan's first day holds a day plan.
    printSingle(*this, m_ownPrinter, PC::WochenautomatikDCF, 0, Check::Own, false, [] { return SCH_ERW.WoPlan[0] != 0; });
}
void TFormHaupt::DAnlagenfunktionenClick()
{
    printSingle(*this, m_ownPrinter, PC::Anlagenfunktionen, 0, Check::None, false);
}
void TFormHaupt::DUeberZuordnungClick()
{
    printSingle(*this, m_ownPrinter, PC::ZuordnungUebergang, 0, Check::Contributor, false);
}
void TFormHaupt::DAbnahmeprotokollClick()
{
    printSingle(*this, m_ownPrinter, PC::Abnahmeprotokoll, 0, Check::None, false);
}

// ---- Signal timing plans ----

namespace {

// Some programs without data are named, the others printed; none at all is refused.
bool reportMissing(int nd)
{
    if (nd > 12) {
        sayNothingToPrint();
        return false;
    }
    if (nd >= 1)
        sayProgramsMissing(nd);
    return true;
}

} // namespace

void TFormHaupt::DMin1Click(QObject* Sender)
{
    const PC::Contributor* c = PC::find(PC::Signalzeiten);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    int kind = 0;
    int program = PC::kAlle;
    const struct {
        const std::array<QAction*, 12>& items;
        QAction* alle;
        int kind;
    } families[] = {{DMinItems, DMinAlle, 1}, {DMaxItems, DMaxAlle, 2}, {DBeideItems, DBeideAlle, 3}};
    for (const auto& f : families) {
        const int p = programOf(Sender, f.items);
        if (p != PC::kAlle || Sender == f.alle) {
            kind = f.kind;
            program = p;
        }
    }
    int code = kind * 256 + program;
    // Minimum plans may be printed as both plans.
    if (DruckMaxSignalzeiten != 0)
        code |= 0x200;
    const int nd = missingOf(*c, code);
    if (Busy(true))
        return;
    DInit();
    if (!reportMissing(nd))
        return;
    if (!DDialog(true))
        return;
    PrintJob job(printerOf(m_ownPrinter));
    setCopiesOf(*c);
    c->print(job.printer(), code);
    job.end();
}

void TFormHaupt::IndMaxSignalClick()
{
    if (!FormWahlMaxSignal) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    ModalRunner::run(*FormWahlMaxSignal);
}

void TFormHaupt::IndMaxSignalPrint()
{
    const PC::Contributor* c = PC::find(PC::IndMaxSignal);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    const int nd = missingOf(*c, 0);
    if (Busy(true))
        return;
    DInit();
    if (!reportMissing(nd))
        return;
    if (!DDialog(true))
        return;
    setCopiesOf(*c);
    PrintJob job(printerOf(m_ownPrinter));
    c->print(job.printer(), 0);
    job.end();
}

// ---- Switch-on, switch-off and transition programs ----

int TFormHaupt::EAWasDa(bool PDa, bool SDa)
{
    if (!PDa && !SDa)
        return PC::kNichts;
    // The count of the last check for all programs; 0 after a check of one program.
    const PC::Contributor* c = PC::find(PDa ? PC::SchaltprogrammeIntervall : PC::SchaltprogrammeSchritt);
    return c ? missingOf(*c, PC::kAlle) : PC::kNichts;
}

namespace {

// The interval form counts only for plans of the 48 family.
bool intervalData(int p)
{
    return Ist_KSL48A_Plan() && presentOf(PC::SchaltprogrammeIntervall, p);
}

bool stepData(int p) { return presentOf(PC::SchaltprogrammeSchritt, p); }

} // namespace

// SDa enters only through ND: without data in either form ND stops the print. The interval
// printout prints transition programs under plan kind 104, and the step printout, which
// counts programs from 0, is told the program as every printout is. 1 when printed.
int TFormHaupt::DEAProg(int P, int ND, bool PDa, bool /*SDa*/, bool /*bUebergangsprogramm*/)
{
    if (!reportMissing(ND))
        return 0;
    if (Busy(true))
        return 0;
    if (!DDialog(true))
        return 0;
    const PC::Contributor* c = PC::find(PDa ? PC::SchaltprogrammeIntervall : PC::SchaltprogrammeSchritt);
    if (!c)
        return 0;
    setCopiesOf(*c);
    PrintJob job(printerOf(m_ownPrinter));
    c->print(job.printer(), P);
    job.end();
    return 1;
}

namespace {

void printSwitchPrograms(TFormHaupt& h, QObject* sender, const std::array<QAction*, 12>& items, int typ)
{
    if (!PC::has(PC::SchaltprogrammeIntervall) && !PC::has(PC::SchaltprogrammeSchritt)) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    const int p = programOf(sender, items);
    h.DSetTyp(typ);
    bool pDa = intervalData(p);
    bool sDa = stepData(p);
    // Programs without data are counted only when all of them are printed.
    const int nd = p == PC::kAlle ? h.EAWasDa(pDa, sDa) : (pDa || sDa ? 0 : PC::kNichts);
    if (h.Busy(true))
        return;
    h.DInit();
    pDa = intervalData(p);
    sDa = stepData(p);
    h.DEAProg(p, nd, pDa, sDa, typ == 104);
}

} // namespace

void TFormHaupt::DEin1Click(QObject* Sender) { printSwitchPrograms(*this, Sender, DEinItems, 101); }
void TFormHaupt::D1Aus1Click(QObject* Sender) { printSwitchPrograms(*this, Sender, DAus1Items, 102); }
void TFormHaupt::D1Aus2Click(QObject* Sender) { printSwitchPrograms(*this, Sender, DAus2Items, 103); }
void TFormHaupt::DUeberProgClick(QObject* Sender) { printSwitchPrograms(*this, Sender, DUeberProgItems, 104); }

void TFormHaupt::DUeberProgAlleClick()
{
    const PC::Contributor* c = PC::find(PC::SchaltprogrammeIntervall);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    DSetTyp(104);
    std::vector<int> present;
    for (int i = 1; i <= 12; ++i) {
        if (missingOf(*c, i) <= 12)
            present.push_back(i);
    }
    if (present.empty()) {
        sayNothingToPrint();
        return;
    }
    if (Busy(true))
        return;
    DInit();
    if (!DDialog(true))
        return;
    setCopiesOf(*c);
    // Each transition program is a job of its own.
    for (int i : present) {
        PrintJob job(printerOf(m_ownPrinter));
        c->print(job.printer(), i);
        job.end();
    }
}

// ---- Alles Drucken ----

namespace {

// The print job of "Alles Drucken": every printed part after the first starts a new page.
class AllParts {
public:
    explicit AllParts(PrintJob& job) : m_job(job) {}

    void print(const QString& key, int what)
    {
        const PC::Contributor* c = PC::find(key);
        if (!c)
            return;
        if (m_printed)
            m_job.newPage();
        setCopiesOf(*c);
        c->print(m_job.printer(), what);
        m_printed = true;
    }
    bool& printed() { return m_printed; }

private:
    PrintJob& m_job;
    bool m_printed = false;
};

// The job of "Alles Drucken" while it runs, for its switch-program parts.
PrintJob* g_allJob = nullptr;

} // namespace

void TFormHaupt::AllesDruckenEAP(bool& Gedruckt)
{
    if (!g_allJob)
        return;
    const QString key = intervalData(PC::kAlle)   ? PC::SchaltprogrammeIntervall
                        : stepData(PC::kAlle) ? PC::SchaltprogrammeSchritt
                                                  : QString();
    const PC::Contributor* c = key.isEmpty() ? nullptr : PC::find(key);
    if (!c)
        return;
    if (Gedruckt)
        g_allJob->newPage();
    setCopiesOf(*c);
    c->print(g_allJob->printer(), PC::kAlle);
    Gedruckt = true;
}

void TFormHaupt::DAllesDruckenClick()
{
    const bool vtr = Ist_VTR();
    const bool rotUeber = vtr || AGD.ATyp == ATypKSL3900;
    const bool kommentar = presentOf(PC::Kommentar, 0) && DruckKommentar;
    const bool gruppendaten = presentOf(PC::Gruppendaten, PC::kAlle) && DruckGruppendaten;
    const bool signalzeiten = presentOf(PC::Signalzeiten, PC::kAlle) && DruckSignalzeiten;
    const bool zusatz = presentOf(PC::SchaltpunkteDunkelBlinken, 0) && DruckZusatzSchalt;
    const bool zuordnung = presentOf(PC::ZuordnungUebergang, 0);
    // The computation is run again first, silently, whenever its printout is offered.
    const bool berechnung =
        DBerechnung->isEnabled() && presentOf(PC::Zwischenzeitberechnung, 0) && DruckBerechnung;
    bool schaltprogramme = false;
    const struct {
        int typ;
        int setting;
    } kinds[] = {{101, DruckEinschProgs}, {102, DruckGezAusProgs}, {103, DruckStoerAusProgs}};
    for (const auto& k : kinds) {
        DSetTyp(k.typ);
        const bool da = intervalData(PC::kAlle) || stepData(PC::kAlle);
        schaltprogramme = (da && k.setting) || schaltprogramme;
    }
    const bool feind = presentOf(PC::Verriegelungsmatrix, PC::kAlle) && DruckFeind;
    const bool zwiMatrix = presentOf(PC::Zwischenzeitmatrix, PC::kAlle) && DruckZwiZtMatrix;
    const bool wochenplan = SCH_ERW.WoPlan[0] != 0;
    const bool signalgeber = vtr && DruckAnzahlSignalgeber && PC::has(PC::SignalgeberVTR);
    const bool ueberwachungen = DruckUeberwachungen && PC::has(rotUeber ? PC::RotUeber : PC::Ueberwachung)
                                && (rotUeber || Ist_KSL48A_Plan());
    const bool erwSchalt = DErwSchalt->isEnabled() && wochenplan && DruckErwSchalt;
    const bool ausstattung = pDatabase->SignalgeberausstattungDatenVorhanden() && DruckSignalgeberausstattung
                             && PC::has(PC::Signalgeberausstattung);
    if (!kommentar && !gruppendaten && !signalzeiten && !zusatz && !zuordnung && !berechnung && !schaltprogramme
        && !feind && !zwiMatrix && !signalgeber && !ueberwachungen && !erwSchalt && !ausstattung) {
        sayNothingToPrint();
        return;
    }
    if (Busy(true))
        return;
    if (!DDialog(true))
        return;

    PrintJob job(printerOf(m_ownPrinter));
    AllParts parts(job);
    g_allJob = &job;
    struct Clear {
        ~Clear() { g_allJob = nullptr; }
    } clear;
    if (kommentar)
        parts.print(PC::Kommentar, 0);
    if (feind)
        parts.print(PC::Verriegelungsmatrix, PC::kAlle);
    if (berechnung)
        parts.print(PC::Zwischenzeitberechnung, 0);
    if (zwiMatrix)
        parts.print(PC::Zwischenzeitmatrix, PC::kAlle);
    if (presentOf(PC::GruenBlinken, 0))
        parts.print(PC::GruenBlinken, 0);
    if (signalzeiten)
        parts.print(PC::Signalzeiten, DruckMaxSignalzeiten ? 0x314 : 0x114);
    if (zuordnung)
        parts.print(PC::ZuordnungUebergang, 0);
    if (gruppendaten)
        parts.print(PC::Gruppendaten, PC::kAlle);
    if (wochenplan && DruckErwSchalt)
        parts.print(PC::WochenautomatikDCF, 0);
    for (const auto& k : kinds) {
        if (!k.setting)
            continue;
        DSetTyp(k.typ);
        AllesDruckenEAP(parts.printed());
    }
    if (zusatz)
        parts.print(PC::SchaltpunkteDunkelBlinken, 0);
    if (DruckUeberwachungen)
        parts.print(rotUeber ? PC::RotUeber : PC::Ueberwachung, 0);
    if (vtr && DruckAnzahlSignalgeber)
        parts.print(PC::SignalgeberVTR, 0);
    if (DruckSignalgeberausstattung && pDatabase->SignalgeberausstattungDatenVorhanden())
        parts.print(PC::Signalgeberausstattung, 0);
    if (DruckAbnahmeprotokoll)
        parts.print(PC::Abnahmeprotokoll, 0);
    g_allJob = nullptr;
    job.end();
}

void TFormHaupt::DKonfigClick()
{
    if (!EinstellDruck || !EO::has(EO::FEinstellDruck)) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    EinstellDruck->SetRufeDrucken();
    FEinstellDruckClick();
}

// ---- The error list ----

void TFormHaupt::DFehlerlisteClick()
{
    const PC::Contributor* c = PC::find(PC::Fehlerliste);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    // Its check builds the list over the whole data set.
    if (missingOf(*c, 0) > 12) {
        TMsgBox::ShowMessageBox(11793, 1004, MbIconError);
        return;
    }
    AlleKnotenoeffnen2();
    if (DruckVorschau != 0)
        FFehlerHinweiseClick();
    else
        DruckFehlerliste();
}

void TFormHaupt::DruckFehlerliste()
{
    const PC::Contributor* c = PC::find(PC::Fehlerliste);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    if (Busy(true))
        return;
    DInit();
    if (!DDialog(true))
        return;
    setCopiesOf(*c);
    if (c->printOwnJob) {
        printOwn(*c, printerOf(m_ownPrinter), 0);
        return;
    }
    PrintJob job(printerOf(m_ownPrinter));
    c->print(job.printer(), 0);
    job.end();
}

// ---- Printable objects ----

void TFormHaupt::Drucken(IDrucken* p)
{
    if (!p || Busy(true))
        return;
    DInit();
    if (!DDialog(true))
        return;
    p->SetKopieen(Collate, Copies);
    PrintJob job(printerOf(m_ownPrinter));
    p->Drucken(job.printer());
    job.end();
}

QPrinter* TFormHaupt::programPrinter() { return &printerOf(m_ownPrinter); }

// ---- Print requests to the controller ----

namespace {

// Without a link no request can be made; the entries are disabled then, and a call says so.
bool linkThere()
{
    if (PrintRequests::installed())
        return true;
    HauptOpeners::sayNotAvailable();
    return false;
}

} // namespace

void TFormHaupt::EinzelausdruckClick()
{
    if (linkThere())
        HauptOpeners::openWindow(*this, EO::FEinzelDr, HauptOpeners::ShowWay::ShowOnly);
}

void TFormHaupt::DruckSollStClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(1, 0);
}

void TFormHaupt::DruckStSeitenClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(4, 0);
}

void TFormHaupt::DruckPWSeitenClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(8, 0);
}

void TFormHaupt::DruckIsteinStClick()
{
    if (!linkThere() || m_DrIstAktiv)
        return;
    m_DrIstAktiv = true;
    if (NoComSteu)
        return;
    PrintRequests::DruckSenden(2, 0);
    SetECStatus();
}

void TFormHaupt::DruckIstausStClick()
{
    if (!linkThere() || !m_DrIstAktiv)
        return;
    m_DrIstAktiv = false;
    if (NoComSteu)
        return;
    PrintRequests::DruckSenden(3, 0);
    SetECStatus();
}

void TFormHaupt::DruckStZeileinClick()
{
    if (!linkThere())
        return;
    DrStoerAktiv = true;
    PrintRequests::DruckSenden(5, 0);
    SetECStatus();
}

void TFormHaupt::DruckStZeilausClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(6, 0);
    DrStoerAktiv = false;
    SetECStatus();
}

void TFormHaupt::DruckPWZeileinClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(9, 0);
    DrPWAktiv = true;
    SetECStatus();
}

void TFormHaupt::DruckPWZeilausClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(10, 0);
    DrPWAktiv = false;
    SetECStatus();
}

void TFormHaupt::DruckAusPCClick()
{
    const bool lists = (Ist_KSL12() || KSL4824()) && AGD.KSLVersion > 10;
    DPDehnzeit1->setEnabled(lists && PC::has(PC::Dehnzeit1));
    DPDehnzeit2->setEnabled(lists && PC::has(PC::Dehnzeit2));
}

// ---- The two small operations kept with the print group ----

void TFormHaupt::GroupBoxAllgemeineDatenMouseMove()
{
    // A group count typed in is taken over as soon as the mouse moves over the panel.
    if (GrpZahlEnter != AD.phasenzahl)
        MemoGrpZahlExit(this);
}

bool TFormHaupt::KannAutoUmlauf()
{
    return AD.phasenzahl == 2 && AGD.EineZwMaske == 2 && !TestDefAutoUmlauf_All(true)
           && GetZwiZeit(ZWI[0][0][1]) != 0 && GetZwiZeit(ZWI[0][1][0]) != 0 && AutoUmlauf != 0
           && !EO::isOpen(EO::FPha_Aut) && (!TestPhaAutAlle(true) || iTNSignalzeitenplanautomatik == -1);
}

// ---- The menu and the choices of the individual maximum plans ----

namespace {

// Runs an action for every mouse move over a widget.
class MouseMoves : public QObject {
public:
    MouseMoves(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
    {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// Hands the choices of the dialog for individual maximum plans to the plan editor and lets
// the main window print them.
class TIndMaxSignalTarget : public IIndMaxSignalPrint {
public:
    void SetPListIndMax(int program, bool value) override
    {
        if (auto* c = choices())
            c->SetPListIndMax(program, value);
    }
    void SetDListIndMax(int group, bool value) override
    {
        if (auto* c = choices())
            c->SetDListIndMax(group, value);
    }
    void TextUeberschrift(const QString& text) override
    {
        if (auto* c = choices())
            c->TextUeberschrift(text);
    }
    void IndMaxSignalPrint() override
    {
        if (FormHaupt && choices())
            FormHaupt->IndMaxSignalPrint();
        else
            HauptOpeners::sayNotAvailable();
    }

private:
    static EO::IIndMaxSignalChoices* choices() { return EO::windowAs<EO::IIndMaxSignalChoices>(EO::FPhasenplan); }
};

TIndMaxSignalTarget g_indMaxTarget;

} // namespace

void TFormHaupt::connectPrintMenu()
{
    setIndMaxSignalPrint(&g_indMaxTarget);
    // The print options dialog opened by "Konfigurieren" prints everything on its OK.
    TEinstellDruck::setAllesDrucken([] {
        if (FormHaupt)
            FormHaupt->DAllesDruckenClick();
    });

    const auto on = [this](QAction* a, void (TFormHaupt::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    const auto family = [this](const std::array<QAction*, 12>& items, std::initializer_list<QAction*> more,
                               void (TFormHaupt::*handler)(QObject*)) {
        for (QAction* a : items)
            connect(a, &QAction::triggered, this, [this, handler, a] { (this->*handler)(a); });
        for (QAction* a : more)
            connect(a, &QAction::triggered, this, [this, handler, a] { (this->*handler)(a); });
    };

    on(DKommentar, &TFormHaupt::DKommentarClick);
    on(DLageplan, &TFormHaupt::DLageplanClick);
    on(DProgrammfreigabe, &TFormHaupt::DProgrammfreigabeClick);
    on(DAktiveGruppen, &TFormHaupt::DAktiveGruppenClick);
    family(DGrpDatItems, {DGrpDatAlle}, &TFormHaupt::DGrpDat1Click);
    on(DGruenBlinken, &TFormHaupt::DGruenBlinkenClick);
    on(DMaxGrn, &TFormHaupt::DMaxGrnClick);
    family(DGrvItems, {DGrvAlle, DGrnverriegelungen2}, &TFormHaupt::Grnverriegelungen1Click);
    on(DBerechnung, &TFormHaupt::DBerechnungClick);
    family(DZwiItems, {DZwiAlle, DZwischenzeiten2}, &TFormHaupt::DZwi1Click);
    on(DAutoUmlauf, &TFormHaupt::DAutoUmlaufClick);
    family(DPlanautoItems, {DPlanautoAlle}, &TFormHaupt::DPlanauto1Click);
    family(DMinItems, {DMinAlle}, &TFormHaupt::DMin1Click);
    family(DMaxItems, {DMaxAlle}, &TFormHaupt::DMin1Click);
    family(DBeideItems, {DBeideAlle}, &TFormHaupt::DMin1Click);
    on(IndMaxSignal, &TFormHaupt::IndMaxSignalClick);
    on(DSchaltpunkteDB, &TFormHaupt::DSchaltpunkteDBClick);
    family(DEinItems, {DEinAlle}, &TFormHaupt::DEin1Click);
    family(DAus1Items, {DAus1Alle}, &TFormHaupt::D1Aus1Click);
    family(DAus2Items, {DAus2Alle}, &TFormHaupt::D1Aus2Click);
    family(DUeberProgItems, {}, &TFormHaupt::DUeberProgClick);
    on(DUeberProgAlle, &TFormHaupt::DUeberProgAlleClick);
    on(DUeberZuordnung, &TFormHaupt::DUeberZuordnungClick);
    on(DSignalgeber, &TFormHaupt::DSignalgeberClick);
    on(DSignalgeberausstattung, &TFormHaupt::DSignalgeberausstattungClick);
    on(DSignalsicherung, &TFormHaupt::DSignalsicherungClick);
    on(DGrueneWelle, &TFormHaupt::DGrueneWelleClick);
    on(DErwSchalt, &TFormHaupt::DErwSchaltClick);
    on(DAnlagenfunktionen, &TFormHaupt::DAnlagenfunktionenClick);
    family(DZuAnfItems, {DZuAnfAlle}, &TFormHaupt::DZuAnf1Click);
    on(DAutoMeldervorsp, &TFormHaupt::DAutoMeldervorspClick);
    on(DVorgespLoeschen, &TFormHaupt::DVorgespLoeschenClick);
    on(DSFVerknuepfteAnfBeiGruenLoeschen, &TFormHaupt::DSFVerknuepfteAnfBeiGruenLoeschenClick);
    on(DSFAnforderungenUnterdruecken, &TFormHaupt::DSFAnforderungenUnterdrueckenClick);
    on(DSFDaueranforderungensetzen, &TFormHaupt::DSFDaueranforderungensetzenClick);
    on(DSFMaxGruenschaltenDehnpunkt1, &TFormHaupt::DSFMaxGruenschaltenDehnpunkt1Click);
    on(DSFMaxGruenschaltenDehnpunkt2, &TFormHaupt::DSFMaxGruenschaltenDehnpunkt2Click);
    on(DSFMeldereingaengesetzen, &TFormHaupt::DSFMeldereingaengesetzenClick);
    on(DrPWechselAnf, &TFormHaupt::DrPWechselAnfClick);
    on(DSVPWechselErweitert, &TFormHaupt::DSVPWechselErweitertClick);
    on(DruckDVB, &TFormHaupt::DruckDVBClick);
    on(DruckAllVor, &TFormHaupt::DruckAllVorClick);
    on(DrZu12, &TFormHaupt::DrZu12Click);
    on(DRangier, &TFormHaupt::DRangierClick);
    on(DPDehnzeit1, &TFormHaupt::DPDehnzeit1Click);
    on(DPDehnzeit2, &TFormHaupt::DPDehnzeit2Click);
    on(DPOptionen, &TFormHaupt::DPOptionenClick);
    on(DAbnahmeprotokoll, &TFormHaupt::DAbnahmeprotokollClick);
    on(DAllesDruckenStart, &TFormHaupt::DAllesDruckenClick);
    on(DKonfig, &TFormHaupt::DKonfigClick);
    on(DFehlerliste, &TFormHaupt::DFehlerlisteClick);
    on(DruckerEinrichten, &TFormHaupt::DruckerEinrichtenClick);
    on(Einzelausdruck, &TFormHaupt::EinzelausdruckClick);
    on(DruckSollSt, &TFormHaupt::DruckSollStClick);
    on(DruckStSeiten, &TFormHaupt::DruckStSeitenClick);
    on(DruckPWSeiten, &TFormHaupt::DruckPWSeitenClick);
    on(DruckIsteinSt, &TFormHaupt::DruckIsteinStClick);
    on(DruckIstausSt, &TFormHaupt::DruckIstausStClick);
    on(DruckStZeilein, &TFormHaupt::DruckStZeileinClick);
    on(DruckStZeilaus, &TFormHaupt::DruckStZeilausClick);
    on(DruckPWZeilein, &TFormHaupt::DruckPWZeileinClick);
    on(DruckPWZeilaus, &TFormHaupt::DruckPWZeilausClick);
    connect(DruckAusPC, &QMenu::aboutToShow, this, [this] { DruckAusPCClick(); });
    new MouseMoves(GroupBoxAllgemeineDaten, [this] { GroupBoxAllgemeineDatenMouseMove(); });
}
