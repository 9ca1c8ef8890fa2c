/*
 * Stores the received telegram in Empfang.E_Puffer into the controller image. PutData picks a
 * handler by DSNum, and the handler takes the data bytes through a Leser, so the order of its
 * reads is the order on the wire. Where the VTR and KSL families send different layouts, the
 * handler branches on ksl(). Some records depend on each other: record 2 clears PWD_VTR_Da and
 * fills E_Vers, record 35 sets the flag, and record 99 evaluates both, so it has to come last.
 * Records 4 to 6 share the work buffer EA, and records 8, 11 and 12 share BDat.
 */
#include "link/ReadRecords.h"

#include <cstddef>

#include "common/AppGlobals.h"
#include "link/ControllerTypeCheck.h"
#include "link/DataRecords.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/MonitoringRecords.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/TimeSwitching.h"

#include <algorithm>
#include <cstring>
#include <utility>

uint8_t DSNum = 0;
int32_t pnr = 0;
int32_t DS1Num = 0;
bool PWD_VTR_Da = false;
// Among these handlers only the KSL branch of satz2 assigns this, and only its VTR branch assigns
// Handbox; the other family leaves the value as it was.
bool VersOk = true;
bool Handbox = false;

using DataRecords::ksl;

namespace {

// The read cursor over the received telegram. A record shorter than its layout reads zeros
// for what it does not carry: the buffer behind the telegram still holds an earlier one.
struct Leser {
    // Index 4 holds the record number, so 5 is the first byte after it. Handlers with a sub-header
    // read that through at() and then set cp behind it.
    int cp = 5;

