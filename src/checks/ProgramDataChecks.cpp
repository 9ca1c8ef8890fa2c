/*
 * Tells for each kind of program data whether program p holds anything other than the default, and
 * puts that default back. The functions come in pairs over the same global records, a Test and a
 * Loesche, and must agree on the default, which is 0 in many fields but 1 or 5 in some. The Alle
 * variants ask a Test for several programs through anyProgram. CheckProgAlles and ClearProgAlles
 * join the pairs to judge or empty a whole program, so a new kind of data has to be added to both.
 */
#include "checks/ProgramDataChecks.h"

#include "common/AppGlobals.h"
#include "checks/MonitoringChecks.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "model/ControllerImage.h"
#include "model/CycleParameters.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"

#include <cstddef>
#include <cstring>

namespace {

// Some program among those taken (all, or the released ones) passes the test.
template <typename Test>
bool anyProgram(bool alle, Test test)
{
    // With alle false, programs that are not released are passed over even if they hold data. The
    // search ends at the first hit.
    for (int p = 0; p < 12; ++p) {
        if ((alle || programmFreigegeben(p)) && test(p))
            return true;
    }
    return false;
}

// Each cell is judged through value: intergreens go through GetZwiZeit, the other matrices use
// itself and so test the raw number.
bool anyNonZero(const int32_t (&matrix)[32][32], int32_t (*value)(int32_t))
{
    for (const auto& row : matrix) {
        for (int32_t v : row) {
            if (value(v) != 0)
                return true;
        }
    }
    return false;
}

int32_t itself(int32_t v)
{
    return v;
}

// The twelve green, amber-flashing and steady-amber fields of a program, gruenvon1 to
// gelbdauerb2, lie one after the other.
constexpr std::size_t kIntervalStart = offsetof(PD_TYP, gruenvon1);
// Twelve fields of 32 groups with 4 bytes each give 12 * 32 * 4 = 1536. A field put in between or
// resized stops the build at the assertion, before the block test could cover the wrong bytes.
constexpr std::size_t kIntervalBytes = offsetof(PD_TYP, wartepunkt) - kIntervalStart;
static_assert(kIntervalBytes == 1536);

bool intervalsDa(const PD_TYP& pd)
{
    return TestDatenDa(reinterpret_cast<const uint8_t*>(&pd) + kIntervalStart, int(kIntervalBytes));
}

// The eighteen per-group times of the earlier product's program image, green windows to
// the wait point.
constexpr int32_t (PROGTYPE::*kQuinGroupTimes[])[24] = {
    &PROGTYPE::gruenvon1,   &PROGTYPE::gruenvon2,   &PROGTYPE::gruenbis1,   &PROGTYPE::gruenbis2,
    &PROGTYPE::gruenmax,    &PROGTYPE::gruenver,    &PROGTYPE::gruenNachl,  &PROGTYPE::rotgelb,
    &PROGTYPE::gelb,        &PROGTYPE::gelbblinkv1, &PROGTYPE::gelbblinkv2, &PROGTYPE::gelbblinkb1,
    &PROGTYPE::gelbblinkb2, &PROGTYPE::gelbdauerv1, &PROGTYPE::gelbdauerv2, &PROGTYPE::gelbdauerb1,
    &PROGTYPE::gelbdauerb2, &PROGTYPE::wartepunkt,
};

// The channel of the second family's program change that program p uses.
int vtrKanal(int p)
{
    // Programs 0 and 1 share channel 0, and anything above maps to channel 1, so data found or
    // cleared for one program is also that of its neighbour.
    return p < 2 ? 0 : 1;
}

// The red monitoring columns the planned family has.
int rotUeberSpalten()
{
    return UstNum == 1 ? 4 : 6;
}

int32_t anforderungssperre(int p)
{
    const Database* db = hostDatabase();
    // Without a database, or with a list shorter than the program index, the lock counts as 0,
    // which is its default. Each call loads the record anew.
    if (!db)
        return 0;
    EAllRotVorrangschaltungData data;
    db->LoadData(&data);
    const IntVector& sperre = data.Anforderungssperre;
    return std::size_t(p) < sperre.size() ? sperre.at(std::size_t(p)) : 0;
}

} // namespace

