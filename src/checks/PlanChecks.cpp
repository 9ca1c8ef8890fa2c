/*
 * Checks one signal program, given by its index p from 0, against the global plan records and
 * writes the findings into the caller's error list. Where firmware, controller type or program
 * number rule a check out, it returns early; otherwise it walks groups, seconds or matrix cells
 * and picks its texts by resource number. The list is the state the checks share: GrpUeber governs
 * the group subheading and has to be set before an entry is made, and the counters Hinweise and
 * UeberlappFehler2 grow with the findings. CheckDSWDehnFehler1 does the widest walk, seconds
 * within groups, and can take its lights from a checker passed in.
 */
#include "checks/PlanChecks.h"

#include "checks/AllRedLimits.h"
#include "checks/ErrorList.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/MonitoringChecks.h"
#include "checks/PlanBefunde.h"
#include "checks/PlanPointChecks.h"
#include "checks/ProgramDataChecks.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/AppGlobals.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanValidation.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace PlanChecks {

namespace {

const QString k1 = QStringLiteral("{1}");
const QString k2 = QStringLiteral("{2}");

// A note of the program, without a group subheading.
void hinweis(TFehlerListe& L, int p, const QString& text)
{
    // The entry below passes 1 as its group whatever the note is about, so a note on a certain
    // group has to name it in its text, as gruppeText does.
    L.GrpUeber = true;
    L.FehlerEintragen(p, 1, text);
    ++L.Hinweise;
}

// Some checks call this before they know of a finding, so the blank line can stand without a note
// after it; others call it only once a finding is certain.
void leerzeileVorab(TFehlerListe& L)
{
    L.GrpUeber = true;
    L.Leerzeile();
}

// Groups count from 0 in the records and from 1 in the texts: g = 3 puts 4 into {1} and the
// group's name into {2}.
QString gruppeText(int id, int g)
{
    return StringTools::substResourceString(id, k1, QString::number(g + 1), k2, GetGrpBez12(g));
}

// "Gruppe 4 (K4)", or "Gruppe 4" for a group without a name.
QString gruppeGenannt(int g)
{
    const QString name = GetGrpBez(g);
    const QString klammer = name.isEmpty() ? QString() : u'(' + name + u')';
    return StringTools::substResourceString(10294, k1, QString::number(g + 1), k2, klammer).trimmed();
}

// Permanent green is a first window that spans the whole cycle, 0 to 60 in a cycle of 60 s. The
// second window is not looked at.
bool dauerGruen(const PD_TYP& P, int g)
{
    return P.gruenvon1[g] == 0 && P.gruenbis1[g] == P.umlaufzeit;
}

// Points lie at seconds 1 to the cycle length, while the cycle end shows the light of second 0:
// with 60 s, j = 60 asks for second 0.
int lichtBei(const PD_TYP& P, int g, int j)
{
    return Licht(&P, g, j == P.umlaufzeit ? 0 : j);
}

bool vtrFolgeprogramm(int p)
{
    return Ist_VTR() && p > 0;
}

} // namespace

void CheckDSWDehnFehler1(TFehlerListe& L, int p) { CheckDSWDehnFehler1(L, p, nullptr); }