    static uint8_t at(int i)
    {
        // The length byte counts the telegram as stored; its last two bytes are the checks.
        const int letztes = Empfang.E_Puffer[1] - 3;
        // With a stored length of 20 the checks lie at 18 and 19, and 17 is the last index read. A
        // length below 3 makes letztes negative, so every index gives 0.
        return i >= 0 && i <= letztes ? Empfang.E_Puffer[i] : 0;
    }
    uint8_t byte() { return at(cp++); }
    // Second byte only (0..255).
    int32_t putlong2()
    {
        // The cursor passes both bytes although the first is dropped: the bytes 1, 44 give 44 here
        // and 300 in putlong4.
        cp += 2;
        return at(cp - 1);
    }
    // High byte first.
    int32_t putlong4()
    {
        // Moving the cursor first keeps the result independent of the order in which the two
        // operands are evaluated; two byte() calls in one sum would not guarantee high byte first.
        cp += 2;
        return at(cp - 2) * 256 + at(cp - 1);
    }
    // Looks at bit 0 alone: a byte of 2 gives 0 here but 1 from nonzero().
    uint8_t flag() { return byte() & 1; }
    uint8_t nonzero() { return byte() != 0 ? 1 : 0; }
    void skip(int n) { cp += n; }
    // Writes raw bytes without knowing the size of the target, so the caller must provide room for
    // n. Where the target is a struct, its memory layout has to equal the wire layout.
    void copy(void* to, int n)
    {
        auto* t = static_cast<uint8_t*>(to);
        for (int i = 0; i < n; ++i)
            t[i] = byte();
    }
    // Converts byte by byte to the element type, which tables wider than one byte need; copy()
    // would pack four telegram bytes into one int32_t.
    template <typename T>
    void bytes(T* to, int n)
    {
        for (int i = 0; i < n; ++i)
            to[i] = T(byte());
    }
    template <typename T>
    void flags(T* to, int n)
    {
        for (int i = 0; i < n; ++i)
            to[i] = T(flag());
    }
    template <typename T>
    void worte(T* to, int n)
    {
        for (int i = 0; i < n; ++i)
            to[i] = T(putlong4());
    }
    // Flag k = bit k, k = 0..3.
    void Unpack4B(uint8_t* to)
    {
        // A byte of 5 gives the flags 1, 0, 1, 0; the upper four bits are ignored.
        const uint8_t b = byte();
        for (int k = 0; k < 4; ++k)
            to[k] = (b >> k) & 1;
    }
};

// Reads by fixed index through at() and leaves the cursor unused, so a field can be added without
// shifting the ones behind it.
void satz2()
{
    Leser l;
    PWD_VTR_Da = false;
    ALLDAT.phasenzahl = l.at(5);
    for (int i = 0; i < 32; ++i) {
        ALLDAT.standort1[i] = int8_t(l.at(6 + i));
        ALLDAT.standort2[i] = int8_t(l.at(38 + i));
        ALLDAT.auftrag[i] = int8_t(l.at(70 + i));
    }
    ALLDAT.festzeit = l.at(102) != 0;
    ALLDAT.fehla1 = l.at(103);
    ALLDAT.Gr2 = l.at(105) != 0;
    for (int i = 0; i < 6; ++i)
        ALLDAT.ProgDa[i] = l.at(106 + i) != 0;
    ALLDAT.NotProg = l.at(112);
    for (int i = 0; i < 4; ++i)
        E_Vers[i] = int8_t(l.at(113 + i));
    const int namenslaenge = Ist_KSL48A() ? 32 : 8;
    // Cleared over its full size so that an 8-character name leaves no tail of an earlier
    // 32-character one.
    std::memset(E_Name, 0, sizeof E_Name);
    for (int i = 0; i < namenslaenge; ++i)
        E_Name[i] = int8_t(l.at(117 + i));

    LinkHost& host = LinkHosts::current();
    if (!ksl()) {
        ALLDAT.fehla2 = 0;
        // A plan of type 6 keeps its type; otherwise byte 104 decides between 1 and 2, and the
        // host's selection is updated to match.
        if (AGD.ATyp != 6) {
            AGD.ATyp = l.at(104) != 0 ? 1 : 2;
            host.SetComboAnlagentyp();
        }
        Handbox = l.at(125) == 3;
    } else {
        ALLDAT.fehla2 = l.at(104);
        // Vers_Gleich compares E_Vers, so this has to follow the loop that fills it from this
        // telegram.
        VersOk = Vers_Gleich();
        // The same offset as in the status replies: a byte of 49 gives type 3.
        STEU_TYP = int8_t(l.at(149) - 46);
        ALL48_TYPE& a = KSL48.ALL48;
        // This record does not carry QuintrelVersion; the value already in the image decides
        // whether the option bytes from 150 on are taken. Otherwise those fields keep their
        // contents.
        if (Ist_KSL48A() && a.QuintrelVersion >= 5) {
            const auto bit = [&l](int i, int k) -> uint8_t { return (l.at(i) >> k) & 1; };
            a.BeiDCF = bit(150, 0);
            a.BeiSYN1 = bit(150, 1);
            a.BeiSYN2 = bit(150, 2);
            // The position in the array is the bit number in byte 151, so the entries must not be
            // reordered. The same holds for the two arrays below with bytes 154 and 155.
            uint8_t* abfall[] = {&a.Abfall1, &a.Abfall2, &a.SynInv1, &a.SynInv2, &a.GruppenHandSetzen,
                                 &a.WarteDauerSignal};
            for (int k = 0; k < 6; ++k)
                *abfall[k] = bit(151, k);
            a.DruckDauer = l.at(152);
            a.KeinTelegramm = bit(153, 0);
            a.Fehlermeldungen = bit(153, 1);
            a.Relais = bit(153, 2);
            if (VGG73()) {
                if (Database* db = hostDatabase()) {
                    AnlagenfunktionenData f;
                    // Loaded before the change so that saving replaces KeineBeschraenkung alone
                    // and the other stored functions survive.
                    db->LoadData(&f);
                    f.KeineBeschraenkung = bit(153, 3) != 0;
                    db->SaveData(&f);
                }
            }
            uint8_t* extern_[] = {&a.StartExtern, &a.StoerLoeschen, &a.BlinkenExtern, &a.StoerExtern,
                                  &a.AnlageEin, &a.HandbetriebExtern, &a.Notprogramm};
            for (int k = 0; k < 7; ++k)
                *extern_[k] = bit(154, k);
            uint8_t* schalter[] = {&a.SchTakten, &a.SchPruefen, &a.DCFUhrSofort, &a.PanelAusZeit};
            for (int k = 0; k < 4; ++k)
                *schalter[k] = bit(155, k);
            a.DCFUhrVerz = l.at(156);
            a.PanelAusMin = l.at(157);
            a.SisiNotcheck = l.at(158) != 0;
            if (a.QuintrelVersion >= 8) {
                a.ExtEin20 = bit(159, 0);
                a.ExtAus21 = bit(159, 1);
                a.ExtMelEin = l.at(160);
                a.ExtMelAus = l.at(161);
            } else {
                // For versions 5 to 7 the four fields are zeroed, so nothing from an earlier plan
                // remains in them.
                a.ExtEin20 = a.ExtAus21 = a.ExtMelEin = a.ExtMelAus = 0;
            }
        }
        // On a type mismatch the return keeps SE_End_VA from being called after SE_End_Typ. The
        // fields above are already stored at this point.
        if (!AnTypOk()) {
            host.SE_End_Typ();
            return;
        }
    }
    if (!ALLDAT.festzeit)
        host.SE_End_VA();
}

// Group tables of record 3: the KSL family sends two values per group, VTR the first alone.
void paar(Leser& l, int32_t* a, int32_t* b)
{
    // For the VTR, b is not touched and keeps its contents. Group index g lies at 7 + 2g and 8 +
    // 2g for the KSL family, at 7 + g for the VTR.
    for (int g = 0; g < GrpMax(); ++g) {
        a[g] = l.byte();
        if (ksl())
            b[g] = l.byte();
    }
}

void mitFueller(Leser& l, int32_t* a)
{
    // The KSL family sends a second byte per group here too, which has no target. Skipping it
    // keeps the next group's value aligned.
    for (int g = 0; g < GrpMax(); ++g) {
        a[g] = l.byte();
        if (ksl())
            l.skip(1);
    }
}

void paarBeide(Leser& l, int32_t* a, int32_t* b)
{
    // Both families send two values per group in these parts, so there is no branch on ksl().
    for (int g = 0; g < GrpMax(); ++g) {
        a[g] = l.byte();
        b[g] = l.byte();
    }
}

void satz3()
{
    Leser l;
    const int n = l.at(5);
    const int teil = l.at(6);
    // Checked before anything is written: a rejected telegram leaves pnr, DS1Num and the modified
    // mark unchanged.
    if (n < 1 || n > 6 || teil < 1 || teil > 19)
        return;
    pnr = n;
    DS1Num = teil;
    LinkHosts::current().SetModified(true);
    l.cp = 7;
    PROGTYPE& s = PROG[n - 1];
    const int z = GrpMax();
    switch (teil) {
    case 1:
        s.umlaufzeit = l.putlong2();
        s.anforderzeit1 = l.putlong2();
        s.anforderzeit2 = l.putlong2();
        s.weiterzeit1 = l.putlong4();
        s.weiterzeit2 = l.putlong4();
        s.ezp = l.putlong2();
        s.gsp = l.putlong2();
        s.festzeitprog = l.flag();
        s.verkehrsab = l.flag();
        s.zwangallrot = l.flag();
        // The list is in wire order, two bytes each; reordering it would swap the stored values.
        for (int32_t* v : {&s.zwangmin, &s.syncp1, &s.syncp2, &s.syncv1, &s.syncv2, &s.azp})
            *v = l.putlong4();
        break;
    case 2: paar(l, s.gruenvon1, s.gruenvon2); break;
    case 3: paar(l, s.gruenbis1, s.gruenbis2); break;
    case 4: mitFueller(l, s.gruenmax); break;
    case 5: mitFueller(l, s.gruenver); break;
    case 6: mitFueller(l, s.rotgelb); break;
    case 7: mitFueller(l, s.gelb); break;
    case 8: paar(l, s.gelbblinkv1, s.gelbblinkv2); break;
    case 9: paar(l, s.gelbblinkb1, s.gelbblinkb2); break;
    case 10: paar(l, s.gelbdauerv1, s.gelbdauerv2); break;
    case 11: paar(l, s.gelbdauerb1, s.gelbdauerb2); break;
    case 12: mitFueller(l, s.wartepunkt); break;
    case 13:
        l.flags(s.StBlinken, z);
        l.flags(s.rotueber, z);
        // Only the two low bits count, so the result is 0 to 3; a byte of 6 gives 2.
        for (int g = 0; g < z; ++g)
            s.daueranforderung[g] = int8_t(l.byte() & 3);
        // Only the KSL family sends this block. Reading it for the VTR would use up the z bytes
        // that belong to BlOhneAnf.
        if (ksl())
            l.flags(s.verluemax, z);
        l.flags(s.BlOhneAnf, z);
        break;
    case 14: paarBeide(l, s.Dehnpunkt[0], s.Dehnpunkt[1]); break;
    case 15: paarBeide(l, s.Dehnzeit[0], s.Dehnzeit[1]); break;
    case 16: paarBeide(l, s.Verlaenger[0], s.Verlaenger[1]); break;
    case 17: paarBeide(l, s.AbfrageAnf1, s.AbfrageAnf2); break;
    case 18: paarBeide(l, s.Ziel1, s.Ziel2); break;
    case 19:
        if (ksl())
            l.bytes(s.gruenNachl, z);
        l.bytes(s.verlueDehn, z);
        l.flags(s.Wartesignal, z);
        s.lfnummer = n;
        break;
    }
}

void satz456(int nummer)
{
    Leser l;
    const int n = l.at(5);
    if (n < 1 || n > 9)
        return;
    pnr = n;
    l.cp = 6;
    const int z = GrpMax();
    // Record 4 carries two slots per plan, records 5 and 6 three. The third slot of EA therefore
    // keeps its earlier contents during record 4.
    for (int slot = 0; slot < (nummer == 4 ? 2 : 3); ++slot) {
        EATYPE& s = EA[n - 1][slot];
        s.dauer = l.putlong4();
        l.flags(s.rotan, z);
        l.flags(s.gelban, z);
        l.flags(s.gruenan, z);
    }
    // Records 4 and 5 are handed over after each plan, record 6 only with plan 9. Its earlier
    // plans wait in EA until then, so plan 9 has to come last.
    if (nummer == 4)
        Copy_EAR(&EINSCH[0][0]);
    else if (nummer == 5)
        Copy_EAR(&AUSSCH1[0][0]);
    else if (n == 9)
        Copy_EAR(&AUSSCH2[0][0]);
}

void satz7()
{
    Leser l;
    const int n = l.at(5);
    if (n < 1 || n > 10)
        return;
    DS1Num = n;
    // Seven rows of eight two-byte values fill the indexes 6 to 117.
    l.cp = 6;
    for (int i = 0; i < 7; ++i)
        l.worte(SCHALT10.punkt[n - 1][i], 8);
}

// The first row or column of a block of eight: 1, 9 or 17.
bool achterBlock(int erste) { return erste == 1 || erste == 9 || erste == 17; }

// The sub-header of records 9, 14 and 16: program 1..6 and the first row or column of the
// block; {0, 0} for a block outside the image. The cursor is left on the data.
std::pair<int, int> programmBlock(Leser& l)
{
    const int n = l.at(5);
    const int erste = l.at(6);
    // A rejected block returns before pnr and DS1Num change. Callers test only the program for 0,
    // which no valid block has.
    if (n < 1 || n > 6 || !achterBlock(erste))
        return {0, 0};
    pnr = n;
    DS1Num = erste;
    l.cp = 7;
    return {n, erste};
}

void satz8()
{
    Leser l;
    // The VTR sends a single 12 by 12 matrix without a sub-header, stored as the first program.
    if (!ksl()) {
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                GRV_P1_6[0][r][c] = l.nonzero();
        CL_GRV_P2_6();
        return;
    }
    const int n = l.at(5);
    if (!achterBlock(n))
        return;
    l.cp = 6;
    for (int r = n - 1; r < n + 7; ++r)
        l.copy(BDat[r], 24);
    // Has to run between filling BDat and reading FDat. The loops then copy all 24 rows of the six
    // programs, although the telegram brought only eight rows.
    KonvToBit();
    for (int p = 0; p < 6; ++p)
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                GRV_P1_6[p][r][c] = FDat[p][r][c];
}

void satz9()
{
    Leser l;
    if (!ksl()) {
        for (int r = 0; r < 12; ++r)
            l.bytes(ZWI_P1_6[0][r], 12);
        CL_ZWI_P2_6();
        return;
    }
    const auto [n, erste] = programmBlock(l);
    if (n == 0)
        return;
    // A block starting at 17 fills the row indexes 16 to 23 of program n; eight rows of 24 bytes
    // follow the sub-header.
    for (int r = erste - 1; r < erste + 7; ++r)
        l.bytes(ZWI_P1_6[n - 1][r], 24);
}

// Records 11 and 12: the matrices are read into the work buffer but not kept.
void satz11oder12(PARTYPE (&ziel)[6])
{
    Leser l;
    const int erste = l.at(5);
    if (!achterBlock(erste))
        return;
    l.cp = 6;
    // These blocks come column by column: with erste 9, index 6 is row 0 of column 8 and index 30
    // is row 0 of column 9.
    for (int c = erste - 1; c < erste + 7; ++c)
        for (int r = 0; r < 24; ++r)
            BDat[r][c] = l.byte();
    KonvToBit();
    // ziel is a reference to the array, so sizeof covers all six programs; a pointer parameter
    // would clear only a few bytes.
    std::memset(ziel, 0, sizeof ziel);
}

void satz13()
{
    Leser l;
    const int n = l.at(5);
    // Only this case carries data to keep, and it goes to Puff_Allg from offset 2000, clear of the
    // ranges record 22 fills. In all other cases the matrices are just cleared.
    if (ksl() && AGD.KSLVersion >= 15 && n == 1) {
        l.cp = 6;
        l.copy(Puff_Allg + 2000, 120);
        return;
    }
    std::memset(ANF_P1_6, 0, sizeof ANF_P1_6);
}

void satz14()
{
    Leser l;
    if (!ksl()) {
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < 12; ++r)
                MIT_P1_6[0].matrix[r][c] = l.flag() && r != c;
        return;
    }
    const auto [n, erste] = programmBlock(l);
    if (n == 0)
        return;
    for (int c = erste - 1; c < erste + 7; ++c)
        for (int r = 0; r < 24; ++r)
            MIT_P1_6[n - 1].matrix[r][c] = l.flag() && r != c;
}

