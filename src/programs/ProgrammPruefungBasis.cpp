/*
 * Turns the intergreens and overlaps measured by a program test into a verdict, row texts and
 * error list lines, for interval and step programs alike. The test fills CALC_ZWI, zeige() then
 * builds the row texts and remembers the matrix, and uebergabeMessen() appends the hand-over
 * faults to those texts, so the three must run in this order. Markierungen() and gruppenZeilen()
 * read the state that the last test left behind, so they belong to that program until the next one
 * is tested. Group entries reach the list through the virtual Eintragen(), while the program
 * heading and the closing lines are written to it directly.
 */
#include "programs/ProgrammPruefungBasis.h"

#include "checks/ErrorList.h"
#include "checks/ProgramDataChecks.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenQueries.h"
#include "plan/IntergreenTest.h"
#include "plan/Licht.h"
#include "model/SignalPrograms.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgPruefung.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QtGlobal>

#include <algorithm>

namespace EAProg {

namespace {

const QString kBasisLeer = QStringLiteral(" ");

} // namespace

// CALC_ZWI, UEBERGABE_ZWI and UebergabeSekunde have no initialisers in the class, so without this
// call they would hold indeterminate values until a test fills them.
TProgrammPruefungBasis::TProgrammPruefungBasis() { leeren(); }

// Resets the measured numbers only; the row texts and m_matrix keep the state of the last zeige().
void TProgrammPruefungBasis::leeren()
{
    for (auto& zeile : CALC_ZWI)
        std::fill(std::begin(zeile), std::end(zeile), 999);
    for (auto& zeile : UEBERGABE_ZWI)
        std::fill(std::begin(zeile), std::end(zeile), 999);
    std::fill(std::begin(UebergabeSekunde), std::end(UebergabeSekunde), -1);
}

// A negative stored count becomes 0, so the loops over the groups do nothing and the time check
// passes.
int AktiveGruppenzahl() { return std::clamp(int(AD.phasenzahl), 0, 32); }

bool TProgrammPruefungBasis::zeitenEingehalten(int matrix) const
{
    const int n = AktiveGruppenzahl();
    const int32_t(&soll)[32][32] = ZWI[matrix];
    for (int s = 0; s < n; ++s) {
        for (int e = 0; e < n; ++e) {
            // An overlap mark of -1 is not a measured time and would count as short against a
            // valid requirement, so it is skipped here; overlaps get their own verdict. A
            // requirement outside the permitted range fails the pair even where CALC_ZWI holds
            // 999.
            if (CALC_ZWI[s][e] != -1 && ZeitVerfehlt(CALC_ZWI[s][e], soll[s][e]))
                return false;
        }
    }
    return true;
}

int TProgrammPruefungBasis::GetCalczs(int z, int s) const
{
    // Q_ASSERT is dropped when QT_NO_DEBUG is defined, so callers must keep both indices within 0
    // to 31 themselves.
    Q_ASSERT(z >= 0 && z < 32 && s >= 0 && s < 32);
    return GemesseneZwiZeit(CALC_ZWI, z, s);
}

void TProgrammPruefungBasis::urteil(bool ok)
{
    ZFehlerAktiv = !ok;
    if (Freigabe)
        Freigabe(ok);
    // The ZB flags run against their names: 0 stands for a passed test and 1 for a fault. Other
    // plan types leave all three untouched.
    const int32_t flag = ok ? 0 : 1;
    if (PlanTyp == 101)
        ZB.ZwEinOK = flag;
    else if (PlanTyp == 102)
        ZB.ZwAus1OK = flag;
    else if (PlanTyp == 103)
        ZB.ZwAus2OK = flag;
}

void TProgrammPruefungBasis::zeige(int matrix, int overlapTextId)
{
    // Markierungen() and uebergabeMessen() compare against this same matrix later, so it has to be
    // stored together with the texts built from it.
    m_matrix = matrix;
    ZwischenZeitenTexte(CALC_ZWI, matrix, overlapTextId, ZwZeitenAktuell, ZwZeitenVerletzt, Ueberlappungen,
                        ZwZeitenAktuellInt);
}

TProgrammPruefungBasis::Zeitstelle TProgrammPruefungBasis::zeitstelle(const Freigaben& frei, int k, int l, int ist)
{
    const int L = int(frei.size());
    // Seconds outside the program count as not released. A release still running in the last
    // second therefore ends at L, and one present in second 0 starts there.
    const auto an = [&](int g, int t) { return t >= 0 && t < L && ((frei[size_t(t)] >> g) & 1u) != 0; };
    // The end of k's release from which l's next start lies the time found ahead; a release
    // ends at the first second without it.
    int ab = -1, letztesEnde = -1, ersterStart = -1;
    // For each end of k, only the first following start of l is compared with the time found.
    // Example: k is released in seconds 0 to 9 and l from 14, so e is 10 and t is 14; with ist 4
    // the result is Ab 14. With ist 3 nothing matches and the fallback below gives Bis 10.
    for (int e = 1; e <= L; ++e) {
        if (!an(k, e - 1) || an(k, e))
            continue;
        letztesEnde = e;
        for (int t = e; t < L && ab < 0; ++t) {
            if (an(l, t) && !an(l, t - 1)) {
                if (t - e == ist)
                    ab = t;
                break;
            }
        }
    }
    for (int t = 0; t < L && ersterStart < 0; ++t) {
        if (an(l, t) && !an(l, t - 1))
            ersterStart = t;
    }
    // Measured across a change of program: where it shows in this one.
    if (ab >= 0)
        return {Zeitstelle::Ab, ab};
    // Without an end of k in this program, the first start of l is the only second to point to. If
    // k does end here, its last end is preferred, even when l starts as well.
    if (ersterStart >= 0 && letztesEnde < 0)
        return {Zeitstelle::Ab, ersterStart};
    if (letztesEnde >= 0)
        return {Zeitstelle::Bis, letztesEnde};
    return {Zeitstelle::Keine, -1};
}

QString TProgrammPruefungBasis::ZeitZeile(const Freigaben& frei, int k, int l, int ist, int soll)
{
    const auto zahl = [](int v) { return QString::number(v); };
    const Zeitstelle s = zeitstelle(frei, k, l, ist);
    if (s.art == Zeitstelle::Keine)
        return StringTools::substPlaceholders(LoadStr(13520), {zahl(ist), zahl(soll)});
    return StringTools::substPlaceholders(LoadStr(s.art == Zeitstelle::Ab ? 13535 : 13536),
                                          {zahl(s.sekunde), zahl(ist), zahl(soll)});
}

QStringList TProgrammPruefungBasis::Markierungen(const Freigaben& frei, int k, Marken welche) const
{
    QStringList zeilen;
    const int n = AktiveGruppenzahl();
    if (m_matrix < 0 || k < 0 || k >= n)
        return zeilen;
    const int L = int(frei.size());
    const auto an = [&](int g, int t) { return t >= 0 && t < L && ((frei[size_t(t)] >> g) & 1u) != 0; };
    const auto zahl = [](int v) { return QString::number(v); };
    for (int l = 0; l < n; ++l) {
        // The first index is the entering group and the second the clearing one, so row k of the
        // marks reads column k of the matrices. An overlap of groups 2 and 5 is stored in
        // CALC_ZWI[4][1] and is therefore listed for group 2 only.
        const int32_t gespeichert = ZWI[m_matrix][l][k];
        const int soll = GetZwiZeit(gespeichert);
        const int ist = CALC_ZWI[l][k];
        if (ist == -1 && welche != Marken::Zwischenzeiten) {
            int t = 0;
            while (t < L && !(an(k, t) && an(l, t)))
                ++t;
            // If frei shows no common second, the mark names second 0.
            zeilen << StringTools::substPlaceholders(LoadStr(6748), {zahl(k + 1), zahl(l + 1), zahl(t < L ? t : 0), zahl(soll)});
        } else if (ist != -1 && ZeitVerfehlt(ist, gespeichert) && welche != Marken::Ueberlappungen) {
            const Zeitstelle s = zeitstelle(frei, k, l, ist);
            const int id = s.art == Zeitstelle::Ab ? 6746 : s.art == Zeitstelle::Bis ? 6747 : 6751;
            if (s.art == Zeitstelle::Keine)
                zeilen << StringTools::substPlaceholders(LoadStr(id), {zahl(k + 1), zahl(l + 1), zahl(ist), zahl(soll)});
            else
                zeilen << StringTools::substPlaceholders(LoadStr(id), {zahl(k + 1), zahl(l + 1), zahl(s.sekunde), zahl(ist), zahl(soll)});
        }
        // Tested apart from the branches above, so one pair can yield both a mark inside the
        // program and one for the hand-over.
        if (ZeitVerfehlt(UEBERGABE_ZWI[l][k], gespeichert) && welche != Marken::Ueberlappungen) {
            const bool ein = PlanTyp == 101;
            zeilen << StringTools::substPlaceholders(LoadStr(ein ? 6749 : 6752),
                                                     {zahl(k + 1), zahl(l + 1), zahl(UebergabeSekunde[ein ? l : k]),
                                                      zahl(UEBERGABE_ZWI[l][k]), zahl(soll)});
        }
    }
    return zeilen;
}

bool TProgrammPruefungBasis::uebergabeMessen(const int (&programmSeite)[32], int pnr)
{
    // With no hand-over to measure the result is true, so the caller's verdict is not spoilt. The
    // matrix condition requires a preceding zeige(), whose texts are extended below.
    if ((PlanTyp != 101 && PlanTyp != 102 && PlanTyp != 103) || pnr < 0 || pnr >= 12 || !AD.ProgDa[pnr]
        || m_matrix < 0)
        return true;
    const bool ein = PlanTyp == 101;
    const int n = AktiveGruppenzahl();
    int plan[32];
    for (int g = 0; g < n; ++g) {
        int sekunde = -1;
        plan[g] = ein ? TIntergreenTest::KG_ZeitAnfang(pnr, g, &sekunde) : TIntergreenTest::KG_ZeitEnde(pnr, g, &sekunde);
        // Without a green in the signal program there is no second to name, whatever the call left
        // in sekunde.
        UebergabeSekunde[g] = plan[g] >= KeinGruen ? -1 : sekunde;
    }
    const QString szp = LoadStr(6750);
    const auto markieren = [](QString& zeile, const QString& eintrag) {
        if (!zeile.isEmpty())
            zeile += QStringLiteral(", ");
        zeile += eintrag;
    };
    bool ok = true;
    for (int k = 0; k < n; ++k) {
        for (int l = 0; l < n; ++l) {
            if (k == l)
                continue;
            // Clearing group k leaves the switch-on program or the signal program, entering
            // group l comes on in the signal program or the switch-off program.
            const int gefunden = ein ? programmSeite[k] + plan[l] : plan[k] + programmSeite[l];
            UEBERGABE_ZWI[l][k] = std::min(gefunden, KeinGruen);
            if (!ZeitVerfehlt(UEBERGABE_ZWI[l][k], ZWI[m_matrix][l][k]))
                continue;
            ok = false;
            markieren(ZwZeitenAktuell[k], QString::number(l + 1) + szp);
            markieren(ZwZeitenVerletzt[k], QString::number(l + 1) + szp);
        }
    }
    return ok;
}

// Both public overloads instantiate this template here, which is why its definition can stay out
// of the header. For the step form, Programm is deduced as the whole array of three.
template <typename Programm>
int TProgrammPruefungBasis::ausschaltende(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p,
                                          const Programm& P)
{
    if ((PlanTyp != 102 && PlanTyp != 103) || p < 0 || p >= 12)
        return 0;
    int gelistet = 0;
    const int n = AktiveGruppenzahl();
    for (int g = 0; g < n; ++g) {
        const AusschaltUebergaenge b = PruefeAusschaltende(P, g, Licht(&PD[p], g, PD[p].azp));
        // Cleared for each group so that nothing carries over from the previous one; the lines of
        // one group share the flag through the reference.
        GrpUeber = false;
        const auto melde = [&](const QString& text) {
            Eintragen(L, ProgUeber, GrpUeber, Erst, p, g, text);
            ++gelistet;
        };
        for (const int t : b.gruenNachGelb)
            melde(StringTools::substResourceString(13527, QStringLiteral("{1}"), QString::number(t)));
        if (b.endeGruen >= 0)
            melde(StringTools::substResourceString(13526, QStringLiteral("{1}"), QString::number(b.endeGruen)));
    }
    // Callers get the flag back as true whatever the last group left in it, except after the early
    // return, which does not touch it.
    GrpUeber = true;
    return gelistet;
}

int TProgrammPruefungBasis::AusschaltendeEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst,
                                                   int p, const EAP_TYP& P)
{
    return ausschaltende(L, ProgUeber, GrpUeber, Erst, p, P);
}

