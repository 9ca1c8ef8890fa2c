// The print dispatch in front of the printouts: which program an entry means, whether the
// printer is free and there is something to print, the print dialog, the copies handed to
// the printout and the one job around it; "Alles Drucken" into a single job; the generic
// driver of printable objects; the print requests to the controller; and the print menu's
// states: the per-program entries shown for the programs the controller has and enabled for
// the released ones, the printouts offered for the data the controller type has, and the
// print requests to the controller offered while the link is free and no conflicting print
// mode runs.
//
// The printouts themselves belong to the areas that own the data and reach the dispatch
// through the registry of print contributors; an entry whose printout is not registered says
// that it is not available, and stays disabled.

#include "app/PrintDispatch.h"

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"
#include "app/HauptPrinter.h"
#include "checks/DataSetChecks.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/Exception.h"
#include "common/MessageHook.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FWahlMaxSignal.h"
#include "dialogs/ModalRunner.h"
#include "dialogs/PrintDialogs.h"
#include "files/EEinstellDruck.h"
#include "link/PrintRequests.h"
#include "model/ControllerTypes.h"
#include "model/CycleParameters.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenQueries.h"
#include "model/TimeSwitching.h"
#include "printing/DruckenPruefprotokoll.h"
#include "printing/IDrucken.h"
#include "printing/PrintContributors.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QSettings>
#include <QWidget>

#include <functional>
#include <memory>

namespace EO = EditorOpeners;
namespace PC = PrintContributors;

namespace {

// One print job on the printer: started when made, finished by end(); a job left by an
// exception is closed without being reported as printed.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer) : m_printer(printer)
    {
        if (!m_printer.beginDoc())
            throw EPrinter(m_printer.failure());
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    IPrinter& printer() { return m_printer; }
    void newPage() { m_printer.newPage(); }
    // A job that could not be finished (the file was not written) is a failure, not a print.
    void end()
    {
        if (!m_printer.endDoc())
            throw EPrinter(m_printer.failure());
    }

private:
    TPaintPrinter m_printer;
};

// A printer laid out as the real one that keeps nothing: the parts of a job run on it once to
// count the job's pages.
class CountingRun {
public:
    explicit CountingRun(const QPrinter& like) : m_writer(&m_sink), m_printer(m_writer)
    {
        m_sink.open(QIODevice::WriteOnly);
        m_writer.setResolution(like.resolution());
        m_writer.setPageLayout(like.pageLayout());
    }
    TPaintPrinter& printer() { return m_printer; }

private:
    QBuffer m_sink;
    QPdfWriter m_writer;
    TPaintPrinter m_printer;
};

// One job on the program's printer, its pages numbered "Seite n von N" once through the job,
// however many printouts or programs it holds: the parts run once on a printer that keeps
// nothing, to count the pages, then on the real one. Collated copies are whole documents, one
// after the other, each numbered from its first page.
void printNumbered(QPrinter& printer, const std::function<void(IPrinter&)>& parts, int wholeCopies = 1,
                   int inPlace = 1)
{
    int pages = 0;
    {
        CountingRun counting(printer);
        if (!counting.printer().beginDoc())
            throw EPrinter(QString());
        JobPageNumbers counted(JobPageNumbers::Counting, 0, inPlace);
        parts(counting.printer());
        counting.printer().endDoc();
        pages = counted.pages();
    }
    PrintJob job(printer);
    for (int copy = 0; copy < std::max(wholeCopies, 1); ++copy) {
        if (copy > 0)
            job.newPage();
        JobPageNumbers numbers(JobPageNumbers::Numbering, pages, inPlace);
        parts(job.printer());
    }
    job.end();
}

// A printout that runs its own job reports no failure itself: the printer tells.
void printOwn(const PrintContributors::Contributor& c, QPrinter& printer, PrintChoice what)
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

int missingOf(const PC::Contributor& c, PrintChoice what) { return c.missing ? c.missing(what) : 0; }

bool presentOf(const QString& key, PrintChoice what)
{
    const PC::Contributor* c = PC::find(key);
    return c && missingOf(*c, what) <= 12;
}

// Which check an entry makes before it prints.
enum class Check {
    None,        // nothing to check
    Contributor, // the printout's own check
    Own,         // the entry's check on the data set
};

// The data checks of the entries that check the data set themselves.
bool vorgespDa() { return TestANF_LOEAlle(false); }
bool pwDa() { return Ist_VTR() ? TestPWVTR_DAT() : TestPWDAlle(false); }
bool dvbDa() { return TestDVBAlle(false); }
bool allVorDa() { return TestAllVorAlle(false); }
bool rangierDa() { return TestRangier(); }
const QString& pwKey() { return Ist_VTR() ? PC::PwD_VTR : PC::PwD; }

// The program of one of the family's entries; any other entry means all released programs.
PrintChoice programOf(QObject* sender, const std::array<QAction*, 12>& items)
{
    for (int i = 0; i < 12; ++i) {
        if (sender == items[size_t(i)])
            return PrintChoice::program(i + 1);
    }
    return PrintChoice::allReleased();
}

} // namespace

// ---- The printer, its dialog and the plan kind ----

TPrintDispatch::TPrintDispatch(TFormHaupt& main) : m_main(main) { setPrintService(this); }

TPrintDispatch::~TPrintDispatch()
{
    if (printService() == this)
        setPrintService(nullptr);
}

// The program's printer, made from the printer setup's choice when there is none yet; one
// that a failed job left unusable is replaced by a fresh one with the same choice.
QPrinter& TPrintDispatch::printer()
{
    if (!m_printer) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_ownPrinter->setPageSize(QPageSize(QPageSize::A4));
        programPrinterChoice().applyTo(*m_ownPrinter);
        m_printer = m_ownPrinter.get();
    }
    m_printer = &renewedPrinter(m_ownPrinter, m_printer);
    return *m_printer;
}

void TPrintDispatch::setCopiesOf(const PC::Contributor& c) const
{
    if (!c.setCopies)
        return;
    // Collated copies repeat the whole job; each printout then prints itself once. A printout
    // that runs its own job makes its copies itself.
    if (wholeCopies() > 1 && !c.printOwnJob)
        c.setCopies(false, 1);
    else
        c.setCopies(m_collate, m_copies);
}

int TPrintDispatch::wholeCopies() const { return m_collate && m_copies > 1 ? m_copies : 1; }

int TPrintDispatch::inPlaceCopies() const { return m_collate ? 1 : std::max(m_copies, 1); }

void TPrintDispatch::abortRunningJob()
{
    // Only a job that really runs is aborted: a printer a failed job left in an error state
    // has nothing to abort.
    if (m_printer && Busy(false))
        m_printer->abort();
}

PrinterChoice& programPrinterChoice()
{
    static PrinterChoice choice;
    return choice;
}

bool TPrintDispatch::Busy(bool Melden)
{
    // Only a job that really runs; a printer a failed job left behind is replaced at the next print.
    const bool printing = TPaintPrinter::jobsRunning() > 0;
    if (printing && Melden)
        TMsgBox::ShowMessageBox(11790, 1004, MbIconError);
    return printing;
}

void TPrintDispatch::DInit()
{
    QPrinter& printer = this->printer();
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
}

bool TPrintDispatch::DDialog(bool Landscape, const QString& docName)
{
    m_collate = false;
    m_copies = 1;
    QPrinter& printer = this->printer();
    setUpPrintDevice(printer, Landscape, printer.pageLayout().pageSize());
    printer.setCopyCount(1);
    // A PDF file not chosen yet is proposed under the data set's name, as its data file is.
    printer.setDocName(!docName.isEmpty() ? docName : (NeuAnfang ? QString() : ProgCaption.trimmed()));
    // Without the dialog a PDF file not named yet is still asked for.
    if (!choosePrinter(printer, &m_main, Druckerauswahl != 0, true))
        return false;
    if (Druckerauswahl == 0)
        return true;
    m_collate = printer.collateCopies();
    m_copies = printer.copyCount();
    printer.setCopyCount(1);
    return true;
}

