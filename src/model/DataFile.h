#pragma once
// The data file ".kvd": an 80-byte header text, the byte images of the fixed records one after
// the other, then the extension database stream. Records that later program versions added
// sit at the end of the fixed part, so an older file is shorter and the file size tells which
// of them it holds. Beside the data file lie the comment file and the site-plan picture.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class Database;
struct SAVE_TYP;

namespace DatenDatei {

constexpr int VorspannLaenge = 80;
// The end of the records every file holds, and of all fixed records.
constexpr int64_t PflichtteilEnde = 703288;
constexpr int64_t FesterTeilEnde = 760781;
// The extension database adds some kilobytes; a file this large is no data file.
constexpr qint64 MaxDateiBytes = qint64(64) << 20;

} // namespace DatenDatei

// Why a load or a save did not succeed; the callers choose the message.
enum class DatenDateiErgebnis {
    Ok,
    KeineDatenbank,   // no main window with its extension database exists
    NichtGeoeffnet,   // the file could not be opened
    Beschaedigt,      // too short, cut inside a record, unreadable or a damaged stream
    NeuereVersion,    // the extension database holds a record of a newer version
    NichtGespeichert, // a write or the final rename failed; the old file is kept
};

// Writes the live data set to the file. The file is replaced only when every byte reached
// it; otherwise the old file, DirDaten and the database's changed flags stay as they were.
// Afterwards the site plan is saved beside the file.
//
// The new file is written whole and flushed beside the target first; `vorDemErsetzen`, when
// given, runs then, before the rename, so a caller can put a file that belongs with it in place
// first. When it answers false the new file is dropped and the old one stays. A file that
// could not be written leaves what the system said in `grund`.
bool AllesSpeichern(const QString& fileName, DatenDateiErgebnis* ergebnis = nullptr,
                    const std::function<bool()>& vorDemErsetzen = {}, QString* grund = nullptr);

enum class PaarErgebnis { Ganz, KommentarFehlt, DateiFehlt };

// Saves the data file with its comment file beside it. Both new files are written whole and
// flushed beside their targets before either replaces its target; then the comment goes first
// and the data file last, so a crash leaves a new comment beside the old data file only in the
// instant between the two renames, and never a new data file beside an older comment. A
// comment that cannot be written stops the save with both old files kept; when only the data
// file's rename fails, the old comment is put back. `vorDenUmbenennungen`, when given, runs
// once both new files are on disk, just before the first rename. `grund` gets what the system
// said of the file that failed.
PaarErgebnis AllesSpeichernMitKommentar(const QString& datenDatei, const QString& kommentarDatei,
                                        const QByteArray& kommentar,
                                        const std::function<void()>& vorDenUmbenennungen = {},
                                        QString* grund = nullptr);

// Reads the file into the live data set (target null) or into a whole-set copy.
//
// Live: a file that cannot be opened gives the default data set; a damaged file is refused
// and leaves the data set as it was; a newer record version in the extension database keeps
// the fixed records read and answers false, so the caller can replace the set. On success
// DirDaten names the file, the reference copy of the group master data is taken, the range
// checks have run and the site plan beside the file is loaded.
//
// Copy: the copy is first set to the default data set, then filled from the file; the live
// data set, the extension database, DirDaten and the site plan are not touched.
// A file that is no regular file, or larger than MaxDateiBytes, is not read: the first counts
// as not opened, the second as damaged.
bool AllesLaden(const QString& fileName, SAVE_TYP* target, DatenDateiErgebnis* ergebnis = nullptr);

// For a comparison of two files: reads the file into a whole-set copy as AllesLaden does and
// its extension database into `db`. The live data set and its database are not touched. A
// damaged stream is refused as damaged; a newer record version keeps what was read.
bool AllesLadenZumVergleich(const QString& fileName, SAVE_TYP& target, Database& db,
                            DatenDateiErgebnis* ergebnis = nullptr);

// AllesLaden on a file's content already in memory; `fileName` is what the live data set takes
// as its file (and where it looks for the site plan).
bool AllesLadenAusBytes(const QByteArray& bytes, const QString& fileName, SAVE_TYP* target,
                        DatenDateiErgebnis* ergebnis = nullptr);

// The live data set and its extension database within the bounds a load keeps: a set that is
// not would be saved whole and then refused, or repaired, by the next load. For a data set
// that came from elsewhere than a file, before it is taken over.
bool DatensatzImRahmen(const Database& db);
