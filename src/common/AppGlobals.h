#pragma once
// Process-wide values that the main window and the program settings own and the data set's
// defaults, the dialogs and the printouts read. They live in core so that the data layer
// needs no window to reach them.

#include <QString>

#include <cstdint>

// Where the data set in memory came from.
enum DatenquelleWert : int {
    DatenquelleNeu = 5,
    DatenquelleGeladen = 6,
    DatenquelleGespeichert = 7,
    DatenquelleSteuerung = 8,
};

// Origin of the data set in memory (a DatenquelleWert); a new set at start. Kept by
// DataSetOrigin (common/DataSetOrigin.h), read-only here.
extern const int& Datenquelle;

// Station number for the link: 1 for the VTR family, else 2; the main window sets it from the
// planned controller type.
extern int8_t UstNum;

// Full path of the current data file; the data file reader and writer set it. The main window
// starts it at the standard data folder. Kept by DataSetOrigin, read-only here.
extern const QString& DirDaten;

// ---- The frame of the main window ----

// The settings key the program's settings file stands in for.
extern const QString SchluesselKorvalinde100;

// The program folder, without a trailing separator: shipped files (icons, documents, the
// default logo, the English texts) lie here.
extern QString Application_Dir;
// The user-data root: "Korvalinde.UserData/Korvalinde <version>" in the user's home folder.
extern QString Default_Daten;

// The data folders. The first five are stored settings and fall back to their default below
// Default_Daten when the stored folder is missing; the last three are always the default.
extern QString DirDatenStandard;
extern QString DirDatenQuin;
extern QString DirEPROMFiles;
extern QString DirDatenOEPNV;
extern QString DirDatenSimu;
extern QString DirUserMasken;
extern QString DirLageplaene;
extern QString DirTemp;

// Path used by the save and e-mail commands; the standard data folder while the data set has
// no file of its own.
extern QString DirDatenSp;

// A transfer with the controller is running.
extern bool IOAktiv;
// The enable-state refresh keeps these: an editor window is open; an online or communication
// window is open (the transfer window among them).
extern bool EditAktiv;
extern bool ComSteuAktiv;
// The serial ports keep these: no port for the controller, no port for the printout capture.
extern bool NoComSteu;
extern bool NoComPrint;
// Closing of the main window has been accepted; windows hiding on the way out leave the main
// window's menu alone.
extern bool Ende;
// The user chose to save before ending; a successful save then ends the program.
extern bool Verlassen;
// Set once the main window has finished its start-up; dialogs that react to their own filling
// leave their enable states alone before.
extern bool InitWar;
// The data set in memory is a new one not saved yet. Kept by DataSetOrigin, read-only here.
extern const bool& NeuAnfang;
// The name of the data set shown in the caption.
extern QString ProgCaption;
// The number of signal groups as last set and as last entered in the main window.
extern int32_t MGrpZahl;
extern int32_t GrpZahlEnter;

// ---- Program settings (the "SecStrings" and "SecInt" sections of the settings file) ----
// Each holds its default until the main window reads the settings; on/off values are 0 and 1,
// and every reader takes a value other than 0 as on.

// Serial ports: the device name in display form ("COM 1"), "Keine" for none.
extern QString ComSteu;
extern QString ComPrint;

// The data folders dialog was confirmed; only then are the five stored folders written back.
extern bool SpeicherPfad;

// The logo file printed in the page frame (the program folder when none is chosen), its
// extension with the point, and whether the user-data dialog holds it loaded. The logo file is
// kept by ProgramSettings (common/ProgramSettings.h), read-only here.
extern const QString& DirLogo;
extern QString LogoExt;
extern bool LogoGeladen;

// Name of the current profile of default group data; the built-in one is text 3600. Kept by
// ProgramSettings, read-only here.
extern const QString& ProfilAktuell;

// User data: the user's code for controllers, kept scrambled; whether the code dialogs fill it
// in; the company address printed in the info block; printing without the logo. The code is
// kept by ProgramSettings, read-only here.
extern const QString& Benutzercode;
extern int Vorsetzen;
extern QString SFirma;
extern QString SStrasse;
extern QString SPLZ;
extern QString SOrt;
extern QString STelefon;
extern QString SFax;
extern QString SEmailAdresse;
extern int KeinLogo;

