/*
 * Converts between QString and the byte encodings of text files. Two small loops map code page
 * 1252 by hand, sharing one table for 0x80..0x9F. decodeTextFile tries strict UTF-8 on bytes
 * without a mark and otherwise hands over to decodeByBom, which ends in fromCp1252.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>

namespace setup {

namespace {

// 0x80..0x9F of code page 1252; 0 marks the five bytes the code page leaves undefined,
// which Windows passes through as the control character of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QChar cp1252Char(unsigned char b)
{
    // The range test guards the table index. 0x80 gives U+20AC, while 0x81 has a 0 entry and
    // becomes U+0081.
    if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
        return QChar(kHighControls[b - 0x80]);
    return QChar(char16_t(b));
}

} // namespace

QString fromCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text.append(cp1252Char(static_cast<unsigned char>(c)));
    return text;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        // Stays "?" for a character the code page lacks; one outside the BMP is two UTF-16 units
        // and gives two.
        char out = '?';
        for (int i = 0; i < 32; ++i) {
            // U+0081 matches its 0 entry and returns to byte 0x81, but U+0080 finds none, as that
            // byte means U+20AC.
            if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i)) {
                out = char(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

QString decodeByBom(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    return fromCp1252(bytes);
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so this unused text must
    // exist before hasError is asked. Being stateless, it also counts a sequence cut off at the
    // end as an error.
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

QString decodeTextFile(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeByBom(bytes);
}

} // namespace setup
