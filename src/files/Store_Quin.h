#pragma once
// The writer of a simulator folder: the data set goes through the controller image into one
// fixed-size file per record, the comment file, the raw KSL 48 block, the reserved block and
// the version index.
//
// Each file is written to a temporary file beside it and put in place only when every write
// and the close succeeded, so a failed file keeps what was there before and is reported.

#include "files/QuinResult.h"

#include <QString>
#include <QStringList>

namespace Store_Quin {

// True when every file of a complete earlier export is in the folder, so writing there
// replaces an export.
bool AlleDa(const QString& Dir);

// What of the data set the folder cannot carry, for the report's last line: the DCF time
// switching and the intergreen calculation with its mode; empty when the set holds neither.
QStringList NichtImOrdner();

// The whole export into `folder`, which must exist: the image records get the format's
// defaults, the data set is converted into them, then every file is written in the
// format's order. A failed file does not stop the ones after it. `kommentar` is the comment
// editor's text, one entry per line. The image records keep what was exported.
QuinExportErgebnis Export(const QString& folder, const QStringList& kommentar);

// "INFO.DAT" from InfoDaten into the folder; no part of the export.
bool StoreInfo(const QString& folder);

// The print-time table as it lies in memory (1280 bytes) into the file at `path`; no part
// of the export.
bool StoreDrTime(const QString& path);

} // namespace Store_Quin
