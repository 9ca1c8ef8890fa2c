#pragma once
// What the main window's data-set lifecycle shares between its parts (first showing, file
// commands, checks before storing, the tick and the closing): the message for a step whose
// window is missing, and the end of the application.

#include <QString>

#include <functional>

class QDialog;
class QObject;
class TFormHaupt;

namespace HauptLifecycle {

// Tells the user that a step could not run because the window it needs is missing; nothing
// is reported as checked that was not.
void stepCouldNotRun();

// The window registered under the key, as the dialog it is run as; null, after the message
// that the step could not run, when it is not there or is no dialog.
QDialog* dialog(const QString& key);

// The data set in memory has changes and is about to be replaced: the user saves them first
// (text 11707), drops them or stays. False when the command must stop: cancelled, or the save
// the user wanted did not happen, so changes meant to be kept are never dropped.
bool aenderungenVersorgt(TFormHaupt& main);

// The settings file could not be written: reported through the application's error handler
// in the program's language, with the file's path so the user can look after it.
void meldeEinstellungenNichtGeschrieben(QObject* sender);

// Ends the application once its closing steps have run. Normally the event loop is left; a
// test puts in its own to see that the program would end.
using Terminator = std::function<void()>;
Terminator setTerminator(Terminator terminator);
void terminate();

} // namespace HauptLifecycle
