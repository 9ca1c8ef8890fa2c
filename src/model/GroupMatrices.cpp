/*
 * Holds the group matrices as globals, gives readers the slot to use, and zeroes the tables to
 * reset them.
 */
#include "model/GroupMatrices.h"

#include "model/GeneralData.h"

int32_t ZWI[12][32][32];
int32_t GRV[12][32][32];
int32_t PHA_AUT[12][32][32];
int32_t GRMAX[32][12];

int MatrixSlot(int p)
{
    return AGD.EineZwMaske == 2 ? 0 : p;
}

void DefZwischen()
{
    RecordImage::zero(GRV);
    RecordImage::zero(ZWI);
}

void DefPHA_AUT()
{
    RecordImage::zero(PHA_AUT);
}

void DefGRMAX()
{
    RecordImage::zero(GRMAX);
}