void satz15()
{
    Leser l;
    if (!ksl()) {
        l.bytes(MIT_P1_6[0].VerzZeiten, 12);
        return;
    }
    for (int j = 0; j < 6; ++j)
        l.bytes(MIT_P1_6[j].VerzZeiten, 24);
}

void satz16()
{
    Leser l;
    // There is no VTR branch here: the block sub-header is expected whatever the family.
    const auto [n, erste] = programmBlock(l);
    if (n == 0)
        return;
    for (int r = erste - 1; r < erste + 7; ++r)
        l.bytes(VER_P1_6[n - 1].matrix[r], 24);
}

void satz17()
{
    Leser l;
    if (!ksl()) {
        for (int g = 0; g < 12; ++g)
            MELDER_V[g][0] = l.flag();
        return;
    }
    // Programs are the outer loop on the wire but the second index in the table.
    for (int j = 0; j < 6; ++j)
        for (int g = 0; g < 24; ++g)
            MELDER_V[g][j] = l.flag();
}

void satz18()
{
    Leser l;
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 5; ++i)
            GSP_LIST.Gsps[i][j] = l.byte();
    l.flags(GSP_LIST.NAnf, 6);
    // Older versions end after NAnf; for them the fields below keep their values instead of being
    // filled with zeros.
    if (AGD.KSLVersion > 8) {
        for (int g = 0; g < 24; ++g)
            SigGrpStamm[g].KFBP = l.byte();
        // Each byte covers eight groups: k = 1 fills GruenBlinken from index 8 on.
        for (int k = 0; k < 3; ++k)
            SpeicherBits(l.byte(), AD.GruenBlinken + 8 * k, 8);
        const uint8_t b = l.byte();
        AD.QuittungDauerSignal = b & 1;
        AD.InformativeStoermeldung = (b >> 1) & 1;
        AD.AuslProgWechselAufAnforderung = (b >> 2) & 1;
    }
}

