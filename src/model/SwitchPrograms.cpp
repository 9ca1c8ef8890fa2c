/*
 * Holds the step and interval tables of the switch programs and empties each one separately by
 * zeroing it.
 */
#include "model/SwitchPrograms.h"

EAS_TYP EP_S[12][3];
EAS_TYP AP1_S[12][3];
EAS_TYP AP2_S[12][3];
EAP_TYP EP_P[12];
EAP_TYP AP1_P[12];
EAP_TYP AP2_P[12];

bool TestEASAlle(const EAS_TYP (&table)[12][3])
{
    // Compares every byte, so a step with lamps set but duration 0 still counts as data.
    return !RecordImage::allBytesAre(table, 0);
}

void DefEP_S()
{
    RecordImage::zero(EP_S);
}

void DefAP1_S()
{
    RecordImage::zero(AP1_S);
}

void DefAP2_S()
{
    RecordImage::zero(AP2_S);
}

void DefEP_P()
{
    RecordImage::zero(EP_P);
}

void DefAP1_P()
{
    RecordImage::zero(AP1_P);
}

void DefAP2_P()
{
    RecordImage::zero(AP2_P);
}
