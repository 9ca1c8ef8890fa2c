/*
 * Turns the controller image, the data set and the extension database into telegrams. A builder
 * opens its telegram with kopf() or kopfP(), appends the fields in the order they go out, and
 * returns what Start() answers. ksl() and AGD.KSLVersion choose the layout, so one record number
 * can carry different contents. Some state outlives a call: record 16 with p and r 0 loads tables
 * that its later variants read, record 2 fills EP_PP and AP1_PP, and the builders of records 4 to
 * 6, 8 and 11 to 13 read EA and BDat as the caller left them.
 */
#include "link/DataRecords.h"

#include "common/AppGlobals.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "platform/CodePage1252.h"
#include "text/TextFields.h"

#include <cstring>

EATYPE EA[9][3] = {};
bool FDat[6][24][24] = {};
uint8_t BDat[24][24] = {};

using DataRecords::ksl;

namespace {

// Read by the variants of record 16 after the first one loaded them.
SaveStringVector BEZ;
IntIntVector DZ1;
IntIntVector DZ2;

// A function-local static exists from the first call on, whatever order file-level objects are
// built in. The reference lets setClock() replace it and SendDS1() test whether it is empty.
std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> clock;
    return clock;
}

void kopfP(uint8_t n, uint8_t a, uint8_t b) { KopfP(0x7F, n, a, b); }

void kopf(uint8_t n)
{
    Kopf();
    AppendByte(0x7F);
    AppendByte(n);
}

// byte() and wort() keep the low bits: 300 goes out as the byte 44, and -1 as 0xFF or 0xFFFF.
void byte(int32_t v) { AppendByte(uint8_t(v)); }
void wort(int32_t v) { AppendWort(uint16_t(v)); }
void flag(uint8_t b) { AppendByte(b & 1); }
// Sends the character '0' or '1' (0x30 or 0x31). As in flag(), bit 0 alone counts, so a stored 2
// goes out as off.
void zeichenFlag(uint8_t b) { AppendByte(uint8_t(0x30 + (b & 1))); }
void nullen(int n)
{
    for (int i = 0; i < n; ++i)
        AppendByte(0);
}
template <typename T>
void flags(const T* b, int n)
{
    for (int i = 0; i < n; ++i)
        flag(uint8_t(b[i]));
}
template <typename T>
void zeichenFlags(const T* b, int n)
{
    for (int i = 0; i < n; ++i)
        zeichenFlag(uint8_t(b[i]));
}
template <typename T>
void bytes(const T* v, int n)
{
    for (int i = 0; i < n; ++i)
        byte(int32_t(v[i]));
}
template <typename T>
void worte(const T* v, int n)
{
    for (int i = 0; i < n; ++i)
        wort(int32_t(v[i]));
}
// The first value lands in bit 0 and the list may hold at most 8: {1, 0, 1} gives 1 + 4 = 5.
// Callers that must add further bits use this instead of bits().
uint8_t bitsWert(std::initializer_list<uint8_t> b)
{
    uint8_t v = 0;
    int k = 0;
    for (uint8_t f : b)
        v |= uint8_t((f & 1) << k++);
    return v;
}
void bits(std::initializer_list<uint8_t> b) { AppendByte(bitsWert(b)); }

// The extension database's copy of a record; the empty record when there is no database.
template <typename Record>
Record ausDatenbank()
{
    // Each call loads afresh and keeps nothing, which is why record 16 holds its own copies of
    // what several telegrams need.
    Record r;
    r.clear();
    if (IDataSetHost* host = dataSetHost())
        if (Database* db = host->database())
            db->LoadData(&r);
    return r;
}

// id selects the table. Without a database the vector stays empty, which dehnzeitListen() turns
// into zeros, so the telegram keeps its length.
IntIntVector dehnzeiten(int id)
{
    IntIntVector v;
    if (IDataSetHost* host = dataSetHost())
        if (Database* db = host->database())
            db->LoadData(id, &v);
    return v;
}

// Group tables of record 3: two values per group for KSL, the first alone for VTR.
void paar(const int32_t* a, const int32_t* b)
{
    // KSL gets the values interleaved, a[0] b[0] a[1] b[1]; for VTR the record is a[0] a[1] and b
    // is not read.
    for (int g = 0; g < GrpMax(); ++g) {
        byte(a[g]);
        if (ksl())
            byte(b[g]);
    }
}

// A value per group, followed by a 0 for KSL.
void mitFueller(const int32_t* a)
{
    for (int g = 0; g < GrpMax(); ++g) {
        byte(a[g]);
        if (ksl())
            byte(0);
    }
}

// Two values per group in both families.
void paarBeide(const int32_t* a, const int32_t* b)
{
    for (int g = 0; g < GrpMax(); ++g) {
        byte(a[g]);
        byte(b[g]);
    }
}