// One byte other than 0 counts as data, so this suits only records whose default is all zeros.
bool TestDatenDa(const void* p, int n)
{
    return !TesteNull(p, n);
}

bool TestGRMAXp(int p)
{
    for (const auto& group : GRMAX) {
        if (group[p] != 0)
            return true;
    }
    return false;
}

bool TestGRMAXAlle(bool Alle)
{
    return anyProgram(Alle, TestGRMAXp);
}

void LoescheGRMAXp(int p)
{
    for (auto& group : GRMAX)
        group[p] = 0;
}

bool TestZwischenp(int p)
{
    // With this setting the matrices do not count as data of a single program, so the test finds
    // nothing and LoescheZwischenp leaves them untouched. The GRV pair follows the same rule.
    if (AGD.EineZwMaske == 2)
        return false;
    return anyNonZero(ZWI[p], GetZwiZeit);
}

void LoescheZwischenp(int p)
{
    if (AGD.EineZwMaske == 2)
        return;
    RecordImage::zero(ZWI[p]);
}

bool TestGRVp(int p)
{
    if (AGD.EineZwMaske == 2)
        return false;
    return anyNonZero(GRV[p], itself);
}

void LoescheGRVp(int p)
{
    if (AGD.EineZwMaske == 2)
        return;
    RecordImage::zero(GRV[p]);
}

bool TestPhaAutp(int p)
{
    return anyNonZero(PHA_AUT[p], itself);
}

bool TestPha_Autp(int p)
{
    return TestPhaAutp(p);
}

bool TestPhaAutAlle(bool Alle)
{
    return anyProgram(Alle, TestPhaAutp);
}

bool TestPha_AutAlle(bool Alle)
{
    return TestPhaAutAlle(Alle);
}

void LoeschePhaAutp(int p)
{
    RecordImage::zero(PHA_AUT[p]);
}

// The default here is 1, so an entry of 0 is the sign of data, the reverse of ANF_LOE.
bool TestMEL_VORp(int p)
{
    for (const auto& detector : MEL_VOR) {
        if (detector[p] == 0)
            return true;
    }
    return false;
}

bool TestMEL_VORAlle(bool Alle)
{
    return anyProgram(Alle, TestMEL_VORp);
}

void LoescheMEL_VORp(int p)
{
    for (auto& detector : MEL_VOR)
        detector[p] = 1;
}

bool TestANF_LOEp(int p)
{
    for (const auto& detector : ANF_LOE) {
        if (detector[p] != 0)
            return true;
    }
    return false;
}

bool TestANF_LOEAlle(bool Alle)
{
    return anyProgram(Alle, TestANF_LOEp);
}

void LoescheANF_LOEp(int p)
{
    for (auto& detector : ANF_LOE)
        detector[p] = 0;
}

bool TestMWp(int p)
{
    const MWA_TYP& mw = MW[p];
    if (!RecordImage::allBytesAre(mw.VN, 0))
        return true;
    // The times default to 1 while VN defaults to 0, so a zero test over the whole record would
    // report an untouched program.
    for (int32_t zeit : mw.Zeit) {
        if (zeit != 1)
            return true;
    }
    return false;
}

bool TestMWAlle(bool Alle)
{
    return anyProgram(Alle, TestMWp);
}

void LoescheMWp(int p)
{
    MWA_TYP& mw = MW[p];
    RecordImage::zero(mw.VN);
    for (int32_t& zeit : mw.Zeit)
        zeit = 1;
}

// The program is the second index in PAN and PAB, so the 32 rows have to be walked for one
// program.
bool TestPWDp(int p)
{
    for (int i = 0; i < 32; ++i) {
        if (PWD.PAN[i][p] != 0 || PWD.PAB[i][p] != 0)
            return true;
    }
    return PWD.PZIEL[p] != 0 || PWD.PZEIT[p] != 0 || PWD.PGRP[p] != 0 || PWD.PFREIZ[p] != 0;
}

