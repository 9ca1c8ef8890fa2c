#include "programs/ProgrammPruefungBasis.h"

#include "checks/ErrorList.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "programs/EAProgPruefung.h"
#include "text/StringTools.h"
#include "text/TextFields.h"

#include <QtGlobal>

#include <algorithm>

namespace EAProg {

namespace {

const QString kBasisLeer = QStringLiteral(" ");

} // namespace

TProgrammPruefungBasis::TProgrammPruefungBasis() { leeren(); }

void TProgrammPruefungBasis::leeren()
{
    for (auto& zeile : CALC_ZWI)
        std::fill(std::begin(zeile), std::end(zeile), 999);
}

int AktiveGruppenzahl() { return std::clamp(int(AD.phasenzahl), 0, 32); }

bool TProgrammPruefungBasis::zeitenEingehalten(int matrix) const
{
    const int n = AktiveGruppenzahl();
    const int32_t(&soll)[32][32] = ZWI[matrix];
    for (int s = 0; s < n; ++s) {
        for (int e = 0; e < n; ++e) {
            if (GetZwiZeit(CALC_ZWI[s][e]) < GetZwiZeit(soll[s][e]))
                return false;
        }
    }
    return true;
}

int TProgrammPruefungBasis::GetCalczs(int z, int s) const
{
    Q_ASSERT(z >= 0 && z < 32 && s >= 0 && s < 32);
    return GemesseneZwiZeit(CALC_ZWI, z, s);
}

void TProgrammPruefungBasis::urteil(bool ok)
{
    ZFehlerAktiv = !ok;
    if (Freigabe)
        Freigabe(ok);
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
    ZwischenZeitenTexte(CALC_ZWI, matrix, overlapTextId, ZwZeitenAktuell, ZwZeitenVerletzt, Ueberlappungen,
                        ZwZeitenAktuellInt);
}

void TProgrammPruefungBasis::programmKopf(TFehlerListe& L, bool& Erst, const QString& heading)
{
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
                                           const QString& kopfZwischen, const QString& kopfUeberlapp, Zaehler& z)
{
    const int n = AktiveGruppenzahl();
    auto abschnitt = [&](const QString (&texte)[32], const QString& kopf, int zeileId, int& zaehler) {
        bool kopfDa = false;
        for (int g = 0; g < n; ++g) {
            if (texte[g].isEmpty())
                continue;
            if (!kopfDa) {
                Eintragen(L, ProgUeber, GrpUeber, Erst, k, g, kopf);
                kopfDa = true;
            }
            ++zaehler;
            Eintragen(L, ProgUeber, GrpUeber, Erst, k, g,
                      StringTools::substResourceString(zeileId, QStringLiteral("{1}"), IntToS1(g + 1),
                                                       QStringLiteral("{2}"), texte[g]));
        }
    };
    abschnitt(ZwZeitenVerletzt, kopfZwischen, 3379, z.zwischen);
    abschnitt(Ueberlappungen, kopfUeberlapp, 3381, z.ueberlapp);
}

void TProgrammPruefungBasis::abschluss(TFehlerListe& L, bool fehler, const Zaehler& z, const QString& zwischenZeile,
                                       const QString& ueberlappZeile)
{
    if (!fehler)
        return;
    L.Zeile(kBasisLeer);
    if (Freigabe)
        Freigabe(false);
    if (z.zwischen > 0)
        L.Zeile(zwischenZeile);
    if (z.ueberlapp > 0)
        L.Zeile(ueberlappZeile);
    FehlerZeigen = true;
    if (FehlerGefunden)
        FehlerGefunden();
}

} // namespace EAProg
