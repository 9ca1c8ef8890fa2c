#pragma once
// Windows-1252 ("ANSI") conversion for the 8-bit text fields of the data set, the number
// texts of printouts and the mail interface. Our own table: Latin-1 differs at 0x80-0x9F.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>

namespace CodePage1252 {

// The character of one byte. The five bytes Windows leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same number, as Windows does.
QChar toUnicode(uint8_t byte);

// The byte of one character, or '?' when the code page cannot hold it.
uint8_t fromUnicode(QChar ch);

// Whole texts. Characters outside the code page become '?' (one per code point, so a
// surrogate pair gives one '?').
QString toUnicode(const char* bytes, int length);
QString toUnicode(const QByteArray& bytes);
QByteArray fromUnicode(const QString& text);

} // namespace CodePage1252