bool TestPWDAlle(bool Alle)
{
    return anyProgram(Alle, TestPWDp);
}

void LoeschePWDp(int p)
{
    for (int i = 0; i < 32; ++i) {
        PWD.PAN[i][p] = 0;
        PWD.PAB[i][p] = 0;
    }
    PWD.PZIEL[p] = 0;
    PWD.PZEIT[p] = 0;
    PWD.PGRP[p] = 0;
    PWD.PFREIZ[p] = 0;
}

bool TestPWVTRp(int p)
{
    const PWVTR_TYP& pw = PWVTR_DAT;
    const int c = vtrKanal(p);
    for (int i = 0; i < 12; ++i) {
        if (pw.PAN[i][c] != 0 || pw.PAB[i][c] != 0)
            return true;
    }
    if (pw.PZEIT[c] != 0 || pw.VONP13[c] != 0 || pw.NACH24[c] != 0 || pw.VONP24[c] != 0 || pw.NACH13[c] != 0)
        return true;
    return (c == 0 ? pw.Nachforder1 : pw.Nachforder2) != 0;
}

void LoeschePWVTRp(int p)
{
    // Higher programs would also map to channel 1, and clearing program 5, say, would wipe what
    // programs 2 and 3 use.
    if (p > 3)
        return;
    PWVTR_TYP& pw = PWVTR_DAT;
    const int c = vtrKanal(p);
    for (int i = 0; i < 12; ++i) {
        pw.PAN[i][c] = 0;
        pw.PAB[i][c] = 0;
    }
    pw.PZEIT[c] = 0;
    pw.VONP13[c] = 0;
    pw.NACH24[c] = 0;
    pw.VONP24[c] = 0;
    pw.NACH13[c] = 0;
    (c == 0 ? pw.Nachforder1 : pw.Nachforder2) = 0;
}

bool TestRotUeberp(int p)
{
    // Columns the planned family does not have are never reported, whatever they hold. The default
    // of a cell is 1.
    if (p >= rotUeberSpalten())
        return false;
    for (const auto& group : RotUeber) {
        if (group[p] != 1)
            return true;
    }
    return false;
}

bool TestRotUeberAlle()
{
    for (int p = 0; p < 6; ++p) {
        if (TestRotUeberp(p))
            return true;
    }
    return false;
}

void LoescheRotUeberp(int p)
{
    // Clears by the full six columns and not by rotUeberSpalten(), so columns 4 and 5 are reset
    // even where the family has only four.
    if (p >= 6)
        return;
    for (auto& group : RotUeber)
        group[p] = 1;
}

bool TestVersatzp(int p)
{
    return AD.ProgVersatz[p] != 0;
}

void LoescheVersatzp(int p)
{
    AD.ProgVersatz[p] = 0;
}

bool TestSchaltp(int p)
{
    for (const auto& punkt : SCHALT.Punkt) {
        for (const auto& tag : punkt) {
            if (tag[p] != 0)
                return true;
        }
    }
    return false;
}

void LoescheSchaltp(int p)
{
    for (auto& punkt : SCHALT.Punkt) {
        for (auto& tag : punkt)
            tag[p] = 0;
    }
}

bool TestSchaltErwp(int p)
{
    for (const auto& plan : SCH_ERW.Prog) {
        for (uint8_t prog : plan) {
            // The plans store program numbers from 1, with 0 for a free entry: program index 2 is
            // looked up as 3.
            if (prog == p + 1)
                return true;
        }
    }
    return false;
}

void LoescheSchaltErwp(int p)
{
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 90; ++j) {
            if (SCH_ERW.Prog[i][j] != p + 1)
                continue;
            // The entry is emptied in place together with its start time; later entries do not
            // move up.
            SCH_ERW.Prog[i][j] = 0;
            SCH_ERW.Startzeit[i][j] = 0;
        }
    }
}

