/*
 * Answers yes-or-no questions about the global records and copies those records to and from a
 * snapshot. The tests only read, and most stop at the first value that decides the answer. Saving
 * and recalling share one list of records, eachRecord, so both directions cover the same ones. The
 * calls without an argument use the shared SICHER and a flag that it was filled; those with an
 * argument work on the caller's image and leave the flag alone.
 */
#include "checks/DataSetChecks.h"

#include "checks/ProgramDataChecks.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "model/DataSet.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Restoring a snapshot that was never taken would overwrite the data set with zeros.
bool g_snapshotTaken = false;

// Calls copy(member of the snapshot, live record) for every record a snapshot takes, in order.
template <typename Snapshot, typename Copy>
void eachRecord(Snapshot& s, Copy copy)
{
    // A record added to the snapshot must be listed here, or it is neither saved nor recalled.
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
    // Stops the build when a snapshot member and its live record differ in type or array size,
    // where the memcpy would otherwise read or write past one of them.
    static_assert(std::is_same_v<T, U> && std::is_trivially_copyable_v<T>);
    std::memcpy(&to, &from, sizeof to);
}

bool hasSwitchingPoint(int p)
{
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
    if (SCH_ERW.WoInUhr != 0)
        return true;
    bool moreThanFirst = false;
    for (int p = 1; p < 12; ++p)
        moreThanFirst = moreThanFirst || programmFreigegeben(p);
    // Program 1 alone needs no switching points. With programs 1 and 3 released, both need one:
    // points for program 3 only give false.
    if (!moreThanFirst)
        return true;
    for (int p = 0; p < 12; ++p) {
        if (programmFreigegeben(p) && !hasSwitchingPoint(p))
            return false;
    }
    return true;
}

bool WochenplanDa()
{
    // WoPlan[0] decides only when none of the exemptions before it applies.
    return GetProgFrei() < 2 || AGD.KSLVersion < 6 || AGD.ATyp == ATypKSL3900 || Ist_VTR()
        || AGD.ATyp == ATypNurPlanung || SCH_ERW.WoPlan[0] != 0;
}

bool TestALLROTDat()
{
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
        if (pw.PZEIT[c] != 0 || pw.VONP13[c] != 0 || pw.NACH24[c] != 0 || pw.VONP24[c] != 0 || pw.NACH13[c] != 0)
            return true;
    }
    return pw.Nachforder1 != 0 || pw.Nachforder2 != 0;
}

void SaveAll()
{
    SaveAll(SICHER);
    g_snapshotTaken = true;
}

void RecallAll()
{
    // The flag is set by SaveAll() alone; an image saved for a caller does not make SICHER valid.
    if (!g_snapshotTaken)
        return;
    RecallAll(SICHER);
}

void SaveAll(SAVE_TYP& into)
{
    eachRecord(into, [](auto& kept, const auto& live) { copyImage(kept, live); });
}

void RecallAll(const SAVE_TYP& from)
{
    eachRecord(from, [](const auto& kept, auto& live) { copyImage(live, kept); });
}

bool TestAktiveSignalgeber()
{
    // The clamp bounds the index: a phasenzahl of 30 checks 24 groups, and 0 checks none and gives
    // true.
    const int aktiv = std::clamp(int(AD.phasenzahl), 0, 24);
    for (int g = 0; g < aktiv; ++g) {
        if (VTR_KOEPFE[g] == 0)
            return false;
    }
    return true;
}
