#include "model/OutputRecords.h"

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
