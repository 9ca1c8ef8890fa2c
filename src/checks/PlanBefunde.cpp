/*
 * Checks and adapts the signal programs and writes what it finds as entries of an error list.
 * CheckDSW lets the program-change checks write first, then goes through program, group and second
 * and adds the hints. ProgrammModify works on a trial copy of each enabled program, takes it over
 * group by group and then lists what the intergreen test finds. Both write through Eintragen, and
 * the heading flags they pass decide which headings appear: a cleared flag lets the next entry
 * write its heading, a set one suppresses it.
 */
#include "checks/PlanBefunde.h"

#include "checks/ErrorList.h"
#include "checks/PlanPointChecks.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "plan/IntergreenTest.h"
#include "plan/Licht.h"
#include "plan/PlanEdit.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanValidation.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kBefundLeer = QStringLiteral(" ");

// The light table and IstGruen both ask this one test, so the hint check and the single test agree
// on what counts as green.
bool befundGruen(int L)
{
    return L == 2 || L == 10 || L == 18 || L == 32;
}

// The lights of one program's groups over its cycle, read once: the hint check asks every
// group at every second, and the pedestrian test every pair of groups again. Rows the
// program-change checks have already read are taken from them (geteilt gives the row of a
// group, or nullptr).
class BefundLichter {
public:
    // Rows lie one after another, group g starting at g * m_C. A shared row must hold at least m_C
    // bytes of the same program, since it is copied without a length check.
    template <typename Geteilt>
    BefundLichter(const PD_TYP& P, int n, const Geteilt& geteilt)
        : m_C(UmlaufzeitBegrenzt(P)), m_licht(size_t(n) * size_t(m_C))
    {
        for (int g = 0; g < n; ++g) {
            uint8_t* ziel = m_licht.data() + size_t(g) * size_t(m_C);
            if (const uint8_t* reihe = geteilt(g)) {
                std::memcpy(ziel, reihe, size_t(m_C));
                continue;
            }
            for (int t = 0; t < m_C; ++t)
                ziel[t] = uint8_t(Licht(&P, g, t));
        }
    }
    int umlauf() const { return m_C; }
    // At a point second: the cycle end is second 0.
    int amPunkt(int g, int t) const { return licht(g, t == m_C ? 0 : t); }
    bool gruen(int g, int t) const { return befundGruen(licht(g, t)); }

private:
    int licht(int g, int t) const { return m_licht[size_t(g) * size_t(m_C) + size_t(t)]; }
    // Must stay declared before m_licht: members are initialised in declaration order, and the
    // size of the table is computed from m_C.
    int m_C;
    std::vector<uint8_t> m_licht;
};

// Pedestrian groups that come on while vehicle group g is already green; one definition for
// a single test and for the hint check's light table.
template <typename Gruen>
QString fussgaengerNachKfz(int g, int n, int C, int (&akt)[32], const Gruen& gruen)
{
    QString Erg;
    // Returns before akt is touched, so for a group that is no vehicle group the array keeps the
    // values of an earlier call.
    if (SigGrpStamm[g].KFBP != 0)
        return Erg;
    for (int i = 0; i < n; ++i) {
        akt[i] = 0;
        if (SigGrpStamm[i].KFBP != 1)
            continue;
        // The previous state starts as that of second 0 itself, so a change can be found from
        // second 1 on.
        bool vkfzg = gruen(g, 0);
        bool vfussg = gruen(i, 0);
        for (int t = 0; t < C; ++t) {
            const bool kfzg = gruen(g, t);
            const bool fussg = gruen(i, t);
            // The vehicle group must have been green a second earlier as well. With vehicle green
            // from second 10 and pedestrian green from 15, second 15 is a hit; if both start at
            // 10, vkfzg is still false there and nothing is reported. The first hit ends the
            // search for this pedestrian group.
            if (kfzg && fussg && !vfussg && vkfzg) {
                if (!Erg.isEmpty())
                    Erg += QStringLiteral(", ");
                Erg += QString::number(i + 1);
                akt[i] = i + 1;
                break;
            }
            vkfzg = kfzg;
            vfussg = fussg;
        }
    }
    return Erg;
}