// Red-amber and amber of a group shown dark carry the colour-sequence code for newer KSL
// firmware in place of the time.
constexpr uint8_t RotGelbCode[13] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
// Both tables are indexed by Farbfolge 0 to 12; the range test in dunkelPaar() must change
// together with their length.
constexpr uint8_t GelbCode[13] = {0, 5, 4, 3, 3, 4, 5, 3, 4, 5, 3, 4, 5};

void dunkelPaar(uint8_t p, const int32_t* werte, const uint8_t (&code)[13])
{
    const bool regel = ksl() && AGD.KSLVersion >= 12;
    for (int g = 0; g < GrpMax(); ++g) {
        uint8_t a = uint8_t(werte[g]);
        // Both bytes of a group start as the same time, and each dark flag replaces its own byte
        // alone.
        uint8_t b = a;
        if (regel) {
            int f = SigGrpStamm[g].Farbfolge;
            // A Farbfolge from 100 up counts as the one 100 lower: 107 reads entry 7, which is 2
            // in RotGelbCode and 3 in GelbCode. If the result is outside 0 to 12, the time stays
            // in both bytes.
            if (f >= 100)
                f -= 100;
            if (f >= 0 && f <= 12) {
                if (PD[p].Gr1Dunkel[g] & 1)
                    a = code[f];
                if (PD[p].Gr2Dunkel[g] & 1)
                    b = code[f];
            }
        }
        AppendByte(a);
        if (ksl())
            AppendByte(b);
    }
}

// Frames one part of record 3: the header carries the program counted from 1 and the part number,
// then inhalt appends the fields of PROG[p]. inhalt must append and nothing more, because the
// telegram is opened before it and sent after it.
bool teil(uint8_t p, uint8_t teil, const std::function<void(const PROGTYPE&)>& inhalt)
{
    kopfP(3, uint8_t(p + 1), teil);
    inhalt(PROG[p]);
    return Start();
}

// One word and three characters per group, so with 24 groups a step takes 2 + 3 x 24 = 74 bytes.
void schritt(const EATYPE& s)
{
    wort(s.dauer);
    zeichenFlags(s.rotan, GrpMax());
    zeichenFlags(s.gelban, GrpMax());
    zeichenFlags(s.gruenan, GrpMax());
}

// 24 bytes per list from the lists r..r+7 of an extension-time table, zeros when it does not
// hold all 24 groups.
void dehnzeitListen(IntIntVector& dz, int r)
{
    // The outer index of the table is the group and the inner one the list, so the lists go out
    // one after the other, and each group must reach list r + 7.
    for (int l = r; l < r + 8; ++l) {
        for (int g = 0; g < 24; ++g)
            byte(dz.size() == 24 ? dz[g][l] : 0);
    }
}

} // namespace

namespace DataRecords {
void setClock(std::function<QDateTime()> clock)
{
    uhr() = std::move(clock);
}
} // namespace DataRecords

// n may be at most 8, as higher bits do not fit the byte. The flags 1, 0, 1, 1 give 1 + 4 + 8 =
// 13.
uint8_t LadeBits(const uint8_t* f, int n)
{
    uint8_t v = 0;
    for (int k = 0; k < n; ++k)
        v |= uint8_t((f[k] & 1) << k);
    return v;
}

// Writes all n entries, so old flags do not survive: 13 with n = 4 gives 1, 0, 1, 1.
void SpeicherBits(uint8_t value, uint8_t* f, int n)
{
    for (int k = 0; k < n; ++k)
        f[k] = (value >> k) & 1;
}

void KonvToBit()
{
    // A BDat value of 5 (binary 101) sets the flag for programs 1 and 3 and clears it for the
    // other four; bits 6 and 7 are ignored.
    for (int p = 0; p < 6; ++p)
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                FDat[p][r][c] = (BDat[r][c] >> p) & 1;
}

void Copy_EAR(EATYPE* target)
{
    // k / 2 is the row and k % 2 the slot, so k = 5 takes EA[2][1]. The target needs room for 18
    // steps.
    for (int k = 0; k < 18; ++k)
        target[k] = EA[k / 2][k % 2];
}

void CL_ZWI_P2_6()
{
    // Starts at the second program and covers the whole array less one program, so program 1 keeps
    // its values.
    std::memset(ZWI_P1_6[1], 0, sizeof ZWI_P1_6 - sizeof ZWI_P1_6[0]);
}

void CL_GRV_P2_6()
{
    std::memset(GRV_P1_6[1], 0, sizeof GRV_P1_6 - sizeof GRV_P1_6[0]);
}

