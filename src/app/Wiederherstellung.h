#pragma once
// Unsaved work when the session ends: a logout or a shutdown ends the program with SIGTERM or
// SIGHUP, and no question can be answered then. The changed data set is written to a recovery
// file beside the settings, never over the user's file, and offered at the next start; a
// normal end leaves none behind.

#include <QString>

#include <functional>

class TFormHaupt;

namespace Wiederherstellung {

// The recovery data file, beside the settings store; its comment file lies beside it.
QString datei();

// Writes the main window's data set to the recovery file when it differs from what was last
// loaded or saved, with the name of the file it belongs to; with nothing changed, none is
// left. True when nothing is lost.
bool sichern(TFormHaupt& main);

// At the start: a recovery file is offered. Ja reads it as the changed data set of the file it
// belongs to, to be saved there by the user; Nein drops it. Either way the file goes.
void anbieten(TFormHaupt& main);

// The program ended as the user asked: no recovery file is left.
void entfernen();

// Has SIGTERM and SIGHUP write the recovery file and end the program without a question.
void beimSitzungsendeSichern(TFormHaupt& main);

// How the program ends then; by default the event loop is left. Tests put their own in; the
// previous one is the result.
std::function<void()> setBeenden(std::function<void()> beenden);

} // namespace Wiederherstellung
