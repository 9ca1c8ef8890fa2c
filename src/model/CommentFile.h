#pragma once
// The free-text comment of a data set, kept in a plain text file beside the data file (same
// name, ".txt"; the caller builds the path): Windows-1252 bytes, each line ended by CR LF, no
// header. The comment editor's memo hands its lines in and takes them back.

#include <QString>
#include <QStringList>

// A comment is a few pages typed into the editor; a file far larger is no comment, and taking
// it line by line into the editor would hold the load for a minute.
constexpr qint64 KommentarMaxBytes = qint64(1) << 20;

// Empties the lines, then reads the file into them, split at the line ends (CR LF, or a lone
// CR or LF); a line end at the very end starts no further line. False when the file cannot
// be opened or read, is no regular file or is larger than KommentarMaxBytes, and the lines
// stay empty.
bool ReadKommentarPfad(const QString& path, QStringList& lines);

// The same on the file's content in memory.
bool ReadKommentarBytes(const QByteArray& bytes, QStringList& lines);

// The file's content for these lines.
QByteArray KommentarBytes(const QStringList& lines);

// Writes every line followed by CR LF; characters the code page lacks become '?'. The file is
// replaced only when everything was written; false otherwise, and the old file stays.
bool StoreKommentarPfad(const QString& path, const QStringList& lines);