void TPrintDispatch::DruckerEinrichtenClick()
{
    QPrinter& printer = this->printer();
    if (!runPrinterSetup(printer, &m_main))
        return;
    programPrinterChoice() = PrinterChoice::of(printer);
    // Kept at once: a later crash or a killed session would lose it otherwise.
    if (m_main.Einstellungen) {
        programPrinterChoice().write(*m_main.Einstellungen);
        m_main.Einstellungen->sync();
    }
}

void TPrintDispatch::DSetTyp(int Typ)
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
void printSingle(TPrintDispatch& h, const QString& key, PrintChoice what, Check check,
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
    h.setCopiesOf(*c);
    if (c->printOwnJob) {
        printOwn(*c, h.printer(), what);
        return;
    }
    printNumbered(h.printer(), [&](IPrinter& printer) { c->print(printer, what); }, h.wholeCopies(), h.inPlaceCopies());
}

} // namespace

void TPrintDispatch::DLageplanClick() { printSingle(*this, PC::Lageplan, {}, Check::Contributor, false); }
void TPrintDispatch::DAktiveGruppenClick() { printSingle(*this, PC::AktiveGruppen, {}, Check::None, false); }
void TPrintDispatch::DKommentarClick() { printSingle(*this, PC::Kommentar, {}, Check::Contributor, false); }
void TPrintDispatch::DProgrammfreigabeClick()
{
    printSingle(*this, PC::Programmfreigabe, {}, Check::None, false);
}

void TPrintDispatch::Grnverriegelungen1Click(QObject* Sender)
{
    // With one matrix for all programs every entry prints it.
    const PrintChoice p = ZwischenGleich() ? PrintChoice::program(1) : programOf(Sender, m_menu.DGrvItems);
    printSingle(*this, PC::Verriegelungsmatrix, p, Check::Contributor, false);
}

void TPrintDispatch::DBerechnungClick()
{
    printSingle(*this, PC::Zwischenzeitberechnung, {}, Check::Contributor, false);
}

void TPrintDispatch::DZwi1Click(QObject* Sender)
{
    const PrintChoice p = ZwischenGleich() ? PrintChoice::program(1) : programOf(Sender, m_menu.DZwiItems);
    printSingle(*this, PC::Zwischenzeitmatrix, p, Check::Contributor, false);
}

void TPrintDispatch::DSignalgeberausstattungClick()
{
    printSingle(*this, PC::Signalgeberausstattung, {}, Check::None, false);
}
void TPrintDispatch::DGruenBlinkenClick() { printSingle(*this, PC::GruenBlinken, {}, Check::Contributor, false); }
void TPrintDispatch::DMaxGrnClick() { printSingle(*this, PC::MaxGruen, {}, Check::None, false); }
void TPrintDispatch::DPlanauto1Click(QObject* Sender)
{
    printSingle(*this, PC::Signalzeitenplanautomatik, programOf(Sender, m_menu.DPlanautoItems),
                Check::Contributor, false);
}
void TPrintDispatch::DAutoUmlaufClick() { printSingle(*this, PC::AutoUmlauf, {}, Check::Contributor, false); }
void TPrintDispatch::DGrpDat1Click(QObject* Sender)
{
    printSingle(*this, PC::Gruppendaten, programOf(Sender, m_menu.DGrpDatItems), Check::Contributor, false);
}
void TPrintDispatch::DSignalgeberClick() { printSingle(*this, PC::SignalgeberVTR, {}, Check::None, false); }
void TPrintDispatch::DSignalsicherungClick()
{
    const QString& key = Ist_VTR() || AGD.ATyp == ATypKSL3900 ? PC::RotUeber : PC::Ueberwachung;
    printSingle(*this, key, {}, Check::None, false);
}
void TPrintDispatch::DGrueneWelleClick() { printSingle(*this, PC::GrueneWelle, {}, Check::None, false); }
void TPrintDispatch::DZuAnf1Click(QObject* Sender)
{
    printSingle(*this, PC::ZuordnungMelder, programOf(Sender, m_menu.DZuAnfItems), Check::None, false);
}
void TPrintDispatch::DAutoMeldervorspClick() { printSingle(*this, PC::AutoMelder, {}, Check::None, false); }
void TPrintDispatch::DVorgespLoeschenClick()
{
    printSingle(*this, PC::VorgespAnfLoeschen, {}, Check::Own, false, vorgespDa);
}
void TPrintDispatch::DSFVerknuepfteAnfBeiGruenLoeschenClick()
{
    printSingle(*this, PC::VerknuepfteAnfBeiGruenLoeschen, {}, Check::None, false);
}
void TPrintDispatch::DSFDaueranforderungensetzenClick()
{
    printSingle(*this, PC::Daueranforderungen, {}, Check::Contributor, true);
}
void TPrintDispatch::DSFMaxGruenschaltenDehnpunkt1Click()
{
    printSingle(*this, PC::MaxGruenDehnpunkt1, {}, Check::Contributor, true);
}
void TPrintDispatch::DSFMaxGruenschaltenDehnpunkt2Click()
{
    printSingle(*this, PC::MaxGruenDehnpunkt2, {}, Check::Contributor, true);
}
void TPrintDispatch::DSFMeldereingaengesetzenClick()
{
    printSingle(*this, PC::Meldereingaenge, {}, Check::Contributor, true);
}
void TPrintDispatch::DSFAnforderungenUnterdrueckenClick()
{
    printSingle(*this, PC::AnforderungenUnterdruecken, {}, Check::Contributor, true);
}
void TPrintDispatch::DrPWechselAnfClick()
{
    printSingle(*this, pwKey(), {}, Check::Own, false, pwDa);
}
void TPrintDispatch::DSVPWechselErweitertClick()
{
    printSingle(*this, PC::PwDErweitert, {}, Check::Contributor, false);
}
void TPrintDispatch::DruckDVBClick()
{
    printSingle(*this, PC::DvAb, {}, Check::Own, false, dvbDa);
}
void TPrintDispatch::DruckAllVorClick()
{
    printSingle(*this, PC::AllVor, {}, Check::Own, false, allVorDa);
}
void TPrintDispatch::DrZu12Click() { printSingle(*this, PC::Zu12, {}, Check::None, false); }
void TPrintDispatch::DRangierClick()
{
    printSingle(*this, PC::Rangier, {}, Check::Own, false, rangierDa);
}
void TPrintDispatch::DPDehnzeit1Click() { printSingle(*this, PC::Dehnzeit1, {}, Check::Contributor, true); }
void TPrintDispatch::DPDehnzeit2Click() { printSingle(*this, PC::Dehnzeit2, {}, Check::Contributor, true); }
void TPrintDispatch::DPOptionenClick()
{
    printSingle(*this, PC::OptionenParameterlisten, {}, Check::Contributor, true);
}
void TPrintDispatch::DSchaltpunkteDBClick()
{
    printSingle(*this, PC::SchaltpunkteDunkelBlinken, {}, Check::Contributor, false);
}
void TPrintDispatch::DErwSchaltClick()
{
    // The week plan's first day holds a day plan.
    printSingle(*this, PC::WochenautomatikDCF, {}, Check::Own, false, [] { return SCH_ERW.WoPlan[0] != 0; });
}
void TPrintDispatch::DAnlagenfunktionenClick()
{
    printSingle(*this, PC::Anlagenfunktionen, {}, Check::None, false);
}
void TPrintDispatch::DUeberZuordnungClick()
{
    printSingle(*this, PC::ZuordnungUebergang, {}, Check::Contributor, false);
}
void TPrintDispatch::DAbnahmeprotokollClick()
{
    printSingle(*this, PC::Abnahmeprotokoll, {}, Check::None, false);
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

void TPrintDispatch::DMin1Click(QObject* Sender)
{
    const PC::Contributor* c = PC::find(PC::Signalzeiten);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    PrintChoice choice = PrintChoice::allReleased();
    const struct {
        const std::array<QAction*, 12>& items;
        QAction* alle;
        PlanKind kind;
    } families[] = {{m_menu.DMinItems, m_menu.DMinAlle, PlanKind::Minimum},
                  {m_menu.DMaxItems, m_menu.DMaxAlle, PlanKind::Maximum},
                  {m_menu.DBeideItems, m_menu.DBeideAlle, PlanKind::Both}};
    for (const auto& f : families) {
        const PrintChoice p = programOf(Sender, f.items);
        if (!p.isAllReleased() || Sender == f.alle)
            choice = p.plans(f.kind);
    }
    // Minimum plans may be printed as both plans.
    if (DruckMaxSignalzeiten != 0 && choice.plan() == PlanKind::Minimum)
        choice = choice.plans(PlanKind::Both);
    const int nd = missingOf(*c, choice);
    if (Busy(true))
        return;
    DInit();
    if (!reportMissing(nd))
        return;
    if (!DDialog(true))
        return;
    setCopiesOf(*c);
    printNumbered(printer(), [&](IPrinter& printer) { c->print(printer, choice); }, wholeCopies(), inPlaceCopies());
}

void TPrintDispatch::IndMaxSignalClick()
{
    TFormWahlMaxSignal* choice = EO::heldOrMade(FormWahlMaxSignal, EO::FWahlMaxSignal);
    if (!choice) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    ModalRunner::run(*choice);
}

void TPrintDispatch::IndMaxSignalPrint()
{
    const PC::Contributor* c = PC::find(PC::IndMaxSignal);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    const int nd = missingOf(*c, {});
    if (Busy(true))
        return;
    DInit();
    if (!reportMissing(nd))
        return;
    if (!DDialog(true))
        return;
    setCopiesOf(*c);
    printNumbered(printer(), [&](IPrinter& printer) { c->print(printer, {}); }, wholeCopies(), inPlaceCopies());
}

// ---- Switch-on, switch-off and transition programs ----

int TPrintDispatch::EAWasDa(bool PDa, bool SDa)
{
    if (!PDa && !SDa)
        return PC::kNichts;
    // The count of the last check for all programs; 0 after a check of one program.
    const PC::Contributor* c = PC::find(PDa ? PC::SchaltprogrammeIntervall : PC::SchaltprogrammeSchritt);
    return c ? missingOf(*c, PrintChoice::allReleased()) : PC::kNichts;
}

namespace {

// The interval form counts only for plans of the 48 family.
bool intervalData(PrintChoice p)
{
    return Ist_KSL48A_Plan() && presentOf(PC::SchaltprogrammeIntervall, p);
}

bool stepData(PrintChoice p) { return presentOf(PC::SchaltprogrammeSchritt, p); }

} // namespace

// SDa enters only through ND: without data in either form ND stops the print. The step
// printout, which counts programs from 0, is told the program as every printout is; the
// transition programs take a path of their own. 1 when printed.
int TPrintDispatch::DEAProg(PrintChoice P, int ND, bool PDa, bool /*SDa*/, bool /*bUebergangsprogramm*/)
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
    printNumbered(printer(), [&](IPrinter& printer) { c->print(printer, P); }, wholeCopies(), inPlaceCopies());
    return 1;
}

