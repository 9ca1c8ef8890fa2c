/*
 * Tests the intergreens of switch and transition programs and reports the findings to the views
 * and the error list. TestZwischenZeiten fills CALC_ZWI[Y][X] with the seconds from the end of X
 * to the start of Y, then passes a matrix number and an overlap test on for the verdict.
 * BerechneZwischenZeiten wraps this for one program, ProgrammCheck for the whole set. Plan type
 * 104 is tested per assignment, and m_geprueftVon says whose matrix applies, so it must be set
 * before anything is displayed. Further checks cover missing durations, clashing intervals and
 * all-red seconds.
 */
#include "programs/EAProgPruefung.h"

#include "checks/ErrorList.h"
#include "checks/IntergreenFaults.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/MessageHook.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace EAProg {

namespace {

// Stands for no measurable distance and equals what ZeitAbEnde returns, so a minimum drops it as
// soon as a real distance exists.
constexpr int Keine = 999;

void anhaengen(QString& liste, const QString& eintrag)
{
    if (!liste.isEmpty())
        liste += QStringLiteral(", ");
    liste += eintrag;
}

const QString kLeer = QStringLiteral(" ");

} // namespace

// Lists for each group k the groups l whose distance calc[l][k] fails the matrix. A distance of -1
// marks an overlap and is not compared. If group 1 falls short against 3 and overlaps 5, its
// aktuell names both, verletzt only 3 and ueberlapp only 5. aktuellInt holds the same as 1-based
// numbers, with 0 for no conflict.
void ZwischenZeitenTexte(const int32_t (&calc)[32][32], int matrix, int overlapTextId, QString (&aktuell)[32],
                         QString (&verletzt)[32], QString (&ueberlapp)[32], int32_t (&aktuellInt)[32][32])
{
    for (int k = 0; k < 32; ++k) {
        aktuell[k].clear();
        verletzt[k].clear();
        ueberlapp[k].clear();
        std::fill(std::begin(aktuellInt[k]), std::end(aktuellInt[k]), 0);
    }
    // Without a matrix the lists stay cleared, so nothing of an earlier test lingers.
    if (matrix < 0)
        return;
    const QString ue = LoadStr(overlapTextId);
    const int n = AktiveGruppenzahl();
    for (int k = 0; k < n; ++k) {
        for (int l = 0; l < n; ++l) {
            const int ist = calc[l][k];
            if (ist != -1 && !ZeitVerfehlt(ist, ZWI[matrix][l][k]))
                continue;
            aktuellInt[k][l] = l + 1;
            const QString nr = QString::number(l + 1);
            if (ist == -1) {
                anhaengen(aktuell[k], nr + ue);
                anhaengen(ueberlapp[k], nr + ue);
            } else {
                anhaengen(aktuell[k], nr);
                anhaengen(verletzt[k], nr);
            }
        }
    }
}

int TEAProgPruefung::CalcZInd(int p) { return MatrixSlot(p); }

// Gives one bit mask per second, with bit g set while group g is green or dark. Green 0..10 at
// index 0 and dark 5..8 at index 2 give 5 for second 6. A negative duration yields an empty list.
TProgrammPruefungBasis::Freigaben TEAProgPruefung::Sekunden(const EAP_TYP* P)
{
    Freigaben frei(size_t(std::max(0, int(P->Dauer))), 0u);
    const int n = AktiveGruppenzahl();
    for (int g = 0; g < n; ++g) {
        for (int t = 0; t < int(frei.size()); ++t) {
            const bool gruen = GrDa(P, g) && P->GruenV[g] <= t && t < P->GruenB[g];
            const bool dunkel = DunkelDa(P, g) && P->AusV[g] <= t && t < P->AusB[g];
            if (gruen || dunkel)
                frei[size_t(t)] |= 1u << g;
        }
    }
    return frei;
}

