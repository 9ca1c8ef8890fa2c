/*
 * Works out the light code a signal group shows in a given second, for two kinds of program: one
 * with a start and an end per light and group, and one of three timed steps. On these codes rest
 * the checks for a green that lasts to the program's end or directly follows amber, and the lists
 * of inner greens, which omit the green handed over at the switch point. The two record classes
 * copy a program into an edit buffer and back. The step form answers from that buffer and the
 * total set on loading, so ProgNachEdit comes before its FLicht.
 */
#include "programs/EAProgLicht.h"

#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace EAProg {

int FLicht(const EAP_TYP* P, int g, int t)
{
    // Dark wins over whatever else is planned for the second.
    if (InIntervall(P->AusV[g], P->AusB[g], t))
        return 32;
    const bool gruen = InIntervall(P->GruenV[g], P->GruenB[g], t);
    const bool rotGelb = InIntervall(P->RGeV[g], P->RGeB[g], t);
    const bool rot = InIntervall(P->RotV[g], P->RotB[g], t) || rotGelb;
    const bool gelb = InIntervall(P->GelbV[g], P->GelbB[g], t) || rotGelb;
    const bool blinken = InIntervall(P->BlinkenV[g], P->BlinkenB[g], t) && !gelb;
    // The red-amber interval sets the red and amber bits, index 3, but so do separate red and
    // amber intervals that overlap; that is why rotGelb is asked again below. Flashing gives way
    // to amber, so no index has both of these bits.
    const int index = int(rot) + 2 * int(gelb) + 4 * int(blinken) + 8 * int(gruen);
    const int r = Farbe[index];
    // Red under a permanent amber is not the red-amber before green.
    if (r == 5 && !rotGelb)
        return 9;
    return r;
}

int FLicht_T(const EAP_TYP* P, int g, int t)
{
    int r = FLicht(P, g, t);
    if (SigGrpStamm[g].KFBP != KindTaktil)
        return r;
    if (r == 9)
        r = 1;
    else if (r == 10)
        r = 2;
    // A tactile group without an amber interval keeps its light, apart from the 9 and 10 reduced
    // above. With one, 1 and 2 stay, 4 and 5 turn into 1, and anything else, 32 included, becomes
    // 0.
    if (P->GelbV[g] == P->GelbB[g])
        return r;
    switch (r) {
    case 1:
    case 2:
        return r;
    case 4:
    case 5:
        return 1;
    default:
        return 0;
    }
}

bool GruppeAktiv(int g) { return g < AD.phasenzahl; }

namespace {

bool gruen(int licht) { return licht == 2 || licht == 10 || licht == 18; }

// Amber as a road user sees it before red: amber, or permanent amber, without the red of a
// red-amber.
bool gelb(int licht) { return licht == 4 || licht == 8; }

// A group without red-amber time goes from amber to green as it is planned.
bool hatRotGelb(int g) { return SigGrpStamm[g].RG != 0; }

} // namespace

AusschaltUebergaenge PruefeAusschaltende(const EAP_TYP& P, int g, int vorher)
{
    AusschaltUebergaenge b;
    if (P.Dauer <= 0)
        return b;
    if (gruen(FLicht(&P, g, P.Dauer - 1)))
        b.endeGruen = P.Dauer;
    // The green at the end is reported for any group, the green after amber only for groups with a
    // red-amber time.
    if (!hatRotGelb(g))
        return b;
    // The light changes only where an interval starts or ends: those seconds are the ones
    // to compare with the second before, however long the program is.
    const int32_t* grenzen[] = {P.AusV,   P.AusB,   P.BlinkenV, P.BlinkenB, P.GelbV,   P.GelbB,
                                P.RotV,   P.RotB,   P.RGeV,     P.RGeB,     P.GruenV,  P.GruenB};
    std::vector<int> sekunden{0};
    for (const int32_t* grenze : grenzen) {
        if (grenze[g] > 0 && grenze[g] < P.Dauer)
            sekunden.push_back(grenze[g]);
    }
    std::sort(sekunden.begin(), sekunden.end());
    // Amber often ends in the very second green starts; without removing duplicates that second
    // would be reported twice.
    sekunden.erase(std::unique(sekunden.begin(), sekunden.end()), sekunden.end());
    for (const int t : sekunden) {
        // Second 0 has no predecessor in the program and is compared with the light handed in.
        // Amber in second 7 and green in second 8 report 8.
        const int davor = t == 0 ? vorher : FLicht(&P, g, t - 1);
        if (gelb(davor) && gruen(FLicht(&P, g, t)))
            b.gruenNachGelb.push_back(t);
    }
    return b;
}