namespace {

void printSwitchPrograms(TPrintDispatch& h, QObject* sender, const std::array<QAction*, 12>& items, int typ)
{
    if (!PC::has(PC::SchaltprogrammeIntervall) && !PC::has(PC::SchaltprogrammeSchritt)) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    const PrintChoice p = programOf(sender, items);
    h.DSetTyp(typ);
    bool pDa = intervalData(p);
    bool sDa = stepData(p);
    // Programs without data are counted only when all of them are printed.
    const int nd = p.isAllReleased() ? h.EAWasDa(pDa, sDa) : (pDa || sDa ? 0 : PC::kNichts);
    if (h.Busy(true))
        return;
    h.DInit();
    pDa = intervalData(p);
    sDa = stepData(p);
    h.DEAProg(p, nd, pDa, sDa, typ == 104);
}

} // namespace

void TPrintDispatch::DEin1Click(QObject* Sender) { printSwitchPrograms(*this, Sender, m_menu.DEinItems, 101); }
void TPrintDispatch::D1Aus1Click(QObject* Sender) { printSwitchPrograms(*this, Sender, m_menu.DAus1Items, 102); }
void TPrintDispatch::D1Aus2Click(QObject* Sender) { printSwitchPrograms(*this, Sender, m_menu.DAus2Items, 103); }
namespace {

// The transition programs are stored in the interval form alone, whatever the controller type:
// every entry of theirs prints them with the interval printout, the chosen ones in one job,
// each program on pages of its own.
void printTransitionPrograms(TPrintDispatch& h, const std::vector<PrintChoice>& programs)
{
    const PC::Contributor* c = PC::find(PC::SchaltprogrammeIntervall);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    h.DSetTyp(104);
    std::vector<PrintChoice> present;
    for (PrintChoice p : programs) {
        if (missingOf(*c, p) <= 12)
            present.push_back(p);
    }
    if (present.empty()) {
        sayNothingToPrint();
        return;
    }
    if (h.Busy(true))
        return;
    h.DInit();
    if (!h.DDialog(true))
        return;
    h.setCopiesOf(*c);
    printNumbered(h.printer(), [&](IPrinter& printer) {
        bool first = true;
        for (PrintChoice p : present) {
            if (!first)
                printer.newPage();
            c->print(printer, p);
            first = false;
        }
    }, h.wholeCopies(), h.inPlaceCopies());
}

std::vector<PrintChoice> allTransitionPrograms()
{
    std::vector<PrintChoice> all;
    for (int i = 1; i <= 12; ++i)
        all.push_back(PrintChoice::program(i));
    return all;
}

} // namespace

void TPrintDispatch::DUeberProgClick(QObject* Sender)
{
    const PrintChoice p = programOf(Sender, m_menu.DUeberProgItems);
    printTransitionPrograms(*this, p.isAllReleased() ? allTransitionPrograms() : std::vector<PrintChoice>{p});
}

void TPrintDispatch::DUeberProgAlleClick() { printTransitionPrograms(*this, allTransitionPrograms()); }

// ---- Alles Drucken ----

namespace {

// The print job of "Alles Drucken": every printed part after the first starts a new page.
class AllParts {
public:
    AllParts(IPrinter& printer, const TPrintDispatch& dispatch) : m_printer(printer), m_dispatch(dispatch) {}

    void print(const QString& key, PrintChoice what)
    {
        const PC::Contributor* c = PC::find(key);
        if (!c || !c->print)
            return;
        if (m_printed)
            m_printer.newPage();
        m_dispatch.setCopiesOf(*c);
        c->print(m_printer, what);
        m_printed = true;
    }
    bool& printed() { return m_printed; }

private:
    IPrinter& m_printer;
    const TPrintDispatch& m_dispatch;
    bool m_printed = false;
};

// The printer of "Alles Drucken" while it runs, for its switch-program parts.
IPrinter* g_allJob = nullptr;

} // namespace

namespace {

// The entry is offered in "PC-Daten": enabled and shown, and so is every submenu on the way
// to it.
bool offered(const QAction* entry, const QMenu* top)
{
    if (!entry->isEnabled() || !entry->isVisible())
        return false;
    for (QObject* o : entry->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu)
            continue;
        return menu == top || offered(menu->menuAction(), top);
    }
    return false;
}

// A further part of "Alles Drucken": the entry of the print menu that prints it alone, its
// printout and the data check that entry makes.
struct FurtherPart {
    AllesTeil teil;
    QAction* TPrintMenu::*entry;
    const QString* key;
    PrintChoice what;
    Check check;
    bool (*own)() = nullptr;
    const QString* vtrKey = nullptr; // the VTR family's printout, where it has one of its own
};

