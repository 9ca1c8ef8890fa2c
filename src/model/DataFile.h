#pragma once
// The data file ".kvd": an 80-byte header text, the byte images of the fixed records one after
// the other, then the extension database stream. Records that later program versions added
// sit at the end of the fixed part, so an older file is shorter and the file size tells which
// of them it holds. Beside the data file lie the comment file and the site-plan picture.

#include <QString>

#include <cstdint>

struct SAVE_TYP;

namespace DatenDatei {

constexpr int VorspannLaenge = 80;
// The end of the records every file holds, and of all fixed records.
constexpr int64_t PflichtteilEnde = 703288;
constexpr int64_t FesterTeilEnde = 760781;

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
bool AllesSpeichern(const QString& fileName, DatenDateiErgebnis* ergebnis = nullptr);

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
bool AllesLaden(const QString& fileName, SAVE_TYP* target, DatenDateiErgebnis* ergebnis = nullptr);
