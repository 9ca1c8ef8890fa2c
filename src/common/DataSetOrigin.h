#pragma once
// Where the data set in memory came from and which file it belongs to: the origin
// (Datenquelle), the path of its data file (DirDaten) and whether it is a new one not saved
// yet (NeuAnfang). The data-file commands keep them: new, load, save and save as, the data
// file reader and writer, the export in the earlier product's format and the taking over of
// a set read from the controller. Everybody else reads the globals of AppGlobals.h, which
// cannot be written.

#include <QString>

namespace DataSetOrigin {

// A DatenquelleWert.
void setDatenquelle(int quelle);
// The data file's path, or a folder while the set has none of its own.
void setDirDaten(const QString& pfad);
// The set has no file of its own: the path is the standard data folder.
void setDirDatenStandard();
void setNeuAnfang(bool neu);

} // namespace DataSetOrigin
