/*
 * Defines the global output tables with the functions that give them their defaults, and checks
 * the list Zu12 of group numbers counted from 1. Both checks of the global list take their bounds
 * from Zu12Grenzen, so they follow the controller type and the group count in force at the call.
 */
#include "model/OutputRecords.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <algorithm>

KOPF_TYP VTR_KOEPFE;
RANGIER_TYP RANGIER[32][4];
int32_t Zu12[12];
int32_t RotUeber[24][6];

void DefKopfzahlen()
{
    RecordImage::zero(VTR_KOEPFE);
}

void DefRangier()
{
    for (auto& group : RANGIER) {
        for (RANGIER_TYP& output : group) {
            output.LBIndex = RangierNichtVerschoben;
            output.GrpZiel = 0;
            output.AusZiel = 0;
            RecordImage::zero(output.Reserve);
        }
    }
}

void DefZu12()
{
    for (int i = 0; i < 12; ++i)
        Zu12[i] = i + 1;
}

void DefRotUeber()
{
    for (auto& group : RotUeber) {
        for (int32_t& monitored : group)
            monitored = 1;
    }
}

Zu12Umfang Zu12Grenzen()
{
    const int positionen = AGD.ATyp == ATypKSL12MasterSlave ? 12 : 8;
    // More groups than positions are cut off: a phasenzahl of 10 with 8 positions gives 8. This
    // also keeps Zu12EinsZuEins inside the list.
    return {positionen, std::clamp(int(AD.phasenzahl), 0, positionen)};
}

bool Zu12JedeGruppeEinmal(const int32_t (&liste)[12], int positionen, int gruppen, bool nurDoppelte)
{
    for (int A = 1; A <= gruppen; ++A) {
        // With three groups, the list 1, 3, 0 lacks group 2, which passes only with nurDoppelte;
        // 1, 1, 3 fails either way.
        const auto anzahl = std::count(liste, liste + std::clamp(positionen, 0, 12), A);
        if (nurDoppelte ? anzahl > 1 : anzahl != 1)
            return false;
    }
    return true;
}

bool Zu12Gueltig()
{
    const Zu12Umfang u = Zu12Grenzen();
    return Zu12JedeGruppeEinmal(Zu12, u.positionen, u.gruppen, false);
}

bool Zu12EinsZuEins()
{
    const Zu12Umfang u = Zu12Grenzen();
    for (int i = 0; i < u.gruppen; ++i) {
        if (Zu12[i] != i + 1)
            return false;
    }
    return true;
}
