/*
 * Builds outgoing telegrams in one global buffer and reassembles incoming ones byte by byte. A
 * sender calls Kopf or a variant, appends its fields and ends with Start or StartODS, which set
 * LEN, add the check bytes and write the doubled form to the port. An append that does not fit
 * blocks sending until the next Kopf. On the way in, nimm collects bytes until LEN is reached, and
 * Telchk checks the stored result. Both directions take the start value of the check bytes from
 * the planned controller type.
 */
#include "link/Telegram.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "platform/CodePage1252.h"

#include <algorithm>
#include <cstring>

uint8_t Hipuf[256] = {};
int PHipuf = 0;
uint8_t SEQN_PC = 0;

const char S_VERS504[5] = "5.04";
const char S_VERS600[5] = "6.00";
const char S_VERS700[5] = "7.00";
const char S_V48[64] = {'6', '.', '0', '0', '6', '.', '1', '0', '6', '.', '2', '0', '6', '.', '3', '0',
                        '6', '.', '4', '0', '6', '.', '5', '0', '6', '.', '6', '0', '6', '.', '7', '0',
                        '6', '.', '8', '0', '6', '.', '9', '0', '7', '.', '0', '0', '7', '.', '1', '0',
                        '7', '.', '2', '0', '7', '.', '3', '0', '7', '.', '4', '0', '7', '.', '5', '0'};

TelegrammEmpfang Empfang;

namespace {

constexpr uint8_t STX = 0x02;
constexpr uint8_t Startbyte = 0x10;
constexpr int PufferGroesse = int(sizeof Hipuf);

// A builder tried to write past the buffer since the last Kopf.
bool hipufUeberlauf = false;

} // namespace

uint8_t PruefStart()
{
    if (AGD.ATyp == ATypVTR88M)
        return 0x40;
    if (Ist_KSL48A())
        return PS_START;
    return 0;
}

uint8_t Sumbil(const uint8_t* p, int n)
{
    uint8_t s = PruefStart();
    for (int i = 0; i < n; ++i)
        s = uint8_t(s + p[i]);
    return s;
}

uint8_t Xorbil(const uint8_t* p, int n)
{
    uint8_t x = PruefStart();
    for (int i = 0; i < n; ++i)
        x ^= p[i];
    return x;
}

void Kopf()
{
    PHipuf = 0;
    hipufUeberlauf = false;
    AppendByte(STX);
    AppendByte(Startbyte);
    AppendByte(0);
    AppendByte(uint8_t(UstNum));
}

void KopfP(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    Kopf();
    const uint8_t kopf[] = {a, b, c, d};
    Append(kopf, 4);
}

void KopfBef()
{
    Kopf();
    if (!Ist_KSL48A()) {
        AppendByte(0x7F);
        return;
    }
    // The sequence value fills the high four bits, 14 the low ones: 3 gives 0x3E. After 15 it goes
    // on with 1, so counting never comes back to 0.
    AppendByte(uint8_t(SEQN_PC * 16 + 14));
    ++SEQN_PC;
    if (SEQN_PC > 15)
        SEQN_PC = 1;
}

void Append(const void* bytes, int n)
{
    if (n <= 0)
        return;
    // The append is refused whole. The flag has to stay set, because a shorter append after it
    // could still fit and leave a telegram with a gap.
    if (PHipuf + n > PufferGroesse) {
        hipufUeberlauf = true;
        return;
    }
    std::memcpy(Hipuf + PHipuf, bytes, size_t(n));
    PHipuf += n;
}

void AppendByte(uint8_t b)
{
    Append(&b, 1);
}

void AppendWort(uint16_t v)
{
    AppendByte(uint8_t(v >> 8));
    AppendByte(uint8_t(v & 0xFF));
}

const char* GesendeteVersion()
{
    if (Ist_KSL48A()) {
        // Indexes above the table stand for the last version, as the version list shows them.
        const int i = std::min<int>(KSL48.ALL48.QuintrelVersion, 15);
        // Index 3 gives offset 12, "6.30". No terminator follows the four characters, so the
        // result must not be used as a C string.
        return S_V48 + 4 * i;
    }
    if (AGD.ATyp == ATypKSL3900)
        return S_VERS504;
    switch (KSL48.PWVTR_DAT.VTRVersion) {
    case 1:
        return S_VERS600;
    case 2:
        return S_VERS700;
    }
    return S_VERS504;
}

void AppendVers()
{
    Append(GesendeteVersion(), 4);
}

namespace {

void appendPadded(QByteArray text, int width)
{
    text = text.left(width);
    text.append(QByteArray(width - int(text.size()), ' '));
    Append(text.constData(), width);
}

} // namespace

void AppendDU(const QByteArray& du)
{
    appendPadded(du, 17);
}

QByteArray GesendeterProgrammname()
{
    QByteArray name;
    if (SteuerungGelesen) {
        const char* e = reinterpret_cast<const char*>(E_Name);
        // Bounded, because a name that fills E_Name leaves no room for a terminator.
        name = QByteArray(e, int(strnlen(e, sizeof E_Name)));
    }
    if (name.isEmpty())
        name = CodePage1252::fromUnicode(LinkHosts::current().Get_ProgName());
    return name;
}

void AppendAktProg()
{
    appendPadded(GesendeterProgrammname(), Ist_KSL48A() ? 32 : 8);
}

int GrpMax()
{
    return UstNum == 2 ? 24 : 12;
}