bool SendDS1()
{
    // An empty std::function throws when it is called, hence the test before the call.
    const QDateTime jetzt = uhr() ? uhr()() : QDateTime::currentDateTime();
    kopf(1);
    AppendDU(CodePage1252::fromUnicode(GetDateTimeSteuer(jetzt)));
    AppendVers();
    AppendAktProg();
    byte(ALLDAT.phasenzahl);
    return Start();
}

bool SendDS2()
{
    kopfP(2, 0, 0);
    byte(ALLDAT.phasenzahl);
    Append(ALLDAT.standort1, 32);
    Append(ALLDAT.standort2, 32);
    Append(ALLDAT.auftrag, 32);
    flag(ALLDAT.festzeit);
    byte(ALLDAT.fehla1);
    const bool funk = uint8_t(AGD.ATyp) == 1;
    // Either family fills exactly one byte here, so the fields behind it sit at the same place in
    // both.
    if (ksl())
        byte(ALLDAT.fehla2);
    else
        flag(funk);
    flag(ALLDAT.Gr2);
    flags(ALLDAT.ProgDa, 6);
    byte(ALLDAT.NotProg);
    const ALL48_TYPE& a = KSL48.ALL48;
    // The tail is 12 bytes in both filled layouts: 1 + 1 + 4 + 6 for VTR, and 9 + 3 for a KSL48A
    // from QuintrelVersion 5 on. Any other KSL controller gets no tail.
    if (!ksl()) {
        flag(funk);
        byte(1);
        for (int i = 0; i < 4; ++i)
            byte(0x39);
        nullen(6);
    } else if (Ist_KSL48A() && a.QuintrelVersion >= 5) {
        bits({a.BeiDCF, a.BeiSYN1, a.BeiSYN2});
        bits({a.Abfall1, a.Abfall2, a.SynInv1, a.SynInv2, a.GruppenHandSetzen, a.WarteDauerSignal});
        byte(a.DruckDauer);
        uint8_t meldungen = bitsWert({a.KeinTelegramm, a.Fehlermeldungen, a.Relais});
        // The three flags fill bits 0 to 2, at most 7, so adding 8 sets bit 3 without a carry.
        if (VGG73() && ausDatenbank<AnlagenfunktionenData>().KeineBeschraenkung)
            meldungen += 8;
        AppendByte(meldungen);
        bits({a.StartExtern, a.StoerLoeschen, a.BlinkenExtern, a.StoerExtern, a.AnlageEin, a.HandbetriebExtern,
              a.Notprogramm});
        bits({a.SchTakten, a.SchPruefen, a.DCFUhrSofort, a.PanelAusZeit});
        byte(a.DCFUhrVerz);
        byte(a.PanelAusMin);
        flag(a.SisiNotcheck);
        if (a.QuintrelVersion >= 8) {
            bits({a.ExtEin20, a.ExtAus21});
            byte(a.ExtMelEin);
            byte(a.ExtMelAus);
        } else {
            // Versions 5 to 7 send zeros in place of the three newer bytes, which keeps the tail
            // at its full length.
            nullen(3);
        }
    }
    // The result is kept until the end because the copies below are made even when nothing went
    // out.
    const bool gesendet = Start();

    // The block writes of the 48 family send these later in the transfer.
    std::memcpy(EP_PP, KSL48.EINSCHP, sizeof EP_PP);
    std::memcpy(AP1_PP, KSL48.AUSSCH1P, sizeof AP1_PP);
    UebergangsprogrammeData ueb = ausDatenbank<UebergangsprogrammeData>();
    const auto kopiere = [](const EAP_TYP& von, EAP_TYPE& nach) {
        nach.Dauer = von.Dauer;
        for (int g = 0; g < 24; ++g) {
            nach.AusV[g] = von.AusV[g];
            nach.AusB[g] = von.AusB[g];
            nach.BlinkenV[g] = von.BlinkenV[g];
            nach.BlinkenB[g] = von.BlinkenB[g];
            nach.GelbV[g] = von.GelbV[g];
            nach.GelbB[g] = von.GelbB[g];
            nach.RotV[g] = von.RotV[g];
            nach.RotB[g] = von.RotB[g];
            nach.RGeV[g] = von.RGeV[g];
            nach.RGeB[g] = von.RGeB[g];
            nach.GruenV[g] = von.GruenV[g];
            nach.GruenB[g] = von.GruenB[g];
        }
    };
    // The 12 loaded programs are split: 0 to 5 go to EP_PP and 6 to 11 to AP1_PP, in both cases
    // into entries 6 to 11, so ueb[8] lands in AP1_PP[8]. This must follow the two memcpy calls,
    // which fill the whole arrays and would overwrite these entries.
    for (int k = 0; k < 6; ++k) {
        kopiere(ueb[k], EP_PP[6 + k]);
        kopiere(ueb[k + 6], AP1_PP[6 + k]);
    }
    return gesendet;
}

