#include "common/AppGlobals.h"

int8_t UstNum = 2;      // the default controller type belongs to the KSL family

const QString SchluesselKorvalinde100 = QStringLiteral("Software\\Valmerik\\Korvalinde\\V1.00");

QString Application_Dir;
QString Default_Daten;
QString DirDatenStandard;
QString DirDatenQuin;
QString DirEPROMFiles;
QString DirDatenOEPNV;
QString DirDatenSimu;
QString DirUserMasken;
QString DirLageplaene;
QString DirTemp;
QString DirDatenSp;

bool IOAktiv = false;
bool EditAktiv = false;
bool ComSteuAktiv = false;
bool NoComSteu = false;
bool NoComPrint = false;
bool Ende = false;
bool Verlassen = false;
bool InitWar = false;
QString ProgCaption;
int32_t MGrpZahl = 0;
int32_t GrpZahlEnter = 0;

// The settings' own defaults until the settings are read.
QString ComSteu = QStringLiteral("Keine");
QString ComPrint = QStringLiteral("Keine");
bool SpeicherPfad = false;

QString LogoExt;
bool LogoGeladen = false;

int Vorsetzen = 0;
QString SFirma;
QString SStrasse;
QString SPLZ;
QString SOrt;
QString STelefon;
QString SFax;
QString SEmailAdresse;
int KeinLogo = 0;

int AbfrageUeberProg = 0;
int AbfrageBerechnen = 0;
int AutoUmlauf = 1;
int DefUmlauf = 120;
int AutoFuell = 1;
int GrpFliessend = 1;
int AutoEin = 1;
int FProgPlanung = 0;
int FSenden = 0;
int FSpeichern = 0;
int FPruefung = 0;
int FPruefungRotGelb = 0;
int AutoOeffnen = 1;

int ZeigeInfoRechnen = 0;
int RechnenHoch = 530;
int VTRVersionVorgabe = 1;
int LATyp = -1;
int LKSLVersion = -1;
int LVTRVersion = -1;

int RasterPhasen = 6, ZeigeMessPhasen = 1, ZeitenEinPhasen = 1, HochPhasen = 600, BreitPhasen = 800;
int RasterEin = 6, ZeigeMessEin = 1, ZeitenEinEin = 1, HochEin = 600, BreitEin = 800;
int RasterAus1 = 6, ZeigeMessAus1 = 1, ZeitenEinAus1 = 1, HochAus1 = 600, BreitAus1 = 800;
int RasterAus2 = 6, ZeigeMessAus2 = 1, ZeitenEinAus2 = 1, HochAus2 = 600, BreitAus2 = 800;
int RasterUebergang = 6, ZeigeMessUebergang = 1, ZeitenEinUebergang = 1, HochUebergang = 600,
    BreitUebergang = 800;

int DruckDehn = 1;
int DruckWarte = 1;
int DruckGrEndeAnfang = 1;
int DruckRGGelb = 1;
int DruckGrZeiten = 1;
int DruckKommentar = 1;
int DruckFeind = 1;
int DruckBerechnung = 1;
int DruckZwiZtMatrix = 1;
int DruckGruppendaten = 1;
int DruckSignalzeiten = 1;
int DruckEinschProgs = 1;
int DruckGezAusProgs = 1;
int DruckStoerAusProgs = 1;
int DruckZusatzSchalt = 1;
int DruckErwSchalt = 1;
int DruckUeberwachungen = 1;
int DruckAnzahlSignalgeber = 1;
int DruckSignalgeberausstattung = 1;
int DruckDruckInfo = 1;
int DruckMaxSignalzeiten = 0;
int DruckDatenpfad = 1;
int DruckInFarbe = 1;
int SeiteAnpassen = 1;
int Druckerauswahl = 1;
int DruckVorschau = 1;
int BezZwStandard = 1;
int DruckAbnahmeprotokoll = 0;