// Measures in two passes: inside the program, then, when gsp is not negative, across the change
// from pnrVon into it and out of it into pnrNach. Program numbers and gsp count from 0. The matrix
// used is that of pnrVon.
bool TEAProgPruefung::TestZwischenZeiten(const EAP_TYP* P, int pnrVon, int pnrNach, int gsp)
{
    leeren();
    const int n = AktiveGruppenzahl();
    // What a group shows across the change depends on that group alone: measured once each.
    int bis[32];
    int nach[32];
    // -1 means not measured and switches off the matching half of the second pass.
    std::fill(std::begin(bis), std::end(bis), -1);
    std::fill(std::begin(nach), std::end(nach), -1);
    if (gsp >= 0) {
        TFehlerListe unbenutzt;
        SignalzeitPruefungen s(unbenutzt, database);
        for (int g = 0; g < n; ++g) {
            // The old program is measured up to the second before its gsp point and the new one
            // from its own gsp point on; P runs between the two.
            bis[g] = s.NichtGruenDunkelZeitBisZumPunkt(pnrVon, g, g, PD[pnrVon].gsp[gsp] - 1);
            nach[g] = s.NichtGruenDunkelZeitAbPunkt(pnrNach, g, g, PD[pnrNach].gsp[gsp]);
        }
    }
    // Local copies: the results go to CALC_ZWI, which the compiler cannot tell apart from
    // the program's own fields, and the loops below run for every pair of groups.
    const int dauer = P->Dauer;
    int32_t gv[32], gb[32], av[32], ab[32], gruen[32], dunkel[32];
    // A group without green or dark leaves from a second no interval holds and none starts
    // after, and is entered through an empty interval before every second: every distance
    // from or to it is 999, with no branch in the loop over the pairs.
    constexpr int32_t nie = std::numeric_limits<int32_t>::max();
    constexpr int32_t nirgends = std::numeric_limits<int32_t>::min();
    int32_t endeGruen[32], endeDunkel[32], startGruen[32], startDunkel[32];
    for (int g = 0; g < n; ++g) {
        gv[g] = P->GruenV[g];
        gb[g] = P->GruenB[g];
        av[g] = P->AusV[g];
        ab[g] = P->AusB[g];
        gruen[g] = GrDa(P, g);
        dunkel[g] = DunkelDa(P, g);
        endeGruen[g] = gruen[g] ? gb[g] : nie;
        endeDunkel[g] = dunkel[g] ? ab[g] : nie;
        startGruen[g] = gruen[g] ? gv[g] : nirgends;
        startDunkel[g] = dunkel[g] ? av[g] : nirgends;
    }
    // Within the program: from the end of X's green or dark to the start of Y's, row by row
    // so that the compiler can take several X at once.
    for (int Y = 0; Y < n; ++Y) {
        int32_t* zeile = CALC_ZWI[Y];
        const int vG = startGruen[Y], bG = gruen[Y] ? gb[Y] : nirgends;
        const int vD = startDunkel[Y], bD = dunkel[Y] ? ab[Y] : nirgends;
        for (int X = 0; X < n; ++X) {
            // An X ending at 20 gives 5 for a Y of 25..40, 0 for a Y of 15..40 that is already
            // running, and 999 for a Y of 5..10, because the program is not read past its end.
            const int z11 = ZeitBisOhneUmlauf(endeGruen[X], vG, bG, dauer);
            const int z12 = ZeitBisOhneUmlauf(endeGruen[X], vD, bD, dauer);
            const int z21 = ZeitBisOhneUmlauf(endeDunkel[X], vG, bG, dauer);
            const int z22 = ZeitBisOhneUmlauf(endeDunkel[X], vD, bD, dauer);
            zeile[X] = std::min(std::min(Keine, std::min(z11, z12)), std::min(z21, z22));
        }
        // The loop also measured the group against itself, for instance from its green to its own
        // dark; this removes that value.
        zeile[Y] = Keine;
    }
    // Across the change: X coming out of the old program, Y going on into the new one.
    if (gsp >= 0) {
        for (int X = 0; X < n; ++X) {
            // If the green or dark of X begins at second 0, X may simply run on from the old
            // program, so an end there is not measured.
            const bool xLaeuftAusAltem = (!gruen[X] || gv[X] > 0) && (!dunkel[X] || av[X] > 0);
            for (int Y = 0; Y < n; ++Y) {
                if (X == Y)
                    continue;
                int z11 = Keine, z12 = Keine, z21 = Keine, z22 = Keine;
                if (xLaeuftAusAltem && bis[X] >= 0) {
                    // Seconds before the change plus seconds to Y's start: 3 in the old program
                    // and a start at 4 make 7.
                    if (gruen[Y])
                        z11 = ZeitBisIntervall(0, gv[Y], gb[Y], dauer) + bis[X];
                    if (dunkel[Y])
                        z12 = ZeitBisIntervall(0, av[Y], ab[Y], dauer) + bis[X];
                    // Y has neither green nor dark here, so its next start lies in the new program
                    // with the full duration in between: 10 seconds here, 3 before and 2 after
                    // make 15.
                    if (!gruen[Y] && !dunkel[Y] && nach[Y] >= 0)
                        z11 = dauer + bis[X] + nach[Y];
                }
                // The mirror case: a Y still green or dark in the last second runs on into the new
                // program, so no new start is measured there.
                const bool yLaeuftInNeues = (!gruen[Y] || gb[Y] < dauer) && (!dunkel[Y] || ab[Y] < dauer);
                if (yLaeuftInNeues && nach[Y] >= 0) {
                    // With a duration of 60, X ending at 50 and 4 seconds in the new program, 14
                    // seconds count.
                    if (gruen[X])
                        z21 = dauer - gb[X] + nach[Y];
                    if (dunkel[X])
                        z22 = dauer - ab[X] + nach[Y];
                }
                // The second pass can only lower what the first one found.
                CALC_ZWI[Y][X] = std::min({CALC_ZWI[Y][X], z11, z12, z21, z22});
            }
        }
    }
    // Green and dark count alike: any of the four combinations of conflicting groups.
    return zeitenUndUeberlappungen(CalcZInd(pnrVon), pnrVon, [P](int a, int b) {
        // Ends are exclusive, so 0..20 and 20..30 do not overlap, and an absent 0..0 overlaps
        // nothing, so no presence test is needed.
        return Ueberlapp(P->GruenV[a], P->GruenB[a], P->GruenV[b], P->GruenB[b])
               || Ueberlapp(P->GruenV[a], P->GruenB[a], P->AusV[b], P->AusB[b])
               || Ueberlapp(P->AusV[a], P->AusB[a], P->GruenV[b], P->GruenB[b])
               || Ueberlapp(P->AusV[a], P->AusB[a], P->AusV[b], P->AusB[b]);
    });
}