bool SendDS25()
{
    const ALL48_TYPE& a = KSL48.ALL48;
    kopfP(25, 0, 0);
    Append(S_VPC, 4);
    byte(1);
    Append(a.Bauwerksnummer, 32);
    flags(a.Prog48Da, 6);
    byte(a.StartProg);
    byte(a.HandProg);
    flags(a.ProgTast, 12);
    flags(a.ProgEing, 12);
    flags(a.GrpAktiv, 24);
    wort(a.SynAus1);
    wort(a.SynAus2);
    byte(a.RueckRechen);
    worte(a.ProgVersatz, 12);
    flag(a.Stoer1Imp);
    flag(a.Stoer2Imp);
    wort(a.StoerAus1);
    wort(a.StoerAus2);
    flag(a.Auslieferung);
    flag(a.KeinNeuStart);
    byte(a.QuintrelVersion);
    byte(AGD.ATyp);
    flag(a.AllrotFunkt);
    byte(a.AllrotProg);
    wort(a.AllrotSekunde);
    wort(a.AllrotDauer);
    // The flag is set from the value 2 up; 0 and 1 both go out as 0.
    flag(uint8_t(AGD.EineZwMaske) > 1);
    // With a version the tail is 1 + 1 + 1 + 5 + 3 + 2 = 13 bytes; without one it is three zero
    // bytes.
    if (a.QuintrelVersion != 0) {
        byte(a.LeuchtDauer);
        flag(a.JedeTaste);
        flag(a.LSAAusDunkel);
        for (int8_t v : {a.BaudDrucker, a.StoerFrei, a.NeustartNach, a.MaxNeustart, a.WahlNeu})
            byte(v);
        for (uint8_t v : {a.FSynDCF, a.FSyn1, a.FSyn2})
            byte(v);
        wort(LinkHosts::current().BuildMitDemGeladeneProgrammErstelltWurde());
    } else {
        byte(0);
        wort(0);
    }
    return Start();
}

bool SendDS31(uint8_t p)
{
    return teil(p, 1, [p](const PROGTYPE& s) {
        // Both layouts fill 4 bytes. The newer one puts ALLROT_STELLE and ALLVOR_STATUS beside the
        // two times, which leaves one byte for each time, so a value above 255 does not fit.
        if (Ist_KSL48A() && AGD.KSLVersion > 7) {
            byte(ALLROT_STELLE[p]);
            byte(s.umlaufzeit);
            byte(ALLVOR_STATUS[p]);
            byte(s.anforderzeit1);
        } else {
            wort(s.umlaufzeit);
            wort(s.anforderzeit1);
        }
        for (int32_t v : {s.anforderzeit2, s.weiterzeit1, s.weiterzeit2, s.ezp, s.gsp})
            wort(v);
        flag(s.festzeitprog);
        flag(s.verkehrsab);
        flag(s.zwangallrot);
        for (int32_t v : {s.zwangmin, s.syncp1, s.syncp2, s.syncv1, s.syncv2, s.azp})
            wort(v);
    });
}

bool SendDS32(uint8_t p) { return teil(p, 2, [](const PROGTYPE& s) { paar(s.gruenvon1, s.gruenvon2); }); }
bool SendDS33(uint8_t p) { return teil(p, 3, [](const PROGTYPE& s) { paar(s.gruenbis1, s.gruenbis2); }); }
bool SendDS34(uint8_t p) { return teil(p, 4, [](const PROGTYPE& s) { mitFueller(s.gruenmax); }); }
bool SendDS35(uint8_t p) { return teil(p, 5, [](const PROGTYPE& s) { mitFueller(s.gruenver); }); }
bool SendDS36(uint8_t p) { return teil(p, 6, [p](const PROGTYPE& s) { dunkelPaar(p, s.rotgelb, RotGelbCode); }); }
bool SendDS37(uint8_t p) { return teil(p, 7, [p](const PROGTYPE& s) { dunkelPaar(p, s.gelb, GelbCode); }); }
bool SendDS38(uint8_t p) { return teil(p, 8, [](const PROGTYPE& s) { paar(s.gelbblinkv1, s.gelbblinkv2); }); }
bool SendDS39(uint8_t p) { return teil(p, 9, [](const PROGTYPE& s) { paar(s.gelbblinkb1, s.gelbblinkb2); }); }
bool SendDS3A(uint8_t p) { return teil(p, 10, [](const PROGTYPE& s) { paar(s.gelbdauerv1, s.gelbdauerv2); }); }
bool SendDS3B(uint8_t p) { return teil(p, 11, [](const PROGTYPE& s) { paar(s.gelbdauerb1, s.gelbdauerb2); }); }
bool SendDS3C(uint8_t p) { return teil(p, 12, [](const PROGTYPE& s) { mitFueller(s.wartepunkt); }); }

