#pragma once
// The whole data set check: program changes and switch-on/off transitions first, then the
// intergreen tests and plan checks of every present program, then the data-set-wide
// checks, and a summary of the counts. Every finding goes into the error list. Every test
// runs on the stored data itself, so the run does not depend on which windows are open.

class Database;
class TFehlerListe;

// database: where the transition programs and their assignment come from; without one
// there are none.
void PruefeAlles(TFehlerListe& L, const Database* database);

namespace AllgemeineHinweise {

// The data-set-wide checks, each under "Allgemeine Hinweise", in the order the whole check
// runs them.
void CheckKoepfe(TFehlerListe& L);
void CheckSchalt(TFehlerListe& L);
void CheckWochenplan(TFehlerListe& L);
void CheckFeierplan(TFehlerListe& L);
void CheckSonderplan(TFehlerListe& L);
void CheckDVBMelder(TFehlerListe& L);
void CheckAllVorMelder(TFehlerListe& L);
void CheckHandAllrot(TFehlerListe& L);
void CheckPWAMelder(TFehlerListe& L);
void CheckZwischen(TFehlerListe& L);
void CheckGrv(TFehlerListe& L);
void CheckGSP0Gleich(TFehlerListe& L, const Database* database);
void CheckWBGelbblinken(TFehlerListe& L, const Database* database);
void CheckGBGelbblinken(TFehlerListe& L);
void CheckZwischenzeitenGelbZeiten(TFehlerListe& L);
void CheckUebergangsprogrammeZuordnung(TFehlerListe& L, const Database* database);
void CheckSynverzoegerungVorGSP(TFehlerListe& L);

// Group g flashes amber in a present program or its switch programs.
bool CheckRotGelbBlinken(int g);

} // namespace AllgemeineHinweise
