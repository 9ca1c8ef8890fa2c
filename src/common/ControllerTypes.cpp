/*
 * Derives the program count and the default cycle time from the type and version in AGD.
 */
#include "common/ControllerTypes.h"

#include "common/AppGlobals.h"
#include "model/GeneralData.h"

bool Ist_VTR()
{
    return AGD.ATyp == ATypVTRFunk || AGD.ATyp == ATypVTRKabel || AGD.ATyp == ATypVTR88M;
}

int GetProgTypLimit()
{
    if (Ist_VTR())
        return 4;
    if (AGD.ATyp == ATypKSL3900)
        return 6;
    if (AGD.ATyp == ATypNurPlanung)
        return 12;
    // Of the versions offered only the test version reaches 40.
    return AGD.KSLVersion >= 40 ? 12 : 6;
}

bool M7P()
{
    return GetProgTypLimit() == 12;
}

int GetDefUmlauf()
{
    // With DefUmlauf at 300, a 12-program controller gets 300 and a 6-program one 120; 240 still
    // passes.
    if (M7P() || DefUmlauf <= 240)
        return DefUmlauf;
    return 120;
}