bool SendDS3D(uint8_t p)
{
    return teil(p, 13, [](const PROGTYPE& s) {
        const int z = GrpMax();
        zeichenFlags(s.StBlinken, z);
        zeichenFlags(s.rotueber, z);
        // Sent as a digit and not cut to one bit as zeichenFlags() would do: 2 goes out as 0x32.
        for (int g = 0; g < z; ++g)
            byte(0x30 + s.daueranforderung[g]);
        if (ksl())
            zeichenFlags(s.verluemax, z);
        zeichenFlags(s.BlOhneAnf, z);
    });
}

bool SendDS3E(uint8_t p) { return teil(p, 14, [](const PROGTYPE& s) { paarBeide(s.Dehnpunkt[0], s.Dehnpunkt[1]); }); }
bool SendDS3F(uint8_t p) { return teil(p, 15, [](const PROGTYPE& s) { paarBeide(s.Dehnzeit[0], s.Dehnzeit[1]); }); }
bool SendDS3G(uint8_t p) { return teil(p, 16, [](const PROGTYPE& s) { paarBeide(s.Verlaenger[0], s.Verlaenger[1]); }); }
bool SendDS3H(uint8_t p) { return teil(p, 17, [](const PROGTYPE& s) { paarBeide(s.AbfrageAnf1, s.AbfrageAnf2); }); }
bool SendDS3I(uint8_t p) { return teil(p, 18, [](const PROGTYPE& s) { paarBeide(s.Ziel1, s.Ziel2); }); }

bool SendDS3J(uint8_t p)
{
    return teil(p, 19, [](const PROGTYPE& s) {
        const int z = GrpMax();
        // The VTR record has no gruenNachl and begins with verlueDehn.
        if (ksl())
            bytes(s.gruenNachl, z);
        bytes(s.verlueDehn, z);
        zeichenFlags(s.Wartesignal, z);
    });
}

bool SendDS456(uint8_t p, uint8_t n)
{
    kopfP(n, uint8_t(p + 1), 0);
    // For VTR, record 6 takes nothing from EA: it sends three empty steps in the layout of
    // schritt(), a zero word and '0' characters, so it is as long as records 4 and 5.
    if (n == 6 && !ksl()) {
        for (int j = 0; j < 3; ++j) {
            wort(0);
            for (int i = 0; i < 3 * GrpMax(); ++i)
                AppendByte(0x30);
        }
        return Start();
    }
    schritt(EA[p][0]);
    schritt(EA[p][1]);
    // The third slot is not part of the data set: it goes out empty, never with what a read
    // from a controller may have left in the buffer.
    schritt(EATYPE{});
    return Start();
}

bool SendDS4(uint8_t p) { return SendDS456(p, 4); }
bool SendDS5(uint8_t p) { return SendDS456(p, 5); }
bool SendDS6(uint8_t p) { return SendDS456(p, 6); }

bool SendDS7(uint8_t p)
{
    kopfP(7, uint8_t(p + 1), 0);
    for (int i = 0; i < 7; ++i)
        worte(SCHALT10.punkt[p][i], 8);
    return Start();
}

bool SendDS8(uint8_t r)
{
    // VTR reads the image directly, 12 x 12 flags of program 1, and ignores r. KSL sends 8 rows of
    // BDat, so the calls with r = 0, 8 and 16 together cover the matrix, and BDat must be packed
    // before the first of them.
    if (!ksl()) {
        kopf(8);
        for (int i = 0; i < 12; ++i)
            flags(GRV_P1_6[0][i], 12);
        return Start();
    }
    kopfP(8, uint8_t(r + 1), 0);
    for (int i = r; i < r + 8; ++i)
        Append(BDat[i], 24);
    return Start();
}

bool SendDS9(uint8_t p, uint8_t r, bool useFirst)
{
    if (!ksl()) {
        kopf(9);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                byte(GetZwiZeit(ZWI_P1_6[0][i][j]));
        return Start();
    }
    kopfP(9, uint8_t(p + 1), uint8_t(r + 1));
    // With useFirst the header still names program p + 1 while the values come from program 1: p =
    // 3 sends the first table as that of program 4.
    const int s = useFirst ? 0 : p;
    for (int i = r; i < r + 8; ++i)
        for (int j = 0; j < 24; ++j)
            byte(GetZwiZeit(ZWI_P1_6[s][i][j]));
    return Start();
}

namespace {
// Records 10 and 24 carry the same 12 bytes and differ in their number alone.
bool koepfe(uint8_t n)
{
    kopf(n);
    bytes(KOEPFE, 12);
    return Start();
}
} // namespace

bool SendDS10() { return koepfe(10); }
bool SendDS24() { return koepfe(24); }

