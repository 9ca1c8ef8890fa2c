#include "programs/EAProgLicht.h"

#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <cstring>

namespace EAProg {

int FLicht(const EAP_TYP* P, int g, int t)
{
    if (InIntervall(P->AusV[g], P->AusB[g], t))
        return 32;
    const bool gruen = InIntervall(P->GruenV[g], P->GruenB[g], t);
    const bool rotGelb = InIntervall(P->RGeV[g], P->RGeB[g], t);
    const bool rot = InIntervall(P->RotV[g], P->RotB[g], t) || rotGelb;
    const bool gelb = InIntervall(P->GelbV[g], P->GelbB[g], t) || rotGelb;
    const bool blinken = InIntervall(P->BlinkenV[g], P->BlinkenB[g], t) && !gelb;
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
    Gesamtdauer = EA_EDIT[0].dauer + EA_EDIT[1].dauer + EA_EDIT[2].dauer;
}

void SchrittSatz::EditNachProg(int Prog) { std::memcpy(EA_B[Prog], EA_EDIT, sizeof EA_EDIT); }

void SchrittSatz::DefPROG(int Prog) { std::memset(EA_B[Prog], 0, sizeof EA_B[Prog]); }

} // namespace EAProg
