/*
 * Holds the time-switching records and resets them to their empty state.
 */
#include "model/TimeSwitching.h"

SCH_TYP SCHALT;
SCHERW_TYP SCH_ERW;

void DefSchalt()
{
    RecordImage::zero(SCHALT);
}

void DefSchaltErw()
{
    RecordImage::zero(SCH_ERW);
    // Must follow the zeroing, which would otherwise wipe out the blanks.
    RecordImage::blanks(SCH_ERW.PlanBez);
}