// Notes are written per group and, within it, per second in the order of the rules, so one second
// can yield several notes. A null lichter changes where the lights come from, not which rules run.
void CheckDSWDehnFehler1(TFehlerListe& L, int p, const SignalzeitPruefungen* lichter)
{
    if (vtrFolgeprogramm(p))
        return;
    const PD_TYP& P = PD[p];
    const int fw = AGD.KSLVersion;
    TPlanBefunde fussgaenger;
    // The points of any group at a second are the same for every group: looked up once.
    const int C = std::clamp(int(P.umlaufzeit), 0, 1000);
    // The clamp keeps a negative or huge cycle length in the data from becoming the table size.
    // Entry 0 stays unused, since the seconds start at 1.
    std::vector<uint8_t> punkte(size_t(C) + 1);
    // One bit per kind of point: a second that holds extension point 1 of one group and the wait
    // point of another is stored as 1 | 4 = 5.
    enum : uint8_t { DP1 = 1, DP2 = 2, Warte = 4, Ziel1 = 8, Ziel2 = 16 };
    for (int j = 1; j <= C; ++j) {
        punkte[size_t(j)] = uint8_t((CheckDP1(&P, j) ? DP1 : 0) | (CheckDP2(&P, j) ? DP2 : 0) |
                                    (CheckWarte(&P, j) ? Warte : 0) | (CheckZiel1(&P, j) ? Ziel1 : 0) |
                                    (CheckZiel2(&P, j) ? Ziel2 : 0));
    }
    // Seconds beyond the table occur only with a cycle above 1000 and are looked up directly, so
    // the clamp costs time there but loses no note.
    const auto punkt = [&](int j, uint8_t art) {
        if (j <= C)
            return (punkte[size_t(j)] & art) != 0;
        switch (art) {
        case DP1:
            return CheckDP1(&P, j);
        case DP2:
            return CheckDP2(&P, j);
        case Warte:
            return CheckWarte(&P, j);
        case Ziel1:
            return CheckZiel1(&P, j);
        default:
            return CheckZiel2(&P, j);
        }
    };
    for (int g = 0; g < aktiveGruppen(); ++g) {
        L.GrpUeber = false;
        // Amber and red-amber of a permanently green group are ignored by the rules that use gelb
        // and rotGelb. The hold point and all-red rules further down test Lc itself and still
        // apply to it.
        const bool perm = dauerGruen(P, g);
        const auto note = [&](int id) {
            L.FehlerEintragen(p, g, LoadStr(id));
            ++L.Hinweise;
        };
        // Without a checker, or when it has no row for this program and group, reihe is null and
        // each light is worked out by lichtBei.
        const uint8_t* reihe = lichter ? lichter->LichtReihe(p, g) : nullptr;
        for (int j = 1; j <= P.umlaufzeit; ++j) {
            const int Lc = reihe ? reihe[j == P.umlaufzeit ? 0 : j] : lichtBei(P, g, j);
            // Every note below needs amber or red-amber in this second, an extension point of
            // the group or one of its demand polls here: most seconds have none of them.
            const bool dp1 = P.Dehnpunkt[0][g] == j;
            const bool dp2 = P.Dehnpunkt[1][g] == j;
            // A new rule that can hold outside these conditions has to be added here too, or this
            // skip hides it.
            if (Lc != LichtGelb && Lc != LichtRotGelb && !dp1 && !dp2 && P.AbfrageAnf1[g] != j && P.AbfrageAnf2[g] != j)
                continue;
            // The first hold point counts with every firmware, the other seven only above version
            // 2. An entry of 0 never matches, because j starts at 1.
            bool hold = j == DVB[p].Haltepunkt[0];
            for (int h = 1; h < 8 && fw > 2; ++h)
                hold = hold || j == DVB[p].Haltepunkt[h];
            const bool allrot = j == ALLVOR[p].HaltepunktInSek && fw > 7;
            const bool gelb = Lc == LichtGelb && !perm;
            const bool rotGelb = Lc == LichtRotGelb && !perm;
            if (punkt(j, DP1) && gelb)
                note(10242);
            if (punkt(j, DP1) && rotGelb)
                note(10243);
            // Red is a finding only at the group's own extension point. Another group's point
            // during this group's red is normal, so punkt() would report far too much here.
            if (dp1 && Lc == LichtRot)
                note(10244);
            if (punkt(j, DP2) && gelb)
                note(10245);
            if (punkt(j, DP2) && rotGelb)
                note(10246);
            if (dp2 && Lc == LichtRot)
                note(10247);
            // This array hides the table of the same name until the end of the pass; punkt still
            // reads the table, which it captured before. The red-amber text is the amber text plus
            // 1: syncv1 is k = 2, so red-amber there gives 10256 + 1 = 10257.
            const int punkte[4] = {P.anforderzeit1, P.anforderzeit2, P.syncv1, P.syncv2};
            const int gelbTexte[4] = {10248, 10250, 10256, 10258};
            for (int k = 0; k < 2; ++k) {
                if (punkte[k] == j && gelb)
                    note(gelbTexte[k]);
                if (punkte[k] == j && rotGelb)
                    note(gelbTexte[k] + 1);
            }
            if (P.anforderzeit1 == j && dp1)
                note(10252);
            if (P.anforderzeit1 == j && dp2)
                note(10253);
            if (P.anforderzeit2 == j && dp1)
                note(10254);
            if (P.anforderzeit2 == j && dp2)
                note(10255);
            // The four points are split over two loops so that notes 10252 to 10255 come in
            // between and the texts of one second keep rising order.
            for (int k = 2; k < 4; ++k) {
                if (punkte[k] == j && gelb)
                    note(gelbTexte[k]);
                if (punkte[k] == j && rotGelb)
                    note(gelbTexte[k] + 1);
            }
            if (punkt(j, Warte) && gelb)
                note(10260);
            if (punkt(j, Warte) && rotGelb)
                note(10261);
            if (punkt(j, Ziel1) && gelb)
                note(10262);
            if (punkt(j, Ziel2) && gelb)
                note(10263);
            if (dp1 && hold)
                note(10264);
            if (dp2 && hold)
                note(10265);
            if (Lc == LichtRotGelb && hold)
                note(10266);
            if (Lc == LichtGelb && hold)
                note(10267);
            if (Lc == LichtRotGelb && allrot)
                note(10298);
            if (Lc == LichtGelb && allrot)
                note(10299);
            // Rules placed after this line do not run for ATypNurPlanung.
            if (AGD.ATyp == ATypNurPlanung)
                continue;
            // Here a poll is accepted when poll second and target second show the same picture
            // apart from flashing. In the other branch the target's picture does not matter, only
            // the lights at the poll second. A target of 0 passes both tests.
            if (Ist_KSL48A_Plan() && fw >= 4) {
                if (P.AbfrageAnf1[g] == j && !CheckAnfZiel1(&P, j, P.Ziel1[g]))
                    note(10268);
                if (P.AbfrageAnf2[g] == j && !CheckAnfZiel2(&P, j, P.Ziel2[g]))
                    note(10269);
            } else {
                if (P.AbfrageAnf1[g] == j && !CheckAnforderZul(&P, j, P.Ziel1[g]))
                    note(10270);
                if (P.AbfrageAnf2[g] == j && !CheckAnforderZul(&P, j, P.Ziel2[g]))
                    note(10271);
            }
        }
        L.GrpUeber = true;
        // Leaves out the pedestrian part alone; the point notes of this group are already in the
        // list.
        if (FPruefung != 0)
            continue;
        if (fussgaenger.CheckFGNachKfz(&P, g).isEmpty())
            continue;
        // This entry heads the finding and is not counted, while each pair below is: two groups l
        // give three entries and raise Hinweise by 2. The pairs are read from the same object that
        // has just checked g, so the check has to come first.
        L.FehlerEintragen(p, g, LoadStr(10301));
        for (int l = 0; l < aktiveGruppen(); ++l) {
            if (fussgaenger.Export_FGnachKFZAktuell(l) == 0)
                continue;
            L.ErstelleMeldung(LoadStr(10302), g, LoadStr(10303), l);
            L.FehlerEintragen(p, g, L.Meldung);
            ++L.Hinweise;
        }
    }
}

