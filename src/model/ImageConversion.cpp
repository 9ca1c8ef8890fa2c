/*
 * Copies planning records between the global data set and the global controller image, in both
 * directions. Where the fields match, X_to_Steu and Quin_to_X call one shared helper with a
 * Richtung, and it runs its field list through wert, flag and text. Rules that differ by
 * direction, such as code tables or per-program values folded into per-group ones, stand in the
 * public functions or in helpers of their own. The functions return nothing and overwrite globals,
 * so order counts: Quin_to_AD comes before Quin_to_PD, and a reset comes before the transfer it
 * prepares.
 */
#include "model/ImageConversion.h"

#include "common/AppGlobals.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Gruppen = 24;     // groups the image carries
constexpr int Programme = 6;    // programs of the 6-program records
constexpr int Programme48 = 12; // programs of the per-program parts of the KSL 48 block

// Each pair of conversions runs one field list in either direction, so what goes out and
// what comes back cannot drift apart.
enum class Richtung { ZumBild, ZumDatensatz };

// Only the side the direction points to is written. With an 8-bit unsigned image field, 300 goes
// out as 44 and comes back as 44, so a value that must survive has to fit the image field.
template <typename S, typename B>
void wert(Richtung r, S& satz, B& bild)
{
    // Into a narrower image field only the low bits go; back they are zero-extended.
    if (r == Richtung::ZumBild)
        bild = static_cast<B>(satz);
    else
        satz = static_cast<S>(bild);
}

// Looks at the lowest bit, not at non-zero: 3 gives 1, but 2 gives 0. A number used as a yes/no
// needs a test against 0 instead, as verriegelung does on the way out.
uint8_t bit(uint8_t b)
{
    return b & 1;
}

// The mask applies in both directions, so upper bits of the source do not reach the target; the
// source itself stays as it is.
void flag(Richtung r, uint8_t& satz, uint8_t& bild)
{
    if (r == Richtung::ZumBild)
        bild = bit(satz);
    else
        satz = bit(bild);
}

// The pointers carry no length, so n must fit both arrays. This lets a 24-group image row fill the
// front of a longer data set row, whose remaining elements stay untouched.
template <typename S, typename B>
void werte(Richtung r, S* satz, B* bild, int n)
{
    for (int i = 0; i < n; ++i)
        wert(r, satz[i], bild[i]);
}

void flags(Richtung r, uint8_t* satz, uint8_t* bild, int n)
{
    for (int i = 0; i < n; ++i)
        flag(r, satz[i], bild[i]);
}

// Texts of the same width cross byte for byte, without terminator.
template <std::size_t N>
void text(Richtung r, int8_t (&satz)[N], int8_t (&bild)[N])
{
    werte(r, satz, bild, int(N));
}

// ---- general data ----------------------------------------------------------------------

// The 6-program image knows dark and amber flashing only as "programs" 7 and 8.
constexpr int32_t NotProgVersatz = 91;

int32_t notProgZumBild(int32_t value)
{
    // 98 goes out as 7 and 99 as 8, while values up to 12 pass as they are. With M7P nothing is
    // shifted.
    if (!M7P() && value > 12)
        return value - NotProgVersatz;
    return value;
}

int32_t notProgZumDatensatz(int32_t value)
{
    if (!M7P() && (value == 7 || value == 8))
        return value + NotProgVersatz;
    return value;
}

int32_t rueckRechenZumBild(int32_t value)
{
    // The two code sets overlap, so each case must return at once: replacing step by step would
    // turn 1 into 2 and that 2 into 5. Codes without a case pass unchanged.
    switch (value) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 6;
    case 4:
        return 3;
    }
    return value;
}

int32_t rueckRechenZumDatensatz(int32_t value)
{
    // Inverse of the four pairs in rueckRechenZumBild. A pair changed there must change here too,
    // or a 2 sent out as 5 no longer comes back as 2.
    switch (value) {
    case 2:
        return 1;
    case 3:
        return 4;
    case 5:
        return 2;
    case 6:
        return 3;
    }
    return value;
}

// Firmware indexes from which a controller holds these blocks of the general data.
constexpr uint8_t VersionMitFunkuhrBlock = 6;
// Both limits are inclusive and apply on reading: index 7 brings the clock block but not the
// external inputs, index 8 brings both.
constexpr uint8_t VersionMitExternenEingaengen = 8;