// A flag per group (24) and program (6), programs outer, into a table at least that large.
template <std::size_t Gruppen, std::size_t Programme>
void wechselGruppen(uint8_t (&tabelle)[Gruppen][Programme])
{
    // Stops a table that is too small at compile time, since the loops use fixed bounds of 24 and
    // 6.
    static_assert(Gruppen >= 24 && Programme >= 6);
    Leser l;
    for (int j = 0; j < 6; ++j)
        for (int g = 0; g < 24; ++g)
            tabelle[g][j] = l.flag();
}

void satz21()
{
    Leser l;
    l.bytes(PWDAT.PZIEL, 6);
    l.bytes(PWDAT.PZEIT, 6);
    l.bytes(PWDAT.PGRP, 6);
    l.bytes(PWDAT.PFREIZ, 6);
}

void satz22()
{
    Leser l;
    const int n = l.at(5);
    // n indexes no table in this record, so it is taken without a range check; a value not handled
    // below changes nothing but pnr.
    pnr = n;
    l.cp = 6;
    if (AGD.KSLVersion >= 9 && n == 1) {
        for (int32_t* v : {&AD.GrpSetNot, &AD.MaxGruenNot, &AD.GrpSetManuellPW, &AD.EingangExternDauer})
            *v = l.byte();
        l.skip(4);
        for (int32_t* v : {&AD.AutAusStd, &AD.AutAusMin, &AD.AutAusSek})
            *v = l.byte();
        l.copy(Puff_Allg, 45);
    } else if (VGG73() && (n == 2 || n == 3)) {
        // Parts 1, 2 and 3 use the offsets 0 to 44, 116 to 231 and 232 to 347 of Puff_Allg, so
        // they do not overwrite each other.
        l.copy(Puff_Allg + (n == 2 ? 116 : 232), 116);
    }
}