AusschaltUebergaenge PruefeAusschaltende(const EAS_TYP (&S)[3], int g, int vorher)
{
    AusschaltUebergaenge b;
    // A step shows one light; red wins over amber and amber over green. A step without
    // time shows nothing and is passed over.
    int davor = vorher;
    // The sum of the step times is kept in 64 bits, as three of them can exceed an int, and is
    // capped when reported. With steps of 5, 0 and 4 seconds, amber first and green last, the
    // green after amber is at 5 and the end at 9.
    int64_t start = 0;
    int letzte = 0;
    const auto sekunde = [&start] { return int(std::min<int64_t>(start, std::numeric_limits<int>::max())); };
    for (const EAS_TYP& schritt : S) {
        if (schritt.dauer <= 0)
            continue;
        const int licht = schritt.rotan[g] ? 1 : schritt.gelban[g] ? 4 : schritt.gruenan[g] ? 2 : 32;
        if (hatRotGelb(g) && gelb(davor) && gruen(licht))
            b.gruenNachGelb.push_back(sekunde());
        start += schritt.dauer;
        davor = letzte = licht;
    }
    if (gruen(letzte))
        b.endeGruen = sekunde();
    return b;
}

namespace {

// Appends a green of [ab, ab + dauer) to the runs, joined to the last one where it follows on.
void gruenAnhaengen(std::vector<Gruenlauf>& laeufe, int64_t ab, int64_t dauer, bool& offen)
{
    const auto begrenzt = [](int64_t v) { return int(std::min<int64_t>(v, std::numeric_limits<int>::max())); };
    // An open run ends exactly where this green starts. The callers clear the flag at any other
    // light, and it is set only once a run exists, so back() has an element.
    if (offen)
        laeufe.back().dauer = begrenzt(int64_t(laeufe.back().dauer) + dauer);
    else
        laeufe.push_back({begrenzt(ab), begrenzt(dauer)});
    offen = true;
}

} // namespace

std::vector<Gruenlauf> InnereGruenzeiten(const EAP_TYP& P, int g, bool ein)
{
    std::vector<Gruenlauf> laeufe;
    if (P.Dauer <= 0)
        return laeufe;
    // The light changes only where an interval starts or ends.
    std::vector<int> sekunden{0, P.Dauer};
    for (EapGroupField f : kEapArrays) {
        const int32_t t = (P.*f)[g];
        if (t > 0 && t < P.Dauer)
            sekunden.push_back(t);
    }
    std::sort(sekunden.begin(), sekunden.end());
    sekunden.erase(std::unique(sekunden.begin(), sekunden.end()), sekunden.end());
    bool offen = false;
    for (size_t i = 0; i + 1 < sekunden.size(); ++i) {
        // The light is constant between two bounds, so the first second speaks for the section.
        // Bounds 5 and 12 in a program of 20 give 0-5, 5-12 and 12-20; if just the middle one is
        // green, the run is {5, 7}.
        if (gruen(FLicht(&P, g, sekunden[i])))
            gruenAnhaengen(laeufe, sekunden[i], sekunden[i + 1] - sekunden[i], offen);
        else
            offen = false;
    }
    // The hand-over weighs the green interval that meets the switch point, as it is stored.
    const bool uebergabe = ein ? P.GruenB[g] == P.Dauer : P.GruenV[g] == 0 && P.GruenB[g] > 0;
    // Both the stored interval and the run must meet the switch point: the end when ein is set,
    // otherwise second 0. In a program of 20 seconds a green stored up to 25 yields a run up to 20
    // that stays in the list.
    if (uebergabe && !laeufe.empty()) {
        if (ein && laeufe.back().ab + laeufe.back().dauer == P.Dauer)
            laeufe.pop_back();
        else if (!ein && laeufe.front().ab == 0)
            laeufe.erase(laeufe.begin());
    }
    return laeufe;
}