// Rules beyond the shared ones: a demand query whose jump the controller would not carry out.
// Bit 0 .. 3 for query 1 with its target's picture, query 2 likewise, query 1 and 2 in a
// picture that allows no jump.
uint32_t sprungRegeln(const PD_TYP* P, int k, int l)
{
    // Only a second on which one of the group's two demand queries lies can break a jump rule, so
    // nearly all calls of the hint check end here.
    if (P->AbfrageAnf1[k] != l && P->AbfrageAnf2[k] != l)
        return 0;
    if (AGD.ATyp == ATypNurPlanung)
        return 0;
    uint32_t bits = 0;
    // The two kinds of rule exclude each other: this controller type and version yields only bits
    // 0 and 1, the others only bits 2 and 3.
    if (AGD.KSLVersion > 3 && Ist_KSL48A()) {
        if (P->AbfrageAnf1[k] == l && !CheckAnfZiel1(P, l, P->Ziel1[k]))
            bits |= 1;
        if (P->AbfrageAnf2[k] == l && !CheckAnfZiel2(P, l, P->Ziel2[k]))
            bits |= 2;
        return bits;
    }
    if (P->AbfrageAnf1[k] == l && !CheckAnforderZul(P, l, P->Ziel1[k]))
        bits |= 4;
    if (P->AbfrageAnf2[k] == l && !CheckAnforderZul(P, l, P->Ziel2[k]))
        bits |= 8;
    return bits;
}

} // namespace

// ---- Writing ----

void TPlanBefunde::Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                             const QString& Text, bool leerZeileZwischenDenAusgabe)
{
    // The heading is written only where the block opens.
    const QString kopf =
        ProgUeber ? QString() : StringTools::substResourceString(4549, QStringLiteral("{1}"), QString::number(Prog + 1));
    EintragenMitProgrammKopf(L, kopf, 100, ProgUeber, GrpUeber, Erst, Grp, Text, leerZeileZwischenDenAusgabe, 4550);
    if (ProgErstFehler == -1)
        ProgErstFehler = Prog;
}

// Passing keineGruppe as already true keeps the group heading out; the group number 0 handed on is
// only a filler. Unlike Eintragen, this leaves ProgErstFehler as it is.
void TPlanBefunde::EintragenUeber(TFehlerListe& L, bool& ProgUeber, bool Ein, bool& Erst, int Prog, int /*Grp*/,
                                  const QString& Text)
{
    bool keineGruppe = true;
    const QString kopf = ProgUeber ? QString() : LoadStr(Ein ? 4551 : 4552) + QString::number(Prog + 1) + u':';
    EintragenMitProgrammKopf(L, kopf, 100, ProgUeber, keineGruppe, Erst, 0, Text, false);
}

// ---- The hint check ----