void satz23()
{
    Leser l;
    const int programme = ksl() ? 6 : 4;
    for (int j = 0; j < programme; ++j)
        for (int g = 0; g < GrpMax(); ++g)
            GR_MIN_T[g][j] = l.byte();
}

void satz25()
{
    Leser l;
    ALL48_TYPE& a = KSL48.ALL48;
    l.copy(a.Version, 4);
    // Skipped bytes have no target in the image but must be passed, or each later field would be
    // read one byte too early.
    l.skip(1);
    l.copy(a.Bauwerksnummer, 32);
    l.flags(a.Prog48Da, 6);
    a.StartProg = l.byte();
    a.HandProg = l.byte();
    l.flags(a.ProgTast, 12);
    l.flags(a.ProgEing, 12);
    l.flags(a.GrpAktiv, 24);
    a.SynAus1 = l.putlong4();
    a.SynAus2 = l.putlong4();
    a.RueckRechen = l.byte();
    l.worte(a.ProgVersatz, 12);
    a.Stoer1Imp = l.flag();
    a.Stoer2Imp = l.flag();
    a.StoerAus1 = l.putlong4();
    a.StoerAus2 = l.putlong4();
    a.Auslieferung = l.flag();
    a.KeinNeuStart = l.flag();
    l.skip(1);
    // A type byte outside the 48 family's types would turn the plan into some other
    // controller: it is taken as the family's first type.
    const uint8_t typ = l.byte();
    AGD.ATyp = typ >= 3 && typ <= 7 ? typ : 3;
    a.AllrotFunkt = l.flag();
    a.AllrotProg = l.byte();
    a.AllrotSekunde = l.putlong4();
    a.AllrotDauer = l.putlong4();
    l.skip(1);
    // The tail is taken only if the image already holds a version above 0; this record does not
    // set QuintrelVersion itself.
    if (a.QuintrelVersion > 0) {
        a.LeuchtDauer = int8_t(l.byte());
        a.JedeTaste = l.flag();
        a.LSAAusDunkel = l.flag();
        for (int8_t* v : {&a.BaudDrucker, &a.StoerFrei, &a.NeustartNach, &a.MaxNeustart, &a.WahlNeu})
            *v = int8_t(l.byte());
        for (uint8_t* v : {&a.FSynDCF, &a.FSyn1, &a.FSyn2})
            *v = l.byte();
        LinkHosts::current().SetBuildMitDemGeladeneProgrammErstelltWurde(uint16_t(l.putlong4()));
    }
}

