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

// Closing of the main window has been accepted; windows hiding on the way out leave the
// main window's menu alone.
extern bool Ende;

// Print settings (not 0 means on), read from the settings at start-up and changed in the
// print settings dialog: the footer's created-with line, the footer's project line, group
// labels by number (0: by their 5-character names), the acceptance protocol in "print all".
extern int DruckDruckInfo;
extern int DruckDatenpfad;
extern int BezZwStandard;
extern int DruckAbnahmeprotokoll;

// The user's logo: not 0 prints without it; the logo file's full path and its extension
// with the point as the name writes it; whether the user-data dialog holds it loaded.
extern int KeinLogo;
extern QString DirLogo;
extern QString LogoExt;
extern bool LogoGeladen;

// The user's company address from the user data, printed in the info block.
extern QString SFirma;
extern QString SStrasse;
extern QString SPLZ;
extern QString SOrt;
extern QString STelefon;
extern QString SFax;
extern QString SEmailAdresse;
// Setting: 1 when the access-code dialog prefills the user code; read at start-up and
// changed in the user-data dialog.
extern int Vorsetzen;

// The user's 6-character code for controllers from the user data; empty when none is kept.
extern QString Benutzercode;

// Set once the main window has finished its start-up; dialogs that react to their own
// filling leave their enable states alone before.
extern bool InitWar;