std::vector<Gruenlauf> InnereGruenzeiten(const EAS_TYP (&S)[3], int g, bool ein)
{
    std::vector<Gruenlauf> laeufe;
    int64_t start = 0;
    bool offen = false;
    for (const EAS_TYP& schritt : S) {
        if (schritt.dauer <= 0)
            continue;
        const int licht = schritt.rotan[g] ? 1 : schritt.gelban[g] ? 4 : schritt.gruenan[g] ? 2 : 32;
        if (gruen(licht))
            gruenAnhaengen(laeufe, start, schritt.dauer, offen);
        else
            offen = false;
        start += schritt.dauer;
    }
    // Steps store no intervals, so here the run alone decides; start now holds the total time.
    if (!laeufe.empty()) {
        if (ein && int64_t(laeufe.back().ab) + laeufe.back().dauer == start)
            laeufe.pop_back();
        else if (!ein && laeufe.front().ab == 0)
            laeufe.erase(laeufe.begin());
    }
    return laeufe;
}

bool GeBliDa(const EAP_TYP* P, int g) { return P->BlinkenV[g] < P->BlinkenB[g]; }
bool GeDauDa(const EAP_TYP* P, int g) { return P->GelbV[g] < P->GelbB[g]; }
bool RotDa(const EAP_TYP* P, int g) { return P->RotV[g] < P->RotB[g]; }
bool RotGeDa(const EAP_TYP* P, int g) { return P->RGeV[g] < P->RGeB[g]; }
bool GrDa(const EAP_TYP* P, int g) { return P->GruenV[g] < P->GruenB[g]; }

bool IrgendwasDa(const EAP_TYP* P, int g)
{
    return DunkelDa(P, g) || GeBliDa(P, g) || GeDauDa(P, g) || RotDa(P, g) || RotGeDa(P, g) || GrDa(P, g);
}

namespace {

void leereAufNull(EAP_TYP& P)
{
    // The arrays are taken in pairs, start then end, so this relies on their order in kEapArrays.
    // An interval of 9 to 4 becomes 0 to 0.
    for (int k = 0; k < 12; k += 2) {
        int32_t* v = P.*kEapArrays[k];
        int32_t* b = P.*kEapArrays[k + 1];
        for (int g = 0; g < 32; ++g) {
            if (v[g] >= b[g])
                v[g] = b[g] = 0;
        }
    }
}

} // namespace

void EAProgSatz::ProgNachEdit(int Prog)
{
    EAP_EDIT = EAP_B[Prog];
    // Only the edit copy is normalised; the stored program stays as it was until EditNachProg.
    leereAufNull(EAP_EDIT);
}

void EAProgSatz::EditNachProg(int Prog) { EAP_B[Prog] = EAP_EDIT; }

void EAProgSatz::DefPROG(int Prog)
{
    EAP_TYP& P = EAP_B[Prog];
    P.Dauer = 0;
    for (EapGroupField f : kEapArrays)
        std::memset(P.*f, 0, sizeof(P.*f));
}

int SchrittSatz::FLicht(int g, int t) const
{
    if (t < 0 || t >= Gesamtdauer)
        return 0;
    const int d0 = EA_EDIT[0].dauer;
    const int d1 = EA_EDIT[1].dauer;
    // With steps of 5, 3 and 4 seconds, second 4 is in the first, 5 and 7 in the second and 8 in
    // the third. A timed step without any lamp gives 32, a second outside the program 0.
    const int s = t < d0 ? 0 : (t < d0 + d1 ? 1 : 2);
    const EAS_TYP& schritt = EA_EDIT[s];
    if (schritt.dauer == 0)
        return 0;
    if (schritt.rotan[g])
        return 1;
    if (schritt.gelban[g])
        return 4;
    if (schritt.gruenan[g])
        return 2;
    return 32;
}

void SchrittSatz::ProgNachEdit(int Prog)
{
    std::memcpy(EA_EDIT, EA_B[Prog], sizeof EA_EDIT);
    // FLicht takes its upper limit from this total, so it must match the durations in the edit
    // buffer.
    Gesamtdauer = EA_EDIT[0].dauer + EA_EDIT[1].dauer + EA_EDIT[2].dauer;
}

void SchrittSatz::EditNachProg(int Prog) { std::memcpy(EA_B[Prog], EA_EDIT, sizeof EA_EDIT); }

void SchrittSatz::DefPROG(int Prog) { std::memset(EA_B[Prog], 0, sizeof EA_B[Prog]); }

} // namespace EAProg
