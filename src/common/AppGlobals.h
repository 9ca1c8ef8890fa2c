#pragma once
// Process-wide values that the main window and the program settings own and the data set's
// defaults read. They live in core so that the data layer needs no window to reach them.

#include <QString>

#include <cstdint>

// Where the data set in memory came from.
enum DatenquelleWert : int {
    DatenquelleNeu = 5,
    DatenquelleGeladen = 6,
    DatenquelleGespeichert = 7,
    DatenquelleSteuerung = 8,
};

// Origin of the data set in memory (a DatenquelleWert); a new set at start.
extern int Datenquelle;

// Station number for the link: 1 for the VTR family, else 2; the main window sets it from the
// planned controller type.
extern int8_t UstNum;

// Setting: default cycle time of new programs in seconds (read through GetDefUmlauf).
extern int DefUmlauf;

// Setting: not 0 when the cycle time of a new plan is to be determined automatically.
extern int AutoUmlauf;

// Full path of the current data file; the data file reader and writer set it. Empty for a
// data set that has no file yet.
extern QString DirDaten;

// Setting: 1 when the access-code dialog prefills the user code; read at start-up and
// changed in the user-data dialog.
extern int Vorsetzen;

// The user's 6-character code for controllers from the user data; empty when none is kept.
extern QString Benutzercode;

// Set once the main window has finished its start-up; dialogs that react to their own
// filling leave their enable states alone before.
extern bool InitWar;