void CheckGruenUeber(TFehlerListe& L, int p)
{
    leerzeileVorab(L);
    for (int g = 0; g < aktiveGruppen(); ++g) {
        // TestGruenUeberlapp is given the group number counted from 1. The finding goes into
        // UeberlappFehler2 and not into Hinweise, which is why hinweis() is not used.
        if (!TestGruenUeberlapp(&PD[p], g + 1))
            continue;
        L.FehlerEintragen(p, 1, StringTools::substResourceString(10229, k1, QString::number(g + 1) + u' ' + GetGrpBez12(g)));
        ++L.UeberlappFehler2;
    }
}

void CheckMinGruen(TFehlerListe& L, int p)
{
    leerzeileVorab(L);
    const PD_TYP& P = PD[p];
    for (int g = 0; g < aktiveGruppen(); ++g) {
        // A window of length 0 counts as no green: with a minimum of 5, a green of 4 s is reported
        // and one of 0 s is not. Two short windows still give one note for the group.
        const int d1 = Gett(P.gruenvon1[g], P.gruenbis1[g], &P);
        const int d2 = Gett(P.gruenvon2[g], P.gruenbis2[g], &P);
        const int m = SigGrpStamm[g].MinGr;
        // A minimum below 0 is no time a green can be measured against.
        if (m < 0 || (d1 != 0 && d1 < m) || (d2 != 0 && d2 < m))
            hinweis(L, p, gruppeText(10230, g));
    }
}

