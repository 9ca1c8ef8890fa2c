/*
 * Answers whether parts of the data set in memory hold anything, and keeps one snapshot of that
 * data set which can be put back. The tests read the global records directly and stop at the first
 * value that decides. SaveAll and RecallAll both go through eachRecord, so the same list of
 * records is copied in either direction, and a later SaveAll overwrites the earlier snapshot.
 */
#include "common/DataSetTests.h"

#include "common/ControllerTypes.h"
#include "common/ProgramDataTests.h"
#include "common/TextFields.h"
#include "model/CycleParameters.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"

#include <cstring>
#include <type_traits>

namespace {

// The snapshot's records, each a whole copy of the live record of the same name.
struct Snapshot {
    AGD_TYP AGD;
    AD_TYP AD;
    PD_TYP PD[12];
    EAS_TYP EP_S[12][3];
    EAS_TYP AP1_S[12][3];
    EAS_TYP AP2_S[12][3];
    EAP_TYP EP_P[12];
    EAP_TYP AP1_P[12];
    EAP_TYP AP2_P[12];
    SCH_TYP SCHALT;
    int32_t ZWI[12][32][32];
    int32_t GRV[12][32][32];
    KOPF_TYP VTR_KOEPFE;
    MELDER_TYP MEL_VOR;
    MWA_TYP MW[12];
    STAMM_TYP SigGrpStamm[32];
    PW_TYP PWD;
    RANGIER_TYP RANGIER[32][4];
    UEBER_TYP UEBERWACHUNGEN;
    DEHNVB_TYP DVB[12];
    ST32 PROGBEZ[12];
    int32_t Zu12[12];
    PWVTR_TYP PWVTR_DAT;
    int32_t GRMAX[32][12];
    int32_t PHA_AUT[12][32][32];
    int32_t RotUeber[24][6];
    PARM_TYP BPARMS[12];
    SMS_TYP SMS_DATEN;
    SCHERW_TYP SCH_ERW;
    MELDER_TYP ANF_LOE;
    ALLVOR_TYP ALLVOR[12];
};

Snapshot g_snapshot;
// Restoring a snapshot that was never taken would overwrite the data set with zeros.
bool g_snapshotTaken = false;

// Calls copy(snapshot member, live record) for every record of the snapshot, in order.
template <typename S, typename Copy>
void eachRecord(S& s, Copy copy)
{
    // A record added to Snapshot needs its line here too, or it is neither saved nor restored.
    copy(s.AGD, AGD);
    copy(s.AD, AD);
    copy(s.PD, PD);
    copy(s.EP_S, EP_S);
    copy(s.AP1_S, AP1_S);
    copy(s.AP2_S, AP2_S);
    copy(s.EP_P, EP_P);
    copy(s.AP1_P, AP1_P);
    copy(s.AP2_P, AP2_P);
    copy(s.SCHALT, SCHALT);
    copy(s.ZWI, ZWI);
    copy(s.GRV, GRV);
    copy(s.VTR_KOEPFE, VTR_KOEPFE);
    copy(s.MEL_VOR, MEL_VOR);
    copy(s.MW, MW);
    copy(s.SigGrpStamm, SigGrpStamm);
    copy(s.PWD, PWD);
    copy(s.RANGIER, RANGIER);
    copy(s.UEBERWACHUNGEN, UEBERWACHUNGEN);
    copy(s.DVB, DVB);
    copy(s.PROGBEZ, PROGBEZ);
    copy(s.Zu12, Zu12);
    copy(s.PWVTR_DAT, PWVTR_DAT);
    copy(s.GRMAX, GRMAX);
    copy(s.PHA_AUT, PHA_AUT);
    copy(s.RotUeber, RotUeber);
    copy(s.BPARMS, BPARMS);
    copy(s.SMS_DATEN, SMS_DATEN);
    copy(s.SCH_ERW, SCH_ERW);
    copy(s.ANF_LOE, ANF_LOE);
    copy(s.ALLVOR, ALLVOR);
}

// Whole images, padding included.
template <typename T, typename U>
void copyImage(T& to, const U& from)
{
    // Stops the build when a snapshot member differs from its live record in type or array size,
    // or when a record gains a member such as a QString that must not be copied bytewise.
    static_assert(std::is_same_v<T, U> && std::is_trivially_copyable_v<T>);
    std::memcpy(&to, &from, sizeof to);
}

bool released(int p)
{
    return AD.ProgDa[p] != 0;
}

bool hasSwitchingPoint(int p)
{
    // One non-zero entry for the program, on whichever point and day, is enough.
    for (const auto& punkt : SCHALT.Punkt) {
        for (const auto& tag : punkt) {
            if (tag[p] != 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool TestEAPAlle(const EAP_TYP (&table)[12])
{
    for (const EAP_TYP& program : table) {
        if (TestEAPp(program))
            return true;
    }
    return false;
}

bool TestGrpBez()
{
    for (int g = 0; g < 24; ++g) {
        if (!GetGrpBez(g).isEmpty())
            return true;
    }
    return false;
}

bool SchaltpunkteDa()
{
    // A non-zero WoInUhr settles the answer before releases and switching points are looked at.
    if (SCH_ERW.WoInUhr != 0)
        return true;
    // The first program (index 0) does not count here: when no other is released, missing
    // switching points are accepted.
    bool moreThanFirst = false;
    for (int p = 1; p < 12; ++p)
        moreThanFirst = moreThanFirst || released(p);
    if (!moreThanFirst)
        return true;
    for (int p = 0; p < 12; ++p) {
        // Here the first program counts as well: with programs 0 and 2 released and points for 2
        // alone, the answer is false.
        if (released(p) && !hasSwitchingPoint(p))
            return false;
    }
    return true;
}

bool WochenplanDa()
{
    // Also true where no weekly plan is needed to pass: fewer than two from GetProgFrei, a version
    // below 6, or one of the named types. Otherwise the first entry of WoPlan alone decides.
    return GetProgFrei() < 2 || AGD.KSLVersion < 6 || AGD.ATyp == ATypKSL3900 || Ist_VTR()
        || AGD.ATyp == ATypNurPlanung || SCH_ERW.WoPlan[0] != 0;
}

bool TestALLROTDat()
{
    // Either value above zero is enough; a negative one counts as not set.
    return AD.AllrotProg > 0 || AD.AllrotDauer > 0;
}

bool TestRangier()
{
    for (int g = 0; g < 24; ++g) {
        for (const RANGIER_TYP& output : RANGIER[g]) {
            if (output.GrpZiel != 0)
                return true;
        }
    }
    return false;
}

bool TestPWVTR_DAT()
{
    const PWVTR_TYP& pw = PWVTR_DAT;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 12; ++i) {
            if (pw.PAN[i][c] != 0 || pw.PAB[i][c] != 0)
                return true;
        }
        // These fields exist once per column c, so they are checked after the twelve entries of
        // that column.
        if (pw.PZEIT[c] != 0 || pw.VONP13[c] != 0 || pw.NACH24[c] != 0 || pw.VONP24[c] != 0 || pw.NACH13[c] != 0)
            return true;
    }
    return pw.Nachforder1 != 0 || pw.Nachforder2 != 0;
}

void SaveAll()
{
    eachRecord(g_snapshot, [](auto& kept, const auto& live) { copyImage(kept, live); });
    g_snapshotTaken = true;
}

void RecallAll()
{
    if (!g_snapshotTaken)
        return;
    // The snapshot itself stays unchanged, so repeated recalls restore the same state until the
    // next SaveAll.
    eachRecord(g_snapshot, [](const auto& kept, auto& live) { copyImage(live, kept); });
}
