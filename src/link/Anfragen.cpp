/*
 * Runs the link's short requests as a step machine on S_Sch. schritt sends the telegram of the
 * current step and calls warte, which stores the step to continue with; once the wait ends,
 * antwort looks at DfueErg and either clears S_Sch, ending the request, or leaves it so that the
 * next schritt repeats or moves on. Requests needing a user code take three steps: 5150 sends the
 * code, 5160 judges the result without sending, 5200 does the work.
 */
#include "link/Anfragen.h"

#include "link/CommandRecords.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkHost.h"
#include "link/LinkResults.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"

namespace {

using namespace LinkResults;

// Byte 7 of the controller's answer to the code of request 5250: 1 while it runs fixed time.
uint8_t festzeitBetrieb = 0;

// The request whose reply the link waits for.
int wartetAuf = 0;

// Both variables get the same step, so a later difference between them shows that something else
// has written S_Sch during the wait.
void warte(int next)
{
    WantQuitt();
    S_Sch = next;
    wartetAuf = next;
}

void sendeCode(int next)
{
    // Cleared to a value other than 1 before sending, so the result of an earlier check cannot
    // pass for this one.
    CodeErgeb = 255;
    SendACK();
    SendDS102(Code);
    warte(next);
}

// A request whose window is not there cannot go on; the console says why.
void ohneFenster(const char* was)
{
    S_Sch = 0;
    LinkHosts::current().WriteLine(QStringLiteral("SendeDaten: %1 nicht vorhanden, Anfrage beendet").arg(QLatin1String(was)),
                                   true);
}

// Only 1 counts as accepted. Acceptance sends nothing itself; it moves S_Sch on, and the next call
// of schritt sends.
int codeGeprueft(int abgelehnt, int weiter)
{
    if (CodeErgeb != 1) {
        S_Sch = 0;
        return abgelehnt;
    }
    S_Sch = weiter;
    return 0;
}

void paraOnlineEntscheiden()
{
    LinkHost& host = LinkHosts::current();
    if (!AnTypOk()) {
        MeldeFalscherTyp();
        return;
    }
    if (!host.ZeigeParaOnline(OnlineParTyp))
        host.WriteLine(QStringLiteral("SendeDaten: Fenster der Online-Parameter nicht vorhanden"), true);
}

// Repeated polls keep their step on an answer; a lost link ends them with their code.
int wiederholt(int keineVerbindung)
{
    if (DfueErg == 1) {
        S_Sch = 0;
        return keineVerbindung;
    }
    return 0;
}

int einmalig(int keineVerbindung)
{
    S_Sch = 0;
    return DfueErg == 1 ? keineVerbindung : 0;
}

} // namespace