// Tests P with the stored assignments of transition program pnr, or with the selected one only;
// pnr counts from 0, the records from 1. It stops at the first failure, so CALC_ZWI and
// m_geprueftVon then describe the failing assignment. With nothing to test the result is true.
bool TEAProgPruefung::BerechneZwischenZeitenuebergangsprogrogramm(const EAP_TYP* P, int& pnr,
                                                                  bool pruefeAllUebergangsprogramme)
{
    // Stays -1 when no assignment is tested, which ansichtsMatrix passes on as no matrix.
    m_geprueftVon = -1;
    auto gueltig = [](const ZuordnungUebergangsProgRecord& r) { return r.Von >= 1 && r.Von <= 12; };
    auto teste = [&](const ZuordnungUebergangsProgRecord& r) {
        m_geprueftVon = r.Von - 1;
        // A change without its target or with a point out of range has nothing to carry over.
        const bool mitGsp = r.Nach >= 1 && r.Nach <= 12 && r.Gsp >= 1 && r.Gsp <= 6;
        // With gsp at -1 the target number is not used as an index, so r.Nach may be out of range
        // here.
        return TestZwischenZeiten(P, r.Von - 1, r.Nach - 1, mitGsp ? r.Gsp - 1 : -1);
    };
    if (pruefeAllUebergangsprogramme) {
        for (const ZuordnungUebergangsProgRecord& r : ZuordnungUebergangsdaten.records) {
            // teste comes last in the condition, so records of other programs leave m_geprueftVon
            // and CALC_ZWI alone.
            if (r.Uebergangsprogramm == pnr + 1 && gueltig(r) && !teste(r))
                return false;
        }
        return true;
    }
    if (GewaehlteZuordnung < 0 || GewaehlteZuordnung >= ZuordnungUebergangsdaten.size())
        return true;
    const ZuordnungUebergangsProgRecord& r = ZuordnungUebergangsdaten.records[size_t(GewaehlteZuordnung)];
    if (!gueltig(r))
        return true;
    return teste(r);
}

// Clears first, so that without a database no earlier assignments are tested.
void TEAProgPruefung::ladeZuordnung()
{
    ZuordnungUebergangsdaten.clear();
    if (database)
        database->LoadData(&ZuordnungUebergangsdaten);
}

