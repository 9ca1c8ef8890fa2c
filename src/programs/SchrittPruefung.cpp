#include "programs/SchrittPruefung.h"

#include "checks/ErrorList.h"
#include "checks/IntergreenFaults.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenQueries.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"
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
    // The seconds of each step that takes place; a step without time (or a damaged negative
    // one) takes none, so the steps either side of it follow each other directly.
    bool da[3];
    int64_t beginn[3];
    int64_t t = 0;
    for (int i = 0; i < 3; ++i) {
        da[i] = S[i].dauer > 0;
        beginn[i] = t;
        if (da[i])
            t += S[i].dauer;
    }
    // Each group's green runs over the steps that take place: where one starts and where one
    // ends before the program does. A green handed on from step to step is one run, and the
    // intergreen is measured from the end of that run, however many steps it lasted.
    int64_t starts[32][3], enden[32][3];
    int zahlStarts[32] = {}, zahlEnden[32] = {};
    for (int g = 0; g < n; ++g) {
        bool vorher = false;
        for (int i = 0; i < 3; ++i) {
            if (!da[i])
                continue;
            const bool gruen = S[i].gruenan[g] != 0;
            if (gruen && !vorher)
                starts[g][zahlStarts[g]++] = beginn[i];
            if (!gruen && vorher)
                enden[g][zahlEnden[g]++] = beginn[i];
            vorher = gruen;
        }
    }
    for (int s = 0; s < n; ++s) {
        for (int e = 0; e < n; ++e) {
            if (s == e)
                continue;
            int64_t kleinste = CALC_ZWI[s][e];
            for (int i = 0; i < zahlEnden[e]; ++i) {
                for (int j = 0; j < zahlStarts[s]; ++j) {
                    if (starts[s][j] >= enden[e][i])
                        kleinste = std::min(kleinste, starts[s][j] - enden[e][i]);
                }
            }
            CALC_ZWI[s][e] = int32_t(kleinste);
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
    bool ok = TestZwischenZeitenEAS(P, pnr);
    ZeigeZwischenZeiten(pnr);
    int seite[32];
    for (int g = 0; g < AktiveGruppenzahl(); ++g)
        seite[g] = PlanTyp == 101 ? KG_EinS(P, g) : KG_AusS(P, g);
    ok = uebergabeMessen(seite, pnr) && ok;
    urteil(ok);
    return ok;
}

TProgrammPruefungBasis::Freigaben TSchrittPruefung::Sekunden(const EAS_TYP* P)
{
    Freigaben frei;
    const int n = AktiveGruppenzahl();
    for (int i = 0; i < 3; ++i) {
        uint32_t bits = 0;
        for (int g = 0; g < n; ++g) {
            if (P[i].gruenan[g] != 0)
                bits |= 1u << g;
        }
        for (int t = 0; t < P[i].dauer; ++t)
            frei.push_back(bits);
    }
    return frei;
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
    EAS_TYP kopie[12][3];
    std::memcpy(kopie, P, sizeof kopie);
    bool Erst = true;
    bool ProgUeber = false;
    bool GrpUeber = false;
    ProgErstFehler = -1;
    Zaehler z;
    for (int k = 0; k < 12; ++k) {
        // The programs the whole check weighs, so that both lists name the same findings.
        if (!GewogenesProgramm(k))
            continue;
        ProgUeber = false;
        BerechneZwischenZeiten(kopie[k], k);
        GrpUeber = true;
        gruppenZeilen(L, ProgUeber, GrpUeber, Erst, k, LoadStr(6730), LoadStr(6732), z, Sekunden(kopie[k]));
        z.hinweise += AusschaltendeEintragen(L, ProgUeber, GrpUeber, Erst, k, kopie[k]);
        z.hinweise += InnereGruenzeitenEintragen(L, ProgUeber, GrpUeber, Erst, k, kopie[k]);
    }
    const int Erg = (z.hinweise > 0 ? 1 : 0) + (z.zwischen > 0 ? 4 : 0) + (z.ueberlapp > 0 ? 8 : 0);
    abschluss(L, Erg != 0, z, LoadStr(6734) + QString::number(z.zwischen), LoadStr(6735) + QString::number(z.ueberlapp));
    return Erg;
}

void TSchrittPruefung::Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                                 const QString& Text)
{
    const QString nr = QString::number(Grp + 1);
    if (!ProgUeber) {
        programmKopf(L, Erst,
                     StringTools::substResourceString(PlanTyp == 101 ? 6727 : PlanTyp == 103 ? 13533 : 6728, QStringLiteral("{1}"),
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