void CheckGrPfeil(TFehlerListe& L, int p)
{
    leerzeileVorab(L);
    if (AD.ProgDa[p] == 0)
        return;
    const bool typ0OderVtr = AGD.ATyp == ATypKSL3900 || Ist_VTR();
    // For the controllers that get this far, a true answer limits the check to program 0.
    if (!typ0OderVtr && p > 0 && (KSL4824() ? TestUeberGleich48() : TestUeberGleich12()))
        return;
    const UEBER_TYP& u = UEBERWACHUNGEN;
    for (int g = 0; g < aktiveGruppen(); ++g) {
        if (SigGrpStamm[g].KFBP != VorstammGruenpfeil)
            continue;
        if (typ0OderVtr) {
            // RotUeber is read only for groups below 24 and programs below 6; the bounds have to
            // stand before the access.
            if (g < 24 && p < 6 && RotUeber[g][p] != 0)
                hinweis(L, p, gruppeText(10231, g));
            continue;
        }
        bool gesetzt = false;
        // Kartenzahl comes from the data, so the second bound keeps c inside the card arrays. One
        // definition or status on one card is enough for the note.
        for (int c = 0; c < u.Kartenzahl[g] && c < KartenzahlMax; ++c)
            gesetzt = gesetzt || u.RotADef[p][g][c] || u.RotBDef[p][g][c] || u.GelbDef[p][g][c] ||
                      u.RotAStatus[p][g][c] || u.RotBStatus[p][g][c] || u.GelbStatus[p][g][c];
        if (gesetzt)
            hinweis(L, p, gruppeText(10232, g));
    }
}

void CheckDSWDehnFehler2(TFehlerListe& L, int p)
{
    if (vtrFolgeprogramm(p))
        return;
    const PD_TYP& P = PD[p];
    L.GrpUeber = true;
    const int verz[2] = {P.syncv1, P.syncv2};
    for (int k = 0; k < 2; ++k) {
        const int v = verz[k];
        // Each delay owns four consecutive texts, 10272 to 10275 for syncv1 and 10276 to 10279 for
        // syncv2, in the order of the tests below.
        const int basis = 10272 + 4 * k;
        if (v != 0 && v == P.ezp)
            hinweis(L, p, LoadStr(basis));
        if (v != 0 && v == P.azp)
            hinweis(L, p, LoadStr(basis + 1));
        if (v != 0 && v == P.gsp[0])
            hinweis(L, p, LoadStr(basis + 2));
        // The scan starts at 1 and ends with the cycle, so an unset delay of 0 or one beyond the
        // cycle end gives no all-red note.
        for (int t = 1; t <= P.umlaufzeit; ++t) {
            if (v == t && TestAlleRot(p, t))
                hinweis(L, p, LoadStr(basis + 3));
        }
    }
    // Unset points need no test of their own, because HaltepunktDa answers false for 0.
    if (HaltepunktDa(P.anforderzeit1, p))
        hinweis(L, p, LoadStr(10280));
    if (HaltepunktDa(P.anforderzeit2, p))
        hinweis(L, p, LoadStr(10281));
    if (HaltepunktDa(P.syncv1, p))
        hinweis(L, p, LoadStr(10282));
    if (HaltepunktDa(P.syncv2, p))
        hinweis(L, p, LoadStr(10283));
}

void CheckEinDauer(TFehlerListe& L, int p)
{
    const int m = GetMaxZwi(p);
    int D = EP_P[p].Dauer;
    // Once EP_S holds steps, the duration is the sum of the program's three steps and replaces the
    // one from EP_P. Steps of 3, 2 and 3 s give 8, which is reported against a longest intergreen
    // of 10; a sum of 10 is not.
    if (TestEASAlle(EP_S))
        D = EP_S[p][0].dauer + EP_S[p][1].dauer + EP_S[p][2].dauer;
    if (D <= 0 || m <= 0 || D >= m)
        return;
    leerzeileVorab(L);
    hinweis(L, p, StringTools::substResourceString(10238, k1, QString::number(p + 1)));
    L.Zeile(StringTools::substResourceString(10239, k1, QString::number(m)));
}

void CheckGrvZwi(TFehlerListe& L, int p)
{
    // With this setting only program 0 is compared, in line with TestZwischenp and TestGRVp, which
    // then see no matrix data per program.
    if (AGD.EineZwMaske == 2 && p > 0)
        return;
    // With 32 groups the note alone leaves the user searching: every pair is named, from the
    // clearing group to the entering one, as the matrices hold them.
    const auto uneins = [p](int i, int j) {
        // The two sides differ over negative intergreens: GRV = 1 with ZWI = 0 and GRV = 0 with
        // ZWI = 5 disagree, but a ZWI of -1 disagrees with neither.
        return (GRV[p][i][j] != 0 && ZWI[p][i][j] == 0) || (GRV[p][i][j] == 0 && ZWI[p][i][j] > 0);
    };
    // A first pass only looks for one disagreement, so that blank line and note are written before
    // the pairs and a clean matrix leaves no trace in the list.
    bool eines = false;
    for (int i = 0; i < 32 && !eines; ++i) {
        for (int j = 0; j < 32 && !eines; ++j)
            eines = uneins(i, j);
    }
    if (!eines)
        return;
    leerzeileVorab(L);
    hinweis(L, p, LoadStr(10240));
    // Each group is named once: a matrix without interlocks names every group 62 times.
    QString genannt[32];
    const auto name = [&genannt](int g) -> const QString& {
        // A null string marks a group that has not been named yet; the text is built at its first
        // use and then handed out by reference.
        if (genannt[g].isNull())
            genannt[g] = gruppeGenannt(g);
        return genannt[g];
    };
    const QString pfeil = QStringLiteral(" → ");
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            if (!uneins(i, j))
                continue;
            // The text is passed as a function, with the kind of pair and both groups beside it,
            // so building it is left to PaarText. The pair lines do not raise Hinweise; the one
            // note above stands for them all.
            L.Zeile(L.PaarText(TFehlerListe::PaarArt::Matrixabgleich, i, j, [&] {
                const QString& von = name(i);
                const QString& nach = name(j);
                QString paar;
                paar.reserve(von.size() + pfeil.size() + nach.size());
                paar += von;
                paar += pfeil;
                paar += nach;
                return paar;
            }));
        }
    }
}

