/*
 * Answers the getters from one shared object, created on first use; changes made through standIn()
 * show in the next call.
 */
#include "RecordAccess.h"

namespace RecordAccess {

namespace {
bool validGroup(int idx)
{
    return idx >= 0 && idx < 32;
}
} // namespace

StandIn& standIn()
{
    static StandIn values;
    return values;
}

bool mitEinfahrzeiten()
{
    return standIn().mitEinfahrzeiten != 0;
}

int stammKFBP(int gruppeIdx)
{
    // Index -1 or 32 yields 0 without reading the array.
    return validGroup(gruppeIdx) ? standIn().kfbp[gruppeIdx] : 0;
}

int stammFarbfolge(int gruppeIdx)
{
    return validGroup(gruppeIdx) ? standIn().farbfolge[gruppeIdx] : 0;
}

} // namespace RecordAccess
