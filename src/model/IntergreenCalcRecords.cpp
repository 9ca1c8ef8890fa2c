/*
 * Defines the intergreen calculation records, resets them, and keeps the callback through which
 * DefRe_Erg also clears the extension database; while none is registered, that step is skipped.
 */
#include "model/IntergreenCalcRecords.h"

#include <utility>

ZB_TYP ZB;
WEGE_TYP Wegstrecken;

namespace {

std::function<void()>& intergreenDistanceClearer()
{
    // Being local, it is constructed on first use, so registering during static initialisation of
    // another source works too.
    static std::function<void()> clear;
    return clear;
}

} // namespace

void DefZB()
{
    ZB.MitFahrzeuglaenge = 0;
    ZB.MitEinfahrzeiten = 1;
    RecordImage::zero(ZB.Reserve32);
    RecordImage::zero(ZB.Ev);
    RecordImage::zero(ZB.Rv);
    RecordImage::zero(ZB.Tue210);
    RecordImage::zero(ZB.FLang210);
    RecordImage::zero(ZB.Reserve);
}

void DefRe_Erg()
{
    RecordImage::zero(Wegstrecken);
    if (const auto& clear = intergreenDistanceClearer())
        clear();
}

void SetIntergreenDistanceClearer(std::function<void()> clear)
{
    intergreenDistanceClearer() = std::move(clear);
}

bool HasIntergreenDistanceClearer()
{
    return bool(intergreenDistanceClearer());
}