void satz28()
{
    Leser l;
    const int n = l.at(5);
    const int k = l.at(6);
    const int t = l.at(7);
    if (n < 1 || n > 12 || k < 1 || k > 3)
        return;
    // t is not range-checked: any value other than 1 and 2 selects AUSSCH2P.
    EAP_TYPE& e = (t == 1 ? KSL48.EINSCHP : t == 2 ? KSL48.AUSSCH1P : KSL48.AUSSCH2P)[n - 1];
    l.cp = 8;
    // Part 1 alone carries the duration, so its tables start at index 10; in parts 2 and 3 they
    // start at 8.
    if (k == 1) {
        e.Dauer = l.putlong4();
        for (int32_t* f : {e.AusV, e.AusB, e.BlinkenV, e.BlinkenB})
            l.worte(f, 24);
    } else if (k == 2) {
        for (int32_t* f : {e.GelbV, e.GelbB, e.RotV, e.RotB})
            l.worte(f, 24);
    } else {
        for (int32_t* f : {e.RGeV, e.RGeB, e.GruenV, e.GruenB})
            l.worte(f, 24);
    }
}

void satz29()
{
    Leser l;
    for (int g = 0; g < 24; ++g) {
        for (int k = 0; k < 4; ++k) {
            // The low five bits are the group target, the top three the output target: 101 gives 5
            // and 3. The code reply check in Replies.cpp packs them back as 5 + 32 * 3, so both
            // places must change together.
            const uint8_t b = l.byte();
            KSL48.RANGIER[g][k].GrpZiel = b & 0x1F;
            KSL48.RANGIER[g][k].AusZiel = b >> 5;
        }
    }
}

