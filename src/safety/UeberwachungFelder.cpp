/*
 * Copies and resets parts of a monitoring record that the caller passes in, using tables of member
 * pointers so that one loop handles all flags of a kind. UlaUe, Leistung and Kartenzahl have no
 * program index: whatever changes them for one program changes them for all twelve, and the
 * callers have to allow for that. Only Uebernehmen touches global data, when it replaces the
 * stored record.
 */
#include "safety/UeberwachungFelder.h"

#include "checks/MonitoringChecks.h"
#include "model/GeneralData.h"

#include <iterator>

namespace UeberwachungFelder {

namespace {

// The nine flags of a cleared card, in the order of kKartenFlags.
constexpr uint8_t kUeKartenDefault[] = {1, 0, 0, 0, 1, 1, 1, 1, 1};

// Leaves the shutdown flags alone, because the callers set them differently.
void ueKarteDefault(UEBER_TYP& u, int p, int g, int k)
{
    // Values and flags pair up by position: red A is monitored, red B, yellow and green are not,
    // the red logic is "oder" and all four status flags are on.
    for (size_t i = 0; i < std::size(kKartenFlags); ++i)
        (u.*kKartenFlags[i])[p][g][k] = kUeKartenDefault[i];
    u.UlaUe[g][k] = 1;
    u.Leistung[g][k] = 1;
}

} // namespace

void KarteCopy(UEBER_TYP& u, int p, int g, int Kv, int Kn)
{
    for (KartenFeld f : kKartenFlags)
        (u.*f)[p][g][Kn] = (u.*f)[p][g][Kv];
    u.UlaUe[g][Kn] = u.UlaUe[g][Kv];
    u.Leistung[g][Kn] = u.Leistung[g][Kv];
    // The source's shutdown flags come first and are then only raised: a source with GelbDef 1 and
    // GelbAus 0 gives a target with GelbAus 1.
    for (KartenFeld f : kAusFlags)
        (u.*f)[p][g][Kn] = (u.*f)[p][g][Kv];
    // A copied card takes part in the shutdown of whatever it monitors.
    if (u.RotADef[p][g][Kn] || u.RotBDef[p][g][Kn])
        u.RotAus[p][g][Kn] = 1;
    if (u.GelbDef[p][g][Kn])
        u.GelbAus[p][g][Kn] = 1;
    if (u.GruenDef[p][g][Kn])
        u.GruenAus[p][g][Kn] = 1;
}

void KarteLoeschen(UEBER_TYP& u, int p, int g, int k)
{
    ueKarteDefault(u, p, g, k);
    u.RotAus[p][g][k] = 1;
    u.GelbAus[p][g][k] = 0;
    u.GruenAus[p][g][k] = 0;
}

void GruppeCopy(UEBER_TYP& u, int p, int Gv, int Gn, int karten)
{
    for (int k = 0; k < karten; ++k) {
        for (KartenFeld f : kKartenFlags)
            (u.*f)[p][Gn][k] = (u.*f)[p][Gv][k];
        for (KartenFeld f : kAusFlags)
            (u.*f)[p][Gn][k] = (u.*f)[p][Gv][k];
        u.UlaUe[Gn][k] = u.UlaUe[Gv][k];
        u.Leistung[Gn][k] = u.Leistung[Gv][k];
    }
    for (GruppenFeld f : kOderFlags)
        (u.*f)[p][Gn] = (u.*f)[p][Gv];
    u.Kartenzahl[Gn] = karten == KartenzahlMax ? u.Kartenzahl[Gv] : 1;
}

void GruppeLoeschen(UEBER_TYP& u, int p, int g, int karten)
{
    for (int k = 0; k < karten; ++k) {
        ueKarteDefault(u, p, g, k);
        // Only the first card shuts down on red, matching the card count of 1 set below;
        // KarteLoeschen sets the flag for whichever card it clears.
        u.RotAus[p][g][k] = k == 0 ? 1 : 0;
        u.GelbAus[p][g][k] = 0;
        u.GruenAus[p][g][k] = 0;
    }
    for (GruppenFeld f : kOderFlags)
        (u.*f)[p][g] = 1;
    u.Kartenzahl[g] = 1;
}

void ProgCopyGruppe(UEBER_TYP& u, int Pv, int Pn, int g, int karten)
{
    // UlaUe, Leistung and Kartenzahl are not copied, since both programs already share them.
    for (GruppenFeld f : kOderFlags)
        (u.*f)[Pn][g] = (u.*f)[Pv][g];
    for (int k = 0; k < karten; ++k) {
        for (KartenFeld f : kAusFlags)
            (u.*f)[Pn][g][k] = (u.*f)[Pv][g][k];
        for (KartenFeld f : kKartenFlags)
            (u.*f)[Pn][g][k] = (u.*f)[Pv][g][k];
    }
}

void ProgCopy(UEBER_TYP& u, int Pv, int Pn, int gruppen, int karten)
{
    for (int g = 0; g < gruppen; ++g)
        ProgCopyGruppe(u, Pv, Pn, g, karten);
}

void ProgLoeschen(UEBER_TYP& u, int p, int gruppen, int karten)
{
    for (int g = 0; g < gruppen; ++g)
        GruppeLoeschen(u, p, g, karten);
}

bool BlindAn(const UEBER_TYP& u, int g0, int g1, int karten)
{
    for (int g = g0; g < g1; ++g) {
        for (int k = 0; k < karten; ++k) {
            // The stored card count is not consulted, so a card beyond it counts as well.
            if (u.UlaUe[g][k] == 0)
                return true;
        }
    }
    return false;
}

void Uebernehmen(const UEBER_TYP& u, bool alleGleich, const std::function<void(int p)>& kopiere)
{
    // Must come before the assignment: u refers to the working copy, and kopiere is expected to
    // change that same record.
    if (alleGleich) {
        for (int p = 1; p < 12; ++p)
            kopiere(p);
    }
    UEBERWACHUNGEN = u;
    AD.SisiNotcheck = TestUeberDefault();
}

} // namespace UeberwachungFelder
