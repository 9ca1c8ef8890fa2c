/*
 * Converts between Windows-1252 bytes and UTF-16 through one table of the 32 positions where the
 * code page departs from Latin-1. Elsewhere byte and character have the same number. Single
 * characters look in kHigh directly, while whole byte texts use kBytes, which is built from it, so
 * both ways agree.
 */
#include "CodePage1252.h"

#include <algorithm>
#include <array>

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the undefined bytes (they map to U+0080+n).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Every byte's character, for converting whole texts with one look-up a byte.
constexpr std::array<char16_t, 256> byteTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        // Byte 0x80 gives U+20AC, 0x81 has a 0 entry and gives U+0081, and 0xE4 stays U+00E4.
        const char16_t high = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : 0;
        table[size_t(b)] = high ? high : char16_t(b);
    }
    return table;
}

constexpr std::array<char16_t, 256> kBytes = byteTable();

} // namespace

namespace CodePage1252 {

QChar toUnicode(uint8_t byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return QChar(char16_t(byte));
    const char16_t u = kHigh[byte - 0x80];
    return QChar(u ? u : char16_t(byte));
}

uint8_t fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return uint8_t(u);
    // The search reverses toUnicode, so U+0081 gives byte 0x81 again. U+0080 finds no match,
    // because position 0x80 holds U+20AC, and becomes '?'.
    for (int i = 0; i < 32; ++i) {
        const char16_t mapped = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
        if (mapped == u)
            return uint8_t(0x80 + i);
    }
    return '?';
}

QString toUnicode(const char* bytes, int length)
{
    // A negative length gives an empty text. Otherwise the characters are unset until the loop
    // fills them.
    QString out(std::max(length, 0), Qt::Uninitialized);
    QChar* to = out.data();
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (int i = 0; i < length; ++i)
        to[i] = QChar(kBytes[uint8_t(bytes[i])]);
    return out;
}

QString toUnicode(const QByteArray& bytes)
{
    return toUnicode(bytes.constData(), int(bytes.size()));
}

QByteArray fromUnicode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // The second half of a pair is skipped here. A lone surrogate goes on to the
        // single-character conversion and also gives '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(char(fromUnicode(ch)));
    }
    return out;
}

} // namespace CodePage1252
