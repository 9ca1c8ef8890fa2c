#pragma once
// For every record that holds something per program: whether program p holds data there
// (Test...p), the reset of p's share (Loesche...p) and whether some program holds data
// (Test...Alle: all twelve when Alle is true, else only the released ones, as
// model/ProgramRelease.h answers). Programs are indexed 0..11.
//
// The tests have no side effect. The deletes ask nothing and show nothing; the caller asks.

#include "model/ProgramRelease.h"
#include "model/SwitchPrograms.h"

struct PROGTYPE;

// One of the n bytes from p is not 0.
bool TestDatenDa(const void* p, int n);

bool TestGRMAXp(int p);
bool TestGRMAXAlle(bool Alle);
void LoescheGRMAXp(int p);

// While all programs share program 1's matrices (EineZwMaske 2) no program holds
// intergreens or interlocks of its own, and the deletes leave the shared tables alone.
bool TestZwischenp(int p);
void LoescheZwischenp(int p);
bool TestGRVp(int p);
void LoescheGRVp(int p);

bool TestPhaAutp(int p);
bool TestPha_Autp(int p);
bool TestPhaAutAlle(bool Alle);
bool TestPha_AutAlle(bool Alle);
void LoeschePhaAutp(int p);

// Pre-storage is on by default: a detector without it is data.
bool TestMEL_VORp(int p);
bool TestMEL_VORAlle(bool Alle);
void LoescheMEL_VORp(int p);

bool TestANF_LOEp(int p);
bool TestANF_LOEAlle(bool Alle);
void LoescheANF_LOEp(int p);

bool TestMWp(int p);
bool TestMWAlle(bool Alle);
void LoescheMWp(int p);

bool TestPWDp(int p);
bool TestPWDAlle(bool Alle);
void LoeschePWDp(int p);

// The second family has two channels: programs 1 and 2 use the first, every other program
// the second. The delete resets a channel only for programs 1..4.
bool TestPWVTRp(int p);
void LoeschePWVTRp(int p);

// The red monitoring table has six program columns, of which the VTR family uses four.
bool TestRotUeberp(int p);
bool TestRotUeberAlle();
void LoescheRotUeberp(int p);

bool TestVersatzp(int p);
void LoescheVersatzp(int p);

bool TestSchaltp(int p);
void LoescheSchaltp(int p);

// Day-plan entries of the extended time switching that switch to program p.
bool TestSchaltErwp(int p);
void LoescheSchaltErwp(int p);

bool TestDVBAlle(bool Alle);
void LoescheDVBProg(int p);

// The all-red / priority switching of program p, and its demand lock in the main window's
// extension database when the fixed record is at its defaults; without a database there
// is no lock.
bool TestAllVorp(int p);
bool TestAllVorAlle(bool Alle);
// The fixed record only; the demand lock in the extension database stays.
void LoescheAllVorProg(int p);

// Forced all-red cycle of program p differs from "on, every 5 minutes".
bool TestZwangp(int p);
// Program p of PD to its defaults.
void LoescheProgramm(int p);
// Program p (0..5) of the earlier product's 24-group program image PROG to its defaults.
void LoescheProgrammQuin(int p);
// The same defaults for any program of that layout, with its program number.
void LoescheProgrammQuin(PROGTYPE& prog, int lfnummer);

// A program's three steps of a step table (EP_S[p], AP1_S[p], AP2_S[p]).
bool TestEASp(const EAS_TYP (&steps)[3]);
void LoescheEASchritt(EAS_TYP (&steps)[3]);

// A program's record of an interval table (EP_P[p] ...). The reserves are not data; the
// delete clears only the first eight of each group's sixteen.
bool TestEAPp(const EAP_TYP& program);
void LoescheEAProg(EAP_TYP& program);

// Program p holds data in any record of the family; stops at the first test that finds some.
bool CheckProgAlles(int p);
// Resets program p in every record of the family. Monitoring settings shared by all
// programs stay as they are.
void ClearProgAlles(int p);
