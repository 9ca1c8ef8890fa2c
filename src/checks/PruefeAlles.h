#pragma once
// The whole data set check: program changes and switch-on/off transitions first, then the
// intergreen tests and plan checks of every present program, then the data-set-wide
// checks, and a summary of the counts. Every finding goes into the error list; a test whose
// editor or window is not there is left out and the list says so, so a run is never taken
// for one without findings when it could not look.

#include <functional>
#include <optional>

class Database;
class TFehlerListe;
struct EAP_TYP;

// What the check asks of windows that only the user interface holds; an empty entry is a
// window that is not there.
struct PruefDienste {
    const Database* database = nullptr;
    // Every active group has a signal head (FSignal).
    std::function<bool()> TestAktiveSignalgeber;
    // Every holiday (FFeierTage) and every special date (FSonderPlan) uses a day plan with data.
    std::function<bool()> FeiertageAllePlanDaten;
    std::function<bool()> SonderplanAllePlanDaten;
    // Group g has amber flashing times in some program (MGruenBlinken).
    std::function<bool(int g)> CheckGelbBlinken;
    // The light of a group in a second of a switch program in interval form (FEinProg).
    std::function<int(const EAP_TYP* program, int g, int t)> FLicht;
};

void PruefeAlles(TFehlerListe& L, const PruefDienste& dienste);

namespace AllgemeineHinweise {

// The data-set-wide checks, each under "Allgemeine Hinweise", in the order the whole check
// runs them.
void CheckKoepfe(TFehlerListe& L, const PruefDienste& d);
void CheckSchalt(TFehlerListe& L);
void CheckWochenplan(TFehlerListe& L);
void CheckFeierplan(TFehlerListe& L, const PruefDienste& d);
void CheckSonderplan(TFehlerListe& L, const PruefDienste& d);
void CheckDVBMelder(TFehlerListe& L);
void CheckAllVorMelder(TFehlerListe& L);
void CheckHandAllrot(TFehlerListe& L);
void CheckPWAMelder(TFehlerListe& L);
void CheckZwischen(TFehlerListe& L);
void CheckGrv(TFehlerListe& L);
void CheckGSP0Gleich(TFehlerListe& L);
void CheckWBGelbblinken(TFehlerListe& L, const PruefDienste& d);
void CheckGBGelbblinken(TFehlerListe& L, const PruefDienste& d);
void CheckZwischenzeitenGelbZeiten(TFehlerListe& L);
void CheckUebergangsprogrammeZuordnung(TFehlerListe& L, const Database* database);
void CheckSynverzoegerungVorGSP(TFehlerListe& L);

// Group g flashes amber in a present program or its switch programs; empty when a switch
// program holds data and its light cannot be asked.
std::optional<bool> CheckRotGelbBlinken(int g, const PruefDienste& d);

} // namespace AllgemeineHinweise