bool SendDS11bis13(uint8_t c, uint8_t n)
{
    kopfP(n, uint8_t(c + 1), 0);
    // Only the first block of record 13 changes its meaning; c = 8 and 16 still send BDat. 30
    // entries of 4 bytes and 72 zeros make 192, the length of the 8 x 24 block they replace.
    if (n == 13 && c == 0 && ksl() && AGD.KSLVersion >= 15) {
        ZuordnungUebergangsProgData z = ausDatenbank<ZuordnungUebergangsProgData>();
        for (int i = 0; i < 30; ++i) {
            const ZuordnungUebergangsProgRecord& e = z[i];
            for (int v : {e.Von, e.Nach, e.Uebergangsprogramm, e.Gsp})
                byte(v);
        }
        nullen(72);
        return Start();
    }
    // Columns run in the outer loop here, whereas record 8 sends the same buffer by rows.
    for (int col = c; col < c + 8; ++col)
        for (int row = 0; row < 24; ++row)
            AppendByte(BDat[row][col]);
    return Start();
}

bool SendDS11(uint8_t c) { return SendDS11bis13(c, 11); }
bool SendDS12(uint8_t c) { return SendDS11bis13(c, 12); }
bool SendDS13(uint8_t c) { return SendDS11bis13(c, 13); }

bool SendDS14(uint8_t p, uint8_t c)
{
    // Both layouts go column by column. VTR puts its 12 x 12 flags of program 1 into one telegram
    // and ignores p and c; KSL needs three telegrams per program.
    if (!ksl()) {
        kopf(14);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                flag(MIT_P1_6[0].matrix[j][i]);
        return Start();
    }
    kopfP(14, uint8_t(p + 1), uint8_t(c + 1));
    for (int col = c; col < c + 8; ++col)
        for (int row = 0; row < 24; ++row)
            flag(MIT_P1_6[p].matrix[row][col]);
    return Start();
}

bool SendDS15(uint8_t p)
{
    kopf(15);
    // The VTR layout has no program byte and sends the 12 values of program 1 whatever p is.
    if (!ksl()) {
        bytes(MIT_P1_6[0].VerzZeiten, 12);
        return Start();
    }
    byte(p + 1);
    bytes(MIT_P1_6[p].VerzZeiten, 24);
    return Start();
}