void BC3Bil()
{
    const int k = PHipuf;
    // The order is fixed: the sum also covers the exclusive-or byte just appended, hence k + 1.
    AppendByte(Xorbil(Hipuf, k));
    AppendByte(Sumbil(Hipuf, k + 1));
}

namespace {

// LEN is one byte and counts everything after the 0x02, the two check bytes included.
bool abschliessen(bool zaehler)
{
    if (zaehler && Ist_KSL48A())
        AppendWort(uint16_t(DSCount));
    if (PHipuf + 2 > PufferGroesse)
        hipufUeberlauf = true;
    if (hipufUeberlauf)
        return false;
    // Two check bytes follow and the leading 0x02 is not counted: 10 bytes built give 12 in all
    // and LEN 11. LEN must be set before BC3Bil, since both check bytes cover it. The room test
    // above keeps it at 255 at most.
    Hipuf[2] = uint8_t(PHipuf + 1);
    BC3Bil();
    return Sende();
}

} // namespace

bool Start()
{
    return abschliessen(true);
}

bool StartODS()
{
    return abschliessen(false);
}

void KurzEnde()
{
    Hipuf[2] = uint8_t(PHipuf - 1);
}

QByteArray Verdoppelt(const uint8_t* telegram, int n)
{
    QByteArray wire;
    wire.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        wire.append(char(telegram[i]));
        // Doubling happens only here, so LEN and the check bytes refer to the undoubled telegram.
        if (i >= 2 && telegram[i] == STX)
            wire.append(char(STX));
    }
    return wire;
}

bool TelegrammSteckt()
{
    BytePort* port = BytePorts::controller();
    if (!port || port->unsentBytes() == 0)
        return false;
    port->purgeOutput();
    return true;
}

bool Sende()
{
    BytePort* port = BytePorts::controller();
    if (!port || hipufUeberlauf)
        return false;
    port->write(Verdoppelt(Hipuf, PHipuf));
    return true;
}

// ---- Receiving ----

void TelegrammEmpfang::reset()
{
    E_Marke = 0;
    WarSTX = false;
    TelegrammstartEmpfangen = false;
    EZeichenZahl = 0;
}

TelegrammEmpfang::Ereignis TelegrammEmpfang::ueberlauf()
{
    UeberlaufMarke = E_Marke;
    UeberlaufZahl = EZeichenZahl;
    UeberlaufSTX = WarSTX;
    reset();
    return Ereignis::Ueberlauf;
}

TelegrammEmpfang::Ereignis TelegrammEmpfang::speichere(uint8_t b)
{
    // Only a started telegram is stored; before a start byte there is nothing to keep.
    if (!TelegrammstartEmpfangen)
        return Ereignis::Weiter;
    if (E_Marke >= Groesse)
        return ueberlauf();
    E_Puffer[E_Marke++] = b;
    if (E_Marke == 2)
        EZeichenZahl = b;
    if (E_Marke > Grenze)
        return ueberlauf();
    // A LEN of 0 or 1 never matches here, as two bytes are already stored; such a telegram ends at
    // the next frame start or as an overflow. E_Marke is kept as the telegram's length.
    if (EZeichenZahl != 0 && E_Marke == EZeichenZahl) {
        EZeichenZahl = 0;
        TelegrammstartEmpfangen = false;
        EUstNum = E_Marke > 2 ? int8_t(E_Puffer[2]) : 0;
        return Ereignis::Komplett;
    }
    return Ereignis::Weiter;
}

TelegrammEmpfang::Ereignis TelegrammEmpfang::nimm(uint8_t b)
{
    if (b == STX) {
        if (!WarSTX) {
            WarSTX = true;
            return Ereignis::Weiter;
        }
        WarSTX = false;
        return speichere(STX);
    }
    // A frame start restarts the assembly even in the middle of a telegram. The 0x10 is not
    // stored, so LEN lies at offset 1 and the station at 2, and LEN equals the number of stored
    // bytes. Data sent as 02 02 10 clears WarSTX first and is stored as 02 10.
    if (b == Startbyte && WarSTX) {
        WarSTX = false;
        E_Marke = 0;
        EZeichenZahl = 0;
        TelegrammstartEmpfangen = true;
        return speichere(STX);
    }
    return speichere(b);
}

void MeldeUeberlauf(const QString& wer, const TelegrammEmpfang& e)
{
    LinkHost& host = LinkHosts::current();
    host.WriteLine(wer + QString::number(e.UeberlaufMarke), true);
    host.WriteLine(QStringLiteral("EZeichenZahl: ") + QString::number(e.UeberlaufZahl), true);
    host.WriteLine(QStringLiteral("WarSTX: ") + QString::number(e.UeberlaufSTX ? 1 : 0), true);
}

bool Telchk(const uint8_t* p, int n)
{
    if (n < 2 || p[0] != STX)
        return false;
    // L is the index of the last stored byte, the sum; the exclusive or stands before it. LEN 11
    // puts them at 10 and 9. The start byte 0x10 was not stored but is part of both check values,
    // so it is worked in separately.
    const int L = int(p[1]) - 1;
    if (L < 1 || L >= n)
        return false;
    const uint8_t sum = uint8_t(Sumbil(p, L) + Startbyte);
    const uint8_t x = uint8_t(Xorbil(p, L - 1) ^ Startbyte);
    return sum == p[L] && x == p[L - 1];
}
