/*
 * Shortens a SHA-256 digest, taken over raw bytes or over text lines, to a check value and
 * recognises such a value by its form alone.
 */
#include "Pruefwert.h"

#include <QCryptographicHash>

namespace Pruefwert {

namespace {

constexpr qsizetype kStellen = 16;

// A byte gives two digits, so the first 8 digest bytes are kept.
QString hex(const QByteArray& digest) { return QString::fromLatin1(digest.left(kStellen / 2).toHex().toUpper()); }

} // namespace

QString ueberBytes(const QByteArray& bytes) { return hex(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)); }

QString ueberZeilen(const QStringList& lines, qsizetype count)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    static const char16_t crlf[] = {u'\r', u'\n'};
    for (qsizetype i = 0; i < count && i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // The UTF-16 units enter as they lie in memory, so the value differs from one over the
        // same text in an 8-bit encoding.
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(line.utf16()), line.size() * 2));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(crlf), 4));
    }
    return hex(hash.result());
}

bool istPruefwert(QStringView text)
{
    if (text.size() != kStellen)
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

} // namespace Pruefwert