const FurtherPart kFurtherParts[] = {
    {AllesTeil::Programmfreigabe, &TPrintMenu::DProgrammfreigabe, &PC::Programmfreigabe, {}, Check::None},
    {AllesTeil::MaxGruen, &TPrintMenu::DMaxGrn, &PC::MaxGruen, {}, Check::None},
    {AllesTeil::AutoUmlauf, &TPrintMenu::DAutoUmlauf, &PC::AutoUmlauf, {}, Check::Contributor},
    {AllesTeil::Planautomatik, &TPrintMenu::DPlanautoAlle, &PC::Signalzeitenplanautomatik, PrintChoice::allReleased(),
     Check::Contributor},
    {AllesTeil::Uebergangsprogramme, &TPrintMenu::DUeberProgAlle, &PC::SchaltprogrammeIntervall, {}, Check::Contributor},
    {AllesTeil::GrueneWelle, &TPrintMenu::DGrueneWelle, &PC::GrueneWelle, {}, Check::None},
    {AllesTeil::Anlagenfunktionen, &TPrintMenu::DAnlagenfunktionen, &PC::Anlagenfunktionen, {}, Check::None},
    {AllesTeil::ZuordnungMelder, &TPrintMenu::DZuAnfAlle, &PC::ZuordnungMelder, PrintChoice::allReleased(), Check::None},
    {AllesTeil::AutoMelder, &TPrintMenu::DAutoMeldervorsp, &PC::AutoMelder, {}, Check::None},
    {AllesTeil::VorgespAnfLoeschen, &TPrintMenu::DVorgespLoeschen, &PC::VorgespAnfLoeschen, {}, Check::Own, vorgespDa},
    {AllesTeil::VerknuepfteAnf, &TPrintMenu::DSFVerknuepfteAnfBeiGruenLoeschen, &PC::VerknuepfteAnfBeiGruenLoeschen, {},
     Check::None},
    {AllesTeil::AnfUnterdruecken, &TPrintMenu::DSFAnforderungenUnterdruecken, &PC::AnforderungenUnterdruecken, {},
     Check::Contributor},
    {AllesTeil::Daueranforderungen, &TPrintMenu::DSFDaueranforderungensetzen, &PC::Daueranforderungen, {},
     Check::Contributor},
    {AllesTeil::MaxGruenDehnpunkt1, &TPrintMenu::DSFMaxGruenschaltenDehnpunkt1, &PC::MaxGruenDehnpunkt1, {},
     Check::Contributor},
    {AllesTeil::MaxGruenDehnpunkt2, &TPrintMenu::DSFMaxGruenschaltenDehnpunkt2, &PC::MaxGruenDehnpunkt2, {},
     Check::Contributor},
    {AllesTeil::Meldereingaenge, &TPrintMenu::DSFMeldereingaengesetzen, &PC::Meldereingaenge, {}, Check::Contributor},
    {AllesTeil::ProgrammwechselStandard, &TPrintMenu::DrPWechselAnf, &PC::PwD, {}, Check::Own, pwDa, &PC::PwD_VTR},
    {AllesTeil::ProgrammwechselErweitert, &TPrintMenu::DSVPWechselErweitert, &PC::PwDErweitert, {}, Check::Contributor},
    {AllesTeil::DehnenVorzeitigBeenden, &TPrintMenu::DruckDVB, &PC::DvAb, {}, Check::Own, dvbDa},
    {AllesTeil::AllrotVorrang, &TPrintMenu::DruckAllVor, &PC::AllVor, {}, Check::Own, allVorDa},
    {AllesTeil::ZuordnungslisteKSL12, &TPrintMenu::DrZu12, &PC::Zu12, {}, Check::None},
    {AllesTeil::RangierteAusgaenge, &TPrintMenu::DRangier, &PC::Rangier, {}, Check::Own, rangierDa},
    {AllesTeil::Dehnzeit1, &TPrintMenu::DPDehnzeit1, &PC::Dehnzeit1, {}, Check::Contributor},
    {AllesTeil::Dehnzeit2, &TPrintMenu::DPDehnzeit2, &PC::Dehnzeit2, {}, Check::Contributor},
    {AllesTeil::ParameterlistenOptionen, &TPrintMenu::DPOptionen, &PC::OptionenParameterlisten, {}, Check::Contributor},
};
static_assert(std::size(kFurtherParts) == size_t(AllesTeil::Anzahl), "every further part has its tick");

const QString& keyOf(const FurtherPart& p) { return p.vtrKey && Ist_VTR() ? *p.vtrKey : *p.key; }

// What a further part prints: the choices of its printout, none when the set holds nothing
// of it.
std::vector<PrintChoice> furtherChoices(const FurtherPart& p)
{
    const PC::Contributor* c = PC::find(keyOf(p));
    if (!c || !c->print)
        return {};
    if (p.teil == AllesTeil::Uebergangsprogramme) {
        std::vector<PrintChoice> present;
        for (int i = 1; i <= 12; ++i) {
            if (missingOf(*c, PrintChoice::program(i)) <= 12)
                present.push_back(PrintChoice::program(i));
        }
        return present;
    }
    switch (p.check) {
    case Check::None:
        return {p.what};
    case Check::Contributor:
        return missingOf(*c, p.what) <= 12 ? std::vector<PrintChoice>{p.what} : std::vector<PrintChoice>{};
    case Check::Own:
        return p.own() ? std::vector<PrintChoice>{p.what} : std::vector<PrintChoice>{};
    }
    return {};
}

} // namespace

void TPrintDispatch::AllesDruckenEAP(bool& Gedruckt)
{
    if (!g_allJob)
        return;
    const QString key = intervalData(PrintChoice::allReleased())   ? PC::SchaltprogrammeIntervall
                        : stepData(PrintChoice::allReleased()) ? PC::SchaltprogrammeSchritt
                                                  : QString();
    const PC::Contributor* c = key.isEmpty() ? nullptr : PC::find(key);
    if (!c)
        return;
    if (Gedruckt)
        g_allJob->newPage();
    setCopiesOf(*c);
    c->print(*g_allJob, PrintChoice::allReleased());
    Gedruckt = true;
}

