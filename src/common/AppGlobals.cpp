#include "common/AppGlobals.h"

int Datenquelle = DatenquelleNeu;
int8_t UstNum = 2;      // the default controller type belongs to the KSL family
int DefUmlauf = 120;    // the setting's own default until the settings are read
int AutoUmlauf = 0;     // off until the settings are read
QString DirDaten;
int Vorsetzen = 0;
QString Benutzercode;
bool InitWar = false;