int TPlanBefunde::CheckDSW(TFehlerListe& L, const PD_TYP* P, const Database* database)
{
    L.ListeLoeschen();
    bool ErsteAusgabe = true;
    bool ProgUeber = false;
    bool GrpUeber = false;
    int Hinweise = 0;
    // An intergreen cut short at a program change is an intergreen error here as in the whole
    // check, counted apart from the hints.
    int ZwischenFehler = 0;

    SignalzeitPruefungen pruefen(L, database);
    pruefen.ZwischenFehler = &ZwischenFehler;
    // These checks share the heading flags, ErsteAusgabe and the hint counter with the loop below,
    // so their entries and the later ones form one list and one count.
    pruefen.MinGruenDunkelFehlerBeiProgrammwechsel(ProgUeber, GrpUeber, ErsteAusgabe, Hinweise);
    pruefen.ZwischenzeitfehlerBeiProgrammwechsel(ProgUeber, GrpUeber, ErsteAusgabe, Hinweise);
    pruefen.AnforderungInGruenKeinZiel(ProgUeber, GrpUeber, ErsteAusgabe, Hinweise);
    // The program-change checks keep their first program in their own object. It is taken over
    // before the loop below, whose entries can then no longer replace it.
    if (ProgErstFehler == -1)
        ProgErstFehler = pruefen.ErsteProgrammNrMitFehler;

    const int n = aktiveGruppen();
    const auto eintrag = [&](int p, int k, const QString& text) {
        Eintragen(L, ProgUeber, GrpUeber, ErsteAusgabe, p, k, text, false);
        ++Hinweise;
    };
    for (int p = 0; p < 12; ++p) {
        const PD_TYP& Pp = P[p];
        // The program-change checks read the data set's programs; other programs are read here.
        const BefundLichter lichter(Pp, n, [&](int g) { return P == PD ? pruefen.LichtReihe(p, g) : nullptr; });
        const PunktSekunden punkte(Pp);
        const int C = lichter.umlauf();
        // Cleared for each program, as GrpUeber is for each group, so a heading is written only
        // when an entry follows under it.
        ProgUeber = false;
        for (int k = 0; k < n; ++k) {
            GrpUeber = false;
            // Leaves the group out of the point rules, the jump rules and the pedestrian test
            // alike.
            if (Pp.gruenvon1[k] == 0 && Pp.gruenbis1[k] == Pp.umlaufzeit)
                continue; // permanent green
            // Point times run from 1 to C, while the light table runs from 0 to C - 1. With C = 90
            // the point 90 reads the light of second 0.
            for (int l = 1; l <= C; ++l) {
                const int licht = lichter.amPunkt(k, l);
                const uint32_t regeln = PunktRegeln(Pp, punkte, k, l, licht);
                // Bit r selects text 4572 + r, so the order of the rule bits and of the texts must
                // stay the same. The test for 0 skips the loop when no rule is broken.
                for (int r = 0; regeln != 0 && r < PunktRegelAnzahl; ++r) {
                    if (regeln & (1u << r))
                        eintrag(p, k, LoadStr(4572 + r));
                }
                const uint32_t spruenge = sprungRegeln(&Pp, k, l);
                // Bits 0 to 3 of sprungRegeln give the texts 4594 to 4597; a result of 4, for
                // example, has only bit 2 set and writes text 4596.
                for (int r = 0; spruenge != 0 && r < 4; ++r) {
                    if (spruenge & (1u << r))
                        eintrag(p, k, LoadStr(4594 + r));
                }
            }
            GrpUeber = false;
            const QString S = fussgaengerNachKfz(k, n, C, FGnachKFZAktuell,
                                                 [&](int g, int t) { return lichter.gruen(g, t); });
            // FGnachKFZAktuell is filled in either case; a non-zero FPruefung only holds back the
            // entry.
            if (!S.isEmpty() && FPruefung == 0)
                eintrag(p, k, LoadStr(4616) + S);
        }

        // The rules below concern the whole program. Marking the group heading as written keeps
        // them from appearing under group 1, whose index is passed as a filler.
        GrpUeber = true;
        // Values outside 1..C, among them 0 for a point not set, never reach TestAlleRot.
        const auto allRot = [&](int32_t v) { return v >= 1 && v <= C && TestAlleRot(&Pp, v); };
        // The rows are listed in this order. Each comparison first asks for a non-zero syncv,
        // because otherwise two points that are both unset would match as 0 == 0.
        const struct {
            bool gilt;
            int text;
        } programmRegeln[] = {
            {Pp.syncv1 != 0 && Pp.syncv1 == Pp.ezp, 4598},
            {Pp.syncv1 != 0 && Pp.syncv1 == Pp.azp, 4599},
            {Pp.syncv1 != 0 && Pp.syncv1 == Pp.gsp[0], 4600},
            {Pp.weiterzeit1 != 0 && Pp.syncv1 == 0, 4601},
            {Pp.weiterzeit2 != 0 && Pp.syncv2 == 0, 4602},
            {allRot(Pp.syncv1), 4603},
            {Pp.syncv2 != 0 && Pp.syncv2 == Pp.ezp, 4604},
            {Pp.syncv2 != 0 && Pp.syncv2 == Pp.azp, 4605},
            {Pp.syncv2 != 0 && Pp.syncv2 == Pp.gsp[0], 4606},
            {allRot(Pp.syncv2), 4607},
        };
        for (const auto& regel : programmRegeln) {
            if (regel.gilt)
                eintrag(p, 0, LoadStr(regel.text));
        }
    }

    // This finding concerns pairs of programs, so it gets no program heading; GrpUeber is still
    // true from the last program.
    ProgUeber = true;
    if (!CheckGSPGleich(database))
        eintrag(1, 0, LoadStr(4608));
    if (Hinweise > 0 || ZwischenFehler > 0)
        L.Zeile(kBefundLeer);
    if (ZwischenFehler > 0)
        L.Zeile(StringTools::substResourceString(4569, QStringLiteral("{1}"), QString::number(ZwischenFehler)));
    if (Hinweise > 0)
        L.Zeile(StringTools::substResourceString(4609, QStringLiteral("{1}"), QString::number(Hinweise)));
    return Hinweise + ZwischenFehler;
}

