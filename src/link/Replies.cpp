#include "link/Replies.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/BytePort.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/GeneralData.h"

#include <algorithm>
#include <cstring>

namespace {

// The reply being decoded: the stored telegram of n bytes. Record data ends before the two
// check bytes, and nothing behind it is read.
struct Antwort {
    const uint8_t* p;
    int n;

    bool hat(int index) const { return index <= n - 3; }
    uint8_t at(int index) const { return hat(index) ? p[index] : 0; }
};

// A stored buffer of the link takes the reply; what lies behind the telegram is 0.
void kopiere(uint8_t* ziel, int groesse, const Antwort& a)
{
    const int n = std::min(a.n, groesse);
    std::memcpy(ziel, a.p, size_t(n));
    std::memset(ziel + n, 0, size_t(groesse - n));
}

// The telegram this wait answers is out already, so nothing is dropped here: a reply that
// came during or right after the write is the one awaited.
void beginneWarten()
{
    DfueErg = 0;
    FZ = 0;
    Empfang.reset();
    LinkHosts::current().ZeitStart();
}

void kurz(std::initializer_list<uint8_t> bytes)
{
    Kopf();
    for (uint8_t b : bytes)
        AppendByte(b);
    KurzEnde();
}

// The version the planned controller is expected to report: three characters.
const char* erwarteteVersion()
{
    if (!Ist_KSL48A())
        return S_VERS504;
    return S_V48 + 4 * std::min<int>(KSL48.ALL48.QuintrelVersion, 15);
}

// The VTR's last status reply was of the short form that carries no verdict on the version.
bool vtrOhneUrteil = false;

bool status1(const Antwort& a)
{
    if (UstNum == 1) {
        vtrOhneUrteil = a.n == 7;
        if (a.n == 8) {
            VERS_OK = a.at(5);
            GRPZ_OK = E_Bereit = ANUM_OK = 1;
        } else if (a.n == 7) {
            VERS_OK = KSL48.PWVTR_DAT.VTRVersion == 1 ? 0 : 1;
            GRPZ_OK = E_Bereit = ANUM_OK = 1;
        } else {
            if (!a.hat(80))
                return false;
            VERS_OK = a.at(77);
            GRPZ_OK = a.at(78);
            E_Bereit = a.at(79);
            ANUM_OK = a.at(80);
        }
    } else {
        if (!a.hat(61))
            return false;
    }
    DS1Da = true;
    kopiere(EP_ERG, int(sizeof EP_ERG), a);
    Form();
    if (UstNum == 1)
        return true;
    HoleVers();
    VERS_OK = Vers_Gleich() ? 1 : 0;
    STEU_TYP = int8_t(a.at(53) - 46);
    GRPZ_OK = a.at(61);
    ANUM_OK = 1;
    E_Bereit = 1;
    return true;
}

// The user code's answer; for the 48 family also the controller's assignments compared with
// the data set's, unless the user chose to send despite differences.
bool code102(const Antwort& a)
{
    if (!a.hat(5))
        return false;
    const uint8_t ergebnis = a.at(5);
    const bool vergleiche = Ist_KSL48A() && ergebnis == 1;
    if (vergleiche) {
        if (!a.hat(8))
            return false;
        const int8_t typ = int8_t(a.at(8) - 46);
        if (Ignore_UGL == 0 && typ != ATypKSL48 && !a.hat(40))
            return false;
        if (Ignore_UGL == 0 && KSL48.ALL48.QuintrelVersion > 0 && !a.hat(136))
            return false;
    }
    CodeErgeb = ergebnis;
    AG12_UGL = 0;
    RANG_UGL = 0;
    if (vergleiche) {
        STEU_TYP = int8_t(a.at(8) - 46);
        if (STEU_TYP != ATypKSL48 && Ignore_UGL == 0) {
            for (int i = 0; i < 12; ++i) {
                ZuAn12[i] = a.at(29 + i);
                if (KSL48.Zu12[i] != i + 1 || ZuAn12[i] != i + 1)
                    AG12_UGL = 1;
            }
        }
        if (Ignore_UGL == 0) {
            for (int g = 0; g < 24; ++g) {
                for (int e = 0; e < 4; ++e) {
                    const RANGIER_TYPE& r = KSL48.RANGIER[g][e];
                    TempPuff[g * 4 + e] = uint8_t(r.GrpZiel + 32 * r.AusZiel);
                }
            }
            if (KSL48.ALL48.QuintrelVersion > 0) {
                for (int i = 0; i < 96; ++i) {
                    if (TempPuff[i] != a.at(41 + i))
                        RANG_UGL = 1;
                }
            }
        }
    }
    SendACK();
    return true;
}

// Decodes the accepted reply; false when it is too short for its record.
bool dekodiere(const Antwort& a)
{
    if (!a.hat(4))
        return false;
    const uint8_t ds = a.at(4);
    // An online record shorter than its layout is not taken: the wait goes on, and its
    // time-out asks again. Other replies carry the number of the record they acknowledge.
    if (ds >= 122 && ds <= 124 && a.n - 7 < DatenLaenge(ds)) {
        DSKurz = ds;
        return false;
    }
    bool ok = true;
    switch (ds) {
    case 1:
        ok = status1(a);
        break;
    case 121:
        if (!a.hat(22))
            return false;
        DS121Da = true;
        kopiere(EP_ERG, 100, a);
        STEU_TYP = int8_t(a.at(22) - 46);
        break;
    case 102:
        ok = code102(a);
        break;
    case 106:
        if (!a.hat(6))
            return false;
        ATyp_P = a.at(5);
        ATyp_E = a.at(6);
        SendACK();
        break;
    case 108:
    case 110: {
        const int count = std::max(0, a.n - 3 - 5 + 1);
        LinkHost& host = LinkHosts::current();
        if (ds == 108)
            host.GruenZeitenEintragen(a.p + 5, count);
        else
            host.GrueneWelleEintragen(a.p + 5, count);
        SendACK();
        break;
    }
    case 123:
        if (!a.hat(5))
            return false;
        break;
    }
    if (!ok)
        return false;
    DSErgeb = ds;
    if (ds >= 122 && ds <= 124) {
        kopiere(EP_ERGA, int(sizeof EP_ERGA), a);
        if (ds == 122)
            DS122Da = true;
        if (ds == 123) {
            STEU_TYP = int8_t(a.at(5) - 46);
            DS123Da = true;
        }
        if (ds == 124)
            DS124Da = true;
    }
    return true;
}

} // namespace