int TProgrammPruefungBasis::AusschaltendeEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst,
                                                   int p, const EAS_TYP (&S)[3])
{
    // A program without step data is not run in step form.
    if (!TestEASp(S))
        return 0;
    return ausschaltende(L, ProgUeber, GrpUeber, Erst, p, S);
}

template <typename Programm>
int TProgrammPruefungBasis::innereGruenzeiten(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p,
                                              const Programm& P)
{
    // Programs that are not released give no hints, and p is checked against the range before it
    // is used for the release query.
    if ((PlanTyp != 101 && PlanTyp != 102 && PlanTyp != 103) || p < 0 || p >= 12 || p >= GetProgTypLimit() || !programmFreigegeben(p))
        return 0;
    int gelistet = 0;
    const int n = AktiveGruppenzahl();
    for (int g = 0; g < n; ++g) {
        const int soll = SigGrpStamm[g].MinGr;
        GrpUeber = false;
        for (const Gruenlauf& lauf : InnereGruenzeiten(P, g, PlanTyp == 101)) {
            // A green of exactly the minimum passes. With MinGr 5, a run of 3 s from second 12 is
            // listed with 12, 3 and 5.
            if (lauf.dauer >= soll)
                continue;
            Eintragen(L, ProgUeber, GrpUeber, Erst, p, g,
                      StringTools::substPlaceholders(LoadStr(13531), {QString::number(lauf.ab),
                                                                       QString::number(lauf.dauer),
                                                                       QString::number(soll)}));
            ++gelistet;
        }
    }
    return gelistet;
}