// Everything of AD that crosses in both directions without a rule of its own.
void allgemeineDaten(Richtung r)
{
    ALL48_TYPE& a = KSL48.ALL48;

    wert(r, AD.phasenzahl, ALLDAT.phasenzahl);
    text(r, AD.standort1, ALLDAT.standort1);
    text(r, AD.standort2, ALLDAT.standort2);
    text(r, AD.auftrag, ALLDAT.auftrag);
    flag(r, AD.festzeit, ALLDAT.festzeit);
    flag(r, AD.Gr2, ALLDAT.Gr2);
    wert(r, AD.fehla1, ALLDAT.fehla1);
    wert(r, AD.fehla2, ALLDAT.fehla2);
    flags(r, AD.ProgDa, ALLDAT.ProgDa, Programme);

    text(r, AD.Bauwerksnummer, a.Bauwerksnummer);
    // Programs 7 to 12 start at offset 6 in the data set but at 0 in Prog48Da, because the image
    // splits the releases between ALLDAT and the KSL 48 block.
    flags(r, AD.ProgDa + Programme, a.Prog48Da, Programme);

    wert(r, AD.Quelle, a.Quelle);
    wert(r, AD.StartProg, a.StartProg);
    wert(r, AD.HandProg, a.HandProg);
    wert(r, AD.SynAus1, a.SynAus1);
    wert(r, AD.SynAus2, a.SynAus2);
    wert(r, AD.StoerAus1, a.StoerAus1);
    wert(r, AD.StoerAus2, a.StoerAus2);
    wert(r, AD.FSynDCF, a.FSynDCF);
    wert(r, AD.FSyn1, a.FSyn1);
    wert(r, AD.FSyn2, a.FSyn2);
    wert(r, AD.AllrotProg, a.AllrotProg);
    wert(r, AD.AllrotSekunde, a.AllrotSekunde);
    wert(r, AD.AllrotDauer, a.AllrotDauer);
    wert(r, AD.LeuchtDauer, a.LeuchtDauer);
    wert(r, AD.BaudDrucker, a.BaudDrucker);
    wert(r, AD.StoerFrei, a.StoerFrei);
    wert(r, AD.NeustartNach, a.NeustartNach);
    wert(r, AD.MaxNeustart, a.MaxNeustart);
    wert(r, AD.WahlNeu, a.WahlNeu);
    wert(r, AD.DruckDauer, a.DruckDauer);
    wert(r, AD.DCFUhrVerz, a.DCFUhrVerz);
    wert(r, AD.PanelAusMin, a.PanelAusMin);
    werte(r, AD.ProgVersatz, a.ProgVersatz, Programme48);
    flags(r, AD.ProgTast, a.ProgTast, Programme48);
    flags(r, AD.ProgEing, a.ProgEing, Programme48);
    flags(r, AD.GrpAktiv, a.GrpAktiv, Gruppen);

    flag(r, AD.Stoer1Imp, a.Stoer1Imp);
    flag(r, AD.Stoer2Imp, a.Stoer2Imp);
    flag(r, AD.Auslieferung, a.Auslieferung);
    flag(r, AD.KeinNeuStart, a.KeinNeuStart);
    flag(r, AD.AllrotFunkt, a.AllrotFunkt);
    flag(r, AD.JedeTaste, a.JedeTaste);
    flag(r, AD.LSAAusDunkel, a.LSAAusDunkel);
    flag(r, AD.BeiDCF, a.BeiDCF);
    flag(r, AD.BeiSYN1, a.BeiSYN1);
    flag(r, AD.BeiSYN2, a.BeiSYN2);
    flag(r, AD.Abfall1, a.Abfall1);
    flag(r, AD.Abfall2, a.Abfall2);
    flag(r, AD.SynInv1, a.SynInv1);
    flag(r, AD.SynInv2, a.SynInv2);
    flag(r, AD.GruppenHandSetzen, a.GruppenHandSetzen);
    flag(r, AD.WarteDauerSignal, a.WarteDauerSignal);
    flag(r, AD.KeinTelegramm, a.KeinTelegramm);
    flag(r, AD.Fehlermeldungen, a.Fehlermeldungen);
    flag(r, AD.Relais, a.Relais);
    flag(r, AD.StartExtern, a.StartExtern);
    flag(r, AD.StoerLoeschen, a.StoerLoeschen);
    flag(r, AD.BlinkenExtern, a.BlinkenExtern);
    flag(r, AD.StoerExtern, a.StoerExtern);
    flag(r, AD.AnlageEin, a.AnlageEin);
    flag(r, AD.HandbetriebExtern, a.HandbetriebExtern);
    flag(r, AD.Notprogramm, a.Notprogramm);
    flag(r, AD.SchTakten, a.SchTakten);
    flag(r, AD.SchPruefen, a.SchPruefen);
    flag(r, AD.DCFUhrSofort, a.DCFUhrSofort);
    flag(r, AD.PanelAusZeit, a.PanelAusZeit);
    flag(r, AD.SisiNotcheck, a.SisiNotcheck);
}

// The radio-clock protocol-mode block.
void funkuhrBlock(Richtung r)
{
    ALL48_TYPE& a = KSL48.ALL48;
    wert(r, AD.FUPBetriebsart, a.FUPBetriebsart);
    wert(r, AD.FUPUmlauf, a.FUPUmlauf);
    werte(r, AD.FUPManUmlauf, a.FUPManUmlauf, 12);
    text(r, AD.FUPReserve, a.FUPReserve);
}

void externeEingaenge(Richtung r)
{
    ALL48_TYPE& a = KSL48.ALL48;
    flag(r, AD.ExtEin20, a.ExtEin20);
    flag(r, AD.ExtAus21, a.ExtAus21);
    wert(r, AD.ExtMelEin, a.ExtMelEin);
    wert(r, AD.ExtMelAus, a.ExtMelAus);
}