bool TestDVBAlle(bool Alle)
{
    return anyProgram(Alle, [](int p) { return TestDatenDa(&DVB[p], int(sizeof DVB[p])); });
}

void LoescheDVBProg(int p)
{
    RecordImage::zero(DVB[p]);
}

bool TestAllVorp(int p)
{
    const ALLVOR_TYP& av = ALLVOR[p];
    if (av.SprungInSek != 0 || av.HaltepunktInSek != 0 || av.AutoDeakt != 0 || av.WeiterInSek != 0)
        return true;
    // These two default to 1, so 0 is the deviation here, while the other fields of the record
    // default to 0.
    if (av.Vorrangschaltung == 0 || av.MelderVorJa == 0)
        return true;
    if (av.VorgespLoeschen != 0 || av.SpringInSek != 0 || av.ZSA != 0)
        return true;
    if (!RecordImage::allBytesAre(av.AVAD, 0))
        return true;
    // Asked last, since it loads from the database, and reached only when the record itself is at
    // its default.
    return anforderungssperre(p) != 0;
}

bool TestAllVorAlle(bool Alle)
{
    return anyProgram(Alle, TestAllVorp);
}

// Sets the defaults that TestAllVorp compares with. The demand lock lies in the database and not
// in this record, so it stays as it is.
void LoescheAllVorProg(int p)
{
    ALLVOR_TYP& av = ALLVOR[p];
    av.SprungInSek = 0;
    av.HaltepunktInSek = 0;
    av.AutoDeakt = 0;
    av.WeiterInSek = 0;
    av.Vorrangschaltung = 1;
    av.MelderVorJa = 1;
    av.VorgespLoeschen = 0;
    av.SpringInSek = 0;
    av.ZSA = 0;
    RecordImage::zero(av.AVAD);
    RecordImage::zero(av.Reserve);
}

bool TestZwangp(int p)
{
    // The defaults are a zwangallrot other than 0 and a zwangmin of 5; either deviation counts as
    // data.
    return PD[p].zwangallrot == 0 || PD[p].zwangmin != 5;
}

void LoescheProgramm(int p)
{
    DefPD(p);
}

void LoescheProgrammQuin(int p)
{
    // The running number counts from 1, so program index 0 gets 1. The overload takes it as an
    // argument and can therefore reset an image outside PROG too.
    LoescheProgrammQuin(PROG[p], p + 1);
}

void LoescheProgrammQuin(PROGTYPE& prog, int lfnummer)
{
    prog.lfnummer = lfnummer;
    prog.umlaufzeit = 0;
    prog.anforderzeit1 = 0;
    prog.anforderzeit2 = 0;
    prog.weiterzeit1 = 0;
    prog.weiterzeit2 = 0;
    prog.ezp = 0;
    prog.azp = 0;
    prog.gsp = 0;
    // The defaults that are not 0 are festzeitprog and zwangallrot with 1, zwangmin with 5, and
    // the two arrays filled with 1 below. Zeroing the whole image would lose them.
    prog.festzeitprog = 1;
    prog.verkehrsab = 0;
    prog.zwangallrot = 1;
    prog.zwangmin = 5;
    prog.syncp1 = 0;
    prog.syncp2 = 0;
    prog.syncv1 = 0;
    prog.syncv2 = 0;
    for (auto field : kQuinGroupTimes)
        RecordImage::zero(prog.*field);
    RecordImage::zero(prog.StBlinken);
    RecordImage::zero(prog.rotueber);
    RecordImage::zero(prog.verluemax);
    RecordImage::fill(prog.daueranforderung, 1);
    RecordImage::fill(prog.BlOhneAnf, 1);
    RecordImage::zero(prog.Dehnpunkt);
    RecordImage::zero(prog.Dehnzeit);
    RecordImage::zero(prog.Verlaenger);
    RecordImage::zero(prog.AbfrageAnf1);
    RecordImage::zero(prog.AbfrageAnf2);
    RecordImage::zero(prog.Ziel1);
    RecordImage::zero(prog.Ziel2);
    RecordImage::zero(prog.verlueDehn);
    RecordImage::zero(prog.Wartesignal);
}