int TProgrammPruefungBasis::InnereGruenzeitenEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst,
                                                       int p, const EAP_TYP& P)
{
    return innereGruenzeiten(L, ProgUeber, GrpUeber, Erst, p, P);
}

int TProgrammPruefungBasis::InnereGruenzeitenEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst,
                                                       int p, const EAS_TYP (&S)[3])
{
    return innereGruenzeiten(L, ProgUeber, GrpUeber, Erst, p, S);
}

void TProgrammPruefungBasis::hinweisZeile(TFehlerListe& L, int hinweise)
{
    if (hinweise > 0)
        L.Zeile(StringTools::substResourceString(4571, QStringLiteral("{1}"), QString::number(hinweise)));
}

void TProgrammPruefungBasis::programmKopf(TFehlerListe& L, bool& Erst, const QString& heading)
{
    // The caller must keep one Erst across all programs of a run: setting it again would wipe the
    // lines of the programs already listed. Later programs are set apart by a blank line instead.
    if (Erst) {
        Erst = false;
        L.ListeLoeschen();
        L.SetPlanTyp(PlanTyp);
    } else {
        L.Zeile(kBasisLeer);
    }
    // The list's heading formatting applies to the heading line only.
    L.SetFarbe(TFehlerListe::Rot);
    L.SetGroesse(12);
    L.Zeile(heading);
    L.SetFarbe(TFehlerListe::Schwarz);
    L.SetGroesse(TFehlerListe::NormalGroesse);
}