void TPrintDispatch::DAllesDruckenClick()
{
    // What the type documents is what the print menu offers now, by the rule the tree shows
    // the editors by; each part then prints where the set holds it and its tick asks for it.
    SetDruckMenu();
    DruckAusPCClick();
    const auto menuHas = [this](QAction* entry) { return offered(entry, m_menu.DruckAusPC); };
    const bool rotUeber = Ist_VTR() || AGD.ATyp == ATypKSL3900;
    const bool kommentar = menuHas(m_menu.DKommentar) && presentOf(PC::Kommentar, {}) && DruckKommentar;
    const bool gruppendaten =
        menuHas(m_menu.DGrpDatAlle) && presentOf(PC::Gruppendaten, PrintChoice::allReleased()) && DruckGruppendaten;
    const bool signalzeiten =
        menuHas(m_menu.DMinAlle) && presentOf(PC::Signalzeiten, PrintChoice::allReleased()) && DruckSignalzeiten;
    const bool zusatz =
        menuHas(m_menu.DSchaltpunkteDB) && presentOf(PC::SchaltpunkteDunkelBlinken, {}) && DruckZusatzSchalt;
    const bool zuordnung = menuHas(m_menu.DUeberZuordnung) && presentOf(PC::ZuordnungUebergang, {});
    // The computation is run again first, silently, whenever its printout is offered.
    const bool berechnung =
        menuHas(m_menu.DBerechnung) && presentOf(PC::Zwischenzeitberechnung, {}) && DruckBerechnung;
    bool schaltprogramme = false;
    const struct {
        int typ;
        bool setting;
    } kinds[] = {{101, DruckEinschProgs && menuHas(m_menu.DEinAlle)},
                 {102, DruckGezAusProgs && menuHas(m_menu.DAus1Alle)},
                 {103, DruckStoerAusProgs && menuHas(m_menu.DAus2Alle)}};
    for (const auto& k : kinds) {
        DSetTyp(k.typ);
        const bool da = intervalData(PrintChoice::allReleased()) || stepData(PrintChoice::allReleased());
        schaltprogramme = (da && k.setting) || schaltprogramme;
    }
    const bool feind = (menuHas(m_menu.DGrvAlle) || menuHas(m_menu.DGrnverriegelungen2))
                       && presentOf(PC::Verriegelungsmatrix, PrintChoice::allReleased()) && DruckFeind;
    const bool zwiMatrix = (menuHas(m_menu.DZwiAlle) || menuHas(m_menu.DZwischenzeiten2))
                           && presentOf(PC::Zwischenzeitmatrix, PrintChoice::allReleased()) && DruckZwiZtMatrix;
    const bool wochenplan = SCH_ERW.WoPlan[0] != 0;
    const bool signalgeber = menuHas(m_menu.DSignalgeber) && DruckAnzahlSignalgeber;
    const bool ueberwachungen = menuHas(m_menu.DSignalsicherung) && DruckUeberwachungen
                                && (rotUeber || Ist_KSL48A_Plan());
    const bool erwSchalt = menuHas(m_menu.DErwSchalt) && wochenplan && DruckErwSchalt;
    const bool ausstattung = menuHas(m_menu.DSignalgeberausstattung) && DruckSignalgeberausstattung;
    const bool lageplan = menuHas(m_menu.DLageplan) && presentOf(PC::Lageplan, {});
    const bool aktiveGruppen = menuHas(m_menu.DAktiveGruppen);
    const bool gruenBlinken = menuHas(m_menu.DGruenBlinken) && presentOf(PC::GruenBlinken, {});
    const bool abnahme = menuHas(m_menu.DAbnahmeprotokoll) && DruckAbnahmeprotokoll;
    // The further parts the print menu offers, each with what the set holds of it.
    std::vector<std::pair<const FurtherPart*, std::vector<PrintChoice>>> further;
    for (const FurtherPart& p : kFurtherParts) {
        if (!DruckAllesTeil(p.teil) || !offered(m_menu.*p.entry, m_menu.DruckAusPC))
            continue;
        if (p.teil == AllesTeil::Uebergangsprogramme)
            DSetTyp(104);
        std::vector<PrintChoice> choices = furtherChoices(p);
        if (!choices.empty())
            further.emplace_back(&p, std::move(choices));
    }
    if (!kommentar && !gruppendaten && !signalzeiten && !zusatz && !zuordnung && !berechnung && !schaltprogramme
        && !feind && !zwiMatrix && !signalgeber && !ueberwachungen && !erwSchalt && !ausstattung && further.empty()) {
        sayNothingToPrint();
        return;
    }
    if (Busy(true))
        return;
    if (!DDialog(true))
        return;

    const auto printParts = [&](IPrinter& target) {
        AllParts parts(target, *this);
        g_allJob = &target;
        struct Clear {
            ~Clear() { g_allJob = nullptr; }
        } clear;
        if (kommentar)
            parts.print(PC::Kommentar, {});
        if (lageplan)
            parts.print(PC::Lageplan, {});
        if (aktiveGruppen)
            parts.print(PC::AktiveGruppen, {});
        if (feind)
            parts.print(PC::Verriegelungsmatrix, PrintChoice::allReleased());
        if (berechnung)
            parts.print(PC::Zwischenzeitberechnung, {});
        if (zwiMatrix)
            parts.print(PC::Zwischenzeitmatrix, PrintChoice::allReleased());
        if (gruenBlinken)
            parts.print(PC::GruenBlinken, {});
        if (signalzeiten)
            parts.print(PC::Signalzeiten,
                        PrintChoice::allReleased().plans(DruckMaxSignalzeiten ? PlanKind::Both : PlanKind::Minimum));
        if (zuordnung)
            parts.print(PC::ZuordnungUebergang, {});
        if (gruppendaten)
            parts.print(PC::Gruppendaten, PrintChoice::allReleased());
        if (erwSchalt)
            parts.print(PC::WochenautomatikDCF, {});
        for (const auto& k : kinds) {
            if (!k.setting)
                continue;
            DSetTyp(k.typ);
            AllesDruckenEAP(parts.printed());
        }
        if (zusatz)
            parts.print(PC::SchaltpunkteDunkelBlinken, {});
        if (ueberwachungen)
            parts.print(rotUeber ? PC::RotUeber : PC::Ueberwachung, {});
        if (signalgeber)
            parts.print(PC::SignalgeberVTR, {});
        if (ausstattung)
            parts.print(PC::Signalgeberausstattung, {});
        for (const auto& [part, choices] : further) {
            if (part->teil == AllesTeil::Uebergangsprogramme)
                DSetTyp(104);
            for (PrintChoice what : choices)
                parts.print(keyOf(*part), what);
        }
        if (abnahme)
            parts.print(PC::Abnahmeprotokoll, {});
    };
    printNumbered(printer(), printParts, wholeCopies(), inPlaceCopies());
}

void TPrintDispatch::DKonfigClick()
{
    auto* options = dynamic_cast<TEinstellDruck*>(EO::window(EO::FEinstellDruck));
    if (!options) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    options->SetRufeDrucken();
    m_main.FEinstellDruckClick();
}

// ---- The error list ----

void TPrintDispatch::DFehlerlisteClick()
{
    const PC::Contributor* c = PC::find(PC::Fehlerliste);
    if (!c) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    // Its check builds the list over the whole data set.
    if (missingOf(*c, {}) > 12) {
        TMsgBox::ShowMessageBox(11793, 1004, MbIconError);
        return;
    }
    m_main.AlleKnotenoeffnen2();
    if (DruckVorschau != 0)
        m_main.FFehlerHinweiseClick();
    else
        DruckFehlerliste();
}

void TPrintDispatch::DruckFehlerliste()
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
        printOwn(*c, printer(), {});
        return;
    }
    printNumbered(printer(), [&](IPrinter& printer) { c->print(printer, {}); }, wholeCopies(), inPlaceCopies());
}

// ---- Printable objects ----

void TPrintDispatch::Drucken(IDrucken* p)
{
    if (!p || Busy(true))
        return;
    DInit();
    // A printout with a name of its own is proposed under it, in the folder of the last PDF
    // file; the data set's printouts go on where they were.
    QPrinter& pr = printer();
    const QString name = p->dokumentName();
    const QString vorher = pr.outputFileName();
    const bool eigeneDatei = !name.isEmpty() && pr.outputFormat() == QPrinter::PdfFormat && !vorher.isEmpty();
    if (eigeneDatei)
        pr.setOutputFileName(QFileInfo(vorher).dir().filePath(name + QStringLiteral(".pdf")));
    struct Zurueck {
        QPrinter& printer;
        QString datei;
        bool an;
        ~Zurueck()
        {
            if (an)
                printer.setOutputFileName(datei);
        }
    } zurueck{pr, vorher, eigeneDatei};
    if (!DDialog(true, name))
        return;
    p->SetKopieen(m_collate, m_copies);
    PrintJob job(printer());
    p->Drucken(job.printer());
    job.end();
}

QPrinter* TPrintDispatch::programPrinter() { return &printer(); }

IPrintService::DruckAktiv TPrintDispatch::druckAktiv() const { return m_aktiv; }

void TPrintDispatch::setDruckAktiv(DruckAktiv aktiv) { m_aktiv = aktiv; }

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

void TPrintDispatch::EinzelausdruckClick()
{
    if (linkThere())
        HauptOpeners::openWindow(m_main, EO::FEinzelDr, HauptOpeners::ShowWay::ShowOnly);
}