// ---- The checks of their own ----

bool TPlanBefunde::IstGruen(const PD_TYP* P, int g, int t)
{
    return befundGruen(Licht(P, g, t));
}

QString TPlanBefunde::CheckFGNachKfz(const PD_TYP* P, int g)
{
    // Both SigGrpStamm and FGnachKFZAktuell are indexed by group; outside 0..31 the answer is
    // empty and the array stays as it was.
    if (g < 0 || g >= 32)
        return {};
    return fussgaengerNachKfz(g, aktiveGruppen(), UmlaufzeitBegrenzt(*P), FGnachKFZAktuell,
                              [P](int gruppe, int t) { return IstGruen(P, gruppe, t); });
}

int TPlanBefunde::Export_FGnachKFZAktuell(int i) const
{
    return i >= 0 && i < 32 ? FGnachKFZAktuell[i] : 0;
}

// Compares the lights of the active groups at the change points for each ordered pair of programs.
// Both directions are visited because a transition program may lead from a to b but not back, and
// then the way back still has to match. The first differing light decides.
bool TPlanBefunde::CheckGSPGleich(const Database* database)
{
    bool DaList[12] = {};
    int DaCount = 0;
    for (int p = 0; p < 12; ++p) {
        DaList[p] = CheckProgFarben(p);
        DaCount += DaList[p] ? 1 : 0;
    }
    // With fewer than two programs there is no change to compare, and the database is not read.
    if (DaCount < 2)
        return true;
    ZuordnungUebergangsProgData zuordnung;
    if (database)
        database->LoadData(&zuordnung);
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        for (int s = 0; s < 6; ++s) {
            for (int a = 0; a < 12; ++a) {
                for (int b = 0; b < 12; ++b) {
                    if (a == b || !DaList[a] || !DaList[b])
                        continue;
                    const PD_TYP& A = PD[a];
                    const PD_TYP& B = PD[b];
                    // The first change point is compared in any case, the points s = 1..5 only
                    // where both programs have one set.
                    if (s != 0 && (A.gsp[s] == 0 || B.gsp[s] == 0))
                        continue;
                    // The assignment list counts change points and programs from 1, the loops from
                    // 0. A result of 0 or more means that a transition program covers this change,
                    // so the lights may differ.
                    if (zuordnung.gibtEsEinUebergangsprogramm(s + 1, a + 1, b + 1) >= 0)
                        continue;
                    if (Licht(&A, g, A.gsp[s]) != Licht(&B, g, B.gsp[s]))
                        return false;
                }
            }
        }
    }
    return true;
}

// A wait signal is not allowed beside any of the four GeBli and GeDau entries, nor, outside the
// IstVTR family, in a group with an RG or Ge time. The field is then set to 0, but the answer is
// true only if it held something before.
bool TPlanBefunde::CheckWartesignalGruppe(PD_TYP* P, int g) const
{
    const bool W = P->Wartesignal[g] != 0;
    bool X = GeBli1Da(P, g) || GeBli2Da(P, g) || GeDau1Da(P, g) || GeDau2Da(P, g);
    if (!IstVTR && (SigGrpStamm[g].RG != 0 || SigGrpStamm[g].Ge != 0))
        X = true;
    if (X)
        P->Wartesignal[g] = 0;
    return W && X;
}

// ---- Adaptation to the master data ----

