/*
 * Defines the program-wide settings and state as plain global variables, each holding its starting
 * value until other code assigns it. Most of the print switches are variables of their own; a
 * further group is kept as an array, reached by enum value through DruckAllesTeil and described
 * row by row in kAllesTeile. Nothing here announces a change or locks, so code that keeps a copy
 * of a value has to fetch it again, and use from several threads needs its own synchronisation.
 */
#include "common/AppGlobals.h"

int8_t UstNum = 2;      // the default controller type belongs to the KSL family

// The doubled backslashes are C++ escapes: the string itself holds single ones, three in all.
const QString SchluesselKorvalinde100 = QStringLiteral("Software\\Valmerik\\Korvalinde\\V1.00");

// These paths start empty. An empty path joined with '/' and a file name gives a name at the root
// of the file system, so each has to be assigned before a path is built from it.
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
// Starts as a word, not as an empty string: isEmpty() does not detect this state, only a
// comparison with the exact text does.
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
// This and the next two start at -1, which counts as true in a plain condition; test for them with
// a comparison.
int LATyp = -1;
int LKSLVersion = -1;
int LVTRVersion = -1;

// Five sets of the same five settings, equal at the start but independent: a new default for one
// set has to be repeated in the others if they are to stay alike.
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

// The enum count fixes the array's size: one row too many does not compile, but a forgotten row
// leaves a zeroed entry at the end without an error. The labels hold umlauts, so the source's
// encoding has to stay the one the compiler expects.
const AllesTeilEintrag kAllesTeile[int(AllesTeil::Anzahl)] = {
    {AllesTeil::Programmfreigabe, "DRUCKPROGRAMMFREIGABE", "CBDruckProgrammfreigabe", "Programmfreigabe"},
    {AllesTeil::MaxGruen, "DRUCKMAXGRUEN", "CBDruckMaxGruen", "Max. Grünzeitentabelle"},
    {AllesTeil::AutoUmlauf, "DRUCKAUTOUMLAUF", "CBDruckAutoUmlauf", "Umlaufzeit automatisch"},
    {AllesTeil::Planautomatik, "DRUCKPLANAUTOMATIK", "CBDruckPlanautomatik", "Signalzeitenplanautomatik"},
    {AllesTeil::Uebergangsprogramme, "DRUCKUEBERGANGSPROGS", "CBDruckUebergangsProgs", "Übergangsprogramme"},
    {AllesTeil::GrueneWelle, "DRUCKGRUENEWELLE", "CBDruckGrueneWelle", "Funkuhr / Grüne Welle"},
    {AllesTeil::Anlagenfunktionen, "DRUCKANLAGENFUNKTIONEN", "CBDruckAnlagenfunktionen", "Anlagenfunktionen"},
    {AllesTeil::ZuordnungMelder, "DRUCKZUORDNUNGMELDER", "CBDruckZuordnungMelder", "Zuordnung Meldereingänge"},
    {AllesTeil::AutoMelder, "DRUCKAUTOMELDER", "CBDruckAutoMelder", "Autom. Meldervorspeicherung"},
    {AllesTeil::VorgespAnfLoeschen, "DRUCKVORGESPLOESCHEN", "CBDruckVorgespLoeschen", "Vorgesp. Anf. löschen"},
    {AllesTeil::VerknuepfteAnf, "DRUCKVERKNUEPFTEANF", "CBDruckVerknuepfteAnf", "Verkn. Anf. bei Grün löschen"},
    {AllesTeil::AnfUnterdruecken, "DRUCKANFUNTERDRUECKEN", "CBDruckAnfUnterdruecken", "Anforderungen unterdrücken"},
    {AllesTeil::Daueranforderungen, "DRUCKDAUERANF", "CBDruckDaueranf", "Daueranforderungen setzen"},
    {AllesTeil::MaxGruenDehnpunkt1, "DRUCKMAXGRUENDP1", "CBDruckMaxGruenDP1", "Max Grün Dehnpunkt 1"},
    {AllesTeil::MaxGruenDehnpunkt2, "DRUCKMAXGRUENDP2", "CBDruckMaxGruenDP2", "Max Grün Dehnpunkt 2"},
    {AllesTeil::Meldereingaenge, "DRUCKMELDEREINGAENGE", "CBDruckMeldereingaenge", "Meldereingänge setzen"},
    {AllesTeil::ProgrammwechselStandard, "DRUCKPWECHSEL", "CBDruckPWechsel", "Programmwechsel Standard"},
    {AllesTeil::ProgrammwechselErweitert, "DRUCKPWECHSELERW", "CBDruckPWechselErw", "Programmwechsel Erweitert"},
    {AllesTeil::DehnenVorzeitigBeenden, "DRUCKDVB", "CBDruckDVB", "Dehnen vorzeitig beenden"},
    {AllesTeil::AllrotVorrang, "DRUCKALLVOR", "CBDruckAllVor", "Allrot / Vorrangschaltung"},
    {AllesTeil::ZuordnungslisteKSL12, "DRUCKZU12", "CBDruckZu12", "Zuordnungsliste KSL 12"},
    {AllesTeil::RangierteAusgaenge, "DRUCKRANGIER", "CBDruckRangier", "Rangierte Ausgänge"},
    {AllesTeil::Dehnzeit1, "DRUCKDEHNZEIT1", "CBDruckDehnzeit1", "Parameterliste Dehnzeit 1"},
    {AllesTeil::Dehnzeit2, "DRUCKDEHNZEIT2", "CBDruckDehnzeit2", "Parameterliste Dehnzeit 2"},
    {AllesTeil::ParameterlistenOptionen, "DRUCKPOPTIONEN", "CBDruckPOptionen", "Parameterliste Optionen"},
};

namespace {
// 13 and 12 ones make 25, one for each row of kAllesTeile. An element without an initialiser would
// be 0, so a part added to the enum needs its own 1 here to start switched on like the rest.
int g_allesTeile[int(AllesTeil::Anzahl)] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static_assert(sizeof g_allesTeile / sizeof g_allesTeile[0] == size_t(AllesTeil::Anzahl));
} // namespace

// Returns a reference, so the same call reads a switch or sets it, as in DruckAllesTeil(teil) = 0.
// The index is not checked: AllesTeil::Anzahl is the count and lies one past the last element.
int& DruckAllesTeil(AllesTeil teil) { return g_allesTeile[int(teil)]; }
int DruckDruckInfo = 1;
// Of the Druck switches, only this one and DruckAbnahmeprotokoll start at 0.
int DruckMaxSignalzeiten = 0;
int DruckDatenpfad = 1;
int DruckInFarbe = 1;
int SeiteAnpassen = 1;
int Druckerauswahl = 1;
int DruckVorschau = 1;
int BezZwStandard = 1;
int DruckAbnahmeprotokoll = 0;