// From version 11 on, p and r select extra tables that travel in place of the matrix rows.
// Whatever the branch, the contents are 192 bytes (8 x 24), and nullen() fills the shorter ones
// up. A pair without a branch of its own falls through to the matrix: with version 11, p = 4 and r
// = 8 sends rows of VER_P1_6[4].
bool SendDS16(uint8_t p, uint8_t r)
{
    kopfP(16, uint8_t(p + 1), uint8_t(r + 1));
    const uint8_t v = AGD.KSLVersion;
    if (v >= 11 && p == 0 && r == 0) {
        AnfBeiGruenLoeschenDataVector anf = ausDatenbank<AnfBeiGruenLoeschenDataVector>();
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 24; ++k)
                flag(anf[k][j]);
        nullen(48);
        // Kept for the telegrams that follow: p = 1 reads BEZ, p = 2 DZ1 and p = 3 DZ2. This
        // telegram must therefore be built first; otherwise the later ones send blanks and zeros
        // or the tables of an earlier transfer.
        BEZ = ausDatenbank<SaveStringVector>();
        DZ1 = dehnzeiten(1);
        DZ2 = dehnzeiten(2);
    } else if (v >= 11 && p == 1) {
        for (int l = r; l < r + 8; ++l) {
            const QString name = BEZ.size() == 24 ? BEZ[l] : QString();
            // Each name fills 24 bytes, cut or padded with blanks. The low byte of each character
            // goes out, so 'ä' becomes 0xE4. If the list does not hold 24 names, all of them are
            // blank.
            for (int i = 0; i < 24; ++i)
                AppendByte(i < name.size() ? uint8_t(name[i].unicode() & 0xFF) : 0x20);
        }
    } else if (v >= 11 && p == 2) {
        dehnzeitListen(DZ1, r);
    } else if (v >= 11 && p == 3) {
        dehnzeitListen(DZ2, r);
    } else if (v >= 11 && p == 4 && r == 0) {
        for (int j = 0; j < 6; ++j)
            for (int g = 0; g < 24; ++g)
                AppendByte(uint8_t((PD[j].Gr1Dunkel[g] & 1) | ((PD[j].Gr2Dunkel[g] & 1) << 1)));
        // Farbfolge goes out as stored, including the 100 that dunkelPaar() takes off.
        for (int g = 0; g < 24; ++g)
            byte(SigGrpStamm[g].Farbfolge);
        nullen(24);
    } else if (v >= 12 && p == 4 && r == 8) {
        for (int g = 0; g < 24; ++g)
            byte(SigGrpStamm[g].RG);
        for (int g = 0; g < 24; ++g)
            byte(SigGrpStamm[g].Ge);
        EAllRotVorrangschaltungData allrot = ausDatenbank<EAllRotVorrangschaltungData>();
        for (int i = 0; i < 6; ++i)
            wort(allrot.Anforderungssperre[i]);
        ProgrammwechselAufAnforderungData pwa = ausDatenbank<ProgrammwechselAufAnforderungData>();
        wort(pwa.Anforderungssperre);
        for (int i = 0; i < 6; ++i)
            wort(pwa.AbmeldungNachZeit[i]);
        PwDErweitertData e = ausDatenbank<PwDErweitertData>();
        byte(e.GrundstellungCBIndex);
        byte(e.VorrangWeiterMit);
        for (int i = 0; i < 8; ++i)
            byte(e.KanalWechselnNach[i]);
        for (int i = 0; i < 8; ++i)
            byte(e.FreigabeKanalInSekunde[i]);
        for (int i = 0; i < 6; ++i)
            byte(e.FreigabeProgrammInSekunde[i]);
        for (int i = 0; i < 6; ++i)
            byte(e.AbmeldungProgrammInSekunde[i]);
        wort(e.GrundstellungMinZeit);
        for (int i = 0; i < 8; ++i)
            wort(e.KanalAbmeldenInSekunde[i]);
        for (int i = 0; i < 8; ++i)
            flag(e.VorrangKanal[i]);
        for (bool f : {e.Vorrangsperre, e.VorzeitigeAbmeldung, e.Zwangsausloesung, e.AktivierenMeldevorspeicherung,
                       e.AktivierenVorgespeicherteGruppeLoeschen, e.AktivierenAllrotVorrang,
                       e.AktivierenVorrangKontaktsteuerung, e.DeaktivierenMeldevorspeicherung,
                       e.DeaktivierenVorgespeicherteGruppeLoeschen, e.DeaktivierenRuecksprungUeberGrundstellung})
            flag(f);
        // The fields above come to 140 bytes, and 52 zeros bring them to 192. A field added to
        // this branch must take its bytes from this filler.
        nullen(52);
    } else if (v >= 12 && p == 4 && r == 16) {
        PwDErweitertData e = ausDatenbank<PwDErweitertData>();
        for (int c = 0; c < 8; ++c)
            for (int g = 0; g < 24; ++g)
                AppendByte(uint8_t((e.FunktionAktivieren[c][g] ? 1 : 0) | (e.FunktionDeaktivieren[c][g] ? 2 : 0)));
    } else {
        for (int i = r; i < r + 8; ++i)
            for (int j = 0; j < 24; ++j)
                byte(ALLDAT.festzeit & 1 ? 0 : VER_P1_6[p].matrix[i][j]);
    }
    return Start();
}

bool SendDS17()
{
    kopf(17);
    if (!ksl()) {
        for (int g = 0; g < 12; ++g)
            flag(MELDER_V[g][0]);
        return Start();
    }
    for (int j = 0; j < 6; ++j)
        for (int g = 0; g < 24; ++g)
            flag(MELDER_V[g][j]);
    return Start();
}

bool SendDS18()
{
    kopf(18);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 5; ++i)
            byte(GSP_LIST.Gsps[i][j]);
    flags(GSP_LIST.NAnf, 6);
    // Up to version 8 the record ends after 30 + 6 = 36 bytes; from 9 on another 24 + 3 + 1 + 5 =
    // 33 follow.
    if (AGD.KSLVersion > 8) {
        for (int g = 0; g < 24; ++g)
            byte(SigGrpStamm[g].KFBP);
        // Packs 24 flags into 3 bytes, 8 at a time: entry 9 lands in the second byte as bit 1.
        for (int k = 0; k < 3; ++k)
            AppendByte(LadeBits(AD.GruenBlinken + 8 * k, 8));
        bits({AD.QuittungDauerSignal, AD.InformativeStoermeldung, AD.AuslProgWechselAufAnforderung});
        nullen(5);
    }
    return Start();
}

namespace {
// The parameter is a reference to a full 24 x 6 array, so a table of another size does not
// compile. The second index runs in the outer loop, which sends all 24 groups for j = 0 first.
bool wechselGruppen(uint8_t n, const uint8_t (&tabelle)[24][6])
{
    kopf(n);
    for (int j = 0; j < 6; ++j)
        for (int g = 0; g < 24; ++g)
            flag(tabelle[g][j]);
    return Start();
}
} // namespace

bool SendDS19() { return wechselGruppen(19, PWDAT.PAN); }
bool SendDS20() { return wechselGruppen(20, PWDAT.PAB); }

bool SendDS21()
{
    kopf(21);
    bytes(PWDAT.PZIEL, 6);
    bytes(PWDAT.PZEIT, 6);
    bytes(PWDAT.PGRP, 6);
    bytes(PWDAT.PFREIZ, 6);
    return Start();
}