// ---- programs --------------------------------------------------------------------------

// The per-program fields of PD that the image holds as they are.
void programm(Richtung r, PD_TYP& pd, PROGTYPE& pr, int p)
{
    // pd and pr must both belong to program p; the index itself serves only the GSP_LIST fields,
    // which lie outside PROGTYPE.
    wert(r, pd.lfnummer, pr.lfnummer);
    wert(r, pd.umlaufzeit, pr.umlaufzeit);
    wert(r, pd.anforderzeit1, pr.anforderzeit1);
    wert(r, pd.anforderzeit2, pr.anforderzeit2);
    wert(r, pd.weiterzeit1, pr.weiterzeit1);
    wert(r, pd.weiterzeit2, pr.weiterzeit2);
    wert(r, pd.ezp, pr.ezp);
    wert(r, pd.azp, pr.azp);
    // The image splits gsp: index 0 lies in PROGTYPE, indexes 1 to 5 in rows 0 to 4 of GSP_LIST,
    // where the program is the second index.
    wert(r, pd.gsp[0], pr.gsp);
    for (int k = 0; k < 5; ++k)
        wert(r, pd.gsp[k + 1], GSP_LIST.Gsps[k][p]);
    flag(r, pd.NAnf, GSP_LIST.NAnf[p]);
    flag(r, pd.festzeitprog, pr.festzeitprog);
    flag(r, pd.zwangallrot, pr.zwangallrot);
    wert(r, pd.zwangmin, pr.zwangmin);
    wert(r, pd.syncp1, pr.syncp1);
    wert(r, pd.syncp2, pr.syncp2);
    wert(r, pd.syncv1, pr.syncv1);
    wert(r, pd.syncv2, pr.syncv2);

    werte(r, pd.gruenvon1, pr.gruenvon1, Gruppen);
    werte(r, pd.gruenvon2, pr.gruenvon2, Gruppen);
    werte(r, pd.gruenbis1, pr.gruenbis1, Gruppen);
    werte(r, pd.gruenbis2, pr.gruenbis2, Gruppen);
    werte(r, pd.gelbblinkv1, pr.gelbblinkv1, Gruppen);
    werte(r, pd.gelbblinkv2, pr.gelbblinkv2, Gruppen);
    werte(r, pd.gelbblinkb1, pr.gelbblinkb1, Gruppen);
    werte(r, pd.gelbblinkb2, pr.gelbblinkb2, Gruppen);
    werte(r, pd.gelbdauerv1, pr.gelbdauerv1, Gruppen);
    werte(r, pd.gelbdauerv2, pr.gelbdauerv2, Gruppen);
    werte(r, pd.gelbdauerb1, pr.gelbdauerb1, Gruppen);
    werte(r, pd.gelbdauerb2, pr.gelbdauerb2, Gruppen);
    werte(r, pd.wartepunkt, pr.wartepunkt, Gruppen);
    werte(r, pd.daueranforderung, pr.daueranforderung, Gruppen);
    for (int w = 0; w < 2; ++w) {
        werte(r, pd.Dehnpunkt[w], pr.Dehnpunkt[w], Gruppen);
        werte(r, pd.Dehnzeit[w], pr.Dehnzeit[w], Gruppen);
        werte(r, pd.Verlaenger[w], pr.Verlaenger[w], Gruppen);
    }
    werte(r, pd.AbfrageAnf1, pr.AbfrageAnf1, Gruppen);
    werte(r, pd.AbfrageAnf2, pr.AbfrageAnf2, Gruppen);
    werte(r, pd.Ziel1, pr.Ziel1, Gruppen);
    werte(r, pd.Ziel2, pr.Ziel2, Gruppen);
    werte(r, pd.verlueDehn, pr.verlueDehn, Gruppen);
    flags(r, pd.BlOhneAnf, pr.BlOhneAnf, Gruppen);
    flags(r, pd.Wartesignal, pr.Wartesignal, Gruppen);
}

// A group that shows nothing but red in a program gets no red-amber and amber there.
bool hatFenster(const PD_TYP& pd, int g)
{
    // One non-zero limit is enough, so a window from 0 to 20 counts through its end although its
    // start is 0. Only a group with all twelve limits at 0 has no window.
    const int32_t* const grenzen[] = {
        pd.gruenvon1,   pd.gruenbis1,   pd.gruenvon2,   pd.gruenbis2,   pd.gelbblinkv1, pd.gelbblinkb1,
        pd.gelbblinkv2, pd.gelbblinkb2, pd.gelbdauerv1, pd.gelbdauerb1, pd.gelbdauerv2, pd.gelbdauerb2,
    };
    return std::any_of(std::begin(grenzen), std::end(grenzen), [g](const int32_t* f) { return f[g] != 0; });
}

// Controllers of this firmware and later deliver the group kind themselves.
constexpr uint8_t VersionLiefertGruppentyp = 9;

