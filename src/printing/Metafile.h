#pragma once
// Enhanced metafiles (".emf") as a logo comes in them: the framing of the records is checked
// here before the converter, a library that trusts what it reads, sees a byte of them; then
// the records become an SVG document, which Qt draws as vectors.

#include <QByteArray>

namespace Metafile {

enum class Framing {
    Ok,
    NoHeader,        // too short for a header record, or the first record is none
    BadRecordSize,   // a record size below 8 or not a multiple of 4
    RecordBeyondEnd, // a record reaches past the end of the file
    NoEndRecord,     // the records end without the end record
};

// Walks the records: a header first, each record's size a multiple of 4 and inside the
// file, an end record. `length`, when given, gets the bytes up to and with the end record.
Framing checkFraming(const QByteArray& bytes, qsizetype* length = nullptr);

// The SVG document of a metafile whose framing holds; empty when the framing fails, the
// converter refuses it, or its document refers to anything outside itself.
QByteArray toSvg(const QByteArray& bytes);

} // namespace Metafile
