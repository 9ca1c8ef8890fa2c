/*
 * Answers what the controller type and firmware version in the global record AGD permit: feature
 * gates, limits on programs, groups and times, and the texts and codes of types and versions. Most
 * functions read AGD at the call and rest on a few family and version helpers, so a change to one
 * helper shifts many answers at once. Those that take a type, version or record judge the argument
 * instead of AGD, so a choice can be tried out before it is stored.
 */
#include "model/ControllerTypes.h"

#include "common/AppGlobals.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"

namespace {

bool isKSL48Family(int32_t typ)
{
    return typ == ATypKSL48 || typ == ATypKSL12Master || typ == ATypKSL12MasterSlave
        || typ == ATypKSL24;
}

bool isVTRFamily(int32_t typ)
{
    return typ == ATypVTRFunk || typ == ATypVTRKabel || typ == ATypVTR88M;
}

bool ksl48AtLeast(uint8_t version)
{
    // The family test keeps the version byte from opening a gate for another type: a VTR type with
    // KSLVersion 15 still gets false.
    return Ist_KSL48A() && AGD.KSLVersion >= version;
}

// The later gates are open for planning only as well, so a plan can use every function.
bool vggAtLeast(uint8_t version)
{
    return ksl48AtLeast(version) || AGD.ATyp == ATypNurPlanung;
}

int progLimit(int32_t typ, uint8_t version)
{
    // The type decides first. The version counts only for types that pass all three tests, so a
    // VTR type stays at 4 even with version 99, and planning only gets 12 at version 0.
    if (isVTRFamily(typ))
        return 4;
    if (typ == ATypKSL3900)
        return 6;
    if (typ == ATypNurPlanung)
        return 12;
    // Of the versions offered only the test version reaches 40.
    return version >= 40 ? 12 : 6;
}

} // namespace

bool Ist_KSL48A()
{
    return isKSL48Family(AGD.ATyp);
}

bool Ist_KSL48A_Plan()
{
    return Ist_KSL48A() || AGD.ATyp == ATypNurPlanung;
}

bool Ist_KSL12()
{
    return AGD.ATyp == ATypKSL12Master || AGD.ATyp == ATypKSL12MasterSlave;
}

bool KSL4824()
{
    return AGD.ATyp == ATypKSL48 || AGD.ATyp == ATypKSL24;
}

bool Ist_VTR()
{
    return isVTRFamily(AGD.ATyp);
}

bool MV6_KSL48() { return ksl48AtLeast(6); }
bool MV7_KSL48() { return ksl48AtLeast(7); }
bool MV8_KSL48() { return ksl48AtLeast(8); }
bool VGG69() { return vggAtLeast(9); }
bool VGG70() { return vggAtLeast(10); }
bool VGG71() { return vggAtLeast(11); }
bool VGG72() { return vggAtLeast(12); }
bool VGG73() { return vggAtLeast(13); }
bool VGG74() { return vggAtLeast(14); }
bool VGG75() { return vggAtLeast(15); }

bool VGGTest()
{
    // Tests for equality, not for a minimum, and unlike the VGG69 to VGG75 gates stays closed for
    // planning only.
    return Ist_KSL48A() && AGD.KSLVersion == KSLVersionTest;
}

namespace TypHat {

namespace {
bool planOnly() { return AGD.ATyp == ATypNurPlanung; }
bool ksl3900() { return AGD.ATyp == ATypKSL3900; }
int version() { return AGD.KSLVersion; }
} // namespace

bool Steuerung() { return !planOnly(); }
// Planning only has no free pass here: it is judged by its stored version, so at version 8 this is
// false while VGG69() is true.
bool GruenBlinken() { return !Ist_VTR() && version() >= 9 && !ksl3900(); }
bool MaxGruenzeiten() { return !Ist_VTR() && version() >= 40 && Ist_KSL48A_Plan(); }
// Not tied to the 48 family: any type outside the VTR family qualifies from version 40 on.
bool Signalzeitenplanautomatik() { return !Ist_VTR() && version() >= 40; }
bool StoerAusschaltprogramme() { return !Ist_VTR(); }
bool Uebergangsprogramme() { return VGG75(); }
bool SignalgeberVTR() { return Ist_VTR(); }
bool RotlampenUeberwachung() { return Steuerung() && (Ist_VTR() || ksl3900()); }
bool Signalsicherung() { return Steuerung() && !Ist_VTR() && !ksl3900(); }
// Version 0 is a real version, shown as "6.0x", so this starts with "6.1x".
bool FunkuhrGrueneWelle() { return Ist_KSL48A() && version() != 0; }
bool WochenautomatikErweitert() { return (Ist_KSL48A() && version() >= 6) || planOnly(); }
bool Anlagenfunktionen() { return Ist_KSL48A(); }
bool AktiveGruppen() { return Ist_KSL48A(); }
bool VorgespAnfLoeschen() { return Steuerung() && MV8_KSL48(); }
// VGG71() alone is open for planning only. Steuerung() takes that type out again, which leaves the
// 48 family from version 11 on.
bool VerknuepfteAnfBeiGruenLoeschen() { return Steuerung() && VGG71(); }
bool AnforderungenUnterdruecken() { return Steuerung() && VGG74(); }
bool Testmasken() { return Steuerung() && VGGTest(); }
bool ProgrammwechselErweitert() { return Steuerung() && VGG73(); }
bool DehnenVorzeitigBeenden() { return Steuerung() && Ist_KSL48A_Plan(); }
bool AllrotVorrang() { return Steuerung() && MV8_KSL48(); }
bool AusgaengeVerwalten() { return Steuerung() && Ist_KSL48A_Plan(); }
bool GruppenzuordnungslisteKSL12() { return AusgaengeVerwalten() && Ist_KSL12(); }
// The two type tests together cover the whole 48 family, types 3, 4, 5 and 7. Planning only is
// left out, which VGG71() would let in.
bool Parameterlisten() { return (Ist_KSL12() || KSL4824()) && version() >= 11; }

} // namespace TypHat