void TPrintDispatch::DruckSollStClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(1, 0);
}

void TPrintDispatch::DruckStSeitenClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(4, 0);
}

void TPrintDispatch::DruckPWSeitenClick()
{
    if (linkThere())
        PrintRequests::DruckSenden(8, 0);
}

void TPrintDispatch::DruckIsteinStClick()
{
    if (!linkThere() || m_aktiv.ist)
        return;
    m_aktiv.ist = true;
    if (NoComSteu)
        return;
    PrintRequests::DruckSenden(2, 0);
    m_main.SetECStatus();
}

void TPrintDispatch::DruckIstausStClick()
{
    if (!linkThere() || !m_aktiv.ist)
        return;
    m_aktiv.ist = false;
    if (NoComSteu)
        return;
    PrintRequests::DruckSenden(3, 0);
    m_main.SetECStatus();
}

void TPrintDispatch::DruckStZeileinClick()
{
    if (!linkThere())
        return;
    m_aktiv.stoer = true;
    PrintRequests::DruckSenden(5, 0);
    m_main.SetECStatus();
}

void TPrintDispatch::DruckStZeilausClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(6, 0);
    m_aktiv.stoer = false;
    m_main.SetECStatus();
}

void TPrintDispatch::DruckPWZeileinClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(9, 0);
    m_aktiv.pw = true;
    m_main.SetECStatus();
}

void TPrintDispatch::DruckPWZeilausClick()
{
    if (!linkThere())
        return;
    PrintRequests::DruckSenden(10, 0);
    m_aktiv.pw = false;
    m_main.SetECStatus();
}

void TPrintDispatch::DruckAusPCClick()
{
    const bool lists = TypHat::Parameterlisten();
    m_menu.DPDehnzeit1->setEnabled(lists && PC::has(PC::Dehnzeit1));
    m_menu.DPDehnzeit2->setEnabled(lists && PC::has(PC::Dehnzeit2));
}

// ---- The menu and the choices of the individual maximum plans ----

namespace {

// Hands the choices of the dialog for individual maximum plans to the plan editor and lets
// the print dispatch print them.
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
            FormHaupt->Druck().IndMaxSignalPrint();
        else
            HauptOpeners::sayNotAvailable();
    }

private:
    static EO::IIndMaxSignalChoices* choices() { return EO::windowAs<EO::IIndMaxSignalChoices>(EO::FPhasenplan); }
};

TIndMaxSignalTarget g_indMaxTarget;

} // namespace

void TPrintDispatch::buildMenu(QMenuBar* bar) { m_menu.build(bar); }

void TPrintDispatch::showSpecialMaskEntries()
{
    m_menu.DSFDaueranforderungensetzen->setVisible(VGGTest());
    m_menu.DSFMaxGruenschaltenDehnpunkt1->setVisible(VGGTest());
    m_menu.DSFMaxGruenschaltenDehnpunkt2->setVisible(VGGTest());
    m_menu.DSFMeldereingaengesetzen->setVisible(VGGTest());
    m_menu.DSFAnforderungenUnterdruecken->setVisible(VGG74());
    m_menu.DSVPWechselErweitert->setVisible(VGG73());
}

void TPrintDispatch::showAcceptanceProtocol(bool german)
{
    m_menu.DAbnahmeprotokollLinie->setVisible(german);
    m_menu.DAbnahmeprotokoll->setVisible(german);
}

void TPrintDispatch::connectMenu()
{
    setIndMaxSignalPrint(&g_indMaxTarget);
    // The print options dialog opened by "Konfigurieren" prints everything on its OK.
    TEinstellDruck::setAllesDrucken([] {
        if (FormHaupt)
            FormHaupt->Druck().DAllesDruckenClick();
    });

    const auto on = [this](QAction* a, void (TPrintDispatch::*handler)()) {
        QObject::connect(a, &QAction::triggered, &m_main, [this, handler] { (this->*handler)(); });
    };
    const auto family = [this](const std::array<QAction*, 12>& items, std::initializer_list<QAction*> more,
                               void (TPrintDispatch::*handler)(QObject*)) {
        for (QAction* a : items)
            QObject::connect(a, &QAction::triggered, &m_main, [this, handler, a] { (this->*handler)(a); });
        for (QAction* a : more)
            QObject::connect(a, &QAction::triggered, &m_main, [this, handler, a] { (this->*handler)(a); });
    };

    on(m_menu.DKommentar, &TPrintDispatch::DKommentarClick);
    on(m_menu.DLageplan, &TPrintDispatch::DLageplanClick);
    on(m_menu.DProgrammfreigabe, &TPrintDispatch::DProgrammfreigabeClick);
    on(m_menu.DAktiveGruppen, &TPrintDispatch::DAktiveGruppenClick);
    family(m_menu.DGrpDatItems, {m_menu.DGrpDatAlle}, &TPrintDispatch::DGrpDat1Click);
    on(m_menu.DGruenBlinken, &TPrintDispatch::DGruenBlinkenClick);
    on(m_menu.DMaxGrn, &TPrintDispatch::DMaxGrnClick);
    family(m_menu.DGrvItems, {m_menu.DGrvAlle, m_menu.DGrnverriegelungen2}, &TPrintDispatch::Grnverriegelungen1Click);
    on(m_menu.DBerechnung, &TPrintDispatch::DBerechnungClick);
    family(m_menu.DZwiItems, {m_menu.DZwiAlle, m_menu.DZwischenzeiten2}, &TPrintDispatch::DZwi1Click);
    on(m_menu.DAutoUmlauf, &TPrintDispatch::DAutoUmlaufClick);
    family(m_menu.DPlanautoItems, {m_menu.DPlanautoAlle}, &TPrintDispatch::DPlanauto1Click);
    family(m_menu.DMinItems, {m_menu.DMinAlle}, &TPrintDispatch::DMin1Click);
    family(m_menu.DMaxItems, {m_menu.DMaxAlle}, &TPrintDispatch::DMin1Click);
    family(m_menu.DBeideItems, {m_menu.DBeideAlle}, &TPrintDispatch::DMin1Click);
    on(m_menu.IndMaxSignal, &TPrintDispatch::IndMaxSignalClick);
    on(m_menu.DSchaltpunkteDB, &TPrintDispatch::DSchaltpunkteDBClick);
    family(m_menu.DEinItems, {m_menu.DEinAlle}, &TPrintDispatch::DEin1Click);
    family(m_menu.DAus1Items, {m_menu.DAus1Alle}, &TPrintDispatch::D1Aus1Click);
    family(m_menu.DAus2Items, {m_menu.DAus2Alle}, &TPrintDispatch::D1Aus2Click);
    family(m_menu.DUeberProgItems, {}, &TPrintDispatch::DUeberProgClick);
    on(m_menu.DUeberProgAlle, &TPrintDispatch::DUeberProgAlleClick);
    on(m_menu.DUeberZuordnung, &TPrintDispatch::DUeberZuordnungClick);
    on(m_menu.DSignalgeber, &TPrintDispatch::DSignalgeberClick);
    on(m_menu.DSignalgeberausstattung, &TPrintDispatch::DSignalgeberausstattungClick);
    on(m_menu.DSignalsicherung, &TPrintDispatch::DSignalsicherungClick);
    on(m_menu.DGrueneWelle, &TPrintDispatch::DGrueneWelleClick);
    on(m_menu.DErwSchalt, &TPrintDispatch::DErwSchaltClick);
    on(m_menu.DAnlagenfunktionen, &TPrintDispatch::DAnlagenfunktionenClick);
    family(m_menu.DZuAnfItems, {m_menu.DZuAnfAlle}, &TPrintDispatch::DZuAnf1Click);
    on(m_menu.DAutoMeldervorsp, &TPrintDispatch::DAutoMeldervorspClick);
    on(m_menu.DVorgespLoeschen, &TPrintDispatch::DVorgespLoeschenClick);
    on(m_menu.DSFVerknuepfteAnfBeiGruenLoeschen, &TPrintDispatch::DSFVerknuepfteAnfBeiGruenLoeschenClick);
    on(m_menu.DSFAnforderungenUnterdruecken, &TPrintDispatch::DSFAnforderungenUnterdrueckenClick);
    on(m_menu.DSFDaueranforderungensetzen, &TPrintDispatch::DSFDaueranforderungensetzenClick);
    on(m_menu.DSFMaxGruenschaltenDehnpunkt1, &TPrintDispatch::DSFMaxGruenschaltenDehnpunkt1Click);
    on(m_menu.DSFMaxGruenschaltenDehnpunkt2, &TPrintDispatch::DSFMaxGruenschaltenDehnpunkt2Click);
    on(m_menu.DSFMeldereingaengesetzen, &TPrintDispatch::DSFMeldereingaengesetzenClick);
    on(m_menu.DrPWechselAnf, &TPrintDispatch::DrPWechselAnfClick);
    on(m_menu.DSVPWechselErweitert, &TPrintDispatch::DSVPWechselErweitertClick);
    on(m_menu.DruckDVB, &TPrintDispatch::DruckDVBClick);
    on(m_menu.DruckAllVor, &TPrintDispatch::DruckAllVorClick);
    on(m_menu.DrZu12, &TPrintDispatch::DrZu12Click);
    on(m_menu.DRangier, &TPrintDispatch::DRangierClick);
    on(m_menu.DPDehnzeit1, &TPrintDispatch::DPDehnzeit1Click);
    on(m_menu.DPDehnzeit2, &TPrintDispatch::DPDehnzeit2Click);
    on(m_menu.DPOptionen, &TPrintDispatch::DPOptionenClick);
    on(m_menu.DAbnahmeprotokoll, &TPrintDispatch::DAbnahmeprotokollClick);
    on(m_menu.DAllesDruckenStart, &TPrintDispatch::DAllesDruckenClick);
    on(m_menu.DKonfig, &TPrintDispatch::DKonfigClick);
    on(m_menu.DFehlerliste, &TPrintDispatch::DFehlerlisteClick);
    on(m_menu.DruckerEinrichten, &TPrintDispatch::DruckerEinrichtenClick);
    on(m_menu.Einzelausdruck, &TPrintDispatch::EinzelausdruckClick);
    on(m_menu.DruckSollSt, &TPrintDispatch::DruckSollStClick);
    on(m_menu.DruckStSeiten, &TPrintDispatch::DruckStSeitenClick);
    on(m_menu.DruckPWSeiten, &TPrintDispatch::DruckPWSeitenClick);
    on(m_menu.DruckIsteinSt, &TPrintDispatch::DruckIsteinStClick);
    on(m_menu.DruckIstausSt, &TPrintDispatch::DruckIstausStClick);
    on(m_menu.DruckStZeilein, &TPrintDispatch::DruckStZeileinClick);
    on(m_menu.DruckStZeilaus, &TPrintDispatch::DruckStZeilausClick);
    on(m_menu.DruckPWZeilein, &TPrintDispatch::DruckPWZeileinClick);
    on(m_menu.DruckPWZeilaus, &TPrintDispatch::DruckPWZeilausClick);
    QObject::connect(m_menu.DruckAusPC, &QMenu::aboutToShow, &m_main, [this] { DruckAusPCClick(); });
}

