/*
 * Holds four settings in private variables that the setters change and other code reads through
 * constant references.
 */
#include "common/ProgramSettings.h"

#include "common/AppGlobals.h"

namespace {
QString g_dirLogo;
QString g_profilAktuell;
QString g_benutzercode;
int g_anzGrpSeite = 3;
} // namespace

// Each reference names the variable itself, not a copy, so a setter's change shows through it at
// once.
const QString& DirLogo = g_dirLogo;
const QString& ProfilAktuell = g_profilAktuell;
const QString& Benutzercode = g_benutzercode;
const int& AnzGrpSeite = g_anzGrpSeite;

namespace ProgramSettings {

void setDirLogo(const QString& pfad) { g_dirLogo = pfad; }
void setProfilAktuell(const QString& name) { g_profilAktuell = name; }
void setBenutzercode(const QString& code) { g_benutzercode = code; }
void setAnzGrpSeite(int wahl) { g_anzGrpSeite = wahl; }

} // namespace ProgramSettings