namespace Anfragen {

bool istAnfrage(int s) { return s >= 5000; }

// Example: the link waits for 5100 and a window writes 5140; wartetAuf is still 5100, so the reply
// on its way belongs to the older request.
bool wartetFuerAndere() { return EmpfQ && istAnfrage(S_Sch) && S_Sch != wartetAuf; }

std::optional<int> schritt()
{
    LinkHost& host = LinkHosts::current();
    switch (S_Sch) {
    case 5000:
        SendDS105();
        warte(5000);
        break;
    case 5100:
    case 5120:
    case 5140:
    case 5200:
        SendpollAus();
        // Waiting on its own code makes the poll repeat after each reply, unless antwort or a
        // window changes S_Sch.
        warte(S_Sch);
        break;
    case 5130:
        SendpollVers();
        warte(5130);
        break;
    case 5150:
        sendeCode(5160);
        break;
    case 5160:
        return codeGeprueft(UeberwAbgelehnt, 5200);
    case 5250:
        sendeCode(5260);
        break;
    case 5260:
        // The request ends here whatever the outcome. The checks run in order: a refused code
        // first, then fixed time, which opens the window if the type matches, then a wrong type;
        // what remains is reported as ParaOnlineVABetrieb.
        S_Sch = 0;
        if (CodeErgeb != 1)
            return ParaOnlineAbgelehnt;
        if (festzeitBetrieb == 1) {
            paraOnlineEntscheiden();
            return 0;
        }
        if (!AnTypOk()) {
            MeldeFalscherTyp();
            return 0;
        }
        return ParaOnlineVABetrieb;
    case 5300: {
        const std::optional<QByteArray> du = host.GetDU();
        if (!du) {
            ohneFenster("Uhrzeitfenster");
            break;
        }
        SendDS101(*du, false);
        warte(5300);
        break;
    }
    case 5600:
        SendACK();
        SendDS106();
        warte(5600);
        break;
    case 5650:
        sendeCode(5660);
        break;
    case 5660:
        return codeGeprueft(MasterNichtBestaetigt, 5700);
    case 5700:
        SendACK();
        SendDS107(ATyp_E);
        warte(5700);
        break;
    case 5800:
    case 5850: {
        // Asked before anything is sent, so a missing window ends the request without a telegram
        // going out.
        const std::optional<uint8_t> gruppe = host.GetGruppe();
        if (!gruppe) {
            ohneFenster("Grünzeitfenster");
            break;
        }
        SendACK();
        // Record 109 carries the window's values; without them nothing goes out and the
        // wait ends as a lost link.
        if (S_Sch == 5800)
            SendDS108(0, *gruppe);
        else
            SendDS109(0, *gruppe);
        warte(S_Sch);
        break;
    }
    case 5810:
        SendACK();
        SendDS110(0, 0);
        warte(5810);
        break;
    case 5860:
        SendACK();
        SendDS111(0, 0);
        warte(5860);
        break;
    case 5900: {
        const std::optional<uint8_t> kennung = host.GetKennung();
        if (!kennung) {
            ohneFenster("Fenster zum Löschen des Flash-Speichers");
            break;
        }
        SendACK();
        SendDS112(*kennung);
        warte(5900);
        break;
    }
    default:
        S_Sch = 0;
        break;
    }
    // No value means the call has no result yet; the steps that only evaluate return one, even if
    // it is 0.
    return std::nullopt;
}

int antwort()
{
    LinkHost& host = LinkHosts::current();
    const int s = S_Sch;
    if (s == 5000) {
        S_Sch = 0;
        if (DfueErg == 1)
            return DruckKeineVerbindung;
        DrAktivShow = true;
        return 0;
    }
    if (s == 5100)
        return wiederholt(AusgaengeKeineVerbindung);
    if (s == 5120)
        return wiederholt(TestAusgangKeineVerbindung);
    if (s == 5130)
        return wiederholt(VersionenKeineVerbindung);
    if (s == 5140)
        return einmalig(UhrzeitKeineVerbindung);
    // The reply to the code arrives with s = 5160. wiederholt leaves that step standing, so the
    // next schritt judges CodeErgeb.
    if (s >= 5150 && s <= 5200)
        return wiederholt(UeberwKeineVerbindung);
    // Byte 7 is read only when at least 10 bytes have arrived, 0 to 7 and the two check bytes; a
    // shorter answer counts as not fixed time.
    if (s >= 5250 && s <= 5260) {
        // Behind byte 7 come the two check bytes.
        festzeitBetrieb = Empfang.E_Marke >= 7 + 3 ? Empfang.E_Puffer[7] : 0;
        return wiederholt(ParaOnlineKeineVerbindung);
    }
    if (s == 5800 || s == 5810 || s == 5850 || s == 5860)
        return einmalig(ParaOnlineKeineVerbindung);
    if (s == 5900)
        return einmalig(ToolsKeineVerbindung);
    if (s == 5300) {
        S_Sch = 0;
        if (DfueErg == 1)
            return UhrzeitKeineVerbindung;
        host.UhrGesetzt(!AnTypOk());
        return 0;
    }
    if (s == 5600) {
        S_Sch = 0;
        if (DfueErg == 1)
            return MasterKeineVerbindung;
        host.TypDa();
        return 0;
    }
    // The range includes 5660, so MasterAntwort is also called for the reply to the code, before
    // codeGeprueft has judged it.
    if (s >= 5650 && s <= 5700) {
        if (DfueErg == 1) {
            S_Sch = 0;
            return MasterKeineVerbindung;
        }
        // The mode keeps being written after every reply until the window sets S_Sch to 0.
        host.MasterAntwort();
        return 0;
    }
    // Codes without a branch above end with their first reply and report nothing.
    S_Sch = 0;
    return 0;
}

} // namespace Anfragen

void DruckSenden(int8_t hd, int8_t ud)
{
    AD_to_Steu();
    // Set before both paths, since SendDS105 takes no arguments and step 5000 sends only later.
    DNr = hd;
    UDNr = ud;
    if (S_Sch == 0) {
        S_Sch = 5000;
        return;
    }
    // With another request running, antwort will not pass through step 5000, so the flag it would
    // set on the reply is set here at once.
    DrAktivShow = true;
    SendDS105();
}
