/*
 * Answers the link's requests by finding the window concerned under its EditorOpeners key and
 * passing the call on. Lookups through windowAs may make the window, while those through
 * existingWindowAs leave a missing one missing. A false or an empty optional tells the link that
 * no window took the call, and main window calls fall back to an empty string, 0 or nothing.
 * LinkSeams puts this host and a byte port in place for as long as it lives and then restores the
 * earlier ones.
 */
#include "app/LinkWindowHost.h"

#include "app/Haupt.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/LinkWindows.h"
#include "dialogs/MainWindowServices.h"
#include "link/LinkState.h"
#include "link/RS232BytePort.h"
#include "model/GeneralData.h"

#include <QWidget>

namespace EO = EditorOpeners;

namespace {

// The transfer dialog, made when it does not exist yet.
EO::ILinkTransfer* transfer()
{
    return EO::windowAs<EO::ILinkTransfer>(EO::FSend);
}

// A step decision the dialog cannot take ends the request, so the machine does not wait
// for a dialog that is not there.
bool decide(void (EO::ILinkTransfer::*step)())
{
    EO::ILinkTransfer* t = transfer();
    if (!t) {
        S_Sch = 0;
        E_Sch = 0;
        return false;
    }
    (t->*step)();
    // True says that the dialog was there to take the step; how the step turned out is not
    // reported here.
    return true;
}

// The online windows take part only while they exist; the link never makes them.
bool eintragen(const QString& key, const uint8_t* data, int count)
{
    auto* w = EO::existingWindowAs<EO::ILinkOnlineValues>(key);
    if (!w)
        return false;
    w->Eintragen(data, count);
    return true;
}

std::optional<QByteArray> ausgeben(const QString& key)
{
    auto* w = EO::existingWindowAs<EO::ILinkOnlineValues>(key);
    // No value means no window, which the caller can tell apart from a window that returns an
    // empty array.
    if (!w)
        return std::nullopt;
    return w->Ausgeben();
}

} // namespace

// Unlike the step decisions below, a missing dialog here leaves S_Sch and E_Sch as they are.
bool LinkWindowHost::ZeitStart()
{
    EO::ILinkTransfer* t = transfer();
    if (!t)
        return false;
    t->ZeitStart();
    return true;
}

// Asking for the value does not make the dialog, so there is no value until something else, such
// as ZeitStart, has made it.
std::optional<int> LinkWindowHost::Zeit()
{
    auto* t = EO::existingWindowAs<EO::ILinkTransfer>(EO::FSend);
    if (!t)
        return std::nullopt;
    return t->Tag();
}

bool LinkWindowHost::NextDS() { return decide(&EO::ILinkTransfer::NextDS); }
bool LinkWindowHost::TestAllrot() { return decide(&EO::ILinkTransfer::TestAllrot); }
bool LinkWindowHost::WarteAllrot() { return decide(&EO::ILinkTransfer::WarteAllrot); }
bool LinkWindowHost::WarteBereit() { return decide(&EO::ILinkTransfer::WarteBereit); }
bool LinkWindowHost::SE_End_Typ() { return decide(&EO::ILinkTransfer::SE_End_Typ); }
bool LinkWindowHost::SE_End_VA() { return decide(&EO::ILinkTransfer::SE_End_VA); }

bool LinkWindowHost::SetModified(bool modified)
{
    // This is the same window as in transfer(), but asked for a different interface; a window
    // offering just one of the two serves just those calls.
    auto* d = EO::windowAs<EO::ITransferDialog>(EO::FSend);
    if (!d)
        return false;
    d->SetModified(modified);
    return true;
}

std::optional<QByteArray> LinkWindowHost::GetCode()
{
    EO::ILinkTransfer* t = transfer();
    if (!t)
        return std::nullopt;
    return t->GetCode();
}

bool LinkWindowHost::TypDa()
{
    auto* m = EO::windowAs<EO::ILinkMasterSlave>(EO::FMaster);
    if (!m)
        return false;
    m->TypDa();
    return true;
}

bool LinkWindowHost::MasterAntwort()
{
    auto* m = EO::windowAs<EO::ILinkMasterSlave>(EO::FMaster);
    if (!m)
        return false;
    m->AntwortDa();
    return true;
}

bool LinkWindowHost::TestAusgangSichtbar()
{
    // Visibility needs no link interface, so the plain widget is enough; a window that exists but
    // is hidden counts as false.
    QWidget* w = EO::existingWindow(EO::FTestAusgang);
    return w && w->isVisible();
}

std::optional<QByteArray> LinkWindowHost::GetDU()
{
    auto* uhr = EO::windowAs<EO::ILinkClock>(EO::FDU);
    if (!uhr)
        return std::nullopt;
    return uhr->GetDU();
}