void CheckDunkel(TFehlerListe& L, int p)
{
    if (AGD.KSLVersion > 11)
        return;
    bool dunkel = false;
    // Looks at all 32 groups, not just the active ones.
    for (int g = 0; g < 32; ++g)
        dunkel = dunkel || Dunkel12Da(&PD[p], g);
    if (!dunkel)
        return;
    leerzeileVorab(L);
    hinweis(L, p, LoadStr(10241));
}

void CheckProgsDa(TFehlerListe& L, int p)
{
    if (AD.ProgDa[p] == 0)
        return;
    // With a start program set, only that program has to have switch-on data: StartProg = 3 gives
    // start = 2, and other programs are not asked. A value of -1 means that each program is asked.
    const int start = AD.StartProg <= 12 && Ist_KSL48A_Plan() ? AD.StartProg - 1 : -1;
    leerzeileVorab(L);
    if (!TestEASp(EP_S[p]) && !TestEAPp(EP_P[p]) && (start < 0 || start == p))
        hinweis(L, p, LoadStr(10233));
    // Takes the interval fields as one block of bytes from gruenvon1 to the end of gelbdauerb2, so
    // they have to stay adjacent in PD_TYP and in this order.
    const auto* von = reinterpret_cast<const char*>(&PD[p].gruenvon1);
    const auto* bis = reinterpret_cast<const char*>(&PD[p].gelbdauerb2) + sizeof PD[p].gelbdauerb2;
    if (!TestDatenDa(von, int(bis - von)))
        hinweis(L, p, LoadStr(10234));
    if (!TestEASp(AP1_S[p]) && !TestEAPp(AP1_P[p]))
        hinweis(L, p, LoadStr(10235));
}

void CheckSynVerz(TFehlerListe& L, int p)
{
    if (AD.ProgDa[p] == 0)
        return;
    // Only a weiterzeit without its sync delay is reported; a delay without a weiterzeit passes.
    if (PD[p].weiterzeit1 != 0 && PD[p].syncv1 == 0)
        hinweis(L, p, LoadStr(10236));
    if (PD[p].weiterzeit2 != 0 && PD[p].syncv2 == 0)
        hinweis(L, p, LoadStr(10237));
}

void CheckGehtAllrot(TFehlerListe& L, int p)
{
    // Programs without all-red data and firmware below 8 are left alone, here and in
    // CheckAllrotZiel.
    if (AGD.KSLVersion < 8 || !TestAllVorp(p))
        return;
    bool dauer = false;
    for (int g = 0; g < aktiveGruppen(); ++g) {
        // With VGG69() set, alternating flashers do not count as permanently green groups.
        if (SigGrpStamm[g].KFBP == KFBPWechselblinker && VGG69())
            continue;
        dauer = dauer || dauerGruen(PD[p], g);
    }
    if (!dauer)
        return;
    leerzeileVorab(L);
    hinweis(L, p, LoadStr(10296));
}

void CheckAllrotZiel(TFehlerListe& L, int p)
{
    if (AGD.KSLVersion < 8 || !TestAllVorp(p))
        return;
    // SpringInSek decides which field holds the target: SprungInSek when it is set, WeiterInSek
    // otherwise. The other field is ignored even if filled.
    const int t = ALLVOR[p].SpringInSek ? ALLVOR[p].SprungInSek : ALLVOR[p].WeiterInSek;
    if (TestAlleRot2(p, t))
        return;
    leerzeileVorab(L);
    hinweis(L, p, LoadStr(10297));
}

} // namespace PlanChecks
