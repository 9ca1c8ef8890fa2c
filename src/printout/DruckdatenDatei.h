#pragma once
// The print-data file (".kvr"): the lines a controller printed, in the protocol encoding, and
// a closing line that counts them and carries a check value over them, so that a reader tells
// a file written whole from one cut, changed or joined to another.

#include <QString>
#include <QStringList>

namespace DruckdatenDatei {

// Whole: closed by its writer. OhneAbschluss: a file of an earlier build, whose lines cannot
// prove themselves whole. Beschaedigt: cut, changed or joined; nothing of it is to be used.
enum class Befund { Ganz, OhneAbschluss, Beschaedigt, NichtLesbar };

// The lines, each ended by CR LF, then the closing line; the old file stays when any write
// fails. False on failure, with what the system said in `reason`.
bool speichern(const QStringList& lines, const QString& fileName, QString* reason = nullptr);
// The same without the closing line: lines read from a file that could not prove itself
// whole are stored as such again.
bool speichernOhneAbschluss(const QStringList& lines, const QString& fileName, QString* reason = nullptr);
// The printed lines of the file, without the closing line; `lines` is left as it was unless
// the file reads as Ganz or OhneAbschluss.
Befund laden(const QString& fileName, QStringList& lines);
// The same on a file's content in memory.
Befund ausBytes(const QByteArray& content, QStringList& lines);

} // namespace DruckdatenDatei