int TEAProgPruefung::ansichtsMatrix(int prognr) const
{
    // A transition program's intergreens belong to the old program of the assignment tested.
    if (PlanTyp == 104)
        return m_geprueftVon < 0 ? -1 : CalcZInd(m_geprueftVon);
    return CalcZInd(prognr);
}

// Measures, displays, adds the hand-over and gives the verdict, in that order. For plan type 104
// the transition test already measures across the change, so the hand-over step is left out.
bool TEAProgPruefung::BerechneZwischenZeiten(const EAP_TYP* P, int pnr, bool pruefeAllUebergangsprogramme)
{
    leeren();
    bool ok;
    if (PlanTyp == 104) {
        ladeZuordnung();
        ok = BerechneZwischenZeitenuebergangsprogrogramm(P, pnr, pruefeAllUebergangsprogramme);
    } else {
        ok = TestZwischenZeiten(P, pnr, pnr, -1);
    }
    // Must follow the test, since for plan type 104 the matrix comes from the m_geprueftVon set
    // there.
    ZeigeZwischenZeiten(pnr);
    if (PlanTyp != 104) {
        int seite[32];
        for (int g = 0; g < AktiveGruppenzahl(); ++g)
            seite[g] = PlanTyp == 101 ? KG_EinP(*P, g) : KG_AusP(*P, g);
        // uebergabeMessen stands first so that it also runs when the test before it has failed.
        ok = uebergabeMessen(seite, pnr) && ok;
    }
    urteil(ok);
    return ok;
}

void TEAProgPruefung::ZeigeZwischenZeiten(int prognr)
{
    zeige(ansichtsMatrix(prognr), 3363);
}

// Refreshes CALC_ZWI and the display only: the test's result is dropped, and neither a hand-over
// measurement nor a verdict follows.
void TEAProgPruefung::BerechneZwischenZeiten2(const EAP_TYP* P, int pnr)
{
    ladeZuordnung();
    if (PlanTyp == 104)
        BerechneZwischenZeitenuebergangsprogrogramm(P, pnr, true);
    else
        TestZwischenZeiten(P, pnr, pnr, -1);
    ZeigeZwischenZeiten(PWahl);
}

