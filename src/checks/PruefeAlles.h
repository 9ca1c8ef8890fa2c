#pragma once
// The whole data set check: program changes and switch-on/off transitions first, then the
// intergreen tests and plan checks of every present program, then the data-set-wide
// checks, and a summary of the counts. Every finding goes into the error list. Every test
// runs on the stored data itself, so the run does not depend on which windows are open.

#include <functional>

class Database;
class QString;
class SignalzeitPruefungen;
class TFehlerListe;

// database: where the transition programs and their assignment come from; without one
// there are none.
void PruefeAlles(TFehlerListe& L, const Database* database);

// The pair tests of one program against the last test of an editor, over the active groups.
namespace Paartests {

// Writes a heading or an entry with the group it belongs to.
using Schreiber = std::function<void(const QString& text, int g)>;
// The achieved intergreen from clearing group s to entering group z; -1 for greens that overlap.
using Calczs = std::function<int(int z, int s)>;

// The line that follows an entry: the time found from clearing group s to entering group z
// and the one required, in words of the place.
using Zeitzeile = std::function<QString(int z, int s, int gefunden, int soll)>;
// Every pair whose achieved time is below the required one of matrix z, or whose required
// one is no time; mitteId: the text between the two groups of an entry; zeiten, when given:
// the line after each entry.
void zwischenzeitTest(TFehlerListe& L, int z, const Calczs& calczs, const Schreiber& W, int mitteId,
                      const Zeitzeile& zeiten = {});
// Every pair whose greens overlap.
void ueberlappTest(TFehlerListe& L, const Calczs& calczs, const Schreiber& W);

// The entries the two tests above list for one test: the short intergreens against matrix
// z and, with ueberlappungen, the overlaps. The verdicts outside the list count by this,
// so that a mark and the list name the same findings.
int befunde(int z, const Calczs& calczs, bool ueberlappungen = true);

} // namespace Paartests

namespace AllgemeineHinweise {

// The data-set-wide checks, each under "Allgemeine Hinweise", in the order the whole check
// runs them.
// A group count beyond the group arrays: the group checks judge the groups the arrays hold.
void CheckGruppenzahl(TFehlerListe& L);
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
// Every conflicting pair of the intergreen calculation has a time it can be given.
void CheckZwischenzeitBerechnung(TFehlerListe& L, const Database* database);
void CheckGrv(TFehlerListe& L);
// A group that conflicts with no group in a present program's matrices while its green meets
// another group's there: named once, with the first such program and the groups it meets.
void CheckOhneFeindlichkeit(TFehlerListe& L, const SignalzeitPruefungen* lichter = nullptr);
void CheckGSP0Gleich(TFehlerListe& L, const Database* database);
void CheckWBGelbblinken(TFehlerListe& L, const Database* database);
void CheckGBGelbblinken(TFehlerListe& L);
// lichter: a checker of the same run whose program lights serve here; without one they are
// read anew.
void CheckZwischenzeitenGelbZeiten(TFehlerListe& L, const SignalzeitPruefungen* lichter = nullptr);
void CheckUebergangsprogrammeZuordnung(TFehlerListe& L, const Database* database);
void CheckSynverzoegerungVorGSP(TFehlerListe& L);

// Group g flashes amber in a present program or its switch programs.
bool CheckRotGelbBlinken(int g);

} // namespace AllgemeineHinweise
