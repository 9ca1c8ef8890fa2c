/*
 * Scans the 32 x 32 tables of ZWI, GRV and Wegstrecken for entries that meet a condition, and
 * works out how far a group's green lies from the end or start of a switch program. The yes/no
 * scans mostly share anyEntry, which gets its condition as a lambda. Nothing is cached, so an
 * answer holds only until the global records change. The step and interval forms of the switch
 * programs have separate functions, and the overloads with a program number just pick the global
 * record.
 */
#include "model/IntergreenQueries.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SwitchPrograms.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using Table = int32_t[32][32];

// Keeps a group count from reaching past the tables. A negative count becomes 0, for which a scan
// finds nothing.
int clampGroups(int g)
{
    return std::clamp(g, 0, 32);
}

// Visits the first n rows and columns and stops at the first entry for which pred holds. n has to
// lie in 0 to 32; it is not tested here.
template <typename Pred>
bool anyEntry(const Table& table, int n, Pred pred)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (pred(table[i][j]))
                return true;
        }
    }
    return false;
}

bool sameTable(const Table& a, const Table& b)
{
    return std::memcmp(a, b, sizeof(Table)) == 0;
}

bool green(const EAS_TYP& step, int g)
{
    return step.gruenan[g] != 0;
}

} // namespace

bool TestZWIDa(int p, int g)
{
    return anyEntry(ZWI[p], clampGroups(g), [](int32_t v) { return GetZwiZeit(v) != 0; });
}

bool TestGRVDa(int p, int g)
{
    return anyEntry(GRV[p], clampGroups(g), [](int32_t v) { return v != 0; });
}

bool TestZwi()
{
    for (const Table& table : ZWI) {
        if (anyEntry(table, 32, [](int32_t v) { return v != 0 && v != ZwiNullSekunden; }))
            return true;
    }
    return false;
}

bool ZwischenzeitenUngueltig()
{
    const auto ungueltig = [](int32_t v) { return !GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Zwischenzeit, v); };
    return std::any_of(std::begin(ZWI), std::end(ZWI), [&](const Table& t) { return anyEntry(t, 32, ungueltig); });
}

bool TestZwi0()
{
    return !RecordImage::allBytesAre(ZWI, 0);
}

bool TestGrv()
{
    return !RecordImage::allBytesAre(GRV, 0);
}

int GetMaxZwi(int p)
{
    const Table& table = ZWI[MatrixSlot(p)];
    int32_t max = 0;
    for (const auto& row : table) {
        for (int32_t v : row) {
            // The 1000 that stands for 0 s would otherwise win as the largest: a table with 4,
            // 1000 and 7 gives 7.
            if (v > max && v != ZwiNullSekunden)
                max = v;
        }
    }
    return max;
}

bool ZwischenGleich()
{
    if (UstNum == 1)
        return true;
    const int n = GetProgTypLimit();
    bool gleich = true;
    for (int i = 1; i < n; ++i) {
        // A program without times of its own passes, whatever program 1 holds. The reverse does
        // not: if program 1 is empty and program 3 has a time, the answer is false.
        if (TestZWIDa(i, 32) && !sameTable(ZWI[i], ZWI[0]))
            gleich = false;
    }
    for (int i = 1; i < n; ++i) {
        if (TestGRVDa(i, 32) && !sameTable(GRV[i], GRV[0]))
            gleich = false;
    }
    return gleich;
}

void ZwiEintragen()
{
    // Wegstrecken is [clearing][entering], ZWI [entering][clearing].
    for (int von = 0; von < 32; ++von) {
        for (int nach = 0; nach < 32; ++nach) {
            const int32_t zeit = Wegstrecken.ZwZeit[von][nach];
            // The indices swap here: a time of 6 in ZwZeit[2][5] goes to ZWI[0][5][2].
            if (zeit != 0)
                ZWI[0][nach][von] = zeit;
        }
    }
    // Runs once program 1 is complete and replaces the other tables whole, so entries that
    // differed between programs are lost.
    for (int p = 1; p < 12; ++p)
        std::memcpy(ZWI[p], ZWI[0], sizeof(Table));
}

bool AnyZwischenDa()
{
    return anyEntry(Wegstrecken.ZwZeit, 32, [](int32_t v) { return v != 0; });
}

bool AnyHandZwischenDa()
{
    return anyEntry(Wegstrecken.ZwZeitM, aktiveGruppen(), [](int32_t v) { return v != 0; });
}

bool AnyHandParmsDa()
{
    const int n = aktiveGruppen();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // != rather than a test for 0.0 so that a NaN counts as set.
            if (ZB.Ev[i][j] != 0.0f || ZB.Rv[i][j] != 0.0f || ZB.Tue210[i][j] != 0.0f || ZB.FLang210[i][j] != 0.0f)
                return true;
        }
    }
    return false;
}

int KG_EinS(int p, int g) { return KG_EinS(EP_S[p], g); }

int KG_EinS(const EAS_TYP* s, int g)
{
    // Searches from the last step back, so the latest green decides. With step durations 3, 2 and
    // 4, green in the last step gives 0, in the middle one 4, and in the first one 2 + 4 = 6.
    if (green(s[2], g))
        return 0;
    if (green(s[1], g))
        return s[2].dauer;
    if (green(s[0], g))
        return s[1].dauer + s[2].dauer;
    return KeinGruen;
}

int KG_AusS(int p, int g) { return KG_AusS(AP1_S[p], g); }

int KG_AusS(const EAS_TYP* s, int g)
{
    // The mirror image, from the first step on: durations 3, 2 and 4 give 0, 3 or 3 + 2 = 5.
    if (green(s[0], g))
        return 0;
    if (green(s[1], g))
        return s[0].dauer;
    if (green(s[2], g))
        return s[0].dauer + s[1].dauer;
    return KeinGruen;
}

// Dark releases a group's stream as green does: of a switch-on program the later end of the
// two counts, of a switch-off program the earlier start.
int KG_EinP(int p, int g) { return KG_EinP(EP_P[p], g); }

int KG_EinP(const EAP_TYP& program, int g)
{
    // An end below 1 means no green. The -1 then lets a dark interval's end win the max below.
    // With Dauer 10, green until 6 and dark until 8, the result is 10 - 8 = 2.
    int ende = program.GruenB[g] >= 1 ? program.GruenB[g] : -1;
    if (DunkelDa(&program, g) && program.AusB[g] >= 1)
        ende = std::max(ende, program.AusB[g]);
    if (ende < 1)
        return KeinGruen;
    return program.Dauer - ende;
}

int KG_AusP(int p, int g) { return KG_AusP(AP1_P[p], g); }

int KG_AusP(const EAP_TYP& program, int g)
{
    // KeinGruen also serves as the neutral start for the min below: without green, a dark interval
    // from 3 gives min(999, 3) = 3, and without either the 999 is returned.
    int start = program.GruenB[g] >= 1 ? program.GruenV[g] : KeinGruen;
    if (DunkelDa(&program, g) && program.AusB[g] >= 1)
        start = std::min(start, program.AusV[g]);
    return start;
}

bool DunkelDa(const EAP_TYP* P, int g)
{
    // Equal bounds, as in a zeroed program, are no interval.
    return P->AusV[g] < P->AusB[g];
}