void TProgrammPruefungBasis::gruppenZeilen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int k,
                                           const QString& kopfZwischen, const QString& kopfUeberlapp, Zaehler& z,
                                           const Freigaben& frei)
{
    const int n = AktiveGruppenzahl();
    // Works on the texts of the last test, so k and frei must be the program just tested. The
    // section heading is written only once a row with text turns up. Hand-over faults appear under
    // the intergreens, because uebergabeMessen() added them to ZwZeitenVerletzt.
    auto abschnitt = [&](const QString (&texte)[32], const QString& kopf, int zeileId, int& zaehler, Marken welche) {
        bool kopfDa = false;
        for (int g = 0; g < n; ++g) {
            if (texte[g].isEmpty())
                continue;
            if (!kopfDa) {
                Eintragen(L, ProgUeber, GrpUeber, Erst, k, g, kopf);
                kopfDa = true;
            }
            Eintragen(L, ProgUeber, GrpUeber, Erst, k, g,
                      StringTools::substResourceString(zeileId, QStringLiteral("{1}"), IntToS1(g + 1),
                                                       QStringLiteral("{2}"), texte[g]));
            // Each pair of the row spelt out: the second, the time found and the one required,
            // as the marks give them under the pointer. Each is one finding and counts one,
            // as in the whole check's list: a row may name several pairs.
            const QStringList marken = Markierungen(frei, g, welche);
            zaehler += int(marken.size());
            for (const QString& marke : marken)
                Eintragen(L, ProgUeber, GrpUeber, Erst, k, g, marke);
        }
    };
    abschnitt(ZwZeitenVerletzt, kopfZwischen, 3379, z.zwischen, Marken::Zwischenzeiten);
    abschnitt(Ueberlappungen, kopfUeberlapp, 3381, z.ueberlapp, Marken::Ueberlappungen);
}

void TProgrammPruefungBasis::abschluss(TFehlerListe& L, bool fehler, const Zaehler& z, const QString& zwischenZeile,
                                       const QString& ueberlappZeile)
{
    // Hints alone do not bring up the closing lines: unless the caller reports fehler, their count
    // is not written here and the editor is not locked.
    if (!fehler)
        return;
    L.Zeile(kBasisLeer);
    if (Freigabe)
        Freigabe(false);
    if (z.zwischen > 0)
        L.Zeile(zwischenZeile);
    if (z.ueberlapp > 0)
        L.Zeile(ueberlappZeile);
    hinweisZeile(L, z.hinweise);
    // Set before the hook runs, so that a handler reading the flag already finds it true.
    FehlerZeigen = true;
    if (FehlerGefunden)
        FehlerGefunden();
}

} // namespace EAProg