// Returns a bit sum: 1 for hints, 4 for intergreen errors, 8 for overlaps, so 5 means hints
// together with intergreen errors. Erst, ProgUeber and GrpUeber are handed through the calls so
// that a heading already written is not repeated.
int TEAProgPruefung::ProgrammCheck(std::span<const EAP_TYP> P, TFehlerListe& L)
{
    bool Erst = true;
    bool ProgUeber = false;
    bool GrpUeber = false;
    int Hinweise = 0;
    ProgErstFehler = -1;
    SignalzeitPruefungen s(L, database);
    // An intergreen cut short at a program change counts with the intergreen errors, as in
    // the whole check.
    int wechselFehler = 0;
    s.ZwischenFehler = &wechselFehler;
    // A change through one of the stored transition programs is measured by their own test
    // below, once.
    s.UebergaengeImEigenenBlock = true;
    if (PlanTyp == 104) {
        s.MinGruenDunkelFehlerBeiProgrammwechsel(ProgUeber, GrpUeber, Erst, Hinweise);
        s.ZwischenzeitfehlerBeiProgrammwechsel(ProgUeber, GrpUeber, Erst, Hinweise);
    } else if (PlanTyp == 101) {
        s.MinGruenDunkelFehlerBeiEinschaltprogramm(ProgUeber, GrpUeber, Erst, Hinweise);
    } else {
        s.MinGruenDunkelFehlerBeiSchaltprogramm(PlanTyp, ProgUeber, GrpUeber, Erst, Hinweise);
    }
    // Taken over before the tests below, so that Eintragen keeps a program already found instead
    // of replacing it.
    ProgErstFehler = s.ErsteProgrammNrMitFehler;
    Zaehler z;
    z.zwischen = wechselFehler;
    if (PlanTyp == 104) {
        // Every change through one of the programs, as the whole check weighs it: each under
        // the transition program's heading, against the source program's matrix.
        ladeZuordnung();
        int vorher = -1;
        JederGewogeneUebergang(ZuordnungUebergangsdaten, P, [&](const ZuordnungUebergangsProgRecord& r,
                                                                const EAP_TYP& T, int q, int ziel, int gsp) {
            const int k = r.Uebergangsprogramm - 1;
            // A new heading is due only when the transition program changes; successive
            // assignments of the same one share it.
            if (k != vorher)
                ProgUeber = false;
            vorher = k;
            // Set before ZeigeZwischenZeiten, which would otherwise look up the matrix of the
            // assignment tested before.
            m_geprueftVon = q;
            const bool ok = TestZwischenZeiten(&T, q, ziel, gsp);
            ZeigeZwischenZeiten(k);
            urteil(ok);
            GrpUeber = true;
            gruppenZeilen(L, ProgUeber, GrpUeber, Erst, k, LoadStr(3378), LoadStr(3380), z, Sekunden(&T));
        });
    }
    // Takes the place of programs beyond the end of P: no duration and no intervals.
    EAP_TYP leer;
    std::memset(&leer, 0, sizeof leer);
    for (int k = 0; k < 12 && PlanTyp != 104; ++k) {
        if (!GewogenesProgramm(k))
            continue;
        ProgUeber = false;
        const EAP_TYP& programm = size_t(k) < P.size() ? P[size_t(k)] : leer;
        BerechneZwischenZeiten(&programm, k, true);
        GrpUeber = true;
        gruppenZeilen(L, ProgUeber, GrpUeber, Erst, k, LoadStr(3378), LoadStr(3380), z, Sekunden(&programm));
        Hinweise += AusschaltendeEintragen(L, ProgUeber, GrpUeber, Erst, k, programm);
        Hinweise += InnereGruenzeitenEintragen(L, ProgUeber, GrpUeber, Erst, k, programm);
    }
    z.hinweise = Hinweise;
    const bool hinweise = s.ErsteProgrammNrMitFehler != -1 || Hinweise > 0;
    const int Erg = (hinweise ? 1 : 0) + (z.zwischen > 0 ? 4 : 0) + (z.ueberlapp > 0 ? 8 : 0);
    abschluss(L, Erg != 0, z,
              StringTools::substResourceString(3382, QStringLiteral("{1}"), QString::number(z.zwischen)),
              StringTools::substResourceString(3383, QStringLiteral("{1}"), QString::number(z.ueberlapp)));
    return Erg;
}

// Writes one finding together with the headings still due. The caller clears ProgUeber for a new
// program and GrpUeber for a new group; with GrpUeber already true no group line is added.
void TEAProgPruefung::Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                                const QString& Text)
{
    auto gruppe = [&](int id) {
        return StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(Grp + 1),
                                                QStringLiteral("{2}"), GetGrpBez12(Grp));
    };
    if (!ProgUeber) {
        const int id = PlanTyp == 101 ? 3374 : PlanTyp == 104 ? 8500 : PlanTyp == 103 ? 13533 : 3375;
        programmKopf(L, Erst, StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(Prog + 1)));
        ProgUeber = true;
        if (!GrpUeber) {
            L.Zeile(gruppe(3376));
            GrpUeber = true;
        }
    } else if (!GrpUeber) {
        // Reached by later groups under the same program heading, which use text 3377; the first
        // one uses 3376.
        L.Zeile(gruppe(3377));
        GrpUeber = true;
    }
    // A leading line break becomes a separate blank line and is not passed on itself.
    if (Text.startsWith(u'\n')) {
        L.Zeile(kLeer);
        L.Zeile(Text.mid(1));
    } else {
        L.Zeile(Text);
    }
    if (ProgErstFehler == -1)
        ProgErstFehler = Prog;
}

