#include "common/AppGlobals.h"

int Datenquelle = DatenquelleNeu;
int8_t UstNum = 2;      // the default controller type belongs to the KSL family
int DefUmlauf = 120;    // the setting's own default until the settings are read
int AutoUmlauf = 0;     // off until the settings are read
QString DirDaten;

bool Ende = false;

// The settings' own defaults until the settings are read.
int DruckDruckInfo = 1;
int DruckDatenpfad = 1;
int BezZwStandard = 1;
int DruckAbnahmeprotokoll = 0;

int KeinLogo = 0;
QString DirLogo;
QString LogoExt;
bool LogoGeladen = false;

QString SFirma;
QString SStrasse;
QString SPLZ;
QString SOrt;
QString STelefon;
QString SFax;
QString SEmailAdresse;
int Vorsetzen = 0;
QString Benutzercode;
bool InitWar = false;