bool gruppentypVonSteuerung()
{
    // AGD.KSLVersion must already hold the index read from the image, which Quin_to_AD stores. An
    // image from another source does not count, whatever its index.
    return Datenquelle == DatenquelleSteuerung && AGD.KSLVersion >= VersionLiefertGruppentyp;
}

int erstesFreigegebenesProgramm()
{
    // Searches just the six programs that have a PROGTYPE in the image, so a release of program 7
    // or higher does not count. The result is 0-based; -1 means none is released.
    for (int p = 0; p < Programme; ++p) {
        if (AD.ProgDa[p] != 0)
            return p;
    }
    return -1;
}

// The controller keeps red-amber, amber and flashing per program; the data set once per group,
// so they come from one program, the first released one.
void stammdatenAusProgramm(const PROGTYPE& pr)
{
    const VORSTAMM_TYP& fuss = VORSTAMM[VorstammFussgaenger];
    for (int g = 0; g < Gruppen; ++g) {
        STAMM_TYP& s = SigGrpStamm[g];
        s.RG = pr.rotgelb[g];
        s.Ge = pr.gelb[g];
        s.StBlinken = bit(pr.StBlinken[g]);
        s.Anf = (pr.AbfrageAnf1[g] != 0 || pr.AbfrageAnf2[g] != 0 || pr.Ziel1[g] != 0 || pr.Ziel2[g] != 0) ? 1 : 0;
        // A group with neither red-amber nor amber is taken as a pedestrian group: KFBP becomes 1
        // unless the controller delivers the kind, and the values below come from the pedestrian
        // template in either case. Other groups keep what they had in these fields.
        if (s.RG == 0 && s.Ge == 0) {
            if (!gruppentypVonSteuerung())
                s.KFBP = 1;
            s.FLang = fuss.FLang;
            s.Rv = fuss.Rv;
            s.DimkmhRv = fuss.DimkmhRv;
            s.Ev = fuss.Ev;
            s.DimkmhEv = fuss.DimkmhEv;
            s.Tue = fuss.Tue;
        }
        s.Farbfolge = 0;
    }
}

// ---- switching, matrices, groups -------------------------------------------------------

void schritte(Richtung r, EAS_TYP (&satz)[12][3], EATYPE (&bild)[6][3])
{
    // The first dimension differs, 12 against 6, so the loop stops at the image's six programs;
    // data set programs 7 to 12 are neither sent nor overwritten.
    for (int p = 0; p < Programme; ++p) {
        for (int s = 0; s < 3; ++s) {
            wert(r, satz[p][s].dauer, bild[p][s].dauer);
            flags(r, satz[p][s].rotan, bild[p][s].rotan, Gruppen);
            flags(r, satz[p][s].gelban, bild[p][s].gelban, Gruppen);
            flags(r, satz[p][s].gruenan, bild[p][s].gruenan, Gruppen);
        }
    }
}

void intervall(Richtung r, EAP_TYP& s, EAP_TYPE& b)
{
    wert(r, s.Dauer, b.Dauer);
    werte(r, s.AusV, b.AusV, Gruppen);
    werte(r, s.AusB, b.AusB, Gruppen);
    werte(r, s.BlinkenV, b.BlinkenV, Gruppen);
    werte(r, s.BlinkenB, b.BlinkenB, Gruppen);
    werte(r, s.GelbV, b.GelbV, Gruppen);
    werte(r, s.GelbB, b.GelbB, Gruppen);
    werte(r, s.RotV, b.RotV, Gruppen);
    werte(r, s.RotB, b.RotB, Gruppen);
    werte(r, s.RGeV, b.RGeV, Gruppen);
    werte(r, s.RGeB, b.RGeB, Gruppen);
    werte(r, s.GruenV, b.GruenV, Gruppen);
    werte(r, s.GruenB, b.GruenB, Gruppen);
}

void intervalle(Richtung r, EAP_TYP (&satz)[12], EAP_TYPE (&bild)[12])
{
    for (int p = 0; p < Programme48; ++p)
        intervall(r, satz[p], bild[p]);
}

// A day of the image holds programs 1..6, dark and amber flashing; the data set keeps
// programs 7..12 between them.
int schaltEintrag(int bildEintrag)
{
    // Image entries 0 to 5 keep their place, 6 becomes 12 and 7 becomes 13. Entries 6 to 11 of the
    // data set do not cross in either direction.
    return bildEintrag < 6 ? bildEintrag : bildEintrag + 6;
}

void schaltpunkte(Richtung r)
{
    for (int n = 0; n < 10; ++n) {
        for (int d = 0; d < 7; ++d) {
            for (int k = 0; k < 8; ++k)
                wert(r, SCHALT.Punkt[n][d][schaltEintrag(k)], SCHALT10.punkt[n][d][k]);
        }
    }
}

// The data set keeps the interlock as a number; any non-zero value is an interlock.
void verriegelung(Richtung r, int32_t& satz, uint8_t& bild)
{
    // A stored 2 goes out as 1 and comes back as 1; through flag it would go out as 0 and the
    // interlock would be lost.
    if (r == Richtung::ZumBild)
        bild = satz != 0 ? 1 : 0;
    else
        satz = bit(bild);
}

