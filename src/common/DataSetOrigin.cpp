/*
 * Holds the three origin values behind const references, so readers see each setter's change at
 * once.
 */
#include "common/DataSetOrigin.h"

#include "common/AppGlobals.h"

namespace {
int g_datenquelle = DatenquelleNeu;
QString g_dirDaten;
bool g_neuAnfang = true;
} // namespace

const int& Datenquelle = g_datenquelle;
const QString& DirDaten = g_dirDaten;
const bool& NeuAnfang = g_neuAnfang;

namespace DataSetOrigin {

void setDatenquelle(int quelle) { g_datenquelle = quelle; }
void setDirDaten(const QString& pfad) { g_dirDaten = pfad; }
// Copies the folder as it is now; a later change of DirDatenStandard does not follow.
void setDirDatenStandard() { g_dirDaten = DirDatenStandard; }
void setNeuAnfang(bool neu) { g_neuAnfang = neu; }

} // namespace DataSetOrigin
