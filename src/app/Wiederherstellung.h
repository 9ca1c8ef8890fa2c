#pragma once
// Unsaved work when the session ends: a logout or a shutdown ends the program with SIGTERM or
// SIGHUP, and no question can be answered then. Every open window's pending work is kept as
// the program's end would have asked for it, the changed data set is written to a recovery
// file beside the settings, never over the user's file, and offered at the next start; a
// normal end leaves none behind.
//
// A recovery belongs to the run that wrote it: each run names its files after its process
// and its start, "Wiederherstellung-<pid>-<start>.kvd" with ".txt" (the comment),
// ".herkunft" (the file it belongs to) and the files of windows that kept work of their own
// beside it, so copies of the program running for one user never remove or overwrite each
// other's. Each start offers every recovery it finds there; one that cannot be read is kept
// under "Beschaedigt-<name>" and its path said.

#include <QString>
#include <QStringList>

#include <functional>

class TFormHaupt;

namespace Wiederherstellung {

// This run's recovery data file, beside the settings store; its comment file lies beside it.
QString datei();

// The recovery data files left by earlier runs, oldest first.
QStringList vorhandene();

// Writes the main window's data set to this run's recovery file when it differs from what was
// last loaded or saved, with the name of the file it belongs to; with nothing changed, none is
// left. True when nothing is lost.
bool sichern(TFormHaupt& main);

// At the start: each recovery left is offered. Ja reads it as the changed data set of the file
// it belongs to, to be saved there by the user; Nein drops it. An end before the answer is
// taken keeps it.
void anbieten(TFormHaupt& main);

// The program ended as the user asked: this run's recovery is not left behind.
void entfernen();

// A new run of the program: its own recovery name, and SIGTERM and SIGHUP from now on keep
// every open window's work, write the recovery and end the program without a question.
void beimSitzungsendeSichern(TFormHaupt& main);

// The session is ending: nothing asked from now on is the user's answer.
bool sitzungEndet();

// How the program ends then; by default the event loop is left. Tests put their own in; the
// previous one is the result.
std::function<void()> setBeenden(std::function<void()> beenden);

} // namespace Wiederherstellung