void zwischenzeiten(Richtung r)
{
    // The index order is the same on both sides, so i stays the entering group and j the clearing
    // one. Six slots cross even when EineZwMaske makes readers use only the first.
    for (int p = 0; p < Programme; ++p) {
        for (int i = 0; i < Gruppen; ++i) {
            werte(r, ZWI[p][i], ZWI_P1_6[p][i], Gruppen);
            for (int j = 0; j < Gruppen; ++j)
                verriegelung(r, GRV[p][i][j], GRV_P1_6[p][i][j]);
        }
    }
}

void melderverknuepfung(Richtung r)
{
    for (int p = 0; p < Programme; ++p) {
        for (int i = 0; i < Gruppen; ++i)
            flags(r, MW[p].VN[i], MIT_P1_6[p].matrix[i], Gruppen);
        werte(r, MW[p].Zeit, MIT_P1_6[p].VerzZeiten, Gruppen);
    }
}

void meldervorspeicher(Richtung r)
{
    // Here the group is the first index and the program the second, the reverse of
    // melderverknuepfung, so a row has 6 elements, not 24.
    for (int g = 0; g < Gruppen; ++g)
        flags(r, MEL_VOR[g], MELDER_V[g], Programme);
}

void programmwechsel(Richtung r)
{
    for (int g = 0; g < Gruppen; ++g) {
        flags(r, PWD.PAN[g], PWDAT.PAN[g], Programme);
        flags(r, PWD.PAB[g], PWDAT.PAB[g], Programme);
    }
    werte(r, PWD.PZIEL, PWDAT.PZIEL, Programme);
    werte(r, PWD.PZEIT, PWDAT.PZEIT, Programme);
    werte(r, PWD.PGRP, PWDAT.PGRP, Programme);
    werte(r, PWD.PFREIZ, PWDAT.PFREIZ, Programme);
}

void gruppennamen(Richtung r)
{
    for (int g = 0; g < Gruppen; ++g)
        text(r, SigGrpStamm[g].Bezeichnung, GrpBezeich[g]);
}

void rangierung(Richtung r)
{
    for (int g = 0; g < Gruppen; ++g) {
        for (int k = 0; k < 4; ++k) {
            RANGIER_TYP& s = RANGIER[g][k];
            RANGIER_TYPE& b = KSL48.RANGIER[g][k];
            wert(r, s.LBIndex, b.LBIndex);
            wert(r, s.GrpZiel, b.GrpZiel);
            wert(r, s.AusZiel, b.AusZiel);
            werte(r, s.Reserve, b.Reserve, 3);
        }
    }
}

void ueberwachung(Richtung r)
{
    UEBER_TYP& s = UEBERWACHUNGEN;
    UEBER_TYPE& b = KSL48.UEBERWACHUNGEN;
    werte(r, s.Kartenzahl, b.Kartenzahl, Gruppen);
    for (int g = 0; g < Gruppen; ++g) {
        werte(r, s.Leistung[g], b.Leistung[g], 4);
        flags(r, s.UlaUe[g], b.UlaUe[g], 4);
    }
    for (int p = 0; p < Programme48; ++p) {
        flags(r, s.RotAusOder[p], b.RotAusOder[p], Gruppen);
        flags(r, s.GelbAusOder[p], b.GelbAusOder[p], Gruppen);
        flags(r, s.GruenAusOder[p], b.GruenAusOder[p], Gruppen);
        for (int g = 0; g < Gruppen; ++g) {
            flags(r, s.RotAus[p][g], b.RotAus[p][g], 4);
            flags(r, s.GelbAus[p][g], b.GelbAus[p][g], 4);
            flags(r, s.GruenAus[p][g], b.GruenAus[p][g], 4);
            flags(r, s.RotADef[p][g], b.RotADef[p][g], 4);
            flags(r, s.RotBDef[p][g], b.RotBDef[p][g], 4);
            flags(r, s.GelbDef[p][g], b.GelbDef[p][g], 4);
            flags(r, s.GruenDef[p][g], b.GruenDef[p][g], 4);
            flags(r, s.RotDefOder[p][g], b.RotDefOder[p][g], 4);
            flags(r, s.RotAStatus[p][g], b.RotAStatus[p][g], 4);
            flags(r, s.RotBStatus[p][g], b.RotBStatus[p][g], 4);
            flags(r, s.GelbStatus[p][g], b.GelbStatus[p][g], 4);
            flags(r, s.GruenStatus[p][g], b.GruenStatus[p][g], 4);
            werte(r, s.Reserve1[p][g], b.Reserve1[p][g], 4);
            werte(r, s.Reserve2[p][g], b.Reserve2[p][g], 4);
        }
    }
}

