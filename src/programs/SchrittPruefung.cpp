#include "programs/SchrittPruefung.h"

#include "checks/ErrorList.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "programs/EAProgPruefung.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstring>

namespace EAProg {

namespace {

int schrittGruppen() { return std::clamp(int(AD.phasenzahl), 0, 32); }

const QString kSchrittLeer = QStringLiteral(" ");

} // namespace

TSchrittPruefung::TSchrittPruefung()
{
    for (auto& zeile : CALC_ZWI)
        std::fill(std::begin(zeile), std::end(zeile), 999);
}

bool TSchrittPruefung::TestZwischenZeitenEAS(const EAS_TYP* P, int pnr)
{
    EAS_TYP S[3];
    std::memcpy(S, P, sizeof S);
    for (auto& zeile : CALC_ZWI)
        std::fill(std::begin(zeile), std::end(zeile), 999);
    const int n = schrittGruppen();
    const bool da[3] = {S[0].dauer != 0, S[1].dauer != 0, S[2].dauer != 0};
    for (int s = 0; s < n; ++s) {
        for (int e = 0; e < n; ++e) {
            if (s == e)
                continue;
            if (S[0].gruenan[e] && da[0]) {
                if (S[1].gruenan[s] && da[1])
                    CALC_ZWI[s][e] = 0;
                else if (S[2].gruenan[s] && da[2])
                    CALC_ZWI[s][e] = S[1].dauer;
            } else if (S[1].gruenan[e] && S[2].gruenan[s] && da[1] && da[2]) {
                CALC_ZWI[s][e] = 0;
            }
        }
    }
    // While one matrix serves all programs the others' slots are stale copies.
    const int z = MatrixSlot(pnr);
    bool ok = true;
    for (int s = 0; s < n && ok; ++s) {
        for (int e = 0; e < n; ++e) {
            if (GetZwiZeit(CALC_ZWI[s][e]) < GetZwiZeit(ZWI[z][s][e])) {
                ok = false;
                break;
            }
        }
    }
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!Feindlich(z, pnr, a, b))
                continue;
            for (const EAS_TYP& schritt : S) {
                if (schritt.dauer != 0 && schritt.gruenan[a] && schritt.gruenan[b]) {
                    CALC_ZWI[b][a] = -1;
                    ok = false;
                }
            }
        }
    }
    return ok;
}

bool TSchrittPruefung::BerechneZwischenZeiten(const EAS_TYP* P, int pnr)
{
    const bool ok = TestZwischenZeitenEAS(P, pnr);
    ZFehlerAktiv = !ok;
    if (Freigabe)
        Freigabe(ok);
    ZeigeZwischenZeiten(pnr);
    const int32_t flag = ok ? 0 : 1;
    if (PlanTyp == 101)
        ZB.ZwEinOK = flag;
    else if (PlanTyp == 102)
        ZB.ZwAus1OK = flag;
    else if (PlanTyp == 103)
        ZB.ZwAus2OK = flag;
    return ok;
}

void TSchrittPruefung::ZeigeZwischenZeiten(int prognr)
{
    ZwischenZeitenTexte(CALC_ZWI, MatrixSlot(prognr), 6745, ZwZeitenAktuell, ZwZeitenVerletzt, Ueberlappungen,
                        ZwZeitenAktuellInt);
}

void TSchrittPruefung::BerechneZwischenZeiten2(const EAS_TYP* P, int pnr)
{
    TestZwischenZeitenEAS(P, pnr);
    ZeigeZwischenZeiten(PWahl);
}

int TSchrittPruefung::GetCalczs(int z, int s) const { return GetZwiZeit(CALC_ZWI[z][s]); }

int TSchrittPruefung::ProgrammCheck(const EAS_TYP* P, TFehlerListe& L)
{
    EAS_TYP kopie[36];
    std::memcpy(kopie, P, sizeof kopie);
    bool Erst = true;
    bool ProgUeber = false;
    bool GrpUeber = false;
    int zwischen = 0;
    int ueberlapp = 0;
    ProgErstFehler = -1;
    const int n = schrittGruppen();
    for (int k = 0; k < 12; ++k) {
        ProgUeber = false;
        bool zwischenUeber = false;
        bool ueberlappUeber = false;
        BerechneZwischenZeiten(&kopie[3 * k], k);
        GrpUeber = true;
        for (int l = 0; l < n; ++l) {
            if (ZwZeitenVerletzt[l].isEmpty())
                continue;
            if (!zwischenUeber) {
                Eintragen(L, ProgUeber, GrpUeber, Erst, k, l, LoadStr(6730));
                zwischenUeber = true;
            }
            ++zwischen;
            Eintragen(L, ProgUeber, GrpUeber, Erst, k, l,
                      StringTools::substResourceString(3379, QStringLiteral("{1}"), IntToS1(l + 1),
                                                       QStringLiteral("{2}"), ZwZeitenVerletzt[l]));
        }
        for (int m = 0; m < n; ++m) {
            if (Ueberlappungen[m].isEmpty())
                continue;
            if (!ueberlappUeber) {
                Eintragen(L, ProgUeber, GrpUeber, Erst, k, m, LoadStr(6732));
                ueberlappUeber = true;
            }
            ++ueberlapp;
            Eintragen(L, ProgUeber, GrpUeber, Erst, k, m,
                      StringTools::substResourceString(3381, QStringLiteral("{1}"), IntToS1(m + 1),
                                                       QStringLiteral("{2}"), Ueberlappungen[m]));
        }
    }
    const int Erg = (zwischen > 0 ? 4 : 0) + (ueberlapp > 0 ? 8 : 0);
    if (Erg == 0)
        return 0;
    L.Zeile(kSchrittLeer);
    if (Freigabe)
        Freigabe(false);
    if (zwischen > 0)
        L.Zeile(LoadStr(6734) + QString::number(zwischen));
    if (ueberlapp > 0)
        L.Zeile(LoadStr(6735) + QString::number(ueberlapp));
    FehlerZeigen = true;
    if (FehlerGefunden)
        FehlerGefunden();
    return Erg;
}

void TSchrittPruefung::Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                                 const QString& Text)
{
    const QString nr = QString::number(Grp + 1);
    if (!ProgUeber) {
        if (Erst) {
            Erst = false;
            L.ListeLoeschen();
            L.SetPlanTyp(PlanTyp);
        } else {
            L.Zeile(kSchrittLeer);
        }
        L.SetFarbe(TFehlerListe::Rot);
        L.SetGroesse(12);
        L.Zeile(StringTools::substResourceString(PlanTyp == 101 ? 6727 : 6728, QStringLiteral("{1}"),
                                                 QString::number(Prog + 1)));
        L.SetFarbe(TFehlerListe::Schwarz);
        L.SetGroesse(TFehlerListe::NormalGroesse);
        ProgUeber = true;
        if (!GrpUeber) {
            L.Zeile(StringTools::substResourceString(6740, QStringLiteral("{1}"), nr));
            GrpUeber = true;
        }
    } else if (!GrpUeber) {
        L.Zeile(StringTools::substResourceString(6729, QStringLiteral("{1}"), nr));
        GrpUeber = true;
    }
    if (Text.startsWith(QStringLiteral("\r\n"))) {
        L.Zeile(kSchrittLeer);
        L.Zeile(Text.mid(2));
    } else if (Text.startsWith(u'\n')) {
        L.Zeile(kSchrittLeer);
        L.Zeile(Text.mid(1));
    } else {
        L.Zeile(Text);
    }
    if (ProgErstFehler == -1)
        ProgErstFehler = Prog;
}

} // namespace EAProg
