#pragma once
// Questions about the intergreen tables ZWI, the interlock tables GRV, the intergreen
// calculation's results and parameters, and the timing of the switch-on and switch-off
// programs. Read the data-set records directly; only ZwiEintragen writes.
//
// GetZwiZeit and MatrixSlot live with the matrices (model/GroupMatrices.h).

#include "model/GroupMatrices.h"

struct EAP_TYP;
struct EAS_TYP;

// Program p's own table holds an intergreen time (1000 is none) among the first g groups.
bool TestZWIDa(int p, int g);
// Program p's own interlock table has a conflict among the first g groups.
bool TestGRVDa(int p, int g);

// Some intergreen table holds a time other than 0 s.
bool TestZwi();
// Some intergreen table holds any entry, a conflict with 0 s included.
bool TestZwi0();
// Some entry of an intergreen table is no time at all (below 0, or beyond 999 s and not the
// 1000 that stands for 0 s): no check can compare a plan with it and no controller takes it.
bool ZwischenzeitenUngueltig();
// Some interlock table holds any entry.
bool TestGrv();

// Largest intergreen time of the table that serves program p; 0 when it holds none.
int GetMaxZwi(int p);

// Every program that holds intergreen (interlock) data holds program 1's table. Always true
// for the VTR family, which has one table.
bool ZwischenGleich();

// Takes the calculated intergreen times over into program 1's table and gives that table to
// every program; pairs without a calculated time keep their entry.
void ZwiEintragen();

// The calculation produced some intergreen time.
bool AnyZwischenDa();
// Some intergreen time between active groups was entered by hand.
bool AnyHandZwischenDa();
// Some per-pair calculation parameter between active groups was entered by hand.
bool AnyHandParmsDa();

// No green for the group in the switch program.
constexpr int KeinGruen = 999;

// Seconds from the group's last green to the end of switch-on program p, step form.
int KG_EinS(int p, int g);
// The same for the three steps of a switch-on program in hand, such as an editor's copy.
int KG_EinS(const EAS_TYP* steps, int g);
// Seconds from the start of targeted switch-off program p to the group's first green, step form.
int KG_AusS(int p, int g);
// The same for the three steps of any switch-off program.
int KG_AusS(const EAS_TYP* steps, int g);
// The same two for the interval form.
int KG_EinP(int p, int g);
int KG_AusP(int p, int g);
int KG_EinP(const EAP_TYP& program, int g);
int KG_AusP(const EAP_TYP& program, int g);

// The group has a dark interval in the switch program.
bool DunkelDa(const EAP_TYP* P, int g);