// ---- The menu's states ----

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

void TPrintDispatch::SetDruckMenu()
{
    const bool linkFree = !IOAktiv && !NoComSteu && !ComSteuAktiv;
    const bool zwischenGleich = ZwischenGleich();
    const int limit = GetProgTypLimit();
    const bool vtrStation = UstNum == 1;
    const bool planningOnly = AGD.ATyp == ATypNurPlanung;

    // ---- Table A: print requests to the controller ----
    // They travel over the link; without it they are not available and say so.
    const bool link = PrintRequests::installed();
    const bool noMode = !m_aktiv.ist && !m_aktiv.stoer && !m_aktiv.pw;
    m_menu.DruckSteuer->menuAction()->setEnabled(linkFree && !planningOnly && !vtrStation);
    m_menu.DruckSteuer->setToolTipsVisible(!link);
    const auto request = [link](QAction* entry, bool enabled) {
        entry->setEnabled(enabled && link);
        entry->setToolTip(link ? QString() : LoadStr(14950));
    };
    request(m_menu.Einzelausdruck, linkFree && noMode && EO::has(EO::FEinzelDr));
    request(m_menu.DruckSollSt, linkFree && noMode);
    request(m_menu.DruckStSeiten, linkFree && noMode);
    request(m_menu.DruckPWSeiten, linkFree && noMode);
    request(m_menu.DruckIsteinSt, linkFree && noMode);
    request(m_menu.DruckIstausSt, linkFree && !m_aktiv.stoer && !m_aktiv.pw);
    request(m_menu.DruckStZeilein, linkFree && noMode);
    request(m_menu.DruckStZeilaus, linkFree && !m_aktiv.ist && !m_aktiv.pw);
    request(m_menu.DruckPWZeilein, linkFree && noMode);
    request(m_menu.DruckPWZeilaus, linkFree && !m_aktiv.ist && !m_aktiv.stoer);

    // ---- Table B: printouts from the PC ----
    // A printout is offered where the type holds its part, by the rule the tree shows the
    // part's editor by, and where the set holds what it needs.
    m_menu.DruckAusPC->menuAction()->setEnabled(!EditAktiv);
    offer(m_menu.DBerechnung, zwischenGleich && AD.ZwiBer, PC::Zwischenzeitberechnung);
    offer(m_menu.DMaxGrn, TypHat::MaxGruenzeiten(), PC::MaxGruen);
    m_menu.DPlanauto->menuAction()->setEnabled(TypHat::Signalzeitenplanautomatik());
    m_menu.DSignalzeiten->menuAction()->setEnabled(GetProgFrei() > 0);
    m_menu.DrAusSt->menuAction()->setEnabled(TypHat::StoerAusschaltprogramme());
    offer(m_menu.DSignalgeber, TypHat::SignalgeberVTR(), PC::SignalgeberVTR);
    offer(m_menu.DSignalsicherung, TypHat::RotlampenUeberwachung() || TypHat::Signalsicherung(),
          Ist_VTR() || AGD.ATyp == ATypKSL3900 ? PC::RotUeber : PC::Ueberwachung);
    offer(m_menu.DGrueneWelle, TypHat::FunkuhrGrueneWelle(), PC::GrueneWelle);
    offer(m_menu.DAktiveGruppen, TypHat::AktiveGruppen(), PC::AktiveGruppen);
    m_menu.DSondermasken->menuAction()->setEnabled(TypHat::Steuerung());
    offer(m_menu.DAutoMeldervorsp, TypHat::Steuerung(), PC::AutoMelder);
    m_menu.DZuordnungAnfEin->menuAction()->setEnabled(TypHat::Steuerung());
    offer(m_menu.DrPWechselAnf, TypHat::Steuerung(), Ist_VTR() ? PC::PwD_VTR : PC::PwD);
    m_menu.DSVorrang->menuAction()->setEnabled(TypHat::DehnenVorzeitigBeenden() || TypHat::AllrotVorrang());
    offer(m_menu.DruckDVB, TypHat::DehnenVorzeitigBeenden(), PC::DvAb);
    offer(m_menu.DVorgespLoeschen, TypHat::VorgespAnfLoeschen(), PC::VorgespAnfLoeschen);
    offer(m_menu.DruckAllVor, TypHat::AllrotVorrang(), PC::AllVor);
    // The assignment list is asked only for the types that may deviate from one to one.
    offer(m_menu.DrZu12,
          TypHat::GruppenzuordnungslisteKSL12()
              && (AGD.ATyp == ATypKSL12MasterSlave || !HauptOpeners::groupAssignmentOneToOne()),
          PC::Zu12);
    offer(m_menu.DRangier, TypHat::AusgaengeVerwalten(), PC::Rangier);
    offer(m_menu.DAnlagenfunktionen, TypHat::Anlagenfunktionen(), PC::Anlagenfunktionen);
    offer(m_menu.DProgrammfreigabe, true, PC::Programmfreigabe);
    offer(m_menu.DErwSchalt, TypHat::WochenautomatikErweitert(), PC::WochenautomatikDCF);
    offer(m_menu.DSignalgeberausstattung, m_main.pDatabase->SignalgeberausstattungDatenVorhanden(),
          PC::Signalgeberausstattung);
    offer(m_menu.DGruenBlinken, TypHat::GruenBlinken(), PC::GruenBlinken);
    m_menu.DUebergangsprogramme->menuAction()->setEnabled(TypHat::Uebergangsprogramme());
    offer(m_menu.DUeberProgAlle, TypHat::Uebergangsprogramme(), PC::SchaltprogrammeIntervall);
    offer(m_menu.DUeberZuordnung, TypHat::Uebergangsprogramme(), PC::ZuordnungUebergang);
    offer(m_menu.DSFVerknuepfteAnfBeiGruenLoeschen, TypHat::VerknuepfteAnfBeiGruenLoeschen(),
          PC::VerknuepfteAnfBeiGruenLoeschen);
    offer(m_menu.DSFAnforderungenUnterdruecken, TypHat::AnforderungenUnterdruecken(), PC::AnforderungenUnterdruecken);
    offer(m_menu.DSFDaueranforderungensetzen, TypHat::Testmasken(), PC::Daueranforderungen);
    offer(m_menu.DSFMaxGruenschaltenDehnpunkt1, TypHat::Testmasken(), PC::MaxGruenDehnpunkt1);
    offer(m_menu.DSFMaxGruenschaltenDehnpunkt2, TypHat::Testmasken(), PC::MaxGruenDehnpunkt2);
    offer(m_menu.DSFMeldereingaengesetzen, TypHat::Testmasken(), PC::Meldereingaenge);
    offer(m_menu.DSVPWechselErweitert, TypHat::ProgrammwechselErweitert(), PC::PwDErweitert);
    m_menu.DParameterlisten->menuAction()->setEnabled(TypHat::Parameterlisten());
    // The two extension-time lists get their state when "PC-Daten" opens.
    offer(m_menu.DPOptionen, TypHat::Parameterlisten(), PC::OptionenParameterlisten);

    // The parts every type holds: offered when their printout is there.
    offer(m_menu.DKommentar, true, PC::Kommentar);
    offer(m_menu.DLageplan, true, PC::Lageplan);
    offer(m_menu.DAutoUmlauf, true, PC::AutoUmlauf);
    // The plan editor keeps the choices of the individual maximum plans; the entry's dialog
    // makes it when it hands the choices over, so the entry does not wait for it.
    offer(m_menu.IndMaxSignal, EO::has(EO::FPhasenplan), PC::IndMaxSignal);
    offer(m_menu.DSchaltpunkteDB, true, PC::SchaltpunkteDunkelBlinken);
    offer(m_menu.DAbnahmeprotokoll, true, PC::Abnahmeprotokoll);
    offer(m_menu.DFehlerliste, true, PC::Fehlerliste);
    const QString allParts[] = {PC::Kommentar, PC::Verriegelungsmatrix, PC::Zwischenzeitberechnung,
                                PC::Zwischenzeitmatrix, PC::GruenBlinken, PC::Signalzeiten, PC::ZuordnungUebergang,
                                PC::Gruppendaten, PC::WochenautomatikDCF, PC::SchaltprogrammeIntervall,
                                PC::SchaltprogrammeSchritt, PC::SchaltpunkteDunkelBlinken, PC::RotUeber,
                                PC::Ueberwachung, PC::SignalgeberVTR, PC::Signalgeberausstattung, PC::Abnahmeprotokoll};
    bool anyPart = false;
    for (const QString& key : allParts)
        anyPart = anyPart || PC::has(key);
    for (const FurtherPart& p : kFurtherParts)
        anyPart = anyPart || PC::has(keyOf(p));
    m_menu.DAllesDruckenStart->setEnabled(anyPart);
    // "Konfigurieren" opens the print options dialog, which prints on its OK.
    // The dialog is made on its first opening: the registration is what counts.
    m_menu.DKonfig->setEnabled(EO::has(EO::FEinstellDruck));
    m_menu.DruckerEinrichten->setEnabled(true);

    // ---- Table C: the per-program families ----
    struct Family {
        std::array<QAction*, 12> TPrintMenu::*items;
        QAction* TPrintMenu::*alle;
        bool available;
    };
    const Family families[] = {
        {&TPrintMenu::DPlanautoItems, &TPrintMenu::DPlanautoAlle, PC::has(PC::Signalzeitenplanautomatik)},
        {&TPrintMenu::DMinItems, &TPrintMenu::DMinAlle, PC::has(PC::Signalzeiten)},
        {&TPrintMenu::DMaxItems, &TPrintMenu::DMaxAlle, PC::has(PC::Signalzeiten)},
        {&TPrintMenu::DBeideItems, &TPrintMenu::DBeideAlle, PC::has(PC::Signalzeiten)},
        {&TPrintMenu::DGrpDatItems, &TPrintMenu::DGrpDatAlle, PC::has(PC::Gruppendaten)},
        {&TPrintMenu::DEinItems, &TPrintMenu::DEinAlle, switchProgramsPrintable()},
        {&TPrintMenu::DAus1Items, &TPrintMenu::DAus1Alle, switchProgramsPrintable()},
        {&TPrintMenu::DAus2Items, &TPrintMenu::DAus2Alle, switchProgramsPrintable()},
        {&TPrintMenu::DZuAnfItems, &TPrintMenu::DZuAnfAlle, PC::has(PC::ZuordnungMelder)},
        {&TPrintMenu::DGrvItems, &TPrintMenu::DGrvAlle, PC::has(PC::Verriegelungsmatrix)},
        {&TPrintMenu::DZwiItems, &TPrintMenu::DZwiAlle, PC::has(PC::Zwischenzeitmatrix)},
    };
    const auto visibleFor = [limit](int i) { return i <= 4 || (i <= 6 && limit > 4) || (i >= 7 && limit > 6); };
    for (const Family& f : families) {
        const std::array<QAction*, 12>& items = m_menu.*f.items;
        for (int i = 1; i <= 12; ++i)
            items[size_t(i - 1)]->setVisible(visibleFor(i));
        for (int i = 1; i <= 12; ++i)
            items[size_t(i - 1)]->setEnabled(AD.ProgDa[i - 1] && f.available);
        // "Alle freigegebenen" belongs to no table; it is offered with its printout.
        (m_menu.*f.alle)->setEnabled(f.available);
    }
    // The transition programs have no release of their own.
    for (QAction* item : m_menu.DUeberProgItems)
        item->setEnabled(TypHat::Uebergangsprogramme() && PC::has(PC::SchaltprogrammeIntervall));

    // ---- Table D: one matrix for all programs, or one per program ----
    m_menu.DGrvAlle->setVisible(!zwischenGleich);
    m_menu.DGrnverriegelungen1->menuAction()->setVisible(!zwischenGleich);
    m_menu.DGrnverriegelungen2->setVisible(zwischenGleich);
    offer(m_menu.DGrnverriegelungen2, true, PC::Verriegelungsmatrix);
    m_menu.DZwiAlle->setVisible(m_menu.DGrvAlle->isVisible());
    m_menu.DZwischenzeiten1->menuAction()->setVisible(!zwischenGleich);
    m_menu.DZwischenzeiten2->setVisible(zwischenGleich);
    offer(m_menu.DZwischenzeiten2, true, PC::Zwischenzeitmatrix);
}