// The first stop point lies in DVB, stop points 2..8 in DVB2.
void dehnungsende(Richtung r)
{
    for (int p = 0; p < Programme48; ++p) {
        DEHNVB_TYP& s = DVB[p];
        DEHNVB_TYPE& b1 = KSL48.DVB[p];
        DEHNVB2_TYPE& b2 = KSL48.DVB2[p];
        werte(r, s.DAB, b1.DAB, Gruppen);
        wert(r, s.Haltepunkt[0], b1.Haltepunkt);
        wert(r, s.NachHaltepunkt[0], b1.NachHaltepunkt);
        // Shifted by one: data set index 1, the second stop point, pairs with index 0 of DVB2, and
        // index 7 with index 6.
        werte(r, s.Haltepunkt + 1, b2.Haltepunkt, 7);
        werte(r, s.NachHaltepunkt + 1, b2.NachHaltepunkt, 7);
        wert(r, s.AutoDeakt, b1.AutoDeakt);
        wert(r, s.AutoDeaktUS, b1.AutoDeaktUS);
        flag(r, s.ZSA, b2.ZSA);
    }
}

void programmnamen(Richtung r)
{
    for (int p = 0; p < Programme48; ++p)
        text(r, PROGBEZ[p], KSL48.PROGBEZ[p]);
}

void vtrProgrammwechsel(Richtung r)
{
    // VTRVersion is left out of this list because the directions differ: PWVTR_to_Steu writes it,
    // while Quin_to_AD decides whether to read it.
    PWVTR_TYP& s = PWVTR_DAT;
    PWVTR_TYPE& b = KSL48.PWVTR_DAT;
    for (int i = 0; i < 12; ++i) {
        flags(r, s.PAN[i], b.PAN[i], 2);
        flags(r, s.PAB[i], b.PAB[i], 2);
    }
    werte(r, s.PZEIT, b.PZEIT, 2);
    werte(r, s.VONP13, b.VONP13, 2);
    werte(r, s.NACH24, b.NACH24, 2);
    werte(r, s.VONP24, b.VONP24, 2);
    werte(r, s.NACH13, b.NACH13, 2);
    wert(r, s.Nachforder1, b.Nachforder1);
    wert(r, s.Nachforder2, b.Nachforder2);
}

} // namespace

// ---- into the image ----------------------------------------------------------------------

void Tools_to_Steu()
{
    // ZB and Wegstrecken have no step here, since the image does not hold them; Quin_to_Tools
    // resets them instead.
    AD_to_Steu();
    PD_to_Steu();
    EAS_to_Steu();
    EAP_to_Steu();
    Schalt_to_Steu();
    ZWI_to_Steu();
    Kopfzahlen_to_Steu();
    MIT_to_Steu();
    Melder_to_Steu();
    PWD_to_Steu();
    GRMIN_to_Steu();
    GRPBEZ_to_Steu();
    Rangier_to_Steu();
    Ueber_to_Steu();
    DVB_to_Steu();
    ProgBez_to_Steu();
    Zu12_to_Steu();
    PWVTR_to_Steu();
}

void AD_to_Steu()
{
    // Both version-dependent blocks go out whatever the firmware index is, as the index is checked
    // only on reading. AD.Version is not written here; it crosses only from the image.
    allgemeineDaten(Richtung::ZumBild);
    funkuhrBlock(Richtung::ZumBild);
    externeEingaenge(Richtung::ZumBild);
    ALLDAT.NotProg = notProgZumBild(AD.NotProg);
    KSL48.ALL48.RueckRechen = rueckRechenZumBild(AD.RueckRechen);
    KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
    Konfig.ATyp = AGD.ATyp;
    Konfig.EineZwMaske = AGD.EineZwMaske;
}

void PD_to_Steu()
{
    for (int p = 0; p < Programme; ++p) {
        PD_TYP& pd = PD[p];
        PROGTYPE& pr = PROG[p];
        programm(Richtung::ZumBild, pd, pr, p);
        // Set to 0 explicitly, like the four group arrays below, because an image field that is
        // not written keeps what an earlier read left there.
        pr.verkehrsab = 0;
        for (int g = 0; g < Gruppen; ++g) {
            pr.gruenmax[g] = 0;
            pr.gruenver[g] = 0;
            pr.gruenNachl[g] = 0;
            pr.verluemax[g] = 0;
            pr.StBlinken[g] = bit(SigGrpStamm[g].StBlinken);
            // Tested against 0 instead of the lowest bit, so a 2 also counts as set. RotUeber has
            // the group as its first index.
            pr.rotueber[g] = RotUeber[g][p] != 0 ? 1 : 0;
            // With red-amber 1 and amber 3, a group that has green in program 1 and no window in
            // program 2 gets 1 and 3 in the first, 0 and 0 in the second.
            const bool fenster = hatFenster(pd, g);
            pr.rotgelb[g] = fenster ? SigGrpStamm[g].RG : 0;
            pr.gelb[g] = fenster ? SigGrpStamm[g].Ge : 0;
        }
    }
}

void EAS_to_Steu()
{
    schritte(Richtung::ZumBild, EP_S, EINSCH);
    schritte(Richtung::ZumBild, AP1_S, AUSSCH1);
    schritte(Richtung::ZumBild, AP2_S, AUSSCH2);
}

