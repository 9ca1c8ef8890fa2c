/*
 * Works out three things from the global program records: two arrays of status bytes, whether the
 * automatic cycle determination can be offered, and which values exceed a limit. For the status
 * bytes, a check of one program returns 16 or 0, and fillStatus runs it over the twelve programs
 * and encodes the result for sending. The limit tests collect bits program by program. Transition
 * programs are not global, so they come through a source function that has to be registered before
 * TestTVU can report them.
 */
#include "checks/AllRedLimits.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"

#include <algorithm>
#include <cstddef>

namespace {

TransitionProgramsSource g_transitionPrograms;

bool allRedState(int L)
{
    switch (L) {
    case 0: case 1: case 8: case 9: case 16: case 17:
        return true;
    default:
        return false;
    }
}

bool releasedWithCycle(int p)
{
    return AD.ProgDa[p] != 0 && PD[p].umlaufzeit != 0;
}

// The status encoding shared by both arrays: the send side reads the first qualifying
// program's number from any entry.
void fillStatus(uint8_t (&status)[12], int (*oneProgram)(int))
{
    int sum = 0;
    for (int p = 0; p < 12; ++p) {
        status[p] = uint8_t(oneProgram(p));
        sum += status[p];
    }
    // With no qualifying program the entries stay 0, so the receiver sees neither the 32 nor a
    // program number.
    if (sum == 0)
        return;
    // The search must come before the loop that adds to the entries. If programs 3 and 5 qualify,
    // number is 3, their entries become 16 + 32 + 3 = 51 and the others 35. A number up to 12
    // stays below bit 16, so the parts do not overlap.
    const auto first = std::find_if(std::begin(status), std::end(status), [](uint8_t v) { return v & 16; });
    const int number = int(first - std::begin(status)) + 1;
    for (uint8_t& entry : status)
        entry = uint8_t(entry + 32 + number);
}

bool greenFieldsEmpty(const PD_TYP& program)
{
    // gruenvon1 through gelbdauerb2: the twelve interval arrays of the signal pictures.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&program);
    // The scan relies on the order of the members in PD_TYP: whatever lies from gruenvon1 up to,
    // but not including, wartepunkt counts as a green field.
    return std::all_of(bytes + offsetof(PD_TYP, gruenvon1), bytes + offsetof(PD_TYP, wartepunkt),
                       [](uint8_t b) { return b == 0; });
}

int programBits(int p, unsigned char version)
{
    int bits = 0;
    if (version < KSLVersionTest) {
        if (PD[p].umlaufzeit > 240)
            bits |= TVUUmlauf;
        if (EP_P[p].Dauer > 240)
            bits |= TVUEinschalt;
        if (AP1_P[p].Dauer > 240)
            bits |= TVUAus1;
        if (AP2_P[p].Dauer > 240)
            bits |= TVUAus2;
    }
    // These limits apply to the test version too, unlike the four above.
    for (int g = 0; g < 32; ++g) {
        if (PD[p].Dehnzeit[0][g] > 240 || PD[p].Dehnzeit[1][g] > 240)
            bits |= TVUDehnzeit;
        if (GRMAX[g][p] > 240)
            bits |= TVUGrMax;
    }
    for (const auto& row : ZWI[p]) {
        for (int32_t v : row) {
            if (GetZwiZeit(v) > 99)
                bits |= TVUZwischenzeit;
        }
    }
    return bits;
}

int transitionBits()
{
    if (!g_transitionPrograms)
        return 0;
    const UebergangsprogrammeData programs = g_transitionPrograms();
    if (!programs.changed())
        return 0;
    // Only the twelve the controller holds; read without indexing, which would grow the list.
    const size_t n = std::min<size_t>(programs.records.size(), 12);
    for (size_t i = 0; i < n; ++i) {
        if (programs.records[i].Dauer > 240)
            return TVUUebergang;
    }
    return 0;
}

} // namespace

bool TestAlleRot2(int p, int t)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (SigGrpStamm[g].KFBP == KFBPWechselblinker && VGG69())
            continue;
        if (!allRedState(Licht(&PD[p], g, t)))
            return false;
    }
    return true;
}

int CheckAllrotStelle1p(int p)
{
    if (!releasedWithCycle(p))
        return 0;
    const int umlauf = UmlaufzeitBegrenzt(PD[p]);
    for (int zp = 0; zp < umlauf; ++zp) {
        if (TestAlleRot2(p, zp))
            return 16;
    }
    return 0;
}

void CheckAllrotStelle()
{
    fillStatus(ALLROT_STELLE, CheckAllrotStelle1p);
}

int CheckAllVorStatus1p(int p)
{
    if (!releasedWithCycle(p))
        return 0;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (PD[p].gruenvon1[g] == 0 && PD[p].gruenbis1[g] == PD[p].umlaufzeit)
            return 0;
    }
    return 16;
}

void CheckAllVorStatus()
{
    fillStatus(ALLVOR_STATUS, CheckAllVorStatus1p);
}

bool AutoUmlaufMoeglich()
{
    if (AutoUmlauf == 0 || AD.phasenzahl != 2 || !TestZWIDa(0, 2))
        return false;
    return std::all_of(std::begin(PD), std::end(PD), greenFieldsEmpty);
}

int TestAlleUmLimit()
{
    // The limit itself is the result, not the program number, so a caller can name it. A cycle of
    // exactly 240 passes.
    const int limit = M7P() ? 999 : 240;
    for (int p = 0; p < 6; ++p) {
        if (PD[p].umlaufzeit > limit && AD.ProgDa[p] != 0)
            return limit;
    }
    return 0;
}

int TestTVU(unsigned char version)
{
    int bits = 0;
    // Bits of different programs merge: below KSLVersionTest, a cycle of 250 in one program and a
    // maximum green of 241 in another give 0x01 | 0x20 = 0x21.
    for (int p = 0; p < 6; ++p)
        bits |= programBits(p, version);
    if (version > 10 && version < 30 && (TestEASAlle(EP_S) || TestEASAlle(AP1_S) || TestEASAlle(AP2_S)))
        bits |= TVUSchritte;
    if (version < KSLVersionTest)
        bits |= transitionBits();
    return bits;
}

void SetTransitionProgramsSource(TransitionProgramsSource source)
{
    // An empty function takes the source away again, and transitionBits then reports 0.
    g_transitionPrograms = std::move(source);
}