// Has three layouts, chosen by version, VGG73() and p, and each is 117 bytes long including its
// leading number byte. A change to one of them has to keep that sum.
bool SendDS22(uint8_t p)
{
    kopf(22);
    if (AGD.KSLVersion >= 9 && p == 0) {
        OptionenParameterlistenData o = ausDatenbank<OptionenParameterlistenData>();
        byte(1);
        for (int32_t v : {AD.GrpSetNot, AD.MaxGruenNot, AD.GrpSetManuellPW, AD.EingangExternDauer})
            byte(v);
        // The time of day in seconds goes out as 4 bytes, highest first: 1 h 2 min 3 s is 3723 and
        // gives 0, 0, 14, 139. The three parts follow once more as single bytes.
        const uint32_t aus = uint32_t(AD.AutAusStd * 3600 + AD.AutAusMin * 60 + AD.AutAusSek);
        for (int shift : {24, 16, 8, 0})
            AppendByte(uint8_t(aus >> shift));
        for (int32_t v : {AD.AutAusStd, AD.AutAusMin, AD.AutAusSek})
            byte(v);
        // Lists count from 1 and action types from 0. The six types of a list go out together,
        // while atNotProgramm is sent once, taken from list 1.
        for (int l = 1; l <= 6; ++l)
            for (int t = 0; t < 6; ++t)
                byte(o.GetAktion(AktionType(t), l));
        byte(o.GetAktion(atNotProgramm, 1));
        for (int m = 0; m < 8; ++m)
            flag(o.GetBetriebsart(Betriebsart(m)));
        // 57 bytes precede this filler: 1 + 4 + 4 + 3 + 36 + 1 + 8.
        nullen(60);
    } else if (VGG73() && (p == 1 || p == 2)) {
        AnforderungUnterdrueckenData u = ausDatenbank<AnforderungUnterdrueckenData>();
        byte(p + 1);
        // The six entries do not fit one telegram: p = 1 carries entries 0 to 3, p = 2 entries 4
        // and 5.
        const int von = p == 1 ? 0 : 4;
        const int bis = p == 1 ? 4 : 6;
        for (int j = von; j < bis; ++j) {
            wort(u.AutomatischDeaktivieren[j]);
            wort(u.Sperrzeit[j]);
            byte(u.FunktionDeaktivierenInUmlaufsekunde[j]);
            // Three flags share the byte with the values 1, 2 and 4, so a group with all of them
            // sends 7.
            for (int g = 0; g < 24; ++g)
                AppendByte(uint8_t((u.FunktionAktivieren[j][g] ? 1 : 0) | (u.FunktionDeaktivieren[j][g] ? 2 : 0) |
                                   (u.AnforderungUnterdrueckenBeiGruppe[j][g] ? 4 : 0)));
        }
        // An entry takes 2 + 2 + 1 + 24 = 29 bytes, so 58 zeros stand in for the two entries by
        // which p = 2 is shorter than p = 1.
        if (p == 2)
            nullen(58);
    } else {
        const SUPERTYPE& s = SUPERDAT[p];
        byte(p + 1);
        bytes(s.SGRP, 4);
        bytes(s.SAN, 4);
        bytes(s.SAB, 4);
        worte(s.SZEIT, 4);
        for (int k = 0; k < 4; ++k)
            for (int g = 0; g < 24; ++g)
                flag(s.SABGRP[g][k]);
    }
    return Start();
}

bool SendDS23()
{
    kopf(23);
    // VTR gets four programs and KSL six, each with GrpMax() values.
    const int programme = ksl() ? 6 : 4;
    for (int j = 0; j < programme; ++j)
        for (int g = 0; g < GrpMax(); ++g)
            byte(GR_MIN_T[g][j]);
    return Start();
}

bool SendDS30()
{
    const PWVTR_TYPE& v = KSL48.PWVTR_DAT;
    kopf(30);
    // The two columns of PAN go out one after the other, 12 flags each, and then those of PAB in
    // the same way.
    for (int i = 0; i < 12; ++i)
        flag(v.PAN[i][0]);
    for (int i = 0; i < 12; ++i)
        flag(v.PAN[i][1]);
    for (int i = 0; i < 12; ++i)
        flag(v.PAB[i][0]);
    for (int i = 0; i < 12; ++i)
        flag(v.PAB[i][1]);
    // The order in this list is the order in the telegram, two bytes from each array; reordering
    // it changes the record.
    for (const int32_t* paar : {v.PZEIT, v.VONP13, v.NACH24, v.VONP24, v.NACH13})
        bytes(paar, 2);
    byte(v.Nachforder1);
    byte(v.Nachforder2);
    return Start();
}