void satz30()
{
    Leser l;
    UEBER_TYPE& u = KSL48.UEBERWACHUNGEN;
    l.bytes(u.Kartenzahl, 24);
    for (int g = 0; g < 24; ++g)
        l.Unpack4B(u.UlaUe[g]);
    for (int g = 0; g < 24; ++g)
        l.bytes(u.Leistung[g], 4);
}

void satz31()
{
    Leser l;
    const int n = l.at(5);
    const int s = l.at(6);
    if (n < 1 || n > 12)
        return;
    l.cp = 7;
    UEBER_TYPE& u = KSL48.UEBERWACHUNGEN;
    const int p = n - 1;
    if (s == 1) {
        // Nine tables of 24 bytes in wire order, each byte holding four flags. A part number other
        // than 1 or 2 stores nothing.
        for (auto* f : {u.RotADef, u.RotBDef, u.GelbDef, u.GruenDef, u.RotDefOder, u.RotAStatus, u.RotBStatus,
                        u.GelbStatus, u.GruenStatus})
            for (int g = 0; g < 24; ++g)
                l.Unpack4B(f[p][g]);
    } else if (s == 2) {
        // Each pair is sent as 24 packed bytes followed by 24 plain ones, so the two tables of a
        // colour must be read together.
        const std::pair<uint8_t(*)[24][4], uint8_t(*)[24]> paare[] = {
            {u.RotAus, u.RotAusOder}, {u.GelbAus, u.GelbAusOder}, {u.GruenAus, u.GruenAusOder}};
        for (const auto& [einzeln, oder] : paare) {
            for (int g = 0; g < 24; ++g)
                l.Unpack4B(einzeln[p][g]);
            for (int g = 0; g < 24; ++g)
                oder[p][g] = l.nonzero();
        }
    }
}

// The half of the 12 programs a record of the 48 family carries: 1 the first, 2 the second.
int ersterVonHaelfte(int h) { return h == 2 ? 6 : 0; }

void satz33()
{
    Leser l;
    // Any value but 2 counts as the first half, so the index j stays within 0 to 11.
    const int von = ersterVonHaelfte(l.at(5));
    l.cp = 6;
    for (int j = von; j < von + 6; ++j) {
        // Each program takes 30 bytes, so the second one of the half starts at index 36.
        DEHNVB_TYPE& d = KSL48.DVB[j];
        l.copy(d.DAB, 24);
        d.Haltepunkt = l.byte();
        d.NachHaltepunkt = l.putlong4();
        d.AutoDeakt = l.putlong4();
        d.AutoDeaktUS = l.byte();
    }
}

void satz34()
{
    Leser l;
    const int von = ersterVonHaelfte(l.at(5));
    l.cp = 6;
    for (int j = von; j < von + 6; ++j) {
        DEHNVB2_TYPE& d = KSL48.DVB2[j];
        l.bytes(d.Haltepunkt, 7);
        l.worte(d.NachHaltepunkt, 7);
        d.ZSA = l.flag();
    }
}

void satz35()
{
    Leser l;
    PWVTR_TYPE& v = KSL48.PWVTR_DAT;
    // The second index k is the outer loop on the wire: twelve flags for k = 0, then twelve for k
    // = 1.
    for (auto* t : {v.PAN, v.PAB})
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 12; ++i)
                t[i][k] = l.flag();
    for (int32_t* paar : {v.PZEIT, v.VONP13, v.NACH24, v.VONP24, v.NACH13})
        l.bytes(paar, 2);
    v.Nachforder1 = l.byte();
    v.Nachforder2 = l.byte();
    // Remembered for record 99, which derives VTRVersion from it.
    PWD_VTR_Da = true;
}

void satz36()
{
    Leser l;
    const bool zweite = l.at(5) == 2;
    l.cp = 6;
    // The struct is filled as raw bytes in two parts, 0 to 199 and 200 to 344; changing its
    // members changes what the telegram bytes mean.
    auto* sms = reinterpret_cast<uint8_t*>(&SMS_DATEN);
    if (zweite)
        l.copy(sms + 200, 145);
    else
        l.copy(sms, 200);
}

