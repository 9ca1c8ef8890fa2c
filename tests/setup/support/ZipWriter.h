#pragma once
// Writes small ZIP archives with zlib for the reader's tests, including damaged ones.

#include <QByteArray>
#include <QString>

#include <vector>

namespace setuptest {

struct ZipInput {
    QString name;
    QByteArray data;
    bool deflate = true;
    quint16 dosTime = 0x6000;     // 12:00:00
    quint16 dosDate = 0x5A21;     // 2025-01-01
    quint32 attributes = 0x20;    // archive
    quint16 flags = 0x0800;       // UTF-8 name
    quint32 crcXor = 0;           // non-zero stores a wrong CRC
    QByteArray rawName{};         // the name's bytes as stored, instead of name in UTF-8
    quint16 versionMadeBy = 20;   // 0x03xx: made on Unix, attributes' high half a Unix mode
    qint32 method = -1;           // stored as this method number, the data as given
    qint64 sizeChange = 0;        // added to the uncompressed size both headers declare
};

QByteArray WriteZip(const std::vector<ZipInput>& entries);

} // namespace setuptest
