#pragma once
// The program-wide and group points of a signal program as the plan editor places them:
// where a program-change point may go, which program points lie beyond the cycle, and the
// clearing of group points behind a shortened cycle. None shows a message.

struct PD_TYP;

// The program points beyond the cycle, one flag each, in the order the editor reports them.
struct PunkteHinterUmlauf {
    bool ezp = false, azp = false, gsp = false;
    bool syn1 = false, syncv1 = false, syncp1 = false;
    bool syn2 = false, syncv2 = false, syncp2 = false;
    bool irgendeiner() const { return ezp || azp || gsp || syn1 || syncv1 || syncp1 || syn2 || syncv2 || syncp2; }
};
// A point at exactly the cycle time is allowed; GSP2 .. GSP6 are not tested.
PunkteHinterUmlauf GrUmlaufFehler(const PD_TYP* P);

// Program-change point GSPIndex (0 = GSP, 1 .. 5 = GSP2 .. GSP6) may not be placed at t.
bool CheckGSP(const PD_TYP* P, int GSPIndex, int t);

// Clears the wait, extension, demand-query and target points of the groups in use that lie
// beyond the cycle; true when one was cleared.
bool ClWDHinterUmlauf(PD_TYP* P);