void satz37()
{
    Leser l;
    // Runs on past FUPBetriebsart into the members behind it, up to the first four bytes of
    // FUPReserve; the assertion on ALL48_TYPE below guards that distance.
    l.copy(&KSL48.ALL48.FUPBetriebsart, 30);
}

void satz38()
{
    Leser l;
    const int b = l.at(5);
    if (b > 15)
        return;
    l.cp = 6;
    // Blocks count from 0: block 3 fills the bytes 600 to 799, and the last one, 15, is shorter
    // and ends at 3187.
    l.copy(reinterpret_cast<uint8_t*>(&SCH_ERW) + b * 200, b == 15 ? 188 : 200);
}

void satz39()
{
    wechselGruppen(ANF_LOE);
}

void satz40()
{
    Leser l;
    const int von = ersterVonHaelfte(l.at(5));
    l.cp = 6;
    for (int j = von; j < von + 6; ++j) {
        ALLVOR_TYP& a = ALLVOR[j];
        l.copy(a.AVAD, 24);
        a.SprungInSek = l.byte();
        a.HaltepunktInSek = l.byte();
        a.AutoDeakt = l.putlong4();
        a.WeiterInSek = l.byte();
        for (uint8_t* f : {&a.SpringInSek, &a.ZSA, &a.Vorrangschaltung, &a.MelderVorJa, &a.VorgespLoeschen})
            *f = l.flag();
    }
}

void satz99()
{
    if (ksl())
        return;
    // A leading '7' in the version from record 2 overrides the result of record 35. For short
    // status replies, status1 in Replies.cpp tests this value for 1.
    KSL48.PWVTR_DAT.VTRVersion = PWD_VTR_Da ? 1 : 0;
    if (E_Vers[0] == '7')
        KSL48.PWVTR_DAT.VTRVersion = 2;
}

} // namespace

// The raw copies of records 36, 38 and 37 rely on these sizes; a changed struct fails here instead
// of being overrun.
static_assert(sizeof(SMS_TYP) >= 345);
static_assert(sizeof(SCHERW_TYP) >= 15 * 200 + 188);
static_assert(offsetof(ALL48_TYPE, FUPReserve) + 4 - offsetof(ALL48_TYPE, FUPBetriebsart) == 30);

void PutData()
{
    switch (DSNum) {
    case 2: satz2(); break;
    case 3: satz3(); break;
    case 4:
    case 5:
    case 6: satz456(DSNum); break;
    case 7: satz7(); break;
    case 8: satz8(); break;
    case 9: satz9(); break;
    case 10: Leser().bytes(KOEPFE, 12); break;
    case 11: satz11oder12(PARA_P1_6); break;
    case 12: satz11oder12(PS_P1_6); break;
    case 13: satz13(); break;
    case 14: satz14(); break;
    case 15: satz15(); break;
    case 16: satz16(); break;
    case 17: satz17(); break;
    case 18: satz18(); break;
    case 19: wechselGruppen(PWDAT.PAN); break;
    case 20: wechselGruppen(PWDAT.PAB); break;
    case 21: satz21(); break;
    case 22: satz22(); break;
    case 23: satz23(); break;
    case 25: satz25(); break;
    case 26: Leser().copy(GrpBezeich, 240); break;
    case 27: {
        Leser l;
        const bool zweite = l.at(5) == 2;
        l.cp = 6;
        // The two halves of 192 bytes lie one behind the other; any part number but 2 goes to the
        // first.
        l.copy(reinterpret_cast<uint8_t*>(KSL48.PROGBEZ) + (zweite ? 192 : 0), 192);
        break;
    }
    case 28: satz28(); break;
    case 29: satz29(); break;
    case 30: satz30(); break;
    case 31: satz31(); break;
    case 32: Leser().bytes(KSL48.Zu12, 12); break;
    case 33: satz33(); break;
    case 34: satz34(); break;
    case 35: satz35(); break;
    case 36: satz36(); break;
    case 37: satz37(); break;
    case 38: satz38(); break;
    case 39: satz39(); break;
    case 40: satz40(); break;
    case 99: satz99(); break;
    // Changes no image data: the result byte goes into the link state, where code102 in
    // Replies.cpp also puts it.
    case 102: CodeErgeb = Leser::at(5); break;
    default: break;
    }
}