void LadeQuitt()
{
    kurz({0x06});
}

void SendACK()
{
    LadeQuitt();
    Sende();
}

void SendStart()
{
    kurz({'2', uint8_t(GetATyp(AGD.ATyp)), '5', '1'});
    Sende();
}

void SendNext()
{
    kurz({'1'});
    Sende();
}

void SendAgain()
{
    kurz({'3'});
    Sende();
}

void VorDemSenden()
{
    if (BytePort* port = BytePorts::controller())
        port->purgeInput();
}

void WantQuitt()
{
    EmpfQ = true;
    beginneWarten();
}

void WantData()
{
    EmpfD = true;
    beginneWarten();
}

bool EmpfQuittTele()
{
    LinkHost& host = LinkHosts::current();
    const std::optional<int> zeit = host.Zeit();
    if (!zeit || *zeit > GetMaxTime()) {
        ++FZ;
        const bool steckt = TelegrammSteckt();
        if (steckt || FZ >= 2) {
            DfueErg = 1;
            EmpfQ = false;
            return true;
        }
        Sende();
        host.ZeitStart();
    }

    BytePort* port = BytePorts::controller();
    // One reply per pass: what follows it stays queued for the next receiver.
    while (port && port->available() > 0) {
        switch (Empfang.nimm(port->readByte())) {
        case TelegrammEmpfang::Ereignis::Weiter:
            break;
        case TelegrammEmpfang::Ereignis::Ueberlauf:
            MeldeUeberlauf(QStringLiteral("EmpfQuittTele: Telegramm ist zu lang: "), Empfang);
            break;
        case TelegrammEmpfang::Ereignis::Komplett:
            if (!Telchk(Empfang.E_Puffer, Empfang.E_Marke) || EUstNum != UstNum) {
                Sende();
                break;
            }
            if (dekodiere({Empfang.E_Puffer, Empfang.E_Marke})) {
                EmpfQ = false;
                return true;
            }
            break;
        }
    }
    return false;
}

void HoleVers()
{
    for (int i = 0; i < 4; ++i)
        E_Vers[i] = int8_t(EP_ERG[36 + i]);
}

bool Vers_Gleich()
{
    return std::memcmp(E_Vers, erwarteteVersion(), 3) == 0;
}

QString GeplanteVersion()
{
    // The VTR is sent the whole version of the plan, the KSL family's check compares three
    // characters.
    if (UstNum == 1)
        return QString::fromLatin1(GesendeteVersion(), 4);
    return QString::fromLatin1(erwarteteVersion(), 3) + QLatin1Char('x');
}

QString GefundeneVersion()
{
    // The VTR names no version: it judges the one it was sent, or, in the short form of the
    // generation before 6.00, the plan's 6.00 is more than it can take.
    if (UstNum == 1)
        return vtrOhneUrteil ? QStringLiteral("vor 6.00") : QStringLiteral("meldet eine andere Version");
    QString v;
    for (int8_t c : E_Vers)
        if (c >= 0x20 && c < 0x7F)
            v += QLatin1Char(char(c));
    return v.trimmed();
}

void Form()
{
    const Antwort a{EP_ERG, EP_ERG[1]};
    ProgAusDar.clear();
    if (a.hat(5) && a.at(5) <= 8)
        ProgAusDar = LoadStr(12000 + a.at(5));
    if (UstNum == 2) {
        for (int i = 0; i < 48; ++i)
            FehAnf[i] = (a.at(6 + i / 8) >> (i % 8)) & 1;
        Kartei = (a.at(12) & 1) ? '*' : ' ';
        return;
    }
    for (int i = 0; i < 12; ++i) {
        FehAnf[i] = a.at(6 + i);
        FehAnf[24 + i] = a.at(18 + i);
    }
}