void EAP_to_Steu()
{
    intervalle(Richtung::ZumBild, EP_P, KSL48.EINSCHP);
    intervalle(Richtung::ZumBild, AP1_P, KSL48.AUSSCH1P);
    intervalle(Richtung::ZumBild, AP2_P, KSL48.AUSSCH2P);
}

void Schalt_to_Steu()
{
    schaltpunkte(Richtung::ZumBild);
}

void ZWI_to_Steu()
{
    zwischenzeiten(Richtung::ZumBild);
}

void Kopfzahlen_to_Steu()
{
    werte(Richtung::ZumBild, VTR_KOEPFE, KOEPFE, Gruppen);
}

void MIT_to_Steu()
{
    melderverknuepfung(Richtung::ZumBild);
}

void Melder_to_Steu()
{
    meldervorspeicher(Richtung::ZumBild);
}

void PWD_to_Steu()
{
    programmwechsel(Richtung::ZumBild);
}

void GRMIN_to_Steu()
{
    // The group's one minimum fills all six programs, so the smallest value that Quin_to_GRMIN
    // picks is the same one again, up to its limit of 1000.
    for (int g = 0; g < Gruppen; ++g)
        std::fill_n(GR_MIN_T[g], Programme, SigGrpStamm[g].MinGr);
}

void GRPBEZ_to_Steu()
{
    gruppennamen(Richtung::ZumBild);
}

void Rangier_to_Steu()
{
    rangierung(Richtung::ZumBild);
}

void Ueber_to_Steu()
{
    ueberwachung(Richtung::ZumBild);
}

void DVB_to_Steu()
{
    dehnungsende(Richtung::ZumBild);
}

void ProgBez_to_Steu()
{
    programmnamen(Richtung::ZumBild);
}

void Zu12_to_Steu()
{
    werte(Richtung::ZumBild, Zu12, KSL48.Zu12, Programme48);
}

void PWVTR_to_Steu()
{
    vtrProgrammwechsel(Richtung::ZumBild);
    KSL48.PWVTR_DAT.VTRVersion = AGD.VTRVersion;
}

// ---- back into the data set --------------------------------------------------------------

void Quin_to_Intervall(EAP_TYPE& bild, EAP_TYP& satz)
{
    // The parameter order turns here: image first outside, data set first inside. satz gets no
    // defaults, so a caller that needs its elements past group 24 defined must set them
    // beforehand.
    intervall(Richtung::ZumDatensatz, satz, bild);
}

void Quin_to_Tools()
{
    // The defaults must come first, as a later call would wipe what was read. With them in place,
    // Quin_to_AD and Quin_to_PD are told to set none of their own.
    DefAllesOTZ(true);
    Quin_to_AD(false, true);
    Quin_to_PD(false);
    Quin_to_EAS();
    Quin_to_EAP();
    Quin_to_ZWI();
    Quin_to_Schalt();
    Quin_to_Kopfzahlen();
    Quin_to_MIT();
    Quin_to_Melder();
    Quin_to_PWD();
    Quin_to_GRMIN();
    Quin_to_GRPBEZ();
    Quin_to_Rangier();
    Quin_to_Ueber();
    Quin_to_DVB();
    Quin_to_ProgBez();
    Quin_to_Zu12();
    Quin_to_PWVTR();
    Quin_to_ZB();
    Quin_to_Re_Erg();
}

void Quin_to_AD(bool Default, bool AusSteu)
{
    if (Default) {
        DefAGD();
        DefAD();
    }
    const ALL48_TYPE& a = KSL48.ALL48;

    allgemeineDaten(Richtung::ZumDatensatz);
    // Decoded while AGD still describes the planned type: the version below may change M7P.
    AD.NotProg = notProgZumDatensatz(ALLDAT.NotProg);
    AD.RueckRechen = rueckRechenZumDatensatz(a.RueckRechen);
    std::copy_n(a.Version, 4, AD.Version);
    // Tests the image's own index, since AGD.KSLVersion is not updated until further down. Below 6
    // the clock fields of AD keep the values they had.
    if (a.QuintrelVersion >= VersionMitFunkuhrBlock)
        funkuhrBlock(Richtung::ZumDatensatz);
    if (a.QuintrelVersion >= VersionMitExternenEingaengen)
        externeEingaenge(Richtung::ZumDatensatz);

    AGD.KSLVersion = a.QuintrelVersion;
    // After a controller read the VTR version is taken over only when UstNum is 1; otherwise the
    // present one stays. An image from elsewhere brings it in every case, together with type and
    // intergreen mode.
    if (AusSteu && UstNum == 1)
        AGD.VTRVersion = KSL48.PWVTR_DAT.VTRVersion;
    if (!AusSteu) {
        AGD.ATyp = Konfig.ATyp;
        AGD.EineZwMaske = Konfig.EineZwMaske;
        AGD.VTRVersion = KSL48.PWVTR_DAT.VTRVersion;
    }
}

