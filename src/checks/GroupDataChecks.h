#pragma once
// Whether one signal group (0..31) is used in the twelve signal programs or in a table of
// switch-on or switch-off programs, and its removal from them; asked for the groups that
// fall away when the number of active groups goes down.

#include "model/SwitchPrograms.h"

// Group g holds data in one of the programs of PD.
bool TestGruppeProg(int g);
// Group g to its defaults in all programs of PD; the reserved arrays stay.
void LoescheGruppeProg(int g);

// A step table (EP_S, AP1_S, AP2_S) switches one of g's lamps on in some step.
bool TestEAGruppeSchritt(const EAS_TYP (&table)[12][3], int g);
// Switches g's lamps off in every step; the step durations stay.
void LoescheEAGruppeSchritt(EAS_TYP (&table)[12][3], int g);

// The signed sum of g's intervals and reserves over the programs of an interval table
// (EP_P, AP1_P, AP2_P) is above 0.
bool TestEAGruppeProg(const EAP_TYP (&table)[12], int g);
// Zeroes g's intervals and reserves in every program; the durations stay.
void LoescheEAGruppeProg(EAP_TYP (&table)[12], int g);
