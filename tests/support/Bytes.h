#pragma once
// Byte helpers the tests share: a hex dump as written in a protocol table, and a whole file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kvtest {

// "02 1a ff" → the three bytes; blanks only group the digits.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The file's bytes, empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace kvtest
