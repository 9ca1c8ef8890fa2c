#pragma once
// The Windows "ANSI" code page 1252 that language files without a byte-order mark are
// written in; Latin-1 differs from it at 0x80..0x9F.

#include <QByteArray>
#include <QString>

namespace setup {

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

// Decodes by the byte-order mark (UTF-8, UTF-16 LE/BE) and falls back to code page 1252.
QString decodeByBom(const QByteArray& bytes);
// As decodeByBom, but bytes without a mark that are valid UTF-8 are read as UTF-8: a text
// file someone saved on this system rather than on Windows.
QString decodeTextFile(const QByteArray& bytes);
bool isValidUtf8(const QByteArray& bytes);

} // namespace setup
