/*
 * Defines the two program-change records and clears each to zero bytes.
 */
#include "model/ProgramChangeRecords.h"

PW_TYP PWD;
PWVTR_TYP PWVTR_DAT;

void DefPWD()
{
    RecordImage::zero(PWD);
}

void DefPWVTR()
{
    RecordImage::zero(PWVTR_DAT);
}
