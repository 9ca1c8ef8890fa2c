/*
 * Builds the command and online telegrams in one shared send buffer. A helper opens the telegram
 * and puts in the record number, the Send function appends its fields in the order they go out,
 * and Start() ends it and supplies the result. A telegram must be finished before another is
 * begun, since both would land in the same buffer. Records 101, 102 and 105 open with KopfBef(),
 * the others with Kopf() and the byte 0x7F.
 */
#include "link/CommandRecords.h"

#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "platform/CodePage1252.h"

#include <optional>

namespace {

void befehl(uint8_t record)
{
    KopfBef();
    AppendByte(record);
}

void einfach(uint8_t record)
{
    Kopf();
    AppendByte(0x7F);
    AppendByte(record);
}

uint8_t typCode()
{
    return uint8_t(GetATyp(AGD.ATyp));
}

// Records 109 and 111 carry what the online window holds; without it nothing is sent.
bool mitWerten(uint8_t record, uint8_t Prog, uint8_t Gruppe, const std::optional<QByteArray>& werte)
{
    // Tested before einfach(), so a missing window leaves no half-built telegram behind. Values
    // that are present but empty still go out, as Prog and Gruppe alone.
    if (!werte)
        return false;
    einfach(record);
    AppendByte(Prog);
    AppendByte(Gruppe);
    Append(werte->constData(), int(werte->size()));
    return Start();
}

bool progGruppe(uint8_t record, uint8_t Prog, uint8_t Gruppe)
{
    einfach(record);
    AppendByte(Prog);
    AppendByte(Gruppe);
    return Start();
}

} // namespace

bool SendDS101(const QByteArray& du, bool AktZeit)
{
    befehl(101);
    AppendDU(du);
    AppendByte(typCode());
    AppendByte(AktZeit ? 1 : 0);
    return Start();
}

bool SendDS102(const int8_t* code)
{
    befehl(102);
    Append(code, 6);
    AppendByte(typCode());
    AppendByte(0);
    AppendByte(7);
    AppendByte(uint8_t(GFunkt));
    // The version field is exactly 4 bytes: a longer text is cut, a shorter one filled with
    // blanks, so "12" goes out with two blanks behind it and the next fields keep their place.
    QByteArray version = CodePage1252::fromUnicode(LinkHosts::current().Versionsnummer()).left(4);
    version.append(QByteArray(4 - int(version.size()), ' '));
    Append(version.constData(), 4);
    AppendByte(0x30);
    AppendByte(1);
    return Start();
}

bool SendDS105()
{
    befehl(105);
    AppendByte(uint8_t(DNr));
    AppendByte(uint8_t(UDNr));
    return Start();
}

bool SendDS106()
{
    einfach(106);
    return Start();
}

bool SendDS107(uint8_t ATyp)
{
    einfach(107);
    AppendByte(ATyp);
    return Start();
}

bool SendDS108(uint8_t Prog, uint8_t Gruppe)
{
    return progGruppe(108, Prog, Gruppe);
}

bool SendDS109(uint8_t Prog, uint8_t Gruppe)
{
    // The window is asked while the arguments are evaluated, before any telegram is opened.
    return mitWerten(109, Prog, Gruppe, LinkHosts::current().GruenZeitenAusgeben());
}

bool SendDS110(uint8_t Prog, uint8_t Gruppe)
{
    return progGruppe(110, Prog, Gruppe);
}

bool SendDS111(uint8_t Prog, uint8_t Gruppe)
{
    return mitWerten(111, Prog, Gruppe, LinkHosts::current().GrueneWelleAusgeben());
}

bool SendDS112(uint8_t LKennung)
{
    einfach(112);
    AppendByte(LKennung);
    AppendByte(typCode());
    return Start();
}

bool SendClSto()
{
    einfach(113);
    AppendByte(typCode());
    return Start();
}

bool SendDS200(int Bank, int Sorte, int Offset, int Laenge)
{
    einfach(200);
    // Bank and Sorte go out with their low 8 bits, Offset and Laenge with their low 16.
    AppendByte(uint8_t(Bank));
    AppendByte(uint8_t(Sorte));
    AppendWort(uint16_t(Offset));
    AppendWort(uint16_t(Laenge));
    return Start();
}

bool SendDS201(int Bank, int Sorte, int Offset, int Laenge, const uint8_t* data)
{
    einfach(201);
    AppendByte(uint8_t(Bank));
    AppendByte(uint8_t(Sorte));
    AppendWort(uint16_t(Offset));
    AppendWort(uint16_t(Laenge));
    // data must supply Laenge bytes, the count announced just before.
    Append(data, Laenge);
    return Start();
}

bool SendDS252()
{
    einfach(252);
    AppendByte(NeustartNoetig ? 1 : 0);
    return Start();
}

bool SendDS253()
{
    einfach(253);
    return Start();
}

bool SendDS254()
{
    einfach(254);
    return Start();
}

bool SendDS255()
{
    einfach(255);
    AppendVers();
    AppendByte(uint8_t(ALLDAT.phasenzahl));
    AppendByte(1);
    AppendByte(0x35);
    return Start();
}