void Quin_to_PD(bool Default)
{
    if (Default)
        DefPD_All();
    // Programs 7 to 12 are not touched by this loop; they hold defaults only if Default is set or
    // the caller has reset them.
    for (int p = 0; p < Programme; ++p) {
        PD_TYP& pd = PD[p];
        programm(Richtung::ZumDatensatz, pd, PROG[p], p);
        for (int g = 0; g < Gruppen; ++g) {
            RotUeber[g][p] = bit(PROG[p].rotueber[g]);
            // programm transfers neither of these fields, so both are cleared here for the
            // programs and groups read, even when no defaults were set.
            pd.Gr1Dunkel[g] = 0;
            pd.Gr2Dunkel[g] = 0;
        }
    }
    // With no released program among the first six, the master data stays as it was instead of
    // coming from an unreleased one.
    if (const int p = erstesFreigegebenesProgramm(); p >= 0)
        stammdatenAusProgramm(PROG[p]);
    // Stands outside the condition, so SigGrpStM follows SigGrpStamm even when no program is
    // released. The byte copy relies on both having the same layout.
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
}

void Quin_to_EAS()
{
    // All three are reset first because schritte fills just six programs and 24 groups; the rest
    // would otherwise keep values of the previous data set.
    DefEP_S();
    DefAP1_S();
    DefAP2_S();
    schritte(Richtung::ZumDatensatz, EP_S, EINSCH);
    schritte(Richtung::ZumDatensatz, AP1_S, AUSSCH1);
    schritte(Richtung::ZumDatensatz, AP2_S, AUSSCH2);
}

void Quin_to_EAP()
{
    DefEP_P();
    DefAP1_P();
    DefAP2_P();
    intervalle(Richtung::ZumDatensatz, EP_P, KSL48.EINSCHP);
    intervalle(Richtung::ZumDatensatz, AP1_P, KSL48.AUSSCH1P);
    intervalle(Richtung::ZumDatensatz, AP2_P, KSL48.AUSSCH2P);
}

void Quin_to_Schalt()
{
    DefSchalt();
    schaltpunkte(Richtung::ZumDatensatz);
}

void Quin_to_ZWI()
{
    // Zeroes all twelve slots and all 32 groups, so whatever the image does not carry reads as no
    // conflict and no interlock.
    DefZwischen();
    zwischenzeiten(Richtung::ZumDatensatz);
}

void Quin_to_Kopfzahlen()
{
    // Nothing is reset here; elements past the first 24 are left to the defaults that
    // Quin_to_Tools sets at its start.
    werte(Richtung::ZumDatensatz, VTR_KOEPFE, KOEPFE, Gruppen);
}

void Quin_to_MIT()
{
    DefMIT();
    melderverknuepfung(Richtung::ZumDatensatz);
}

void Quin_to_Melder()
{
    DefMelder();
    meldervorspeicher(Richtung::ZumDatensatz);
}

void Quin_to_PWD()
{
    DefPWD();
    programmwechsel(Richtung::ZumDatensatz);
}

// The controller keeps a minimum green per program, the data set one per group: the smallest
// of the programs the controller holds (a VTR holds four; the image's others stay empty).
constexpr int32_t MinGrObergrenze = 1000;

void Quin_to_GRMIN()
{
    // With 10, 8, 12 and 9 in the four VTR programs and 0 in the other two, the result is 8;
    // searching all six would give 0. A smallest value above 1000 becomes 1000.
    const int programme = Ist_VTR() ? 4 : Programme;
    for (int g = 0; g < Gruppen; ++g)
        SigGrpStamm[g].MinGr = std::min(MinGrObergrenze, *std::min_element(GR_MIN_T[g], GR_MIN_T[g] + programme));
}

void Quin_to_GRPBEZ()
{
    gruppennamen(Richtung::ZumDatensatz);
}

void Quin_to_Rangier()
{
    DefRangier();
    rangierung(Richtung::ZumDatensatz);
}

void Quin_to_Ueber()
{
    // The transfer reaches only 24 groups, so the reset keeps old monitoring values of the others
    // from staying behind.
    DefUeber();
    ueberwachung(Richtung::ZumDatensatz);
}

void Quin_to_DVB()
{
    DefDVB();
    dehnungsende(Richtung::ZumDatensatz);
}

void Quin_to_ProgBez()
{
    programmnamen(Richtung::ZumDatensatz);
}

void Quin_to_Zu12()
{
    werte(Richtung::ZumDatensatz, Zu12, KSL48.Zu12, Programme48);
}

void Quin_to_PWVTR()
{
    // VTRVersion reaches the device record through Quin_to_AD; the record's own stays.
    vtrProgrammwechsel(Richtung::ZumDatensatz);
}

void Quin_to_ZB()
{
    // DefZB leaves the check flags and the version in ZB alone, so these outlast this call.
    DefZB();
}

void Quin_to_Re_Erg()
{
    // Empties Wegstrecken and, through the registered callback, the distance records of the
    // extension database, so distances of the previous data set do not remain beside a matrix just
    // read.
    DefRe_Erg();
}