int GetProgTypLimit()
{
    return progLimit(AGD.ATyp, AGD.KSLVersion);
}

int GetProgTypWunschLimit(int32_t typ, uint8_t version)
{
    return progLimit(typ, version);
}

bool M7P()
{
    return GetProgTypLimit() == 12;
}

int GetGrpTypLimit(const AGD_TYP& record)
{
    switch (record.ATyp) {
    case ATypKSL3900:
    case ATypKSL48:
    case ATypKSL24:
        return 24;
    case ATypVTRFunk:
        // Versions 0 and 1 give 4 groups, 2 gives 8, and 3 or more gives 32.
        if (record.VTRVersion < 2)
            return 4;
        return record.VTRVersion == 2 ? 8 : 32;
    case ATypVTRKabel:
    case ATypVTR88M:
    case ATypKSL12MasterSlave:
        return 12;
    case ATypKSL12Master:
        return 8;
    default:
        return 32;
    }
}

int GetMaxProgZahl()
{
    return Ist_VTR() ? 1 : 12;
}

int GetMaxTime()
{
    return Ist_KSL48A() ? 4 : 12;
}

int GetDefUmlauf()
{
    // The setting is kept as stored, but no program gets a cycle the loader would refuse.
    if (!GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::StandardUmlaufzeit, DefUmlauf))
        return 120;
    // A setting of 200 is used on every controller, one of 300 only where M7P() holds; elsewhere
    // 300 falls back to 120.
    if (M7P() || DefUmlauf <= 240)
        return DefUmlauf;
    return 120;
}

int GetATyp(int32_t typ)
{
    // Master and master-with-slave are one controller on the wire.
    if (typ == ATypKSL12Master)
        return 51;
    // Type 5 gives 5 + 46 = 51, the code returned above for type 4, which the sum alone would make
    // 50.
    return typ + 46;
}

int ATypTextId(int32_t typ, bool kurz)
{
    switch (typ) {
    case ATypKSL3900:
        return TextId(11653);
    case ATypVTRFunk:
        return TextId(11651);
    case ATypVTRKabel:
        return TextId(11652);
    case ATypKSL12Master:
        return TextId(11647);
    case ATypKSL12MasterSlave:
        return kurz ? TextId(11649) : TextId(11648);
    case ATypVTR88M:
        return TextId(11650);
    case ATypKSL24:
        return TextId(11645);
    case ATypNurPlanung:
        return TextId(11654);
    default: // type 3 and every unlisted code
        return TextId(11646);
    }
}

QString KSLVersionText(uint8_t version)
{
    // Versions 0 to 9 become "6.0x" to "6.9x", and 10 to 15 become "7.0x" to "7.5x". The minor
    // number stays a single digit, which KSLVersionFromText relies on when it reads just the third
    // character.
    if (version <= 9)
        return QStringLiteral("6.") + QString::number(version) + u'x';
    if (version <= 15)
        return QStringLiteral("7.") + QString::number(version - 10) + u'x';
    if (version == KSLVersionTest)
        return QStringLiteral("Test");
    return {};
}

uint8_t KSLVersionFromText(const QString& text)
{
    // The length test must come first, as it keeps at(2) inside the string. "Test" has a letter in
    // third place and so gives 99, as an empty text does.
    if (text.size() < 3 || !text.at(2).isDigit())
        return KSLVersionTest;
    const int digit = text.at(2).digitValue();
    if (text.at(0) == u'6')
        return uint8_t(digit);
    if (text.at(0) == u'7')
        return uint8_t(10 + digit);
    return KSLVersionTest;
}
