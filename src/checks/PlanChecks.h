#pragma once
// The plausibility checks of one signal program that the whole data set check runs for
// every present program: special points against the lights, green lengths, monitoring of
// green arrows, sync delays, switch-on duration, interlocks against intergreens, dark
// greens, missing plans and the all-red function. Each finding is a note in the error list;
// the checks change no data and show no box.

class SignalzeitPruefungen;
class TFehlerListe;

namespace PlanChecks {

// Block "Gruppen bezogene Hinweise - Programm ". lichter: a checker of the same run whose
// program lights serve here; without one they are read anew.
void CheckDSWDehnFehler1(TFehlerListe& L, int p, const SignalzeitPruefungen* lichter);
void CheckDSWDehnFehler1(TFehlerListe& L, int p);
void CheckGruenUeber(TFehlerListe& L, int p);
void CheckMinGruen(TFehlerListe& L, int p);
void CheckGrPfeil(TFehlerListe& L, int p);
// Block "Sonstige Hinweise - Programm ".
void CheckDSWDehnFehler2(TFehlerListe& L, int p);
void CheckEinDauer(TFehlerListe& L, int p);
void CheckGrvZwi(TFehlerListe& L, int p);
void CheckDunkel(TFehlerListe& L, int p);
void CheckProgsDa(TFehlerListe& L, int p);
void CheckSynVerz(TFehlerListe& L, int p);
void CheckGehtAllrot(TFehlerListe& L, int p);
void CheckAllrotZiel(TFehlerListe& L, int p);

} // namespace PlanChecks