// Returns true even for falscherTyp, since the result says whether the clock window took part, not
// whether the clock was set.
bool LinkWindowHost::UhrGesetzt(bool falscherTyp)
{
    auto* uhr = EO::windowAs<EO::ILinkClock>(EO::FDU);
    if (!uhr)
        return false;
    // The message has to come before the discard, because uhr must not be used once the window has
    // been given up.
    if (falscherTyp)
        uhr->MeldeFaTyp();
    // The next opening starts with a fresh window.
    EO::discard(EO::FDU);
    return true;
}

std::optional<uint8_t> LinkWindowHost::GetKennung()
{
    auto* tools = EO::existingWindowAs<EO::ILinkFlashDelete>(EO::FTools);
    if (!tools)
        return std::nullopt;
    return tools->GetKennung();
}

bool LinkWindowHost::ZeigeParaOnline(int typ)
{
    // Only 2 selects the Gruene Welle window; any other value, 0 and negative ones included, opens
    // the Gruenzeiten window.
    return EO::open(typ == 2 ? EO::FOnlineAendernGrueneWelle : EO::FOnlineAendernGruenzeiten);
}

std::optional<uint8_t> LinkWindowHost::GetGruppe()
{
    // The group comes from the Gruenzeiten window alone, through an interface of its own beside
    // the one used for the values.
    auto* w = EO::existingWindowAs<EO::ILinkOnlineGruppe>(EO::FOnlineAendernGruenzeiten);
    if (!w)
        return std::nullopt;
    return w->GetGruppe();
}

bool LinkWindowHost::GruenZeitenEintragen(const uint8_t* data, int count)
{
    return eintragen(EO::FOnlineAendernGruenzeiten, data, count);
}

bool LinkWindowHost::GrueneWelleEintragen(const uint8_t* data, int count)
{
    return eintragen(EO::FOnlineAendernGrueneWelle, data, count);
}

std::optional<QByteArray> LinkWindowHost::GruenZeitenAusgeben()
{
    return ausgeben(EO::FOnlineAendernGruenzeiten);
}

std::optional<QByteArray> LinkWindowHost::GrueneWelleAusgeben()
{
    return ausgeben(EO::FOnlineAendernGrueneWelle);
}

QString LinkWindowHost::Versionsnummer()
{
    IMainWindowServices* s = mainWindowServices();
    return s ? s->versionsnummer() : QString();
}

QString LinkWindowHost::Get_ProgName()
{
    return FormHaupt ? FormHaupt->Get_ProgName() : QString();
}

uint16_t LinkWindowHost::BuildMitDemGeladeneProgrammErstelltWurde()
{
    // 0 also stands for a missing main window, so the caller cannot tell that from a stored 0.
    return FormHaupt ? FormHaupt->BuildMitDemGeladeneProgrammErstelltWurde : 0;
}

void LinkWindowHost::SetBuildMitDemGeladeneProgrammErstelltWurde(uint16_t build)
{
    // Without a main window the number is dropped, and a later read gives 0 as long as there is
    // none.
    if (FormHaupt)
        FormHaupt->BuildMitDemGeladeneProgrammErstelltWurde = build;
}

void LinkWindowHost::SetComboAnlagentyp()
{
    // The type is read from AGD at the moment of the call, so AGD.ATyp has to be up to date before
    // the link calls this.
    if (FormHaupt)
        FormHaupt->SetComboAnlagentyp(AGD.ATyp);
}

void LinkWindowHost::WriteLine(const QString& line, bool force)
{
    // A hidden console keeps only the lines forced on it, and a console not made yet is hidden.
    TFormConsole* console = force ? EditorOpeners::heldOrMade(FormConsole, EditorOpeners::FConsole) : FormConsole;
    // An unforced line is dropped while there is no console; a forced one asks for the console to
    // be made, and the check covers the case that none results.
    if (console)
        console->WriteLine(line, force);
}

LinkSeams::LinkSeams(TRS232Port& controllerLine) : m_port(std::make_unique<RS232BytePort>(controllerLine))
{
    // The provider hands out this plain pointer on each request while m_port keeps the ownership,
    // so it is valid only as long as this object lives.
    BytePort* port = m_port.get();
    m_previousPort = BytePorts::install([port] { return port; });
    m_previousHost = LinkHosts::install(&m_host);
}

LinkSeams::~LinkSeams()
{
    // This body runs before the members are destroyed, so the link is off m_port and m_host by the
    // time they go. Nested objects must end in reverse order: if A is made before B and A ends
    // first, B's end would put A's destroyed port and host back.
    BytePorts::install(std::move(m_previousPort));
    LinkHosts::install(m_previousHost);
}