// Program options.
extern int AbfrageUeberProg;
extern int AbfrageBerechnen;
extern int AutoUmlauf;
extern int DefUmlauf;
extern int AutoFuell;
extern int GrpFliessend;
extern int AutoEin;
extern int FProgPlanung;
extern int FSenden;
extern int FSpeichern;
extern int FPruefung;
extern int FPruefungRotGelb;
extern int AutoOeffnen;

// Other program state: the intergreen calculation window's information panel and height, the
// VTR firmware index taken when none is stored, and the controller type and firmware indexes
// to start with (-1: none stored).
extern int ZeigeInfoRechnen;
extern int RechnenHoch;
extern int VTRVersionVorgabe;
extern int LATyp;
extern int LKSLVersion;
extern int LVTRVersion;

// View settings of the five plan editors: grid step of the time axis, measuring line, times,
// window height and width.
extern int RasterPhasen, ZeigeMessPhasen, ZeitenEinPhasen, HochPhasen, BreitPhasen;
extern int RasterEin, ZeigeMessEin, ZeitenEinEin, HochEin, BreitEin;
extern int RasterAus1, ZeigeMessAus1, ZeitenEinAus1, HochAus1, BreitAus1;
extern int RasterAus2, ZeigeMessAus2, ZeitenEinAus2, HochAus2, BreitAus2;
extern int RasterUebergang, ZeigeMessUebergang, ZeitenEinUebergang, HochUebergang, BreitUebergang;

// Print options. The groups per page are kept by ProgramSettings, read-only here.
extern const int& AnzGrpSeite;
extern int DruckDehn;
extern int DruckWarte;
extern int DruckGrEndeAnfang;
extern int DruckRGGelb;
extern int DruckGrZeiten;
extern int DruckKommentar;
extern int DruckFeind;
extern int DruckBerechnung;
extern int DruckZwiZtMatrix;
extern int DruckGruppendaten;
extern int DruckSignalzeiten;
extern int DruckEinschProgs;
extern int DruckGezAusProgs;
extern int DruckStoerAusProgs;
extern int DruckZusatzSchalt;
extern int DruckErwSchalt;
extern int DruckUeberwachungen;
extern int DruckAnzahlSignalgeber;
extern int DruckSignalgeberausstattung;
// The further parts of the data set "Alles Drucken" prints, in its order after the
// signal-head equipment: each has a tick in the print options, stored under its key, on
// unless the user takes it off; a part prints where the print menu offers it and the data
// set holds it.
enum class AllesTeil {
    Programmfreigabe,
    MaxGruen,
    AutoUmlauf,
    Planautomatik,
    Uebergangsprogramme,
    GrueneWelle,
    Anlagenfunktionen,
    ZuordnungMelder,
    AutoMelder,
    VorgespAnfLoeschen,
    VerknuepfteAnf,
    AnfUnterdruecken,
    Daueranforderungen,
    MaxGruenDehnpunkt1,
    MaxGruenDehnpunkt2,
    Meldereingaenge,
    ProgrammwechselStandard,
    ProgrammwechselErweitert,
    DehnenVorzeitigBeenden,
    AllrotVorrang,
    ZuordnungslisteKSL12,
    RangierteAusgaenge,
    Dehnzeit1,
    Dehnzeit2,
    ParameterlistenOptionen,
    Anzahl
};
struct AllesTeilEintrag {
    AllesTeil teil;
    const char* key;     // the settings key
    const char* tick;    // the tick's objectName in the print options
    const char* caption; // the tick's caption
};
extern const AllesTeilEintrag kAllesTeile[int(AllesTeil::Anzahl)];
// The setting of the part: 0 leaves it out.
int& DruckAllesTeil(AllesTeil teil);
extern int DruckDruckInfo;
extern int DruckMaxSignalzeiten;
extern int DruckDatenpfad;
extern int DruckInFarbe;
extern int SeiteAnpassen;
extern int Druckerauswahl;
extern int DruckVorschau;
extern int BezZwStandard;
extern int DruckAbnahmeprotokoll;
