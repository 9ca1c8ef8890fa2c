/*
 * Resets the 32 signal groups to the preset of kind 0 and tells whether they still match it.
 * DefStamm reads VORSTAMM, the data source and the controller's firmware index, so these must be
 * set before it runs; TestDefStamm compares with VORSTAMM as it stands at the call.
 */
#include "model/GroupMasterData.h"

#include "common/AppGlobals.h"
#include "model/GeneralData.h"

#include <algorithm>
#include <cstring>
#include <iterator>

STAMM_TYP SigGrpStamm[32];
STAMM_TYP SigGrpStM[32];
VORSTAMM_TYP VORSTAMM[6];

namespace {

// Controllers of this firmware and later deliver the group types themselves.
constexpr uint8_t KSLVersionLiefertGruppentyp = 9;

// Flags agree when both are zero or both nonzero: 1 and 255 match.
bool sameTruth(uint8_t a, uint8_t b)
{
    return (a != 0) == (b != 0);
}

void defGroup(STAMM_TYP& s, const VORSTAMM_TYP& v, bool keepType)
{
    // Saved first because DefGruppe sets the kind to 0.
    const int32_t kind = s.KFBP;
    DefGruppe(s, v);
    if (keepType)
        s.KFBP = kind;
    // DefGruppe leaves these reserves alone, so the full reset clears them here.
    s.StReserveB1 = 0;
    s.StReserveB2 = 0;
    s.StReserveB3 = 0;
    std::fill(std::begin(s.StReserve), std::end(s.StReserve), 0);
}

bool groupAtDefaults(const STAMM_TYP& s, const VORSTAMM_TYP& v)
{
    // Exact float comparison works because the defaults are plain copies of the preset. The
    // StReserve fields are not compared.
    return RecordImage::allBytesAre(s.Bezeichnung, ' ') && s.KFBP == 0 && s.ReserveInt == 0 && s.Farbfolge == 0
        && s.StBlinken == 0 && s.Anf == 0 && s.RG == v.RG && s.Ge == v.Ge && s.MinGr == v.MinGr && s.Tue == v.Tue
        && s.Rv == v.Rv && s.FLang == v.FLang && s.Ev == v.Ev && sameTruth(s.DimkmhRv, v.DimkmhRv)
        && sameTruth(s.DimkmhEv, v.DimkmhEv);
}

} // namespace

void DefGruppe(STAMM_TYP& s, const VORSTAMM_TYP& v)
{
    RecordImage::blanks(s.Bezeichnung);
    s.KFBP = 0;
    s.ReserveInt = 0;
    s.RG = v.RG;
    s.Ge = v.Ge;
    s.MinGr = v.MinGr;
    s.Rv = v.Rv;
    s.FLang = v.FLang;
    s.StBlinken = 0;
    s.Anf = 0;
    s.DimkmhRv = v.DimkmhRv;
    s.Farbfolge = 0;
    s.Tue = v.Tue;
    s.Ev = v.Ev;
    s.DimkmhEv = v.DimkmhEv;
}

void DefStamm()
{
    const bool keepType = Datenquelle == DatenquelleSteuerung && AGD.KSLVersion >= KSLVersionLiefertGruppentyp;
    for (STAMM_TYP& s : SigGrpStamm)
        defGroup(s, VORSTAMM[VorstammKfz], keepType);
    // Brings the comparison copy level, so the reset itself does not show as a change.
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
}

bool TestDefStamm()
{
    // The test always expects type 0, also where the defaults kept a delivered type.
    return std::all_of(std::begin(SigGrpStamm), std::end(SigGrpStamm),
                       [](const STAMM_TYP& s) { return groupAtDefaults(s, VORSTAMM[VorstammKfz]); });
}
