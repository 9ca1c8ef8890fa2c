/*
 * Answers release questions by scanning programmFreigegeben over the program indices, keeping no
 * state.
 */
#include "model/ProgramRelease.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

int GetProgFrei()
{
    int count = 0;
    for (int p = 0; p < 12; ++p) {
        if (programmFreigegeben(p))
            ++count;
    }
    return count;
}

bool AnyProgFrei()
{
    return ErstProgFrei() >= 0;
}

int ErstProgFrei()
{
    // The limit narrows the scan to the planned type's programs; the 12 caps a larger limit.
    const int limit = GetProgTypLimit();
    for (int p = 0; p < limit && p < 12; ++p) {
        if (programmFreigegeben(p))
            return p;
    }
    return -1;
}

int NProgFrei(int n)
{
    int found = 0;
    for (int p = 0; p < 12; ++p) {
        // With indices 0 and 3 released, n = 2 returns 4; an n below 1 matches nothing and gives
        // -1.
        if (programmFreigegeben(p) && ++found == n)
            return p + 1;
    }
    return -1;
}

bool P12Frei()
{
    return programmFreigegeben(0) && programmFreigegeben(1);
}

bool P34Frei()
{
    return programmFreigegeben(2) && programmFreigegeben(3);
}

bool ZuvieleProgs(int WT, unsigned char WV)
{
    for (int p = GetProgTypWunschLimit(WT, WV); p < 12; ++p) {
        if (programmFreigegeben(p))
            return true;
    }
    return false;
}
