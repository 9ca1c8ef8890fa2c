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

const QString kSchrittLeer = QStringLiteral(" ");

} // namespace

bool TSchrittPruefung::TestZwischenZeitenEAS(const EAS_TYP* P, int pnr)
{
    EAS_TYP S[3];
    std::memcpy(S, P, sizeof S);
    leeren();
    const int n = AktiveGruppenzahl();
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
    return zeitenUndUeberlappungen(MatrixSlot(pnr), pnr, [&S](int a, int b) {
        for (const EAS_TYP& schritt : S) {
            if (schritt.dauer != 0 && schritt.gruenan[a] && schritt.gruenan[b])
                return true;
        }
        return false;
    });
}

bool TSchrittPruefung::BerechneZwischenZeiten(const EAS_TYP* P, int pnr)
{
    const bool ok = TestZwischenZeitenEAS(P, pnr);
    urteil(ok);
    ZeigeZwischenZeiten(pnr);
    return ok;
}

void TSchrittPruefung::ZeigeZwischenZeiten(int prognr)
{
    zeige(MatrixSlot(prognr), 6745);
}

void TSchrittPruefung::BerechneZwischenZeiten2(const EAS_TYP* P, int pnr)
{
    TestZwischenZeitenEAS(P, pnr);
    ZeigeZwischenZeiten(PWahl);
}

int TSchrittPruefung::ProgrammCheck(const EAS_TYP* P, TFehlerListe& L)
{
    EAS_TYP kopie[36];
    std::memcpy(kopie, P, sizeof kopie);
    bool Erst = true;
    bool ProgUeber = false;
    bool GrpUeber = false;
    ProgErstFehler = -1;
    Zaehler z;
    for (int k = 0; k < 12; ++k) {
        ProgUeber = false;
        BerechneZwischenZeiten(&kopie[3 * k], k);
        GrpUeber = true;
        gruppenZeilen(L, ProgUeber, GrpUeber, Erst, k, LoadStr(6730), LoadStr(6732), z);
    }
    const int Erg = (z.zwischen > 0 ? 4 : 0) + (z.ueberlapp > 0 ? 8 : 0);
    abschluss(L, Erg != 0, z, LoadStr(6734) + QString::number(z.zwischen), LoadStr(6735) + QString::number(z.ueberlapp));
    return Erg;
}

void TSchrittPruefung::Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                                 const QString& Text)
{
    const QString nr = QString::number(Grp + 1);
    if (!ProgUeber) {
        programmKopf(L, Erst,
                     StringTools::substResourceString(PlanTyp == 101 ? 6727 : 6728, QStringLiteral("{1}"),
                                                      QString::number(Prog + 1)));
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