bool TPlanBefunde::gruenVerlaengern(PD_TYP& P, int g, int& von, int& bis) const
{
    const int minGr = SigGrpStamm[g].MinGr;
    const int alt = bis;
    // A minimum the cycle cannot hold is never reached: one round is enough to know.
    int t = TestUmlauf(&P, von + minGr);
    // The search begins at von + minGr, brought into the cycle by TestUmlauf, and moves on second
    // by second while Gett still measures less than the minimum.
    for (int schritt = 0; Gett(von, t, &P) < minGr; ++schritt) {
        if (schritt > UmlaufzeitBegrenzt(P)) {
            bis = alt;
            return false;
        }
        t = TestUmlauf(&P, t + 1);
    }
    // bis must refer to a field of P itself: the overlap test looks only at P, so the new end has
    // to be written before the test and put back if the greens collide.
    bis = t;
    if (TestGruenUeberlapp(&P, g + 1)) {
        bis = alt;
        return false;
    }
    return true;
}

// Each enabled program is handled in two stages: first the minimum greens, the changed times and
// the wait signal of every group, then the intergreen test on the adapted program. The faults
// listed are therefore those that remain after the adaptation.
TPlanBefunde::Anpassung TPlanBefunde::ProgrammModify(
    TFehlerListe& L, PD_TYP* P, const std::function<const TIntergreenTest&(const PD_TYP* P, int p)>& test, bool autoEin)
{
    L.ListeLoeschen();
    ProgErstFehler = -1;
    int Hinweise = 0, Fehler = 0, ZwischenFehler = 0, UeberlappFehler = 0;
    bool ErsteAusgabe = true;
    const int n = aktiveGruppen();

    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        PD_TYP& prog = P[p];
        bool ProgUeber = false, GrpUeber = false, ZwischenUeber = false, UeberlappUeber = false;
        PD_TYP PTest;
        std::memcpy(&PTest, &prog, sizeof PTest);
        const auto eintrag = [&](int g, const QString& text) {
            Eintragen(L, ProgUeber, GrpUeber, ErsteAusgabe, p, g, text, false);
        };
        for (int g = 0; g < n; ++g) {
            GrpUeber = false;
            const STAMM_TYP& alt = SigGrpStM[g];
            const STAMM_TYP& neu = SigGrpStamm[g];
            // A green that could be lengthened counts as a hint, one that could not as an error.
            // The tests take group numbers from 1, hence g + 1 for both ends of the range.
            if (Gr1Da(&PTest, g) && TestGr1Min(&PTest, g + 1, g + 1)) {
                const QString anfang = LoadStr(Gr2Da(&PTest, g) ? 4553 : 4554);
                if (gruenVerlaengern(PTest, g, PTest.gruenvon1[g], PTest.gruenbis1[g])) {
                    eintrag(g, anfang + LoadStr(4556));
                    ++Hinweise;
                } else {
                    eintrag(g, anfang + LoadStr(4555));
                    ++Fehler;
                }
            }
            // Runs after the first green was settled in PTest, so the overlap test inside
            // gruenVerlaengern already sees the first green's new end.
            if (Gr2Da(&PTest, g) && TestGr2Min(&PTest, g + 1, g + 1)) {
                if (gruenVerlaengern(PTest, g, PTest.gruenvon2[g], PTest.gruenbis2[g])) {
                    eintrag(g, LoadStr(4558));
                    ++Hinweise;
                } else {
                    eintrag(g, LoadStr(4557));
                    ++Fehler;
                }
            }
            const bool dauerGruen = PTest.gruenvon1[g] == 0 && PTest.gruenbis1[g] == PTest.umlaufzeit;
            const bool hatGruen = Gr1Da(&PTest, g) || Gr2Da(&PTest, g);
            const bool dunkel = Dunkel12Da(&PTest, g);
            // A time counts as changed when its value differs or, in a group with dark, when its
            // Farbfolge bit differs. If Farbfolge goes from 1 to 3, the exclusive or is 2: this
            // meets bit 2 of the RG row but not bit 1 of the Ge row.
            const auto geaendert = [&](int32_t a, int32_t b, int bit) {
                return a != b || (((alt.Farbfolge ^ neu.Farbfolge) & bit) != 0 && dunkel);
            };
            // A group without green or with permanent green is passed over.
            if (hatGruen && !dauerGruen) {
                const struct {
                    bool anders;
                    int ueberlapp;
                    int hinweis;
                } zeiten[] = {{geaendert(alt.RG, neu.RG, 2), 4559, 4560}, {geaendert(alt.Ge, neu.Ge, 1), 4561, 4562}};
                // Both rows ask the same overlap test on the same trial copy. If RG and Ge both
                // changed and the greens overlap, two errors are counted.
                for (const auto& z : zeiten) {
                    if (!z.anders)
                        continue;
                    if (TestGruenUeberlapp(&PTest, g + 1)) {
                        eintrag(g, LoadStr(z.ueberlapp));
                        ++UeberlappFehler;
                    } else {
                        eintrag(g, LoadStr(z.hinweis));
                        ++Hinweise;
                    }
                }
            }
            // The group is taken over before its wait signal is checked, so the check works on the
            // program that is kept and not on the trial copy.
            GruppeKopieren(&prog, &PTest, g + 1, g + 1);
            if (CheckWartesignalGruppe(&prog, g)) {
                eintrag(g, LoadStr(4563));
                ++Hinweise;
            }
        }

        // zwi is only a reference to the result the test leaves, so both sections below are
        // written before the next program is tested.
        const TIntergreenTest& zwi = test(&prog, p);
        // The lines of the two sections name their group themselves, so no group heading is
        // wanted.
        GrpUeber = true;
        // Writes the section heading above the first group with a text, once per program because
        // the kopfDa flags start false for each. A group is counted once, however much its text
        // holds.
        const auto abschnitt = [&](const QString (&texte)[32], bool& kopfDa, int kopf, int zeile, int& zaehler) {
            for (int g = 0; g < n; ++g) {
                if (texte[g].isEmpty())
                    continue;
                if (!kopfDa) {
                    eintrag(g, LoadStr(kopf));
                    kopfDa = true;
                }
                ++zaehler;
                eintrag(g, StringTools::substString(
                               StringTools::substResourceString(zeile, QStringLiteral("{1}"), IntToS1(g + 1),
                                                                QStringLiteral("{2}"), GetGrpBez12(g)),
                               QStringLiteral("{3}"), texte[g]));
            }
        };
        abschnitt(zwi.ZwZeitenVerletzt, ZwischenUeber, 4564, 4565, ZwischenFehler);
        abschnitt(zwi.Ueberlappungen, UeberlappUeber, 4566, 4567, UeberlappFehler);
    }

    Anpassung a;
    // Each kind of finding sets its own bit: two hints and one intergreen error give 1 | 4 = 5.
    // UeberlappFehler collects the overlaps found after a changed time as well as those of the
    // intergreen test.
    a.erg = (Hinweise > 0 ? ErgHinweise : 0) | (Fehler > 0 ? ErgFehler : 0) | (ZwischenFehler > 0 ? ErgZwischen : 0)
          | (UeberlappFehler > 0 ? ErgUeberlapp : 0);
    // The blank line sets off the counts only when there are errors; with hints alone the count
    // follows directly.
    if (a.erg & (ErgFehler | ErgZwischen | ErgUeberlapp))
        L.Zeile(kBefundLeer);
    const auto zaehlZeile = [&](int zaehler, int text) {
        if (zaehler != 0)
            L.Zeile(StringTools::substResourceString(text, QStringLiteral("{1}"), QString::number(zaehler)));
    };
    zaehlZeile(Fehler, 4568);
    zaehlZeile(ZwischenFehler, 4569);
    zaehlZeile(UeberlappFehler, 4570);
    zaehlZeile(Hinweise, 4571);

    // Any error bit makes erg greater than 1, so errors are shown regardless of autoEin. Hints
    // alone, erg = 1, are shown only with autoEin off, and erg = 0 shows nothing.
    a.zeigen = a.erg > ErgHinweise || (a.erg == ErgHinweise && !autoEin);
    // The reference copy remembers what was reported, so a change is reported until shown.
    if (a.zeigen)
        std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
    ZB.ZwPhasenplanOK = a.erg;
    return a;
}