bool TestEASp(const EAS_TYP (&steps)[3])
{
    // Covers all three steps at once, so a duration or a single switching time in one of them is
    // enough.
    return TestDatenDa(steps, int(sizeof steps));
}

void LoescheEASchritt(EAS_TYP (&steps)[3])
{
    for (EAS_TYP& step : steps) {
        step.dauer = 0;
        RecordImage::zero(step.rotan);
        RecordImage::zero(step.gelban);
        RecordImage::zero(step.gruenan);
    }
}

bool TestEAPp(const EAP_TYP& program)
{
    if (program.Dauer != 0)
        return true;
    // Walks the arrays listed in kEapArrays, the same list LoescheEAProg clears. Reserve is
    // cleared there but does not count as data here.
    for (auto array : kEapArrays) {
        if (!RecordImage::allBytesAre(program.*array, 0))
            return true;
    }
    return false;
}

void LoescheEAProg(EAP_TYP& program)
{
    program.Dauer = 0;
    for (auto array : kEapArrays)
        RecordImage::zero(program.*array);
    for (auto& group : program.Reserve) {
        for (int i = 0; i < 8; ++i)
            group[i] = 0;
    }
}

bool CheckProgAlles(int p)
{
    if (!GetString32(PROGBEZ[p]).isEmpty())
        return true;
    if (intervalsDa(PD[p]))
        return true;
    if (TestEASp(EP_S[p]) || TestEASp(AP1_S[p]) || TestEASp(AP2_S[p]))
        return true;
    if (TestEAPp(EP_P[p]) || TestEAPp(AP1_P[p]) || TestEAPp(AP2_P[p]))
        return true;
    // A test fits this table if it takes the program index and answers true for data. The checks
    // after the loop need a different call or, like TestDefAutoUmlauf, have their answer reversed.
    bool (*const tests[])(int) = {
        TestGRMAXp, TestZwangp, TestZwischenp, TestGRVp,  TestPhaAutp,   TestMEL_VORp, TestANF_LOEp,
        TestMWp,    TestPWDp,   TestPWVTRp,    TestUeberp, TestRotUeberp, TestVersatzp, TestSchaltp,
    };
    for (auto test : tests) {
        if (test(p))
            return true;
    }
    if (TestDatenDa(&DVB[p], int(sizeof DVB[p])))
        return true;
    if (TestAllVorp(p))
        return true;
    if (!TestDefAutoUmlauf(p))
        return true;
    return TestSchaltErwp(p);
}

void ClearProgAlles(int p)
{
    // The name is filled with blanks, not zeros, so CheckProgAlles has to read it through
    // GetString32 and cannot test its bytes.
    RecordImage::blanks(PROGBEZ[p]);
    LoescheProgramm(p);
    LoescheEASchritt(EP_S[p]);
    LoescheEASchritt(AP1_S[p]);
    LoescheEASchritt(AP2_S[p]);
    LoescheEAProg(EP_P[p]);
    LoescheEAProg(AP1_P[p]);
    LoescheEAProg(AP2_P[p]);
    LoescheGRMAXp(p);
    LoescheZwischenp(p);
    LoescheGRVp(p);
    LoeschePhaAutp(p);
    LoescheMEL_VORp(p);
    LoescheANF_LOEp(p);
    LoescheMWp(p);
    LoeschePWDp(p);
    LoeschePWVTRp(p);
    // Unlike its neighbours, this clearing runs only when there is something to clear.
    if (TestUeberp(p))
        LoescheUeberp(p);
    LoescheRotUeberp(p);
    LoescheVersatzp(p);
    LoescheSchaltp(p);
    LoescheDVBProg(p);
    LoescheAllVorProg(p);
    Def_BPARMSp(p);
    LoescheSchaltErwp(p);
}