// Offers a duration for a program that has none. Cancel returns false and leaves it at 0. Refusing
// the last question returns true, also with 0, so a true result does not promise a duration.
bool TEAProgPruefung::TestDauer0(EAProgSatz& satz, bool Anfang) const
{
    const int p = satz.PWahl;
    int MaxZwi = GetMaxZwi(p);
    const bool engstelle = AD.phasenzahl == 2 && PlanTyp == 101;
    QString typ;
    switch (PlanTyp) {
    case 101:
        typ = LoadStr(3337) + u' ';
        break;
    case 102:
        typ = LoadStr(3338) + u' ';
        break;
    case 103:
        typ = LoadStr(3339) + u' ';
        // Skips the first question, so only the length from GetDefUmlauf is offered.
        MaxZwi = 0;
        break;
    case 104:
        typ = LoadStr(8506) + u' ';
        break;
    default:
        break;
    }
    auto frage = [&](int id) {
        const QString text = StringTools::substResourceString(id, QStringLiteral("{TYP}"), typ,
                                                              QStringLiteral("{PROG}"), QString::number(p + 1));
        return MessageHook::show(text, LoadStr(1001), MbYesNoCancel | MbIconInformation);
    };
    EAP_TYP& prog = satz.EAP_B[p];
    if (prog.Dauer == 0) {
        if (MaxZwi != 0) {
            // For plan type 104 this offer counts as refused without being shown. With two groups
            // in plan type 101 a yes gives MaxZwi plus 4, so 6 becomes 10.
            const int antwort = PlanTyp == 104 ? MsgBoxAnswer::Nein : frage(engstelle ? 3385 : 3340);
            if (antwort == MsgBoxAnswer::Ja)
                prog.Dauer = engstelle ? MaxZwi + 4 : MaxZwi;
            else if (antwort == MsgBoxAnswer::Nein)
                MaxZwi = 0;
            else
                return false;
        }
        // Tested anew because a no above sets MaxZwi to 0 to lead here.
        if (MaxZwi == 0) {
            const int antwort = frage(3341);
            if (antwort == MsgBoxAnswer::Ja)
                prog.Dauer = GetDefUmlauf();
            else if (antwort != MsgBoxAnswer::Nein)
                return false;
        }
    }
    // Brings only the duration into the edit copy, not the intervals.
    if (Anfang)
        satz.EAP_EDIT.Dauer = prog.Dauer;
    return true;
}

// True means that no forbidden pair overlaps in group g.
bool TEAProgPruefung::TestAlleUeberlapp(const EAP_TYP* P, int g)
{
    // Holds member pointers, so one static table serves any program and group.
    struct Paar {
        const int32_t (EAP_TYP::*v1)[32];
        const int32_t (EAP_TYP::*b1)[32];
        const int32_t (EAP_TYP::*v2)[32];
        const int32_t (EAP_TYP::*b2)[32];
    };
    using E = EAP_TYP;
    // Of the pairs among the six kinds, four are left out because they may show together: red with
    // amber, red with flashing, green with amber and green with flashing. Touching is allowed, as
    // in red 0..9 and red-amber 9..10.
    static const Paar verboten[] = {
        {&E::RotV, &E::RotB, &E::AusV, &E::AusB},           {&E::RotV, &E::RotB, &E::RGeV, &E::RGeB},
        {&E::RotV, &E::RotB, &E::GruenV, &E::GruenB},       {&E::GelbV, &E::GelbB, &E::AusV, &E::AusB},
        {&E::GelbV, &E::GelbB, &E::RGeV, &E::RGeB},         {&E::GelbV, &E::GelbB, &E::BlinkenV, &E::BlinkenB},
        {&E::GruenV, &E::GruenB, &E::AusV, &E::AusB},       {&E::GruenV, &E::GruenB, &E::RGeV, &E::RGeB},
        {&E::AusV, &E::AusB, &E::RGeV, &E::RGeB},           {&E::AusV, &E::AusB, &E::BlinkenV, &E::BlinkenB},
        {&E::RGeV, &E::RGeB, &E::BlinkenV, &E::BlinkenB},
    };
    for (const Paar& p : verboten) {
        if (Ueberlapp((P->*p.v1)[g], (P->*p.b1)[g], (P->*p.v2)[g], (P->*p.b2)[g]))
            return false;
    }
    return true;
}

// True when no group shows more than red at second t. A t equal to the duration is refused, since
// the last second is Dauer - 1; without active groups the result is true for any t.
bool TEAProgPruefung::TestAllrot(const EAP_TYP* P, int t)
{
    const int n = AktiveGruppenzahl();
    for (int i = 0; i < n; ++i) {
        const int kind = SigGrpStamm[i].KFBP;
        if (kind == KindWechselblinker)
            continue;
        const int c = FLicht(P, i, t);
        if (c == 0 || c == 1)
            continue;
        // The permanent amber of a tactile head is its pilot tone, so amber alone or with red does
        // not break the all-red.
        if ((c == 8 || c == 9) && kind == KindTaktil)
            continue;
        return false;
    }
    return n == 0 || t != P->Dauer;
}

} // namespace EAProg
